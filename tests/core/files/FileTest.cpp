/*
 * Exercises folders and data files, partly through their common base File: names, path and URL
 * texts, renaming, repointing and comparison. The entries are first made on disk through the
 * fixture's Linux paths and then addressed through Windows paths, so a test can check both the
 * object and the disk. Operations answer with a bool and leave the reason in the object's status,
 * which is why the two are checked together.
 */
#include "tests/core/files/FileFixture.h"

#include "framework/core/files/DataFile.h"
#include "framework/core/files/Directory.h"
#include "framework/core/text/String.h"
#include "platform/io/IOErrors.h"

#include <memory>

namespace {
namespace file_test {

namespace {

using morvanix::DataFile;
using morvanix::Directory;
using morvanix::File;
using morvanix::String;

class FileTest : public FileFixture {};

TEST_F(FileTest, NamesAndExtensionsOfFilesAndFolders)
{
	MakeFolder("x.dir");
	WriteFile("report.final.txt", "r");
	WriteFile("noext", "n");
	MakeFolder("pack");
	WriteFile("pack/rfs", "inside");
	MakeFolder("lib.gsm");
	WriteFile("lib.gsm/rfs", "inside");

	// The extension is what follows the last dot, so "report.final.txt" gives "txt", and a folder
	// such as "x.dir" has one too. A root has neither name nor extension.
	const struct {
		const char* path;
		bool folder;
		const char* name;
		const char* extension;
	} cases[] = {
		{"C:\\work\\report.final.txt", false, "report.final.txt", "txt"},
		{"C:\\work\\noext", false, "noext", ""},
		{"C:\\work\\x.dir", true, "x.dir", "dir"},
		// A last component "rfs" stands for the one before it.
		{"C:\\work\\pack\\rfs", false, "pack", ""},
		// ... for the name only: the extension is that of "rfs" itself.
		{"C:\\work\\lib.gsm\\rfs", false, "lib.gsm", ""},
		{"C:\\", true, "", ""},
	};
	for (const auto& c : cases) {
		std::unique_ptr<File> file;
		if (c.folder)
			file.reset(new Directory(String(c.path), false));
		else
			file.reset(new DataFile(String(c.path), DataFile::ReadWriteMode, false));
		ASSERT_TRUE(file->IsValid()) << c.path;
		EXPECT_STREQ(c.name, file->GetName().CStr()) << c.path;
		EXPECT_STREQ(c.extension, file->GetExtension().CStr()) << c.path;
		EXPECT_TRUE(file->GetDescription().IsEmpty());
	}
}

TEST_F(FileTest, AFolderTextEndsWithItsSeparatorAFileTextNever)
{
	MakeFolder("sub folder");
	WriteFile("a.txt", "a");
	Directory folder(Windows("sub folder"), false);
	DataFile file(Windows("a.txt"), DataFile::ReadWriteMode, false);
	Directory root(String("C:\\"), false);

	EXPECT_STREQ("C:\\work\\sub folder\\", folder.GetPathText().CStr());
	// The URL text is built from the same location: backslashes turn into slashes and the space
	// into "%20", while the closing separator stays.
	EXPECT_STREQ("file:///C:/work/sub%20folder/", folder.GetURLText().CStr());
	EXPECT_STREQ("C:\\work\\a.txt", file.GetPathText().CStr());
	EXPECT_STREQ("file:///C:/work/a.txt", file.GetURLText().CStr());
	// A root already ends with its separator: none is added.
	EXPECT_STREQ("C:\\", root.GetPathText().CStr());
	EXPECT_STREQ("file:///C:/", root.GetURLText().CStr());

	// Nothing named: empty texts, no lone separator.
	EXPECT_TRUE(Directory().GetPathText().IsEmpty());
	EXPECT_TRUE(Directory().GetURLText().IsEmpty());
	EXPECT_TRUE(DataFile().GetPathText().IsEmpty());
	EXPECT_TRUE(Directory().GetName().IsEmpty());
}

TEST_F(FileTest, RenameMovesTheEntryAndKeepsTheStatus)
{
	WriteFile("old.txt", "content");
	DataFile file(Windows("old.txt"), DataFile::ReadWriteMode, false);
	// Rename takes a bare name and keeps the entry in its folder. The object itself goes on
	// pointing at "old.txt", so it must be repointed before further use.
	EXPECT_TRUE(file.Rename("new.txt"));
	EXPECT_EQ(NoError, file.GetStatus());
	EXPECT_FALSE(Exists("old.txt"));
	EXPECT_EQ("content", ReadFile("new.txt"));

	// The old place is gone now: renaming it again fails with the host's error.
	EXPECT_FALSE(file.Rename("other.txt"));
	EXPECT_EQ(IO::ErrNotFound, file.GetStatus());
	EXPECT_FALSE(file.Rename("bad\\name"));
	EXPECT_NE(NoError, file.GetStatus());

	MakeFolder("dir");
	Directory folder(Windows("dir"), false);
	EXPECT_TRUE(folder.Rename("dir2"));
	EXPECT_TRUE(Exists("dir2"));
}

TEST_F(FileTest, SetLocationRepointsAndReportsAMissingPlace)
{
	WriteFile("one.txt", "1");
	WriteFile("two.txt", "22");
	DataFile file(Windows("one.txt"), DataFile::ReadWriteMode, false);
	EXPECT_EQ(1u, file.GetLength());
	EXPECT_TRUE(file.SetLocation(Windows("two.txt")));
	// Repointing leaves the file closed, so the length of 2 below is that of "two.txt" and not the
	// 1 measured before.
	EXPECT_FALSE(file.IsFileOpen());
	EXPECT_EQ(2u, file.GetLength());
	// A failed SetLocation does not fall back to the place before it: the object is invalid
	// afterwards, although "two.txt" is still there.
	EXPECT_FALSE(file.SetLocation(Windows("three.txt")));
	EXPECT_EQ(IO::ErrNotFound, file.GetStatus());
	EXPECT_FALSE(file.IsValid());

	MakeFolder("d");
	// A default folder names nothing and gets its first place from SetLocation.
	Directory folder;
	EXPECT_TRUE(folder.SetLocation(Windows("d")));
	EXPECT_TRUE(folder.IsValid());
	EXPECT_FALSE(folder.SetLocation(Windows("none")));
	EXPECT_FALSE(folder.IsValid());
	EXPECT_EQ(IO::ErrNotFound, folder.GetStatus());
}

TEST_F(FileTest, SameLocationAndEqualityGoByTheText)
{
	MakeFolder("d");
	// The case of the drive letter, the kind of slash, doubled separators and a closing separator
	// make no difference.
	EXPECT_TRUE(File::IsSameLocation(IO::Location("C:\\work\\d"), IO::Location("c:/work//d/")));
	// The case of the other components does count, unlike in the usual Windows lookup.
	EXPECT_FALSE(File::IsSameLocation(IO::Location("C:\\work\\d"), IO::Location("C:\\work\\D")));
	EXPECT_TRUE(Directory(Windows("d"), false) == Directory(String("C:/work/./d"), false));
	EXPECT_TRUE(Directory(Windows("d"), false) != Directory(Windows(""), false));
	// Neither "x" nor "y" exists here: equality needs no entry on disk.
	EXPECT_TRUE(DataFile(Windows("x"), 3, false) == DataFile(Windows("x"), 3, false));
	EXPECT_TRUE(DataFile(Windows("x"), 3, false) != DataFile(Windows("y"), 3, false));
}

} // namespace

}  // namespace file_test
}  // namespace
