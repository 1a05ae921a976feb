// Review Annotation ('VARU', 'RVWA'): writes the review report of every annotation in the project
// beside the specification file and asks the annotator to show it, without waiting.
#pragma once

#include "addon/Command.h"
#include "framework/core/events/Subscriber.h"

namespace morvanix {
class Directory;
}

namespace zellink {

class AnnotationReport;

// Asks the annotator to show the report of the project: the paths only.
class ReviewAnnotationCommand : public PathCommand {
public:
	static const char Tag[];  // "displayReport"

	explicit ReviewAnnotationCommand(UInt32 commandID);
	Command* Clone() const override;
	const char* GetTag() const override;
};

class ReviewAnnotation : public morvanix::Subscriber {
public:
	static constexpr UInt32 EventCode = FourCharCode("RVWA");
	static constexpr UInt32 CommandID = 1;

	void GetEventSpecs(morvanix::EventSpecList& specs) const override;
	bool Dispatch(morvanix::Event& event) override;
	// The current database is made current again afterwards; without one nothing happens. True.
	virtual bool Execute(morvanix::Event& event);

	// Writes the report as the whole file <specification name>.zaderi in the specification's
	// folder (what the file held before is cut away); false when the folder or the file cannot
	// be had or the writing fails.
	static bool WriteReport(AnnotationReport& report, const morvanix::String& specificationPath);
};

}  // namespace zellink
