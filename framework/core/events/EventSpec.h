// What an event is: a class and a code, each a four-character code, ordered by class and then
// code as unsigned numbers.
#pragma once

#include <vector>

#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class EventSpec {
public:
	EventSpec() : eventClass(0), eventCode(0) {}
	EventSpec(UInt32 eventClass, UInt32 eventCode) : eventClass(eventClass), eventCode(eventCode) {}
	EventSpec(const EventSpec& other) = default;
	EventSpec& operator=(const EventSpec& other) = default;
	virtual ~EventSpec() = default;

	UInt32 GetClass() const { return eventClass; }
	UInt32 GetCode() const { return eventCode; }
	// Class in the high word, code in the low one: ordered as operator< orders event specs.
	UInt64 GetKey() const { return (static_cast<UInt64>(eventClass) << 32) | eventCode; }

	bool operator==(const EventSpec& other) const
	{
		return eventClass == other.eventClass && eventCode == other.eventCode;
	}
	bool operator!=(const EventSpec& other) const { return !(*this == other); }
	bool operator<(const EventSpec& other) const { return GetKey() < other.GetKey(); }

private:
	UInt32 eventClass;
	UInt32 eventCode;
};

typedef std::vector<EventSpec> EventSpecList;

}  // namespace morvanix
