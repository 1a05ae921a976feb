// A host project notification ('HOST', 'PRJT'); the host parameter is the notification code.
#pragma once

#include "framework/core/events/HostEvent.h"

namespace morvanix {

class ProjectEvent : public HostEvent {
public:
	static constexpr UInt32 Code = FourCharCode("PRJT");

	explicit ProjectEvent(UInt32 notification, void* argument = nullptr) : HostEvent(Code, notification, argument) {}
	ProjectEvent(const ProjectEvent& other) = default;
	ProjectEvent& operator=(const ProjectEvent& other) = default;

	UInt32 GetNotification() const { return GetHostParameter(); }
};

}  // namespace morvanix
