// Two sessions of the host program on one project, as two real processes on one machine folder.
// Session B is held inside its save by the preloaded save gate (tests/sim/gate/SaveGate.cpp): its
// whole new project is on the disk in its own temporary, not yet in place. Session A then opens,
// edits and saves the project from start to end. No clock is involved: B waits on a pipe that the
// test closes.
#include <csignal>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "platform/io/MachineFolder.h"
#include "tests/sim/HostProcessFixture.h"
#include "tests/support/FolderFiles.h"

namespace {
namespace project_sessions_test {

const char* const Project = "# Zel Rove project\nplan current window\n  wall @w1 layer=1 begin=0,0 end=4,0\nmodel\n";

using hostprocesstest::Session;
using hostprocesstest::WriteAll;

using zeltest::NamesIn;

class ProjectSessionsTest : public hostprocesstest::HostProcessTest {
protected:
	ProjectSessionsTest()
	{
		projects_ = machine_.DriveC("Projects");
		IO::MachineFolder::MakeLinuxFolders(projects_);
		WriteAll(projects_ + "/shared.zrp", Project);
	}

	std::string ProjectText() const { return zeltest::FileBytes(projects_ + "/shared.zrp"); }
	std::vector<std::string> Names() const { return NamesIn(projects_); }

	std::string projects_;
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

// A project file that is a link, put in a shared projects folder (sticky, everyone may write) by
// the time the save looks at it, after the project was opened as a new one. The save follows it
// only when the link is the saving user's own or the folder owner's, as the kernel's
// protected_symlinks rule allows to open(2): a link another user put there would lead the save to
// overwrite a file of that user's choosing. A save that follows a link names its target.
TEST_F(ProjectSessionsTest, ASaveFollowsALinkInASharedFolderOnlyWhereItsOwnerMayLeadIt)
{
	const uid_t self = ::geteuid();
	const uid_t folderOwner = self == 0 ? 65534 : self;
	ASSERT_EQ(::chmod(projects_.c_str(), 01777), 0);
	if (self == 0) {
		ASSERT_EQ(::chown(projects_.c_str(), folderOwner, static_cast<gid_t>(-1)), 0);
	}
	struct Case {
		const char* owner;
		uid_t uid;
		bool followed;
	};
	// Another user's link needs root to be made here; the saving user's own needs nobody.
	std::vector<Case> cases{{"the saving user", self, true}};
	if (self == 0) {
		cases.push_back({"the folder's owner", folderOwner, true});
		cases.push_back({"another user", 12345, false});
	}
	for (std::size_t i = 0; i < cases.size(); ++i) {
		const Case& row = cases[i];
		SCOPED_TRACE(row.owner);
		const std::string name = "fresh" + std::to_string(i);
		const std::string link = projects_ + "/" + name + ".zrp";
		const std::string notes = machine_.LinuxPath() + "/notes" + std::to_string(i) + ".txt";
		WriteAll(notes, "my notes\n");
		Session session = Start(name, "open " + name + "\nsave\nclose\n", true, {"ZEL_SAVE_GATE_LSTAT=/" + name + ".zrp"});
		ASSERT_TRUE(WaitUntilHeld()) << "the session did not reach its save:\n" << (Finish(session), session.Output());
		ASSERT_EQ(::symlink(notes.c_str(), link.c_str()), 0);
		if (self == 0) {
			ASSERT_EQ(::lchown(link.c_str(), row.uid, static_cast<gid_t>(-1)), 0);
		}
		Release();
		Finish(session);
		const std::string output = session.Output();
		EXPECT_NE(output.find("new project \"" + name + "\""), std::string::npos) << output;
		struct stat status;
		ASSERT_EQ(::lstat(link.c_str(), &status), 0);
		EXPECT_TRUE(S_ISLNK(status.st_mode)) << "the link stays a link";
		if (row.followed) {
			EXPECT_EQ(session.exitCode, 0) << output;
			std::string shown;
			ASSERT_TRUE(IO::MachineFolder::ToWindowsPath(notes, &shown));
			EXPECT_NE(output.find("saved \"C:\\\\Projects\\\\" + name + ".zrp\""), std::string::npos) << output;
			EXPECT_NE(output.find("through a link to " + shown), std::string::npos) << output;
			EXPECT_EQ(zeltest::FileBytes(notes).compare(0, 18, "# Zel Rove project"), 0) << zeltest::FileBytes(notes);
		} else {
			EXPECT_NE(session.exitCode, 0) << output;
			EXPECT_EQ(output.find("saved"), std::string::npos) << output;
			EXPECT_NE(output.find("it is a link another user put in a shared folder"), std::string::npos) << output;
			EXPECT_EQ(zeltest::FileBytes(notes), "my notes\n");
		}
	}
}

// A FIFO under a project's name is refused at once, as a folder of that name is: opening it for
// reading would wait for a writer that never comes.
TEST_F(ProjectSessionsTest, OpeningAFifoOrAFolderUnderAProjectsNameIsRefusedAtOnce)
{
	ASSERT_EQ(::mkfifo((projects_ + "/piped.zrp").c_str(), 0644), 0);
	ASSERT_TRUE(IO::MachineFolder::MakeLinuxFolders(projects_ + "/folder.zrp"));
	const std::pair<const char*, const char*> cases[] = {{"piped", "it is no regular file"}, {"folder", "Is a directory"}};
	for (const auto& row : cases) {
		const std::string name = row.first;
		Session session = Play(name, "open " + name + "\nclose\n");
		EXPECT_NE(session.exitCode, 0) << session.Output();
		EXPECT_NE(session.Output().find("the project file of \"" + name + "\" does not read: C:\\Projects\\" + name +
										".zrp: " + row.second),
				  std::string::npos)
			<< session.Output();
	}
}

// The folder's new entry cannot be flushed after the rename (the gate fails every fsync of a
// folder): the save is in place and told as saved, with a warning that a power loss may undo it.
TEST_F(ProjectSessionsTest, AFolderThatCannotBeFlushedIsToldAndTheSaveKept)
{
	Session session = Start("a", SaveMovedRight, false, {"ZEL_FAIL_FOLDER_FSYNC=1"});
	Finish(session);
	EXPECT_EQ(session.exitCode, 0) << session.Output();
	EXPECT_NE(session.Output().find("saved \"C:\\\\Projects\\\\shared.zrp\""), std::string::npos) << session.Output();
	EXPECT_NE(session.Output().find("warning: the folder C:\\Projects could not be written to the disk (Input/output error)"),
			  std::string::npos)
		<< session.Output();
	EXPECT_NE(ProjectText().find(MovedRight), std::string::npos) << ProjectText();
	EXPECT_EQ(Names(), std::vector<std::string>{"shared.zrp"});
}

}  // namespace project_sessions_test
}  // namespace
