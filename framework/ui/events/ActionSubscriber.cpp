/*
 * Subscribes to a single class and code pair and narrows by the event's real type, so Handle is
 * not called for any other kind.
 */
#include "framework/ui/events/ActionSubscriber.h"

#include "framework/ui/events/InterfaceEvent.h"

namespace morvanix {

void ActionSubscriber::GetEventSpecs(EventSpecList& specs) const
{
	specs.push_back(EventSpec(InterfaceEvent::Class, ActionEvent::EventCode));
}

bool ActionSubscriber::Dispatch(Event& event)
{
	ActionEvent* own = dynamic_cast<ActionEvent*>(&event);
	return own != nullptr && Handle(*own);
}

}  // namespace morvanix
