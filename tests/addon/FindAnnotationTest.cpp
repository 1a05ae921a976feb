// Find Annotation and Update Annotation through the stand-in annotator: the messages when there is
// nothing to compare or nothing to update, the states the answer sets, the answers the run passes
// over without a word, and the text request that Find asks first.
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "addon/Annotation.h"
#include "addon/AnnotationList.h"
#include "addon/AnnotationMenu.h"
#include "addon/AnnotationPalette.h"
#include "framework/core/events/Event.h"
#include "framework/core/host/Host.h"
#include "platform/dg/Alert.h"
#include "platform/dg/DialogManager.h"
#include "sim/host/HostServices.h"
#include "sim/host/project/PlacedAnnotations.h"
#include "sim/host/project/ProjectFile.h"
#include "tests/addon/ExchangeFixture.h"
#include "tests/support/SourceText.h"

namespace {
namespace find_annotation_test {

namespace {

using sim::HostDatabase;
using sim::PlacedAnnotations;
using zellink::Annotation;

const HostDatabase PlanDatabase{1, 0, 0};
constexpr UInt16 RequestDialogId = 32600;

const char NoAnnotations[] = "There aren't any Zel annotations in this project yet";
const char UpToDate[] = "All the Zel annotations in this project are up-to-date";
const char NoneFound[] =
	"No Zel annotations matching the specified text were found in this project. Try reducing the number of words to "
	"be found (if possible)";
const char Unreadable[] = "Some Zel annotations in this project could not be read. They have been left as they are";
const char NoClauseSelected[] = "Please select a clause to be displayed first";
const char FaultyData[] =
	"The Zel Annotator has either failed to respond or delivered faulty data. Please note the actions that led to "
	"this problem and report them to support@duvuzuzivurez.com.";

class FindAnnotationTest : public addontest::ExchangeTest {
protected:
	FindAnnotationTest()
	{
		host_.Store().Preferences().projectPath = "C:\\Projects\\House.pln";
		IO::MachineFolder::MakeLinuxFolders(machine_.DriveC("Projects"));
		WriteText(machine_.DriveC("Projects/House.pln"), "project");
		DGTest::ClearDialogs();
	}
	~FindAnnotationTest() override { DGTest::ClearDialogs(); }

	// The fixture specification's clause 110 as it was placed.
	static PlacedAnnotations::Clause Brickwork()
	{
		PlacedAnnotations::Clause clause;
		clause.section = "F10";
		clause.code = "F10/110";
		clause.number = "110";
		clause.revision = "2";
		clause.zelTitle = "Clay facing brickwork";
		clause.hiddenNumber = "H110";
		clause.originalDisplayTitle = "Facing brickwork <type A>";
		clause.modelDisplayTitle = clause.originalDisplayTitle;
		return clause;
	}
	void Place(const PlacedAnnotations::Clause& clause)
	{
		PlacedAnnotations::PlaceText(host_.Store(), PlanDatabase, clause.modelDisplayTitle,
									 PlacedAnnotations::RecordText(clause));
	}

	bool Run(const char (&code)[5])
	{
		morvanix::theHost.Reset();
		morvanix::Event event(morvanix::EventSpec(zellink::AnnotationMenu::EventClass, FourCharCode(code)));
		return addon_->Publish(event);
	}
	// Find with the text typed in the request (OK), or cancelled.
	bool Find(const std::string& text, bool cancel = false)
	{
		DGTest::DialogAct type;
		type.kind = DGTest::DialogAct::Type;
		type.item = 4;
		type.text = text;
		DGTest::QueueDialogAct(RequestDialogId, type);
		DGTest::DialogAct click;
		click.item = cancel ? 2 : 1;
		DGTest::QueueDialogAct(RequestDialogId, click);
		return Run("FNDL");
	}
	std::vector<std::string> AlertTexts()
	{
		std::vector<std::string> texts;
		for (const DGTest::ShownAlert& alert : DGTest::ShownAlerts())
			texts.push_back(alert.largeText);
		return texts;
	}
	std::size_t Retrievals() const
	{
		const std::string log = Log();
		std::size_t count = 0;
		for (std::size_t at = log.find("command retrieveClause"); at != std::string::npos;
			 at = log.find("command retrieveClause", at + 1))
			++count;
		return count;
	}
	zellink::AnnotationPalette* Palette() { return zellink::AnnotationPalette::Get(); }
	UInt32 StateOf(const char* hiddenNumber)
	{
		const zellink::AnnotationList* list = Palette()->GetList();
		const Annotation* record = list != nullptr ? list->FindByHiddenNumber(hiddenNumber) : nullptr;
		return record != nullptr ? record->GetState() : 99u;
	}
};

TEST_F(FindAnnotationTest, NothingToCompareIsSaidAndNothingIsSent)
{
	EXPECT_TRUE(Run("UPTL"));
	EXPECT_TRUE(Find(""));
	ASSERT_EQ(AlertTexts(), (std::vector<std::string>{NoAnnotations, NoAnnotations}));
	EXPECT_EQ(DGTest::ShownAlerts()[0].kind, -3);
	EXPECT_EQ(DGTest::ShownAlerts()[0].title, "Notification");

	Place(Brickwork());
	DGTest::ClearAlerts();
	EXPECT_TRUE(Find("zzz"));
	EXPECT_EQ(AlertTexts(), std::vector<std::string>{NoneFound});
	EXPECT_EQ(Retrievals(), 0u);
	// The gathering showed in the run's window, which is closed again.
	EXPECT_EQ(Progress().title, "Update Annotation");
	EXPECT_EQ(Progress().phases, 3);
	EXPECT_FALSE(Progress().open);

	// Cancelled: not a word, nothing sent.
	DGTest::ClearAlerts();
	EXPECT_TRUE(Find("brick", true));
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
	EXPECT_EQ(Retrievals(), 0u);
	EXPECT_EQ(DGTest::QueuedActs(), 0u);
	EXPECT_TRUE(DGTest::DialogFailures().empty());
	EXPECT_EQ(Palette()->GetList(), nullptr);
}

TEST_F(FindAnnotationTest, UpToDateProjectHidesThePaletteWhileFindListsEverything)
{
	Place(Brickwork());
	PlacedAnnotations::Clause accepted = PlacedAnnotations::Numbered(120);
	accepted.isAccepted = true;
	Place(accepted);

	EXPECT_TRUE(Run("UPTL"));
	EXPECT_EQ(AlertTexts(), std::vector<std::string>{UpToDate});
	EXPECT_EQ(Retrievals(), 1u);
	EXPECT_FALSE(Palette()->IsVisible());
	ASSERT_NE(Palette()->GetList(), nullptr);
	EXPECT_TRUE(Palette()->IsUpdateMode());
	EXPECT_EQ(StateOf("H110"), zellink::Current);
	EXPECT_EQ(StateOf("H120"), zellink::Ignored);

	DGTest::ClearAlerts();
	EXPECT_TRUE(Find(""));
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
	EXPECT_TRUE(Palette()->IsVisible());
	EXPECT_FALSE(Palette()->IsUpdateMode());
	EXPECT_EQ(Palette()->GetList()->Size(), 2u);

	// A search text narrows the list, letter case aside.
	EXPECT_TRUE(Find("FACING"));
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
	ASSERT_EQ(Palette()->GetList()->Size(), 1u);
	EXPECT_STREQ((*Palette()->GetList())[0].hiddenNumber.CStr(), "H110");
	EXPECT_EQ(Retrievals(), 3u);
}

TEST_F(FindAnnotationTest, TheAnswerSetsEachElementsState)
{
	WriteText(machine_.DriveC("Specs/House.zsp"),
			  "[clause]\nsection=F10\ncode=F10/110\nnumber=110\nrevision=2\ntitle=Clay facing brickwork\n"
			  "hiddenNumber=H110\ntext=Facing brickwork <type A>\n"
			  "[clause]\nsection=F10\ncode=F10/120\nnumber=120\nrevision=1\ntitle=Mortar\nhiddenNumber=H120\n"
			  "text=Mortar 1:1:6\n"
			  "[clause]\nsection=F10\ncode=F10/140\nnumber=140\nrevision=1\ntitle=\nhiddenNumber=H140\n"
			  "text=Ties\n");
	struct Case {
		const char* hiddenNumber;
		void (*edit)(PlacedAnnotations::Clause&);
		UInt32 state;
	};
	const Case cases[] = {
		// Only the letter case differs from the specification.
		{"H110", [](PlacedAnnotations::Clause& c) { c.zelTitle = "CLAY FACING brickwork"; c.code = "f10/110"; },
		 zellink::Current},
		{"H120", [](PlacedAnnotations::Clause& c) { c.revision = "0"; }, zellink::Changed},
		// The answer omits it.
		{"H130", [](PlacedAnnotations::Clause&) {}, zellink::Deleted},
		// The answer names it with an empty title, which is dropped.
		{"H140", [](PlacedAnnotations::Clause&) {}, zellink::Deleted},
	};
	for (const Case& c : cases) {
		PlacedAnnotations::Clause clause = c.hiddenNumber == std::string("H110") ? Brickwork()
											   : PlacedAnnotations::Numbered(std::stoi(c.hiddenNumber + 1));
		c.edit(clause);
		Place(clause);
	}
	EXPECT_TRUE(Run("UPTL"));
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
	EXPECT_TRUE(Palette()->IsVisible());
	EXPECT_TRUE(Palette()->IsUpdateMode());
	EXPECT_TRUE(Palette()->GetList()->HasChanges());
	for (const Case& c : cases)
		EXPECT_EQ(StateOf(c.hiddenNumber), c.state) << c.hiddenNumber;
}

TEST_F(FindAnnotationTest, AnAnswerThatIsNotTheOneExpectedEndsTheRunSilently)
{
	PlacedAnnotations::Clause changed = Brickwork();
	changed.revision = "1";
	Place(changed);
	for (const char* line : {"double", "wrongid", "status clauseNotFound", "nolist"}) {
		SCOPED_TRACE(line);
		Script({line});
		// Under another identity the answer is not this run's: the wait goes on until given up.
		if (std::string(line) == "wrongid")
			Progress().cancelQueue.push_back(6);
		const std::size_t before = Retrievals();
		EXPECT_TRUE(Run("UPTL"));
		EXPECT_EQ(Retrievals(), before + 1);
		EXPECT_TRUE(DGTest::ShownAlerts().empty());
		EXPECT_EQ(Palette()->GetList(), nullptr);
		EXPECT_FALSE(Progress().open);
	}
	// The same project with a plain answer does reach the palette.
	Script({});
	EXPECT_TRUE(Run("UPTL"));
	ASSERT_NE(Palette()->GetList(), nullptr);
	EXPECT_EQ(StateOf("H110"), zellink::Changed);
}

TEST_F(FindAnnotationTest, AClauseWithABlankNumberIsFaultyData)
{
	WriteText(machine_.DriveC("Specs/House.zsp"),
			  "[clause]\nsection=F10\ncode=F10/110\nnumber=  \nrevision=2\ntitle=Clay facing brickwork\n"
			  "hiddenNumber=H110\ntext=Facing brickwork <type A>\n");
	Place(Brickwork());
	EXPECT_TRUE(Run("UPTL"));
	EXPECT_EQ(AlertTexts(), std::vector<std::string>{FaultyData});
	EXPECT_EQ(Palette()->GetList(), nullptr);
}

}  // namespace

namespace {

TEST_F(FindAnnotationTest, TheCurrentDrawingIsCurrentAgainAfterEitherCommand)
{
	Place(Brickwork());
	sim::PlacedAnnotations::Place(host_.Store(), 20, 2);
	sim::HostServices& services = host_.Store().Services();
	services.currentDatabase = PlanDatabase;
	EXPECT_TRUE(Run("UPTL"));
	EXPECT_EQ(services.currentDatabase, PlanDatabase);
	ASSERT_NE(Palette()->GetList(), nullptr);
	EXPECT_EQ(Palette()->GetList()->Size(), 3u);
	// Ended early: nothing matches, or the request is cancelled.
	EXPECT_TRUE(Find("zzz"));
	EXPECT_EQ(services.currentDatabase, PlanDatabase);
	EXPECT_TRUE(Find("", true));
	EXPECT_EQ(services.currentDatabase, PlanDatabase);
}

}  // namespace

namespace {

std::string DemoProjectText()
{
	return zeltest::SourceText("sim/host/projects/demo.zrp");
}

// The demo project whose text @t1 holds a record with one bit flipped (a closing tag in another
// letter case): neither Update, Find nor View Clause may take the record away or call the
// project up to date.
TEST_F(FindAnnotationTest, ADamagedRecordOfTheDemoProjectOutlivesEveryGathering)
{
	std::string project = DemoProjectText();
	ASSERT_FALSE(project.empty());
	const std::string sound = "<code>04/10</code>";
	const std::size_t at = project.find(sound);
	ASSERT_NE(at, std::string::npos);
	project[at + sound.size() - 5] = 'C';
	std::string error;
	ASSERT_TRUE(sim::ReadProjectFile(project, host_.Store(), error)) << error;
	// Every other clause of the project is as the specification has it.
	WriteText(machine_.DriveC("Specs/House.zsp"),
			  "[clause]\nsection=04\ncode=04/10\nnumber=10\nrevision=2\ntitle=Brick walls\nhiddenNumber=H0410\n"
			  "text=Brick walls\n"
			  "[clause]\nsection=05\ncode=05/30\nnumber=30\nrevision=1\ntitle=Steel frame\nhiddenNumber=H0530\n"
			  "text=Steel frame\n");
	const sim::HostDatabase plan{1, 0, 0};
	auto storedBlock = [&]() -> std::string {
		const sim::HostElement* text = host_.Store().Elements().Find(plan, sim::NameGuid("t1"));
		return text != nullptr && text->userData.has_value() ? text->userData->bytes : std::string("(none)");
	};
	const std::string before = storedBlock();
	ASSERT_NE(before.find("<code>04/10</Code>"), std::string::npos);
	const std::string savedBefore = sim::WriteProjectFile(host_.Store());

	host_.ClearCallLog();
	EXPECT_TRUE(Run("UPTL"));
	EXPECT_EQ(AlertTexts(), std::vector<std::string>{Unreadable});
	EXPECT_FALSE(Palette()->IsVisible());
	EXPECT_EQ(StateOf("H0530"), zellink::Current);
	EXPECT_EQ(storedBlock(), before);

	// Find lists what reads, then says that not all did.
	DGTest::ClearAlerts();
	EXPECT_TRUE(Find(""));
	EXPECT_EQ(AlertTexts(), std::vector<std::string>{Unreadable});
	EXPECT_TRUE(Palette()->IsVisible());
	EXPECT_EQ(Palette()->GetList()->Size(), 1u);
	EXPECT_EQ(storedBlock(), before);

	// @t1 is selected: View Clause finds no clause there that reads, and says so rather than that
	// nothing is selected; its block stays.
	DGTest::ClearAlerts();
	EXPECT_TRUE(Run("VWCL"));
	EXPECT_EQ(AlertTexts(), std::vector<std::string>{Unreadable});
	EXPECT_EQ(storedBlock(), before);

	EXPECT_EQ(host_.CountCalls("SetElementUserData"), 0u);
	EXPECT_EQ(sim::WriteProjectFile(host_.Store()), savedBefore);
}

// A project whose only record does not read is not said to be without annotations, nor without a
// match for a word of that record.
TEST_F(FindAnnotationTest, AProjectOfUnreadableRecordsIsNotCalledEmpty)
{
	std::string record = PlacedAnnotations::RecordText(Brickwork());
	record.resize(record.size() - 3);
	PlacedAnnotations::PlaceText(host_.Store(), PlanDatabase, "cut", record);
	EXPECT_TRUE(Run("UPTL"));
	EXPECT_TRUE(Find(""));
	EXPECT_TRUE(Find("brick"));
	EXPECT_EQ(AlertTexts(), (std::vector<std::string>{Unreadable, Unreadable, Unreadable}));
	EXPECT_EQ(Retrievals(), 0u);
}

}  // namespace

}  // namespace find_annotation_test
}  // namespace
