// Restore Ignored Clauses ('VARU', 'RSIG'): every element whose changes the user chose to ignore
// takes part in updates again, for the whole project, in one undoable step.
#pragma once

#include "framework/core/events/Subscriber.h"

namespace zellink {

class RestoreIgnored : public morvanix::Subscriber {
public:
	static constexpr UInt32 EventCode = FourCharCode("RSIG");

	void GetEventSpecs(morvanix::EventSpecList& specs) const override;
	bool Dispatch(morvanix::Event& event) override;
	// After the user confirms, gathers the project, keeps the records with ignored elements and
	// rewrites those elements' records without their acceptance mark; tells how many clauses
	// were restored, or that none is ignored. The current database is made current again
	// afterwards; without one nothing happens. True.
	virtual bool Execute(morvanix::Event& event);
};

}  // namespace zellink
