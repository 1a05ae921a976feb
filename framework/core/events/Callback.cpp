#include "framework/core/events/Callback.h"

#include "framework/core/events/Event.h"
#include "framework/ui/events/Receiver.h"

namespace morvanix {

Callback::Callback(const Event& event) : target(static_cast<Receiver*>(event.GetArgument())) {}

void Callback::Attach(Event& event, Receiver* receiver)
{
	// Stored as a Receiver*, so that reading it back as one is exact whatever the receiver's class.
	event.SetArgument(static_cast<void*>(receiver));
}

void Callback::Invoke(UInt32 argument, const boost::shared_ptr<Message>& message) const
{
	if (target == nullptr)
		return;
	// A copy of its own keeps the message alive through the call, even when the receiver drops
	// the very pointer the sender passed in (a member of the sender's, say).
	boost::shared_ptr<Message> copy(message);
	target->Receive(argument, copy);
}

}  // namespace morvanix
