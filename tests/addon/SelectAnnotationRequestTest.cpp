// The select-annotation request: which answers give the chosen clause, which are refused quietly,
// and the empty clause's message; then one request through the stand-in annotator.
#include <string>

#include "addon/Annotation.h"
#include "addon/SelectAnnotationRequest.h"
#include "addon/Status.h"
#include "tests/addon/ExchangeFixture.h"
#include "tests/addon/PreparedAnswers.h"

namespace {
namespace select_annotation_request_test {

namespace {

using addontest::PreparedAnswers;
using zellink::Result;
using zellink::SelectAnnotationResult;
using zellink::Status;

// Builds a result on the heap for PreparedAnswers::ListOf, whose list takes it over. The record is
// filled in even when present is false, so a case that clears the flag tests the flag itself and
// not a blank record.
SelectAnnotationResult* Clause(UInt32 id, UInt32 status, const char* title, bool present = true)
{
	auto* result = new SelectAnnotationResult;
	result->SetCommandID(id);
	result->SetStatus(status);
	result->hasAnnotation = present;
	result->annotation.section = "F10";
	result->annotation.hiddenNumber = "H120";
	result->annotation.originalDisplayTitle = title;
	return result;
}

class SelectAnnotationRequestTest : public addontest::ExchangeTest {
protected:
	// Subscribed at the priority PreparedAnswers sets for itself, the prepared answers meet a
	// request before the communicator does. The destructor takes them off again before the member
	// is destroyed.
	SelectAnnotationRequestTest() { addon_->Subscribe(&answers_); }
	~SelectAnnotationRequestTest() override { addon_->Unsubscribe(&answers_); }

	PreparedAnswers answers_;
};

TEST_F(SelectAnnotationRequestTest, OnlyOneGoodAnswerWithAClauseIsTaken)
{
	struct Case {
		const char* name;
		std::vector<Result*> results;
		// False leaves the answer null, so the receiver is never called; an empty list is still
		// delivered, with no results in it.
		bool received;
		// What Dispatch returns, independently of whether a list was delivered.
		bool handled;
	};
	// It carries the command ID a good answer has, 1, so that its type is what sets it apart.
	auto* wrongKind = new zellink::SelectSpecificationResult;
	wrongKind->SetCommandID(1);
	wrongKind->zelPath = "C:\\Specs\\House.zsp";
	// Where possible a row spoils one thing and keeps the rest good: "clauseNotFound" still brings
	// a titled clause under ID 1, so only its status can refuse it.
	const Case refused[] = {
		{"nothing received", {}, false, true},
		{"not handled", {Clause(1, Status::noError, "Mortar 1:1:6")}, true, false},
		{"two results", {Clause(1, Status::noError, "Mortar 1:1:6"), Clause(1, Status::noError, "Mortar")}, true, true},
		{"commandID 2", {Clause(2, Status::noError, "Mortar 1:1:6")}, true, true},
		{"userCancelled", {Clause(1, Status::userCancelled, "Mortar 1:1:6", false)}, true, true},
		{"clauseNotFound", {Clause(1, Status::clauseNotFound, "Mortar 1:1:6")}, true, true},
		{"no annotation", {Clause(1, Status::noError, "Mortar 1:1:6", false)}, true, true},
		{"another kind of result", {wrongKind}, true, true},
		{"an empty list", {}, true, true},
	};
	for (const Case& c : refused) {
		SCOPED_TRACE(c.name);
		// ListOf hands the row's raw pointers to the list, so each row can be used only once.
		answers_.answer = c.received ? PreparedAnswers::ListOf(c.results) : nullptr;
		answers_.handled = c.handled;
		// Unhandled, the request would go on to the communicator: it is out of the way.
		morvanix::Subscriber* communicator = addon_->GetToolList()[2];
		if (!c.handled)
			addon_->Unsubscribe(communicator);
		zellink::Annotation chosen;
		// A marker to show that a refused answer leaves the caller's record untouched.
		chosen.originalDisplayTitle = "kept";
		EXPECT_FALSE(zellink::RunSelectAnnotation(chosen));
		if (!c.handled)
			addon_->Subscribe(communicator);
		EXPECT_STREQ(chosen.originalDisplayTitle.CStr(), "kept");
		// The tag and ID are noted before any answer is given, so this holds for every row,
		// including those that deliver nothing.
		EXPECT_EQ(answers_.commands, std::vector<std::string>{"selectAnnotation 1"});
		EXPECT_TRUE(DGTest::ShownAlerts().empty());
	}

	// Set again so that the good answer does not depend on how the last row left it.
	answers_.handled = true;
	answers_.answer = PreparedAnswers::ListOf({Clause(1, Status::noError, "Mortar 1:1:6")});
	zellink::Annotation chosen;
	EXPECT_TRUE(zellink::RunSelectAnnotation(chosen));
	EXPECT_STREQ(chosen.originalDisplayTitle.CStr(), "Mortar 1:1:6");
	EXPECT_STREQ(chosen.hiddenNumber.CStr(), "H120");
	EXPECT_STREQ(chosen.section.CStr(), "F10");
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
}

TEST_F(SelectAnnotationRequestTest, AnEmptyClauseIsReported)
{
	answers_.answer = PreparedAnswers::ListOf({Clause(1, Status::noError, "")});
	zellink::Annotation chosen;
	// A title to begin with, so that finding it empty afterwards proves it was overwritten.
	chosen.originalDisplayTitle = "before";
	EXPECT_FALSE(zellink::RunSelectAnnotation(chosen));
	// The record was taken before its title was looked at.
	EXPECT_STREQ(chosen.hiddenNumber.CStr(), "H120");
	EXPECT_TRUE(chosen.originalDisplayTitle.IsEmpty());
	// Fatal on a mismatch, because the lines below index the first alert.
	ASSERT_EQ(DGTest::ShownAlerts().size(), 1u);
	EXPECT_EQ(DGTest::ShownAlerts()[0].kind, -1);
	EXPECT_EQ(DGTest::ShownAlerts()[0].title, "Error");
	EXPECT_EQ(DGTest::ShownAlerts()[0].largeText, "The selected clause is empty - please check the specification");
}

TEST_F(SelectAnnotationRequestTest, TheStandInAnnotatorsChoiceArrives)
{
	addon_->Unsubscribe(&answers_);
	// One line serves one request: the first run below gets the clause, the second the cancel.
	Script({"clause H120", "cancel"});
	zellink::Annotation chosen;
	EXPECT_TRUE(zellink::RunSelectAnnotation(chosen));
	EXPECT_STREQ(chosen.hiddenNumber.CStr(), "H120");
	EXPECT_STREQ(chosen.originalDisplayTitle.CStr(), "Mortar 1:1:6");
	EXPECT_NE(ReadText(Exchange("ZOZAraraze.xml")).find("<selectAnnotation commandID=\"1\">"), std::string::npos);

	// The user cancels in the annotator: quietly nothing.
	zellink::Annotation none;
	EXPECT_FALSE(zellink::RunSelectAnnotation(none));
	EXPECT_TRUE(none.hiddenNumber.IsEmpty());
	EXPECT_TRUE(DGTest::ShownAlerts().empty());

	// A clause the specification does not have: the annotator answers clauseNotFound without a
	// record, an honest answer that ends the request quietly.
	Script({"clause H999"});
	zellink::Annotation unknown;
	EXPECT_FALSE(zellink::RunSelectAnnotation(unknown));
	EXPECT_TRUE(unknown.hiddenNumber.IsEmpty());
	// The log shows that the annotator was asked and looked, which the quiet false alone would not
	// tell.
	EXPECT_NE(Log().find("clause not found: H999"), std::string::npos) << Log();
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
	// Put back so that the destructor's Unsubscribe has its counterpart.
	addon_->Subscribe(&answers_);
}

}  // namespace

}  // namespace select_annotation_request_test
}  // namespace
