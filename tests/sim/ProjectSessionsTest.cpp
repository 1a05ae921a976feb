// Two sessions of the host program on one project, as two real processes on one machine folder.
// Session B is held inside its save by the preloaded save gate (tests/sim/gate/SaveGate.cpp): its
// whole new project is on the disk in its own temporary, not yet in place. Session A then opens,
// edits and saves the project from start to end. No clock is involved: B waits on a pipe that the
// test closes.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <dirent.h>

#include <gtest/gtest.h>

#include "platform/io/MachineFolder.h"
#include "tests/support/FolderFiles.h"

extern char** environ;

namespace {
namespace project_sessions_test {

const char* const Project = "# Zel Rove project\nplan current window\n  wall @w1 layer=1 begin=0,0 end=4,0\nmodel\n";

void WriteAll(const std::string& path, const std::string& text)
{
	std::ofstream(path, std::ios::binary) << text;
}

using zeltest::NamesIn;

// A host program run: its process, and the file its transcript goes to.
struct Session {
	pid_t pid = -1;
	std::string transcript;
	int exitCode = -1;
	std::string Output() const { return zeltest::FileBytes(transcript); }
};

class ProjectSessionsTest : public ::testing::Test {
protected:
	ProjectSessionsTest()
	{
		projects_ = machine_.DriveC("Projects");
		IO::MachineFolder::MakeLinuxFolders(projects_);
		WriteAll(projects_ + "/shared.zrp", Project);
	}
	// A session still held after a failed check is let go and waited for before its machine goes.
	~ProjectSessionsTest() override
	{
		for (int descriptor : {reached_, go_})
			if (descriptor >= 0)
				::close(descriptor);
		if (heldPid_ > 0) {
			Session held;
			held.pid = heldPid_;
			Finish(held);
		}
	}

	// Starts zelrove-host on the session text; held: inside the save gate, which it reports on
	// reached_ and leaves when go_ is closed.
	Session Start(const std::string& name, const std::string& script, bool held)
	{
		Session session;
		const std::string scriptPath = machine_.LinuxPath() + "/" + name + ".zss";
		WriteAll(scriptPath, script);
		session.transcript = machine_.LinuxPath() + "/" + name + ".out";
		const std::string empty = machine_.LinuxPath() + "/no-projects";
		IO::MachineFolder::MakeLinuxFolders(empty);
		std::vector<std::string> arguments{ZEL_HOST_PATH, "--machine", machine_.LinuxPath(), "--session", scriptPath,
										   "--projects", empty, "--seconds", "120"};
		std::vector<std::string> environment;
		for (char** entry = environ; *entry != nullptr; ++entry) {
			if (std::strncmp(*entry, "ASAN_OPTIONS=", 13) != 0 && std::strncmp(*entry, "LD_PRELOAD=", 11) != 0)
				environment.push_back(*entry);
		}
		const char* asan = std::getenv("ASAN_OPTIONS");
		std::string asanOptions = asan != nullptr ? asan : "";
		posix_spawn_file_actions_t actions;
		posix_spawn_file_actions_init(&actions);
		posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, session.transcript.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
										 0644);
		int gateReached[2] = {-1, -1};
		int gateGo[2] = {-1, -1};
		if (held) {
			EXPECT_EQ(::pipe2(gateReached, O_CLOEXEC), 0);
			EXPECT_EQ(::pipe2(gateGo, O_CLOEXEC), 0);
			posix_spawn_file_actions_adddup2(&actions, gateReached[1], 3);
			posix_spawn_file_actions_adddup2(&actions, gateGo[0], 4);
			environment.push_back(std::string("LD_PRELOAD=") + ZEL_SAVE_GATE_PATH);
			environment.push_back("ZEL_SAVE_GATE=3,4");
			// The gate comes before the sanitizer's runtime in the preloaded list.
			asanOptions += std::string(asanOptions.empty() ? "" : ":") + "verify_asan_link_order=0";
		}
		if (!asanOptions.empty())
			environment.push_back("ASAN_OPTIONS=" + asanOptions);
		std::vector<char*> argv, envp;
		for (std::string& argument : arguments)
			argv.push_back(&argument[0]);
		argv.push_back(nullptr);
		for (std::string& entry : environment)
			envp.push_back(&entry[0]);
		envp.push_back(nullptr);
		EXPECT_EQ(posix_spawn(&session.pid, ZEL_HOST_PATH, &actions, nullptr, argv.data(), envp.data()), 0);
		posix_spawn_file_actions_destroy(&actions);
		if (held) {
			::close(gateReached[1]);
			::close(gateGo[0]);
			reached_ = gateReached[0];
			go_ = gateGo[1];
			heldPid_ = session.pid;
		}
		return session;
	}

	// Waits until the held session is inside its save: false when it ended without reaching it.
	bool WaitUntilHeld()
	{
		char byte = 0;
		ssize_t got;
		do
			got = ::read(reached_, &byte, 1);
		while (got < 0 && errno == EINTR);
		return got == 1;
	}

	void Release()
	{
		::close(go_);
		go_ = -1;
	}

	void Finish(Session& session)
	{
		if (session.pid == heldPid_)
			heldPid_ = -1;
		if (session.pid <= 0)
			return;
		int status = 0;
		while (::waitpid(session.pid, &status, 0) < 0 && errno == EINTR) {
		}
		session.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
	}

	Session Play(const std::string& name, const std::string& script)
	{
		Session session = Start(name, script, false);
		Finish(session);
		return session;
	}

	std::string ProjectText() const { return zeltest::FileBytes(projects_ + "/shared.zrp"); }
	std::vector<std::string> Names() const { return NamesIn(projects_); }

	IO::TemporaryMachineFolder machine_;
	std::string projects_;
	int reached_ = -1;
	int go_ = -1;
	pid_t heldPid_ = -1;
};

const char* const SaveMovedRight = "open shared\nmove @w1 1,0\nsave\nclose\n";
const char* const SaveMovedUp = "open shared\nmove @w1 0,2\nsave\nclose\n";
// The user's move is the wall's first change of the session: its modification stamp 1 is saved.
const char* const MovedRight = "wall @w1 stamp=1 layer=1 begin=1,0 end=5,0";
const char* const MovedUp = "wall @w1 stamp=1 layer=1 begin=0,2 end=4,2";

// While B's save is under way, A's save neither removes nor renames B's temporary: A puts its own
// whole project in place; then B's rename puts B's whole project in place (the last save wins), and
// nothing is left beside it.
TEST_F(ProjectSessionsTest, ASaveLeavesAnotherSessionsSaveUnderWayAlone)
{
	Session b = Start("b", SaveMovedRight, true);
	ASSERT_TRUE(WaitUntilHeld()) << "session B did not reach its save:\n" << (Finish(b), b.Output());
	const std::vector<std::string> held = Names();
	ASSERT_EQ(held.size(), 2u) << "B's temporary beside the project";
	const std::string temporary = held[0] == "shared.zrp" ? held[1] : held[0];
	EXPECT_EQ(temporary.compare(0, 11, "shared.zrp."), 0) << temporary;
	const std::string bText = zeltest::FileBytes(projects_ + "/" + temporary);
	EXPECT_NE(bText.find(MovedRight), std::string::npos) << bText;

	Session a = Play("a", SaveMovedUp);
	EXPECT_EQ(a.exitCode, 0) << a.Output();
	EXPECT_NE(a.Output().find("saved \"C:\\\\Projects\\\\shared.zrp\""), std::string::npos) << a.Output();
	EXPECT_NE(ProjectText().find(MovedUp), std::string::npos) << ProjectText();
	EXPECT_EQ(Names(), held) << "A's save touched B's temporary or left its own";
	EXPECT_EQ(zeltest::FileBytes(projects_ + "/" + temporary), bText);

	Release();
	Finish(b);
	EXPECT_EQ(b.exitCode, 0) << b.Output();
	EXPECT_NE(b.Output().find("saved \"C:\\\\Projects\\\\shared.zrp\""), std::string::npos) << b.Output();
	EXPECT_EQ(ProjectText(), bText);
	EXPECT_EQ(Names(), std::vector<std::string>{"shared.zrp"});
}

// B killed inside its save: its temporary stays, locked by nobody. A's next save puts A's whole
// project in place and removes it; the project opens.
TEST_F(ProjectSessionsTest, ASaveKilledMidwayCostsNothingAndItsTemporaryGoesAtTheNextSave)
{
	Session b = Start("b", SaveMovedRight, true);
	ASSERT_TRUE(WaitUntilHeld()) << "session B did not reach its save:\n" << (Finish(b), b.Output());
	ASSERT_EQ(::kill(b.pid, SIGKILL), 0);
	Finish(b);
	ASSERT_EQ(Names().size(), 2u);
	EXPECT_EQ(ProjectText(), Project);

	Session a = Play("a", SaveMovedUp);
	EXPECT_EQ(a.exitCode, 0) << a.Output();
	EXPECT_NE(ProjectText().find(MovedUp), std::string::npos) << ProjectText();
	EXPECT_EQ(Names(), std::vector<std::string>{"shared.zrp"});
	Session opened = Play("opened", "open shared\nclose\n");
	EXPECT_EQ(opened.exitCode, 0) << opened.Output();
}

}  // namespace project_sessions_test
}  // namespace
