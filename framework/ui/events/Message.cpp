/*
 * Holds the replies' out-of-line members; a clone is made by the copy constructor and keeps its
 * item value.
 */
#include "framework/ui/events/Message.h"

namespace morvanix {

Message::~Message() = default;

ItemMessage* ItemMessage::Clone() const
{
	return new ItemMessage(*this);
}

}  // namespace morvanix
