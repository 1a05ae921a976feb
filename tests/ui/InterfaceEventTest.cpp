// Host messages turned into interface events: every code through the tables, the extra table
// asked first, the accessors that read message data.
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "framework/ui/events/ActionSubscriber.h"
#include "framework/ui/events/InterfaceEvent.h"
#include "framework/ui/events/InterfacePanel.h"
#include "platform/dg/Items.h"

namespace {
namespace interface_event_test {

namespace {

using morvanix::ControlRove;
using morvanix::InterfaceEvent;
using morvanix::InterfacePanel;

// Checks how raw host messages become typed events and how those events read the message's bytes.
// Most tests call the panel's event maker with a message number, a link to an item and a data
// pointer, then compare the code of the event that comes back. Others build events straight on a
// byte buffer, or publish made events to a subscriber. gtest builds a new fixture for each test,
// so the registry is set up before each body and released after it.
class InterfaceEventTest : public ::testing::Test {
protected:
	InterfaceEventTest() { InterfacePanel::InitRegistry(); }
	~InterfaceEventTest() override { InterfacePanel::ReleaseRegistry(); }
};

// Answers 0 when no event is made, which is how the tables below spell "none". The maker hands
// over a raw pointer; the unique_ptr deletes it once the code is read.
UInt32 CodeOf(UInt16 message, void* data = nullptr)
{
	std::unique_ptr<InterfaceEvent> event(InterfacePanel::MakeEvent(message, ControlRove(3, nullptr), data));
	return event ? event->GetSpec().GetCode() : 0;
}

TEST_F(InterfaceEventTest, EveryHostMessageCodeMakesItsEventOrNone)
{
	// Several messages share one code: 1, 3, 11 and 14 all give DIVE, and 4 and 5 both give ACEV,
	// so the code alone does not tell which message arrived.
	const struct {
		UInt16 message;
		UInt32 code;
	} cases[] = {
		{1, FourCharCode("DIVE")},	{2, 0},						{3, FourCharCode("DIVE")},	{4, FourCharCode("ACEV")},
		{5, FourCharCode("ACEV")},	{6, FourCharCode("ITEV")},	{7, FourCharCode("CHEV")},	{8, FourCharCode("MOES")},
		{9, FourCharCode("FOEV")},	{10, FourCharCode("KEEV")}, {11, FourCharCode("DIVE")}, {12, 0},
		{13, FourCharCode("RSEV")}, {14, FourCharCode("DIVE")}, {15, 0},					{16, FourCharCode("PAEV")},
		{17, FourCharCode("DEVT")}, {18, 0},					{19, 0},					{20, 0},
		{21, 0},					{22, 0},					{23, FourCharCode("LHCE")}, {24, FourCharCode("LHDE")},
		{25, FourCharCode("LHRE")}, {26, 0},					{27, FourCharCode("SDEV")}, {28, 0},
	};
	for (const auto& c : cases)
		EXPECT_EQ(CodeOf(c.message), c.code) << "message " << c.message;
	std::unique_ptr<InterfaceEvent> event(InterfacePanel::MakeEvent(4, ControlRove(3, nullptr), nullptr));
	EXPECT_EQ(event->GetSpec().GetClass(), InterfaceEvent::Class);
	EXPECT_EQ(event->GetItemId(), 3);
	EXPECT_EQ(event->GetArgument(), nullptr);
}

int extraCalls = 0;
InterfaceEvent* ExtraNone(UInt32, const ControlRove&, void*)
{
	++extraCalls;
	return nullptr;
}
InterfaceEvent* ExtraItem(UInt32 message, const ControlRove& link, void* data)
{
	++extraCalls;
	return new morvanix::ItemEvent(message, link, data, nullptr);
}

// The count goes from 1 to 3 because the second registration joins the first instead of replacing
// it: ExtraNone is asked again and answers null, then ExtraItem makes the event.
TEST_F(InterfaceEventTest, TheExtraTableIsAskedFirstAndANullAnswerFallsThrough)
{
	extraCalls = 0;
	InterfacePanel::RegisterEventFactory(4, ExtraNone);
	EXPECT_EQ(CodeOf(4), FourCharCode("ACEV"));
	EXPECT_EQ(extraCalls, 1);
	InterfacePanel::RegisterEventFactory(4, ExtraItem);
	EXPECT_EQ(CodeOf(4), FourCharCode("ITEV"));
	EXPECT_EQ(extraCalls, 3);
	// A factory under a foreign code makes nothing.
	InterfacePanel::RegisterEventFactory(2, morvanix::InterfaceEvents::MakeActionEvent);
	EXPECT_EQ(CodeOf(2), 0u);
	// Message 12 has no event of its own (the table above expects 0), so an extra factory can add
	// one.
	InterfacePanel::RegisterEventFactory(12, morvanix::InterfaceEvents::MakeResizeEvent);
	EXPECT_EQ(CodeOf(12), FourCharCode("RSEV"));
}

TEST_F(InterfaceEventTest, AccessorsReadTheMessageData)
{
	// Must reach past byte 36, which the drop flag writes below.
	unsigned char data[40] = {};
	const Int16 one = 1, three = 3, five = 5, width = 120, phase = 0;
	std::memcpy(data + 2, &one, 2);
	std::memcpy(data + 4, &three, 2);
	std::memcpy(data + 6, &width, 2);
	std::memcpy(data, &phase, 2);
	EXPECT_EQ(morvanix::ListHeaderClickEvent(ControlRove(), data).GetHeaderItem(), 0);
	// Positions come out one lower than stored: the 1 at offset 2 reads as 0 and the 3 at offset 4
	// as 2.
	morvanix::ListHeaderDragEvent drag(ControlRove(), data);
	EXPECT_EQ(drag.GetOldPosition(), 0);
	EXPECT_EQ(drag.GetNewPosition(), 2);
	// The stored phase word is 0, yet the phase is 2, the same answer as with no data at all; the
	// width is the 120 at offset 6.
	morvanix::ListHeaderResizeEvent resize(ControlRove(), data);
	EXPECT_EQ(resize.GetPhase(), 2);
	EXPECT_EQ(resize.GetNewSize().h, 120);
	morvanix::ListHeaderResizeEvent bare(ControlRove(), nullptr);
	EXPECT_EQ(bare.GetPhase(), 2);
	EXPECT_EQ(bare.GetHeaderItem(), 0);
	EXPECT_FALSE(morvanix::FocusEvent(ControlRove(), nullptr).IsGained());
	EXPECT_TRUE(morvanix::FocusEvent(ControlRove(), data).IsGained());
	// The same buffer is refilled for the resize event: phase at 0, user flag at 2, then the
	// signed changes over the old 3 and 120.
	std::memcpy(data, &five, 2);
	data[2] = 1;
	const Int16 dh = -4, dv = 17;
	std::memcpy(data + 4, &dh, 2);
	std::memcpy(data + 6, &dv, 2);
	morvanix::ResizeEvent grown(ControlRove(), data);
	EXPECT_EQ(grown.GetPhase(), 5);
	EXPECT_TRUE(grown.IsUserResize());
	EXPECT_EQ(grown.GetHorizontalChange(), -4);
	EXPECT_EQ(grown.GetVerticalChange(), 17);
	EXPECT_EQ(morvanix::ResizeEvent(ControlRove(), nullptr).GetHorizontalChange(), 0);
	morvanix::ResizeEvent fromObject(ControlRove(), DG::PanelResizeEvent(true, 8, -2));
	EXPECT_EQ(fromObject.GetPhase(), 1);
	EXPECT_EQ(fromObject.GetMessage(), 13u);
	EXPECT_EQ(fromObject.GetVerticalChange(), -2);
	// The setters write through to the caller's buffer, so the buffer has to outlive the event.
	morvanix::DropEvent drop(ControlRove(), data);
	drop.SetDropWord2(9);
	drop.SetDropFlag(1);
	Int16 word = 0;
	std::memcpy(&word, data + 2, 2);
	EXPECT_EQ(word, 9);
	EXPECT_EQ(data[36], 1);
	morvanix::DropEvent(ControlRove(), nullptr).SetDropWord4(3);  // no data: nothing written
}

class Clicks : public morvanix::ActionSubscriber {
public:
	bool Handle(morvanix::ActionEvent&) override
	{
		++count;
		return true;
	}
	int count = 0;
};

TEST_F(InterfaceEventTest, AnActionSubscriberTakesClicksAndDoubleClicksOnly)
{
	morvanix::Publisher publisher;
	Clicks clicks;
	publisher.Subscribe(&clicks);
	// Messages 4 and 5 make action events and 6 makes an item event, so two of the three reach
	// Handle.
	for (UInt16 message : {4, 5, 6}) {
		std::unique_ptr<InterfaceEvent> event(InterfacePanel::MakeEvent(message, ControlRove(1, nullptr), nullptr));
		publisher.Publish(*event);
	}
	EXPECT_EQ(clicks.count, 2);
}

}  // namespace

}  // namespace interface_event_test
}  // namespace
