/*
 * Tests folders, deletion, renaming, special locations and tree walks on real directories in a
 * temporary machine folder. Folder objects carry a status from their construction, while
 * IO::fileSystem acts on locations and returns an error code. A tree walk starts with Do and
 * reports through virtual callbacks, which LoggingEnumerator turns into lines of text. Comparing
 * those lines checks order, depth and current folder at once. Symbolic and hard links are set up
 * on the Linux side to test the cases Windows paths can't express.
 */
#include "MachineFixture.h"

#include "platform/io/FileSystem.h"
#include "platform/io/Folder.h"
#include "platform/io/IOErrors.h"
#include "platform/io/Name.h"
#include "platform/io/TreeEnumerator.h"

#include <memory>
#include <unistd.h>

namespace {
namespace io_folder_test {

namespace {

class IOFolderTest : public MachineFixture {};

TEST_F(IOFolderTest, FoldersFailOrAreCreatedWhenMissing)
{
	EXPECT_EQ(IO::ErrNotFound, IO::Folder(IO::Location("C:\\a\\b")).GetStatus());
	EXPECT_FALSE(LinuxExists(C("a")));

	IO::Folder* made = nullptr;
	// Neither C:\a nor C:\a\b exists yet, so Create has to make the parent as well.
	EXPECT_EQ(NoError, IO::Folder::New(made, IO::Location("C:\\a\\b"), IO::Folder::Create));
	std::unique_ptr<IO::Folder> owner(made);
	EXPECT_TRUE(LinuxIsFolder(C("a/b")));
	IO::Location location;
	ASSERT_EQ(NoError, made->GetLocation(&location));
	EXPECT_EQ("C:\\a\\b", location.GetPathText());

	IO::Folder child(*made, IO::Name("c"), IO::Folder::Create);
	EXPECT_EQ(NoError, child.GetStatus());
	EXPECT_TRUE(LinuxIsFolder(C("a/b/c")));
	EXPECT_EQ(IO::ErrNotFound, IO::Folder(*made, IO::Name("d")).GetStatus());
	// The name ".." would climb out of the parent folder, so it is refused as a name even though
	// that place exists.
	EXPECT_EQ(IO::ErrBadName, IO::Folder(*made, IO::Name(".."), IO::Folder::Create).GetStatus());

	// A child of a missing folder names its place but is not made.
	IO::Folder missing(IO::Location("C:\\m"));
	IO::Folder below(missing, IO::Name("n"), IO::Folder::Create);
	// Only the failure matters here, not which error it is. The location must still be filled in,
	// so that a caller can name the place that couldn't be made.
	EXPECT_NE(NoError, below.GetStatus());
	ASSERT_EQ(NoError, below.GetLocation(&location));
	EXPECT_EQ("C:\\m\\n", location.GetPathText());
	EXPECT_FALSE(LinuxExists(C("m")));

	WriteLinuxFile(C("a/file"), "x");
	EXPECT_EQ(IO::ErrNotAFolder, IO::Folder(IO::Location("C:\\a\\file"), IO::Folder::Create).GetStatus());
	EXPECT_EQ(IO::ErrBadLocation, IO::Folder(IO::Location()).GetStatus());
	EXPECT_EQ(NoError, IO::Folder(IO::Location("Z:\\tmp")).GetStatus());
}

TEST_F(IOFolderTest, DeleteRemovesFilesAndWholeFolders)
{
	ASSERT_TRUE(IO::MachineFolder::MakeLinuxFolders(C("t/sub/deeper")));
	WriteLinuxFile(C("t/f.txt"), "1");
	WriteLinuxFile(C("t/sub/deeper/g.txt"), "2");
	// A link inside is removed, what it points to stays.
	ASSERT_TRUE(IO::MachineFolder::MakeLinuxFolders(C("keep")));
	WriteLinuxFile(C("keep/k.txt"), "k");
	// The link sits inside the tree to be deleted and points outside it. A recursive delete that
	// followed it would empty the keep folder, so it has to remove the link itself.
	ASSERT_EQ(0, symlink(C("keep").c_str(), C("t/sub/link").c_str()));

	EXPECT_EQ(NoError, IO::fileSystem.Delete(IO::Location("C:\\t\\f.txt")));
	EXPECT_FALSE(LinuxExists(C("t/f.txt")));
	EXPECT_EQ(IO::ErrNotFound, IO::fileSystem.Delete(IO::Location("C:\\t\\f.txt")));
	EXPECT_EQ(NoError, IO::fileSystem.Delete(IO::Location("C:\\t"), 1, 2));
	EXPECT_FALSE(LinuxExists(C("t")));
	EXPECT_TRUE(LinuxExists(C("keep/k.txt")));

	// A drive's root is refused outright, as deleting it would take the whole machine folder's
	// drive or, for Z:, the Linux root. A path without a drive fails earlier, as a bad location.
	EXPECT_EQ(IO::ErrAccessDenied, IO::fileSystem.Delete(IO::Location("C:\\")));
	EXPECT_EQ(IO::ErrAccessDenied, IO::fileSystem.Delete(IO::Location("Z:\\")));
	EXPECT_EQ(IO::ErrBadLocation, IO::fileSystem.Delete(IO::Location("t")));
	EXPECT_TRUE(LinuxExists(C("keep")));
}

TEST_F(IOFolderTest, RenameStaysInTheFolderAndReplacesOnlyFiles)
{
	ASSERT_TRUE(IO::MachineFolder::MakeLinuxFolders(C("r/folder")));
	WriteLinuxFile(C("r/a.tmp"), "new");
	WriteLinuxFile(C("r/a.xml"), "old");
	EXPECT_EQ(NoError, IO::fileSystem.Rename(IO::Location("C:\\r\\a.tmp"), IO::Name("a.xml"), 2));
	EXPECT_FALSE(LinuxExists(C("r/a.tmp")));
	EXPECT_EQ("new", ReadLinuxFile(C("r/a.xml")));

	// A folder blocks the rename whichever side it is on: a file can't take a folder's name, and a
	// folder can't replace a file.
	EXPECT_EQ(IO::ErrAlreadyExists, IO::fileSystem.Rename(IO::Location("C:\\r\\a.xml"), IO::Name("folder")));
	EXPECT_EQ(IO::ErrAlreadyExists, IO::fileSystem.Rename(IO::Location("C:\\r\\folder"), IO::Name("a.xml")));
	// The new name must be a single local name. A separator in it would move the file to another
	// folder.
	EXPECT_EQ(IO::ErrBadName, IO::fileSystem.Rename(IO::Location("C:\\r\\a.xml"), IO::Name("..\\x")));
	EXPECT_EQ(IO::ErrNotFound, IO::fileSystem.Rename(IO::Location("C:\\r\\none"), IO::Name("b")));
	EXPECT_EQ(IO::ErrAccessDenied, IO::fileSystem.Rename(IO::Location("C:\\"), IO::Name("b")));
	EXPECT_EQ(NoError, IO::fileSystem.Rename(IO::Location("C:\\r\\folder"), IO::Name("renamed")));
	EXPECT_TRUE(LinuxIsFolder(C("r/renamed")));
	EXPECT_EQ("new", ReadLinuxFile(C("r/a.xml")));
}

// rename(2) onto another name of the same file (a hard link) answers success and does nothing:
// the rename removes the old name instead, as any rename does. A file renamed onto its own name
// through a link to its folder stays.
TEST_F(IOFolderTest, RenameOntoAHardLinkOfTheSameFileLeavesOnlyTheNewName)
{
	ASSERT_TRUE(IO::MachineFolder::MakeLinuxFolders(C("h")));
	WriteLinuxFile(C("h/a.txt"), "one file");
	// Both names now lead to the same file, so removing a.txt leaves the content reachable through
	// b.txt.
	ASSERT_EQ(0, link(C("h/a.txt").c_str(), C("h/b.txt").c_str()));
	EXPECT_EQ(NoError, IO::fileSystem.Rename(IO::Location("C:\\h\\a.txt"), IO::Name("b.txt")));
	EXPECT_FALSE(LinuxExists(C("h/a.txt")));
	EXPECT_EQ("one file", ReadLinuxFile(C("h/b.txt")));

	// Through the alias, old and new name are one and the same directory entry. By now b.txt is
	// the file's only name, so removing the "old" name here as in the hard link case would lose
	// the file.
	ASSERT_EQ(0, symlink(C("h").c_str(), C("alias").c_str()));
	IO::Location throughAlias("C:\\alias\\b.txt");
	EXPECT_EQ(NoError, IO::fileSystem.Rename(throughAlias, IO::Name("b.txt")));
	EXPECT_EQ("one file", ReadLinuxFile(C("h/b.txt")));
}

TEST_F(IOFolderTest, SpecialLocationsLieInTheUsersProfile)
{
	IO::MachineFolder::SetUserName("ann");
	const struct {
		Int32 kind;
		const char* path;
	} cases[] = {
		{IO::FileSystem::TemporaryFolder, "C:\\Users\\ann\\AppData\\Local\\Temp"},
		{IO::FileSystem::UserDocumentsFolder, "C:\\Users\\ann\\Documents"},
		{IO::FileSystem::UserDesktopFolder, "C:\\Users\\ann\\Desktop"},
	};
	for (const auto& c : cases) {
		IO::Location location;
		ASSERT_EQ(NoError, IO::fileSystem.GetSpecialLocation(c.kind, &location));
		EXPECT_EQ(c.path, location.GetPathText());
		// The folder is opened without Create, which would fail if it were missing, so the query
		// must have made it or found it there.
		EXPECT_EQ(NoError, IO::Folder(location).GetStatus());
	}
	IO::Location untouched("C:\\x");
	// A kind outside the known ones must leave the caller's location as it was.
	EXPECT_EQ(IO::ErrBadParameter, IO::fileSystem.GetSpecialLocation(4, &untouched));
	EXPECT_EQ("C:\\x", untouched.GetPathText());
}

// Logs every callback as text.
class LoggingEnumerator : public IO::TreeEnumerator {
public:
	// The flag enter is the answer given for each folder found, so false keeps the walk on the
	// first level. The walk is stopped from the callback of a file called stopAt.
	LoggingEnumerator(const IO::Folder& root, bool enter, const std::string& stopAt = std::string())
		: IO::TreeEnumerator(root), enter_(enter), stopAt_(stopAt)
	{
	}
	std::vector<std::string> log;

protected:
	// The line is logged before Stop, so the file that ends the walk is the last entry in the log.
	bool FileFound(const IO::Name& name) override
	{
		log.push_back("file " + Where() + Text(name));
		if (Text(name) == stopAt_)
			Stop();
		return true;
	}
	bool FolderFound(const IO::Name& name) override
	{
		log.push_back("folder " + Where() + Text(name));
		return enter_;
	}
	// The current folder is still the parent at this point, which is why Where() and the name
	// together give the folder's own path. FolderLeft sees the same state, and depth counts from 1
	// for folders directly below the root.
	void FolderEntered(const IO::Name& name, Int32 depth) override
	{
		log.push_back("enter " + Where() + Text(name) + " " + std::to_string(depth));
	}
	void FolderLeft(const IO::Name& name, Int32 depth) override
	{
		log.push_back("leave " + Where() + Text(name) + " " + std::to_string(depth));
	}

private:
	static std::string Text(const IO::Name& name) { return name.ToString().ToCStr(CHUTF8Code); }
	// The current folder, relative to C:\tree.
	std::string Where() const
	{
		IO::Location location;
		GetCurrentFolder().GetLocation(&location);
		std::string path = location.GetPathText();
		// "C:\tree" has 7 characters, so a path no longer than that is the root itself and gives
		// no prefix. For "C:\tree\b" the text from index 8 is "b", and the result is "b\". This
		// holds only for walks that start at or below C:\tree.
		return path.size() > 7 ? path.substr(8) + "\\" : std::string();
	}

	bool enter_;
	std::string stopAt_;
};

class TreeEnumeratorTest : public MachineFixture {
protected:
	// The names are chosen so that files and folders alternate in name order: a.txt, b, c, z.txt.
	// A walk that listed files first would give a different log.
	void SetUp() override
	{
		ASSERT_TRUE(IO::MachineFolder::MakeLinuxFolders(C("tree/b/d")));
		ASSERT_TRUE(IO::MachineFolder::MakeLinuxFolders(C("tree/c")));
		WriteLinuxFile(C("tree/a.txt"), "a");
		WriteLinuxFile(C("tree/b/x.xml"), "x");
		WriteLinuxFile(C("tree/b/d/y.xml"), "y");
		WriteLinuxFile(C("tree/z.txt"), "z");
	}
};

TEST_F(TreeEnumeratorTest, RecursiveWalkInNameOrder)
{
	IO::Folder root(IO::Location("C:\\tree"));
	LoggingEnumerator walk(root, true);
	ASSERT_EQ(NoError, walk.Do());
	// Each folder is reported, entered, walked and left before its next sibling, so d and its
	// content come before x.xml. The list has 13 entries, a number the link test relies on.
	const std::vector<std::string> expected = {
		"file a.txt", "folder b", "enter b 1", "folder b\\d", "enter b\\d 2", "file b\\d\\y.xml", "leave b\\d 2",
		"file b\\x.xml", "leave b 1", "folder c", "enter c 1", "leave c 1", "file z.txt",
	};
	EXPECT_EQ(expected, walk.log);
}

TEST_F(TreeEnumeratorTest, FlatWalkAndStop)
{
	IO::Folder root(IO::Location("C:\\tree"));
	LoggingEnumerator flat(root, false);
	ASSERT_EQ(NoError, flat.Do());
	EXPECT_EQ((std::vector<std::string>{"file a.txt", "folder b", "folder c", "file z.txt"}), flat.log);

	LoggingEnumerator stopping(root, true, "y.xml");
	ASSERT_EQ(NoError, stopping.Do());
	// Stopping inside b\d ends the walk at once: no leave line follows for b\d or b, although both
	// were entered. Do still answers NoError, since a stop isn't a failure.
	EXPECT_EQ((std::vector<std::string>{"file a.txt", "folder b", "enter b 1", "folder b\\d", "enter b\\d 2",
										 "file b\\d\\y.xml"}),
			  stopping.log);
	EXPECT_TRUE(stopping.IsStopped());
	// A new walk starts afresh.
	stopping.log.clear();
	ASSERT_EQ(NoError, stopping.Do());
	// The second walk logs the same 6 entries, so Do has to clear the stopped state left by the
	// first.
	EXPECT_EQ(6u, stopping.log.size());
}

TEST_F(TreeEnumeratorTest, LinksAreFollowedOnceOrLeftOutWhenRestricted)
{
	ASSERT_EQ(0, symlink(C("tree").c_str(), C("tree/c/up").c_str())); // a cycle
	ASSERT_EQ(0, symlink(C("tree/z.txt").c_str(), C("tree/c/zz").c_str()));
	ASSERT_EQ(0, symlink(C("nothing").c_str(), C("tree/c/dangling").c_str()));
	IO::Folder root(IO::Location("C:\\tree"));
	{
		LoggingEnumerator walk(root, true);
		ASSERT_EQ(NoError, walk.Do());
		// The first 9 entries cover a.txt and everything in b, which the links don't touch. Index
		// 9 is "folder c".
		std::vector<std::string> inC(walk.log.begin() + 9, walk.log.end());
		// The link back to the root is reported as a folder but not entered, which keeps the walk
		// finite. The link to z.txt counts as a file, and the dangling one shows up as neither.
		EXPECT_EQ((std::vector<std::string>{"folder c", "enter c 1", "folder c\\up", "file c\\zz", "leave c 1",
											 "file z.txt"}),
				  inC);
	}
	// This has to come before the next enumerator is built, since that is the one it applies to.
	IO::RestrictRoveExtensions();
	{
		LoggingEnumerator walk(root, true);
		ASSERT_EQ(NoError, walk.Do());
		EXPECT_EQ(13u, walk.log.size()); // the same as without links
	}
	// The restriction held for one enumerator only.
	LoggingEnumerator again(root, true);
	ASSERT_EQ(NoError, again.Do());
	EXPECT_EQ(15u, again.log.size());
}

// A name that is no UTF-8 has no Unicode name of its own (two such would read as one), so a walk
// passes over it, as over names no Windows path can hold; a name in UTF-8 is handed on.
TEST_F(TreeEnumeratorTest, NamesThatAreNoUtf8ArePassedOver)
{
	// In UTF-8, E9 and E8 open a sequence of three bytes, and the dot after them can't continue
	// it. The third name spells its letter as C3 A9, which is complete.
	WriteLinuxFile(C("tree/c/caf\xE9.txt"), "e acute in Latin-1");
	WriteLinuxFile(C("tree/c/caf\xE8.txt"), "e grave in Latin-1");
	WriteLinuxFile(C("tree/c/caf\xC3\xA9.txt"), "e acute in UTF-8");
	IO::Folder root(IO::Location("C:\\tree\\c"));
	LoggingEnumerator walk(root, true);
	ASSERT_EQ(NoError, walk.Do());
	EXPECT_EQ((std::vector<std::string>{"file c\\caf\xC3\xA9.txt"}), walk.log);
	// Locations follow the same rule in both directions: a path with such a name gives an empty
	// location, whether it comes as Linux or as Windows text.
	EXPECT_TRUE(IO::Location::FromLinuxPath(C("tree/c/caf\xE9.txt")).IsEmpty());
	EXPECT_TRUE(IO::Location("C:\\tree\\c\\caf\xE9.txt").IsEmpty());
	EXPECT_FALSE(IO::Location::FromLinuxPath(C("tree/c/caf\xC3\xA9.txt")).IsEmpty());
}

TEST_F(TreeEnumeratorTest, ARootThatIsNoFolderFails)
{
	IO::Folder missing(IO::Location("C:\\none"));
	LoggingEnumerator walk(missing, true);
	// The root's error comes out of Do before any callback runs.
	EXPECT_EQ(IO::ErrNotFound, walk.Do());
	EXPECT_TRUE(walk.log.empty());
}

} // namespace

}  // namespace io_folder_test
}  // namespace
