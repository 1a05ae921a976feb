// About Zel Rove: a small modal dialog with the add-on's name and version, shown for the menu's
// ('VARU', 'ABDL').
#pragma once

#include "framework/core/events/Subscriber.h"
#include "framework/ui/dialogs/Dialog.h"

namespace zellink {

class AboutDialog : public morvanix::Dialog, public morvanix::Subscriber {
public:
	static constexpr UInt16 ResourceId = 32513;
	static constexpr UInt32 EventCode = FourCharCode("ABDL");
	static constexpr Int16 VersionItem = 4;

	AboutDialog();

	// ('VARU', 'ABDL').
	void GetEventSpecs(morvanix::EventSpecList& specs) const override;
	bool Dispatch(morvanix::Event& event) override;
	// Shows the dialog modally; true when the user closed it with OK.
	virtual bool Execute(morvanix::Event& event);

	// Item 4 reads its own text followed by the version number.
	void Init() override;
};

}  // namespace zellink
