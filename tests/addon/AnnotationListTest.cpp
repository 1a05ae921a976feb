// The annotation list: gathering the project's placed annotations (merging by clause, the text
// that wins, the initial states, the drawing order, the progress phases, damaged and unreadable
// blocks), the filters and the list's XML form.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "addon/AnnotationList.h"
#include "framework/core/files/DataBufferIn.h"
#include "framework/core/files/DataBufferOut.h"
#include "framework/core/host/Host.h"
#include "framework/core/xml/XMLReader.h"
#include "framework/core/xml/XMLWriter.h"
#include "framework/elements/annotation/Label.h"
#include "framework/model/drawings/Detail.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/drawings/DrawingIteration.h"
#include "framework/model/drawings/Project.h"
#include "framework/model/drawings/Section.h"
#include "framework/model/elements/Element.h"
#include "framework/ui/progress/ProgressWindow.h"
#include "platform/api/HostApi.h"
#include "sim/host/HostElements.h"
#include "sim/host/project/PlacedAnnotations.h"
#include "tests/addon/ExchangeFixture.h"

namespace {
namespace annotation_list_test {

namespace {

using morvanix::String;
using sim::HostDatabase;
using sim::PlacedAnnotations;
using zellink::Annotation;
using zellink::AnnotationList;

constexpr UInt8 TextType = 15;
const HostDatabase PlanDatabase{1, 0, 0};

class AnnotationListTest : public addontest::ExchangeTest {
protected:
	HostDatabase AddDrawing(Int32 type, Int32 id)
	{
		host_.Store().Services().AddDatabase(type, 1, id);
		return HostDatabase{type, 1, id};
	}
	// A Text showing content (the clause's own display text when empty), carrying the clause's
	// record; its index.
	Int32 Place(const HostDatabase& database, const PlacedAnnotations::Clause& clause, const std::string& content = "")
	{
		return PlacedAnnotations::PlaceText(host_.Store(), database,
											content.empty() ? clause.modelDisplayTitle : content,
											PlacedAnnotations::RecordText(clause));
	}
	sim::HostElement* Stored(const HostDatabase& database, Int32 index)
	{
		return host_.Store().Elements().Find(database, TextType, index);
	}
	// The drawings as the host lists them now.
	void Fresh() { morvanix::theHost.GetProject()->ReleaseCachedParts(); }
	std::vector<std::string> HiddenNumbers(const AnnotationList& list)
	{
		std::vector<std::string> numbers;
		for (const Annotation& record : list)
			numbers.push_back(record.hiddenNumber.CStr());
		return numbers;
	}
	std::size_t Links(const Annotation& record)
	{
		std::size_t count = 0;
		for (const auto& group : record.GetLinks())
			count += group.second.size();
		return count;
	}
	std::vector<std::string> ProgressCalls()
	{
		std::vector<std::string> calls;
		for (const std::string& call : host_.CallLog()) {
			if (call.rfind("Interface SPRP", 0) == 0 || call.rfind("Interface IPRV", 0) == 0)
				calls.push_back(call);
		}
		return calls;
	}
};

TEST_F(AnnotationListTest, OneClauseIsOneRecordWithAGroupPerDrawing)
{
	const HostDatabase section = AddDrawing(2, 1001);
	const PlacedAnnotations::Clause wall = PlacedAnnotations::Numbered(7);
	const PlacedAnnotations::Clause roof = PlacedAnnotations::Numbered(8);
	Place(PlanDatabase, wall);
	Place(PlanDatabase, roof);
	Place(PlanDatabase, wall);
	Place(section, wall);
	Fresh();

	AnnotationList list;
	EXPECT_EQ(list.Gather(nullptr), 2u);
	ASSERT_EQ(HiddenNumbers(list), (std::vector<std::string>{"H7", "H8"}));
	const Annotation& record = list[0];
	ASSERT_EQ(record.GetLinks().size(), 2u);
	const auto plan = record.GetLinks().begin();
	EXPECT_EQ(plan->first.kind, 1);
	EXPECT_EQ(plan->second.size(), 2u);
	EXPECT_EQ(std::next(plan)->first.kind, 2);
	EXPECT_EQ(std::next(plan)->first.id, 1001);
	EXPECT_EQ(std::next(plan)->second.size(), 1u);
	EXPECT_EQ(Links(list[1]), 1u);
	// The links reach their elements.
	for (const auto& group : record.GetLinks()) {
		morvanix::Drawing* drawing =
			morvanix::theHost.GetProject()->GetDatabase(group.first.kind, group.first.index, group.first.id);
		ASSERT_NE(drawing, nullptr);
		for (const Annotation::LinkedElement& entry : group.second) {
			std::unique_ptr<morvanix::Element> element(drawing->FindElement(entry.rove));
			EXPECT_NE(element, nullptr);
		}
	}

	// A second gathering into the same list joins the records it already holds.
	EXPECT_EQ(list.Gather(nullptr), 0u);
	EXPECT_EQ(Links(list[0]), 6u);
}

TEST_F(AnnotationListTest, EditedTextWinsInEitherOrderAndAcceptedElementsStartIgnored)
{
	const PlacedAnnotations::Clause clause = PlacedAnnotations::Numbered(3);
	for (bool editedFirst : {false, true}) {
		SCOPED_TRACE(editedFirst ? "edited first" : "edited second");
		const HostDatabase drawing = AddDrawing(3, editedFirst ? 301 : 302);
		PlacedAnnotations::Clause accepted = clause;
		accepted.isAccepted = true;
		if (editedFirst) {
			Place(drawing, accepted, "Typed over");
			Place(drawing, clause);
		} else {
			Place(drawing, clause);
			Place(drawing, accepted, "Typed over");
		}
		Fresh();
		AnnotationList list;
		ASSERT_EQ(list.ScanDrawing(*morvanix::theHost.GetProject()->GetDetail(1, drawing.id), false, nullptr), 1u);
		EXPECT_STREQ(list[0].modelDisplayTitle.CStr(), "Typed over");
		EXPECT_STREQ(list[0].originalDisplayTitle.CStr(), "Clause 3 text");
		const std::vector<Annotation::LinkedElement>& entries = list[0].GetLinks().begin()->second;
		ASSERT_EQ(entries.size(), 2u);
		EXPECT_EQ(entries[0].state, editedFirst ? zellink::Ignored : zellink::Deleted);
		EXPECT_EQ(entries[1].state, editedFirst ? zellink::Deleted : zellink::Ignored);
	}

	// Two edited texts: the first one's stays.
	const HostDatabase drawing = AddDrawing(3, 303);
	Place(drawing, clause, "First edit");
	Place(drawing, clause, "Second edit");
	Fresh();
	AnnotationList list;
	list.ScanDrawing(*morvanix::theHost.GetProject()->GetDetail(1, 303), false, nullptr);
	EXPECT_STREQ(list[0].modelDisplayTitle.CStr(), "First edit");
}

TEST_F(AnnotationListTest, DrawingsAreVisitedPlanFirstThenEachKindFromItsLastDrawing)
{
	// Kinds in gathering order, each with two drawings listed in id order.
	const Int32 kinds[] = {3, 10, 11, 5, 2, 12, 13};
	std::vector<std::string> expected;
	Int64 clause = 0;
	Place(PlanDatabase, PlacedAnnotations::Numbered(clause));
	expected.push_back("H0");
	for (Int32 kind : kinds) {
		const HostDatabase low = AddDrawing(kind, kind * 100 + 1);
		const HostDatabase high = AddDrawing(kind, kind * 100 + 2);
		Place(low, PlacedAnnotations::Numbered(++clause));
		Place(high, PlacedAnnotations::Numbered(++clause));
		expected.push_back("H" + std::to_string(clause));
		expected.push_back("H" + std::to_string(clause - 1));
	}
	Fresh();
	AnnotationList list;
	EXPECT_EQ(list.Gather(nullptr), expected.size());
	EXPECT_EQ(HiddenNumbers(list), expected);

	// With a window the order is the same.
	Fresh();
	boost::shared_ptr<morvanix::ProgressWindow> window = morvanix::ProgressWindow::Open("Find", 3);
	ASSERT_TRUE(window);
	AnnotationList shown;
	EXPECT_EQ(shown.Gather(window.get()), expected.size());
	EXPECT_EQ(HiddenNumbers(shown), expected);
}

TEST_F(AnnotationListTest, AWindowShowsCountingThenGatheringOfTheDrawingsThatHoldTexts)
{
	// A plan with three texts, one of them without any block (counted, never visited), a section
	// with one, an empty detail.
	Place(PlanDatabase, PlacedAnnotations::Numbered(1));
	Place(PlanDatabase, PlacedAnnotations::Numbered(2));
	PlacedAnnotations::PlaceText(host_.Store(), PlanDatabase, "plain", "");
	Place(AddDrawing(2, 1001), PlacedAnnotations::Numbered(1));
	AddDrawing(3, 301);
	Fresh();
	boost::shared_ptr<morvanix::ProgressWindow> window = morvanix::ProgressWindow::Open("Update", 3);
	ASSERT_TRUE(window);
	host_.ClearCallLog();
	AnnotationList list;
	EXPECT_EQ(list.Gather(window.get()), 2u);
	EXPECT_EQ(Links(list[0]), 2u);
	const std::vector<std::string> calls = ProgressCalls();
	// Phase one: the two listed drawings (the plan visited, not counted); phase two: the four
	// texts counted, the walk advancing after each of its steps (into the end too).
	const std::vector<std::string> expected = {
		"Interface SPRP \"Finding annotations...\" 2",
		"Interface IPRV 1", "Interface IPRV 1", "Interface IPRV 1",
		"Interface SPRP \"Gathering annotations...\" 4",
		"Interface IPRV 1", "Interface IPRV 1",  // the plan's two annotated texts
		"Interface IPRV 1",  // the section's one
	};
	EXPECT_EQ(calls, expected);
	// The walk stored nothing back.
	EXPECT_EQ(host_.CountCalls("ChangeElement"), 0u);
	EXPECT_EQ(host_.CountCalls("SetElementUserData"), 0u);
}

TEST_F(AnnotationListTest, APlanOnlyProjectCountsNoDrawingAndStillScansThePlan)
{
	Place(PlanDatabase, PlacedAnnotations::Numbered(1));
	Fresh();
	boost::shared_ptr<morvanix::ProgressWindow> window = morvanix::ProgressWindow::Open("Update", 3);
	ASSERT_TRUE(window);
	host_.ClearCallLog();
	AnnotationList list;
	EXPECT_EQ(list.Gather(window.get()), 1u);
	const std::vector<std::string> calls = ProgressCalls();
	ASSERT_GE(calls.size(), 3u);
	EXPECT_EQ(calls[0], "Interface SPRP \"Finding annotations...\" 0");
	EXPECT_EQ(calls[2], "Interface SPRP \"Gathering annotations...\" 1");
}

TEST_F(AnnotationListTest, ADamagedBlockIsLeftAsItIsAndCounted)
{
	// A blank number, no XML, another root, a record cut short, a closing tag of another case.
	std::string record = PlacedAnnotations::RecordText(PlacedAnnotations::Numbered(2));
	const std::string damaged[] = {"<annotation><number> \t</number></annotation>", "\x01\x02 not XML",
								   "<other><number>1</number></other>", record.substr(0, record.size() / 2),
								   "<annotation><number>3</number><code>1</Code></annotation>"};
	std::vector<Int32> indexes;
	for (const std::string& block : damaged)
		indexes.push_back(PlacedAnnotations::PlaceText(host_.Store(), PlanDatabase, "damaged", block));
	const Int32 good = Place(PlanDatabase, PlacedAnnotations::Numbered(1));
	Fresh();
	host_.ClearCallLog();
	AnnotationList list;
	EXPECT_EQ(list.Gather(nullptr), 1u);
	EXPECT_EQ(list.UnreadableCount(), 5u);
	for (std::size_t i = 0; i < indexes.size(); ++i) {
		ASSERT_TRUE(Stored(PlanDatabase, indexes[i])->userData.has_value()) << i;
		EXPECT_EQ(Stored(PlanDatabase, indexes[i])->userData->bytes, damaged[i]) << i;
	}
	EXPECT_TRUE(Stored(PlanDatabase, good)->userData.has_value());
	EXPECT_EQ(host_.CountCalls("SetElementUserData"), 0u);
	// A second gathering counts them again; the list's copy keeps the count, Clear drops it.
	EXPECT_EQ(list.Gather(nullptr), 0u);
	EXPECT_EQ(list.UnreadableCount(), 10u);
	AnnotationList copy(list);
	EXPECT_EQ(copy.UnreadableCount(), 10u);
	copy.Clear();
	EXPECT_EQ(copy.UnreadableCount(), 0u);

	// The host fails to hand out the block: nothing is removed.
	morvanix::Drawing* plan = morvanix::theHost.GetPlanDatabase();
	std::unique_ptr<morvanix::Element> element;
	// The sound record's text, placed last.
	for (morvanix::Drawing::const_iterator it =
			 plan->cbegin(morvanix::Drawing::Filter(morvanix::element_id(TextType), false, false, true));
		 !it.AtEnd(); ++it)
		element.reset(it->Clone());
	ASSERT_TRUE(element);
	const std::string before = Stored(PlanDatabase, good)->userData->bytes;
	host_.ClearCallLog();
	host_.FailEntry("GetElementUserData", HostErrMissing);
	AnnotationList failed;
	EXPECT_FALSE(failed.AddElement(*element));
	host_.ClearFailures();
	EXPECT_EQ(failed.Size(), 0u);
	EXPECT_EQ(failed.UnreadableCount(), 0u);
	ASSERT_TRUE(Stored(PlanDatabase, good)->userData.has_value());
	EXPECT_EQ(Stored(PlanDatabase, good)->userData->bytes, before);
	EXPECT_EQ(host_.CountCalls("SetElementUserData"), 0u);
	// Read again, it joins.
	EXPECT_TRUE(failed.AddElement(*element));
}

TEST_F(AnnotationListTest, LabelsOfADrawingAreGatheredBeforeItsTexts)
{
	// A Text of clause 1, then a Label of clause 2 and a Label of clause 1 whose text the user
	// edited: the add-on's own Label wrappers, read with their text memo.
	const Int32 text = Place(PlanDatabase, PlacedAnnotations::Numbered(1));
	PlacedAnnotations::PlaceLabel(host_.Store(), PlanDatabase, PlacedAnnotations::RecordText(PlacedAnnotations::Numbered(2)),
								  "Clause 2 text");
	const Int32 edited = PlacedAnnotations::PlaceLabel(
		host_.Store(), PlanDatabase, PlacedAnnotations::RecordText(PlacedAnnotations::Numbered(1)), "Label edit");
	Fresh();
	AnnotationList list;
	EXPECT_EQ(list.Gather(nullptr), 2u);
	ASSERT_EQ(HiddenNumbers(list), (std::vector<std::string>{"H2", "H1"}));
	EXPECT_EQ(Links(list[1]), 2u);
	EXPECT_STREQ(list[0].modelDisplayTitle.CStr(), "Clause 2 text");
	// The label, met first, shows the edited text: it wins over the Text's unedited one.
	EXPECT_STREQ(list[1].modelDisplayTitle.CStr(), "Label edit");
	EXPECT_STREQ(list[1].originalDisplayTitle.CStr(), "Clause 1 text");

	// The links reach a real Label and the Text, in that order.
	const std::vector<Annotation::LinkedElement>& entries = list[1].GetLinks().begin()->second;
	ASSERT_EQ(entries.size(), 2u);
	EXPECT_EQ(entries[0].rove.GetTypeID().typeID, morvanix::Label::TypeID);
	EXPECT_EQ(entries[0].rove.GetIndex(), edited);
	EXPECT_EQ(entries[1].rove.GetTypeID().typeID, TextType);
	EXPECT_EQ(entries[1].rove.GetIndex(), text);
	morvanix::Drawing* plan = morvanix::theHost.GetPlanDatabase();
	std::unique_ptr<morvanix::Element> element(plan->FindElement(entries[0].rove));
	auto* label = dynamic_cast<morvanix::Label*>(element.get());
	ASSERT_NE(label, nullptr);
	EXPECT_TRUE(label->IsText());
	EXPECT_STREQ(label->GetText().CStr(), "Label edit");
}

TEST_F(AnnotationListTest, GatheredLabelsAreComparedWithTheAnswerByWhatTheyShow)
{
	// Clause 1 on a Label showing its text and on a Label the user edited; clause 2 on a Label
	// the user accepted; clause 3 on a Label whose block the annotator changed since.
	const PlacedAnnotations::Clause one = PlacedAnnotations::Numbered(1);
	PlacedAnnotations::Clause accepted = PlacedAnnotations::Numbered(2);
	accepted.isAccepted = true;
	PlacedAnnotations::Clause old = PlacedAnnotations::Numbered(3);
	old.revision = "0";
	PlacedAnnotations::PlaceLabel(host_.Store(), PlanDatabase, PlacedAnnotations::RecordText(one), one.modelDisplayTitle);
	PlacedAnnotations::PlaceLabel(host_.Store(), PlanDatabase, PlacedAnnotations::RecordText(one), "Label edit");
	PlacedAnnotations::PlaceLabel(host_.Store(), PlanDatabase, PlacedAnnotations::RecordText(accepted),
								  accepted.modelDisplayTitle);
	PlacedAnnotations::PlaceLabel(host_.Store(), PlanDatabase, PlacedAnnotations::RecordText(old), old.modelDisplayTitle);
	Fresh();
	AnnotationList list;
	ASSERT_EQ(list.Gather(nullptr), 3u);
	ASSERT_EQ(HiddenNumbers(list), (std::vector<std::string>{"H1", "H2", "H3"}));

	// The annotator answers with each clause as it stands now.
	AnnotationList answer;
	for (Int64 n : {1, 2, 3}) {
		const PlacedAnnotations::Clause clause = PlacedAnnotations::Numbered(n);
		Annotation record;
		record.section = clause.section.c_str();
		record.code = clause.code.c_str();
		record.number = clause.number.c_str();
		record.revision = clause.revision.c_str();
		record.zelTitle = clause.zelTitle.c_str();
		record.hiddenNumber = clause.hiddenNumber.c_str();
		record.originalDisplayTitle = clause.originalDisplayTitle.c_str();
		record.modelDisplayTitle = clause.modelDisplayTitle.c_str();
		answer.Append(record);
	}
	EXPECT_FALSE(list.MergeAnswer(answer));
	EXPECT_TRUE(list.HasChanges());
	auto states = [&](std::size_t at) {
		std::vector<UInt32> found;
		for (const auto& group : list[at].GetLinks())
			for (const Annotation::LinkedElement& entry : group.second)
				found.push_back(entry.state);
		return found;
	};
	// The label showing the clause is current, the edited one changed.
	EXPECT_EQ(states(0), (std::vector<UInt32>{zellink::Current, zellink::Changed}));
	EXPECT_EQ(list[0].GetChangedLinkCount(), 1u);
	EXPECT_EQ(states(1), (std::vector<UInt32>{zellink::Ignored}));
	EXPECT_EQ(states(2), (std::vector<UInt32>{zellink::Changed}));
	EXPECT_STREQ(list[2].revision.CStr(), "1");
	// Comparing reads and changes nothing on the labels.
	EXPECT_EQ(host_.CountCalls("ChangeElement"), 0u);
	EXPECT_EQ(host_.CountCalls("SetElementUserData"), 0u);
}

TEST_F(AnnotationListTest, FiltersKeepTheOrderOfWhatStays)
{
	AnnotationList list;
	auto add = [&](const char* hidden, const char* original, const char* model, const char* title,
				   std::vector<UInt32> states) {
		Annotation record;
		record.number = "1";
		record.hiddenNumber = hidden;
		record.originalDisplayTitle = original;
		record.modelDisplayTitle = model;
		record.zelTitle = title;
		for (UInt32 state : states) {
			Annotation::LinkedElement entry;
			entry.state = state;
			record.AddRove(entry);
		}
		list.Append(record);
	};
	add("A", "Brick wall", "Brick wall", "T", {zellink::Ignored, zellink::Deleted});
	add("B", "Roof tiles", "Roof tiles", "", {zellink::Deleted});
	add("C", "Mortar", "Mortar for the wall", "T", {zellink::Ignored});
	add("D", "Floor", "Floor", "T", {});

	AnnotationList byText(list);
	EXPECT_EQ(byText.FilterByText("WALL"), 2u);
	EXPECT_EQ(HiddenNumbers(byText), (std::vector<std::string>{"A", "C"}));
	AnnotationList all(list);
	EXPECT_EQ(all.FilterByText(""), 4u);
	EXPECT_EQ(all.FilterByText("no such words"), 0u);

	AnnotationList ignored(list);
	EXPECT_EQ(ignored.FilterIgnored(), 2u);
	EXPECT_EQ(HiddenNumbers(ignored), (std::vector<std::string>{"A", "C"}));
	EXPECT_EQ(Links(ignored[0]), 1u);

	AnnotationList titled(list);
	EXPECT_EQ(titled.RemoveEmpty(), 3u);
	EXPECT_EQ(HiddenNumbers(titled), (std::vector<std::string>{"A", "C", "D"}));

	// The hidden-number index follows the list through removals and changes in place.
	EXPECT_EQ(titled.FindByHiddenNumber("C"), &titled[1]);
	EXPECT_EQ(titled.FindByHiddenNumber("B"), nullptr);
	titled.Erase(0);
	EXPECT_EQ(titled.FindByHiddenNumber("A"), nullptr);
	EXPECT_EQ(titled.FindByHiddenNumber("D"), &titled[1]);
	titled[1].hiddenNumber = "E";
	EXPECT_EQ(titled.FindByHiddenNumber("D"), nullptr);
	EXPECT_EQ(titled.FindByHiddenNumber("E"), &titled[1]);
	titled.Append(titled[0]);
	EXPECT_EQ(titled.FindByHiddenNumber("C"), &titled[0]);
	// A number changed in place to one the index never saw is found at once.
	Annotation& changed = titled[1];
	changed.hiddenNumber = "F";
	const AnnotationList& seen = titled;
	ASSERT_NE(seen.FindByHiddenNumber("F"), nullptr);
	EXPECT_EQ(seen.FindByHiddenNumber("F"), &seen[1]);
}

TEST_F(AnnotationListTest, TheListReadsAndWritesAsAnnotations)
{
	AnnotationList list;
	String source("<annotations>\n"
				  "<annotation><number>1</number><hiddenNumber>H1</hiddenNumber></annotation>\n"
				  "<comment><number>9</number></comment>\n"
				  "<annotation><number>2</number><hiddenNumber>H2</hiddenNumber></annotation>\n"
				  "</annotations>\n");
	morvanix::DataBufferIn in(source);
	morvanix::XMLReader reader(&in);
	ASSERT_TRUE(reader.Read(&list));
	EXPECT_EQ(HiddenNumbers(list), (std::vector<std::string>{"H1", "H2"}));
	EXPECT_EQ(list.FindByHiddenNumber("H2"), &list[1]);

	String written;
	{
		morvanix::DataBufferOut out(written);
		morvanix::XMLWriter writer(&out);
		ASSERT_TRUE(writer.Write(&list, false, true, true, true));
	}
	const std::string text = written.CStr();
	EXPECT_EQ(text.rfind("<annotations>\n\t<annotation>\n\t\t<section></section>", 0), 0u) << text;
	EXPECT_NE(text.find("\t\t<hiddenNumber>H2</hiddenNumber>\n"), std::string::npos);
	EXPECT_EQ(text.find("comment"), std::string::npos);

	// Read again into a filled list: the list is what the document holds.
	morvanix::DataBufferIn again(written);
	morvanix::XMLReader second(&again);
	list.SetChanges(true);
	ASSERT_TRUE(second.Read(&list));
	EXPECT_EQ(list.Size(), 2u);
	EXPECT_FALSE(list.HasChanges());
}

TEST_F(AnnotationListTest, AnElementShownThroughAProxyIsGatheredOnce)
{
	// A section shows the plan's annotated text through a proxy; the section's walk reaches it.
	const HostDatabase section = AddDrawing(2, 1001);
	const Int32 index = Place(PlanDatabase, PlacedAnnotations::Numbered(1));
	const Int32 proxy = host_.Store().Elements().Add(section, 29, GS::Guid("11111111-2222-3333-4444-555555555555"));
	auto& record = reinterpret_cast<ProxyElementRecord&>(host_.Store().Elements().Find(section, 29, proxy)->record);
	record.targetType = TextType;
	std::memcpy(record.targetGuid, Stored(PlanDatabase, index)->record.head.guid, sizeof record.targetGuid);
	Fresh();
	AnnotationList list;
	EXPECT_EQ(list.Gather(nullptr), 1u);
	ASSERT_EQ(list[0].GetLinks().size(), 1u);
	EXPECT_EQ(list[0].GetLinks().begin()->first.kind, 1);
	EXPECT_EQ(Links(list[0]), 1u);
	// Scanning the section alone still finds what it shows.
	AnnotationList shown;
	EXPECT_EQ(shown.ScanDrawing(*morvanix::theHost.GetProject()->GetSection(1, 1001), false, nullptr), 1u);
}

TEST_F(AnnotationListTest, ADamagedBlockInASectionKeepsTheScanInTheSection)
{
	// Plan texts 1 to 5; the section shows 1, 4 and 5 through proxies; text 1's block is not an
	// annotation, so the scan leaves it as it is, counts it and goes on in the section.
	const HostDatabase section = AddDrawing(2, 1002);
	std::vector<Int32> texts;
	texts.push_back(PlacedAnnotations::PlaceText(host_.Store(), PlanDatabase, "damaged", "<other><number>1</number></other>"));
	for (Int64 n = 2; n <= 5; ++n)
		texts.push_back(Place(PlanDatabase, PlacedAnnotations::Numbered(n)));
	const char* const proxies[] = {"11111111-2222-3333-4444-000000000001", "11111111-2222-3333-4444-000000000004",
								   "11111111-2222-3333-4444-000000000005"};
	const std::size_t shown[] = {0, 3, 4};
	for (std::size_t i = 0; i < 3; ++i) {
		const Int32 proxy = host_.Store().Elements().Add(section, 29, GS::Guid(proxies[i]));
		auto& record = reinterpret_cast<ProxyElementRecord&>(host_.Store().Elements().Find(section, 29, proxy)->record);
		record.targetType = TextType;
		std::memcpy(record.targetGuid, Stored(PlanDatabase, texts[shown[i]])->record.head.guid, sizeof record.targetGuid);
	}
	Fresh();
	AnnotationList list;
	EXPECT_EQ(list.ScanDrawing(*morvanix::theHost.GetProject()->GetSection(1, 1002), false, nullptr), 2u);
	EXPECT_EQ(HiddenNumbers(list), (std::vector<std::string>{"H4", "H5"}));
	EXPECT_EQ(list.UnreadableCount(), 1u);
	EXPECT_TRUE(Stored(PlanDatabase, texts[0])->userData.has_value()) << "the damaged block kept";
}

}  // namespace

}  // namespace annotation_list_test
}  // namespace
