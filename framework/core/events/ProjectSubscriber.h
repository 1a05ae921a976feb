// Subscriber to host project notifications ('HOST', 'PRJT'), and the host's notification handler.
#pragma once

#include "framework/core/events/Subscriber.h"

namespace morvanix {

class ProjectEvent;

class ProjectSubscriber : public Subscriber {
public:
	// The notifications asked of the host.
	static constexpr UInt32 NotificationMask = 0x033D8FFFu;

	void GetEventSpecs(EventSpecList& specs) const override;
	// A ProjectEvent goes to Handle; anything else is not taken.
	bool Dispatch(Event& event) override;
	virtual bool Handle(ProjectEvent& event) = 0;

	// The handler installed with the host: publishes a ProjectEvent straight on the add-on, with
	// no entry flag and no reset of the host state; an exception goes to the add-on's ReportError.
	// Answers 0; does nothing without an add-on.
	static GSErrCode NotificationHandler(UInt32 notification);
};

}  // namespace morvanix
