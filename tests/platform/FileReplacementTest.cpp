// A file replaced by a text of its own temporary: temporaries whose maker is gone (nobody holds
// their lock) are removed, a live replacement's is left whatever its age, and the replaced file's
// mode is kept. Two replacements of one file in this process stand for two processes: a lock
// belongs to the open file, not to the process.
#include "MachineFixture.h"

#include "platform/io/FileReplacement.h"
#include "platform/io/LinuxPath.h"
#include "tests/support/FolderFiles.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
namespace file_replacement_test {

using zeltest::NamesIn;

mode_t ModeOf(const std::string& path)
{
	struct stat status;
	return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

class FileReplacementTest : public MachineFixture {
protected:
	FileReplacementTest() : file(C("p.zrp"))
	{
		IO::MachineFolder::MakeLinuxFolders(C());
		WriteLinuxFile(file, "old\n");
	}

	const std::string file;
};

TEST_F(FileReplacementTest, OnlyTemporariesWhoseMakerIsGoneAreRemoved)
{
	struct Entry {
		std::string name;
		enum Kind { Unlocked, Locked, Link, Folder } kind;
		bool removed;
	} entries[] = {
		{"p.zrp.0123abcd.saving", Entry::Unlocked, true},
		{"p.zrp.ffffffff.saving", Entry::Link, true},	  // no replacement makes a link
		{"p.zrp.89abcdef.saving", Entry::Locked, false},  // a replacement under way
		{"p.zrp.00000000.saving", Entry::Folder, false},
		{"p.zrp.0123ABCD.saving", Entry::Unlocked, false},	// no name a replacement gives
		{"p.zrp.0123abc.saving", Entry::Unlocked, false},
		{"p.zrp.0123abcd.saving.keep", Entry::Unlocked, false},
		{"p.zrp.saving", Entry::Unlocked, false},
		{"q.zrp.0123abcd.saving", Entry::Unlocked, false},
		{"p.zrp.0123abcd.tmp", Entry::Unlocked, false},
	};
	WriteLinuxFile(C("other.zrp"), "other\n");
	std::vector<int> held;
	for (const Entry& entry : entries) {
		const std::string path = C(entry.name);
		if (entry.kind == Entry::Link) {
			ASSERT_EQ(::symlink("other.zrp", path.c_str()), 0);
		} else if (entry.kind == Entry::Folder) {
			ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
		} else {
			WriteLinuxFile(path, "half a proj");
		}
		if (entry.kind == Entry::Locked) {
			held.push_back(::open(path.c_str(), O_RDWR | O_CLOEXEC));
			ASSERT_EQ(::flock(held.back(), LOCK_EX | LOCK_NB), 0);
		}
	}

	IO::FileReplacement replacement(file, ".saving", 0644);
	int reason = 0;
	ASSERT_TRUE(replacement.Write("new\n", reason)) << reason;
	ASSERT_TRUE(replacement.Commit(reason)) << reason;
	for (int descriptor : held)
		::close(descriptor);

	EXPECT_EQ(ReadLinuxFile(file), "new\n");
	EXPECT_EQ(ReadLinuxFile(C("other.zrp")), "other\n");
	std::vector<std::string> expected{"other.zrp", "p.zrp"};
	for (const Entry& entry : entries) {
		if (!entry.removed)
			expected.push_back(entry.name);
	}
	std::sort(expected.begin(), expected.end());
	EXPECT_EQ(NamesIn(C()), expected);
}

// Two replacements under way at once: neither removes nor renames the other's temporary, each puts
// its own whole text in place, and the last one in place stays.
TEST_F(FileReplacementTest, TwoReplacementsUnderWayEachPutTheirOwnTextInPlace)
{
	IO::FileReplacement first(file, ".saving", 0644);
	IO::FileReplacement second(file, ".saving", 0644);
	int reason = 0;
	ASSERT_TRUE(first.Write("first\n", reason)) << reason;
	ASSERT_TRUE(second.Write("second\n", reason)) << reason;
	EXPECT_NE(first.TemporaryPath(), second.TemporaryPath());
	EXPECT_EQ(NamesIn(C()).size(), 3u);

	ASSERT_TRUE(second.Commit(reason)) << reason;
	EXPECT_EQ(ReadLinuxFile(file), "second\n");
	EXPECT_EQ(ReadLinuxFile(first.TemporaryPath()), "first\n");
	ASSERT_TRUE(first.Commit(reason)) << reason;
	EXPECT_EQ(ReadLinuxFile(file), "first\n");
	EXPECT_EQ(NamesIn(C()), std::vector<std::string>{"p.zrp"});
}

// The new file has the old one's mode, narrower ones than new files get too; a file that was not
// there gets the new mode less the umask. What a replacement reads back is what it wrote, and one
// that never takes the file's place leaves the file and no temporary.
TEST_F(FileReplacementTest, TheReplacedFilesModeIsKept)
{
	for (mode_t mode : {0600, 0640, 0604, 0660, 0666, 0444}) {
		SCOPED_TRACE(mode);
		ASSERT_EQ(::chmod(file.c_str(), mode), 0);
		IO::FileReplacement replacement(file, ".saving", 0644);
		int reason = 0;
		std::string text;
		ASSERT_TRUE(replacement.Write("kept mode\n", reason)) << reason;
		ASSERT_TRUE(replacement.ReadBack(text, reason)) << reason;
		EXPECT_EQ(text, "kept mode\n");
		ASSERT_TRUE(replacement.Commit(reason)) << reason;
		EXPECT_EQ(ModeOf(file), mode);
	}

	const mode_t mask = ::umask(022);
	::umask(mask);
	IO::FileReplacement made(C("new.zrp"), ".saving", 0664);
	int reason = 0;
	ASSERT_TRUE(made.Write("new\n", reason) && made.Commit(reason)) << reason;
	EXPECT_EQ(ModeOf(C("new.zrp")), 0664 & ~mask);

	{
		IO::FileReplacement abandoned(file, ".saving", 0644);
		ASSERT_TRUE(abandoned.Write("never in place\n", reason)) << reason;
	}
	EXPECT_EQ(ReadLinuxFile(file), "kept mode\n");
	EXPECT_EQ(NamesIn(C()), (std::vector<std::string>{"new.zrp", "p.zrp"}));
}

// A killed replacement's temporary goes before the new text is written: on a disk with room for
// one copy, the stale one would otherwise make every later replacement fail for want of space. The
// folder's own record of events shows the order: the stale temporary is deleted before the new
// one is made.
TEST_F(FileReplacementTest, AStaleTemporaryGoesBeforeTheNewTextIsWritten)
{
	const std::string stale = "p.zrp.0123abcd.saving";
	WriteLinuxFile(C(stale), std::string(4096, 'x'));
	const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
	ASSERT_GE(watch, 0);
	ASSERT_GE(::inotify_add_watch(watch, C().c_str(), IN_CREATE | IN_DELETE), 0);

	IO::FileReplacement replacement(file, ".saving", 0644);
	int reason = 0;
	ASSERT_TRUE(replacement.Write("new\n", reason)) << reason;
	ASSERT_TRUE(replacement.Commit(reason)) << reason;

	std::vector<std::string> events;
	alignas(inotify_event) char buffer[8192];
	for (ssize_t got; (got = ::read(watch, buffer, sizeof buffer)) > 0;) {
		for (char* at = buffer; at < buffer + got;) {
			const auto* event = reinterpret_cast<const inotify_event*>(at);
			events.push_back(std::string((event->mask & IN_DELETE) != 0 ? "delete " : "create ") + event->name);
			at += sizeof(inotify_event) + event->len;
		}
	}
	::close(watch);
	const std::string own = replacement.TemporaryPath().substr(replacement.TemporaryPath().rfind('/') + 1);
	EXPECT_EQ(events, (std::vector<std::string>{"delete " + stale, "create " + own}));
	EXPECT_EQ(ReadLinuxFile(file), "new\n");
	EXPECT_EQ(NamesIn(C()), std::vector<std::string>{"p.zrp"});
}

// The kernel's protected_symlinks rule, applied to every link followed by hand: in a sticky folder
// everyone may write, a link is followed by its owner, or when it is the folder owner's; elsewhere
// by anyone.
TEST(LinuxPathRuleTest, ALinkInASharedStickyFolderIsFollowedByItsOwnerOrTheFolderOwnersOnly)
{
	struct Case {
		mode_t folderMode;
		uid_t folderOwner;
		uid_t linkOwner;
		uid_t follower;
		bool followed;
	} cases[] = {
		{01777, 0, 1000, 1001, false},	  // another user's link in /tmp
		{01777, 0, 1000, 1000, true},	  // the follower's own
		{01777, 1000, 1000, 1001, true},  // the folder owner's
		{01777, 1000, 1002, 0, false},	  // neither, also for root
		{01775, 0, 1000, 1001, true},	  // others may not write: not shared
		{00777, 0, 1000, 1001, true},	  // not sticky
		{01770, 0, 1000, 1001, true},
	};
	for (const Case& row : cases) {
		SCOPED_TRACE(testing::Message() << std::oct << row.folderMode << std::dec << " folder " << row.folderOwner
										<< " link " << row.linkOwner << " follower " << row.follower);
		struct stat link = {};
		struct stat folder = {};
		link.st_mode = S_IFLNK | 0777;
		link.st_uid = row.linkOwner;
		folder.st_mode = S_IFDIR | row.folderMode;
		folder.st_uid = row.folderOwner;
		EXPECT_EQ(IO::LinuxPath::MayFollow(link, folder, row.follower), row.followed);
	}
}

// FollowLinks applies the rule to each link on its way, in a real folder: the link another user
// put in the shared folder (made here by root giving it to another owner) is refused with EACCES,
// and so is a chain whose second link is such a one. The saving user's own link is followed.
TEST_F(FileReplacementTest, FollowingLinksByHandRefusesAnotherUsersLinkInASharedFolder)
{
	const std::string shared = C("shared");
	ASSERT_TRUE(IO::MachineFolder::MakeLinuxFolders(shared));
	ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
	const bool root = ::geteuid() == 0;
	if (root) {
		ASSERT_EQ(::chown(shared.c_str(), 65534, static_cast<gid_t>(-1)), 0);
	}
	ASSERT_EQ(::symlink(file.c_str(), (shared + "/own").c_str()), 0);
	std::string target;
	int reason = 0;
	ASSERT_TRUE(IO::LinuxPath::FollowLinks(shared + "/own", target, reason)) << reason;
	EXPECT_EQ(target, file);
	if (!root)
		return;	 // another owner for a link needs root

	ASSERT_EQ(::symlink(file.c_str(), (shared + "/planted").c_str()), 0);
	ASSERT_EQ(::lchown((shared + "/planted").c_str(), 12345, static_cast<gid_t>(-1)), 0);
	ASSERT_EQ(::symlink((shared + "/planted").c_str(), C("mine").c_str()), 0);
	for (const std::string& start : {shared + "/planted", C("mine")}) {
		SCOPED_TRACE(start);
		reason = 0;
		EXPECT_FALSE(IO::LinuxPath::FollowLinks(start, target, reason));
		EXPECT_EQ(reason, EACCES);
	}
	ASSERT_EQ(::lchown((shared + "/planted").c_str(), 65534, static_cast<gid_t>(-1)), 0);
	ASSERT_TRUE(IO::LinuxPath::FollowLinks(C("mine"), target, reason)) << reason;
	EXPECT_EQ(target, file);
}

// Opening never waits on a FIFO (or anything else that is no regular file) put under a file's
// name: it is refused at once, for reading and for writing.
TEST_F(FileReplacementTest, OnlyRegularFilesAreOpenedAndNoFifoIsWaitedOn)
{
	ASSERT_EQ(::mkfifo(C("pipe").c_str(), 0666), 0);
	ASSERT_TRUE(IO::MachineFolder::MakeLinuxFolders(C("folder")));
	struct Case {
		const char* name;
		int flags;
		int reason;
	} cases[] = {
		{"pipe", O_RDONLY, EINVAL},
		{"pipe", O_RDWR, EINVAL},
		{"pipe", O_WRONLY, ENXIO},	// no reader: refused by the kernel itself without waiting
		{"pipe", O_WRONLY | O_CREAT | O_TRUNC, ENXIO},
		{"folder", O_RDONLY, EISDIR},
		{"none", O_RDONLY, ENOENT},
	};
	for (const Case& row : cases) {
		SCOPED_TRACE(std::string(row.name) + " " + std::to_string(row.flags));
		int reason = 0;
		EXPECT_EQ(IO::LinuxPath::OpenRegular(C(row.name), row.flags, reason), -1);
		EXPECT_EQ(reason, row.reason);
	}
	std::string text;
	int reason = 0;
	EXPECT_FALSE(IO::LinuxPath::ReadRegular(C("pipe"), text, reason));
	EXPECT_EQ(reason, EINVAL);
	EXPECT_FALSE(IO::LinuxPath::WriteRegular(C("pipe"), "text", reason));
	EXPECT_EQ(reason, ENXIO);
	ASSERT_TRUE(IO::LinuxPath::ReadRegular(file, text, reason)) << reason;
	EXPECT_EQ(text, "old\n");
	EXPECT_FALSE(IO::LinuxPath::ReadRegular(file, text, reason, 3));
	EXPECT_EQ(reason, EFBIG);
	const int opened = IO::LinuxPath::OpenRegular(file, O_RDONLY, reason);
	ASSERT_GE(opened, 0) << reason;
	EXPECT_EQ(::fcntl(opened, F_GETFL) & O_NONBLOCK, 0) << "blocks as usual once open";
	::close(opened);
}

}  // namespace file_replacement_test
}  // namespace
