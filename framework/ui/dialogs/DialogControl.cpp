/*
 * Forwards reads and changes of one dialog item to the dialog manager, using the dialog id and
 * item id from the control's link. The host moves and sizes items by differences, so the calls
 * that take absolute values first read the current rectangle and subtract. A control joins its
 * panel once its link has both a panel and an item id, either in the constructor or later through
 * Attach and SetItemId. The value, text and image methods here are neutral defaults for derived
 * controls to override.
 */
#include "framework/ui/dialogs/DialogControl.h"

#include <cstdlib>

#include "framework/ui/events/InterfacePanel.h"
#include "platform/dg/DialogManager.h"

namespace morvanix {

DialogControl::DialogControl(const ControlRove& link, Int16 firstLimit, Int16 secondLimit)
	: link(link), firstLimit(firstLimit), secondLimit(secondLimit)
{
	// The derived part is not built yet, so a virtual call made on the control from within
	// AddControl would reach only this class's versions.
	if (link.GetPanel() != nullptr && link.GetItem() != ControlRove::NoItem)
		link.GetPanel()->AddControl(this);
}

// The link is copied without calling AddControl. The copy therefore acts on the same host item as
// the original, while the panel does not know it.
DialogControl::DialogControl(const DialogControl& other)
	: Publisher(), GS::HostAllocated(), link(other.link), firstLimit(other.firstLimit), secondLimit(other.secondLimit)
{
}

DialogControl::~DialogControl() = default;

ControlRove DialogControl::GetRove() const
{
	return link;
}

Int16 DialogControl::GetDialogId() const
{
	return link.GetDialogId();
}

Int16 DialogControl::GetItemId() const
{
	return static_cast<Int16>(link.GetItem());
}

bool DialogControl::IsItem(Int16 item) const
{
	return GetItemId() == item;
}

ScreenRect DialogControl::GetRect() const
{
	// The zeros remain if the host ignores the call, which gives an empty rectangle at the origin.
	Int16 left = 0, top = 0, right = 0, bottom = 0;
	DGGetItemRect(GetDialogId(), GetItemId(), &left, &top, &right, &bottom);
	return ScreenRect(ScreenPoint(left, top), ScreenPoint(right, bottom));
}

ScreenPoint DialogControl::GetPosition() const
{
	return GetRect().first;
}

ScreenPoint DialogControl::GetSize() const
{
	return ScreenPoint(GetWidth(), GetHeight());
}

Int16 DialogControl::GetWidth() const
{
	const ScreenRect rect = GetRect();
	return static_cast<Int16>(std::abs(rect.second.h - rect.first.h));
}

Int16 DialogControl::GetHeight() const
{
	const ScreenRect rect = GetRect();
	return static_cast<Int16>(std::abs(rect.second.v - rect.first.v));
}

bool DialogControl::IsEnabled() const
{
	return DGIsItemEnabled(GetDialogId(), GetItemId()) != 0;
}

bool DialogControl::IsVisible() const
{
	return DGIsItemVisible(GetDialogId(), GetItemId()) != 0;
}

Int32 DialogControl::GetNumber() const
{
	return 0;
}

bool DialogControl::GetValue(Int16, Int16) const
{
	return false;
}

bool DialogControl::IsWithinLimits(Int16 i, Int16 j) const
{
	// Both limits are exclusive: with limits 3 and 2, (2, 1) is inside and (3, 0) is not. The
	// default limits of 1 in the derived controls admit (0, 0).
	return i < firstLimit && j < secondLimit;
}

Setting* DialogControl::MakeSetting(Int16, Int16) const
{
	return nullptr;
}

String DialogControl::GetText(Int16, Int16) const
{
	return String();
}

Int32 DialogControl::GetImageId(Int16, Int16) const
{
	return 0;
}

void DialogControl::Redraw()
{
	DGRedrawItem(GetDialogId(), GetItemId());
}

InterfacePanel* DialogControl::Attach(const ControlRove& newLink)
{
	// NoItem is the largest 16-bit value, so "less than" means an id is set. A complete link is
	// never changed, whatever the new one names.
	if (link.GetPanel() != nullptr && link.GetItem() < ControlRove::NoItem)
		return link.GetPanel();
	if (link.GetPanel() == nullptr) {
		link.SetPanel(newLink.GetPanel());
		// Clears an id given without a panel; otherwise SetItemId would refuse the new one and the
		// control would never be added to the panel.
		link.SetItem(ControlRove::NoItem);
	}
	// A control that had a panel but no id keeps its own panel and takes only the item from the
	// new link.
	SetItemId(newLink.GetItem());
	return link.GetPanel();
}

void DialogControl::SetItemId(UInt16 item)
{
	// An id is given once. This also keeps a control that its constructor already added from being
	// added again.
	if (link.GetItem() < ControlRove::NoItem)
		return;
	link.SetItem(item);
	if (link.GetPanel() != nullptr && item != ControlRove::NoItem)
		link.GetPanel()->AddControl(this);
}

void DialogControl::SetRect(const ScreenRect& rect)
{
	const ScreenRect old = GetRect();
	// Widths are signed here, unlike GetWidth, so that the differences also hold for a rectangle
	// with swapped corners.
	const Int16 oldWidth = static_cast<Int16>(old.second.h - old.first.h);
	const Int16 oldHeight = static_cast<Int16>(old.second.v - old.first.v);
	const Int16 newWidth = static_cast<Int16>(rect.second.h - rect.first.h);
	const Int16 newHeight = static_cast<Int16>(rect.second.v - rect.first.v);
	// Going from (10, 10)-(60, 30) to (20, 10)-(100, 30) moves by (10, 0) and grows by (30, 0),
	// since the width goes from 50 to 80.
	DGMoveGrowItem(GetDialogId(), GetItemId(), static_cast<Int16>(rect.first.h - old.first.h),
				   static_cast<Int16>(rect.first.v - old.first.v), static_cast<Int16>(newWidth - oldWidth),
				   static_cast<Int16>(newHeight - oldHeight));
}

void DialogControl::Move(const ScreenPoint& position)
{
	// The target is absolute: from (10, 20) to (15, 18) the host is told to move by (5, -2).
	// MoveBy takes such a difference directly.
	const ScreenPoint delta = position - GetPosition();
	DGMoveItem(GetDialogId(), GetItemId(), delta.h, delta.v);
}

void DialogControl::Grow(const ScreenPoint& size)
{
	const ScreenPoint delta = size - GetSize();
	DGGrowItem(GetDialogId(), GetItemId(), delta.h, delta.v);
}

void DialogControl::SetWidth(Int16 width)
{
	// Passing the current height makes the vertical difference 0, so only the width changes.
	Grow(ScreenPoint(width, GetHeight()));
}

void DialogControl::SetHeight(Int16 height)
{
	Grow(ScreenPoint(GetWidth(), height));
}

void DialogControl::SetVisible(bool visible)
{
	if (visible)
		DGShowItem(GetDialogId(), GetItemId());
	else
		DGHideItem(GetDialogId(), GetItemId());
}

void DialogControl::SetEnabled(bool enabled)
{
	if (enabled)
		DGEnableItem(GetDialogId(), GetItemId());
	else
		DGDisableItem(GetDialogId(), GetItemId());
}

void DialogControl::EnableMessage()
{
	DGEnableMessage(GetDialogId(), 0, 17, false);
}

void DialogControl::SetFocus()
{
	DGSetFocus(GetDialogId(), GetItemId());
}

void DialogControl::MoveBy(const ScreenPoint& delta)
{
	DGMoveItem(GetDialogId(), GetItemId(), delta.h, delta.v);
}

void DialogControl::GrowBy(const ScreenPoint& delta)
{
	DGGrowItem(GetDialogId(), GetItemId(), delta.h, delta.v);
}

void DialogControl::MoveGrowBy(const ScreenPoint& move, const ScreenPoint& grow)
{
	DGMoveGrowItem(GetDialogId(), GetItemId(), move.h, move.v, grow.h, grow.v);
}

void DialogControl::SetFont(Int32 font)
{
	DGSetItemFont(GetDialogId(), GetItemId(), font);
}

// Stores the limits unchecked and always answers true; they apply from the next index test on.
bool DialogControl::SetLimits(Int16 first, Int16 second)
{
	firstLimit = first;
	secondLimit = second;
	return true;
}

void DialogControl::LoadFromSetting(const Setting&, Int16, Int16)
{
}

void DialogControl::SetText(const String&, Int16, Int16)
{
}

void DialogControl::SetImageId(Int32, Int16, Int16)
{
}

// Controls without a host object of their own inherit this and ReleaseItem as empty steps, so both
// can be called on any control.
void DialogControl::CreateItem(const DG::Panel&)
{
}

void DialogControl::ReleaseItem()
{
}

}  // namespace morvanix
