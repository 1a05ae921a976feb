/*
 * Gives each subscriber a heap-held liveness flag that outlasts it for as long as another holder
 * keeps a reference, and start-up phases that succeed by default.
 */
#include "framework/core/events/Subscriber.h"

namespace morvanix {

SubscriberLife SubscriberLife::Make()
{
	SubscriberLife made;
	made.block = new Block{1, true};
	return made;
}

void SubscriberLife::Release()
{
	if (block != nullptr && --block->references == 0)
		delete block;
	block = nullptr;
}

Subscriber::Subscriber() : priority(0), life(SubscriberLife::Make())
{
}

Subscriber::Subscriber(const Subscriber& other) : priority(other.priority), life(SubscriberLife::Make())
{
}

Subscriber& Subscriber::operator=(const Subscriber& other)
{
	// The life is left alone: holders of this subscriber's flag must go on watching this object,
	// not the other.
	priority = other.priority;
	return *this;
}

Subscriber::~Subscriber()
{
	life.Kill();
}

UInt16 Subscriber::SetPriority(UInt16 value)
{
	priority = value;
	return priority;
}

UInt16 Subscriber::GetPriority() const
{
	return priority;
}

bool Subscriber::CheckEnvironment()
{
	return true;
}

bool Subscriber::RegisterInterface()
{
	return true;
}

bool Subscriber::Initialize()
{
	return true;
}

}  // namespace morvanix
