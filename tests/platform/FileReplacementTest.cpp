// A file replaced by a text of its own temporary: temporaries whose maker is gone (nobody holds
// their lock) are removed, a live replacement's is left whatever its age, and the replaced file's
// mode is kept. Two replacements of one file in this process stand for two processes: a lock
// belongs to the open file, not to the process.
#include "MachineFixture.h"

#include "platform/io/FileReplacement.h"
#include "tests/support/FolderFiles.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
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

}  // namespace file_replacement_test
}  // namespace
