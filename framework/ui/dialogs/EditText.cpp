/*
 * Holds no text of its own: GetText and SetText go straight to the host's dialog item, and
 * MakeSetting and LoadFromSetting pass that same text through a setting.
 */
#include "framework/ui/dialogs/EditText.h"

#include "framework/core/settings/StringSetting.h"
#include "platform/dg/DialogManager.h"
#include "platform/dg/Items.h"

namespace morvanix {

EditText::~EditText()
{
	item.reset();
}

EditText* EditText::Clone() const
{
	return new EditText(*this);
}

Setting* EditText::MakeSetting(Int16 i, Int16 j) const
{
	if (!IsWithinLimits(i, j))
		return nullptr;
	return new StringSetting(GetText());
}

void EditText::LoadFromSetting(const Setting& setting, Int16 i, Int16 j)
{
	if (!IsWithinLimits(i, j))
		return;
	String text;
	SetText(setting.GetText(text));
}

void EditText::CreateItem(const DG::Panel& panel)
{
	// Replaces the pointer of this control only; an item object that a copy still shares lives
	// until the copy lets go of it too.
	item.reset(new DG::TextEdit(panel, GetItemId()));
}

void EditText::ReleaseItem()
{
	item.reset();
}

String EditText::GetText() const
{
	return String(DGGetItemText(GetDialogId(), GetItemId()));
}

void EditText::SetText(const String& text)
{
	DGSetItemText(GetDialogId(), GetItemId(), text.ToUniString());
}

}  // namespace morvanix
