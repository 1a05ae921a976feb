// The retrieve-clause messages through the communicator and the stand-in annotator: the gathered
// records go out as "annotations", the answer comes back as one result owning its list, whose
// presence, status and count the annotator's script can bend; merging an answer by hidden number.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "addon/AnnotationList.h"
#include "addon/RetrieveClause.h"
#include "tests/addon/ExchangeFixture.h"

namespace {
namespace retrieve_clause_test {

namespace {

class RetrieveClauseTest : public addontest::ExchangeTest {
protected:
	static zellink::Annotation Record(const char* hiddenNumber, const char* number)
	{
		zellink::Annotation record;
		record.hiddenNumber = hiddenNumber;
		record.number = number;
		record.zelTitle = "old title";
		return record;
	}
	boost::shared_ptr<zellink::ResultList> Retrieve(zellink::AnnotationList& list)
	{
		zellink::ResultReceiver receiver;
		zellink::CommandList request(&receiver);
		request.Append(new zellink::RetrieveClauseCommand(list));
		EXPECT_TRUE(addon_->Publish(request));
		return receiver.GetResultList();
	}
};

TEST_F(RetrieveClauseTest, TheAnswerOwnsTheClausesTheAnnotatorKnows)
{
	zellink::AnnotationList list;
	list.Append(Record("H110", "110"));
	list.Append(Record("H999", "999"));
	const boost::shared_ptr<zellink::ResultList> answer = Retrieve(list);
	ASSERT_TRUE(answer);
	ASSERT_EQ(answer->GetResultCount(), 1u);
	auto* result = dynamic_cast<zellink::RetrieveAnnotationResult*>(answer->GetResult(0));
	ASSERT_NE(result, nullptr);
	EXPECT_EQ(result->GetCommandID(), zellink::RetrieveClauseCommand::CommandID);
	EXPECT_EQ(result->GetStatus(), 0u);
	EXPECT_TRUE(result->hasList);
	ASSERT_EQ(result->annotations.Size(), 1u);
	EXPECT_STREQ(result->annotations[0].zelTitle.CStr(), "Clay facing brickwork");
	EXPECT_STREQ(result->annotations[0].hiddenNumber.CStr(), "H110");
	EXPECT_NE(Log().find("command retrieveClause 1 zelPath \"C:\\Specs\\House.zsp\""), std::string::npos) << Log();
	EXPECT_NE(Log().find("retrieved 1 of 2 clauses"), std::string::npos) << Log();

	// Records the answer does not name keep their states; records without placed elements need
	// no update.
	EXPECT_TRUE(list.MergeAnswer(result->annotations));
	EXPECT_FALSE(list.HasChanges());

	// A copy owns its own list; a cleared result has none.
	zellink::RetrieveAnnotationResult copy(*result);
	result->Clear();
	EXPECT_FALSE(result->hasList);
	EXPECT_EQ(result->annotations.Size(), 0u);
	EXPECT_EQ(copy.annotations.Size(), 1u);
	EXPECT_TRUE(copy.hasList);
}

TEST_F(RetrieveClauseTest, ScriptedAnswersArriveAsTheyAreForTheRunToJudge)
{
	zellink::AnnotationList list;
	list.Append(Record("H120", "120"));
	struct Case {
		const char* line;
		std::size_t results;
		UInt32 status;
		bool hasList;
		UInt32 commandID;
	};
	const Case cases[] = {
		{"nolist", 1, 0, false, 1},
		{"status clauseNotFound", 1, 8, true, 1},
		{"double", 2, 0, true, 1},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.line);
		Script({c.line});
		const boost::shared_ptr<zellink::ResultList> answer = Retrieve(list);
		ASSERT_TRUE(answer);
		ASSERT_EQ(answer->GetResultCount(), c.results);
		for (std::size_t i = 0; i < answer->GetResultCount(); ++i) {
			auto* result = dynamic_cast<zellink::RetrieveAnnotationResult*>(answer->GetResult(i));
			ASSERT_NE(result, nullptr);
			EXPECT_EQ(result->GetStatus(), c.status);
			EXPECT_EQ(result->hasList, c.hasList);
			EXPECT_EQ(result->GetCommandID(), c.commandID);
			EXPECT_EQ(result->annotations.Size(), c.hasList ? 1u : 0u);
		}
	}
	// An answer under another command's identity is no answer of this request: it never arrives,
	// and the wait goes on until the user gives it up.
	Script({"wrongid"});
	Progress().cancelQueue.push_back(3);
	EXPECT_FALSE(Retrieve(list));
	EXPECT_FALSE(Progress().open);
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
}

}  // namespace

}  // namespace retrieve_clause_test
}  // namespace
