/*
 * Ties a command code and version to a handler. The two phases give the pair to the host; on a
 * call, the static CommandHandler builds an event and sends it through the add-on's callback
 * entry, from which Dispatch passes it to Handle.
 */
#include "framework/core/events/CommandSubscriber.h"

#include "framework/core/addonbase/Addon.h"
#include "framework/core/events/CommandEvent.h"
#include "platform/api/HostApi.h"

namespace morvanix {

CommandSubscriber::CommandSubscriber(UInt32 command, UInt32 version) : command(command), version(version)
{
}

void CommandSubscriber::GetEventSpecs(EventSpecList& specs) const
{
	specs.push_back(EventSpec(HostEvent::Class, CommandEvent::Code));
}

bool CommandSubscriber::Dispatch(Event& event)
{
	auto* commandEvent = dynamic_cast<CommandEvent*>(&event);
	return commandEvent != nullptr && commandEvent->GetCommand() == command && Handle(*commandEvent);
}

bool CommandSubscriber::RegisterInterface()
{
	return HostApi::RegisterCommand(command, version) == NoError;
}

bool CommandSubscriber::Initialize()
{
	// The same static function is installed for different commands, so it learns which one was
	// called from the parameters alone.
	return HostApi::InstallCommandHandler(command, version, &CommandSubscriber::CommandHandler) == NoError;
}

GSErrCode CommandSubscriber::CommandHandler(GSHandle parameters, void* result, bool silent)
{
	Addon* addon = Addon::GetGlobal();
	if (addon == nullptr)
		return NoError;
	try {
		// EnterCallback catches what happens inside it; the outer try also covers building the
		// event.
		CommandEvent event(0, 0, parameters, result, silent);
		addon->EnterCallback(event);
	} catch (...) {
		addon->ReportError();
	}
	return NoError;
}

}  // namespace morvanix
