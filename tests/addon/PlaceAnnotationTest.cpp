// The Place Annotation tool: where the placed text stands for each anchor of the text tool and
// either click order, its paper size, the record it carries, the rubber-band box while the user
// picks the second point, and every way of stopping before anything is placed.
#include <cstring>
#include <string>
#include <vector>

#include "addon/Annotation.h"
#include "addon/AnnotationMenu.h"
#include "addon/AnnotationPlacement.h"
#include "addon/PlaceAnnotation.h"
#include "addon/Status.h"
#include "framework/core/events/Event.h"
#include "framework/core/host/Host.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/drawings/Layout.h"
#include "framework/model/drawings/Project.h"
#include "platform/api/HostApi.h"
#include "platform/api/TextRecords.h"
#include "sim/host/project/ProjectFile.h"
#include "tests/addon/ExchangeFixture.h"
#include "tests/addon/PreparedAnswers.h"

namespace {
namespace place_annotation_test {

namespace {

using addontest::PreparedAnswers;
using sim::HostInputAct;
using zellink::Status;

// Indexes byType in the element store and, paired with 0, keys the text tool's defaults in
// toolDefaults. The texts read back and the tool settings changed in these tests therefore concern
// one element type.
constexpr UInt8 TextType = 15;
// These keys have to agree with the project text: its section 1,101 is stored under {2, 1, 101}.
// If the index or id changes there and not here, Texts looks in the wrong database and finds
// nothing.
const sim::HostDatabase Plan{1, 0, 0};
const sim::HostDatabase SectionA{2, 1, 101};

// Layer 2 is there for the hidden-layer case, which points the text tool at it. The section's
// scale of 50 gives the doubled paper size, while the plan names no scale and the anchor test
// counts on 100 there.
const char Project[] =
	"layer 1 name=\"Notes\"\n"
	"layer 2 name=\"Hidden notes\" hidden\n"
	"tool text layer=1\n"
	"plan title=\"Floor Plan\" current window\n"
	"section 1,101 title=\"S-01\" scale=50\n"
	"layout 1,20 title=\"A-20\"\n";

zellink::SelectAnnotationResult* Clause(UInt32 status = Status::noError)
{
	auto* result = new zellink::SelectAnnotationResult;
	result->SetCommandID(1);
	result->SetStatus(status);
	// Follows the status, so a cancelled answer says it has no annotation although the clause's
	// fields are still filled in below.
	result->hasAnnotation = status == Status::noError;
	result->annotation.section = "F10";
	result->annotation.code = "F10/120";
	result->annotation.number = "120";
	result->annotation.hiddenNumber = "H120";
	result->annotation.originalDisplayTitle = "Mortar 1:1:6";
	// Set on purpose: the record test can only show that the mark is dropped if the chosen
	// annotation has it.
	result->annotation.isAccepted = true;
	return result;
}

// Each test queues the user's input first and then calls Place, which runs the tool to its end
// before returning; the results are read from the host store afterwards. The annotator is played
// by answers_, which gives one accepted clause unless a test sets another answer.
class PlaceAnnotationTest : public addontest::ExchangeTest {
protected:
	PlaceAnnotationTest()
	{
		std::string error;
		EXPECT_TRUE(sim::ReadProjectFile(Project, host_.Store(), error)) << error;
		// Comes after the project has been read, so that the framework's host object starts from
		// the loaded drawings and not from earlier state.
		morvanix::theHost.Reset();
		addon_->Subscribe(&answers_);
		answers_.answer = PreparedAnswers::ListOf({Clause()});
		host_.ClearCallLog();
	}
	~PlaceAnnotationTest() override
	{
		// The answers_ member is destroyed before the base fixture that provides addon_, so it has
		// to be taken off the subscriber list here or the add-on would keep a pointer to a dead
		// object.
		addon_->Unsubscribe(&answers_);
	}

	// Publishes ('VARU', 'PLCA') as the menu does, in a fresh callback.
	void Place()
	{
		morvanix::theHost.Reset();
		morvanix::Event place(morvanix::EventSpec(zellink::AnnotationMenu::EventClass, FourCharCode("PLCA")));
		EXPECT_TRUE(addon_->Publish(place));
		// Together these two checks require a test to queue exactly the acts the tool consumes.
		// Too few shows as unanswered, too many as leftovers, and nothing slips into the next
		// Place of the same test.
		EXPECT_EQ(host_.Store().Input().unanswered, 0u) << "the tool asked for more input than was queued";
		EXPECT_TRUE(host_.Store().Input().queue.empty()) << "queued input left over";
	}
	// The coordinates default to zero for acts without a point, such as Escape.
	void Queue(HostInputAct::Kind kind, double x = 0.0, double y = 0.0)
	{
		HostInputAct act;
		act.kind = kind;
		act.x = x;
		act.y = y;
		host_.Store().Input().Queue(act);
	}
	void Clicks(double x1, double y1, double x2, double y2)
	{
		Queue(HostInputAct::Kind::Click, x1, y1);
		Queue(HostInputAct::Kind::Click, x2, y2);
	}

	// The texts of a database, in index order.
	std::vector<const sim::HostElement*> Texts(const sim::HostDatabase& database = Plan)
	{
		std::vector<const sim::HostElement*> texts;
		// Uses find rather than an index lookup, so that asking about a database without elements
		// does not add an entry for it.
		auto found = host_.Store().Elements().byDatabase.find(database);
		if (found == host_.Store().Elements().byDatabase.end())
			return texts;
		// Slots can be null and are skipped. The last text returned is the one with the highest
		// index, which the anchor test takes as the newest.
		for (const auto& element : found->second.byType[TextType])
			if (element)
				texts.push_back(element.get());
		return texts;
	}
	static const TextElementRecord& Record(const sim::HostElement& element)
	{
		// Views the generic record as a text record, so it may be used only on elements taken from
		// the TextType list.
		return reinterpret_cast<const TextElementRecord&>(element.record);
	}
	void SetToolAnchor(Int32 anchor)
	{
		// Changes the default stored in the host, which stays in force for every later Place of
		// the test until it is set again.
		reinterpret_cast<TextElementRecord&>(host_.Store().Services().toolDefaults[{TextType, 0}]).anchor = anchor;
	}
	const sim::HostUndoSteps& Undo() { return host_.Store().Services().undo; }
	// The prompt the host was given with each input call.
	std::vector<std::string> Prompts()
	{
		std::vector<std::string> prompts;
		for (const sim::HostInputCall& call : host_.Store().Input().calls)
			prompts.push_back(call.record.c_str());
		return prompts;
	}

	PreparedAnswers answers_;
};

TEST_F(PlaceAnnotationTest, TheTextStandsOnItsAnchorsBoxPointWhicheverCornerComesFirst)
{
	// Box from (1, 2) to (3.5, 2.5): anchors run row by row from the top left; any other code is
	// the top left.
	const struct {
		// The code is 3 x row + column. Anchor 5 is row 1, column 2: the right edge, x = 3.5, and
		// the middle height, y = (2.0 + 2.5) / 2 = 2.25.
		Int32 anchor;
		double x, y;
	} cases[] = {{0, 1.0, 2.5},	 {1, 2.25, 2.5}, {2, 3.5, 2.5}, {3, 1.0, 2.25}, {4, 2.25, 2.25},
				 {5, 3.5, 2.25}, {6, 1.0, 2.0},	 {7, 2.25, 2.0}, {8, 3.5, 2.0},	 {9, 1.0, 2.5}};
	// The fixture lives through the whole loop, so texts pile up: ten codes in two click orders
	// make twenty. The count must grow by exactly one each time.
	std::size_t placed = 0;
	for (const auto& c : cases) {
		for (bool originFirst : {true, false}) {
			SCOPED_TRACE("anchor " + std::to_string(c.anchor) + (originFirst ? ", origin first" : ", corner first"));
			SetToolAnchor(c.anchor);
			if (originFirst)
				Clicks(1.0, 2.0, 3.5, 2.5);
			else
				Clicks(3.5, 2.5, 1.0, 2.0);
			Place();
			const std::vector<const sim::HostElement*> texts = Texts();
			ASSERT_EQ(texts.size(), ++placed);
			const TextElementRecord& text = Record(*texts.back());
			// The tool's code is stored unchanged, even 9, although the point for it falls back to
			// the top left.
			EXPECT_EQ(text.anchor, c.anchor);
			EXPECT_DOUBLE_EQ(text.x, c.x);
			EXPECT_DOUBLE_EQ(text.y, c.y);
			// Scale 100: 2.5 x 0.5 m of model are 25 x 5 mm of paper.
			EXPECT_DOUBLE_EQ(text.width, 25.0);
			EXPECT_DOUBLE_EQ(text.height, 5.0);
		}
	}
	// One undo step a placement, each closed.
	EXPECT_EQ(Undo().closed, std::vector<std::string>(placed, "Place Annotation"));
	EXPECT_FALSE(Undo().open);
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
}

TEST_F(PlaceAnnotationTest, TheTextShowsTheTitleAndCarriesTheRecordWithoutItsAcceptanceMark)
{
	morvanix::theHost.Reset();
	host_.Store().Services().currentDatabase = SectionA;
	host_.Store().Services().currentWindow = SectionA;
	// The second click lies below the first, so the height has to come from the absolute
	// difference. At scale 50 the 2 x 1 m box is 2000 / 50 = 40 mm wide and 1000 / 50 = 20 mm
	// high.
	Clicks(0.0, 0.0, 2.0, -1.0);
	Place();
	EXPECT_EQ(answers_.commands, std::vector<std::string>{"selectAnnotation 1"});
	// With no argument this looks at the plan, which must stay empty while the section is current.
	EXPECT_TRUE(Texts().empty());
	const std::vector<const sim::HostElement*> texts = Texts(SectionA);
	ASSERT_EQ(texts.size(), 1u);
	// Scale 50 makes the paper size twice that of scale 100.
	EXPECT_DOUBLE_EQ(Record(*texts[0]).width, 40.0);
	EXPECT_DOUBLE_EQ(Record(*texts[0]).height, 20.0);
	EXPECT_EQ(texts[0]->record.head.layer, 1);
	ASSERT_TRUE(texts[0]->userData.has_value());
	EXPECT_EQ(texts[0]->userData->flags, 0x0100000Fu);
	EXPECT_EQ(texts[0]->userData->dataVersion, 1);
	const std::string& xml = texts[0]->userData->bytes;
	EXPECT_EQ(xml.compare(0, 12, "<annotation>"), 0) << xml;
	EXPECT_NE(xml.find("<hiddenNumber>H120</hiddenNumber>"), std::string::npos) << xml;
	// A new element is never one set to ignore updates, whatever the chosen record says.
	EXPECT_EQ(xml.find("isAccepted"), std::string::npos) << xml;
	EXPECT_NE(sim::WriteProjectFile(host_.Store()).find("content=\"Mortar 1:1:6\""), std::string::npos);
	// The current database comes back.
	EXPECT_EQ(host_.Store().Services().currentDatabase, SectionA);
}

TEST_F(PlaceAnnotationTest, TheSecondPickDrawsTheBoxFromTheOriginClosingEdgeFirst)
{
	Queue(HostInputAct::Kind::Click, 1.0, 2.0);
	Queue(HostInputAct::Kind::Track, 3.5, 2.5);
	Queue(HostInputAct::Kind::Click, 4.0, 3.0);
	Place();
	EXPECT_EQ(Prompts(), (std::vector<std::string>{"Click to select the text origin", "Click to set the text bounds"}));
	// The first pick draws nothing; the track and the click draw four edges each.
	const std::vector<RubberLineRecord>& lines = host_.Store().Input().rubberLines;
	// An assertion, because the loop below indexes eight lines and must not run on a shorter list.
	ASSERT_EQ(lines.size(), 8u);
	// The first row of four is the box to the tracked point (3.5, 2.5), the second the box to the
	// clicked point (4, 3). Each begins with the left edge running into the origin (1, 2), then
	// goes on with top, right and bottom.
	const double expected[8][4] = {{1, 2.5, 1, 2}, {3.5, 2.5, 1, 2.5}, {3.5, 2, 3.5, 2.5}, {1, 2, 3.5, 2},
								   {1, 3, 1, 2},   {4, 3, 1, 3},	   {4, 2, 4, 3},	   {1, 2, 4, 2}};
	for (std::size_t i = 0; i < 8; ++i) {
		SCOPED_TRACE("line " + std::to_string(i));
		EXPECT_DOUBLE_EQ(lines[i].start.x, expected[i][0]);
		EXPECT_DOUBLE_EQ(lines[i].start.y, expected[i][1]);
		EXPECT_DOUBLE_EQ(lines[i].end.x, expected[i][2]);
		EXPECT_DOUBLE_EQ(lines[i].end.y, expected[i][3]);
		EXPECT_EQ(lines[i].mode, 0);
	}
	ASSERT_EQ(Texts().size(), 1u);

	// A line the host fails stops that drawing; the next track draws again, and the text is placed.
	host_.Store().Input().rubberLines.clear();
	host_.Store().Input().failRubberLineAt = 2;
	Queue(HostInputAct::Kind::Click, 1.0, 2.0);
	Queue(HostInputAct::Kind::Track, 3.5, 2.5);
	Queue(HostInputAct::Kind::Click, 4.0, 3.0);
	Place();
	// Six is two lines from the drawing that broke off plus the four of the complete box drawn for
	// the click.
	EXPECT_EQ(host_.Store().Input().rubberLines.size(), 6u);
	EXPECT_EQ(Texts().size(), 2u);
}

TEST_F(PlaceAnnotationTest, StoppingBeforeTheTextLeavesNoElementAndNoUndoStep)
{
	// The stops stand in the order the tool can meet them, except that the last two both come
	// after the second click, hence two input calls for each.
	enum Stop { NoClause, FirstEscape, SecondEscape, LayerCancelled, NoScale };
	const struct {
		const char* name;
		Stop stop;
		std::size_t inputCalls;
		std::size_t alerts;
	} cases[] = {{"the user cancels in the annotator", NoClause, 0, 0},
				 {"escape on the first click", FirstEscape, 1, 0},
				 {"escape on the second click", SecondEscape, 2, 0},
				 {"the layer question cancelled", LayerCancelled, 2, 1},
				 {"the drawing's scale fails", NoScale, 2, 0}};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		host_.Store().Input().calls.clear();
		DGTest::ClearAlerts();
		answers_.answer = PreparedAnswers::ListOf({Clause(c.stop == NoClause ? Status::userCancelled : Status::noError)});
		if (c.stop == FirstEscape) {
			Queue(HostInputAct::Kind::Escape);
		} else if (c.stop == SecondEscape) {
			Queue(HostInputAct::Kind::Click, 1.0, 2.0);
			Queue(HostInputAct::Kind::Escape);
		} else if (c.stop != NoClause) {
			// The cancelled clause gets no clicks, since the tool never asks for a point then and
			// Place would report them as left over.
			Clicks(1.0, 2.0, 3.5, 2.5);
		}
		if (c.stop == LayerCancelled) {
			// Layer 2 is the hidden one. The queued answer 2 declines the question about it, which
			// ends the placement.
			host_.Store().Services().toolDefaults[{TextType, 0}].head.layer = 2;
			DGTest::QueueAlertAnswer(2);
		}
		if (c.stop == NoScale)
			host_.Store().Services().FailCall("Database GSCL", HostErrBadParameters);
		Place();
		// Undoes what the last two cases set up, so that no case inherits a failing call or a
		// hidden layer from the one before.
		host_.Store().Services().callFailures.clear();
		host_.Store().Services().toolDefaults[{TextType, 0}].head.layer = 1;
		EXPECT_EQ(host_.Store().Input().calls.size(), c.inputCalls);
		EXPECT_EQ(DGTest::ShownAlerts().size(), c.alerts);
		EXPECT_TRUE(Texts().empty());
		EXPECT_TRUE(Undo().closed.empty());
		EXPECT_FALSE(Undo().open);
		EXPECT_EQ(host_.Store().Services().currentDatabase, Plan);
		// The count above is only an expectation and does not end the test, so emptiness is
		// checked again before the first alert is read.
		if (c.stop == LayerCancelled && !DGTest::ShownAlerts().empty()) {
			EXPECT_EQ(DGTest::ShownAlerts()[0].largeText,
					  "The layer named \"Hidden notes\" is hidden. Please show it or choose another layer for this tool.");
		}
	}
}

TEST_F(PlaceAnnotationTest, NothingIsAskedWithoutASpecification)
{
	zellink::FindPrefs()->specificationPath = "C:\\Specs\\Gone.zsp";
	// Answer 2 turns down the offer to locate the file. The tool then gives up before the
	// annotator is asked, so requests stays at zero.
	DGTest::QueueAlertAnswer(2);
	Place();
	EXPECT_EQ(answers_.requests, 0);
	EXPECT_TRUE(host_.Store().Input().calls.empty());
	EXPECT_TRUE(Texts().empty());
	ASSERT_EQ(DGTest::ShownAlerts().size(), 1u);
	EXPECT_EQ(DGTest::ShownAlerts()[0].largeText,
			  "The specification selected for this project cannot be found. Click OK to locate the specification now");
}

TEST_F(PlaceAnnotationTest, APlacementOnALayoutHasItsShorterPointer)
{
	morvanix::Project* project = morvanix::theHost.GetProject();
	zellink::Annotation annotation;
	annotation.number = "120";
	zellink::AnnotationPlacement onPlan(annotation, project->GetPlan());
	EXPECT_DOUBLE_EQ(onPlan.size, 1.2);
	EXPECT_EQ(onPlan.dataSize, static_cast<Int32>(onPlan.data.Size()));
	EXPECT_GT(onPlan.dataSize, 0);
	EXPECT_EQ(onPlan.undoToken, 0u);
	ASSERT_GT(project->GetLayoutCount(), 0);
	zellink::AnnotationPlacement onLayout(annotation, project->GetLayout(0));
	// A fiftieth of the size on the plan: 1.2 / 50 = 0.024.
	EXPECT_DOUBLE_EQ(onLayout.size, 0.024);
}

}  // namespace

}  // namespace place_annotation_test
}  // namespace
