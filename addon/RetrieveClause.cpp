#include "addon/RetrieveClause.h"

#include <memory>

#include <boost/shared_ptr.hpp>

#include "addon/AnnotationPalette.h"
#include "addon/CommandList.h"
#include "addon/Preconditions.h"
#include "addon/ResourceIds.h"
#include "addon/ResultList.h"
#include "addon/ResultReceiver.h"
#include "addon/Status.h"
#include "framework/core/addonbase/Addon.h"
#include "framework/core/host/Host.h"
#include "framework/core/xml/XMLArrayProxy.h"
#include "framework/ui/dialogs/Alert.h"
#include "framework/ui/progress/ProgressWindow.h"

namespace zellink {

namespace {

constexpr Int32 ProgressTexts = ResourceIds::ProgressTexts;
constexpr Int32 UpdateTitleItem = 3;
constexpr Int32 MessageTexts = ResourceIds::MessageTexts;
constexpr Int32 NoAnnotationsItem = 6;
constexpr Int32 UpToDateItem = 7;
constexpr Int32 NoneFoundItem = 8;
constexpr Int32 UnreadableItem = 12;

void Notify(Int32 item)
{
	morvanix::NotifyAlert(morvanix::String()).Show(morvanix::theHost.LoadString(MessageTexts, item));
}

// The one answer the run accepts: a single retrieve result for its command, without error, with
// its list. Anything else the communicator has reported already, or there is nothing to merge.
RetrieveAnnotationResult* SoleAnswer(const ResultReceiver& receiver)
{
	const boost::shared_ptr<ResultList> results = receiver.GetResultList();
	if (!results || results->GetResultCount() != 1)
		return nullptr;
	auto* answer = dynamic_cast<RetrieveAnnotationResult*>(results->GetResult(0));
	if (answer == nullptr || answer->GetCommandID() != RetrieveClauseCommand::CommandID ||
		answer->GetStatus() != Status::noError || !answer->hasList)
		return nullptr;
	return answer;
}

}  // namespace

void CompareWithSpecification(bool updateMode, const morvanix::String* findText)
{
	morvanix::String annotatorPath;
	morvanix::String specificationPath;
	if (!EnsureReady(annotatorPath, specificationPath, false))
		return;
	std::unique_ptr<AnnotationList> list(new AnnotationList);
	// Finding, gathering, then the wait for the annotator, all in one window.
	boost::shared_ptr<morvanix::ProgressWindow> window =
		morvanix::ProgressWindow::Open(morvanix::theHost.LoadString(ProgressTexts, UpdateTitleItem), 3);
	list->Gather(window.get());
	if (findText != nullptr)
		list->FilterByText(*findText);
	// Records that do not read are not compared, and may be the ones looked for: with them the
	// project is neither without annotations, nor without a match, nor up to date. Whatever else
	// the run shows, the user is told of them last.
	const UInt32 unreadable = list->UnreadableCount();
	if (list->IsEmpty()) {
		window.reset();
		if (unreadable == 0)
			Notify(findText != nullptr ? NoneFoundItem : NoAnnotationsItem);
		else
			Notify(UnreadableItem);
		return;
	}
	ResultReceiver receiver;
	bool published = false;
	{
		CommandList request(&receiver);
		request.progress = window;
		request.Append(new RetrieveClauseCommand(*list));
		morvanix::Addon* addon = morvanix::Addon::GetGlobal();
		published = addon != nullptr && addon->Publish(request);
	}
	RetrieveAnnotationResult* answer = published ? SoleAnswer(receiver) : nullptr;
	if (answer == nullptr) {
		// The communicator has told what became of the exchange.
		window.reset();
		if (unreadable > 0)
			Notify(UnreadableItem);
		return;
	}
	answer->annotations.RemoveEmpty();
	list->MergeAnswer(answer->annotations);
	window.reset();
	const bool upToDate = updateMode && !list->HasChanges();
	AnnotationPalette* palette = AnnotationPalette::Get();
	if (palette != nullptr)
		palette->SetAnnotations(std::move(list), updateMode);
	if (upToDate) {
		Notify(unreadable > 0 ? UnreadableItem : UpToDateItem);
		if (palette != nullptr)
			palette->Hide();
		return;
	}
	if (palette != nullptr)
		palette->Show(true);
	if (unreadable > 0)
		Notify(UnreadableItem);
}

const char RetrieveClauseCommand::Tag[] = "retrieveClause";

RetrieveClauseCommand::RetrieveClauseCommand(AnnotationList& annotations, UInt32 commandID)
	: PathCommand(commandID), annotations(&annotations)
{
}

Command* RetrieveClauseCommand::Clone() const
{
	return new RetrieveClauseCommand(*this);
}

const char* RetrieveClauseCommand::GetTag() const
{
	return Tag;
}

UInt32 RetrieveClauseCommand::GetCount() const
{
	return 4;
}

morvanix::Shipping* RetrieveClauseCommand::GetChild(UInt32 index, bool attributePass)
{
	if (index == 3)
		return new morvanix::XMLArrayProxy(annotations);
	return PathCommand::GetChild(index, attributePass);
}

const char RetrieveAnnotationResult::Tag[] = "retrieveClause";

Result* RetrieveAnnotationResult::Clone() const
{
	return new RetrieveAnnotationResult(*this);
}

const char* RetrieveAnnotationResult::GetTag() const
{
	return Tag;
}

UInt32 RetrieveAnnotationResult::GetCount() const
{
	return 3;
}

morvanix::Shipping* RetrieveAnnotationResult::GetChild(UInt32 index, bool attributePass)
{
	if (index == 2) {
		hasList = true;
		return new morvanix::XMLArrayProxy(&annotations);
	}
	return Result::GetChild(index, attributePass);
}

morvanix::Shipping* RetrieveAnnotationResult::CreateChild(const morvanix::String& name, const morvanix::String&)
{
	return CreateChildBeside(name, AnnotationList::Tag);
}

void RetrieveAnnotationResult::Clear()
{
	Result::Clear();
	annotations.Clear();
	hasList = false;
}

}  // namespace zellink
