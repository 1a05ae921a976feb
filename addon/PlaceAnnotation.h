// Place Annotation: the user chooses a clause in the Zel Annotator, clicks the text origin and then
// the corner of the text's box (a rubber-band box follows the cursor), and a Text showing the
// clause's title and carrying its annotation record is placed in the box, in one undoable step.
// The menu publishes ('VARU', 'PLCA').
#pragma once

#include "framework/core/events/Subscriber.h"
#include "platform/gsroot/GSTypes.h"

namespace zellink {

class PlaceAnnotation : public morvanix::Subscriber {
public:
	static constexpr UInt32 EventCode = FourCharCode("PLCA");

	PlaceAnnotation() = default;

	// ('VARU', 'PLCA').
	void GetEventSpecs(morvanix::EventSpecList& specs) const override;
	bool Dispatch(morvanix::Event& event) override;

	// The command; the current database is made current again afterwards, and without one
	// nothing happens. Always true.
	virtual bool Execute(morvanix::Event& event);
};

}  // namespace zellink
