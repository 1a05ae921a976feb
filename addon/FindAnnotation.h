// Find Annotation and Update Annotation: both run the comparison with the specification; Find
// first asks for a portion of annotation text (dialog 32600) and lists only what shows it.
#pragma once

#include "framework/core/events/Subscriber.h"

namespace zellink {

// Find Annotation ('VARU', 'FNDL').
class FindAnnotation : public morvanix::Subscriber {
public:
	static constexpr UInt32 EventCode = FourCharCode("FNDL");

	void GetEventSpecs(morvanix::EventSpecList& specs) const override;
	bool Dispatch(morvanix::Event& event) override;
	// Without a current database nothing happens; it is current again afterwards. True.
	virtual bool Execute(morvanix::Event& event);
};

// Update Annotation ('VARU', 'UPTL').
class UpdateAnnotation : public morvanix::Subscriber {
public:
	static constexpr UInt32 EventCode = FourCharCode("UPTL");

	void GetEventSpecs(morvanix::EventSpecList& specs) const override;
	bool Dispatch(morvanix::Event& event) override;
	virtual bool Execute(morvanix::Event& event);
};

}  // namespace zellink
