// The object for one item of a host dialog: reads and changes the item through the dialog
// manager's item calls, publishes the interface events of its item to its own subscribers, and
// turns its value into a setting and back. The limits bound the index pairs (i, j) the setting and
// text calls take: i < first limit and j < second limit.
//
// A control built with a panel and an item id is handed to that panel, which owns it from then on.
// Item calls do not ask whether the dialog is open: with dialog id 0 the host ignores them.
#pragma once

#include "framework/core/events/Publisher.h"
#include "framework/core/text/String.h"
#include "framework/ui/dialogs/ControlRove.h"
#include "framework/ui/input/ScreenPoint.h"
#include "platform/gsroot/HostNew.h"

namespace DG {
class Panel;
}

namespace morvanix {

class Setting;

class DialogControl : public Publisher, public GS::HostAllocated {
public:
	DialogControl(const ControlRove& link, Int16 firstLimit, Int16 secondLimit);
	// No subscribers are copied, and the copy belongs to no panel.
	DialogControl(const DialogControl& other);
	DialogControl& operator=(const DialogControl&) = delete;
	~DialogControl() override;

	virtual DialogControl* Clone() const = 0;
	virtual ControlRove GetRove() const;
	virtual Int16 GetDialogId() const;
	virtual Int16 GetItemId() const;
	virtual bool IsItem(Int16 item) const;
	virtual ScreenRect GetRect() const;
	virtual ScreenPoint GetPosition() const;
	// Absolute width and height.
	virtual ScreenPoint GetSize() const;
	virtual Int16 GetWidth() const;
	virtual Int16 GetHeight() const;
	virtual bool IsEnabled() const;
	virtual bool IsVisible() const;
	virtual Int32 GetNumber() const;
	virtual bool GetValue(Int16 i, Int16 j) const;
	virtual bool IsWithinLimits(Int16 i, Int16 j) const;
	// A new setting holding the item's value (the caller owns it); null outside the limits or
	// when the control has no value.
	virtual Setting* MakeSetting(Int16 i, Int16 j) const;
	virtual String GetText(Int16 i, Int16 j) const;
	virtual Int32 GetImageId(Int16 i, Int16 j) const;
	virtual void Redraw();
	// Takes the link's panel when it has none and sets the item id once; answers the panel.
	virtual InterfacePanel* Attach(const ControlRove& link);
	// Only a control without an item id takes one; then its panel takes the control.
	virtual void SetItemId(UInt16 item);
	virtual void SetRect(const ScreenRect& rect);
	virtual void Move(const ScreenPoint& position);
	virtual void Grow(const ScreenPoint& size);
	virtual void SetWidth(Int16 width);
	virtual void SetHeight(Int16 height);
	virtual void SetVisible(bool visible);
	virtual void SetEnabled(bool enabled);
	// Switches the host's drop message (17) off for the dialog.
	virtual void EnableMessage();
	virtual void SetFocus();
	virtual void MoveBy(const ScreenPoint& delta);
	virtual void GrowBy(const ScreenPoint& delta);
	virtual void MoveGrowBy(const ScreenPoint& move, const ScreenPoint& grow);
	virtual void SetFont(Int32 font);
	virtual bool SetLimits(Int16 first, Int16 second);
	virtual void LoadFromSetting(const Setting& setting, Int16 i, Int16 j);
	virtual void SetText(const String& text, Int16 i, Int16 j);
	virtual void SetImageId(Int32 image, Int16 i, Int16 j);
	virtual void CreateItem(const DG::Panel& panel);
	virtual void ReleaseItem();

	Int16 GetFirstLimit() const { return firstLimit; }
	Int16 GetSecondLimit() const { return secondLimit; }

protected:
	ControlRove link;
	Int16 firstLimit;
	Int16 secondLimit;
};

}  // namespace morvanix
