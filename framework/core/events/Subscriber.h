// The receiving side of event delivery: a subscriber lists the event specs it listens to,
// handles the events delivered to it, has a 16-bit priority and takes part in the three start-up
// phases. Publishers do not own their subscribers.
#pragma once

#include "framework/core/events/EventSpec.h"

namespace morvanix {

class Event;

// A flag shared between a subscriber and the deliveries that hold it: the subscriber's
// destructor clears it, so a delivery under way skips a subscriber deleted in the meantime.
// Single-threaded by design, so the count is a plain integer.
class SubscriberLife {
public:
	SubscriberLife() : block(nullptr) {}
	SubscriberLife(const SubscriberLife& other) : block(other.block)
	{
		if (block != nullptr)
			++block->references;
	}
	SubscriberLife(SubscriberLife&& other) noexcept : block(other.block) { other.block = nullptr; }
	SubscriberLife& operator=(SubscriberLife&& other) noexcept
	{
		Swap(other);
		return *this;
	}
	SubscriberLife& operator=(const SubscriberLife& other)
	{
		SubscriberLife copy(other);
		Swap(copy);
		return *this;
	}
	~SubscriberLife() { Release(); }

	// A new flag, set.
	static SubscriberLife Make();
	bool IsAlive() const { return block != nullptr && block->alive; }
	void Kill()
	{
		if (block != nullptr)
			block->alive = false;
	}
	void Swap(SubscriberLife& other)
	{
		Block* held = block;
		block = other.block;
		other.block = held;
	}

private:
	struct Block {
		UInt32 references;
		bool alive;
	};

	void Release();

	Block* block;
};

class Subscriber {
public:
	Subscriber();
	// A copy is a subscriber of its own: same priority, its own liveness.
	Subscriber(const Subscriber& other);
	Subscriber& operator=(const Subscriber& other);
	virtual ~Subscriber();

	// Appends every event spec the subscriber listens to; none means the event spec (0, 0).
	virtual void GetEventSpecs(EventSpecList& specs) const = 0;
	// Handles the event; true when it took it, which ends the delivery.
	virtual bool Dispatch(Event& event) = 0;
	virtual UInt16 SetPriority(UInt16 value);
	virtual UInt16 GetPriority() const;
	virtual bool CheckEnvironment();
	virtual bool RegisterInterface();
	virtual bool Initialize();

	const SubscriberLife& GetLife() const { return life; }

private:
	UInt16 priority;
	SubscriberLife life;
};

}  // namespace morvanix
