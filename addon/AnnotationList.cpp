#include "addon/AnnotationList.h"

#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

#include "addon/ResourceIds.h"
#include "framework/core/host/Host.h"
#include "framework/core/text/String.h"
#include "framework/core/xml/XMLAssemblyProxy.h"
#include "framework/model/drawings/Detail.h"
#include "framework/model/drawings/Document3D.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/drawings/DrawingIteration.h"
#include "framework/model/drawings/Elevation.h"
#include "framework/model/drawings/InteriorElevation.h"
#include "framework/model/drawings/Layout.h"
#include "framework/model/drawings/Project.h"
#include "framework/model/drawings/Section.h"
#include "framework/model/drawings/Worksheet.h"
#include "framework/model/elements/Element.h"
#include "framework/ui/dialogs/Alert.h"
#include "framework/ui/progress/ProgressWindow.h"
#include "platform/api/HostApi.h"

namespace zellink {

namespace {

constexpr UInt8 LabelTypeID = 16;
constexpr UInt8 TextTypeID = 15;
constexpr Int16 ProgressStrings = ResourceIds::ProgressTexts;
constexpr Int32 FindingText = 5;
constexpr Int32 GatheringText = 6;
constexpr Int32 UnreadableText = 12;

// Advances a monitor after each step of a walk.
class MonitorObserver : public morvanix::IterationObserver {
public:
	explicit MonitorObserver(morvanix::ProgressMonitor& monitor) : monitor(monitor) {}
	void Stepped() override { monitor.Advance(); }

private:
	morvanix::ProgressMonitor& monitor;
};

// The drawings of the project in gathering order, the floor plan first; the number of drawings
// of the other kinds goes to listed (the plan is not counted).
std::vector<morvanix::Drawing*> DrawingsInOrder(morvanix::Project& project, Int32& listed)
{
	std::vector<morvanix::Drawing*> drawings;
	listed = 0;
	if (morvanix::Drawing* plan = project.GetPlan())
		drawings.push_back(plan);
	auto kind = [&](Int32 count, auto get) {
		listed += count > 0 ? count : 0;
		for (Int32 position = count - 1; position >= 0; --position) {
			if (morvanix::Drawing* drawing = get(position))
				drawings.push_back(drawing);
		}
	};
	kind(project.GetDetailCount(), [&](Int32 i) { return project.GetDetail(i); });
	kind(project.GetElevationCount(), [&](Int32 i) { return project.GetElevation(i); });
	kind(project.GetInteriorElevationCount(), [&](Int32 i) { return project.GetInteriorElevation(i); });
	kind(project.GetLayoutCount(), [&](Int32 i) { return project.GetLayout(i); });
	kind(project.GetSectionCount(), [&](Int32 i) { return project.GetSection(i); });
	kind(project.GetWorksheetCount(), [&](Int32 i) { return project.GetWorksheet(i); });
	kind(project.GetDocument3DCount(), [&](Int32 i) { return project.GetDocument3D(i); });
	return drawings;
}

morvanix::String ProgressText(Int32 item)
{
	return morvanix::theHost.LoadString(ProgressStrings, item);
}

}  // namespace

const char AnnotationList::Tag[] = "annotations";

AnnotationList::AnnotationList() = default;

AnnotationList::AnnotationList(const AnnotationList& other)
	: Shipping(other),
	  XMLShipping(other),
	  XMLArray(other),
	  records(other.records),
	  changes(other.changes),
	  byHiddenNumber(other.byHiddenNumber),
	  indexed(other.indexed),
	  stale(other.stale),
	  unreadable(other.unreadable)
{
}

AnnotationList& AnnotationList::operator=(const AnnotationList& other)
{
	if (this != &other) {
		records = other.records;
		changes = other.changes;
		byHiddenNumber = other.byHiddenNumber;
		indexed = other.indexed;
		stale = other.stale;
		unreadable = other.unreadable;
	}
	return *this;
}

AnnotationList::~AnnotationList() = default;

const char* AnnotationList::GetTag() const
{
	return Tag;
}

UInt32 AnnotationList::GetCount() const
{
	return static_cast<UInt32>(records.size());
}

morvanix::Shipping* AnnotationList::GetChild(UInt32 index, bool)
{
	if (index >= records.size())
		return nullptr;
	return new morvanix::XMLAssemblyProxy(&records[index]);
}

morvanix::Shipping* AnnotationList::CreateElement(const morvanix::String& name, const morvanix::String&)
{
	if (name != Annotation::Tag)
		return nullptr;
	records.emplace_back();
	return new morvanix::XMLAssemblyProxy(&records.back());
}

void AnnotationList::Clear()
{
	records.clear();
	changes = false;
	unreadable = 0;
	ForgetIndex();
}

// Gathering

UInt32 AnnotationList::Gather(morvanix::ProgressWindow* progress)
{
	morvanix::Project* project = morvanix::theHost.GetProject();
	if (project == nullptr)
		return 0;
	const std::size_t before = records.size();
	Int32 listed = 0;
	const std::vector<morvanix::Drawing*> drawings = DrawingsInOrder(*project, listed);
	if (progress == nullptr) {
		for (morvanix::Drawing* drawing : drawings)
			Scan(*drawing, false, nullptr, true);
		return static_cast<UInt32>(records.size() - before);
	}
	// Counting first lets the second phase skip drawings without a Label or Text and gives it a
	// step count the user can follow.
	progress->SetPhase(ProgressText(FindingText), listed);
	std::vector<morvanix::Drawing*> holding;
	Int32 counted = 0;
	for (morvanix::Drawing* drawing : drawings) {
		const Int32 count = drawing->CountElements(morvanix::element_id(LabelTypeID), false, false) +
							drawing->CountElements(morvanix::element_id(TextTypeID), false, false);
		progress->Advance();
		if (count >= 1) {
			holding.push_back(drawing);
			counted += count;
		}
	}
	progress->SetPhase(ProgressText(GatheringText), counted);
	for (morvanix::Drawing* drawing : holding)
		Scan(*drawing, false, progress, true);
	return static_cast<UInt32>(records.size() - before);
}

UInt32 AnnotationList::ScanDrawing(morvanix::Drawing& drawing, bool selectedOnly, morvanix::ProgressMonitor* progress)
{
	return Scan(drawing, selectedOnly, progress, false);
}

UInt32 AnnotationList::Scan(morvanix::Drawing& drawing, bool selectedOnly, morvanix::ProgressMonitor* progress,
							bool ownOnly)
{
	const std::size_t before = records.size();
	std::unique_ptr<MonitorObserver> observer(progress != nullptr ? new MonitorObserver(*progress) : nullptr);
	for (UInt8 type : {LabelTypeID, TextTypeID}) {
		const morvanix::Drawing::Filter filter(morvanix::element_id(type), selectedOnly, true, true);
		// Nothing is changed through the walk, so nothing is stored back.
		for (morvanix::Drawing::iterator it = drawing.begin(false, filter, observer.get()); !it.AtEnd(); ++it) {
			// A cut plane's walk goes on into its proxies, which reach elements of other drawings;
			// those are gathered from their own drawing, and only once.
			if (ownOnly && it->GetRove().GetDrawing() != &drawing)
				continue;
			AddElement(*it);
		}
	}
	return static_cast<UInt32>(records.size() - before);
}

bool AnnotationList::AddElement(morvanix::Element& element)
{
	Annotation record;
	bool blockRead = false;
	if (!record.LoadFromElement(element, &blockRead)) {
		// A gathering only looks: a block that does not read is left as it is, since it may be the
		// only link from the placed text to its clause. It is counted, so that nobody is told all
		// is well while it was passed over.
		if (blockRead)
			++unreadable;
		return false;
	}
	Annotation::LinkedElement entry;
	entry.rove = element.GetRove();
	// A clause counts as deleted until the annotator's answer shows it.
	entry.state = record.isAccepted ? Ignored : Deleted;
	const std::size_t position = FindPosition(record.hiddenNumber);
	if (position == records.size()) {
		record.AddRove(entry, &element);
		records.push_back(std::move(record));
		return true;
	}
	Annotation* found = &records[position];
	found->AddRove(entry, &element);
	// Text the user edited wins over the clause's own text, in whichever order they were met.
	if (found->modelDisplayTitle != record.modelDisplayTitle &&
		found->modelDisplayTitle == found->originalDisplayTitle)
		found->modelDisplayTitle = record.modelDisplayTitle;
	return true;
}

bool AnnotationList::TellUnreadable() const
{
	if (unreadable == 0)
		return false;
	morvanix::NotifyAlert(morvanix::String())
		.Show(morvanix::theHost.LoadString(ResourceIds::MessageTexts, UnreadableText));
	return true;
}

// Filters

template <typename Keep>
UInt32 AnnotationList::Compact(Keep keep)
{
	std::size_t kept = 0;
	for (std::size_t i = 0; i < records.size(); ++i) {
		if (!keep(records[i]))
			continue;
		if (kept != i)
			records[kept] = std::move(records[i]);
		++kept;
	}
	if (kept != records.size()) {
		records.erase(records.begin() + static_cast<std::ptrdiff_t>(kept), records.end());
		ForgetIndex();
	}
	return static_cast<UInt32>(records.size());
}

static_assert(std::is_nothrow_move_constructible<Annotation>::value, "records move when the list grows");

UInt32 AnnotationList::FilterByText(const morvanix::String& text)
{
	const morvanix::String lowered = text.ToLower();
	// A plain substring search: the empty text is in every title.
	auto contains = [&lowered](const morvanix::String& title) {
		return std::strstr(title.ToLower().CStr(), lowered.CStr()) != nullptr;
	};
	return Compact([&](const Annotation& record) {
		return contains(record.originalDisplayTitle) || contains(record.modelDisplayTitle);
	});
}

UInt32 AnnotationList::FilterIgnored()
{
	return Compact([](Annotation& record) { return record.KeepIgnoredLinks(); });
}

UInt32 AnnotationList::RemoveEmpty()
{
	return Compact([](const Annotation& record) { return !record.zelTitle.IsEmpty(); });
}

// The list and its index

void AnnotationList::Append(const Annotation& record)
{
	records.push_back(record);
}

void AnnotationList::Erase(std::size_t index)
{
	if (index >= records.size())
		return;
	records.erase(records.begin() + static_cast<std::ptrdiff_t>(index));
	ForgetIndex();
}

void AnnotationList::ForgetIndex()
{
	byHiddenNumber.clear();
	indexed = 0;
	stale = false;
}

std::size_t AnnotationList::FindPosition(const morvanix::String& hiddenNumber) const
{
	if (stale) {
		byHiddenNumber.clear();
		indexed = 0;
		stale = false;
	}
	for (; indexed < records.size(); ++indexed)
		byHiddenNumber.emplace(records[indexed].hiddenNumber.CStr(), indexed);
	const auto found = byHiddenNumber.find(hiddenNumber.CStr());
	return found != byHiddenNumber.end() ? found->second : records.size();
}

const Annotation* AnnotationList::FindByHiddenNumber(const morvanix::String& hiddenNumber) const
{
	const std::size_t position = FindPosition(hiddenNumber);
	return position < records.size() ? &records[position] : nullptr;
}

Annotation* AnnotationList::FindByHiddenNumber(const morvanix::String& hiddenNumber)
{
	const std::size_t position = FindPosition(hiddenNumber);
	return position < records.size() ? &Touched(records[position]) : nullptr;
}

bool AnnotationList::MergeAnswer(const AnnotationList& answer)
{
	std::unordered_map<std::string, std::size_t> gathered;
	gathered.reserve(records.size());
	for (std::size_t i = 0; i < records.size(); ++i)
		gathered.emplace(std::string(records[i].hiddenNumber.CStr()), i);
	std::vector<bool> named(records.size(), false);
	for (const Annotation& clause : answer.records) {
		const auto found = gathered.find(std::string(clause.hiddenNumber.CStr()));
		if (found != gathered.end()) {
			records[found->second].CompareWithClause(clause);
			named[found->second] = true;
		}
	}
	// A clause the answer does not name has gone from the specification: an element of it that is
	// judged again later (restored, say) is judged deleted.
	for (std::size_t i = 0; i < records.size(); ++i) {
		if (!named[i])
			records[i].SetClauseRemoved();
	}
	stale = true;
	changes = true;
	for (const Annotation& record : records) {
		if (record.IsChanged())
			return false;
	}
	changes = false;
	return true;
}

}  // namespace zellink
