// View Clause, Guidance Notes and Manufacturer Info: the annotator shows the clause of the
// annotation selected in the current drawing, its guidance notes or its manufacturer information
// in its own window. Each tool sends one display command carrying the annotation and waits for
// nothing.
#pragma once

#include "addon/Command.h"
#include "framework/core/events/Subscriber.h"

namespace zellink {

// The three display commands: annotated commands that differ only in their tag.
class DisplayClauseCommand : public AnnotatedCommand {
public:
	static const char Tag[];  // "displayClause"
	explicit DisplayClauseCommand(UInt32 commandID);
	Command* Clone() const override;
	const char* GetTag() const override;
};

class DisplayGuidanceCommand : public AnnotatedCommand {
public:
	static const char Tag[];  // "displayGuidance"
	explicit DisplayGuidanceCommand(UInt32 commandID);
	Command* Clone() const override;
	const char* GetTag() const override;
};

class DisplayManufacturerCommand : public AnnotatedCommand {
public:
	static const char Tag[];  // "displayManufacturerInfo"
	explicit DisplayManufacturerCommand(UInt32 commandID);
	Command* Clone() const override;
	const char* GetTag() const override;
};

// View Clause ('VARU', 'VWCL'): with an annotated Label or Text selected in the current drawing,
// sends the first record gathered from the selection (labels come first); with none, an error
// alert and nothing sent.
class DisplayClause : public morvanix::Subscriber {
public:
	static constexpr UInt32 EventCode = FourCharCode("VWCL");
	static constexpr UInt32 CommandID = 1;

	void GetEventSpecs(morvanix::EventSpecList& specs) const override;
	bool Dispatch(morvanix::Event& event) override;
	// The current database is made current again afterwards; without one nothing happens. True.
	virtual bool Execute(morvanix::Event& event);
};

// Guidance Notes ('VARU', 'GDNC') and Manufacturer Info ('VARU', 'MANU'): the command goes in any
// case, with the first record gathered from the selection when there is one, else with the paths
// only.
class DisplayGuidance : public morvanix::Subscriber {
public:
	static constexpr UInt32 EventCode = FourCharCode("GDNC");
	static constexpr UInt32 CommandID = 1;

	void GetEventSpecs(morvanix::EventSpecList& specs) const override;
	bool Dispatch(morvanix::Event& event) override;
	virtual bool Execute(morvanix::Event& event);
};

class DisplayManufacturer : public morvanix::Subscriber {
public:
	static constexpr UInt32 EventCode = FourCharCode("MANU");
	static constexpr UInt32 CommandID = 1;

	void GetEventSpecs(morvanix::EventSpecList& specs) const override;
	bool Dispatch(morvanix::Event& event) override;
	virtual bool Execute(morvanix::Event& event);
};

}  // namespace zellink
