// Delivery order, stopping, the (0, 0) event spec, the start-up phases and subscribers that change or
// die during a delivery.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/events/Event.h"
#include "framework/core/events/Publisher.h"
#include "framework/core/events/Subscriber.h"
#include "platform/gsroot/GSException.h"

namespace {
namespace publisher_test {

namespace {

using morvanix::Event;
using morvanix::EventSpec;
using morvanix::EventSpecList;
using morvanix::Publisher;
using morvanix::Subscriber;

// Tool and Other share their class and differ in the code, so a publisher that matched by class
// alone would be caught.
const EventSpec Tool(FourCharCode("VARU"), FourCharCode("SELS"));
const EventSpec Other(FourCharCode("VARU"), FourCharCode("LABE"));

// Records its name in a shared journal for every call; what it answers and does is settable.
class Probe : public Subscriber {
public:
	Probe(std::string name, std::vector<std::string>& journal, EventSpecList specs = {Tool}, UInt16 priority = 0)
		: name(std::move(name)), journal(journal), specs(std::move(specs))
	{
		SetPriority(priority);
	}

	// Appends to the list and leaves what is already in it.
	void GetEventSpecs(EventSpecList& out) const override { out.insert(out.end(), specs.begin(), specs.end()); }
	// The name is recorded before the hook runs, so anything published from the hook appears after
	// its sender. The answer is read after the hook, which means a hook must not destroy its own
	// probe.
	bool Dispatch(Event&) override
	{
		journal.push_back(name);
		if (onDispatch)
			onDispatch();
		return takes;
	}
	bool CheckEnvironment() override { return Phase("check"); }
	bool RegisterInterface() override { return Phase("register"); }
	bool Initialize() override { return Phase("init"); }

	std::string name;
	std::vector<std::string>& journal;
	EventSpecList specs;
	bool takes = false;
	// The answer for all three phases; false is what makes the publisher break off a phase.
	bool phaseAnswer = true;
	std::function<void()> onDispatch;

private:
	// Adds the phase to the name, as in "low:check", so one journal can hold deliveries and phases
	// side by side.
	bool Phase(const char* phase)
	{
		journal.push_back(name + ":" + phase);
		return phaseAnswer;
	}
};

class PublisherTest : public ::testing::Test {
protected:
	bool Send(const EventSpec& spec = Tool)
	{
		Event event(spec);
		return publisher.Publish(event);
	}

	std::vector<std::string> journal;
	Publisher publisher;
};

TEST(EventSpecTest, OrdersByClassThenCodeAsUnsignedNumbers)
{
	const EventSpec ordered[] = {
		{FourCharCode("DBSE"), FourCharCode("ZZZZ")}, {FourCharCode("HOST"), FourCharCode("MDAT")},
		{FourCharCode("HOST"), FourCharCode("MENU")}, {FourCharCode("VARU"), 0},
		{0x80000000u, 0},  // above every printable class: unsigned, not signed
	};
	// Compares neighbours in both directions, since a strict order may hold one way only. Writing
	// i + 1 on the left avoids subtracting from an unsigned size.
	for (std::size_t i = 0; i + 1 < sizeof ordered / sizeof ordered[0]; ++i) {
		EXPECT_TRUE(ordered[i] < ordered[i + 1]) << i;
		EXPECT_FALSE(ordered[i + 1] < ordered[i]) << i;
		EXPECT_NE(ordered[i], ordered[i + 1]);
	}
	EXPECT_EQ(EventSpec(), EventSpec(0, 0));
	// The first character is the most significant byte, 0x48 for 'H'; this is why comparing the
	// numbers also sorts printable codes alphabetically.
	EXPECT_EQ(FourCharCode("HOST"), 0x484F5354u);
}

TEST_F(PublisherTest, HigherPriorityFirstEqualPrioritiesInSubscriptionOrder)
{
	Probe low("low", journal, {Tool}, 0), top("top", journal, {Tool}, 65535), one("one", journal, {Tool}, 1),
		first("first", journal, {Tool}, 1);
	// Subscribed out of priority order: 0, 1, 65535, 1. Only first and one are equal, and there
	// the earlier subscription decides.
	publisher.Subscribe(&low);
	publisher.Subscribe(&first);
	publisher.Subscribe(&top);
	publisher.Subscribe(&one);
	EXPECT_FALSE(Send());
	EXPECT_EQ(journal, (std::vector<std::string>{"top", "first", "one", "low"}));

	// Subscribing again moves a subscriber behind its equals.
	journal.clear();
	// The old entry is replaced, not doubled: first now comes after one, and the count below is
	// still 4.
	publisher.Subscribe(&first);
	Send();
	EXPECT_EQ(journal, (std::vector<std::string>{"top", "one", "first", "low"}));
	EXPECT_EQ(publisher.GetEntryCount(), 4u);
}

TEST_F(PublisherTest, PriorityIsReadAtEachPublish)
{
	Probe a("a", journal), b("b", journal);
	publisher.Subscribe(&a);
	publisher.Subscribe(&b);
	// Raised after both have subscribed; a list sorted at subscription time would still deliver a
	// before b.
	b.SetPriority(7);
	Send();
	EXPECT_EQ(journal, (std::vector<std::string>{"b", "a"}));
}

TEST_F(PublisherTest, LongListsKeepTheOrderWithFewAndWithManyPriorities)
{
	// Three levels give long runs of equals. With 20, each priority occurs exactly twice, for i
	// and i + 20. With 65535 the remainder changes nothing, because i * 7 reaches at most 273, and
	// all 40 priorities differ.
	for (int levels : {3, 20, 65535}) {
		journal.clear();
		// The probes of the previous round no longer exist, and their entries must not stay in the
		// list for the next one.
		publisher.UnsubscribeAll();
		std::vector<std::unique_ptr<Probe>> probes;
		for (int i = 0; i < 40; ++i) {
			const UInt16 priority = static_cast<UInt16>((i * 7) % levels);
			probes.emplace_back(new Probe(std::to_string(i), journal, {Tool}, priority));
			publisher.Subscribe(probes.back().get());
		}
		Send();
		std::vector<std::string> expected;
		// Builds the expected order without sorting: from the highest priority down, and within
		// one priority in the order of subscription.
		for (int priority = 65535; priority >= 0; --priority)
			for (int i = 0; i < 40; ++i)
				if ((i * 7) % levels == priority)
					expected.push_back(std::to_string(i));
		EXPECT_EQ(journal, expected) << levels;
	}
}

TEST_F(PublisherTest, TrueStopsTheDelivery)
{
	Probe high("high", journal, {Tool}, 5), taker("taker", journal, {Tool}, 3), after("after", journal, {Tool}, 1);
	taker.takes = true;
	publisher.Subscribe(&after);
	publisher.Subscribe(&taker);
	publisher.Subscribe(&high);
	// The order is 5, 3, 1 whatever the order of subscription; taker answers true at 3, so after
	// is not reached.
	EXPECT_TRUE(Send());
	EXPECT_EQ(journal, (std::vector<std::string>{"high", "taker"}));
}

TEST_F(PublisherTest, OnlyExactSpecsAndTheEmptyListMeansZeroZero)
{
	Probe tool("tool", journal), none("none", journal, {});
	publisher.Subscribe(&tool);
	publisher.Subscribe(&none);
	Send(Other);
	// A code of 0 is not a wildcard for its class: tool, which listens for VARU with SELS, stays
	// silent.
	Send(EventSpec(Tool.GetClass(), 0));
	EXPECT_TRUE(journal.empty());
	// An empty spec list means the one spec (0, 0), not everything; none therefore hears this
	// event and not the Tool event that follows.
	Send(EventSpec());
	Send(Tool);
	EXPECT_EQ(journal, (std::vector<std::string>{"none", "tool"}));
}

TEST_F(PublisherTest, WithoutSubscribersEverythingAnswersFalse)
{
	EXPECT_FALSE(Send());
	// With nobody to ask, a phase answers false, the same answer it gives when it has already run.
	EXPECT_FALSE(publisher.CheckEnvironment());
	EXPECT_FALSE(publisher.RegisterInterface());
	EXPECT_FALSE(publisher.Initialize());

	// The phases did not count as run: with a subscriber they run once.
	Probe probe("p", journal);
	publisher.Subscribe(&probe);
	EXPECT_TRUE(publisher.Initialize());
	EXPECT_FALSE(publisher.Initialize());
	EXPECT_EQ(journal, (std::vector<std::string>{"p:init"}));
}

TEST_F(PublisherTest, PhasesWalkEntriesInSpecOrderOncePerEntryAndStopAtFalse)
{
	Probe twice("twice", journal, {Other, Tool}), low("low", journal, {EventSpec(1, 0)}),
		last("last", journal, {EventSpec(0xFFFFFFFFu, 0)});
	publisher.Subscribe(&twice);
	publisher.Subscribe(&last);
	publisher.Subscribe(&low);
	// Entries are walked by spec, not by subscription: (1, 0), then VARU with LABE, VARU with
	// SELS, and 0xFFFFFFFF last. Having two specs, twice has two entries and is asked twice.
	EXPECT_TRUE(publisher.CheckEnvironment());
	EXPECT_EQ(journal, (std::vector<std::string>{"low:check", "twice:check", "twice:check", "last:check"}));
	// False here means that the phase has already run, not that a subscriber refused.
	EXPECT_FALSE(publisher.CheckEnvironment());

	journal.clear();
	twice.phaseAnswer = false;
	// The refusal at the first entry of twice ends the phase, so neither its second entry nor last
	// is asked.
	EXPECT_FALSE(publisher.RegisterInterface());
	EXPECT_EQ(journal, (std::vector<std::string>{"low:register", "twice:register"}));
	// A phase that failed counts as run too: the journal stays at two lines and nothing is
	// retried.
	EXPECT_FALSE(publisher.RegisterInterface());
	EXPECT_EQ(journal.size(), 2u);
}

TEST_F(PublisherTest, UnsubscribeAndUnsubscribeAll)
{
	Probe a("a", journal, {Tool, Other}), b("b", journal);
	publisher.Subscribe(&a);
	publisher.Subscribe(&b);
	// Removes the subscriber from each of its specs: of the three entries, two belong to a, and
	// one is left.
	publisher.Unsubscribe(&a);
	EXPECT_EQ(publisher.GetEntryCount(), 1u);
	Send(Other);
	Send(Tool);
	EXPECT_EQ(journal, (std::vector<std::string>{"b"}));

	publisher.UnsubscribeAll();
	EXPECT_FALSE(Send());
	EXPECT_EQ(publisher.GetEntryCount(), 0u);
	publisher.Subscribe(&a);
	Send(Other);
	EXPECT_EQ(journal, (std::vector<std::string>{"b", "a"}));
}

TEST_F(PublisherTest, ChangesDuringADeliveryCountFromTheNextPublish)
{
	Probe first("first", journal, {Tool}, 2), second("second", journal, {Tool}, 1), late("late", journal);
	first.onDispatch = [&] {
		// The delivery works on the list as it stood at the start: second still hears this event
		// although it is removed, and late has to wait for the next one.
		publisher.Unsubscribe(&second);
		publisher.Subscribe(&late);
	};
	publisher.Subscribe(&first);
	publisher.Subscribe(&second);
	Send();
	EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
	journal.clear();
	first.onDispatch = nullptr;
	Send();
	EXPECT_EQ(journal, (std::vector<std::string>{"first", "late"}));
}

TEST_F(PublisherTest, SubscriberDeletedDuringADeliveryIsNotCalled)
{
	Probe killer("killer", journal, {Tool}, 9);
	auto* victim = new Probe("victim", journal, {Tool}, 1);
	Probe survivor("survivor", journal);
	killer.onDispatch = [&] {
		// Unsubscribing alone would not keep victim out of the running delivery, as the previous
		// test shows. Its destruction must, or the publisher would call a dead object.
		publisher.Unsubscribe(victim);
		delete victim;
	};
	publisher.Subscribe(&killer);
	publisher.Subscribe(victim);
	publisher.Subscribe(&survivor);
	EXPECT_FALSE(Send());
	EXPECT_EQ(journal, (std::vector<std::string>{"killer", "survivor"}));
}

TEST_F(PublisherTest, NestedPublishIsDeliveredAtOnce)
{
	Probe outer("outer", journal, {Tool}, 1), inner("inner", journal, {Other}), after("after", journal);
	// The inner event is delivered completely before the outer one goes on, so inner comes ahead
	// of after.
	outer.onDispatch = [&] { Send(Other); };
	publisher.Subscribe(&outer);
	publisher.Subscribe(&inner);
	publisher.Subscribe(&after);
	Send();
	EXPECT_EQ(journal, (std::vector<std::string>{"outer", "inner", "after"}));
}

TEST_F(PublisherTest, CopiesShareSubscribersAndSelfAssignmentKeepsThem)
{
	Probe a("a", journal), b("b", journal, {Other});
	publisher.Subscribe(&a);
	publisher.Subscribe(&b);
	// The copy has its own entries but points to the same subscribers, so publishing through it
	// reaches the original probe a.
	Publisher copy(publisher);
	Event event(Tool);
	copy.Publish(event);
	EXPECT_EQ(journal, (std::vector<std::string>{"a"}));

	Publisher assigned;
	Probe gone("gone", journal);
	assigned.Subscribe(&gone);
	// Replaces the target's list instead of adding to it: gone is not heard from again.
	assigned = publisher;
	assigned.Publish(event);
	EXPECT_EQ(journal, (std::vector<std::string>{"a", "a"}));

	Publisher& same = publisher;
	// Clearing the target before reading the source would lose both entries here, since they are
	// the same object.
	publisher = same;
	EXPECT_EQ(publisher.GetEntryCount(), 2u);
	Send(Other);
	EXPECT_EQ(journal.back(), "b");
}

// Its event-spec list runs out of memory after the first entry once failing is set.
class Starved : public Probe {
public:
	using Probe::Probe;
	void GetEventSpecs(EventSpecList& out) const override
	{
		// One spec is handed over before the failure, so the publisher is interrupted with a
		// partly filled list.
		out.push_back(Tool);
		if (failing)
			throw std::bad_alloc();
	}
	bool failing = false;
};

TEST_F(PublisherTest, OutOfMemoryWhileSubscribingIsTheHostsException)
{
	Starved starved("starved", journal);
	Probe other("other", journal);
	publisher.Subscribe(&starved);
	publisher.Subscribe(&other);
	starved.failing = true;
	// The std::bad_alloc from the spec list must leave Subscribe as the host's own exception type.
	EXPECT_THROW(publisher.Subscribe(&starved), GS::OutOfMemoryException);
	// Its earlier entry was removed before the failure; the others stay.
	EXPECT_EQ(publisher.GetEntryCount(), 1u);
	Send();
	EXPECT_EQ(journal, (std::vector<std::string>{"other"}));
}

TEST_F(PublisherTest, ExceptionsOfSubscribersPassToTheCaller)
{
	Probe thrower("thrower", journal);
	thrower.onDispatch = [] { throw std::runtime_error("handler"); };
	publisher.Subscribe(&thrower);
	// The publisher does not catch what a subscriber throws; reporting it is left to the host's
	// handlers further out.
	EXPECT_THROW(Send(), std::runtime_error);
}

}  // namespace

}  // namespace publisher_test
}  // namespace
