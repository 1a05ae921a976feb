#include "addon/SelectSpecification.h"

#include <boost/shared_ptr.hpp>

#include "addon/AnnotationMenu.h"
#include "addon/AnnotationPalette.h"
#include "addon/CommandList.h"
#include "addon/Result.h"
#include "addon/ResultList.h"
#include "addon/ResultReceiver.h"
#include "addon/Status.h"
#include "addon/ZelRovePrefs.h"
#include "framework/core/addonbase/Addon.h"
#include "framework/core/host/Host.h"
#include "framework/model/drawings/Drawing.h"

namespace zellink {

namespace {

// The chosen path when the answer is exactly one good select-specification result for the command.
const SelectSpecificationResult* ChosenSpecification(const ResultList* list)
{
	if (list == nullptr || list->GetResultCount() != 1)
		return nullptr;
	const Result* result = list->GetResult(0);
	if (result->GetCommandID() != SelectSpecification::CommandID || result->GetStatus() != Status::noError)
		return nullptr;
	return dynamic_cast<const SelectSpecificationResult*>(result);
}

}  // namespace

const char SelectSpecificationCommand::Tag[] = "selectSpecification";

SelectSpecificationCommand::SelectSpecificationCommand(UInt32 commandID) : Command(commandID) {}

Command* SelectSpecificationCommand::Clone() const
{
	return new SelectSpecificationCommand(*this);
}

const char* SelectSpecificationCommand::GetTag() const
{
	return Tag;
}

void SelectSpecification::GetEventSpecs(morvanix::EventSpecList& specs) const
{
	specs.push_back(morvanix::EventSpec(AnnotationMenu::EventClass, EventCode));
}

bool SelectSpecification::Dispatch(morvanix::Event& event)
{
	return Execute(event);
}

bool SelectSpecification::Execute(morvanix::Event&)
{
	morvanix::Drawing* current = morvanix::theHost.GetCurrentDatabase();
	if (current == nullptr)
		return true;
	morvanix::Addon* addon = morvanix::Addon::GetGlobal();
	if (addon != nullptr && FindPrefs() != nullptr) {
		ResultReceiver receiver;
		bool handled = false;
		{
			CommandList request(&receiver);
			request.Append(new SelectSpecificationCommand(CommandID));
			handled = addon->Publish(request);
		}
		const boost::shared_ptr<ResultList> answer = receiver.GetResultList();
		const SelectSpecificationResult* chosen = handled ? ChosenSpecification(answer.get()) : nullptr;
		// The exchange may have run a while: the preferences are looked up again. An empty path
		// would wipe a good one, so it is no choice.
		ZelRovePrefs* prefs = FindPrefs();
		if (chosen != nullptr && prefs != nullptr && !chosen->zelPath.IsEmpty()) {
			prefs->specificationPath = chosen->zelPath;
			// Saved with the path, so that a project reopened where the file has gone is told that
			// its specification is missing, not that none was chosen.
			prefs->isSpecification = true;
			// What the palette lists was compared against the specification as it was then: another
			// file, or the same one chosen again after it was revised. Acting on it would write
			// clauses the specification no longer holds; the next comparison reads the file anew.
			AnnotationPalette* palette = AnnotationPalette::Get();
			if (palette != nullptr)
				palette->Reset();
		}
	}
	morvanix::theHost.SetCurrentDatabase(current);
	return true;
}

}  // namespace zellink
