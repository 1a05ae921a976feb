/*
 * Forwards each call to the dialog manager with the object's stored dialog id and item number. No
 * item state is kept here, so two objects on the same item see each other's changes.
 */
#include "platform/dg/Items.h"

#include "platform/dg/DialogManager.h"

namespace DG {

bool Item::IsEnabled() const
{
	return DGIsItemEnabled(dialogId, item) != 0;
}

void Item::Enable()
{
	DGEnableItem(dialogId, item);
}

void Item::Disable()
{
	DGDisableItem(dialogId, item);
}

GS::UniString Button::GetText() const
{
	return DGGetItemText(dialogId, item);
}

void Button::SetText(const GS::UniString& text)
{
	DGSetItemText(dialogId, item, text);
}

GS::UniString TextEdit::GetText() const
{
	return DGGetItemText(dialogId, item);
}

void TextEdit::SetText(const GS::UniString& text)
{
	DGSetItemText(dialogId, item, text);
}

bool CheckBox::IsChecked() const
{
	// Any value other than 0 reads as checked, though SetState writes only 1 or 0.
	return DGGetItemValLong(dialogId, item) != 0;
}

void CheckBox::SetState(bool checked)
{
	DGSetItemValLong(dialogId, item, checked ? 1 : 0);
}

}  // namespace DG
