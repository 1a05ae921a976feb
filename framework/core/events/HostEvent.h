// An event of class 'HOST': a host notification, with the host's code or kind of it.
#pragma once

#include "framework/core/events/Event.h"

namespace morvanix {

class HostEvent : public Event {
public:
	static constexpr UInt32 Class = FourCharCode("HOST");

	HostEvent(UInt32 code, UInt32 hostParameter, void* argument = nullptr)
		: Event(EventSpec(Class, code), argument), hostParameter(hostParameter)
	{
	}
	HostEvent(const HostEvent& other) = default;
	HostEvent& operator=(const HostEvent& other) = default;

	UInt32 GetHostParameter() const { return hostParameter; }

private:
	UInt32 hostParameter;
};

}  // namespace morvanix
