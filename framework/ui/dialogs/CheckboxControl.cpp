/*
 * Translates between a host check box, whose state is a number, and a boolean setting. MakeSetting
 * and LoadFromSetting are the two directions, and both leave the item alone outside the limits.
 */
#include "framework/ui/dialogs/CheckboxControl.h"

#include "framework/core/settings/BooleanSetting.h"
#include "platform/dg/DialogManager.h"
#include "platform/dg/Items.h"

namespace morvanix {

// The host object is left out on purpose: item starts empty, so releasing the copy cannot affect
// the original's check box.
CheckboxControl::CheckboxControl(const CheckboxControl& other) : SingleText(other)
{
}

CheckboxControl::~CheckboxControl()
{
	item.reset();
}

CheckboxControl* CheckboxControl::Clone() const
{
	return new CheckboxControl(*this);
}

bool CheckboxControl::GetValue(Int16 i, Int16 j) const
{
	return IsWithinLimits(i, j) && DGGetItemValLong(GetDialogId(), GetItemId()) != 0;
}

Setting* CheckboxControl::MakeSetting(Int16 i, Int16 j) const
{
	if (!IsWithinLimits(i, j))
		return nullptr;
	return new BooleanSetting(DGGetItemValLong(GetDialogId(), GetItemId()) != 0);
}

void CheckboxControl::LoadFromSetting(const Setting& setting, Int16 i, Int16 j)
{
	if (!IsWithinLimits(i, j))
		return;
	Int32 value = 0;
	// There is one state for every index pair, so the value is written as (0, 0): with limits 3
	// and 1, a load for (2, 0) sets the same box.
	SetValue(setting.GetInt32(value) != 0, 0, 0);
}

void CheckboxControl::CreateItem(const DG::Panel& panel)
{
	item.reset(new DG::CheckBox(panel, GetItemId()));
}

void CheckboxControl::ReleaseItem()
{
	item.reset();
}

String CheckboxControl::GetText() const
{
	return String(DGGetItemText(GetDialogId(), GetItemId()));
}

void CheckboxControl::SetText(const String& text)
{
	DGSetItemText(GetDialogId(), GetItemId(), text.ToUniString());
}

void CheckboxControl::SetValue(bool checked, Int16 i, Int16 j)
{
	if (IsWithinLimits(i, j))
		DGSetItemValLong(GetDialogId(), GetItemId(), checked ? 1 : 0);
}

}  // namespace morvanix
