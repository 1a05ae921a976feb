#include <gtest/gtest.h>

#include <vector>

#include <boost/shared_ptr.hpp>

#include "framework/core/events/Callback.h"
#include "framework/core/events/Event.h"
#include "framework/ui/events/Message.h"
#include "framework/ui/events/Receiver.h"
#include "platform/gsroot/GSTypes.h"

namespace {
namespace callback_test {

using namespace morvanix;

namespace {

// A message that keeps a count of its live instances, so tests see exactly when it goes.
class CountedMessage : public Message {
public:
	explicit CountedMessage(int& live) : live(live) { ++live; }
	CountedMessage(const CountedMessage& other) : Message(other), live(other.live) { ++live; }
	~CountedMessage() override { --live; }
	CountedMessage* Clone() const override { return new CountedMessage(*this); }

private:
	int& live;
};

// Notes every call: the sender word, the message and how many pointers share it at that moment.
class RecordingReceiver : public Receiver {
public:
	struct Call {
		UInt32 sender;
		const Message* message;
		long useCount;
	};

	void Receive(UInt32 sender, const boost::shared_ptr<Message>& message) override
	{
		calls.push_back({sender, message.get(), message.use_count()});
	}

	std::vector<Call> calls;
};

// Keeps the last message, as a result receiver keeps its answer.
class StoringReceiver : public Receiver {
public:
	void Receive(UInt32, const boost::shared_ptr<Message>& message) override { kept = message; }

	boost::shared_ptr<Message> kept;
};

// Drops the sender's own pointer while it is being answered.
class DroppingReceiver : public Receiver {
public:
	explicit DroppingReceiver(boost::shared_ptr<Message>& senders) : senders(senders) {}

	void Receive(UInt32, const boost::shared_ptr<Message>& message) override
	{
		senders.reset();
		aliveAfterDrop = message.use_count() > 0;
		seen = message.get();
	}

	boost::shared_ptr<Message>& senders;
	bool aliveAfterDrop = false;
	const Message* seen = nullptr;
};

}  // namespace

TEST(Callback, UnboundDoesNothing)
{
	int live = 0;
	boost::shared_ptr<Message> message(new CountedMessage(live));

	Callback unbound;
	EXPECT_FALSE(unbound.IsBound());
	unbound.Invoke(7, message);
	unbound.Invoke(7, boost::shared_ptr<Message>());

	Event withoutArgument(EventSpec(FourCharCode("INTF"), FourCharCode("ACEV")));
	Callback fromEvent(withoutArgument);
	EXPECT_FALSE(fromEvent.IsBound());
	fromEvent.Invoke(7, message);

	EXPECT_EQ(1, message.use_count());
	EXPECT_EQ(1, live);
}

TEST(Callback, BoundCallsReceiveOnceWithACopyThatIsReleasedAfterwards)
{
	int live = 0;
	RecordingReceiver receiver;
	boost::shared_ptr<Message> message(new CountedMessage(live));
	boost::shared_ptr<Message> otherHolder(message);

	Callback callback(&receiver);
	callback.Invoke(0xFFFFFFFFu, message);

	ASSERT_EQ(1u, receiver.calls.size());
	EXPECT_EQ(0xFFFFFFFFu, receiver.calls[0].sender);
	EXPECT_EQ(message.get(), receiver.calls[0].message);
	// The sender's two pointers and the callback's own copy.
	EXPECT_EQ(3, receiver.calls[0].useCount);
	EXPECT_EQ(2, message.use_count());

	// An empty message still reaches the receiver, as the empty pointer it is.
	callback.Invoke(3, boost::shared_ptr<Message>());
	ASSERT_EQ(2u, receiver.calls.size());
	EXPECT_EQ(3u, receiver.calls[1].sender);
	EXPECT_EQ(nullptr, receiver.calls[1].message);
	EXPECT_EQ(1, live);
}

TEST(Callback, AReceiverThatKeepsTheMessageKeepsItAlive)
{
	int live = 0;
	{
		StoringReceiver receiver;
		{
			boost::shared_ptr<Message> message(new CountedMessage(live));
			Callback(&receiver).Invoke(1, message);
			EXPECT_EQ(message.get(), receiver.kept.get());
			EXPECT_EQ(2, message.use_count());
		}
		// The sender's pointer is gone; the receiver's holds the message.
		EXPECT_EQ(1, live);
		ASSERT_TRUE(receiver.kept);
		EXPECT_EQ(1, receiver.kept.use_count());
	}
	EXPECT_EQ(0, live);
}

TEST(Callback, TheMessageOutlivesTheSendersPointerThroughTheCall)
{
	int live = 0;
	boost::shared_ptr<Message> senders(new CountedMessage(live));
	const Message* sent = senders.get();
	DroppingReceiver receiver(senders);

	Callback(&receiver).Invoke(0, senders);

	EXPECT_TRUE(receiver.aliveAfterDrop);
	EXPECT_EQ(sent, receiver.seen);
	EXPECT_FALSE(senders);
	// Nobody keeps it now: released with the callback's copy.
	EXPECT_EQ(0, live);
}

TEST(Callback, AHandlerAnswersTheEventsItemReceiver)
{
	ItemReceiver receiver(4);
	Event event(EventSpec(FourCharCode("INTF"), FourCharCode("ACEV")));
	Callback::Attach(event, &receiver);

	Callback reply(event);
	ASSERT_TRUE(reply.IsBound());
	EXPECT_EQ(static_cast<Receiver*>(&receiver), reply.GetTarget());

	int live = 0;
	struct Case {
		boost::shared_ptr<Message> message;
		Int16 expected;
	} cases[] = {
		{boost::shared_ptr<Message>(new ItemMessage(0)), 0},       // keeps the dialog open
		{boost::shared_ptr<Message>(new ItemMessage(-1)), -1},
		{boost::shared_ptr<Message>(new CountedMessage(live)), -1},  // not an item: ignored
		{boost::shared_ptr<Message>(), -1},                          // empty: ignored
		{boost::shared_ptr<Message>(new ItemMessage(2)), 2},
	};
	for (const Case& c : cases) {
		reply.Invoke(0, c.message);
		EXPECT_EQ(c.expected, receiver.GetValue());
	}
}

TEST(Callback, ItemMessageCloneCopiesTheItem)
{
	ItemMessage original(-32768);
	boost::shared_ptr<Message> copy(original.Clone());
	const ItemMessage* item = dynamic_cast<const ItemMessage*>(copy.get());
	ASSERT_NE(nullptr, item);
	EXPECT_NE(&original, item);
	EXPECT_EQ(-32768, item->GetItem());
	EXPECT_EQ(0, ItemReceiver().GetValue());
}

}  // namespace callback_test
}  // namespace
