/*
 * Feeds session texts to the parser and checks the steps or the error that come out, without
 * playing anything. A good text gives one step for each statement, holding its word, its source
 * line and its arguments, with numbers or coordinates read out where the word takes them. A bad
 * text gives false, no steps and an error that starts with the file name and the line, counted
 * from 1. The last two tests go through ParseFile instead, with a path that cannot be read and
 * with session files from the source tree.
 */
#include "sim/host/session/SessionScript.h"
#include "tests/support/SourceText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
namespace session_script_test {

using sim::SessionScript;
using sim::SessionStep;

namespace {

TEST(SessionScriptTest, ReadsEveryWord)
{
	SessionScript script;
	ASSERT_TRUE(script.Parse("# a session\n"
							 "load\n"
							 "\n"
							 "  open \"Demo \\\"House\\\" \\\\ 2\"   # the sample\n"
							 "open Plain#comment right after the word\n"
							 "save\r\n"
							 "close\n"
							 "notify 0x10000\n"
							 "notify 4294967295\n"
							 "quit\n"
							 "alert 3\n"
							 "unload",
							 "s.zss"))
		<< script.Error();
	const auto& steps = script.Steps();
	ASSERT_EQ(10u, steps.size());
	EXPECT_EQ("load", steps[0].word);
	EXPECT_EQ(2, steps[0].line);
	EXPECT_EQ("open", steps[1].word);
	EXPECT_EQ(4, steps[1].line);
	ASSERT_EQ(1u, steps[1].arguments.size());
	// Within quotes a backslash lets a quote or another backslash through. The comment after the
	// closing quote is dropped.
	EXPECT_EQ("Demo \"House\" \\ 2", steps[1].arguments[0]);
	// A # ends an unquoted word even without a blank before it.
	EXPECT_EQ("Plain", steps[2].arguments[0]);
	// This line ends in \r\n; the carriage return must not become part of the word.
	EXPECT_EQ("save", steps[3].word);
	EXPECT_EQ(65536u, steps[5].number);
	// The largest number that fits 32 bits. One more, 4294967296, is refused in the next test.
	EXPECT_EQ(4294967295u, steps[6].number);
	EXPECT_EQ(3u, steps[8].number);
	EXPECT_EQ("unload", steps[9].word);
	// The text stops without a line end, and its last line is read all the same.
	EXPECT_EQ(12, steps[9].line);
}

TEST(SessionScriptTest, RefusesBadLinesWithTheirNumber)
{
	struct Case {
		const char* text;
		const char* error;
	} const cases[] = {
		{"load\nfrobnicate\n", "s.zss:2: unknown word \"frobnicate\""},
		{"Load\n", "s.zss:1: unknown word \"Load\""},
		{"load\n\nopen\n", "s.zss:3: \"open\" takes 1 argument, not 0"},
		{"save now\n", "s.zss:1: \"save\" takes 0 arguments, not 1"},
		{"open a b\n", "s.zss:1: \"open\" takes 1 argument, not 2"},
		{"open \"\"\n", "s.zss:1: \"open\" needs a text that is not empty"},
		{"open \"Demo\n", "s.zss:1: text without its closing quote"},
		{"open \"a\\n\"\n", "s.zss:1: only \\\" and \\\\ may follow a backslash"},
		{"open \"a\"b\n", "s.zss:1: a blank must follow a quoted text"},
		{"open a\"b\"\n", "s.zss:1: a quote inside a word"},
		{"notify four\n", "s.zss:1: \"four\" is not a number"},
		{"notify -4\n", "s.zss:1: \"-4\" is not a number"},
		{"notify 0x\n", "s.zss:1: \"0x\" is not a number"},
		{"notify 4294967296\n", "s.zss:1: \"4294967296\" does not fit 32 bits"},
		{"notify 0x1FFFFFFFF\n", "s.zss:1: \"0x1FFFFFFFF\" does not fit 32 bits"},
		{"alert 0\n", "s.zss:1: \"alert\" takes a number from 1 to 3"},
		{"alert 4\n", "s.zss:1: \"alert\" takes a number from 1 to 3"},
		{"dialog 32514 press 2\n", "s.zss:1: \"dialog\" reads \"dialog ID click|double|check ITEM\", \"dialog ID type "
									"ITEM \\\"TEXT\\\"\" or \"dialog ID close\""},
		{"dialog 32514 click\n", "s.zss:1: \"dialog\" reads \"dialog ID click|double|check ITEM\", \"dialog ID type "
								  "ITEM \\\"TEXT\\\"\" or \"dialog ID close\""},
		{"dialog 0 close\n", "s.zss:1: \"dialog\" takes a number from 1 to 32767"},
		{"dialog 32600 type 4\n", "s.zss:1: \"dialog\" reads \"dialog ID click|double|check ITEM\", \"dialog ID type "
								   "ITEM \\\"TEXT\\\"\" or \"dialog ID close\""},
		{"dialog 32600\n", "s.zss:1: \"dialog\" takes 2 or 3 or 4 arguments, not 1"},
	};
	for (const Case& c : cases) {
		SessionScript script;
		EXPECT_FALSE(script.Parse(c.text, "s.zss")) << c.text;
		EXPECT_EQ(c.error, script.Error()) << c.text;
		// A script is refused whole: in the first row the good "load" before the bad line must not
		// remain as a step.
		EXPECT_TRUE(script.Steps().empty()) << c.text;
	}
}

TEST(SessionScriptTest, ReadsDialogActs)
{
	SessionScript script;
	ASSERT_TRUE(script.Parse("dialog 32515 check 4\ndialog 32600 type 4 \"wall tie\"\ndialog 32515 close\n"
							 "dialog 32513 double 1\n",
							 "s.zss"))
		<< script.Error();
	const auto& steps = script.Steps();
	ASSERT_EQ(4u, steps.size());
	// The numbers hold the dialog's id and then the item, while the arguments keep all the words
	// as written. The action is therefore argument 1 and a typed text argument 3. A close has no
	// item, so its numbers hold the id alone.
	EXPECT_EQ((std::vector<UInt32>{32515, 4}), steps[0].numbers);
	EXPECT_EQ("check", steps[0].arguments[1]);
	EXPECT_EQ("wall tie", steps[1].arguments[3]);
	EXPECT_EQ((std::vector<UInt32>{32515}), steps[2].numbers);
}

TEST(SessionScriptTest, ReadsPaletteActs)
{
	SessionScript script;
	ASSERT_TRUE(script.Parse("palette select \"demo.zrp/A/B\"\npalette expand \"demo.zrp\" all\n"
							 "palette click 3\npalette resize 430,-143\npalette close\npalette collapse x\n",
							 "s.zss"))
		<< script.Error();
	const auto& steps = script.Steps();
	ASSERT_EQ(6u, steps.size());
	EXPECT_EQ((std::vector<std::string>{"select", "demo.zrp/A/B"}), steps[0].arguments);
	EXPECT_TRUE(steps[0].numbers.empty());
	EXPECT_EQ("all", steps[1].arguments[2]);
	EXPECT_EQ((std::vector<UInt32>{3}), steps[2].numbers);
	// The changes may be negative, which the unsigned numbers could not hold, so they are kept
	// apart as doubles.
	EXPECT_EQ((std::vector<double>{430, -143}), steps[3].coordinates);
	EXPECT_EQ(1u, steps[4].arguments.size());

	// One text serves the rows where the action is unknown or its arguments have the wrong shape.
	// A bare "palette" fails earlier, on the count of arguments.
	const std::string shapes = "\"palette\" reads \"palette select|add|deselect PATH\", \"palette expand|collapse "
							   "PATH [all]\", \"palette click ITEM\", \"palette resize DH,DV\" or \"palette close\"";
	// Each half of DH,DV is read by itself, and the error names the part that failed: for "1,-x"
	// that is "x", without its sign, and for ",1" the empty text before the comma.
	const struct {
		const char* text;
		std::string error;
	} refused[] = {
		{"palette\n", "s.zss:1: \"palette\" takes 1 or 2 or 3 arguments, not 0"},
		{"palette press 2\n", "s.zss:1: " + shapes},
		{"palette select\n", "s.zss:1: " + shapes},
		{"palette select a all\n", "s.zss:1: " + shapes},
		{"palette expand a some\n", "s.zss:1: " + shapes},
		{"palette close 1\n", "s.zss:1: " + shapes},
		{"palette click 0\n", "s.zss:1: \"palette click\" takes an item from 1 to 32767"},
		{"palette click two\n", "s.zss:1: \"two\" is not a number"},
		{"palette resize 10\n", "s.zss:1: \"10\" is not DH,DV"},
		{"palette resize 1,2,3\n", "s.zss:1: \"1,2,3\" is not DH,DV"},
		{"palette resize 40000,0\n", "s.zss:1: \"palette resize\" takes changes from -32767 to 32767"},
		{"palette resize 1,-x\n", "s.zss:1: \"x\" is not a number"},
		{"palette resize ,1\n", "s.zss:1: \"\" is not a number"},
	};
	for (const auto& c : refused) {
		EXPECT_FALSE(script.Parse(c.text, "s.zss")) << c.text;
		EXPECT_EQ(c.error, script.Error()) << c.text;
	}
}

TEST(SessionScriptTest, RefusesBinaryAndOverlongInput)
{
	SessionScript script;
	// The length is given because a plain literal would end at the zero byte and leave a valid
	// "open a". Thirteen bytes reach through the b and leave out the final line end.
	EXPECT_FALSE(script.Parse(std::string("load\nopen a\0b\n", 13), "s.zss"));
	EXPECT_EQ("s.zss:2: a zero byte in the line", script.Error());
	// One byte over the limit, so the check is made right at its edge.
	EXPECT_FALSE(script.Parse("load\n" + std::string(SessionScript::MaxLineBytes + 1, 'x'), "s.zss"));
	EXPECT_EQ("s.zss:2: line longer than 4096 bytes", script.Error());
}

TEST(SessionScriptTest, FileThatCannotBeRead)
{
	SessionScript script;
	EXPECT_FALSE(script.ParseFile("/nonexistent/session.zss"));
	// No line has been read, so the error carries the path without a line number.
	EXPECT_EQ("/nonexistent/session.zss: cannot be read", script.Error());
	EXPECT_TRUE(script.Steps().empty());
}

TEST(SessionScriptTest, ShippedSessionsParse)
{
	for (const char* relative :
		 {"sim/host/sessions/demo.zss", "tests/sim/sessions/two-cycles.zss", "tests/sim/sessions/alert-answered.zss",
		  "tests/sim/sessions/out-of-place.zss", "tests/sim/sessions/menu.zss"}) {
		SessionScript script;
		// Parsed but not played: this catches a session file that no longer fits the grammar.
		// EXPECT lets the loop go on, so one bad file does not hide the next.
		EXPECT_TRUE(script.ParseFile(zeltest::SourcePath(relative))) << script.Error();
		EXPECT_FALSE(script.Steps().empty()) << relative;
	}
}

}  // namespace

}  // namespace session_script_test
}  // namespace
