// Label Element over the stand-in host with a prepared annotator answer: labels for the selected
// elements (one undo step, one measure of the text, pointers from box centres or reference points,
// targets linked and observed), a free label from a click, and the followers in batches of the
// host's element notifications.
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "addon/AnnotationPlacement.h"
#include "addon/PlaceLabel.h"
#include "addon/Status.h"
#include "framework/core/events/DatabaseSubscriber.h"
#include "framework/core/host/Host.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/elements/Element.h"
#include "platform/api/HostApi.h"
#include "platform/api/LabelRecords.h"
#include "sim/host/HostDrivers.h"
#include "sim/host/project/ProjectFile.h"
#include "sim/host/session/SessionPlayer.h"
#include "sim/host/session/SessionScript.h"
#include "tests/addon/ExchangeFixture.h"
#include "tests/addon/PreparedAnswers.h"

namespace {
namespace place_label_test {

namespace {

using addontest::PreparedAnswers;

constexpr sim::HostDatabase PlanDatabase{1, 0, 0};
// These numbers index byType in the store; WallType is also the type PlainWall is registered for.
constexpr UInt8 WallType = 1;
constexpr UInt8 LabelType = 16;

// The selection walk asks the host's filter flag 2 of each element: the project's elements carry it.
// Walls have no wrapper of their own yet: they are read as records.
class PlainWall : public morvanix::Element {
public:
	// The parameter hides the member of the same name: the member is initialised with a copy, so
	// the wrapper does not depend on the caller's record staying alive.
	PlainWall(const ElementRecord& record, const morvanix::ElementRove& rove) : Element(rove), record(record) {}
	Element* Clone() const override { return new PlainWall(*this); }
	// Has the form Drawing::RegisterCreator takes, so that the framework can build the wrapper
	// whenever it meets a wall record.
	static Element* Create(const ElementRecord& record, const morvanix::ElementRove& rove)
	{
		return new PlainWall(record, rove);
	}
	// Returns a new heap copy whose head is then brought up to date from rove, so what rove holds
	// wins over the head read earlier. The memo flag is cleared because StoreMemo below supplies
	// no memo.
	ElementRecord* NewHostRecord() const override
	{
		ElementRecord* made = new ElementRecord(record);
		rove.GetElemHeadPart(made->head);
		made->head.memoFlag = 0;
		return made;
	}
	ElementMemoRecord* StoreMemo(UInt32&) override { return nullptr; }
	const ElementRecord& GetHostRecord() const override { return record; }
	ElementRecord& GetHostRecord() override { return record; }

private:
	ElementRecord record;
};

// Wall w1 is never selected and shows that bystanders are left alone; n1 is of a type without a
// wrapper. The walls have no geometry here, so the constructor gives w2 and w3 their boxes. One
// test inserts more plan elements in front of the "model" line, which therefore has to follow the
// plan's own elements.
const char Project[] = "layer 1 name=\"Annotation\"\n"
					   "tool label layer=1 kind=1413830740 pen=1 font=1 anchor=6 size=2.5 linePen=1\n"
					   "plan current window\n"
					   "  wall @w1 layer=1 filter=2\n"
					   "  wall @w2 layer=1 filter=2\n"
					   "  wall @w3 layer=1 filter=2\n"
					   "  text @t1 layer=1 x=5 y=6 filter=2 content=\"Lintel\"\n"
					   "  element 12 @n1 layer=1 filter=2\n"
					   "model\n"
					   "layout 1,20 title=\"A-20\" name=\"Plans\"\n"
					   "  text @t9 layer=1 x=0.1 y=0.2 filter=2 content=\"Sheet note\"\n";

// The constructor loads the project and prepares one clause. A test then selects elements with
// Play and runs the tool with RunLabelElement, which leaves labels linked to their targets. From
// there the followers are exercised either by Play, which acts as a user's edit would, or by
// Notify, which sends single notifications so that a test can shape a batch itself. Both ways need
// the element observer installed in the constructor.
class PlaceLabelTest : public addontest::ExchangeTest {
protected:
	PlaceLabelTest()
	{
		std::string error;
		EXPECT_TRUE(sim::ReadProjectFile(Project, host_.Store(), error)) << error;
		// Pointers of wall labels start at the box centre: this box runs from (0, 0) to (4, 2),
		// centre (2, 1), and w3's from (10, 0) to (12, 4), centre (11, 2). The tests find the
		// labels by these points.
		Element("w2").boundsBox = HostBox3D{0.0, 0.0, 4.0, 2.0, 0.0, 3.0};
		Element("w3").boundsBox = HostBox3D{10.0, 0.0, 12.0, 4.0, 0.0, 0.0};
		morvanix::theHost.Reset();
		// Without a creator the walls would have no wrapper, and the selection walk would pass
		// them by as it does type 12.
		morvanix::Drawing::RegisterCreator(&PlainWall::Create, false, morvanix::element_id(WallType));
		addon_->Subscribe(&answers_);
		auto* clause = new zellink::SelectAnnotationResult;
		clause->SetCommandID(1);
		clause->SetStatus(zellink::Status::noError);
		clause->hasAnnotation = true;
		clause->annotation.number = "110";
		// Must not be empty: a label is placed only for an annotation with a title.
		clause->annotation.originalDisplayTitle = "Clay facing brickwork";
		answers_.answer = PreparedAnswers::ListOf({clause});
		// Routes the host's element notifications to the framework. Without it, moving or deleting
		// a target would not reach its label.
		HostApi::InstallElementObserver(&morvanix::DatabaseSubscriber::ElementHandler);
		// Drops the calls made while setting up, so that counts taken with Calls cover only what
		// the test does.
		host_.ClearCallLog();
	}
	~PlaceLabelTest() override { addon_->Unsubscribe(&answers_); }

	sim::HostElement& Element(const std::string& name)
	{
		// The result of Find is dereferenced unchecked, so the name must be that of an element on
		// the plan; t9 stands on the layout and cannot be reached this way.
		return *host_.Store().Elements().Find(PlanDatabase, sim::NameGuid(name));
	}
	GS::Guid GuidOf(const sim::HostElement& element)
	{
		GS::Guid guid;
		std::memcpy(static_cast<void*>(&guid), element.record.head.guid, sizeof guid);
		return guid;
	}
	std::vector<sim::HostElement*> Labels()
	{
		std::vector<sim::HostElement*> labels;
		for (const auto& element : host_.Store().Elements().byDatabase[PlanDatabase].byType[LabelType]) {
			if (element != nullptr)
				labels.push_back(element.get());
		}
		return labels;
	}
	static const LabelElementRecord& AsLabel(const sim::HostElement& element)
	{
		return reinterpret_cast<const LabelElementRecord&>(element.record);
	}
	// The label whose pointer begins at (x, y); null for none.
	sim::HostElement* LabelAt(double x, double y)
	{
		// Coordinates are compared within 1e-9, since moved and rotated points may carry rounding.
		// The first match wins, which is enough because the targets stand at different points.
		for (sim::HostElement* label : Labels()) {
			const LabelElementRecord& record = AsLabel(*label);
			if (std::fabs(record.begin.x - x) < 1e-9 && std::fabs(record.begin.y - y) < 1e-9)
				return label;
		}
		return nullptr;
	}
	void RunLabelElement()
	{
		morvanix::Event labe(morvanix::EventSpec(zellink::AnnotationMenu::EventClass, zellink::PlaceLabel::EventCode));
		EXPECT_TRUE(addon_->Publish(labe));
	}
	// Plays script lines in-process; false with the failure noted.
	bool Play(const std::string& text)
	{
		sim::SessionScript script;
		EXPECT_TRUE(script.Parse(text, "test")) << script.Error();
		sim::SessionPlayer player(host_);
		for (const sim::SessionStep& step : script.Steps()) {
			std::vector<sim::PlayedLine> lines;
			std::string failure;
			EXPECT_TRUE(player.Play(step, lines, failure));
			// Stops at the first step that fails, as later steps would run on a drawing that is
			// not in the expected state.
			if (!failure.empty()) {
				ADD_FAILURE() << failure;
				return false;
			}
		}
		return true;
	}
	void Notify(Int32 kind, const sim::HostElement* element)
	{
		// Without an element the head stays zeroed, which is how the tests send the begin (-1) and
		// end (-2) of a batch. Kind 4 reports an edited element and 5 a deleted one.
		ElementHeadRecord head;
		std::memset(&head, 0, sizeof head);
		if (element != nullptr)
			head = element->record.head;
		EXPECT_EQ(sim::HostDrivers(host_).NotifyElement(kind, head), NoError);
	}
	static HostEditOperation Drag(double dx, double dy)
	{
		HostEditOperation operation;
		std::memset(&operation, 0, sizeof operation);
		operation.kind = FourCharCode("DRAG");
		operation.coord.x = dx;
		operation.coord.y = dy;
		return operation;
	}
	// Labels the selected w2, w3 and t1.
	void LabelThree()
	{
		// A failed assertion here leaves only this helper, not the test that called it.
		ASSERT_TRUE(Play("select @w2 @w3 @t1\n"));
		RunLabelElement();
		ASSERT_EQ(Labels().size(), 3u);
		// Labelling makes host calls of its own; clearing the log lets the tests count only the
		// calls made by the followers.
		host_.ClearCallLog();
	}

	PreparedAnswers answers_;
};

TEST_F(PlaceLabelTest, ThreeSelectedElementsGetThreeLinkedLabelsInOneStep)
{
	// w3's index is above the number of selected walls: the walk still reaches it.
	ASSERT_TRUE(Play("select @w2 @w3 @t1\n"));
	RunLabelElement();

	ASSERT_EQ(Labels().size(), 3u);
	EXPECT_EQ(host_.Store().Services().undo.closed, std::vector<std::string>{"Annotate Element"});
	// The text is the same for all three labels, so it is measured once and the width reused; the
	// equal widths below bear this out.
	EXPECT_EQ(Calls("Environment GTLL"), 1u);
	struct Expected {
		const char* target;
		double x, y;  // box centre, or the text's reference point
	};
	const Expected expected[] = {{"w2", 2.0, 1.0}, {"w3", 11.0, 2.0}, {"t1", 5.0, 6.0}};
	double width = 0.0;
	for (const Expected& e : expected) {
		SCOPED_TRACE(e.target);
		sim::HostElement* label = LabelAt(e.x, e.y);
		ASSERT_NE(label, nullptr);
		const LabelElementRecord& record = AsLabel(*label);
		EXPECT_EQ(record.kind, FourCharCode("TEXT"));
		// The pointer is 1.2 long on the plan, with its middle point halfway: for w2 it runs from
		// 2.0 over 2.6 to 3.2, level with its start.
		EXPECT_DOUBLE_EQ(record.middle.x, e.x + 0.6);
		EXPECT_DOUBLE_EQ(record.end.x, e.x + 1.2);
		EXPECT_EQ(record.end.y, e.y);
		EXPECT_GT(record.width, 1.0);
		// The first label has nothing to be compared with; each later one must have the width of
		// the one before.
		if (width != 0.0) {
			EXPECT_EQ(record.width, width);
		}
		width = record.width;
		EXPECT_EQ(label->memo.count(MemoField(48)), 1u);
		ASSERT_TRUE(label->userData.has_value());
		EXPECT_EQ(label->userData->flags, 0x0100000Fu);
		EXPECT_NE(label->userData->bytes.find("<annotation"), std::string::npos);
		EXPECT_EQ(label->userData->bytes.find("isAccepted"), std::string::npos);
		// The target links to its label and is observed; the label itself too, as its data is marked.
		const sim::HostElement& target = Element(e.target);
		EXPECT_EQ(target.linked, std::vector<GS::Guid>{GuidOf(*label)});
		EXPECT_TRUE(target.observed);
	}
	EXPECT_FALSE(Element("w1").observed);
}

TEST_F(PlaceLabelTest, OnALayoutThePointerIsAFiftiethAsLong)
{
	ASSERT_TRUE(Play("window layout 1,20\nselect @t9\n"));
	RunLabelElement();
	const sim::HostDatabase layout{5, 1, 20};
	const auto& labels = host_.Store().Elements().byDatabase[layout].byType[LabelType];
	ASSERT_EQ(labels.size(), 1u);
	const LabelElementRecord& record = AsLabel(*labels[0]);
	EXPECT_DOUBLE_EQ(record.begin.x, 0.1);
	// The plan's 0.6 and 1.2 divided by 50.
	EXPECT_DOUBLE_EQ(record.middle.x, 0.1 + 0.012);
	EXPECT_DOUBLE_EQ(record.end.x, 0.1 + 0.024);
	EXPECT_TRUE(Labels().empty());
}

TEST_F(PlaceLabelTest, AnEmptyTitlePlacesNoLabelAndLeavesTheTargetAlone)
{
	zellink::Annotation annotation;
	annotation.number = "110";
	std::unique_ptr<morvanix::Element> target(
		morvanix::theHost.GetPlanDatabase()->FindElement(morvanix::ElementRove(sim::NameGuid("w2"), nullptr)));
	ASSERT_NE(target, nullptr);
	{
		// The placement lives in a block of its own so that it is destroyed before the checks. The
		// undo step is then found closed, although no label came of it.
		zellink::AnnotationPlacement placement(annotation, morvanix::theHost.GetPlanDatabase());
		EXPECT_GT(placement.dataSize, 0);
		EXPECT_FALSE(placement.CreateLabel(morvanix::CadPoint(1.0, 1.0, 0.0), target.get()));
	}
	EXPECT_TRUE(Labels().empty());
	EXPECT_TRUE(Element("w2").linked.empty());
	EXPECT_FALSE(Element("w2").observed);
	EXPECT_EQ(host_.Store().Services().undo.closed, std::vector<std::string>{"Annotate Element"});
}

TEST_F(PlaceLabelTest, WithNothingSelectedAClickPlacesAFreeUnobservedLabel)
{
	sim::HostInputAct click;
	click.kind = sim::HostInputAct::Kind::Click;
	click.x = 7.0;
	click.y = 8.0;
	host_.Store().Input().Queue(click);
	RunLabelElement();
	ASSERT_EQ(Labels().size(), 1u);
	sim::HostElement* label = LabelAt(7.0, 8.0);
	ASSERT_NE(label, nullptr);
	EXPECT_FALSE(label->observed);
	EXPECT_TRUE(label->linked.empty());
	for (const char* name : {"w1", "w2", "w3", "t1"}) {
		EXPECT_TRUE(Element(name).linked.empty()) << name;
		EXPECT_FALSE(Element(name).observed) << name;
	}
	EXPECT_EQ(host_.Store().Services().undo.closed, std::vector<std::string>{"Annotate Element"});
	EXPECT_EQ(host_.Store().Input().queue.size(), 0u);

	// An escaped click places nothing and opens no step.
	RunLabelElement();
	// Nothing is queued for this second run, so the counts must stay at the one label and one step
	// of the first.
	EXPECT_EQ(Labels().size(), 1u);
	EXPECT_EQ(host_.Store().Services().undo.closed.size(), 1u);
}

TEST_F(PlaceLabelTest, ASelectedElementWithoutAWrapperGetsNoLabel)
{
	// Type 12 has no wrapper: the walk passes it by.
	ASSERT_TRUE(Play("select @t1 @n1\n"));
	RunLabelElement();
	EXPECT_EQ(Labels().size(), 1u);
	EXPECT_NE(LabelAt(5.0, 6.0), nullptr);
	EXPECT_TRUE(Element("n1").linked.empty());
	EXPECT_EQ(host_.Store().Services().undo.closed, std::vector<std::string>{"Annotate Element"});
	EXPECT_FALSE(host_.Store().Services().undo.open);
}

TEST_F(PlaceLabelTest, AMovedElementTakesItsLabelAlongAndGroupingStaysAsItWas)
{
	LabelThree();
	// Remembered before the move, because following a target must leave the host's group setting
	// as the user had it, whichever way it was.
	const bool suspended = host_.Store().Services().suspendGroups;
	ASSERT_TRUE(Play("move @w2 1,2\n"));
	EXPECT_NE(LabelAt(3.0, 3.0), nullptr);   // w2's label, moved by (1, 2)
	EXPECT_NE(LabelAt(11.0, 2.0), nullptr);  // w3's stays
	// The end was 2.0 + 1.2 = 3.2 and moves by 1 with the rest of the label.
	EXPECT_EQ(AsLabel(*LabelAt(3.0, 3.0)).end.x, 4.2);
	EXPECT_EQ(Calls("EditElements 1 DRAG"), 1u);
	EXPECT_EQ(host_.Store().Services().suspendGroups, suspended);

	// Rotated a quarter turn about the origin, the label's begin follows.
	ASSERT_TRUE(Play("rotate @t1 0,0 90\n"));
	sim::HostElement* turned = nullptr;
	for (sim::HostElement* label : Labels()) {
		// A quarter turn takes (x, y) to (-y, x), so t1's label goes from (5, 6) to (-6, 5).
		if (std::fabs(AsLabel(*label).begin.x + 6.0) < 1e-9 && std::fabs(AsLabel(*label).begin.y - 5.0) < 1e-9)
			turned = label;
	}
	EXPECT_NE(turned, nullptr);
}

TEST_F(PlaceLabelTest, AMovedWallTakesTheLabelsOfItsWindowsAndDoorsAlong)
{
	// An observed wall with a window and a door, each with a label linked to it.
	std::string project = Project;
	// The links hang on the window and the door, while only the wall is marked observed. Moving
	// the wall must therefore be carried on through its openings to their labels.
	project.insert(project.find("model\n"), "  wall @w4 layer=1 begin=0,20 end=6,20 thickness=0.3 height=3 observed\n"
											"  window @n4 layer=1 owner=@w4 position=2 width=0.9 height=1.2\n"
											"    link @l4\n"
											"  door @d4 layer=1 owner=@w4 position=5 width=1 height=2.1\n"
											"    link @l5\n"
											"  label @l4 layer=1 begin=2,21 end=3,21\n"
											"  label @l5 layer=1 begin=5,21 end=6,21\n");
	std::string error;
	ASSERT_TRUE(sim::ReadProjectFile(project, host_.Store(), error)) << error;
	// The project was read a second time, so the box the constructor gave w3 has to be set again.
	Element("w3").boundsBox = HostBox3D{10.0, 0.0, 12.0, 4.0, 0.0, 0.0};
	morvanix::theHost.Reset();
	ASSERT_TRUE(Play("select @w3\n"));
	RunLabelElement();
	ASSERT_NE(LabelAt(11.0, 2.0), nullptr);
	// The labels began at x = 2 and x = 5 and must follow by 2, to 4 and 7.
	ASSERT_TRUE(Play("move @w4 2,0\n"));
	EXPECT_NE(LabelAt(4.0, 21.0), nullptr);  // the window's
	EXPECT_NE(LabelAt(7.0, 21.0), nullptr);  // the door's
	EXPECT_EQ(LabelAt(2.0, 21.0), nullptr);
	// Other labels stay.
	EXPECT_NE(LabelAt(11.0, 2.0), nullptr);
	ASSERT_TRUE(Play("move @w3 1,0\n"));
	EXPECT_NE(LabelAt(12.0, 2.0), nullptr);
	EXPECT_NE(LabelAt(4.0, 21.0), nullptr);
}

TEST_F(PlaceLabelTest, TwoOperationsInOneBatchMoveEachLabelByItsOwnAndSkipReportedLabels)
{
	LabelThree();
	sim::HostElement* ofW3 = LabelAt(11.0, 2.0);
	ASSERT_NE(ofW3, nullptr);
	sim::HostServices& services = host_.Store().Services();
	Notify(-1, nullptr);
	// The host's current operation is set before each report, so each element has to be paired
	// with the operation in force when it is reported. By the end of the batch it has been reset
	// and could no longer be looked up.
	services.currentOperation = Drag(1.0, 0.0);
	Notify(4, &Element("w2"));
	services.currentOperation = Drag(0.0, 5.0);
	Notify(4, &Element("w3"));
	// w3's label is reported edited in the batch itself: it is not moved again.
	Notify(4, ofW3);
	services.currentOperation.reset();
	Notify(-2, nullptr);
	EXPECT_NE(LabelAt(3.0, 1.0), nullptr);
	// Had the label not been reported itself, w3's drag by (0, 5) would have taken it to (11, 7).
	EXPECT_NE(LabelAt(11.0, 2.0), nullptr);
	EXPECT_NE(LabelAt(5.0, 6.0), nullptr);
	// One call, for w2's label alone.
	EXPECT_EQ(Calls("EditElements 1 DRAG"), 1u);
}

TEST_F(PlaceLabelTest, ADeletedElementTakesItsLabelAlong)
{
	LabelThree();
	ASSERT_TRUE(Play("delete @w3\n"));
	EXPECT_EQ(Labels().size(), 2u);
	EXPECT_EQ(LabelAt(11.0, 2.0), nullptr);
	EXPECT_TRUE(host_.Store().Elements().deletedLinks.empty());

	// A linked label deleted in the same batch is not deleted again.
	sim::HostElement* ofT1 = LabelAt(5.0, 6.0);
	// The heads are copied first: removing the label below ends the life of the element ofT1
	// points to, yet its deletion is still to be reported.
	const ElementHeadRecord textHead = Element("t1").record.head;
	const ElementHeadRecord labelHead = ofT1->record.head;
	// Entered by hand, because t1 is only reported as deleted and stays in the store; the follower
	// finds the deleted element's links here.
	host_.Store().Elements().deletedLinks[GuidOf(Element("t1"))] = Element("t1").linked;
	host_.Store().Elements().Remove(PlanDatabase, LabelType, labelHead.index);
	host_.ClearCallLog();
	Notify(-1, nullptr);
	// Sent directly rather than through Notify, which needs an element that still exists.
	EXPECT_EQ(sim::HostDrivers(host_).NotifyElement(5, textHead), NoError);
	EXPECT_EQ(sim::HostDrivers(host_).NotifyElement(5, labelHead), NoError);
	Notify(-2, nullptr);
	EXPECT_EQ(Calls("DeleteElements 1"), 0u);
	// Of the three labels, w3's went with its wall and t1's was removed by the test itself,
	// leaving w2's.
	EXPECT_EQ(Labels().size(), 1u);
}

TEST_F(PlaceLabelTest, ABeginWithoutItsEndIsForgottenByTheNextBegin)
{
	LabelThree();
	sim::HostServices& services = host_.Store().Services();
	Notify(-1, nullptr);
	services.currentOperation = Drag(1.0, 0.0);
	Notify(4, &Element("w2"));
	// This second begin discards the drag noted for w2, so the end that follows has nothing to
	// carry out and the label stays at (2, 1).
	Notify(-1, nullptr);
	services.currentOperation.reset();
	Notify(-2, nullptr);
	EXPECT_NE(LabelAt(2.0, 1.0), nullptr);
	EXPECT_EQ(Calls("EditElements 1 DRAG"), 0u);
}

}  // namespace

}  // namespace place_label_test
}  // namespace
