// The interface events: one host dialog message turned into an event of class 'INTF' with a code
// per kind, carrying the message code, the control link of the item concerned and the host's
// message data (not owned; valid only during the callback). The dialog callback attaches the
// receiver that collects the handlers' reply as the event's argument.
//
// One factory per kind makes an event from (message code, link, message data) and answers null for
// the codes that are not its own, so a factory filed under a foreign code does nothing.
#pragma once

#include "framework/core/events/Event.h"
#include "framework/ui/dialogs/ControlRove.h"
#include "framework/ui/input/ScreenPoint.h"

namespace DG {
class PanelResizeEvent;
}

namespace morvanix {

class DialogControl;

class InterfaceEvent : public Event {
public:
	static constexpr UInt32 Class = FourCharCode("INTF");

	InterfaceEvent(UInt32 code, UInt32 message, const ControlRove& link, void* messageData, void* argument);
	InterfaceEvent(const InterfaceEvent& other) = default;
	InterfaceEvent& operator=(const InterfaceEvent& other) = default;

	virtual InterfacePanel* GetPanel() const;
	virtual Int16 GetItemId() const;
	// The panel's control of the item; null without either.
	virtual DialogControl* GetControl() const;
	virtual void* GetMessageData() const;

	UInt32 GetMessage() const { return message; }
	const ControlRove& GetLink() const { return link; }

protected:
	// The signed 16-bit value at the byte offset of the message data; 0 without data.
	Int16 ReadData16(std::size_t offset) const;

private:
	UInt32 message;
	ControlRove link;
	void* messageData;
};

// The classes below have three constructors each: (message, link, data, argument), (link, data)
// with their own message code, and the copy.
#define ZEL_INTERFACE_EVENT_CONSTRUCTORS(Name, Code, DefaultMessage)                                       \
	static constexpr UInt32 EventCode = FourCharCode(Code);                                                \
	Name(UInt32 message, const ControlRove& link, void* messageData, void* argument)                       \
		: InterfaceEvent(EventCode, message, link, messageData, argument)                                  \
	{                                                                                                      \
	}                                                                                                      \
	Name(const ControlRove& link, void* messageData) : Name(DefaultMessage, link, messageData, nullptr) {} \
	Name(const Name& other) = default;                                                                     \
	Name& operator=(const Name& other) = default;

// Messages 1 (opened), 3 (closed), 11 and 14.
class DialogEvent : public InterfaceEvent {
public:
	ZEL_INTERFACE_EVENT_CONSTRUCTORS(DialogEvent, "DIVE", 14)
};

// Messages 4 (click) and 5 (double click).
class ActionEvent : public InterfaceEvent {
public:
	ZEL_INTERFACE_EVENT_CONSTRUCTORS(ActionEvent, "ACEV", 4)
};

class ItemEvent : public InterfaceEvent {
public:
	ZEL_INTERFACE_EVENT_CONSTRUCTORS(ItemEvent, "ITEV", 6)
};

class ChangeEvent : public InterfaceEvent {
public:
	ZEL_INTERFACE_EVENT_CONSTRUCTORS(ChangeEvent, "CHEV", 7)
};

class MouseEvent : public InterfaceEvent {
public:
	ZEL_INTERFACE_EVENT_CONSTRUCTORS(MouseEvent, "MOES", 8)
};

class FocusEvent : public InterfaceEvent {
public:
	ZEL_INTERFACE_EVENT_CONSTRUCTORS(FocusEvent, "FOEV", 9)
	// The host sends data only when the item gains the focus.
	virtual bool IsGained() const;
};

class KeyEvent : public InterfaceEvent {
public:
	ZEL_INTERFACE_EVENT_CONSTRUCTORS(KeyEvent, "KEEV", 10)
};

class ResizeEvent : public InterfaceEvent {
public:
	static constexpr UInt32 EventCode = FourCharCode("RSEV");

	// The first 8 bytes of the message data (zeros without data).
	ResizeEvent(UInt32 message, const ControlRove& link, void* messageData, void* argument);
	ResizeEvent(const ControlRove& link, void* messageData) : ResizeEvent(13, link, messageData, nullptr) {}
	// From the object face's event: phase 1, message 13, no argument.
	ResizeEvent(const ControlRove& link, const DG::PanelResizeEvent& event);
	ResizeEvent(const ResizeEvent& other) = default;
	ResizeEvent& operator=(const ResizeEvent& other) = default;

	Int16 GetPhase() const { return phase; }
	bool IsUserResize() const { return userResize != 0; }
	Int16 GetHorizontalChange() const { return horizontal; }
	Int16 GetVerticalChange() const { return vertical; }

private:
	Int16 phase = 0;
	UInt8 userResize = 0;
	Int16 horizontal = 0;
	Int16 vertical = 0;
};

class PaintEvent : public InterfaceEvent {
public:
	ZEL_INTERFACE_EVENT_CONSTRUCTORS(PaintEvent, "PAEV", 16)
};

// A drop; its setters write the handler's answer into the message data.
class DropEvent : public InterfaceEvent {
public:
	ZEL_INTERFACE_EVENT_CONSTRUCTORS(DropEvent, "DEVT", 17)
	void SetDropWord4(Int16 value);
	void SetDropWord2(Int16 value);
	void SetDropFlag(UInt8 value);

private:
	void Write(std::size_t offset, const void* bytes, std::size_t size);
};

class ListHeaderClickEvent : public InterfaceEvent {
public:
	ZEL_INTERFACE_EVENT_CONSTRUCTORS(ListHeaderClickEvent, "LHCE", 23)
	virtual Int16 GetHeaderItem() const;
};

class ListHeaderDragEvent : public InterfaceEvent {
public:
	ZEL_INTERFACE_EVENT_CONSTRUCTORS(ListHeaderDragEvent, "LHDE", 24)
	virtual Int16 GetOldPosition() const;
	virtual Int16 GetNewPosition() const;
};

class ListHeaderResizeEvent : public InterfaceEvent {
public:
	ZEL_INTERFACE_EVENT_CONSTRUCTORS(ListHeaderResizeEvent, "LHRE", 25)
	virtual Int16 GetHeaderItem() const;
	virtual ScreenPoint GetNewSize() const;
	// 2 when the data gives none.
	virtual Int16 GetPhase() const;
};

class SplitterDragEvent : public InterfaceEvent {
public:
	ZEL_INTERFACE_EVENT_CONSTRUCTORS(SplitterDragEvent, "SDEV", 27)
	Int16 GetPosition() const;
	Int16 GetPhase() const;
};

#undef ZEL_INTERFACE_EVENT_CONSTRUCTORS

// The factories, one per class.
typedef InterfaceEvent* (*EventFactory)(UInt32 message, const ControlRove& link, void* messageData);

namespace InterfaceEvents {
InterfaceEvent* MakeDialogEvent(UInt32 message, const ControlRove& link, void* data);
InterfaceEvent* MakeActionEvent(UInt32 message, const ControlRove& link, void* data);
InterfaceEvent* MakeItemEvent(UInt32 message, const ControlRove& link, void* data);
InterfaceEvent* MakeChangeEvent(UInt32 message, const ControlRove& link, void* data);
InterfaceEvent* MakeMouseEvent(UInt32 message, const ControlRove& link, void* data);
InterfaceEvent* MakeFocusEvent(UInt32 message, const ControlRove& link, void* data);
InterfaceEvent* MakeKeyEvent(UInt32 message, const ControlRove& link, void* data);
InterfaceEvent* MakeResizeEvent(UInt32 message, const ControlRove& link, void* data);
InterfaceEvent* MakePaintEvent(UInt32 message, const ControlRove& link, void* data);
InterfaceEvent* MakeDropEvent(UInt32 message, const ControlRove& link, void* data);
InterfaceEvent* MakeListHeaderClickEvent(UInt32 message, const ControlRove& link, void* data);
InterfaceEvent* MakeListHeaderDragEvent(UInt32 message, const ControlRove& link, void* data);
InterfaceEvent* MakeListHeaderResizeEvent(UInt32 message, const ControlRove& link, void* data);
InterfaceEvent* MakeSplitterDragEvent(UInt32 message, const ControlRove& link, void* data);
}  // namespace InterfaceEvents

}  // namespace morvanix
