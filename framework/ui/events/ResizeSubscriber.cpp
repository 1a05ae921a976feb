/*
 * Asks for resize events by class and code, and checks the real type before handing one on.
 */
#include "framework/ui/events/ResizeSubscriber.h"

#include "framework/ui/events/InterfaceEvent.h"

namespace morvanix {

void ResizeSubscriber::GetEventSpecs(EventSpecList& specs) const
{
	specs.push_back(EventSpec(InterfaceEvent::Class, ResizeEvent::EventCode));
}

bool ResizeSubscriber::Dispatch(Event& event)
{
	ResizeEvent* own = dynamic_cast<ResizeEvent*>(&event);
	// For another type the cast gives null and Handle is not called.
	return own != nullptr && Handle(*own);
}

}  // namespace morvanix
