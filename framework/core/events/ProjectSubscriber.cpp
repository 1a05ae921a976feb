/*
 * Wraps a host project notification in an event on the stack and publishes it on the add-on;
 * Dispatch answers with what Handle returns.
 */
#include "framework/core/events/ProjectSubscriber.h"

#include "framework/core/addonbase/Addon.h"
#include "framework/core/events/ProjectEvent.h"

namespace morvanix {

void ProjectSubscriber::GetEventSpecs(EventSpecList& specs) const
{
	specs.push_back(EventSpec(HostEvent::Class, ProjectEvent::Code));
}

bool ProjectSubscriber::Dispatch(Event& event)
{
	auto* project = dynamic_cast<ProjectEvent*>(&event);
	return project != nullptr && Handle(*project);
}

GSErrCode ProjectSubscriber::NotificationHandler(UInt32 notification)
{
	Addon* addon = Addon::GetGlobal();
	if (addon == nullptr)
		return NoError;
	// This path bypasses the callback entry and its catch, so an exception from publishing is
	// caught here.
	try {
		ProjectEvent event(notification);
		addon->Publish(event);
	} catch (...) {
		addon->ReportError();
	}
	return NoError;
}

}  // namespace morvanix
