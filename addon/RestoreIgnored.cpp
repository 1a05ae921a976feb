#include "addon/RestoreIgnored.h"

#include <vector>

#include <boost/shared_ptr.hpp>

#include "addon/Annotation.h"
#include "addon/AnnotationList.h"
#include "addon/AnnotationMenu.h"
#include "addon/AnnotationPalette.h"
#include "addon/KeptDrawing.h"
#include "addon/ResourceIds.h"
#include "framework/core/host/Host.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/ui/dialogs/Alert.h"
#include "framework/ui/progress/ProgressWindow.h"

namespace zellink {

namespace {

constexpr Int32 ProgressTexts = ResourceIds::ProgressTexts;
constexpr Int32 UpdateTitleItem = 3;
constexpr Int32 MessageTexts = ResourceIds::MessageTexts;
constexpr Int32 NoneIgnoredItem = 10;
constexpr Int32 RestoredItem = 11;
constexpr Int32 QuestionTexts = ResourceIds::QuestionTexts;
constexpr Int32 RestoreQuestionItem = 11;
constexpr Int32 FailedItem = 10;
constexpr Int32 UndoNames = ResourceIds::UndoNames;
constexpr Int32 UpdateStepItem = 5;

morvanix::String Text(Int32 list, Int32 item)
{
	return morvanix::theHost.LoadString(list, item);
}

// The run's undoable step, closed afterwards whatever happens, so that no step stays open.
class RestoreRun {
public:
	RestoreRun() = default;
	~RestoreRun()
	{
		if (undoToken != 0)
			morvanix::theHost.CloseUndoableStep(undoToken);
	}
	RestoreRun(const RestoreRun&) = delete;
	RestoreRun& operator=(const RestoreRun&) = delete;

	void OpenStep() { undoToken = morvanix::theHost.OpenUndoableStep(Text(UndoNames, UpdateStepItem)); }
	void CloseStep()
	{
		if (undoToken != 0)
			morvanix::theHost.CloseUndoableStep(undoToken);
		undoToken = 0;
	}

private:
	UInt32 undoToken = 0;
};

}  // namespace

void RestoreIgnored::GetEventSpecs(morvanix::EventSpecList& specs) const
{
	specs.push_back(morvanix::EventSpec(AnnotationMenu::EventClass, EventCode));
}

bool RestoreIgnored::Dispatch(morvanix::Event& event)
{
	return Execute(event);
}

bool RestoreIgnored::Execute(morvanix::Event&)
{
	const KeptDrawing kept;
	morvanix::Drawing* current = kept.Get();
	if (current == nullptr)
		return true;
	morvanix::ConfirmAlert question{morvanix::String()};
	if (question.Show(Text(QuestionTexts, RestoreQuestionItem), morvanix::String(), morvanix::String()) == 1) {
		RestoreRun run;
		AnnotationList list;
		// The window lives for the run; without one (another is open) the gathering goes unseen.
		boost::shared_ptr<morvanix::ProgressWindow> window =
			morvanix::ProgressWindow::Open(Text(ProgressTexts, UpdateTitleItem), 3);
		list.Gather(window.get());
		const UInt32 ignored = list.FilterIgnored();
		if (ignored > 0) {
			run.OpenStep();
			std::vector<Annotation::Rewrite> rewrites;
			// A clause counts as restored unless the host refused every mark of it that was found
			// (a locked layer): those are told as failed, not as restored.
			UInt32 restored = 0;
			bool failed = false;
			for (Annotation& record : list) {
				UInt32 refused = 0;
				const UInt32 rewritten = record.RestoreIgnoredElements(&rewrites, &refused);
				restored += refused == 0 || rewritten > 0 ? 1 : 0;
				failed = failed || refused > 0;
			}
			run.CloseStep();
			// What the palette lists as ignored takes part in its updates again.
			if (AnnotationPalette* palette = AnnotationPalette::Get())
				palette->Rewritten(rewrites);
			if (restored > 0)
				morvanix::NotifyAlert(morvanix::String())
					.Show(Text(MessageTexts, RestoredItem) + morvanix::String(restored));
			if (failed)
				morvanix::WarnAlert(morvanix::String()).Show(Text(QuestionTexts, FailedItem));
			list.TellUnreadable();
		} else if (!list.TellUnreadable()) {
			// A record that does not read may be an ignored one: only without any is none ignored.
			morvanix::NotifyAlert(morvanix::String()).Show(Text(MessageTexts, NoneIgnoredItem));
		}
	}
	return true;
}

}  // namespace zellink
