// A subscriber for item changes (a tree view's selection, a check box, a typed text): it listens to ('INTF', 'ITEV') and hands a ItemEvent to its
// own Handle; any other event is not taken.
#pragma once

#include "framework/core/events/Subscriber.h"

namespace morvanix {

class ItemEvent;

class ItemSubscriber : public Subscriber {
public:
	void GetEventSpecs(EventSpecList& specs) const override;
	bool Dispatch(Event& event) override;
	// True when it took the event.
	virtual bool Handle(ItemEvent& event) = 0;
};

}  // namespace morvanix
