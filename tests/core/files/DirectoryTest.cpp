/*
 * Checks folders and the walks over them on a real tree under C:\work. The host side is set up
 * with forward-slash names, and the same places are then opened through Windows paths. The first
 * tests take a Directory through opening, creating, copying and deleting. The later ones hand a
 * Directory to a walker that writes down its callbacks, so that order, recursion, stopping and
 * links can be compared as plain lists of text. The searches come last, as walks that end at the
 * first match.
 */
#include "tests/core/files/FileFixture.h"

#include "framework/core/files/DataFile.h"
#include "framework/core/files/Directory.h"
#include "framework/core/files/FileNameFinder.h"
#include "framework/core/files/FileNamePattern.h"
#include "framework/core/files/FileWalker.h"
#include "platform/io/Folder.h"
#include "platform/io/IOErrors.h"

#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
namespace directory_test {

namespace {

using morvanix::DataFile;
using morvanix::Directory;
using morvanix::FileNameFinder;
using morvanix::FileNamePattern;
using morvanix::FileWalker;
using morvanix::String;

class DirectoryTest : public FileFixture {
protected:
	// C:\work\tree holds a.txt, b.xml, sub\c.txt, sub\deep\d.txt and an empty folder empty.
	void MakeTree()
	{
		// Makes tree and sub on the way, so it has to come before the files written into them.
		MakeFolder("tree/sub/deep");
		MakeFolder("tree/empty");
		WriteFile("tree/a.txt", "a");
		WriteFile("tree/b.xml", "b");
		WriteFile("tree/sub/c.txt", "c");
		WriteFile("tree/sub/deep/d.txt", "d");
	}
};

// Records every call as one line: "file <path>", "folder <path>", "enter <path>", "leave <path>".
class RecordingWalker : public FileWalker {
public:
	void OnFile(DataFile& file) override
	{
		EXPECT_TRUE(file.IsValid());
		EXPECT_FALSE(file.IsFileOpen());
		calls.push_back(std::string("file ") + file.GetPathText().CStr());
		// Counts down once per file: 1 stops at the first file, 0 never stops. Once it has reached
		// 0 it stays there, so the same walker runs its next walk to the end.
		if (stopAfter != 0 && --stopAfter == 0)
			Stop();
	}
	bool OnFolder(Directory& directory) override
	{
		EXPECT_TRUE(directory.IsValid());
		calls.push_back(std::string("folder ") + directory.GetPathText().CStr());
		// False keeps the walk out of this folder, though the folder is already recorded. The
		// empty default of skip equals no folder's name, so all are entered.
		return directory.GetName() != skip;
	}
	void OnFolderNotice(Directory& directory) override
	{
		calls.push_back(std::string("enter ") + directory.GetPathText().CStr());
	}
	void OnFolderNotice2(Directory& directory) override
	{
		calls.push_back(std::string("leave ") + directory.GetPathText().CStr());
	}

	// Grows across walks; a test that reuses the walker clears it in between.
	std::vector<std::string> calls;
	String skip;
	int stopAfter = 0;
};

TEST_F(DirectoryTest, ConstructionOpensCreatesOrFails)
{
	Directory missing(Windows("new\\deeper"), false);
	EXPECT_FALSE(missing.IsValid());
	EXPECT_EQ(IO::ErrNotFound, missing.GetStatus());
	// A path that leads nowhere still gives a folder object, unlike the default-constructed
	// Directory further down, which has none.
	EXPECT_TRUE(missing.HasFolder());
	EXPECT_FALSE(Exists("new"));

	// Neither new nor deeper exists yet, so creating has to make both levels.
	Directory created(Windows("new\\deeper"), true);
	EXPECT_TRUE(created.IsValid());
	EXPECT_EQ(NoError, created.GetStatus());
	EXPECT_TRUE(Exists("new/deeper"));

	// The missing one keeps its failure until it is asked again.
	EXPECT_FALSE(missing.IsValid());

	Directory parent(Windows("new"), false);
	Directory child(parent, "deeper", false);
	EXPECT_TRUE(child.IsValid());
	// One was opened by its full path, the other by parent and name: equality goes by the place.
	EXPECT_TRUE(child == created);
	Directory made(parent, "made", true);
	EXPECT_TRUE(made.IsValid());
	EXPECT_TRUE(Exists("new/made"));
	Directory bad(parent, "a:b", true);
	EXPECT_FALSE(bad.IsValid());
	EXPECT_EQ(IO::ErrBadName, bad.GetStatus());

	// No folder at all: a child of it has none either.
	Directory none;
	EXPECT_FALSE(none.IsValid());
	EXPECT_FALSE(none.HasFolder());
	EXPECT_EQ(nullptr, none.GetFolder());
	EXPECT_EQ(0u, none.GetFolderState());
	Directory orphan(none, "x", true);
	EXPECT_FALSE(orphan.IsValid());
	EXPECT_NE(NoError, orphan.GetStatus());

	// A file is no folder; a relative path names nothing.
	WriteFile("plain", "p");
	// Something does exist at this path, so the status differs from the ErrNotFound of a missing
	// folder.
	EXPECT_EQ(IO::ErrNotAFolder, Directory(Windows("plain"), false).GetStatus());
	EXPECT_EQ(IO::ErrBadLocation, Directory(String("relative\\path"), true).GetStatus());
}

TEST_F(DirectoryTest, CopiesOpenFoldersOfTheirOwn)
{
	MakeFolder("a");
	MakeFolder("b");
	Directory a(Windows("a"), false);
	Directory copy(a);
	EXPECT_TRUE(copy.IsValid());
	// Two host folder objects for one place: the pointers differ while == still holds.
	EXPECT_NE(a.GetFolder(), copy.GetFolder());
	EXPECT_TRUE(copy == a);

	Directory b(Windows("b"), false);
	copy = b;
	EXPECT_TRUE(copy == b);
	// Assigning to itself must not drop the folder before it has been copied.
	copy = copy;
	EXPECT_TRUE(copy == b);
	copy = Directory();
	EXPECT_FALSE(copy.HasFolder());

	std::unique_ptr<Directory> clone(a.Clone());
	EXPECT_TRUE(*clone == a);
	Directory fromHost(*a.GetFolder());
	EXPECT_TRUE(fromHost == a);
	EXPECT_TRUE(fromHost.IsDirectory());
}

TEST_F(DirectoryTest, NewSubDirectoryAndDelete)
{
	Directory work(Windows(), false);
	std::unique_ptr<Directory> sub(Directory::NewSubDirectory(work, "made"));
	ASSERT_NE(nullptr, sub);
	EXPECT_TRUE(Exists("made"));
	EXPECT_EQ(nullptr, Directory::NewSubDirectory(work, "bad|name"));
	EXPECT_EQ(nullptr, Directory::NewSubDirectory(Directory(), "x"));

	// Puts a file inside, so the delete has to remove a folder that is not empty.
	WriteFile("made/inside.txt", "i");
	EXPECT_TRUE(sub->Delete());
	EXPECT_FALSE(Exists("made"));
	EXPECT_FALSE(sub->Delete());
	EXPECT_EQ(IO::ErrNotFound, sub->GetStatus());
	EXPECT_TRUE(sub->Close());
}

TEST_F(DirectoryTest, AWalkEntersSubFoldersOnlyWhenRecursive)
{
	MakeTree();
	Directory tree(Windows("tree"), false);

	RecordingWalker flat;
	// The second argument asks for recursion, the third leaves links out. Without recursion
	// sub-folders are reported but get no enter or leave line.
	EXPECT_TRUE(flat.Walk(tree, false, false));
	const std::vector<std::string> flatCalls = {
		"file C:\\work\\tree\\a.txt", "file C:\\work\\tree\\b.xml", "folder C:\\work\\tree\\empty\\",
		"folder C:\\work\\tree\\sub\\"};
	EXPECT_EQ(flatCalls, flat.calls);

	RecordingWalker deep;
	EXPECT_TRUE(deep.Walk(tree, true, false));
	// Files come before folders at each level, and the starting folder itself is not reported. 4
	// files with one line each and 3 folders with three lines each (folder, enter, leave) give 13.
	const std::vector<std::string> deepCalls = {
		"file C:\\work\\tree\\a.txt",
		"file C:\\work\\tree\\b.xml",
		"folder C:\\work\\tree\\empty\\",
		"enter C:\\work\\tree\\empty\\",
		"leave C:\\work\\tree\\empty\\",
		"folder C:\\work\\tree\\sub\\",
		"enter C:\\work\\tree\\sub\\",
		"file C:\\work\\tree\\sub\\c.txt",
		"folder C:\\work\\tree\\sub\\deep\\",
		"enter C:\\work\\tree\\sub\\deep\\",
		"file C:\\work\\tree\\sub\\deep\\d.txt",
		"leave C:\\work\\tree\\sub\\deep\\",
		"leave C:\\work\\tree\\sub\\",
	};
	EXPECT_EQ(deepCalls, deep.calls);

	// A folder the walker declines is not entered.
	RecordingWalker declining;
	declining.skip = "sub";
	EXPECT_TRUE(declining.Walk(tree, true, false));
	for (const std::string& call : declining.calls)
		EXPECT_EQ(std::string::npos, call.find("c.txt")) << call;
}

TEST_F(DirectoryTest, StopEndsTheWalkAndTheNextWalkStartsAfresh)
{
	MakeTree();
	Directory tree(Windows("tree"), false);
	RecordingWalker walker;
	walker.stopAfter = 1;
	EXPECT_TRUE(walker.Walk(tree, true, false));
	// A stopped walk still answers true, so only IsStopped tells it from one that ran to the end.
	EXPECT_TRUE(walker.IsStopped());
	EXPECT_EQ(std::vector<std::string>{"file C:\\work\\tree\\a.txt"}, walker.calls);

	walker.calls.clear();
	EXPECT_TRUE(walker.Walk(tree, true, false));
	EXPECT_FALSE(walker.IsStopped());
	// The full recursive walk: 4 file lines and 3 times 3 folder lines.
	EXPECT_EQ(13u, walker.calls.size());
}

TEST_F(DirectoryTest, AWalkOverNoReadableFolderFails)
{
	RecordingWalker walker;
	EXPECT_FALSE(walker.Walk(Directory(), true, false));
	EXPECT_FALSE(walker.Walk(Directory(Windows("missing"), false), true, false));
	WriteFile("plain", "p");
	EXPECT_FALSE(walker.Walk(Directory(Windows("plain"), false), true, false));
	EXPECT_TRUE(walker.calls.empty());
}

TEST_F(DirectoryTest, RestrictedWalksLeaveLinksOut)
{
	MakeTree();
	MakeFolder("elsewhere");
	WriteFile("elsewhere/linked.txt", "l");
	// linked.txt lies outside tree, so a walk can reach it only through this link.
	ASSERT_EQ(0, symlink(Linux("elsewhere").c_str(), Linux("tree/link").c_str()));
	Directory tree(Windows("tree"), false);

	RecordingWalker following;
	EXPECT_TRUE(following.Walk(tree, true, false));
	RecordingWalker restricted;
	EXPECT_TRUE(restricted.Walk(tree, true, true));
	auto holds = [](const std::vector<std::string>& calls, const char* text) {
		for (const std::string& call : calls)
			if (call.find(text) != std::string::npos)
				return true;
		return false;
	};
	EXPECT_TRUE(holds(following.calls, "linked.txt"));
	EXPECT_FALSE(holds(restricted.calls, "linked.txt"));
	// "link" is also part of "linked.txt", so this rules out the link's own folder line as well as
	// the file behind it.
	EXPECT_FALSE(holds(restricted.calls, "link"));
	// The restriction held for that walk only.
	RecordingWalker again;
	EXPECT_TRUE(again.Walk(tree, true, false));
	EXPECT_TRUE(holds(again.calls, "linked.txt"));
}

// Counts the files the finder was shown.
class CountingFinder : public FileNameFinder {
public:
	void OnFile(DataFile& file) override
	{
		seen.push_back(file.GetName().CStr());
		// The override replaces the finder's own handling, so the file must be passed on to it.
		FileNameFinder::OnFile(file);
	}
	std::vector<std::string> seen;
};

TEST_F(DirectoryTest, FindStopsAtTheFirstMatch)
{
	MakeFolder("find");
	for (const char* name : {"a1.txt", "a2.txt", "a3.txt", "b.txt"})
		WriteFile(std::string("find/") + name, name);
	Directory folder(Windows("find"), false);

	CountingFinder finder;
	EXPECT_TRUE(finder.Find(folder, FileNamePattern("a*"), true, false, false));
	// Three names fit a*, but the finder is shown only the first.
	EXPECT_EQ(std::vector<std::string>{"a1.txt"}, finder.seen);

	finder.seen.clear();
	EXPECT_TRUE(finder.Find(folder, FileNamePattern("*.txt", "*"), true, false, false));
	EXPECT_EQ(1u, finder.seen.size());

	finder.seen.clear();
	EXPECT_FALSE(finder.Find(folder, FileNamePattern("c*"), true, false, false));
	// With no match there is nothing to stop for, so all 4 files are shown.
	EXPECT_EQ(4u, finder.seen.size());

	// Without matchFiles no file counts.
	EXPECT_FALSE(finder.Find(folder, FileNamePattern("a1.txt"), false, true, false));
}

TEST_F(DirectoryTest, ContainsLooksIntoSubFoldersOnlyWhenRecursive)
{
	MakeTree();
	Directory tree(Windows("tree"), false);
	EXPECT_TRUE(tree.Contains(FileNamePattern("*.xml"), true, false, false));
	EXPECT_FALSE(tree.Contains(FileNamePattern("d.txt"), true, false, false));
	// d.txt lies two levels down, in sub\deep, so only the last argument, recursion, brings it
	// into reach.
	EXPECT_TRUE(tree.Contains(FileNamePattern("d.txt"), true, false, true));
	// Folders are never matched.
	EXPECT_FALSE(tree.Contains(FileNamePattern("sub"), true, true, true));
	// The default pattern finds a file in tree below, so the false here comes from the missing
	// folder, not from the pattern.
	EXPECT_FALSE(Directory(Windows("missing"), false).Contains(FileNamePattern(), true, false, true));
	EXPECT_TRUE(tree.Contains(FileNamePattern(), true, false, false));
}

} // namespace

}  // namespace directory_test
}  // namespace
