// The project's specification as the user changes it: a palette compared against the one the
// project leaves is emptied, the flag is stored with the path, and the review report of a
// specification named by its extension alone, or whose report place is taken, is written or
// refused with its name.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "addon/AnnotationList.h"
#include "addon/AnnotationMenu.h"
#include "addon/AnnotationPalette.h"
#include "addon/Preconditions.h"
#include "framework/core/events/Event.h"
#include "framework/core/host/Host.h"
#include "framework/model/drawings/Project.h"
#include "platform/api/ProjectRecords.h"
#include "sim/host/HostElements.h"
#include "sim/host/project/PlacedAnnotations.h"
#include "tests/addon/ExchangeFixture.h"

namespace {
namespace specification_change_test {

using sim::HostDatabase;
using zellink::AnnotationPalette;

constexpr UInt8 TextType = 15;
const HostDatabase PlanDatabase{1, 0, 0};

class SpecificationChangeTest : public addontest::ExchangeTest {
protected:
	SpecificationChangeTest()
	{
		DGTest::ClearDialogs();
		host_.Store().Preferences().projectPath = "C:\\Projects\\House.pln";
		IO::MachineFolder::MakeLinuxFolders(machine_.DriveC("Projects"));
		WriteText(machine_.DriveC("Projects/House.pln"), "project");
		host_.Store().Services().projectNotes[ProjectNotesNameOffset] = "P";
		text_ = PlaceClause(PlanDatabase, 110);
	}
	~SpecificationChangeTest() override
	{
		DGTest::ClearDialogs();
		DGTest::ClearAlerts();
	}

	// Publishes the tool's event as the menu does, inside a fresh callback.
	bool Run(const char (&code)[5])
	{
		morvanix::theHost.Reset();
		morvanix::Event event(morvanix::EventSpec(zellink::AnnotationMenu::EventClass, FourCharCode(code)));
		return addon_->Publish(event);
	}
	std::string Block()
	{
		return host_.Store().Elements().Find(PlanDatabase, TextType, text_)->userData->bytes;
	}
	// The palette showing the placed text as changed, as Update Annotation leaves it.
	AnnotationPalette& ShowPalette()
	{
		morvanix::theHost.GetProject()->ReleaseCachedParts();
		std::unique_ptr<zellink::AnnotationList> list(new zellink::AnnotationList);
		list->Gather(nullptr);
		zellink::Annotation& record = list->At(0);
		record.originalDisplayTitle = "Facing brickwork <type A>";
		for (auto& group : record.GetLinks())
			for (zellink::Annotation::LinkedElement& entry : group.second)
				entry.state = zellink::Changed;
		list->SetChanges(true);
		AnnotationPalette& palette = *AnnotationPalette::Create();
		palette.SetAnnotations(std::move(list), true);
		palette.Show(true);
		return palette;
	}

	Int32 text_ = 0;
};

// What the palette lists was compared against the specification as it was when it was filled:
// once one is chosen, another or the same file again (which may have been revised since), nothing
// of it is left to act on; no choice leaves the palette as it was.
TEST_F(SpecificationChangeTest, ChoosingASpecificationEmptiesThePalette)
{
	struct Case {
		const char* name;
		const char* answer;
		bool emptied;
	};
	const Case cases[] = {
		{"cancelled in the annotator", "cancel", false},
		{"the same specification again", "spec C:\\Specs\\House.zsp", true},
		{"another specification", "spec C:\\Specs\\Other.zsp", true},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		zellink::FindPrefs()->specificationPath = "C:\\Specs\\House.zsp";
		AnnotationPalette& palette = ShowPalette();
		ASSERT_EQ(palette.GetList()->Size(), 1u);
		Script({c.answer});
		EXPECT_TRUE(Run("SELS"));
		EXPECT_EQ(palette.GetList()->Size(), c.emptied ? 0u : 1u);
		EXPECT_EQ(palette.IsVisible(), !c.emptied);
		EXPECT_TRUE(DGTest::ShownAlerts().empty());
	}
	// Shown again by Update Annotation, the palette lists what the new specification says.
	EXPECT_STREQ(zellink::FindPrefs()->specificationPath.CStr(), "C:\\Specs\\Other.zsp");
	// The placed text keeps the clause it had: nothing of the specification left was written.
	EXPECT_NE(Block().find("<originalDisplayTitle>Clause 110 text</originalDisplayTitle>"), std::string::npos);
}

// Stored with the chosen path: reopened where the file has gone, the project says that its
// specification cannot be found, also when the path was stored without its flag before.
TEST_F(SpecificationChangeTest, AChosenSpecificationThatHasGoneIsMissingNotUnchosen)
{
	zellink::ZelRovePrefs* prefs = zellink::FindPrefs();
	prefs->specificationPath.Clear();
	prefs->isSpecification = false;
	Script({"spec C:\\Specs\\Gone.zsp"});
	EXPECT_TRUE(Run("SELS"));
	EXPECT_TRUE(prefs->isSpecification);

	const char gone[] = "The specification selected for this project cannot be found. Click OK to locate the "
						"specification now";
	morvanix::String path;
	for (const bool flag : {true, false}) {
		SCOPED_TRACE(flag ? "stored with its flag" : "stored without it");
		DGTest::ClearAlerts();
		prefs->isSpecification = flag;
		DGTest::QueueAlertAnswer(2);
		EXPECT_FALSE(zellink::EnsureSpecification(path, false));
		EXPECT_EQ(AlertTexts(), std::vector<std::string>{gone});
	}
	// Asked again after a cancel, it is still missing, not unchosen.
	DGTest::ClearAlerts();
	DGTest::QueueAlertAnswer(2);
	EXPECT_FALSE(zellink::EnsureSpecification(path, false));
	EXPECT_EQ(AlertTexts(), std::vector<std::string>{gone});
}

// A specification named by its extension alone: the report is ".zaderi" beside it. Whatever is in
// the way of the report, or keeps it from being written, is named, and nothing is sent.
TEST_F(SpecificationChangeTest, TheReviewReportIsWrittenOrItsNameIsTold)
{
	IO::MachineFolder::MakeLinuxFolders(machine_.DriveC("Specs2"));
	WriteText(machine_.DriveC("Specs2/.spec"), "[clause]\n");
	zellink::FindPrefs()->specificationPath = "C:\\Specs2\\.spec";
	EXPECT_TRUE(Run("RVWA"));
	zelwin::WaitShellChildren();
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
	const std::string report = ReadText(machine_.DriveC("Specs2/.zaderi"));
	EXPECT_EQ(report.find("<?xml"), 0u);
	EXPECT_NE(report.find("<zelPath>C:\\Specs2\\.spec</zelPath>"), std::string::npos) << report;
	EXPECT_EQ(ReadText(machine_.DriveC("Specs2/.spec")), "[clause]\n");
	EXPECT_NE(Log().find("shown displayReport"), std::string::npos) << Log();

	// Trailing dots go as the file layer drops them: "Office..spec" reports to "Office.zaderi".
	WriteText(machine_.DriveC("Specs2/Office..spec"), "[clause]\n");
	zellink::FindPrefs()->specificationPath = "C:\\Specs2\\Office..spec";
	EXPECT_TRUE(Run("RVWA"));
	zelwin::WaitShellChildren();
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
	EXPECT_TRUE(Exists(machine_.DriveC("Specs2/Office.zaderi")));

	// A folder where the report belongs.
	std::remove(sim::SessionPlayer::AnnotatorLogPath().c_str());
	IO::MachineFolder::MakeLinuxFolders(machine_.DriveC("Specs/House.zaderi"));
	zellink::FindPrefs()->specificationPath = "C:\\Specs\\House.zsp";
	EXPECT_TRUE(Run("RVWA"));
	zelwin::WaitShellChildren();
	EXPECT_EQ(AlertTexts(), std::vector<std::string>{"The review report cannot be written: \"C:\\Specs\\House.zaderi\" "
													 "is in the way. Please move or remove it, then try again."});
	EXPECT_EQ(DGTest::ShownAlerts()[0].kind, -1);
	EXPECT_EQ(Log(), "");
}

}  // namespace specification_change_test
}  // namespace
