// Carries out every request to the Zel Annotator, inside the publishing of the request: writes
// the command list as the command file of the exchange folder, starts the annotator on it and,
// when the request wants an answer, waits with a progress window until the annotator's flag file
// appears or the user cancels; then reads the result file into a result list for the request's
// receiver.
//
// The exchange files have fixed names, and an annotator whose wait the user cancelled may still
// answer later, while another request waits. So every command goes out under an identity no
// earlier command had, and only an answer whose results all echo this request's identities is
// taken; any other is removed and the wait goes on. The commands get their own ids back after the
// exchange, and the results are handed over under them.
#pragma once

#include <vector>

#include "addon/ResourceIds.h"
#include "framework/core/events/Subscriber.h"

namespace morvanix {
class Directory;
class String;
}

namespace zellink {

class CommandList;

class Communicator : public morvanix::Subscriber {
public:
	// The exchange files' base names (string list 32525) and the texts of the wait (32520).
	static constexpr Int32 ExchangeTexts = ResourceIds::ExchangeTexts;
	static constexpr Int32 FlagItem = 1;
	static constexpr Int32 CommandItem = 2;
	static constexpr Int32 ResultItem = 3;
	static constexpr Int32 FolderItem = 4;
	static constexpr Int32 ProgressTexts = ResourceIds::ProgressTexts;
	static constexpr Int32 ProgressTitleItem = 1;
	static constexpr Int32 ProgressPhaseItem = 2;
	static constexpr Int32 ProgressSteps = 10;
	static constexpr UInt32 PollMilliseconds = 100;
	static constexpr Int32 ErrorTexts = ResourceIds::ErrorTexts;
	static constexpr Int32 FaultyDataItem = 7;
	static constexpr Int32 AnnotatorMissingItem = 4;
	// A request that cannot be made: "$1" is in the way, or cannot be written.
	static constexpr Int32 InTheWayItem = 9;
	static constexpr Int32 NotWritableItem = 10;

	Communicator() = default;
	// Deletes the result prototype index.
	~Communicator() override;

	// ('VARU', 'RIRI').
	void GetEventSpecs(morvanix::EventSpecList& specs) const override;
	bool Dispatch(morvanix::Event& event) override;
	// Makes the result prototype index when there is none.
	bool Initialize() override;

	// A command list runs the exchange; any other event is answered true, doing nothing.
	virtual bool Execute(morvanix::Event& event);

	// The identities commands go out under are 1 up to this, then 1 again: the annotator's answer is
	// read back as a signed 32-bit number.
	static constexpr UInt32 HighestCommandID = 0x7FFFFFFF;

private:
	void Exchange(CommandList& request);
	// A fresh identity for each command of the request; the command file of that name in the
	// folder is the one an earlier life may have left.
	std::vector<UInt32> NewIdentities(const morvanix::Directory& folder, const morvanix::String& commandName,
									  std::size_t count);

	// The last identity given; the first request of the add-on's life goes on from those of the
	// command file an earlier life left behind, whose annotators may still answer.
	UInt32 lastCommandID = 0;
	bool identitiesResumed = false;
};

}  // namespace zellink
