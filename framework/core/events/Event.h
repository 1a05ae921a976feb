// An occurrence the system reacts to: its event spec and one pointer-sized argument (a result
// receiver, a caller object or null). Events are built on the stack of their publisher and live
// only for the delivery.
#pragma once

#include "framework/core/events/EventSpec.h"

namespace morvanix {

class Event {
public:
	Event() : argument(nullptr) {}
	Event(const EventSpec& spec, void* argument = nullptr) : argument(argument), spec(spec) {}
	Event(const Event& other) = default;
	Event& operator=(const Event& other) = default;
	virtual ~Event() = default;

	const EventSpec& GetSpec() const { return spec; }
	void* GetArgument() const { return argument; }
	void SetArgument(void* value) { argument = value; }

private:
	void* argument;
	EventSpec spec;
};

}  // namespace morvanix
