/*
 * Reads and writes a push button's text and image through the dialog manager, addressed by dialog
 * and item id. These calls do not need the host button object, which CreateItem makes and
 * ReleaseItem lets go.
 */
#include "framework/ui/dialogs/Button.h"

#include "framework/core/settings/Int32Setting.h"
#include "platform/dg/DialogManager.h"
#include "platform/dg/Items.h"

namespace morvanix {

Button::~Button()
{
	// Drops this control's share only; the host object lives on while a copy still holds it.
	item.reset();
}

Button* Button::Clone() const
{
	return new Button(*this);
}

Setting* Button::MakeSetting(Int16 i, Int16 j) const
{
	if (!IsWithinLimits(i, j))
		return nullptr;
	// A button has no state to store, so the host is not asked.
	return new Int32Setting(0);
}

String Button::GetText(Int16 i, Int16 j) const
{
	if (!IsWithinLimits(i, j))
		return String();
	return String(DGGetItemText(GetDialogId(), GetItemId()));
}

Int32 Button::GetImageId(Int16 i, Int16 j) const
{
	return IsWithinLimits(i, j) ? DGGetItemImageId(GetDialogId(), GetItemId()) : 0;
}

void Button::SetText(const String& text, Int16 i, Int16 j)
{
	if (IsWithinLimits(i, j))
		DGSetItemText(GetDialogId(), GetItemId(), text.ToUniString());
}

void Button::SetImageId(Int32 image, Int16 i, Int16 j)
{
	if (IsWithinLimits(i, j))
		DGSetItemImageId(GetDialogId(), GetItemId(), image);
}

void Button::CreateItem(const DG::Panel& panel)
{
	item.reset(new DG::Button(panel, GetItemId()));
}

void Button::ReleaseItem()
{
	item.reset();
}

}  // namespace morvanix
