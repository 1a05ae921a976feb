/*
 * Starts real programs through ShellExecuteA and looks up special folders, both inside a temporary
 * machine whose C: paths map to Linux folders. A start answers a number above 32 on success and an
 * error code of 32 or less otherwise. Programs run as child processes, so a test must call
 * WaitShellChildren before it reads what they wrote. Children are process-wide state, which is why
 * the teardown checks that none remain.
 */
#include "MachineFixture.h"

#include "platform/win/Shell.h"
#include "platform/win/ShellFolders.h"

#include <cerrno>
#include <sys/wait.h>

namespace {
namespace shell_test {

namespace {

class ShellTest : public MachineFixture {
protected:
	void SetUp() override { ASSERT_TRUE(IO::MachineFolder::MakeLinuxFolders(C("out"))); }
	void TearDown() override
	{
		zelwin::WaitShellChildren();
		// Nothing of ours is left to collect.
		EXPECT_EQ(-1, waitpid(-1, nullptr, WNOHANG));
		// ECHILD means the process has no children at all. A child still running would make
		// waitpid answer 0, and an uncollected one its process id.
		EXPECT_EQ(ECHILD, errno);
	}

	static std::intptr_t Open(const char* file, const std::string& parameters, const char* directory = nullptr,
							  const char* verb = "open")
	{
		return zelwin::ShellResult(ShellExecuteA(nullptr, verb, file, parameters.c_str(), directory, SW_SHOWNORMAL));
	}
};

// Quotes only switch splitting on and off, they do not end a word: pre"fix mid"post stays one
// word. An empty pair still yields an empty word, and an unclosed quote runs to the end of the
// text.
TEST(ShellParameterTest, BlanksOutsideQuotesSplitAndQuotesGo)
{
	const struct {
		const char* text;
		std::vector<std::string> words;
	} cases[] = {
		{"", {}},
		{"   ", {}},
		{"a b\tc", {"a", "b", "c"}},
		{"\"C:\\Program Files\\x.xml\"", {"C:\\Program Files\\x.xml"}},
		{"  one  \"two three\"  ", {"one", "two three"}},
		{"pre\"fix mid\"post next", {"prefix midpost", "next"}},
		{"\"\" x", {"", "x"}},
		{"\"unclosed quote", {"unclosed quote"}},
	};
	for (const auto& c : cases)
		EXPECT_EQ(c.words, zelwin::SplitShellParameters(c.text)) << c.text;
}

TEST_F(ShellTest, StartsARealProgramWithQuotedParameters)
{
	// The script checks that the two quoted parameters arrived whole (as $0 and $1).
	std::string script = "[ $# = 1 ] && [ ${#1} = 3 ] && echo started > '" + C("out/started.txt") + "'";
	// After -c and the script, sh takes the next word as $0 and the rest as $1 onwards. Had either
	// quoted parameter been split, $# would be 2 and no file would be written.
	std::intptr_t answer = Open("\"Z:\\bin\\sh\"", "-c \"" + script + "\" \"a b\" \"x y\"");
	EXPECT_GT(answer, 32);
	EXPECT_EQ(0, zelwin::WaitShellChildren());
	EXPECT_EQ("started\n", ReadLinuxFile(C("out/started.txt")));
}

TEST_F(ShellTest, TheWorkingFolderIsMapped)
{
	// The relative here.txt lands in the mapped folder as well, so both the file's place and its
	// content prove the working folder.
	EXPECT_GT(Open("Z:\\bin\\sh", "-c \"pwd > here.txt\"", "C:\\out"), 32);
	EXPECT_EQ(0, zelwin::WaitShellChildren());
	EXPECT_EQ(C("out") + "\n", ReadLinuxFile(C("out/here.txt")));
	EXPECT_LE(Open("Z:\\bin\\sh", "-c true", "C:\\no folder"), 32);
}

TEST_F(ShellTest, WhatCannotBeStartedAnswers32OrLess)
{
	WriteLinuxFile(C("plain.txt"), "not a program");
	// The text file and the folder exist, so they are denied rather than not found; sh exists too,
	// but "print" has no association.
	const struct {
		const char* file;
		const char* verb;
		std::intptr_t answer;
	} cases[] = {
		{"\"C:\\Program Files\\Zel\\none.exe\"", "open", ERROR_FILE_NOT_FOUND},
		{"C:\\plain.txt", "open", SE_ERR_ACCESSDENIED},
		{"C:\\", "open", SE_ERR_ACCESSDENIED},
		{"relative.exe", "open", ERROR_PATH_NOT_FOUND},
		{"Z:\\bin\\sh", "print", SE_ERR_NOASSOC},
	};
	for (const auto& c : cases)
		EXPECT_EQ(c.answer, Open(c.file, "-c true", nullptr, c.verb)) << c.file;
	EXPECT_EQ(ERROR_FILE_NOT_FOUND, zelwin::ShellResult(ShellExecuteA(nullptr, "open", nullptr, nullptr, nullptr, 1)));
	// No verb is the default one, "open".
	EXPECT_GT(Open("Z:\\bin\\true", "", nullptr, nullptr), 32);
}

TEST_F(ShellTest, FinishedChildrenAreCollected)
{
	ASSERT_GT(Open("Z:\\bin\\sh", "-c \"exit 3\""), 32);
	// Wait for the child to end without collecting it: it is a zombie now.
	siginfo_t info{};
	ASSERT_EQ(0, waitid(P_ALL, 0, &info, WEXITED | WNOWAIT));
	pid_t first = info.si_pid;
	// The next start collects it first.
	ASSERT_GT(Open("Z:\\bin\\sh", "-c \"exit 4\""), 32);
	// An answer of -1 shows that the first child is no longer there to collect: the second start
	// took it, leaving only exit code 4 for the wait below.
	EXPECT_EQ(-1, waitpid(first, nullptr, WNOHANG));
	EXPECT_EQ(4, zelwin::WaitShellChildren());
	EXPECT_EQ(0, zelwin::ReapShellChildren());

	ASSERT_GT(Open("Z:\\bin\\true", ""), 32);
	ASSERT_EQ(0, waitid(P_ALL, 0, &info, WEXITED | WNOWAIT));
	// The answer is 0 although a child is collected here, as the next check proves, so it must not
	// be read as a count.
	EXPECT_EQ(0, zelwin::ReapShellChildren());
	EXPECT_EQ(-1, waitpid(info.si_pid, nullptr, WNOHANG));
}

TEST_F(ShellTest, SpecialFoldersAreMadeInTheMachine)
{
	IO::MachineFolder::SetUserName("ann");
	char path[MAX_PATH] = "junk";
	ASSERT_EQ(S_OK, SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path));
	EXPECT_STREQ("C:\\Users\\ann\\AppData\\Roaming", path);
	EXPECT_TRUE(LinuxIsFolder(C("Users/ann/AppData/Roaming")));
	ASSERT_EQ(S_OK, SHGetFolderPathA(nullptr, CSIDL_COMMON_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, path));
	EXPECT_STREQ("C:\\ProgramData", path);
	EXPECT_TRUE(LinuxIsFolder(C("ProgramData")));
	EXPECT_EQ(E_INVALIDARG, SHGetFolderPathA(nullptr, 0x05, nullptr, 0, path));
	// The buffer still held the ProgramData path, so the failed call itself emptied it.
	EXPECT_STREQ("", path);
	EXPECT_EQ(E_INVALIDARG, SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, 0, nullptr));
	// Failure of an HRESULT is told by its sign, so the constant has to be negative.
	EXPECT_LT(E_INVALIDARG, 0);
	// A profile that cannot be made fails.
	WriteLinuxFile(C("Users/bob"), "a file where the profile should be");
	// Users/bob is a plain file, so no folders can be made below it.
	IO::MachineFolder::SetUserName("bob");
	EXPECT_EQ(E_FAIL, SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, 0, path));
}

} // namespace

}  // namespace shell_test
}  // namespace
