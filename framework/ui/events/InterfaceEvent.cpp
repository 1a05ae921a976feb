/*
 * Turns numbered dialog messages into typed events and reads their details from the host's raw
 * data block. Each Make function answers a new event when the number is one of its own and null
 * otherwise. Most getters read the block at the time of the call through ReadData16, which turns a
 * missing block into 0, while a resize event copies its fields when it is built. The event keeps
 * the block's pointer, not its contents, so the block must outlive such reads.
 */
#include "framework/ui/events/InterfaceEvent.h"

#include <cstring>

#include "framework/ui/events/InterfacePanel.h"
#include "platform/dg/Items.h"

namespace morvanix {

InterfaceEvent::InterfaceEvent(UInt32 code, UInt32 message, const ControlRove& link, void* messageData, void* argument)
	: Event(EventSpec(Class, code), argument), message(message), link(link), messageData(messageData)
{
}

InterfacePanel* InterfaceEvent::GetPanel() const
{
	return link.GetPanel();
}

Int16 InterfaceEvent::GetItemId() const
{
	return static_cast<Int16>(link.GetItem());
}

DialogControl* InterfaceEvent::GetControl() const
{
	// Looked up at each call, so the answer follows the panel's present controls; without a panel
	// it is null.
	InterfacePanel* panel = GetPanel();
	return panel == nullptr ? nullptr : panel->FindControl(GetItemId());
}

void* InterfaceEvent::GetMessageData() const
{
	return messageData;
}

// The offset is in bytes and is not checked against the block's size, which is unknown here.
// Copying the bytes allows a value at any alignment.
Int16 InterfaceEvent::ReadData16(std::size_t offset) const
{
	if (messageData == nullptr)
		return 0;
	Int16 value = 0;
	std::memcpy(&value, static_cast<const unsigned char*>(messageData) + offset, sizeof value);
	return value;
}

bool FocusEvent::IsGained() const
{
	// The pointer itself is the answer; what it points to is not read.
	return GetMessageData() != nullptr;
}

ResizeEvent::ResizeEvent(UInt32 message, const ControlRove& link, void* messageData, void* argument)
	: InterfaceEvent(EventCode, message, link, messageData, argument)
{
	if (messageData == nullptr)
		return;
	// The block holds the phase at byte 0, the user flag at byte 2, and the horizontal and
	// vertical changes at bytes 4 and 6.
	const unsigned char* bytes = static_cast<const unsigned char*>(messageData);
	std::memcpy(&phase, bytes, sizeof phase);
	userResize = bytes[2];
	std::memcpy(&horizontal, bytes + 4, sizeof horizontal);
	std::memcpy(&vertical, bytes + 6, sizeof vertical);
}

// Built from the panel's own event instead of a raw block: the message number is fixed at 13 and
// GetMessageData answers null.
ResizeEvent::ResizeEvent(const ControlRove& link, const DG::PanelResizeEvent& event)
	: InterfaceEvent(EventCode, 13, link, nullptr, nullptr),
	  phase(1),
	  userResize(event.IsUserResize() ? 1 : 0),
	  horizontal(event.GetHorizontalChange()),
	  vertical(event.GetVerticalChange())
{
}

// The setters answer the host by writing into its own block; without a block the value is dropped
// silently.
void DropEvent::Write(std::size_t offset, const void* bytes, std::size_t size)
{
	if (GetMessageData() != nullptr)
		std::memcpy(static_cast<unsigned char*>(GetMessageData()) + offset, bytes, size);
}

void DropEvent::SetDropWord4(Int16 value)
{
	Write(4, &value, sizeof value);
}

void DropEvent::SetDropWord2(Int16 value)
{
	Write(2, &value, sizeof value);
}

void DropEvent::SetDropFlag(UInt8 value)
{
	Write(36, &value, sizeof value);
}

Int16 ListHeaderClickEvent::GetHeaderItem() const
{
	// The stored number is lowered by one, so 3 becomes 2. The null test comes first because the 0
	// from ReadData16 would otherwise turn into -1.
	return GetMessageData() == nullptr ? 0 : static_cast<Int16>(ReadData16(2) - 1);
}

Int16 ListHeaderDragEvent::GetOldPosition() const
{
	return GetMessageData() == nullptr ? 0 : static_cast<Int16>(ReadData16(2) - 1);
}

Int16 ListHeaderDragEvent::GetNewPosition() const
{
	return GetMessageData() == nullptr ? 0 : static_cast<Int16>(ReadData16(4) - 1);
}

Int16 ListHeaderResizeEvent::GetHeaderItem() const
{
	return GetMessageData() == nullptr ? 0 : static_cast<Int16>(ReadData16(2) - 1);
}

ScreenPoint ListHeaderResizeEvent::GetNewSize() const
{
	// Only a horizontal size is read; the second coordinate is a fixed 0.
	return ScreenPoint(ReadData16(6), 0);
}

Int16 ListHeaderResizeEvent::GetPhase() const
{
	const Int16 phase = ReadData16(0);
	// A stored 0 is reported as 2, and so is a missing block, since it reads as 0.
	return phase == 0 ? 2 : phase;
}

Int16 SplitterDragEvent::GetPosition() const
{
	return ReadData16(2);
}

Int16 SplitterDragEvent::GetPhase() const
{
	// Only a missing block gives 2 here; a stored 0 stays 0, unlike in the list header's resize
	// event.
	return GetMessageData() == nullptr ? 2 : ReadData16(0);
}

namespace InterfaceEvents {

namespace {

// Shared by the Make functions: the event is created only for an own message number, with a null
// argument, and the caller receives the new object.
template <class Kind>
InterfaceEvent* MakeFor(bool ownCode, UInt32 message, const ControlRove& link, void* data)
{
	return ownCode ? new Kind(message, link, data, nullptr) : nullptr;
}

}  // namespace

InterfaceEvent* MakeDialogEvent(UInt32 message, const ControlRove& link, void* data)
{
	// Numbers 12 and 13 also belong to MakeResizeEvent, so one such message can yield both a
	// dialog event and a resize event.
	const bool own = message == 1 || message == 3 || message == 11 || message == 12 || message == 13 || message == 14;
	return MakeFor<DialogEvent>(own, message, link, data);
}

InterfaceEvent* MakeActionEvent(UInt32 message, const ControlRove& link, void* data)
{
	// Both numbers give the same event type; the message number kept in the event tells them
	// apart.
	return MakeFor<ActionEvent>(message == 4 || message == 5, message, link, data);
}

InterfaceEvent* MakeItemEvent(UInt32 message, const ControlRove& link, void* data)
{
	return MakeFor<ItemEvent>(message == 6, message, link, data);
}

InterfaceEvent* MakeChangeEvent(UInt32 message, const ControlRove& link, void* data)
{
	return MakeFor<ChangeEvent>(message == 7, message, link, data);
}

InterfaceEvent* MakeMouseEvent(UInt32 message, const ControlRove& link, void* data)
{
	return MakeFor<MouseEvent>(message == 8, message, link, data);
}

InterfaceEvent* MakeFocusEvent(UInt32 message, const ControlRove& link, void* data)
{
	return MakeFor<FocusEvent>(message == 9, message, link, data);
}

InterfaceEvent* MakeKeyEvent(UInt32 message, const ControlRove& link, void* data)
{
	return MakeFor<KeyEvent>(message == 10, message, link, data);
}

InterfaceEvent* MakeResizeEvent(UInt32 message, const ControlRove& link, void* data)
{
	return MakeFor<ResizeEvent>(message == 12 || message == 13, message, link, data);
}

InterfaceEvent* MakePaintEvent(UInt32 message, const ControlRove& link, void* data)
{
	return MakeFor<PaintEvent>(message == 16, message, link, data);
}

InterfaceEvent* MakeDropEvent(UInt32 message, const ControlRove& link, void* data)
{
	return MakeFor<DropEvent>(message == 17, message, link, data);
}

InterfaceEvent* MakeListHeaderClickEvent(UInt32 message, const ControlRove& link, void* data)
{
	return MakeFor<ListHeaderClickEvent>(message == 23, message, link, data);
}

InterfaceEvent* MakeListHeaderDragEvent(UInt32 message, const ControlRove& link, void* data)
{
	return MakeFor<ListHeaderDragEvent>(message == 24, message, link, data);
}

InterfaceEvent* MakeListHeaderResizeEvent(UInt32 message, const ControlRove& link, void* data)
{
	return MakeFor<ListHeaderResizeEvent>(message == 25, message, link, data);
}

InterfaceEvent* MakeSplitterDragEvent(UInt32 message, const ControlRove& link, void* data)
{
	return MakeFor<SplitterDragEvent>(message == 27, message, link, data);
}

}  // namespace InterfaceEvents

}  // namespace morvanix
