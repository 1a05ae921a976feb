/*
 * Keeps the subscriptions and delivers an event to the subscribers filed under exactly its spec
 * key, by falling priority, until one takes it. Subscribe files one entry per spec in a registry
 * made on first use. Publish and the three phases walk a copy of the entries, so subscribers may
 * change the registry while they are being called. Subscribers are not owned: an entry carries a
 * SubscriberLife, which is tested before the pointer is used. Each phase has a flag and runs at
 * most once per publisher.
 */
#include "framework/core/Publisher.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <unordered_map>
#include <vector>

#include "framework/core/Event.h"
#include "framework/core/Subscriber.h"

namespace morvanix {

namespace {

struct Entry {
	Subscriber* subscriber;
	SubscriberLife life;
};

struct Delivery {
	UInt16 priority = 0;
	Subscriber* subscriber = nullptr;
	SubscriberLife life;
};

// Stable, highest priority first. Lists are short, so an insertion sort that needs no buffer
// serves them; long ones go to the library's stable sort.
void SortByPriority(Delivery* first, Delivery* last)
{
	if (last - first > 32) {
		std::stable_sort(first, last,
						 [](const Delivery& a, const Delivery& b) { return a.priority > b.priority; });
		return;
	}
	// Equal priorities are never swapped, which keeps subscription order: 5, 7, 5, 9 becomes 7, 5,
	// 5, 9 and then 9, 7, 5, 5.
	for (Delivery* next = first + 1; next < last; ++next) {
		if (next[-1].priority >= next->priority)
			continue;
		Delivery moving = std::move(*next);
		Delivery* hole = next;
		do {
			*hole = std::move(hole[-1]);
			--hole;
		} while (hole > first && hole[-1].priority < moving.priority);
		*hole = std::move(moving);
	}
}

}  // namespace

// The entries by spec key (class high, code low), each spec's entries in subscription order, and
// where each subscriber's entries are, so that unsubscribing does not walk the whole registry.
class Publisher::Registry {
public:
	typedef std::multimap<UInt64, Entry> Entries;

	Entries entries;
	// Multimap iterators stay valid while other entries come and go, so they can be kept here.
	std::unordered_map<const Subscriber*, std::vector<Entries::iterator>> places;

	void Insert(UInt64 key, Subscriber* subscriber, const SubscriberLife& life)
	{
		std::vector<Entries::iterator>& held = places[subscriber];
		Entries::iterator at = entries.emplace(key, Entry{subscriber, life});
		try {
			held.push_back(at);
		} catch (...) {
			// Both indexes must agree: Remove could not find an entry that is missing from places.
			entries.erase(at);
			throw;
		}
	}

	void Remove(const Subscriber* subscriber)
	{
		auto found = places.find(subscriber);
		if (found == places.end())
			return;
		for (Entries::iterator at : found->second)
			entries.erase(at);
		places.erase(found);
	}
};

Publisher::Publisher() : ranCheckEnvironment(false), ranRegisterInterface(false), ranInitialize(false)
{
}

// The delegated constructor leaves the phase flags false, so a copy can run phases that other has
// already run.
Publisher::Publisher(const Publisher& other) : Publisher()
{
	CopyEntries(other);
}

Publisher& Publisher::operator=(const Publisher& other)
{
	// Without this test, self-assignment would drop the entries before they could be copied.
	if (this != &other) {
		UnsubscribeAll();
		CopyEntries(other);
	}
	return *this;
}

Publisher::~Publisher() = default;

void Publisher::CopyEntries(const Publisher& other)
{
	if (other.registry == nullptr)
		return;
	registry.reset(new Registry);
	for (const auto& item : other.registry->entries)
		registry->Insert(item.first, item.second.subscriber, item.second.life);
}

bool Publisher::CheckEnvironment()
{
	return RunPhase(ranCheckEnvironment, &Subscriber::CheckEnvironment);
}

bool Publisher::RegisterInterface()
{
	return RunPhase(ranRegisterInterface, &Subscriber::RegisterInterface);
}

bool Publisher::Initialize()
{
	return RunPhase(ranInitialize, &Subscriber::Initialize);
}

bool Publisher::RunPhase(bool& ran, bool (Subscriber::*phase)())
{
	// Without a registry the flag stays unset, so the phase can still run after the first
	// Subscribe. Once begun it counts as run, even if a subscriber fails, and later calls answer
	// false.
	if (ran || registry == nullptr)
		return false;
	ran = true;
	// A phase may subscribe or unsubscribe; it walks the entries as they were when it began.
	std::vector<Entry> walk;
	walk.reserve(registry->entries.size());
	for (const auto& item : registry->entries)
		walk.push_back(item.second);
	for (const Entry& entry : walk) {
		// A subscriber unsubscribed during the walk is still called if alive; a dead one is passed
		// over.
		if (entry.subscriber == nullptr || !entry.life.IsAlive())
			continue;
		if (!(entry.subscriber->*phase)())
			return false;
	}
	return true;
}

void Publisher::Subscribe(Subscriber* subscriber)
{
	if (subscriber == nullptr)
		return;
	if (registry == nullptr)
		registry.reset(new Registry);
	// Subscribing again replaces the old entries and puts the subscriber behind others of equal
	// priority.
	registry->Remove(subscriber);
	EventSpecList specs;
	subscriber->GetEventSpecs(specs);
	if (specs.empty())
		specs.push_back(EventSpec());
	for (const EventSpec& spec : specs)
		registry->Insert(spec.GetKey(), subscriber, subscriber->GetLife());
}

void Publisher::Unsubscribe(Subscriber* subscriber)
{
	if (registry != nullptr)
		registry->Remove(subscriber);
}

void Publisher::UnsubscribeAll()
{
	// The phase flags stay as they are, so subscribers added later do not get a phase that has
	// run.
	registry.reset();
}

UInt32 Publisher::GetEntryCount() const
{
	return registry != nullptr ? static_cast<UInt32>(registry->entries.size()) : 0;
}

bool Publisher::Publish(Event& event)
{
	if (registry == nullptr)
		return false;
	auto range = registry->entries.equal_range(event.GetSpec().GetKey());
	if (range.first == range.second)
		return false;

	// The list is taken now; most deliveries fit the inline room.
	constexpr std::size_t InlineRoom = 16;
	Delivery inlineList[InlineRoom];
	std::vector<Delivery> longList;
	Delivery* list = inlineList;
	// 16 entries use the inline list, 17 the vector. Dead entries are counted too, so the room
	// always suffices.
	if (static_cast<std::size_t>(std::distance(range.first, range.second)) > InlineRoom) {
		longList.resize(static_cast<std::size_t>(std::distance(range.first, range.second)));
		list = longList.data();
	}
	std::size_t count = 0;
	for (auto at = range.first; at != range.second; ++at) {
		const Entry& entry = at->second;
		if (entry.subscriber == nullptr || !entry.life.IsAlive())
			continue;
		Delivery& delivery = list[count++];
		delivery.priority = entry.subscriber->GetPriority();
		delivery.subscriber = entry.subscriber;
		delivery.life = entry.life;
	}
	SortByPriority(list, list + count);

	for (std::size_t i = 0; i < count; ++i) {
		Delivery& delivery = list[i];
		// Tested again because an earlier subscriber may have destroyed this one during its
		// Dispatch.
		if (delivery.life.IsAlive() && delivery.subscriber->Dispatch(event))
			return true;
	}
	return false;
}

}  // namespace morvanix
