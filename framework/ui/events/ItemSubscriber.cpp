/*
 * Asks for item events by class and code, and checks the real type before handing one on.
 */
#include "framework/ui/events/ItemSubscriber.h"

#include "framework/ui/events/InterfaceEvent.h"

namespace morvanix {

void ItemSubscriber::GetEventSpecs(EventSpecList& specs) const
{
	specs.push_back(EventSpec(InterfaceEvent::Class, ItemEvent::EventCode));
}

bool ItemSubscriber::Dispatch(Event& event)
{
	ItemEvent* own = dynamic_cast<ItemEvent*>(&event);
	// For another type the cast gives null and Handle is not called.
	return own != nullptr && Handle(*own);
}

}  // namespace morvanix
