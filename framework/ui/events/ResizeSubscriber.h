// A subscriber for panel resizes: it listens to ('INTF', 'RSEV') and hands a ResizeEvent to its
// own Handle; any other event is not taken.
#pragma once

#include "framework/core/events/Subscriber.h"

namespace morvanix {

class ResizeEvent;

class ResizeSubscriber : public Subscriber {
public:
	void GetEventSpecs(EventSpecList& specs) const override;
	bool Dispatch(Event& event) override;
	// True when it took the event.
	virtual bool Handle(ResizeEvent& event) = 0;
};

}  // namespace morvanix
