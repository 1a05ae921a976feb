// Select Specification: the user chooses the project's specification file in the Zel Annotator,
// and the chosen path goes into the project's preferences. The menu publishes ('VARU', 'SELS'),
// and so do the preconditions when the project has no specification or its file has gone.
#pragma once

#include "addon/Command.h"
#include "framework/core/events/Subscriber.h"

namespace zellink {

// Asks the annotator to let the user choose a specification file; the command ID only.
class SelectSpecificationCommand : public Command {
public:
	static const char Tag[];  // "selectSpecification"

	explicit SelectSpecificationCommand(UInt32 commandID);

	Command* Clone() const override;
	const char* GetTag() const override;
};

class SelectSpecification : public morvanix::Subscriber {
public:
	static constexpr UInt32 EventCode = FourCharCode("SELS");
	static constexpr UInt32 CommandID = 1;

	SelectSpecification() = default;

	// ('VARU', 'SELS').
	void GetEventSpecs(morvanix::EventSpecList& specs) const override;
	bool Dispatch(morvanix::Event& event) override;

	// Sends one select-specification command and, when the one answer is a good one for it, stores
	// its path as the project's specification path. The current database is made current again
	// afterwards; without one nothing happens. Always true.
	virtual bool Execute(morvanix::Event& event);
};

}  // namespace zellink
