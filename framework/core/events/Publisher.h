// The sending side of event delivery: a registry of subscribers by event spec, synchronous
// delivery in priority order until a subscriber takes the event, and the three start-up phases
// over the subscribers. The publisher never owns or deletes a subscriber.
#pragma once

#include <memory>

#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class Event;
class Subscriber;

class Publisher {
public:
	Publisher();
	// Copies share the other's subscribers; the phase flags are not copied.
	Publisher(const Publisher& other);
	// Drops the own entries first, then takes the other's; assigned to itself it keeps them.
	Publisher& operator=(const Publisher& other);
	virtual ~Publisher();

	// Each phase runs once per publisher: later calls answer false and call nobody. Without a
	// registry the phase answers false and stays unrun. Subscribers are called once per entry,
	// in event-spec order; the first false ends the phase.
	virtual bool CheckEnvironment();
	virtual bool RegisterInterface();
	virtual bool Initialize();

	// Files the subscriber under each of its specs (under (0, 0) when it lists none), behind the
	// entries already there; an earlier subscription of it is removed first. Running out of memory
	// throws GS::OutOfMemoryException.
	virtual void Subscribe(Subscriber* subscriber);
	virtual void Unsubscribe(Subscriber* subscriber);
	virtual void UnsubscribeAll();
	// Delivers the event to the subscribers filed under exactly its event spec, highest priority
	// first (equal priorities in subscription order), until one answers true. Changes to the
	// subscriptions made during a delivery count from the next Publish; a subscriber deleted
	// during it is not called.
	virtual bool Publish(Event& event);

	// Entries in the registry (a subscriber under two specs counts twice).
	UInt32 GetEntryCount() const;
	// Whether the Initialize phase ran on this publisher.
	bool HasInitialized() const { return ranInitialize; }

private:
	class Registry;

	bool RunPhase(bool& ran, bool (Subscriber::*phase)());
	void CopyEntries(const Publisher& other);

	std::unique_ptr<Registry> registry;
	bool ranCheckEnvironment;
	bool ranRegisterInterface;
	bool ranInitialize;
};

}  // namespace morvanix
