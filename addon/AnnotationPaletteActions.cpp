// The palette's four buttons: View shows the placed elements of one drawing item; Update, Replace
// and Ignore change the placed elements of the targeted drawing items inside one undoable step,
// grey each item they completed and warn once when any element failed.
#include <memory>
#include <set>

#include <boost/shared_ptr.hpp>

#include "addon/ActionQueryDialog.h"
#include "addon/AnnotationList.h"
#include "addon/AnnotationPalette.h"
#include "addon/KeptDrawing.h"
#include "addon/PlaceLabel.h"
#include "addon/ResourceIds.h"
#include "addon/SelectAnnotationRequest.h"
#include "addon/ZelRovePrefs.h"
#include "framework/core/events/Callback.h"
#include "framework/core/host/Host.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/model/attributes/Layer.h"
#include "framework/model/attributes/Specification.h"
#include "framework/model/drawings/Plan.h"
#include "framework/model/drawings/Project.h"
#include "framework/model/elements/ElemRefList.h"
#include "framework/model/elements/Element.h"
#include "framework/model/text/TextMemo.h"
#include "framework/ui/dialogs/Alert.h"
#include "framework/ui/events/InterfaceEvent.h"
#include "framework/ui/events/Message.h"

namespace zellink {

using morvanix::TreeViewControl;

namespace {

constexpr Int32 QuestionTexts = ResourceIds::QuestionTexts;
constexpr Int32 SelectDrawingItem = 3;
constexpr Int32 FailedItem = 10;
constexpr Int32 IgnoredLeftItem = 12;
// The questions (items of the same list) by action, for the selection and for all listed.
constexpr UInt16 UpdateSelectedQuestion = 4;
constexpr UInt16 UpdateAllQuestion = 5;
constexpr UInt16 ReplaceSelectedQuestion = 6;
constexpr UInt16 ReplaceAllQuestion = 7;
constexpr UInt16 IgnoreSelectedQuestion = 8;
constexpr UInt16 IgnoreAllQuestion = 9;
constexpr Int32 UndoNames = ResourceIds::UndoNames;
constexpr Int32 IgnoreUndoItem = 3;
constexpr Int32 ReplaceUndoItem = 4;
constexpr Int32 UpdateUndoItem = 5;
// A completed drawing item turns grey.
constexpr double DoneGrey = 0.7;
// Room around the placed elements that View zooms to, in model units.
constexpr double ZoomMargin = 0.5;

// The frame every button shares: the click is its button's, it is answered 0 at once so that the
// palette stays open, and the palette is the panel that sent it (null when it is not one).
AnnotationPalette* Answer(morvanix::ActionEvent& event)
{
	morvanix::Callback(event).Invoke(0, boost::shared_ptr<morvanix::Message>(new morvanix::ItemMessage(0)));
	return dynamic_cast<AnnotationPalette*>(event.GetPanel());
}

// What a changing action (Update, Replace, Ignore) works from: the palette that sent the click,
// the project's preferences holding its question flags, and the drawing items to act on.
struct ActionStart {
	AnnotationPalette* palette = nullptr;
	ZelRovePrefs* prefs = nullptr;
	std::vector<TreeViewControl::iterator> targets;
	// Nothing or the root selected: the action works on everything listed.
	bool all = false;
};

// The start the changing actions share: the click is answered, then the palette with its list and
// tree, the preferences and at least one target must be there. False when anything is missing;
// the action then ends without doing anything.
bool Start(morvanix::ActionEvent& event, ActionStart& start)
{
	start.palette = Answer(event);
	start.prefs = FindPrefs();
	if (start.palette == nullptr || start.prefs == nullptr || start.palette->GetList() == nullptr ||
		start.palette->GetTree() == nullptr)
		return false;
	return AnnotationPalette::CollectTargets(*start.palette->GetTree(), start.targets, start.all);
}

// An action's undo step, opened at the first change and closed however the action ends; and the
// acceptance mark its records are written with.
class ActionScope {
public:
	ActionScope(Int32 undoItem, bool writeAcceptance)
		: undoItem(undoItem), acceptance(writeAcceptance ? Annotation::Acceptance::Written : Annotation::Acceptance::Left)
	{
	}
	~ActionScope()
	{
		if (opened)
			morvanix::theHost.CloseUndoableStep(token);
	}
	ActionScope(const ActionScope&) = delete;
	ActionScope& operator=(const ActionScope&) = delete;

	void OpenStep()
	{
		if (opened)
			return;
		token = morvanix::theHost.OpenUndoableStep(morvanix::theHost.LoadString(UndoNames, undoItem));
		opened = true;
	}

	// Whether the action's records carry the acceptance mark.
	Annotation::Acceptance Mark() const { return acceptance; }

private:
	Int32 undoItem;
	Annotation::Acceptance acceptance;
	UInt32 token = 0;
	bool opened = false;
};

// The question for the action and extent when its flag asks for it; false when the user did not
// answer OK. OK with the box checked clears the flag.
bool Confirm(bool& flag, UInt16 kind)
{
	if (!flag)
		return true;
	ActionQueryDialog query(kind);
	if (query.Show(true) != ActionQueryDialog::OkItem)
		return false;
	if (query.DontAsk())
		flag = false;
	return true;
}

void Warn(Int32 item)
{
	morvanix::WarnAlert(morvanix::String()).Show(morvanix::theHost.LoadString(QuestionTexts, item));
}

// Shows the clause's text on the element and stores it, then stores the record with it.
bool Rewrite(morvanix::Drawing& drawing, morvanix::Element& element, const Annotation& record,
			 Annotation::Acceptance acceptance)
{
	morvanix::TextMemo* memo = dynamic_cast<morvanix::TextMemo*>(&element);
	if (memo == nullptr || !AnnotationPalette::PrepareElement(element, true))
		return false;
	memo->SetText(record.originalDisplayTitle);
	// A record the host refuses to keep leaves the element unfinished: that is a failure too.
	return drawing.StoreElement(element, false) && record.StoreInElement(element, acceptance);
}

// What became of one placed element of a target under an action: done (or nothing left to do),
// failed, or left as it is because the user set it to ignore updates.
enum class Outcome { Done, Failed, Left };

// One placed element as an action meets it: its entry, the record it belongs to, the drawing of
// the target's first element (found once, on demand) and the element itself once found.
struct Placed {
	Annotation& record;
	Annotation::LinkedElement& entry;
	morvanix::Drawing*& drawing;
	std::unique_ptr<morvanix::Element> element;
	// The last StateNow found the element missing, or holding another annotation than the listed.
	bool gone = false;

	morvanix::Drawing* Drawing()
	{
		if (drawing == nullptr)
			drawing = entry.rove.GetDrawing();
		return drawing;
	}
	// The placed element, or null when it cannot be found.
	morvanix::Element* Element()
	{
		if (!element && Drawing() != nullptr)
			element.reset(drawing->FindElement(entry.rove));
		return element.get();
	}
	// The element is still the annotation the item listed: its stored record shows the listed
	// clause, or the one the user chose for it in the palette since. An element that now holds
	// another annotation (its GUID given to a new element, or its record written outside the
	// palette) is gone as far as the item goes, and nothing of the item is written on it.
	bool StillListed(const Annotation& stored) const
	{
		return stored.hiddenNumber == record.hiddenNumber ||
			   (entry.chosen != nullptr && stored.hiddenNumber == entry.chosen->hiddenNumber);
	}
	// The entry's state as the element's record is stored now. Once something has written the
	// record since the comparison, the record is judged again; otherwise the comparison's state
	// stands unless the record shows the ignore mark set since, which no act overrides. Unknown
	// when the element or its record cannot be read, or the element is no longer the one listed.
	UInt32 StateNow()
	{
		Annotation stored;
		gone = Element() == nullptr;
		if (gone || !stored.LoadFromElement(*element))
			entry.state = Unknown;
		else if ((gone = !StillListed(stored)))
			entry.state = Unknown;
		else if (entry.reread)
			entry.state = record.JudgeStored(stored, entry.chosen.get());
		else if (stored.isAccepted)
			entry.state = Ignored;
		return entry.state;
	}
	// The action wrote, or tried to write, the element's record: the next one reads it again.
	void Written(bool done, UInt32 state)
	{
		entry.reread = true;
		if (done)
			entry.state = state;
	}
};

// The run every changing action shares, once the user agreed: inside one undoable step (opened by
// the action at its first change), the action meets the placed elements of each target that it
// takes; a target turns grey when the action did (or found nothing left to do) for every one of
// them, and the user is told once of failures and once of elements left as set to ignore updates.
template <typename Takes, typename ElementAction>
void ChangeTargets(ActionStart& start, Int32 undoItem, bool writeAcceptance, Takes takes, ElementAction act)
{
	TreeViewControl& tree = *start.palette->GetTree();
	bool failed = false;
	bool ignoredLeft = false;
	{
		// The acts find each element in its own drawing; the user's current one is given back.
		const KeptDrawing kept;
		ActionScope scope(undoItem, writeAcceptance);
		for (TreeViewControl::iterator& target : start.targets) {
			Annotation* record = nullptr;
			Annotation::LinkMap::value_type* group = nullptr;
			if (!AnnotationPalette::ResolveItem(tree, true, target, *start.palette->GetList(), record, group))
				continue;
			bool success = true;
			bool left = false;
			bool met = false;
			morvanix::Drawing* drawing = nullptr;
			for (Annotation::LinkedElement& entry : group->second) {
				if (!takes(entry))
					continue;
				met = true;
				Placed placed{*record, entry, drawing, nullptr};
				switch (act(scope, placed)) {
				case Outcome::Done: break;
				case Outcome::Failed: success = false; break;
				case Outcome::Left: left = true; break;
				}
			}
			// An item with nothing of it met has nothing done: it stays as it is.
			if (met && success && !left)
				target->SetColour(morvanix::CadColour(DoneGrey, DoneGrey, DoneGrey));
			failed = failed || !success;
			ignoredLeft = ignoredLeft || left;
		}
	}
	if (failed)
		Warn(FailedItem);
	if (ignoredLeft)
		Warn(IgnoredLeftItem);
}

// The elements an item lists: in update mode those the comparison found not up to date, and those
// an action or Restore has written since; in find mode every one.
bool Listed(bool updateMode, const Annotation::LinkedElement& entry)
{
	return !updateMode || entry.state != Current || entry.reread;
}

}  // namespace

bool AnnotationPalette::CollectTargets(TreeViewControl& tree, std::vector<TreeViewControl::iterator>& targets, bool& all)
{
	targets.clear();
	const TreeViewControl::iterator first = tree.GetFirst(2);
	all = first.AtEnd() || AnnotationPalette::IsRoot(tree, *first);
	const TreeViewControl::iterator root = tree.GetFirst(0);
	if (root.AtEnd())
		return false;
	for (TreeViewControl::iterator annotation = root->ChildrenBegin(); !annotation.AtEnd(); ++annotation) {
		const bool taken = all || annotation->IsSelected();
		for (TreeViewControl::iterator drawing = annotation->ChildrenBegin(); !drawing.AtEnd(); ++drawing) {
			if (taken || drawing->IsSelected())
				targets.push_back(drawing);
		}
	}
	return !targets.empty();
}

bool AnnotationPalette::PrepareElement(morvanix::Element& element, bool unlock)
{
	morvanix::Layer layer = element.GetLayer();
	bool changed = false;
	if (unlock && layer.IsLocked()) {
		if (!layer.IsInWorkspace())
			return false;
		layer.SetLocked(false);
		changed = true;
	}
	if (layer.IsHidden()) {
		layer.SetHidden(false);
		changed = true;
	}
	if (changed) {
		morvanix::Specification* attributes = morvanix::theHost.GetProject()->GetSpecification();
		if (attributes == nullptr || !attributes->StoreAttribute(layer))
			return false;
	}
	if (unlock && element.IsLocked())
		element.SetLocked(false);
	return true;
}

bool AnnotationPalette::ZoomAnnotation::Handle(morvanix::ActionEvent& event)
{
	if (event.GetItemId() != ViewItem)
		return false;
	AnnotationPalette* palette = Answer(event);
	if (palette == nullptr || !palette->list || palette->tree == nullptr)
		return true;
	TreeViewControl& tree = *palette->tree;
	Annotation* record = nullptr;
	Annotation::LinkMap::value_type* group = nullptr;
	if (!ResolveSelectedDrawing(tree, *palette->list, record, group)) {
		morvanix::WarnAlert(morvanix::String()).Show(morvanix::theHost.LoadString(QuestionTexts, SelectDrawingItem));
		return true;
	}
	morvanix::Drawing* drawing = nullptr;
	std::unique_ptr<morvanix::Cube> box;
	morvanix::ElemRefList selection;
	// In update mode the item counts, and so shows, every element that is not up to date: those
	// set to ignore updates too, which the item may hold alone, and those an act has brought up to
	// date or replaced since, which the item still lists. An element the palette deleted is gone.
	for (const Annotation::LinkedElement& entry : group->second) {
		if (!Listed(palette->updateMode, entry) || entry.removed)
			continue;
		if (drawing == nullptr) {
			drawing = entry.rove.GetDrawing();
			if (drawing == nullptr)
				break;
			if (morvanix::Plan* plan = dynamic_cast<morvanix::Plan*>(drawing)) {
				if (morvanix::Storey* storey = plan->GetStoreyByIndex(group->first.index))
					plan->SetCurrentStorey(*storey, true);
			}
		}
		std::unique_ptr<morvanix::Element> element(drawing->FindElement(entry.rove));
		if (!element)
			continue;
		PrepareElement(*element, false);
		std::unique_ptr<morvanix::Cube> bounds(element->GetBounds3D());
		if (!bounds)
			continue;
		if (box)
			box->Include(*bounds);
		else
			box = std::move(bounds);
		// The list takes the link even when it cannot store it (it deletes it then).
		selection.Append(new morvanix::ElementRove(entry.rove));
	}
	if (drawing == nullptr || selection.IsEmpty() || !box)
		return true;
	morvanix::Project* project = morvanix::theHost.GetProject();
	project->SetCurrentDatabase(drawing);
	project->ShowDatabaseWindow(drawing);
	drawing->ClearSelection();
	box->Grow(ZoomMargin);
	drawing->ZoomToBox(*box);
	drawing->SetSelection(selection);
	drawing->RebuildDatabase();
	return true;
}

bool AnnotationPalette::UpdateAnnotation::Handle(morvanix::ActionEvent& event)
{
	if (event.GetItemId() != UpdateItem)
		return false;
	ActionStart start;
	if (!Start(event, start))
		return true;
	if (!Confirm(start.all ? start.prefs->isUpdateAllWarned : start.prefs->isUpdateSelectedWarned,
				 start.all ? UpdateAllQuestion : UpdateSelectedQuestion))
		return true;
	// A changed element shows the clause's latest text; a deleted clause's element goes, with the
	// labels linked to it. Each is taken as its record is stored now: one the user replaced since
	// shows another clause, and one set to ignore updates is left, whatever the comparison found.
	std::set<GS::Guid> labelsGone;
	ChangeTargets(
		start, UpdateUndoItem, false, [](const Annotation::LinkedElement&) { return true; },
		[&labelsGone](ActionScope& scope, Placed& placed) {
			if (placed.entry.removed)
				return Outcome::Done;
			// A label that went with the element it labels leaves nothing to do.
			if (labelsGone.count(placed.entry.rove.GetGuid()) != 0) {
				placed.entry.removed = true;
				return Outcome::Done;
			}
			// An element the comparison found up to date, and nothing wrote since, is not acted on.
			if (placed.entry.state == Current && !placed.entry.reread)
				return Outcome::Done;
			switch (placed.StateNow()) {
			case Current: return Outcome::Done;
			case Ignored: return Outcome::Left;
			case Changed: {
				if (placed.Drawing() == nullptr)
					return Outcome::Failed;
				scope.OpenStep();
				morvanix::Element* element = placed.Element();
				const bool done =
					element != nullptr && Rewrite(*placed.drawing, *element, placed.record.LatestClause(), scope.Mark());
				placed.Written(done, Current);
				if (done)
					placed.entry.chosen.reset();
				return done ? Outcome::Done : Outcome::Failed;
			}
			case Deleted: {
				if (placed.Drawing() == nullptr)
					return Outcome::Failed;
				scope.OpenStep();
				// An element the user may not edit is skipped, as the other branches skip it.
				morvanix::Element* element = placed.Element();
				if (element == nullptr || !PrepareElement(*element, true))
					return Outcome::Failed;
				const bool done = PlaceLabel::DeleteWithLabels(*placed.drawing, placed.entry.rove, labelsGone);
				placed.Written(done, Current);
				placed.entry.removed = done;
				return done ? Outcome::Done : Outcome::Failed;
			}
			default: return Outcome::Failed;
			}
		});
	// What the palette lists of the labels that went is gone too.
	if (!labelsGone.empty()) {
		for (Annotation& record : *start.palette->GetList()) {
			for (Annotation::LinkMap::value_type& group : record.GetLinks()) {
				for (Annotation::LinkedElement& entry : group.second)
					entry.removed = entry.removed || labelsGone.count(entry.rove.GetGuid()) != 0;
			}
		}
	}
	return true;
}

bool AnnotationPalette::ReplaceAnnotation::Handle(morvanix::ActionEvent& event)
{
	if (event.GetItemId() != ReplaceItem)
		return false;
	ActionStart start;
	if (!Start(event, start))
		return true;
	Annotation chosen;
	if (!RunSelectAnnotation(chosen))
		return true;
	if (!Confirm(start.all ? start.prefs->isReplaceAllWarned : start.prefs->isReplaceSelectedWarned,
				 start.all ? ReplaceAllQuestion : ReplaceSelectedQuestion))
		return true;
	// Every element the item lists takes the chosen clause, also one an earlier act brought up to
	// date; in update mode one set to ignore updates is left. Later acts keep what the user chose,
	// even a revision newer than the one the comparison kept.
	const bool updateMode = start.palette->updateMode;
	const std::shared_ptr<const Annotation> clause = std::make_shared<const Annotation>(chosen);
	ChangeTargets(
		start, ReplaceUndoItem, false,
		[updateMode](const Annotation::LinkedElement& entry) { return Listed(updateMode, entry); },
		[&chosen, &clause, updateMode](ActionScope& scope, Placed& placed) {
			// Nothing is left of an element the palette deleted.
			if (placed.entry.removed)
				return Outcome::Failed;
			const UInt32 state = placed.StateNow();
			if (updateMode && state == Ignored)
				return Outcome::Left;
			if (updateMode && state == Unknown)
				return Outcome::Failed;
			morvanix::Element* element = placed.Element();
			if (element == nullptr || placed.gone)
				return Outcome::Failed;
			scope.OpenStep();
			const bool done = Rewrite(*placed.drawing, *element, chosen, scope.Mark());
			placed.Written(done, Current);
			if (done)
				placed.entry.chosen = clause;
			return done ? Outcome::Done : Outcome::Failed;
		});
	return true;
}

bool AnnotationPalette::IgnoreAnnotation::Handle(morvanix::ActionEvent& event)
{
	if (event.GetItemId() != IgnoreItem)
		return false;
	ActionStart start;
	if (!Start(event, start))
		return true;
	if (!Confirm(start.all ? start.prefs->isAcceptAllWarned : start.prefs->isAcceptSelectedWarned,
				 start.all ? IgnoreAllQuestion : IgnoreSelectedQuestion))
		return true;
	// The element's own record, as stored now, marked accepted, is written back. Elements ignored
	// already are as the action would leave them.
	const bool updateMode = start.palette->updateMode;
	ChangeTargets(
		start, IgnoreUndoItem, true,
		[updateMode](const Annotation::LinkedElement& entry) { return Listed(updateMode, entry); },
		[updateMode](ActionScope& scope, Placed& placed) {
			if (placed.entry.removed)
				return Outcome::Done;
			if (updateMode && !placed.entry.reread) {
				if (placed.entry.state == Ignored)
					return Outcome::Done;
				if (placed.entry.state == Unknown)
					return Outcome::Failed;
			}
			morvanix::Element* element = placed.Element();
			Annotation stored;
			if (element == nullptr || !stored.LoadFromElement(*element) || !placed.StillListed(stored) ||
				!PrepareElement(*element, true)) {
				if (placed.entry.reread)
					placed.entry.state = Unknown;
				return Outcome::Failed;
			}
			if (stored.isAccepted) {
				placed.entry.state = Ignored;
				return Outcome::Done;
			}
			stored.isAccepted = true;
			scope.OpenStep();
			const bool done = stored.StoreInElement(*element, scope.Mark());
			placed.Written(done, Ignored);
			return done ? Outcome::Done : Outcome::Failed;
		});
	return true;
}

}  // namespace zellink
