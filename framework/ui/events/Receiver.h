// What an event's argument points to when its sender wants an answer: handlers reply through it
// (see Callback) with a Message.
#pragma once

#include <boost/shared_ptr.hpp>

#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class Message;

class Receiver {
public:
	Receiver() = default;
	Receiver(const Receiver& other) = default;
	Receiver& operator=(const Receiver& other) = default;

	// A receiver that wants the message beyond the call keeps a copy of the pointer.
	virtual void Receive(UInt32 sender, const boost::shared_ptr<Message>& message) = 0;
	virtual ~Receiver();
};

// Collects a dialog handler's answer: the item value of the last ItemMessage received.
class ItemReceiver : public Receiver {
public:
	explicit ItemReceiver(Int16 value = 0) : value(value) {}

	// Other messages, and an empty pointer, leave the value as it is.
	void Receive(UInt32 sender, const boost::shared_ptr<Message>& message) override;

	Int16 GetValue() const { return value; }
	void SetValue(Int16 newValue) { value = newValue; }

private:
	Int16 value;
};

}  // namespace morvanix
