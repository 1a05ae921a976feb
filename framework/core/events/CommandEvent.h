// A registered command called by the host or another add-on ('HOST', 'CMND'), carrying the
// command's parameters. A code or version of 0 is taken from the integer parameters
// "command_id" and "command_version", else becomes 'EVNT' and 1.
#pragma once

#include "framework/core/events/HostEvent.h"
#include "framework/library/parameters/ParameterList.h"

namespace morvanix {

class CommandEvent : public HostEvent, public ParameterList {
public:
	static constexpr UInt32 Code = FourCharCode("CMND");
	static constexpr UInt32 DefaultCommand = FourCharCode("EVNT");
	static constexpr UInt32 DefaultVersion = 1;

	// The parameters are read from the host's list (null: none); result is where a handler may
	// write its answer.
	CommandEvent(UInt32 command, UInt32 version, GSHandle parameters, void* result, bool silent,
				 void* argument = nullptr);
	CommandEvent(const CommandEvent& other) = default;
	CommandEvent& operator=(const CommandEvent& other) = default;

	UInt32 GetCommand() const { return command; }
	UInt32 GetVersion() const { return version; }
	void* GetResult() const { return result; }
	bool IsSilent() const { return silent != 0; }

private:
	// The value of an integer parameter of that name; fallback when there is none.
	UInt32 LongValue(const char* name, UInt32 fallback);

	UInt32 command;
	UInt32 version;
	void* result;
	UInt8 silent;
};

}  // namespace morvanix
