#include "addon/PlaceLabel.h"

#include "framework/elements/structure/Wall.h"
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_set>
#include <vector>

#include "addon/Annotation.h"
#include "addon/AnnotationMenu.h"
#include "addon/AnnotationPlacement.h"
#include "addon/KeptDrawing.h"
#include "addon/Preconditions.h"
#include "addon/ResourceIds.h"
#include "addon/SelectAnnotationRequest.h"
#include "framework/core/addonbase/Addon.h"
#include "framework/core/events/DatabaseEvent.h"
#include "framework/core/host/Host.h"
#include "framework/elements/annotation/Label.h"
#include "framework/elements/structure/Wall.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/geometry/transforms/Transformation.h"
#include "framework/model/drawings/Detail.h"
#include "framework/model/drawings/Document3D.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/drawings/DrawingIteration.h"
#include "framework/model/drawings/Elevation.h"
#include "framework/model/drawings/InteriorElevation.h"
#include "framework/model/drawings/Layout.h"
#include "framework/model/drawings/Plan.h"
#include "framework/model/drawings/Project.h"
#include "framework/model/drawings/Section.h"
#include "framework/model/drawings/Worksheet.h"
#include "framework/model/elements/ElemRefList.h"
#include "framework/model/text/TextStyle.h"
#include "framework/ui/input/UserPath.h"

namespace zellink {

namespace {

constexpr Int32 PromptTexts = ResourceIds::MessageTexts;
constexpr Int32 LabelOriginItem = 3;
constexpr Int32 UndoTexts = ResourceIds::UndoNames;
constexpr Int32 AnnotateElementItem = 2;
// The host's element filter flags of the selection walk.
constexpr UInt32 WalkFilterFlags = 2;
constexpr double WidthTolerance = 0.00001;
// The label's text width past its drawn length, and without a style to measure it.
constexpr double WidthMargin = 1.0;
constexpr double FallbackWidth = 5.0;

struct GuidHash {
	std::size_t operator()(const GS::Guid& guid) const
	{
		UInt64 words[2];
		std::memcpy(words, static_cast<const void*>(&guid), sizeof words);
		return std::hash<UInt64>()(words[0] ^ (words[1] * 0x9E3779B97F4A7C15ull));
	}
};
using GuidSet = std::unordered_set<GS::Guid, GuidHash>;

// The grouping mode suspended while the labels follow, and switched back however the end goes.
class GroupingSuspension {
public:
	GroupingSuspension() : suspended(morvanix::theHost.IsGroupingActive())
	{
		if (suspended)
			morvanix::theHost.SetGroupingActive(false);
	}
	GroupingSuspension(const GroupingSuspension&) = delete;
	GroupingSuspension& operator=(const GroupingSuspension&) = delete;
	~GroupingSuspension()
	{
		if (!suspended)
			return;
		try {
			morvanix::theHost.SetGroupingActive(true);
		} catch (...) {
			// A destructor must not throw; the host keeps the mode it has.
		}
	}

private:
	bool suspended;
};

// A label linked to an element, and the drawing it lives in.
struct LinkedLabel {
	morvanix::Drawing* home;
	morvanix::ElementRove rove;
};

// Where an element lives when the drawing that asked does not hold it: the other drawings the
// project lists, in a fixed order. Null when none holds it.
morvanix::Drawing* FindHome(const morvanix::Drawing* asked, const GS::Guid& guid, morvanix::element_id& type,
							Int32& index)
{
	morvanix::Project* project = morvanix::theHost.GetProject();
	if (project == nullptr)
		return nullptr;
	const auto holds = [&](morvanix::Drawing* drawing) {
		if (drawing == nullptr || drawing == asked)
			return false;
		UInt32 word = 0;
		index = drawing->GetElementIds(guid, type, word);
		return index != 0;
	};
	if (holds(project->GetPlan()))
		return project->GetPlan();
	// Each kind's drawings are counted only while none has held the element yet.
	morvanix::Drawing* found = nullptr;
	const auto kind = [&](auto count, auto get) {
		if (found != nullptr)
			return;
		const Int32 drawings = count();
		for (Int32 i = 0; found == nullptr && i < drawings; ++i) {
			if (holds(get(i)))
				found = get(i);
		}
	};
	kind([&] { return project->GetSectionCount(); }, [&](Int32 i) { return project->GetSection(i); });
	kind([&] { return project->GetElevationCount(); }, [&](Int32 i) { return project->GetElevation(i); });
	kind([&] { return project->GetInteriorElevationCount(); }, [&](Int32 i) { return project->GetInteriorElevation(i); });
	kind([&] { return project->GetDocument3DCount(); }, [&](Int32 i) { return project->GetDocument3D(i); });
	kind([&] { return project->GetDetailCount(); }, [&](Int32 i) { return project->GetDetail(i); });
	kind([&] { return project->GetWorksheetCount(); }, [&](Int32 i) { return project->GetWorksheet(i); });
	kind([&] { return project->GetLayoutCount(); }, [&](Int32 i) { return project->GetLayout(i); });
	return found;
}

// The labels linked to the element, each with the drawing it lives in (a label on a section's
// proxy of a plan element lives in the section), those that the batch itself reported left out.
// The host may link the element to other elements too (a wall to another wall): those are not the
// followers' to move or delete.
std::vector<LinkedLabel> LinkedLabels(const morvanix::ElementRove& element, const GuidSet& reported)
{
	std::vector<LinkedLabel> labels;
	morvanix::Drawing* drawing = element.GetDrawing();
	if (drawing == nullptr)
		return labels;
	const morvanix::element_id labelType(morvanix::Label::TypeID);
	morvanix::ElemRefList all;
	drawing->GetLinkedElements(element, all);
	for (UInt32 i = 0; i < all.GetCount(); ++i) {
		if (all[i] == nullptr)
			continue;
		const GS::Guid guid = all[i]->GetGuid();
		if (reported.count(guid) != 0)
			continue;
		morvanix::element_id type = all[i]->GetTypeID();
		if (type.IsEmpty()) {
			// Not in the element's drawing: the label is where it was placed.
			Int32 index = 0;
			morvanix::Drawing* home = FindHome(drawing, guid, type, index);
			if (home != nullptr && type.Matches(labelType))
				labels.push_back(LinkedLabel{home, morvanix::ElementRove(guid, index, type, 0, home)});
		} else if (type.Matches(labelType)) {
			labels.push_back(LinkedLabel{drawing, *all[i]});
		}
	}
	return labels;
}

// The windows and doors of the element when it is a wall; nothing for any other element.
void RelatedOfWall(const morvanix::ElementRove& element, morvanix::ElemRefList& related)
{
	if (!element.GetTypeID().Matches(morvanix::element_id(morvanix::Wall::TypeID)))
		return;
	morvanix::Drawing* drawing = element.GetDrawing();
	if (drawing == nullptr)
		return;
	std::unique_ptr<morvanix::Element> found(drawing->FindElement(element));
	const morvanix::Wall* wall = dynamic_cast<const morvanix::Wall*>(found.get());
	if (wall == nullptr)
		return;
	wall->GetJoineryA(related);
	wall->GetJoineryB(related);
}

}  // namespace

bool AnnotationPlacement::CreateLabel(const morvanix::CadPoint& point, morvanix::Element* target)
{
	using morvanix::Label;
	if (drawing == nullptr)
		return false;
	if (labelLayerChecked == 0) {
		morvanix::Project* project = morvanix::theHost.GetProject();
		const morvanix::ElementRove tool(0, morvanix::element_id(Label::TypeID), drawing);
		labelLayerChecked = project != nullptr && project->CheckToolLayer(tool, false) ? 1 : 0;
		if (labelLayerChecked == 0)
			return false;
	}
	if (undoToken == 0)
		undoToken = morvanix::theHost.OpenUndoableStep(morvanix::theHost.LoadString(UndoTexts, AnnotateElementItem));
	Label label(text);
	label.SetKind(Label::TextKind);
	if (std::fabs(textWidth) < WidthTolerance) {
		std::unique_ptr<morvanix::TextStyle> style(label.GetTextStyle(1));
		textWidth = style != nullptr ? text.GetTextLineLength(*style, 1) + WidthMargin : FallbackWidth;
	}
	const morvanix::CadPoint begin(point.GetX(), point.GetY(), 0.0);
	label.SetFrom(begin);
	label.SetMiddlePoint(morvanix::CadPoint(begin.GetX() + size * 0.5, begin.GetY(), 0.0));
	label.SetEndPoint(morvanix::CadPoint(begin.GetX() + size, begin.GetY(), 0.0));
	label.SetTextWidth(textWidth);
	// A label the drawing did not take (an empty title sends nothing) gets no record, and its
	// target is neither linked to nothing nor observed for it.
	if (!drawing->StoreElement(label, false))
		return false;
	if (dataSize > 0)
		label.SetUserData(data, false, target != nullptr, morvanix::Element::AddonDataFlags);
	if (target != nullptr) {
		target->RoveTo(label);
		target->SetObserved(true);
	}
	return false;
}

PlaceLabel::BeginEdit::BeginEdit(PlaceLabel* tool) : DataBeginSubscriber(morvanix::ElementRove()), tool(tool) {}

bool PlaceLabel::BeginEdit::HandleElement(morvanix::DatabaseEvent&)
{
	tool->ClearLogs();
	return true;
}

PlaceLabel::EditLogger::EditLogger(PlaceLabel* tool) : EditElementSubscriber(morvanix::ElementRove()), tool(tool) {}

bool PlaceLabel::EditLogger::HandleElement(morvanix::DatabaseEvent& event)
{
	tool->LogEdit(event.GetElement());
	return true;
}

PlaceLabel::DeleteLogger::DeleteLogger(PlaceLabel* tool)
	: DeleteElementSubscriber(morvanix::ElementRove()), tool(tool)
{
}

bool PlaceLabel::DeleteLogger::HandleElement(morvanix::DatabaseEvent& event)
{
	tool->LogDelete(event.GetElement());
	return true;
}

PlaceLabel::EndEdit::EndEdit(PlaceLabel* tool) : DataEndSubscriber(morvanix::ElementRove()), tool(tool) {}

bool PlaceLabel::EndEdit::HandleElement(morvanix::DatabaseEvent&)
{
	tool->ApplyLogs();
	return true;
}

PlaceLabel::PlaceLabel()
	: beginEdit(new BeginEdit(this)), editLogger(new EditLogger(this)), deleteLogger(new DeleteLogger(this)),
	  endEdit(new EndEdit(this))
{
	if (morvanix::Addon* addon = morvanix::Addon::GetGlobal()) {
		addon->Subscribe(beginEdit.get());
		addon->Subscribe(endEdit.get());
		addon->Subscribe(editLogger.get());
		addon->Subscribe(deleteLogger.get());
	}
}

PlaceLabel::~PlaceLabel()
{
	if (morvanix::Addon* addon = morvanix::Addon::GetGlobal()) {
		addon->Unsubscribe(beginEdit.get());
		addon->Unsubscribe(endEdit.get());
		addon->Unsubscribe(editLogger.get());
		addon->Unsubscribe(deleteLogger.get());
	}
	beginEdit.reset();
	endEdit.reset();
	editLogger.reset();
	deleteLogger.reset();
}

void PlaceLabel::GetEventSpecs(morvanix::EventSpecList& specs) const
{
	specs.push_back(morvanix::EventSpec(AnnotationMenu::EventClass, EventCode));
}

bool PlaceLabel::Dispatch(morvanix::Event& event)
{
	return Execute(event);
}

bool PlaceLabel::Execute(morvanix::Event&)
{
	const KeptDrawing kept;
	morvanix::Drawing* current = kept.Get();
	if (current == nullptr)
		return true;
	morvanix::String annotatorPath;
	morvanix::String specificationPath;
	if (EnsureReady(annotatorPath, specificationPath, false)) {
		Annotation annotation;
		if (RunSelectAnnotation(annotation)) {
			AnnotationPlacement placement(annotation, current);
			const bool noneSelected = current->CountElements(morvanix::AnyTypeKey, true, false) == 0;
			// The walk only reads: the wrappers are not stored back as it leaves them.
			const morvanix::Drawing::Filter filter(WalkFilterFlags, morvanix::AnyTypeKey, true, true, false);
			for (auto at = current->begin(false, filter); at != current->end(); ++at) {
				morvanix::Element& element = *at;
				std::unique_ptr<morvanix::Cube> box(element.GetBounds3D());
				const morvanix::CadPoint point = box != nullptr ? box->GetCentre() : element.GetReferencePoint();
				placement.CreateLabel(point, &element);
			}
			if (noneSelected) {
				morvanix::UserPath path;
				path.SetPointPrompt(morvanix::theHost.LoadString(PromptTexts, LabelOriginItem));
				if (path.GetPoint() && path.GetCount() == 1)
					placement.CreateLabel(path.GetVertex(0, nullptr), nullptr);
			}
		}
	}
	return true;
}

bool PlaceLabel::DeleteWithLabels(morvanix::Drawing& drawing, const morvanix::ElementRove& element,
								  std::set<GS::Guid>& labels)
{
	// Read before the element goes: its links go with it.
	const std::vector<LinkedLabel> linked = LinkedLabels(element, GuidSet());
	if (!drawing.DeleteElement(element))
		return false;
	for (const LinkedLabel& label : linked) {
		if (label.home->DeleteElement(label.rove))
			labels.insert(label.rove.GetGuid());
	}
	return true;
}

void PlaceLabel::ClearLogs()
{
	editLog.reset();
	deleteLog.reset();
}

void PlaceLabel::LogEdit(const morvanix::ElementRove& element)
{
	if (editLog == nullptr)
		editLog.reset(new EditLog);
	boost::shared_ptr<morvanix::Transformation> operation(morvanix::Transformation::GetCurrent());
	EditGroup* group = nullptr;
	for (EditGroup& held : *editLog) {
		if (held.transformation->IsEqual(*operation)) {
			group = &held;
			break;
		}
	}
	if (group == nullptr) {
		editLog->push_back(EditGroup{operation, boost::shared_ptr<std::vector<morvanix::ElementRove>>(
													new std::vector<morvanix::ElementRove>)});
		group = &editLog->back();
	}
	group->elements->push_back(element);
}

void PlaceLabel::LogDelete(const morvanix::ElementRove& element)
{
	if (deleteLog == nullptr)
		deleteLog.reset(new DeleteLog);
	deleteLog->push_back(element);
}

void PlaceLabel::ApplyLogs()
{
	// The labels are changed where they live: the user goes on in the drawing of the edit.
	const KeptDrawing kept;
	GroupingSuspension suspension;
	// Out of the tool first: what the labels' changes set off cannot reach the logs being applied.
	const std::unique_ptr<EditLog> edits(std::move(editLog));
	const std::unique_ptr<DeleteLog> deletions(std::move(deleteLog));
	if (edits != nullptr) {
		GuidSet edited;
		for (const EditGroup& group : *edits) {
			for (const morvanix::ElementRove& element : *group.elements)
				edited.insert(element.GetGuid());
		}
		for (const EditGroup& group : *edits) {
			const auto follow = [&](const morvanix::ElementRove& element) {
				for (LinkedLabel& label : LinkedLabels(element, edited))
					label.home->TransformElement(label.rove, *group.transformation);
			};
			for (const morvanix::ElementRove& element : *group.elements) {
				// A wall's windows and doors went with it: their labels follow first.
				morvanix::ElemRefList related(50);
				RelatedOfWall(element, related);
				for (UInt32 i = 0; i < related.GetCount(); ++i) {
					if (related[i] != nullptr)
						follow(*related[i]);
				}
				follow(element);
			}
		}
	}
	if (deletions != nullptr) {
		GuidSet deleted;
		for (const morvanix::ElementRove& element : *deletions)
			deleted.insert(element.GetGuid());
		for (const morvanix::ElementRove& element : *deletions) {
			for (const LinkedLabel& label : LinkedLabels(element, deleted))
				label.home->DeleteElement(label.rove);
		}
	}
}

}  // namespace zellink
