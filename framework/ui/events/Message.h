// The replies that handlers give to an event's sender. Replies travel as shared pointers, so a
// receiver may keep one after the sender has let go of it.
#pragma once

#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class Message {
public:
	Message() = default;
	Message(const Message& other) = default;
	Message& operator=(const Message& other) = default;
	virtual ~Message();

	// A new copy of the whole message; the caller owns it.
	virtual Message* Clone() const = 0;
};

// A dialog handler's answer to a click: the item value the dialog is to answer the host with.
class ItemMessage : public Message {
public:
	explicit ItemMessage(Int16 item = 0) : item(item) {}
	ItemMessage(const ItemMessage& other) = default;
	ItemMessage& operator=(const ItemMessage& other) = default;

	ItemMessage* Clone() const override;

	Int16 GetItem() const { return item; }

private:
	Int16 item;
};

}  // namespace morvanix
