// The Select Specification tool: the command it sends, which answers change the stored path, the
// current database around it; then the menu and the preconditions' question with the stand-in
// annotator.
#include <string>

#include "addon/AnnotationMenu.h"
#include "addon/Preconditions.h"
#include "addon/SelectSpecification.h"
#include "addon/Status.h"
#include "framework/core/events/Event.h"
#include "sim/host/HostDrivers.h"
#include "tests/addon/ExchangeFixture.h"
#include "tests/addon/PreparedAnswers.h"

namespace {
namespace select_specification_test {

namespace {

using addontest::PreparedAnswers;
using zellink::Result;
using zellink::SelectSpecificationResult;
using zellink::Status;

SelectSpecificationResult* Chosen(UInt32 id, UInt32 status, const char* path)
{
	auto* result = new SelectSpecificationResult;
	result->SetCommandID(id);
	result->SetStatus(status);
	result->zelPath = path;
	return result;
}

class SelectSpecificationTest : public addontest::ExchangeTest {
protected:
	SelectSpecificationTest() { addon_->Subscribe(&answers_); }
	~SelectSpecificationTest() override { addon_->Unsubscribe(&answers_); }

	// Publishes ('VARU', 'SELS') as the menu does and answers whether it was taken.
	bool Select()
	{
		morvanix::Event select(morvanix::EventSpec(zellink::AnnotationMenu::EventClass, FourCharCode("SELS")));
		return addon_->Publish(select);
	}
	std::string StoredPath() const { return zellink::FindPrefs()->specificationPath.CStr(); }

	PreparedAnswers answers_;
};

TEST_F(SelectSpecificationTest, AGoodAnswerReplacesThePathAndNothingElse)
{
	zellink::ZelRovePrefs* prefs = zellink::FindPrefs();
	prefs->isSpecification = false;
	answers_.answer = PreparedAnswers::ListOf({Chosen(1, Status::noError, "C:\\Specs\\New.zsp")});
	EXPECT_TRUE(Select());
	EXPECT_EQ(answers_.requests, 1);
	EXPECT_EQ(answers_.commands, std::vector<std::string>{"selectSpecification 1"});
	EXPECT_EQ(StoredPath(), "C:\\Specs\\New.zsp");
	// The flag comes with the path, so that a project saved now and reopened where the file has
	// gone says that the file is missing; whether it is there is the preconditions' to find out.
	EXPECT_TRUE(prefs->isSpecification);
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
}

TEST_F(SelectSpecificationTest, AnyOtherAnswerKeepsThePathQuietly)
{
	struct Case {
		const char* name;
		std::vector<Result*> results;
		bool received;
		bool handled;
	};
	auto* wrongKind = new zellink::SelectAnnotationResult;
	wrongKind->SetCommandID(1);
	const Case kept[] = {
		{"nothing received", {}, false, true},
		{"not handled", {Chosen(1, Status::noError, "C:\\Specs\\New.zsp")}, true, false},
		{"userCancelled", {Chosen(1, Status::userCancelled, "")}, true, true},
		{"generalError", {Chosen(1, Status::generalError, "C:\\Specs\\New.zsp")}, true, true},
		{"two results",
		 {Chosen(1, Status::noError, "C:\\Specs\\New.zsp"), Chosen(1, Status::noError, "C:\\Specs\\Other.zsp")},
		 true,
		 true},
		{"commandID 2", {Chosen(2, Status::noError, "C:\\Specs\\New.zsp")}, true, true},
		{"another kind of result", {wrongKind}, true, true},
		{"an empty list", {}, true, true},
		{"an empty path", {Chosen(1, Status::noError, "")}, true, true},
	};
	for (const Case& c : kept) {
		SCOPED_TRACE(c.name);
		answers_.answer = c.received ? PreparedAnswers::ListOf(c.results) : nullptr;
		answers_.handled = c.handled;
		// Unhandled, the request would go on to the communicator: it is out of the way.
		morvanix::Subscriber* communicator = addon_->GetToolList()[2];
		if (!c.handled)
			addon_->Unsubscribe(communicator);
		EXPECT_TRUE(Select());
		if (!c.handled)
			addon_->Subscribe(communicator);
		EXPECT_EQ(StoredPath(), "C:\\Specs\\House.zsp");
		EXPECT_TRUE(zellink::FindPrefs()->isSpecification);
		EXPECT_TRUE(DGTest::ShownAlerts().empty());
	}
}

TEST_F(SelectSpecificationTest, TheCurrentDatabaseIsMadeCurrentAgainAndWithoutOneNothingHappens)
{
	sim::HostServices& services = host_.Store().Services();
	answers_.answer = PreparedAnswers::ListOf({Chosen(1, Status::noError, "C:\\Specs\\New.zsp")});
	answers_.during = [&services] { services.currentDatabase = sim::HostDatabase{4, 0, 0}; };
	EXPECT_TRUE(Select());
	EXPECT_EQ(services.currentDatabase.type, 1);
	EXPECT_EQ(StoredPath(), "C:\\Specs\\New.zsp");
	EXPECT_EQ(Calls("Database CDAT"), 1u);

	answers_.during = nullptr;
	services.currentDatabase = sim::HostDatabase{0, 0, 0};
	answers_.answer = PreparedAnswers::ListOf({Chosen(1, Status::noError, "C:\\Specs\\Third.zsp")});
	EXPECT_TRUE(Select());
	EXPECT_EQ(answers_.requests, 1);
	EXPECT_EQ(StoredPath(), "C:\\Specs\\New.zsp");
}

TEST_F(SelectSpecificationTest, TheMenuAndThePreconditionsQuestionWithTheAnnotator)
{
	addon_->Unsubscribe(&answers_);
	zellink::ZelRovePrefs* prefs = zellink::FindPrefs();
	WriteText(machine_.DriveC("Specs/New.zsp"), "[clause]\nsection=A10\nhiddenNumber=H1\ntext=Scope\n");
	Script({"spec C:\\Specs\\New.zsp"});
	sim::HostDrivers(host_).ChooseMenu(32500, 1);
	EXPECT_EQ(StoredPath(), "C:\\Specs\\New.zsp");
	EXPECT_NE(ReadText(Exchange("ZOZAraraze.xml")).find("<selectSpecification commandID=\"1\"/>"),
			  std::string::npos);

	// The project has none: the question, OK, the annotator's choice, and the asking command goes on.
	prefs = zellink::FindPrefs();
	prefs->specificationPath.Clear();
	prefs->isSpecification = false;
	Script({"spec C:\\Specs\\House.zsp"});
	DGTest::QueueAlertAnswer(1);
	morvanix::String path;
	EXPECT_TRUE(zellink::EnsureSpecification(path, false));
	EXPECT_STREQ(path.CStr(), "C:\\Specs\\House.zsp");
	EXPECT_TRUE(prefs->isSpecification);
	EXPECT_EQ(DGTest::ShownAlerts().size(), 1u);

	// Cancelled in the annotator: the path stays.
	Script({"cancel"});
	EXPECT_TRUE(Select());
	EXPECT_EQ(StoredPath(), "C:\\Specs\\House.zsp");
	addon_->Subscribe(&answers_);
}

}  // namespace

}  // namespace select_specification_test
}  // namespace
