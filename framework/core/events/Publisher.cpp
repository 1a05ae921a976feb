#include "framework/core/events/Publisher.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

#include "framework/core/events/Event.h"
#include "framework/core/events/Subscriber.h"
#include "platform/gsroot/GSException.h"

namespace morvanix {

namespace {

struct Entry {
	Subscriber* subscriber;
	SubscriberLife life;
};

struct Delivery {
	UInt16 priority;
	Subscriber* subscriber;
	SubscriberLife life;
};

// The subscribers of one delivery: built in room on the stack when they are few (most
// deliveries reach one or a handful), on the heap otherwise; only the entries made are destroyed.
class DeliveryList {
public:
	explicit DeliveryList(std::size_t capacity)
	{
		if (capacity > InlineRoom) {
			heap.reset(static_cast<Delivery*>(::operator new(capacity * sizeof(Delivery))));
			items = heap.get();
		} else {
			items = reinterpret_cast<Delivery*>(room);
		}
	}
	DeliveryList(const DeliveryList&) = delete;
	DeliveryList& operator=(const DeliveryList&) = delete;
	~DeliveryList()
	{
		for (std::size_t i = 0; i < count; ++i)
			items[i].~Delivery();
	}

	void Add(UInt16 priority, Subscriber* subscriber, const SubscriberLife& life)
	{
		new (items + count) Delivery{priority, subscriber, life};
		++count;
	}
	Delivery* Begin() { return items; }
	std::size_t Count() const { return count; }

private:
	static constexpr std::size_t InlineRoom = 16;
	struct Free {
		void operator()(Delivery* block) const { ::operator delete(block); }
	};

	alignas(Delivery) unsigned char room[InlineRoom * sizeof(Delivery)];
	std::unique_ptr<Delivery, Free> heap;
	Delivery* items;
	std::size_t count = 0;
};

constexpr std::size_t ShortList = 32;
constexpr std::size_t MaxLevels = 8;

// The distinct priorities of the list, highest first; 0 when there are more than MaxLevels.
std::size_t CollectLevels(const Delivery* first, std::size_t count, UInt16 (&levels)[MaxLevels])
{
	std::size_t found = 0;
	for (std::size_t i = 0; i < count; ++i) {
		const UInt16 priority = first[i].priority;
		std::size_t at = 0;
		while (at < found && levels[at] > priority)
			++at;
		if (at < found && levels[at] == priority)
			continue;
		if (found == MaxLevels)
			return 0;
		for (std::size_t move = found; move > at; --move)
			levels[move] = levels[move - 1];
		levels[at] = priority;
		++found;
	}
	return found;
}

// Stable, highest priority first. Short lists take an insertion sort that needs no buffer; long
// ones the library's stable sort.
void SortByPriority(Delivery* first, Delivery* last)
{
	if (static_cast<std::size_t>(last - first) > ShortList) {
		std::stable_sort(first, last,
						 [](const Delivery& a, const Delivery& b) { return a.priority > b.priority; });
		return;
	}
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

// The entries by event key (class high, code low), each key's entries side by side in
// subscription order, so that a delivery reads them in one sweep; and under which keys each
// subscriber is filed, so that unsubscribing does not walk the whole registry.
class Publisher::Registry {
public:
	typedef std::vector<Entry> Bucket;
	typedef std::map<UInt64, Bucket> Entries;

	Entries entries;
	std::unordered_map<const Subscriber*, std::vector<UInt64>> places;
	std::size_t count = 0;

	void Insert(UInt64 key, Subscriber* subscriber, const SubscriberLife& life)
	{
		std::vector<UInt64>& held = places[subscriber];
		held.reserve(held.size() + 1);
		entries[key].push_back(Entry{subscriber, life});
		held.push_back(key);  // cannot throw: the room was made above
		++count;
	}

	void Remove(const Subscriber* subscriber)
	{
		auto found = places.find(subscriber);
		if (found == places.end())
			return;
		for (UInt64 key : found->second) {
			auto bucket = entries.find(key);
			if (bucket == entries.end())
				continue;  // a spec listed twice: its entries went at its first mention
			Bucket& items = bucket->second;
			const auto kept = std::remove_if(items.begin(), items.end(),
											 [subscriber](const Entry& entry) { return entry.subscriber == subscriber; });
			count -= static_cast<std::size_t>(items.end() - kept);
			items.erase(kept, items.end());
			if (items.empty())
				entries.erase(bucket);
		}
		places.erase(found);
	}
};

Publisher::Publisher() : ranCheckEnvironment(false), ranRegisterInterface(false), ranInitialize(false)
{
}

Publisher::Publisher(const Publisher& other) : Publisher()
{
	CopyEntries(other);
}

Publisher& Publisher::operator=(const Publisher& other)
{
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
	for (const auto& bucket : other.registry->entries)
		for (const Entry& entry : bucket.second)
			registry->Insert(bucket.first, entry.subscriber, entry.life);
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
	if (ran || registry == nullptr)
		return false;
	ran = true;
	// A phase may subscribe or unsubscribe; it walks the entries as they were when it began.
	std::vector<Entry> walk;
	walk.reserve(registry->count);
	for (const auto& bucket : registry->entries)
		walk.insert(walk.end(), bucket.second.begin(), bucket.second.end());
	for (const Entry& entry : walk) {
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
	// Out of memory surfaces as the host's exception; the entries inserted so far stay.
	try {
		if (registry == nullptr)
			registry.reset(new Registry);
		registry->Remove(subscriber);
		EventSpecList specs;
		subscriber->GetEventSpecs(specs);
		if (specs.empty())
			specs.push_back(EventSpec());
		for (const EventSpec& spec : specs)
			registry->Insert(spec.GetKey(), subscriber, subscriber->GetLife());
	} catch (const std::bad_alloc&) {
		throw GS::OutOfMemoryException();
	}
}

void Publisher::Unsubscribe(Subscriber* subscriber)
{
	if (registry != nullptr)
		registry->Remove(subscriber);
}

void Publisher::UnsubscribeAll()
{
	registry.reset();
}

UInt32 Publisher::GetEntryCount() const
{
	return registry != nullptr ? static_cast<UInt32>(registry->count) : 0;
}

bool Publisher::Publish(Event& event)
{
	if (registry == nullptr)
		return false;
	auto found = registry->entries.find(event.GetSpec().GetKey());
	if (found == registry->entries.end())
		return false;

	// The list is taken now.
	const Registry::Bucket& bucket = found->second;
	DeliveryList list(bucket.size());
	for (const Entry& entry : bucket) {
		if (entry.subscriber != nullptr && entry.life.IsAlive())
			list.Add(entry.subscriber->GetPriority(), entry.subscriber, entry.life);
	}
	Delivery* first = list.Begin();
	const std::size_t count = list.Count();
	auto deliver = [&event](Delivery& delivery) {
		return delivery.life.IsAlive() && delivery.subscriber->Dispatch(event);
	};

	// A long list seldom has more than a few priorities: walking it once per priority, highest
	// first, keeps subscription order within each without moving anything.
	UInt16 levels[MaxLevels];
	const std::size_t levelCount = count > ShortList ? CollectLevels(first, count, levels) : 0;
	if (levelCount > 0) {
		for (std::size_t level = 0; level < levelCount; ++level)
			for (std::size_t i = 0; i < count; ++i)
				if (first[i].priority == levels[level] && deliver(first[i]))
					return true;
		return false;
	}

	SortByPriority(first, first + count);
	for (std::size_t i = 0; i < count; ++i)
		if (deliver(first[i]))
			return true;
	return false;
}

}  // namespace morvanix
