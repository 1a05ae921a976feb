// Subscriber to module-data merges ('HOST', 'MDAT'), and the host's merge handler that turns a
// merge into a ModuleEvent for the add-on.
#pragma once

#include "framework/core/events/Subscriber.h"

struct ModuleDataRecord;

namespace morvanix {

class ModuleEvent;

class ModuleSubscriber : public Subscriber {
public:
	void GetEventSpecs(EventSpecList& specs) const override;
	// A ModuleEvent goes to Handle; anything else is not taken.
	bool Dispatch(Event& event) override;
	virtual bool Handle(ModuleEvent& event) = 0;

	// The handler installed with the host: the add-on's project packages, as the project holds
	// them and as they come in, are read into two stores and handed on through the callback entry.
	// Answers 0; does nothing without an add-on.
	static GSErrCode MergeHandler(Int32 mergeMode, const char* moduleName, const ModuleDataRecord* current,
								  const ModuleDataRecord* incoming, ModuleDataRecord* destination);
};

}  // namespace morvanix
