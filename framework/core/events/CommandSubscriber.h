// Subscriber to one registered command ('HOST', 'CMND'): registers the command with the host,
// installs the command handler, and handles the command events of its code.
#pragma once

#include "framework/core/events/Subscriber.h"

namespace morvanix {

class CommandEvent;

class CommandSubscriber : public Subscriber {
public:
	CommandSubscriber(UInt32 command, UInt32 version);

	void GetEventSpecs(EventSpecList& specs) const override;
	// A CommandEvent of the subscriber's code (whatever its version) goes to Handle.
	bool Dispatch(Event& event) override;
	// The host's RegisterCommand and InstallCommandHandler; true when the host answers 0.
	bool RegisterInterface() override;
	bool Initialize() override;
	virtual bool Handle(CommandEvent& event) = 0;

	UInt32 GetCommand() const { return command; }
	UInt32 GetVersion() const { return version; }

	// The handler installed with the host: a CommandEvent with code and version 0 (so both come
	// from the parameters) through the add-on's callback entry. Answers 0; does nothing without
	// an add-on.
	static GSErrCode CommandHandler(GSHandle parameters, void* result, bool silent);

private:
	UInt32 command;
	UInt32 version;
};

}  // namespace morvanix
