/*
 * Takes the answer out of a handler's reply.
 */
#include "framework/ui/events/Receiver.h"

#include "framework/ui/events/Message.h"

namespace morvanix {

Receiver::~Receiver() = default;

void ItemReceiver::Receive(UInt32 /*sender*/, const boost::shared_ptr<Message>& message)
{
	// Casting a null pointer gives null, so an empty reply fails the same test as a foreign
	// message.
	if (const ItemMessage* item = dynamic_cast<const ItemMessage*>(message.get()))
		value = item->GetItem();
}

}  // namespace morvanix
