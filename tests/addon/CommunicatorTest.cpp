// The communicator with the real (stand-in) annotator: the files of an exchange, the wait and its
// window, the annotator's faults, and the results as the annotator wrote them.
#include <string>

#include "addon/Communicator.h"
#include "addon/Status.h"
#include "framework/ui/progress/ProgressWindow.h"
#include "sim/annotator/LateAnswers.h"
#include "tests/addon/ExchangeFixture.h"

namespace {
namespace communicator_test {

namespace {

using addontest::ExchangeTest;
using zellink::Result;
using zellink::ResultList;
using zellink::SelectSpecificationResult;
using zellink::Status;

const std::string FaultyDataText =
	"The Zel Annotator has either failed to respond or delivered faulty data. Please note the actions that led to "
	"this problem and report them to support@duvuzuzivurez.com.";

class CommunicatorTest : public ExchangeTest {
protected:
	// The list is kept until the next call, so that the result outlives the caller's statement.
	const SelectSpecificationResult* OnlyResult(const boost::shared_ptr<ResultList>& list)
	{
		kept_ = list;
		if (!list || list->GetResultCount() != 1)
			return nullptr;
		return dynamic_cast<const SelectSpecificationResult*>(list->GetResult(0));
	}

	// The add-on unloaded and loaded again, as a host does: a new communicator over the same
	// exchange folder and project.
	void Reload()
	{
		zelwin::WaitShellChildren();
		zellink::DestroyAddon();
		ASSERT_EQ(zellink::CreateAddon(), 0);
		addon_ = dynamic_cast<zellink::ZelRoveAddon*>(morvanix::Addon::GetGlobal());
		for (std::size_t i = 0; i < addon_->GetToolList().GetCount(); ++i)
			addon_->GetToolList()[i]->Initialize();
		zellink::ZelRovePrefs* prefs = zellink::FindPrefs();
		ASSERT_NE(prefs, nullptr);
		prefs->specificationPath = "C:\\Specs\\House.zsp";
		prefs->isSpecification = true;
	}
	// The identity the command file names its one command by; 0 when it names none.
	UInt32 SentIdentity() const
	{
		const std::string command = ReadText(Exchange("ZOZAraraze.xml"));
		const std::size_t at = command.find("commandID=\"");
		return at == std::string::npos ? 0 : static_cast<UInt32>(std::stoul(command.substr(at + 11)));
	}
	std::size_t Count(const std::string& text, const std::string& part) const
	{
		std::size_t count = 0;
		for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
			++count;
		return count;
	}

	boost::shared_ptr<ResultList> kept_;
};

TEST_F(CommunicatorTest, OnePollFindsTheAnswerAndTheExchangeFilesAreTidied)
{
	Script({"spec C:\\Specs\\House.zsp"});
	zelwin::FakeClock::ResetSleepCounters();
	boost::shared_ptr<ResultList> list = RequestSpecification();
	const SelectSpecificationResult* result = OnlyResult(list);
	ASSERT_NE(result, nullptr);
	EXPECT_EQ(result->GetCommandID(), 1u);
	EXPECT_EQ(result->GetStatus(), Status::noError);
	EXPECT_STREQ(result->zelPath.CStr(), "C:\\Specs\\House.zsp");
	EXPECT_STREQ(list->parent.CStr(), "Zel Annotator");
	EXPECT_TRUE(list->IsComplete());

	EXPECT_EQ(zelwin::FakeClock::GetSleepCount(), 1u);
	EXPECT_EQ(zelwin::FakeClock::GetSleptMilliseconds(), 100);
	EXPECT_EQ(Calls("Interface IPWD \"Zel Annotator\" 1"), 1u);
	EXPECT_EQ(Calls("Interface SPRP \"Processing request...\" 10"), 1u);
	EXPECT_EQ(Calls("Interface CANC"), 1u);
	EXPECT_EQ(Calls("Interface IPRV 1"), 0u);
	EXPECT_EQ(Calls("Interface CPWD"), 1u);
	EXPECT_FALSE(Progress().open);

	EXPECT_FALSE(Exists(Exchange("VURAradov.xml")));
	EXPECT_FALSE(Exists(Exchange("VEZUdev.txt")));
	const std::string command = ReadText(Exchange("ZOZAraraze.xml"));
	EXPECT_EQ(command, "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
					   "<zozAraraze parent=\"ArchiCAD\" version=\"16\">\n"
					   "\t<selectSpecification commandID=\"1\"/>\n"
					   "</zozAraraze>\n");
	EXPECT_NE(Log().find("from ArchiCAD 16"), std::string::npos) << Log();
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
}

TEST_F(CommunicatorTest, WithoutAReceiverTheAnnotatorStartsAndNothingWaits)
{
	Script({"spec C:\\Specs\\House.zsp"});
	zelwin::FakeClock::ResetSleepCounters();
	EXPECT_FALSE(RequestSpecification(false));
	EXPECT_EQ(zelwin::FakeClock::GetSleepCount(), 0u);
	EXPECT_EQ(Progress().opened, 0u);
	EXPECT_EQ(zelwin::WaitShellChildren(), 0);
	// Nobody read the answer: it stays.
	EXPECT_TRUE(Exists(Exchange("VURAradov.xml")));
	EXPECT_TRUE(Exists(Exchange("VEZUdev.txt")));
}

TEST_F(CommunicatorTest, ALeftoverFlagCannotEndTheNextWait)
{
	IO::MachineFolder::MakeLinuxFolders(Exchange(""));
	WriteText(Exchange("VEZUdev.txt"), "old\r\n");
	WriteText(Exchange("VURAradov.xml"), "<vurAradov><selectSpecification commandID=\"1\"><zelPath>old</zelPath>"
										 "</selectSpecification></vurAradov>");
	Script({"noflag", "spec C:\\Specs\\New.zsp"});
	Progress().cancelQueue.push_back(3);
	EXPECT_FALSE(RequestSpecification());
	EXPECT_EQ(Calls("Interface IPRV 1"), 2u);
	// Cancelled: the annotator's new answer stays where it is for a later exchange.
	EXPECT_NE(ReadText(Exchange("VURAradov.xml")).find("New.zsp"), std::string::npos);
	EXPECT_FALSE(Exists(Exchange("VEZUdev.txt")));
}

// A cancelled request's answer, written after the cancel, is not the answer of the next request:
// an annotator of the next request that signals without a result gives no result.
TEST_F(CommunicatorTest, ACancelledRequestsAnswerIsNotTakenByTheNext)
{
	Script({"noflag", "spec C:\\Specs\\Other.zsp"});
	Progress().cancelQueue.push_back(3);
	EXPECT_FALSE(RequestSpecification());
	ASSERT_TRUE(Exists(Exchange("VURAradov.xml")));

	Script({"flagonly"});
	EXPECT_FALSE(RequestSpecification());
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
	EXPECT_FALSE(Exists(Exchange("VURAradov.xml")));
	EXPECT_FALSE(Exists(Exchange("VEZUdev.txt")));

	// The next whole answer is the next annotator's own.
	Script({"spec C:\\Specs\\Mine.zsp"});
	const SelectSpecificationResult* result = OnlyResult(RequestSpecification());
	ASSERT_NE(result, nullptr);
	EXPECT_STREQ(result->zelPath.CStr(), "C:\\Specs\\Mine.zsp");
}

// Every request goes out under identities no earlier one had, whatever ids its commands were made
// with; each result comes back under its own command's id, which the command keeps.
TEST_F(CommunicatorTest, EachRequestGoesOutUnderIdentitiesOfItsOwn)
{
	for (UInt32 sent = 1; sent <= 3; ++sent) {
		SCOPED_TRACE(sent);
		Script({"spec C:\\Specs\\House.zsp"});
		zellink::ResultReceiver receiver;
		zellink::CommandList request(&receiver);
		zellink::Command* command = new zellink::SelectSpecificationCommand(1);
		request.Append(command);
		EXPECT_TRUE(addon_->Publish(request));
		EXPECT_EQ(SentIdentity(), sent);
		EXPECT_EQ(command->GetCommandID(), 1u);
		const SelectSpecificationResult* result = OnlyResult(receiver.GetResultList());
		ASSERT_NE(result, nullptr);
		EXPECT_EQ(result->GetCommandID(), 1u);
	}
	EXPECT_NE(Log().find("command selectSpecification 3 "), std::string::npos) << Log();

	// Two commands: two identities, each result under its command's own id.
	Script({"clause H110", "spec C:\\Specs\\House.zsp"});
	zellink::ResultReceiver receiver;
	zellink::CommandList request(&receiver);
	request.Append(new zellink::SelectAnnotationCommand(9));
	request.Append(new zellink::SelectSpecificationCommand(9));
	EXPECT_TRUE(addon_->Publish(request));
	const std::string command = ReadText(Exchange("ZOZAraraze.xml"));
	EXPECT_NE(command.find("<selectAnnotation commandID=\"4\">"), std::string::npos) << command;
	EXPECT_NE(command.find("<selectSpecification commandID=\"5\"/>"), std::string::npos) << command;
	ASSERT_TRUE(receiver.GetResultList());
	ASSERT_EQ(receiver.GetResultList()->GetResultCount(), 2u);
	EXPECT_EQ(receiver.GetResultList()->GetResult(0)->GetCommandID(), 9u);
	EXPECT_EQ(receiver.GetResultList()->GetResult(1)->GetCommandID(), 9u);
}

// An answer that echoes no identity of the request is another request's: removed, and the wait goes
// on until the user gives it up.
TEST_F(CommunicatorTest, AnAnswerUnderAnotherIdentityIsRemovedAndNeverTaken)
{
	Script({"wrongid", "spec C:\\Specs\\House.zsp"});
	Progress().cancelQueue.push_back(4);
	EXPECT_FALSE(RequestSpecification());
	EXPECT_EQ(Calls("Interface CANC"), 4u);
	EXPECT_FALSE(Progress().open);
	EXPECT_FALSE(Exists(Exchange("VURAradov.xml")));
	EXPECT_FALSE(Exists(Exchange("VEZUdev.txt")));
	EXPECT_TRUE(DGTest::ShownAlerts().empty());

	// One result of the request beside one of another: not this request's answer either.
	Script({"flagonly"});
	const std::string path = Exchange("VURAradov.xml");
	const UInt32 next = SentIdentity() + 1;
	zelwin::FakeClock::SetSleepHook([path, next](DWORD) {
		Poll();
		if (Exists(path))
			return;
		WriteText(path, "<vurAradov><selectSpecification commandID=\"" + std::to_string(next) +
							"\"><zelPath>C:\\Specs\\Mine.zsp</zelPath></selectSpecification><selectSpecification "
							"commandID=\"1\"><zelPath>C:\\Specs\\Other.zsp</zelPath></selectSpecification></vurAradov>");
	});
	Progress().cancelQueue.push_back(3);
	EXPECT_FALSE(RequestSpecification());
	zelwin::FakeClock::SetSleepHook([](DWORD) { Poll(); });
	EXPECT_EQ(SentIdentity(), next);
	EXPECT_FALSE(Progress().open);
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
}

// The user gives up the wait while the annotator's chooser stays open; its answer arrives while
// the next request waits, is removed unread, and the next request takes its own.
TEST_F(CommunicatorTest, ALateAnswerIsRemovedAndTheNextRequestTakesItsOwn)
{
	Script({"late", "spec C:\\Specs\\Late.zsp"});
	Progress().cancelQueue.push_back(3);
	EXPECT_FALSE(RequestSpecification());
	EXPECT_EQ(annotator::LateAnswers::Count(), 1u);
	EXPECT_FALSE(Exists(Exchange("VURAradov.xml")));

	Script({"spec C:\\Specs\\Mine.zsp"});
	zelwin::FakeClock::ResetSleepCounters();
	const SelectSpecificationResult* result = OnlyResult(RequestSpecification());
	ASSERT_NE(result, nullptr);
	EXPECT_STREQ(result->zelPath.CStr(), "C:\\Specs\\Mine.zsp");
	// The late answer at the first poll, the request's own at the second.
	EXPECT_EQ(zelwin::FakeClock::GetSleepCount(), 2u);
	EXPECT_EQ(Count(Log(), "answer arrives: result flag"), 2u) << Log();
	EXPECT_EQ(annotator::LateAnswers::Count(), 0u);
	EXPECT_FALSE(Exists(Exchange("VURAradov.xml")));
	EXPECT_FALSE(Exists(Exchange("VEZUdev.txt")));
	EXPECT_TRUE(DGTest::ShownAlerts().empty());

	// A late answer released while no one waits (a request that wants no answer) comes at the next
	// wait and is removed there.
	Script({"late", "spec C:\\Specs\\Late.zsp"});
	Progress().cancelQueue.push_back(2);
	EXPECT_FALSE(RequestSpecification());
	Script({"spec C:\\Specs\\Unwaited.zsp"});
	EXPECT_FALSE(RequestSpecification(false));
	zelwin::WaitShellChildren();
	EXPECT_EQ(annotator::LateAnswers::Count(), 2u);
	Script({"spec C:\\Specs\\Last.zsp"});
	result = OnlyResult(RequestSpecification());
	ASSERT_NE(result, nullptr);
	EXPECT_STREQ(result->zelPath.CStr(), "C:\\Specs\\Last.zsp");
	EXPECT_EQ(annotator::LateAnswers::Count(), 0u);
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
}

// The add-on loaded again goes on after the identities of the command file its earlier life left,
// whose annotators may still answer: a late answer of that life is not taken by the new one.
TEST_F(CommunicatorTest, IdentitiesGoOnAfterThoseAnEarlierLifeLeft)
{
	Script({"late", "clause H110"});
	Progress().cancelQueue.push_back(3);
	{
		zellink::ResultReceiver receiver;
		zellink::CommandList request(&receiver);
		request.Append(new zellink::SelectAnnotationCommand(1));
		EXPECT_TRUE(addon_->Publish(request));
		EXPECT_FALSE(receiver.GetResultList());
	}
	EXPECT_EQ(SentIdentity(), 1u);
	Reload();
	Script({"clause H120"});
	zellink::ResultReceiver receiver;
	{
		zellink::CommandList request(&receiver);
		request.Append(new zellink::SelectAnnotationCommand(1));
		EXPECT_TRUE(addon_->Publish(request));
	}
	EXPECT_EQ(SentIdentity(), 2u);
	ASSERT_TRUE(receiver.GetResultList());
	ASSERT_EQ(receiver.GetResultList()->GetResultCount(), 1u);
	const auto* chosen = dynamic_cast<const zellink::SelectAnnotationResult*>(receiver.GetResultList()->GetResult(0));
	ASSERT_NE(chosen, nullptr);
	EXPECT_STREQ(chosen->annotation.hiddenNumber.CStr(), "H120");
	EXPECT_EQ(annotator::LateAnswers::Count(), 0u);

	// What the command file left holds decides, read as the commands it wrote: the identities of
	// the root's children, the highest one an annotator can echo; anything else counts for none.
	struct Case {
		const char* left;
		UInt32 next;
	};
	const Case cases[] = {
		{"<?xml version=\"1.0\" ?>\n<!-- x --><zozAraraze parent=\"ArchiCAD\"><a commandID=\"41\"/>"
		 "<b commandID=\"7\"><c commandID=\"900\"/></b></zozAraraze>",
		 42},
		{"<zozAraraze><a commandID=\"2147483646\"/></zozAraraze>", 2147483647},
		{"<zozAraraze><a commandID=\"2147483647\"/></zozAraraze>", 1},
		{"<zozAraraze><a commandID=\"-5\"/><b commandID=\"4294967297\"/><c commandID=\"1e3\"/></zozAraraze>", 1},
		{"<zozAraraze><a commandID=\"12\"/><b commandID=", 13},
		{"\xFF\xFE<\x00z\x00", 1},
		{"", 1},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.left);
		WriteText(Exchange("ZOZAraraze.xml"), c.left);
		Reload();
		Script({"spec C:\\Specs\\House.zsp"});
		ASSERT_NE(OnlyResult(RequestSpecification(true, 1)), nullptr);
		EXPECT_EQ(SentIdentity(), c.next);
	}
}

// A registry that names a program that is not there: the start fails, the user is told at once
// and nothing is waited for; the annotator is looked up again on the next request.
TEST_F(CommunicatorTest, AFailedStartIsReportedAndNotWaitedFor)
{
	ASSERT_TRUE(morvanix::WriteRegistryString("Tyr Ltd.", "Zel Tools\\Zel Annotator", "WinAPIInstallPath",
											  "C:\\Programs\\Missing\\zel-annotator.exe", false,
											  morvanix::RegistryNativeView));
	zellink::FindPrefs()->annotatorValid = false;
	host_.ClearCallLog();
	zelwin::FakeClock::ResetSleepCounters();
	EXPECT_FALSE(RequestSpecification());
	ASSERT_EQ(DGTest::ShownAlerts().size(), 1u);
	EXPECT_EQ(DGTest::ShownAlerts()[0].kind, -1);
	EXPECT_EQ(DGTest::ShownAlerts()[0].largeText,
			  "The Zel Annotator could not be found - please check if the software has been installed");
	EXPECT_FALSE(zellink::FindPrefs()->annotatorValid);
	EXPECT_EQ(zelwin::FakeClock::GetSleepCount(), 0u);
	EXPECT_EQ(Progress().opened, 0u);
	EXPECT_EQ(Calls("Interface CANC"), 0u);

	// The registry mended: the next request is answered.
	ASSERT_TRUE(morvanix::WriteRegistryString("Tyr Ltd.", "Zel Tools\\Zel Annotator", "WinAPIInstallPath",
											  annotatorWindowsPath_.c_str(), false, morvanix::RegistryNativeView));
	Script({"spec C:\\Specs\\House.zsp"});
	ASSERT_NE(OnlyResult(RequestSpecification()), nullptr);
	EXPECT_EQ(DGTest::ShownAlerts().size(), 1u);
}

TEST_F(CommunicatorTest, AShortCommandAfterALongOneIsAWholeDocument)
{
	zellink::FindPrefs()->specificationPath = morvanix::String(std::string(3000, 'x').c_str());
	Script({"cancel", "spec C:\\Specs\\One.zsp", "spec C:\\Specs\\Two.zsp"});
	{
		zellink::ResultReceiver receiver;
		zellink::CommandList request(&receiver);
		request.Append(new zellink::SelectAnnotationCommand(7));  // carries the long path
		request.Append(new zellink::SelectSpecificationCommand(8));
		EXPECT_TRUE(addon_->Publish(request));
		ASSERT_TRUE(receiver.GetResultList());
		ASSERT_EQ(receiver.GetResultList()->GetResultCount(), 2u);
		const auto* cancelled =
			dynamic_cast<const zellink::SelectAnnotationResult*>(receiver.GetResultList()->GetResult(0));
		ASSERT_NE(cancelled, nullptr);
		EXPECT_EQ(cancelled->GetStatus(), Status::userCancelled);
		EXPECT_FALSE(cancelled->hasAnnotation);
	}
	const SelectSpecificationResult* result = OnlyResult(RequestSpecification(true, 2));
	ASSERT_NE(result, nullptr);
	EXPECT_EQ(result->GetCommandID(), 2u);
	EXPECT_STREQ(result->zelPath.CStr(), "C:\\Specs\\Two.zsp");
	EXPECT_EQ(Log().find("expat refused"), std::string::npos) << Log();
}

TEST_F(CommunicatorTest, TheChosenClauseArrivesAsAnAnnotationRecord)
{
	Script({"clause H110", "clause H999"});
	zellink::ResultReceiver receiver;
	{
		zellink::CommandList request(&receiver);
		request.Append(new zellink::SelectAnnotationCommand(3));
		EXPECT_TRUE(addon_->Publish(request));
	}
	ASSERT_TRUE(receiver.GetResultList());
	ASSERT_EQ(receiver.GetResultList()->GetResultCount(), 1u);
	const auto* chosen = dynamic_cast<const zellink::SelectAnnotationResult*>(receiver.GetResultList()->GetResult(0));
	ASSERT_NE(chosen, nullptr);
	EXPECT_EQ(chosen->GetCommandID(), 3u);
	EXPECT_EQ(chosen->GetStatus(), Status::noError);
	EXPECT_TRUE(chosen->hasAnnotation);
	const zellink::Annotation& clause = chosen->annotation;
	EXPECT_STREQ(clause.section.CStr(), "F10");
	EXPECT_STREQ(clause.code.CStr(), "F10/110");
	EXPECT_STREQ(clause.number.CStr(), "110");
	EXPECT_STREQ(clause.revision.CStr(), "2");
	EXPECT_STREQ(clause.zelTitle.CStr(), "Clay facing brickwork");
	EXPECT_STREQ(clause.hiddenNumber.CStr(), "H110");
	EXPECT_STREQ(clause.originalDisplayTitle.CStr(), "Facing brickwork <type A>");
	EXPECT_STREQ(clause.modelDisplayTitle.CStr(), "Facing brickwork <type A>");
	EXPECT_FALSE(clause.hasBeenReassigned);
	EXPECT_FALSE(clause.isAccepted);

	// A clause the specification does not hold: the annotator's honest clauseNotFound, without a
	// record, is an answer like any other (the request judges it), not faulty data.
	zellink::ResultReceiver second;
	zellink::CommandList request(&second);
	request.Append(new zellink::SelectAnnotationCommand(4));
	EXPECT_TRUE(addon_->Publish(request));
	ASSERT_TRUE(second.GetResultList());
	ASSERT_EQ(second.GetResultList()->GetResultCount(), 1u);
	const auto* notFound = dynamic_cast<const zellink::SelectAnnotationResult*>(second.GetResultList()->GetResult(0));
	ASSERT_NE(notFound, nullptr);
	EXPECT_EQ(notFound->GetStatus(), Status::clauseNotFound);
	EXPECT_FALSE(notFound->hasAnnotation);
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
}

TEST_F(CommunicatorTest, TextsTravelBothWays)
{
	// Escaped characters and characters beyond ASCII come back as they went.
	const std::string odd = "C:\\Specs\\<&>\"'\xC3\xA9\xE2\x82\xAC.zsp";
	Script({"spec " + odd});
	const SelectSpecificationResult* result = OnlyResult(RequestSpecification());
	ASSERT_NE(result, nullptr);
	EXPECT_EQ(std::string(result->zelPath.CStr()), odd);

	// A control character reaches expat as U+FFFD instead of breaking the command file.
	zellink::FindPrefs()->specificationPath = "C:\\Specs\\a\x01" "b.zsp";
	Script({"cancel"});
	zellink::ResultReceiver receiver;
	zellink::CommandList request(&receiver);
	request.Append(new zellink::SelectAnnotationCommand(1));
	EXPECT_TRUE(addon_->Publish(request));
	EXPECT_NE(Log().find("zelPath \"C:\\Specs\\a\xEF\xBF\xBD" "b.zsp\""), std::string::npos) << Log();
	EXPECT_EQ(Log().find("expat refused"), std::string::npos) << Log();
}

TEST_F(CommunicatorTest, TheAnnotatorsFaults)
{
	struct Case {
		const char* fault;
		bool alert;
	};
	for (const Case& c : {Case{"truncate 60", true}, Case{"truncate 0", true}, Case{"malformed", true},
						  Case{"flagonly", false}}) {
		SCOPED_TRACE(c.fault);
		DGTest::ClearAlerts();
		Script({c.fault, "spec C:\\Specs\\House.zsp"});
		EXPECT_FALSE(RequestSpecification());
		if (c.alert) {
			ASSERT_EQ(DGTest::ShownAlerts().size(), 1u);
			EXPECT_EQ(DGTest::ShownAlerts()[0].kind, -1);
			EXPECT_EQ(DGTest::ShownAlerts()[0].largeText, FaultyDataText);
		} else {
			EXPECT_TRUE(DGTest::ShownAlerts().empty());
		}
		EXPECT_FALSE(Exists(Exchange("VURAradov.xml")));
		EXPECT_FALSE(Exists(Exchange("VEZUdev.txt")));
	}

	// A result file of another root, or one with a result as its root, is no answer either.
	for (const char* document : {"<other/>", "<selectSpecification commandID=\"1\"><zelPath>x</zelPath>"
											 "</selectSpecification>"}) {
		SCOPED_TRACE(document);
		DGTest::ClearAlerts();
		Script({"flagonly"});
		// The document comes while the communicator waits, as an annotator's result would.
		const std::string path = Exchange("VURAradov.xml");
		zelwin::FakeClock::SetSleepHook([path, document](DWORD) {
			zelwin::WaitShellChildren();
			WriteText(path, document);
		});
		EXPECT_FALSE(RequestSpecification());
		zelwin::FakeClock::SetSleepHook([](DWORD) { Poll(); });
		EXPECT_EQ(DGTest::ShownAlerts().size(), 1u);
		EXPECT_FALSE(Exists(Exchange("VURAradov.xml")));
	}
}

TEST_F(CommunicatorTest, AnAnnotatorThatNeverSignalsWaitsForTheCancelAndTheNextRequestIsAnswered)
{
	for (const char* fault : {"noflag", "crash"}) {
		SCOPED_TRACE(fault);
		host_.ClearCallLog();
		Script({fault, "spec C:\\Specs\\House.zsp"});
		Progress().cancelQueue.push_back(5);
		EXPECT_FALSE(RequestSpecification());
		EXPECT_EQ(Calls("Interface CANC"), 5u);
		EXPECT_EQ(Calls("Interface IPRV 1"), 4u);
		EXPECT_FALSE(Progress().open);

		Script({"spec C:\\Specs\\Next.zsp"});
		const SelectSpecificationResult* result = OnlyResult(RequestSpecification());
		ASSERT_NE(result, nullptr);
		EXPECT_STREQ(result->zelPath.CStr(), "C:\\Specs\\Next.zsp");
	}
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
}

TEST_F(CommunicatorTest, AnswersAreDeliveredAsTheyCame)
{
	// No answer left: the user cancelled.
	Script({});
	const SelectSpecificationResult* result = OnlyResult(RequestSpecification());
	ASSERT_NE(result, nullptr);
	EXPECT_EQ(result->GetStatus(), Status::userCancelled);

	// An unknown command: noCommand, under its own tag, which no prototype has.
	class Unknown : public zellink::Command {
	public:
		Command* Clone() const override { return new Unknown(*this); }
		const char* GetTag() const override { return "frobnicate"; }
	};
	zellink::ResultReceiver receiver;
	zellink::CommandList request(&receiver);
	request.Append(new Unknown);
	EXPECT_TRUE(addon_->Publish(request));
	ASSERT_TRUE(receiver.GetResultList());
	EXPECT_EQ(receiver.GetResultList()->GetResultCount(), 0u);
	EXPECT_NE(Log().find("unknown command frobnicate"), std::string::npos);
}

TEST_F(CommunicatorTest, NoExchangeWithoutAnnotatorWindowOrPreferences)
{
	// Another window is open: the annotator starts, nothing is waited for.
	Script({"spec C:\\Specs\\House.zsp"});
	{
		boost::shared_ptr<morvanix::ProgressWindow> other = morvanix::ProgressWindow::Open("Other", 1);
		ASSERT_TRUE(other);
		EXPECT_FALSE(RequestSpecification());
		EXPECT_EQ(Progress().opened, 1u);
	}
	zelwin::WaitShellChildren();

	// The sender's own window carries the wait.
	Script({"spec C:\\Specs\\House.zsp"});
	{
		zellink::ResultReceiver receiver;
		zellink::CommandList request(&receiver);
		request.progress = morvanix::ProgressWindow::Open("Update Annotation", 3);
		request.Append(new zellink::SelectSpecificationCommand(1));
		EXPECT_TRUE(addon_->Publish(request));
		EXPECT_TRUE(receiver.GetResultList());
		EXPECT_EQ(Progress().title, "Update Annotation");
		EXPECT_TRUE(Progress().open);
	}
	EXPECT_FALSE(Progress().open);

	// The annotator gone from the registry: its alert, no file written.
	morvanix::WriteRegistryString("Tyr Ltd.", "Zel Tools\\Zel Annotator", "WinAPIInstallPath", "", false,
								  morvanix::RegistryNativeView);
	zellink::FindPrefs()->annotatorValid = false;
	DGTest::ClearAlerts();
	std::remove(Exchange("ZOZAraraze.xml").c_str());
	EXPECT_FALSE(RequestSpecification());
	ASSERT_EQ(DGTest::ShownAlerts().size(), 1u);
	EXPECT_EQ(DGTest::ShownAlerts()[0].largeText,
			  "The Zel Annotator could not be found - please check if the software has been installed");
	EXPECT_FALSE(Exists(Exchange("ZOZAraraze.xml")));

	// Any other event is taken and does nothing.
	morvanix::Event other(morvanix::EventSpec(FourCharCode("VARU"), FourCharCode("RIRI")));
	EXPECT_TRUE(dynamic_cast<zellink::Communicator*>(addon_->GetToolList()[2])->Execute(other));
}

}  // namespace

}  // namespace communicator_test
}  // namespace
