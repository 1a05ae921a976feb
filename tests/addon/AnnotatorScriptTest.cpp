// The stand-in annotator's answers to retrieveClause, driven by hand-written command files: the
// specification read anew for every command, and the answer-script lines that bend one answer
// (status NAME, double, nolist).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/io/MachineFolder.h"
#include "platform/win/Shell.h"
#include "tests/addon/ExchangeFixture.h"

namespace {
namespace annotator_script_test {

namespace {

class AnnotatorScriptTest : public addontest::ExchangeTest {
protected:
	// Writes the command file with these commands, runs the annotator on it and gives the result
	// file (empty when none was written).
	std::string Run(const std::string& commands)
	{
		IO::MachineFolder::MakeLinuxFolders(Exchange(""));
		WriteText(Exchange("ZOZAraraze.xml"),
				  "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<zozAraraze parent=\"ArchiCAD\" version=\"16\">\n" +
					  commands + "</zozAraraze>\n");
		std::remove(Exchange("VURAradov.xml").c_str());
		std::string command;
		EXPECT_TRUE(IO::MachineFolder::ToWindowsPath(Exchange("ZOZAraraze.xml"), &command));
		const std::string program = "\"" + annotatorWindowsPath_ + "\"";
		EXPECT_GT(zelwin::ShellResult(ShellExecuteA(nullptr, "open", program.c_str(), ("\"" + command + "\"").c_str(),
													nullptr, SW_SHOWNORMAL)),
				  32);
		EXPECT_EQ(zelwin::WaitShellChildren(), 0);
		return ReadText(Exchange("VURAradov.xml"));
	}
	static std::string Retrieve(const std::string& id, const std::vector<std::string>& hiddenNumbers)
	{
		std::string text = "<retrieveClause commandID=\"" + id +
						   "\"><zelPath>C:\\Specs\\House.zsp</zelPath><modelPath></modelPath><annotations>";
		for (const std::string& hidden : hiddenNumbers)
			text += "<annotation><hiddenNumber>" + hidden + "</hiddenNumber></annotation>";
		return text + "</annotations></retrieveClause>\n";
	}
	static std::size_t Count(const std::string& text, const std::string& part)
	{
		std::size_t count = 0;
		for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
			++count;
		return count;
	}
};

TEST_F(AnnotatorScriptTest, RetrieveClauseAnswersTheKnownClausesFromTheSpecificationAsItIsNow)
{
	std::string result = Run(Retrieve("1", {"H110", "H999", "H120"}));
	EXPECT_EQ(Count(result, "<retrieveClause commandID=\"1\">"), 1u) << result;
	EXPECT_EQ(Count(result, "<annotations>"), 1u);
	EXPECT_EQ(Count(result, "<annotation>"), 2u);
	EXPECT_NE(result.find("<zelTitle>Clay facing brickwork</zelTitle>"), std::string::npos);
	EXPECT_EQ(result.find("error="), std::string::npos);
	EXPECT_NE(Log().find("retrieved 2 of 3 clauses"), std::string::npos);

	// A changed specification is read again by the next command, in the same run too.
	WriteText(machine_.DriveC("Specs/House.zsp"),
			  "[clause]\nsection=F10\ncode=F10/110\nnumber=110\nrevision=3\ntitle=Clay facing brickwork, buff\n"
			  "hiddenNumber=H110\ntext=Facing brickwork <type B>\n");
	result = Run(Retrieve("1", {"H110", "H120"}) + Retrieve("2", {"H120"}));
	EXPECT_NE(result.find("<zelTitle>Clay facing brickwork, buff</zelTitle>"), std::string::npos) << result;
	EXPECT_EQ(result.find("H120"), std::string::npos);
	EXPECT_EQ(Count(result, "<retrieveClause commandID=\"2\">"), 1u);
	EXPECT_NE(Log().find("retrieved 0 of 1 clauses"), std::string::npos);
}

TEST_F(AnnotatorScriptTest, ScriptLinesBendTheNextRetrieveClauseAnswerOnly)
{
	struct Case {
		std::vector<std::string> script;
		std::size_t results;
		const char* error;  // the error attribute of every result, "" for none
		bool list;
	};
	const Case cases[] = {
		{{}, 1, "", true},
		{{"status clauseNotFound"}, 1, "clauseNotFound", true},
		{{"double"}, 2, "", true},
		{{"nolist"}, 1, "", false},
		{{"nolist", "status generalError", "double"}, 2, "generalError", false},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.script.empty() ? std::string("plain") : c.script[0]);
		std::vector<std::string> script = c.script;
		script.push_back("spec C:\\Specs\\Other.zsp");  // a line for a later command: kept
		Script(script);
		const std::string result = Run(Retrieve("1", {"H110"}));
		EXPECT_EQ(Count(result, "<retrieveClause commandID=\"1\""), c.results) << result;
		EXPECT_EQ(Count(result, "error=\""), *c.error != 0 ? c.results : 0u) << result;
		if (*c.error != 0) {
			EXPECT_EQ(Count(result, std::string("error=\"") + c.error + "\""), c.results) << result;
		}
		EXPECT_EQ(Count(result, "<annotations>"), c.list ? c.results : 0u) << result;
		EXPECT_EQ(Count(result, "<hiddenNumber>H110</hiddenNumber>"), c.list ? c.results : 0u);
		EXPECT_EQ(ReadText(sim::SessionPlayer::AnswerScriptPath()), "spec C:\\Specs\\Other.zsp\n");
	}
	// The lines wait for a retrieveClause: a selection before it leaves them.
	Script({"nolist", "spec C:\\Specs\\Other.zsp"});
	const std::string result =
		Run("<selectSpecification commandID=\"1\"></selectSpecification>\n" + Retrieve("2", {"H110"}));
	EXPECT_NE(result.find("userCancelled"), std::string::npos) << result;
	EXPECT_EQ(Count(result, "<annotations>"), 0u) << result;
	EXPECT_EQ(ReadText(sim::SessionPlayer::AnswerScriptPath()), "spec C:\\Specs\\Other.zsp\n");
}

}  // namespace

}  // namespace annotator_script_test
}  // namespace
