// A subscriber for button actions (clicks and double clicks): it listens to ('INTF', 'ACEV') and hands a ActionEvent to its
// own Handle; any other event is not taken.
#pragma once

#include "framework/core/events/Subscriber.h"

namespace morvanix {

class ActionEvent;

class ActionSubscriber : public Subscriber {
public:
	void GetEventSpecs(EventSpecList& specs) const override;
	bool Dispatch(Event& event) override;
	// True when it took the event.
	virtual bool Handle(ActionEvent& event) = 0;
};

}  // namespace morvanix
