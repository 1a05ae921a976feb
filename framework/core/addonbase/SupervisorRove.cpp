/*
 * Gives another add-on the address of this one's group, written through the event's result
 * pointer.
 */
#include "framework/core/addonbase/SupervisorRove.h"

#include "framework/core/addonbase/Addon.h"
#include "framework/core/events/CommandEvent.h"

namespace morvanix {

SupervisorRove::SupervisorRove() : CommandSubscriber(Command, Version)
{
}

bool SupervisorRove::Handle(CommandEvent& event)
{
	// Dispatch compares only the code, so the version has to be checked here.
	if (event.GetCommand() != Command || event.GetVersion() != Version)
		return false;
	Addon* addon = Addon::GetGlobal();
	if (addon == nullptr)
		return false;
	if (event.GetResult() != nullptr)
		*static_cast<AddonGroup**>(event.GetResult()) = &addon->GetGroup();
	return true;
}

}  // namespace morvanix
