// The tools that need only gathering: View Clause, Guidance Notes and Manufacturer Info (what
// they send from the selection), Restore Ignored Clauses (what it rewrites, its step and its
// messages) and Review Annotation (the report file and the display command); a few runs go
// through the stand-in annotator.
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "addon/Annotation.h"
#include "addon/AnnotationMenu.h"
#include "addon/CommandList.h"
#include "addon/DisplayClause.h"
#include "addon/RestoreIgnored.h"
#include "addon/ReviewAnnotation.h"
#include "framework/core/events/Event.h"
#include "framework/core/files/DataBufferOut.h"
#include "framework/core/host/Host.h"
#include "framework/core/xml/XMLWriter.h"
#include "framework/model/attributes/Layer.h"
#include "framework/model/drawings/Project.h"
#include "framework/ui/progress/ProgressWindow.h"
#include "platform/api/HostApi.h"
#include "platform/io/File.h"
#include "sim/host/HostAttributes.h"
#include "sim/host/HostElements.h"
#include "sim/host/project/PlacedAnnotations.h"
#include "tests/addon/ExchangeFixture.h"
#include "tests/addon/PlainLabel.h"

namespace {
namespace annotation_tools_test {

namespace {

using sim::HostDatabase;
using sim::PlacedAnnotations;
using zellink::Annotation;

constexpr UInt8 TextType = 15;
const HostDatabase PlanDatabase{1, 0, 0};

const char SelectClauseFirst[] = "Please select a clause to be displayed first";
const char NoAnnotations[] = "There aren't any Zel annotations in this project yet";
const char NoneIgnored[] = "No clauses are ignored in this project";
const char Failed[] =
	"One or more annotations failed to update. Please ensure that the annotations are in your workspace and "
	"editable.";
const char RestoreQuestion[] =
	"If any annotations in this project are set to ignore updates, this tool will allow them to be updated again. Do "
	"you with to proceed?";

// Takes every request ahead of the communicator and keeps what it would have sent.
class Requests : public morvanix::Subscriber {
public:
	Requests() { SetPriority(65535); }
	void GetEventSpecs(morvanix::EventSpecList& specs) const override
	{
		specs.push_back(morvanix::EventSpec(zellink::AnnotationMenu::EventClass, zellink::CommandList::EventCode));
	}
	bool Dispatch(morvanix::Event& event) override
	{
		auto* request = dynamic_cast<zellink::CommandList*>(&event);
		if (request == nullptr)
			return false;
		morvanix::String text;
		{
			morvanix::DataBufferOut out(text);
			morvanix::XMLWriter writer(&out);
			EXPECT_TRUE(writer.Write(request, false, true, true, true));
		}
		sent.push_back(text.CStr());
		withReceiver.push_back(request->GetReceiver() != nullptr);
		withWindow.push_back(static_cast<bool>(request->progress));
		return true;
	}

	std::vector<std::string> sent;
	std::vector<bool> withReceiver;
	std::vector<bool> withWindow;
};

class AnnotationToolsTest : public addontest::ExchangeTest {
protected:
	AnnotationToolsTest()
	{
		addon_->Subscribe(&requests_);
		host_.Store().Preferences().projectPath = "C:\\Projects\\House.pln";
		IO::MachineFolder::MakeLinuxFolders(machine_.DriveC("Projects"));
		WriteText(machine_.DriveC("Projects/House.pln"), "project");
	}
	~AnnotationToolsTest() override
	{
		addon_->Unsubscribe(&requests_);
	}

	// An annotated text on the plan showing the clause (accepted when asked); its GUID.
	GS::Guid Place(Int64 clause, bool accepted = false, const std::string& content = "")
	{
		PlacedAnnotations::Clause record = PlacedAnnotations::Numbered(clause);
		record.isAccepted = accepted;
		const Int32 index = PlacedAnnotations::PlaceText(host_.Store(), PlanDatabase,
														 content.empty() ? record.modelDisplayTitle : content,
														 PlacedAnnotations::RecordText(record));
		indexes_.push_back(index);
		return GuidOf(index);
	}
	GS::Guid GuidOf(Int32 index, UInt8 type = TextType)
	{
		GS::Guid guid;
		std::memcpy(static_cast<void*>(&guid), host_.Store().Elements().Find(PlanDatabase, type, index)->record.head.guid,
					sizeof guid);
		return guid;
	}
	sim::HostElement* Stored(Int32 index) { return host_.Store().Elements().Find(PlanDatabase, TextType, index); }
	std::string Block(Int32 index)
	{
		const sim::HostElement* element = Stored(index);
		return element->userData ? element->userData->bytes : std::string();
	}
	void Select(const std::vector<GS::Guid>& guids) { host_.Store().Elements().Select(PlanDatabase, guids); }

	// Publishes the tool's event as the menu does, inside a fresh callback.
	bool Run(const char (&code)[5])
	{
		morvanix::theHost.Reset();
		morvanix::Event event(morvanix::EventSpec(zellink::AnnotationMenu::EventClass, FourCharCode(code)));
		return addon_->Publish(event);
	}
	std::vector<std::string> AlertTexts()
	{
		std::vector<std::string> texts;
		for (const DGTest::ShownAlert& alert : DGTest::ShownAlerts())
			texts.push_back(alert.largeText);
		return texts;
	}
	sim::HostUndoSteps& Undo() { return host_.Store().Services().undo; }
	std::string Report(const std::string& name) { return ReadText(machine_.DriveC("Specs/" + name)); }

	Requests requests_;
	std::vector<Int32> indexes_;
};

// The member of a sent command, "" when absent.
std::string Member(const std::string& sent, const std::string& name)
{
	const std::string open = "<" + name + ">";
	const std::size_t at = sent.find(open);
	if (at == std::string::npos)
		return std::string();
	const std::size_t end = sent.find("</" + name + ">", at);
	return sent.substr(at + open.size(), end - at - open.size());
}

TEST_F(AnnotationToolsTest, ViewClauseSendsTheFirstSelectedAnnotationOrSaysToSelectOne)
{
	const GS::Guid first = Place(7);
	const GS::Guid second = Place(7);
	const GS::Guid other = Place(8);
	Place(9, true);
	(void)other;

	// One of a clause, then two of it: the same command.
	Select({first});
	EXPECT_TRUE(Run("VWCL"));
	Select({first, second});
	EXPECT_TRUE(Run("VWCL"));
	ASSERT_EQ(requests_.sent.size(), 2u);
	EXPECT_EQ(requests_.sent[0], requests_.sent[1]);
	EXPECT_NE(requests_.sent[0].find("<displayClause commandID=\"1\">"), std::string::npos) << requests_.sent[0];
	EXPECT_EQ(Member(requests_.sent[0], "hiddenNumber"), "H7");
	EXPECT_EQ(Member(requests_.sent[0], "zelPath"), "C:\\Specs\\House.zsp");
	EXPECT_EQ(Member(requests_.sent[0], "modelPath"), "C:\\Projects\\House.pln");
	EXPECT_FALSE(requests_.withReceiver[0]);
	// No acceptance mark leaves with a command.
	EXPECT_EQ(requests_.sent[0].find("isAccepted"), std::string::npos);
	EXPECT_TRUE(DGTest::ShownAlerts().empty());

	// The selection's order does not matter: the gathering's does, labels first.
	Select({other, first});
	EXPECT_TRUE(Run("VWCL"));
	EXPECT_EQ(Member(requests_.sent.back(), "hiddenNumber"), "H7");
	addontest::PlainLabel::Register();
	const Int32 label = PlacedAnnotations::PlaceLabel(host_.Store(), PlanDatabase,
													  PlacedAnnotations::RecordText(PlacedAnnotations::Numbered(5)));
	Select({first, GuidOf(label, addontest::PlainLabel::TypeID)});
	EXPECT_TRUE(Run("VWCL"));
	EXPECT_EQ(Member(requests_.sent.back(), "hiddenNumber"), "H5");

	// Nothing annotated selected: the message, nothing sent.
	requests_.sent.clear();
	Select({});
	EXPECT_TRUE(Run("VWCL"));
	EXPECT_TRUE(requests_.sent.empty());
	ASSERT_EQ(AlertTexts(), std::vector<std::string>{SelectClauseFirst});
	EXPECT_EQ(DGTest::ShownAlerts()[0].kind, -1);
	EXPECT_EQ(DGTest::ShownAlerts()[0].title, "Error");
}

TEST_F(AnnotationToolsTest, GuidanceAndManufacturerInfoGoWithOrWithoutAnAnnotation)
{
	const GS::Guid placed = Place(7);
	struct Case {
		char code[5];
		const char* tag;
	};
	for (const Case& c : {Case{"GDNC", "displayGuidance"}, Case{"MANU", "displayManufacturerInfo"}}) {
		SCOPED_TRACE(c.code);
		requests_.sent.clear();
		Select({});
		EXPECT_TRUE(Run(c.code));
		Select({placed});
		EXPECT_TRUE(Run(c.code));
		ASSERT_EQ(requests_.sent.size(), 2u);
		// Nothing selected: the paths only.
		const std::string& bare = requests_.sent[0];
		EXPECT_NE(bare.find(std::string("<") + c.tag + " commandID=\"1\">"), std::string::npos) << bare;
		EXPECT_EQ(Member(bare, "zelPath"), "C:\\Specs\\House.zsp");
		EXPECT_EQ(bare.find("<annotation>"), std::string::npos);
		EXPECT_EQ(Member(requests_.sent[1], "hiddenNumber"), "H7");
		EXPECT_TRUE(DGTest::ShownAlerts().empty());
	}
}

TEST_F(AnnotationToolsTest, WithoutACurrentDatabaseOrAnAnnotatorNothingIsDone)
{
	Select({Place(7)});
	Place(8, true);
	const std::vector<std::string> blocks = {Block(indexes_[0]), Block(indexes_[1])};
	const char codes[][5] = {"VWCL", "GDNC", "MANU", "RSIG", "RVWA"};
	host_.Store().Services().FailCall("Database GDAT", HostErrMissing);
	for (const auto& code : codes)
		EXPECT_TRUE(Run(code)) << code;
	host_.Store().Services().callFailures.clear();
	EXPECT_TRUE(requests_.sent.empty());
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
	EXPECT_TRUE(Undo().closed.empty());
	EXPECT_FALSE(Exists(machine_.DriveC("Specs/House.zaderi")));

	// No annotator: its message, and nothing else.
	EXPECT_TRUE(morvanix::WriteRegistryString("Tyr Ltd.", "Zel Tools\\Zel Annotator", "WinAPIInstallPath", "", false,
											  morvanix::RegistryNativeView));
	zellink::FindPrefs()->annotatorPath.Clear();
	zellink::FindPrefs()->annotatorValid = false;
	const char needAnnotator[][5] = {"VWCL", "GDNC", "MANU", "RVWA"};
	for (const auto& code : needAnnotator) {
		DGTest::ClearAlerts();
		EXPECT_TRUE(Run(code));
		EXPECT_EQ(DGTest::ShownAlerts().size(), 1u) << code;
	}
	EXPECT_TRUE(requests_.sent.empty());
	EXPECT_EQ(Block(indexes_[0]), blocks[0]);
	EXPECT_EQ(Block(indexes_[1]), blocks[1]);
}

TEST_F(AnnotationToolsTest, DisplayCommandsReachTheAnnotator)
{
	addon_->Unsubscribe(&requests_);
	Select({Place(110)});
	// The stand-in annotator knows the specification's clauses by hidden number only for
	// retrieval; a display command is logged with the number it carries.
	EXPECT_TRUE(Run("GDNC"));
	// Nothing is awaited: the next request would write the command file under this one.
	zelwin::WaitShellChildren();
	EXPECT_TRUE(Run("VWCL"));
	zelwin::WaitShellChildren();
	const std::string log = Log();
	EXPECT_NE(log.find("shown displayGuidance H110"), std::string::npos) << log;
	EXPECT_NE(log.find("shown displayClause H110"), std::string::npos) << log;
	addon_->Subscribe(&requests_);
}

TEST_F(AnnotationToolsTest, RestoreRewritesIgnoredElementsInOneStepAndCountsClauses)
{
	Place(7, true);
	Place(7, true);
	Place(8, true);
	Place(9);
	const std::string untouched = Block(indexes_[3]);

	// Cancelled: nothing happens.
	DGTest::QueueAlertAnswer(2);
	EXPECT_TRUE(Run("RSIG"));
	EXPECT_EQ(AlertTexts(), std::vector<std::string>{RestoreQuestion});
	EXPECT_NE(Block(indexes_[0]).find("<isAccepted>true</isAccepted>"), std::string::npos);
	EXPECT_EQ(host_.CountCalls("Interface IPWD"), 0u);

	// The marks go.
	DGTest::ClearAlerts();
	host_.ClearCallLog();
	EXPECT_TRUE(Run("RSIG"));
	EXPECT_EQ(AlertTexts(), (std::vector<std::string>{RestoreQuestion, "Number of clauses restored for updates: 2"}));
	EXPECT_EQ(DGTest::ShownAlerts()[0].buttons[0], "OK");
	EXPECT_EQ(DGTest::ShownAlerts()[0].buttons[1], "Cancel");
	EXPECT_EQ(DGTest::ShownAlerts()[1].kind, -3);
	for (int i = 0; i < 3; ++i) {
		EXPECT_EQ(Block(indexes_[i]).find("isAccepted"), std::string::npos) << i;
		EXPECT_NE(Block(indexes_[i]).find("<hiddenNumber>"), std::string::npos) << i;
	}
	EXPECT_EQ(Block(indexes_[3]), untouched);
	EXPECT_EQ(Undo().closed, std::vector<std::string>{"Update Annotation"});
	EXPECT_FALSE(Undo().open);
	EXPECT_EQ(host_.CountCalls("Interface IPWD \"Update Annotation\" 3"), 1u);
	EXPECT_EQ(host_.CountCalls("Interface CPWD"), 1u);

	// Again: none is ignored now, and no step is opened.
	DGTest::ClearAlerts();
	EXPECT_TRUE(Run("RSIG"));
	EXPECT_EQ(AlertTexts(), (std::vector<std::string>{RestoreQuestion, NoneIgnored}));
	EXPECT_EQ(Undo().closed.size(), 1u);
}

TEST_F(AnnotationToolsTest, TwoIgnoredElementsOfOneClauseAreOneClause)
{
	Place(7, true);
	Place(7, true);
	EXPECT_TRUE(Run("RSIG"));
	EXPECT_EQ(AlertTexts().back(), "Number of clauses restored for updates: 1");
}

// A mark the host refuses to take away (its element lies on a locked layer) is not told as
// restored: a clause whose every mark stayed is left out of the count, and the failure is told.
TEST_F(AnnotationToolsTest, AMarkTheHostRefusesToTakeAwayIsToldAsFailedNotAsRestored)
{
	sim::HostAttribute& layer = host_.Store().Attributes().Put(2, 5, "Locked");
	layer.record.header.flags = morvanix::Layer::LockedFlag;
	Place(7, true);
	Place(8, true);
	Place(8, true);
	Stored(indexes_[0])->record.head.layer = 5;
	Stored(indexes_[1])->record.head.layer = 5;
	EXPECT_TRUE(Run("RSIG"));
	EXPECT_EQ(AlertTexts(),
			  (std::vector<std::string>{RestoreQuestion, "Number of clauses restored for updates: 1", Failed}));
	EXPECT_NE(Block(indexes_[0]).find("<isAccepted>true</isAccepted>"), std::string::npos);
	EXPECT_NE(Block(indexes_[1]).find("<isAccepted>true</isAccepted>"), std::string::npos);
	EXPECT_EQ(Block(indexes_[2]).find("isAccepted"), std::string::npos);

	// Only refused marks are left: nothing is told as restored.
	DGTest::ClearAlerts();
	EXPECT_TRUE(Run("RSIG"));
	EXPECT_EQ(AlertTexts(), (std::vector<std::string>{RestoreQuestion, Failed}));
}

TEST_F(AnnotationToolsTest, ARestoreThatThrowsStillClosesItsStep)
{
	Place(7, true);
	host_.Table().SetElementUserData = [](ElementHeadRecord*, const ElementUserDataRecord*) -> GSErrCode {
		throw std::runtime_error("host gone");
	};
	EXPECT_THROW(Run("RSIG"), std::runtime_error);
	host_.RestoreTable();
	EXPECT_FALSE(Undo().open);
	EXPECT_EQ(Undo().closed, std::vector<std::string>{"Update Annotation"});
	EXPECT_FALSE(morvanix::ProgressWindow::IsOpen());
}

TEST_F(AnnotationToolsTest, ReviewWritesTheReportBesideTheSpecificationAndAsksToShowIt)
{
	WriteText(machine_.DriveC("Specs/Office.spec"), "[clause]\n");
	zellink::FindPrefs()->specificationPath = "C:\\Specs\\Office.spec";
	Place(7, false, "Edited <&> \xC3\xA9\xE2\x82\xAC");
	Place(8, true);
	Place(7);
	Place(9, false, "bell\x01");

	EXPECT_TRUE(Run("RVWA"));
	const std::string report = Report("Office.zaderi");
	EXPECT_EQ(report.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<zelReport>\n"
						   "\t<zelPath>C:\\Specs\\Office.spec</zelPath>\n"
						   "\t<model>\n"
						   "\t\t<modelPath>C:\\Projects\\House.pln</modelPath>\n"
						   "\t\t<annotations>\n"
						   "\t\t\t<annotation>\n",
						   0),
			  0u)
		<< report;
	// Both clauses, in gathering order, the ignored one without its mark; the edited text shows.
	EXPECT_LT(report.find("<hiddenNumber>H7</hiddenNumber>"), report.find("<hiddenNumber>H8</hiddenNumber>"));
	EXPECT_EQ(report.find("<hiddenNumber>H7</hiddenNumber>", report.find("H8")), std::string::npos);
	EXPECT_EQ(report.find("isAccepted"), std::string::npos);
	EXPECT_NE(report.find("<modelDisplayTitle>Edited &lt;&amp;&gt; \xC3\xA9\xE2\x82\xAC</modelDisplayTitle>"),
			  std::string::npos)
		<< report;
	// A character XML cannot carry is replaced.
	EXPECT_NE(report.find("<modelDisplayTitle>bell\xEF\xBF\xBD</modelDisplayTitle>"), std::string::npos);
	EXPECT_EQ(report.substr(report.size() - 13), "</zelReport>\n");

	ASSERT_EQ(requests_.sent.size(), 1u);
	EXPECT_NE(requests_.sent[0].find("<displayReport commandID=\"1\">"), std::string::npos) << requests_.sent[0];
	EXPECT_EQ(Member(requests_.sent[0], "zelPath"), "C:\\Specs\\Office.spec");
	EXPECT_FALSE(requests_.withReceiver[0]);
	EXPECT_TRUE(requests_.withWindow[0]);
	EXPECT_EQ(host_.CountCalls("Interface IPWD \"Review Annotation\" 3"), 1u);
	EXPECT_TRUE(DGTest::ShownAlerts().empty());

	// A second run over fewer annotations replaces the file whole.
	host_.Store().Elements().Remove(PlanDatabase, TextType, indexes_[1]);
	EXPECT_TRUE(Run("RVWA"));
	const std::string again = Report("Office.zaderi");
	EXPECT_EQ(again.find("<?xml"), 0u);
	EXPECT_EQ(again.find("<?xml", 1), std::string::npos);
	EXPECT_EQ(again.find("H8"), std::string::npos);
	EXPECT_EQ(again.substr(again.size() - 13), "</zelReport>\n");
	EXPECT_EQ(requests_.sent.size(), 2u);
}

TEST_F(AnnotationToolsTest, ReviewWritesAndSendsNothingWithoutAProjectFileAnnotationsOrAWholeWrite)
{
	const std::string report = machine_.DriveC("Specs/House.zaderi");
	// Nothing annotated: the message.
	EXPECT_TRUE(Run("RVWA"));
	EXPECT_EQ(AlertTexts(), std::vector<std::string>{NoAnnotations});
	EXPECT_EQ(DGTest::ShownAlerts()[0].kind, -3);
	EXPECT_FALSE(Exists(report));
	// Only a record that does not read: not called empty, and the record stays.
	const Int32 cut = sim::PlacedAnnotations::PlaceText(host_.Store(), PlanDatabase, "cut", "<annotation><number>7");
	DGTest::ClearAlerts();
	EXPECT_TRUE(Run("RVWA"));
	EXPECT_EQ(AlertTexts(), std::vector<std::string>{
								"Some Zel annotations in this project could not be read. They have been left as they are"});
	EXPECT_FALSE(Exists(report));
	ASSERT_TRUE(host_.Store().Elements().Find(PlanDatabase, TextType, cut)->userData.has_value());
	EXPECT_EQ(host_.Store().Elements().Find(PlanDatabase, TextType, cut)->userData->bytes, "<annotation><number>7");

	// Untitled: the report would name no project file; the user is told to save first.
	Place(7);
	DGTest::ClearAlerts();
	host_.Store().Preferences().projectPath.clear();
	EXPECT_TRUE(Run("RVWA"));
	EXPECT_EQ(AlertTexts(),
			  std::vector<std::string>{"This project has not been saved yet. Please save it, then review its annotations again"});
	EXPECT_EQ(DGTest::ShownAlerts()[0].kind, -3);
	EXPECT_FALSE(Exists(report));
	EXPECT_TRUE(requests_.sent.empty());

	// The write fails: no display of a broken report; the user is told why there is none, then of
	// the record that does not read.
	host_.Store().Preferences().projectPath = "C:\\Projects\\House.pln";
	DGTest::ClearAlerts();
	IO::FailNextWrite();
	EXPECT_TRUE(Run("RVWA"));
	EXPECT_EQ(IO::PendingWriteFailure(), 0);
	EXPECT_TRUE(requests_.sent.empty());
	EXPECT_EQ(AlertTexts(), (std::vector<std::string>{
								"The review report \"C:\\Specs\\House.zaderi\" cannot be written. Please check that you "
								"may write to the specification's folder, then try again.",
								"Some Zel annotations in this project could not be read. They have been left as they are"}));
	EXPECT_FALSE(morvanix::ProgressWindow::IsOpen());
}

// A specification whose extension is the report's, in any case, would be overwritten by its own
// report: the user is told, the file stays as it was and nothing is sent.
TEST_F(AnnotationToolsTest, ReviewNeverWritesOverTheSpecification)
{
	Place(7);
	for (const char* name : {"Office.zaderi", "Office.ZADERI", "Office.Zaderi"}) {
		SCOPED_TRACE(name);
		const std::string path = machine_.DriveC(std::string("Specs/") + name);
		const std::string text = "[clause]\nsection=F10\n";
		WriteText(path, text);
		zellink::FindPrefs()->specificationPath = morvanix::String("C:\\Specs\\") + name;
		DGTest::ClearAlerts();
		EXPECT_TRUE(Run("RVWA"));
		ASSERT_EQ(DGTest::ShownAlerts().size(), 1u);
		EXPECT_EQ(DGTest::ShownAlerts()[0].kind, -1);
		EXPECT_EQ(DGTest::ShownAlerts()[0].largeText,
				  "The review report cannot be written: it would replace the specification file. Please give the "
				  "specification another extension than zaderi");
		EXPECT_EQ(ReadText(path), text);
		EXPECT_TRUE(requests_.sent.empty());
		EXPECT_FALSE(morvanix::ProgressWindow::IsOpen());
		std::remove(path.c_str());
	}
	// Another extension that only contains the report's is no conflict.
	WriteText(machine_.DriveC("Specs/Office.zaderix"), "[clause]\n");
	zellink::FindPrefs()->specificationPath = "C:\\Specs\\Office.zaderix";
	DGTest::ClearAlerts();
	EXPECT_TRUE(Run("RVWA"));
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
	EXPECT_EQ(ReadText(machine_.DriveC("Specs/Office.zaderix")), "[clause]\n");
	EXPECT_TRUE(Exists(machine_.DriveC("Specs/Office.zaderi")));
	EXPECT_EQ(requests_.sent.size(), 1u);
}

// A file that has the report's name and is no report (a specification Office.zaderi beside
// Office.spec) is the user's: the user is told, it stays as it was and nothing is sent. A report,
// even one cut short, and an empty file are written over.
TEST_F(AnnotationToolsTest, ReviewWritesOverAReportOnly)
{
	WriteText(machine_.DriveC("Specs/Office.spec"), "[clause]\n");
	zellink::FindPrefs()->specificationPath = "C:\\Specs\\Office.spec";
	Place(7);
	const std::string path = machine_.DriveC("Specs/Office.zaderi");
	const std::string refused = "The review report cannot be written: \"C:\\Specs\\Office.zaderi\" is there already "
								"and is not a review report. It has been left as it is. Please move or rename it, then "
								"try again.";
	struct Case {
		std::string there;
		bool replaced;
	};
	const Case cases[] = {
		{"[clause]\nsection=F10\ncode=F10/110\ntext=Facing brickwork <type A>\n", false},
		{"<?xml version=\"1.0\" ?>\n<specification><zelReport/></specification>", false},
		{"<zelReports/>", false},
		{"<z:zelReport xmlns:z=\"urn:z\"/>", false},
		{"notes <zelReport/>", false},
		{"<!DOCTYPE zelReport><zelReport/>", false},
		{std::string("\xFF\xFE<\0z\0", 6), false},
		{"<zelReport/>", true},
		{"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<!-- old -->\n<zelReport>\n\t<zelPath>C:\\Old", true},
		{"", true},
	};
	std::size_t sent = 0;
	for (const Case& c : cases) {
		SCOPED_TRACE(c.there);
		WriteText(path, c.there);
		DGTest::ClearAlerts();
		EXPECT_TRUE(Run("RVWA"));
		EXPECT_FALSE(morvanix::ProgressWindow::IsOpen());
		if (c.replaced) {
			EXPECT_TRUE(DGTest::ShownAlerts().empty());
			EXPECT_EQ(Report("Office.zaderi").find("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<zelReport>\n"), 0u);
			EXPECT_EQ(requests_.sent.size(), ++sent);
		} else {
			EXPECT_EQ(AlertTexts(), std::vector<std::string>{refused});
			EXPECT_EQ(ReadText(path), c.there);
			EXPECT_EQ(requests_.sent.size(), sent);
		}
	}
}

TEST_F(AnnotationToolsTest, TheReportIsShownByTheAnnotatorWithoutWaiting)
{
	addon_->Unsubscribe(&requests_);
	Place(110);
	host_.ClearCallLog();
	EXPECT_TRUE(Run("RVWA"));
	zelwin::WaitShellChildren();
	EXPECT_NE(Log().find("shown displayReport"), std::string::npos) << Log();
	EXPECT_TRUE(Exists(machine_.DriveC("Specs/House.zaderi")));
	// No wait for an answer: the window was not polled.
	EXPECT_EQ(host_.CountCalls("Interface CANC"), 0u);
	addon_->Subscribe(&requests_);
}

}  // namespace

}  // namespace annotation_tools_test
}  // namespace
