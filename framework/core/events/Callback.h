// The way back from an event's handler to its sender: a callback is bound to the Receiver that
// the event carries as its argument, and Invoke hands that receiver a reply.
#pragma once

#include <boost/shared_ptr.hpp>

#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class Event;
class Message;
class Receiver;

class Callback {
public:
	Callback() : target(nullptr) {}
	explicit Callback(Receiver* target) : target(target) {}
	// Bound to the event's argument, unbound when it has none. An event that is answered this way
	// carries a receiver set through Attach (or no argument at all).
	explicit Callback(const Event& event);

	// Makes the receiver the event's argument, so that the event's handlers can answer it.
	static void Attach(Event& event, Receiver* receiver);

	Receiver* GetTarget() const { return target; }
	bool IsBound() const { return target != nullptr; }

	// Hands the bound receiver the sender word and the message; does nothing when unbound.
	void Invoke(UInt32 argument, const boost::shared_ptr<Message>& message) const;

private:
	Receiver* target;
};

}  // namespace morvanix
