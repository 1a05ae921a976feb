/*
 * Settles a command's code and version from the constructor's arguments, then the parameters, then
 * the defaults.
 */
#include "framework/core/events/CommandEvent.h"

#include "framework/library/parameters/ParameterForm.h"

namespace morvanix {

CommandEvent::CommandEvent(UInt32 command, UInt32 version, GSHandle parameters, void* result, bool silent,
						   void* argument)
	: HostEvent(Code, 0, argument), command(command), version(version), result(result), silent(silent ? 1 : 0)
{
	// Must precede the lookups below, which search the list filled here.
	FromCommandParameters(parameters);
	if (this->command == 0)
		this->command = LongValue("command_id", DefaultCommand);
	if (this->version == 0)
		this->version = LongValue("command_version", DefaultVersion);
}

UInt32 CommandEvent::LongValue(const char* name, UInt32 fallback)
{
	// A parameter of that name but another type fails the cast and counts as absent, like one
	// without values.
	auto* parameter = dynamic_cast<LongParameter*>(FindParameter(String(name)));
	if (parameter == nullptr || parameter->Values().empty())
		return fallback;
	return static_cast<UInt32>(parameter->GetValue(0, 0));
}

}  // namespace morvanix
