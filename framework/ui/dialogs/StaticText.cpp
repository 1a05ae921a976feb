/*
 * Reads and writes the text of one dialog item in the host at each call, so a change made in the
 * dialog shows in the next MakeSetting.
 */
#include "framework/ui/dialogs/StaticText.h"

#include "framework/core/settings/StringSetting.h"
#include "platform/dg/DialogManager.h"

namespace morvanix {

StaticText* StaticText::Clone() const
{
	return new StaticText(*this);
}

Setting* StaticText::MakeSetting(Int16 i, Int16 j) const
{
	if (!IsWithinLimits(i, j))
		return nullptr;
	return new StringSetting(GetText());
}

void StaticText::LoadFromSetting(const Setting& setting, Int16 i, Int16 j)
{
	// A position outside the limits leaves the item's text as it is.
	if (!IsWithinLimits(i, j))
		return;
	String text;
	SetText(setting.GetText(text));
}

String StaticText::GetText() const
{
	return String(DGGetItemText(GetDialogId(), GetItemId()));
}

void StaticText::SetText(const String& text)
{
	DGSetItemText(GetDialogId(), GetItemId(), text.ToUniString());
}

}  // namespace morvanix
