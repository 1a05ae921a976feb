/*
 * Checks how Windows paths are brought into one normal form and mapped to Linux paths and back.
 * IO::MachineFolder does the mapping for plain strings, and IO::Location builds on the same rules
 * while adding local names, path texts and URLs. Text that isn't an absolute local path gives an
 * empty location, on which later calls answer an error. The last test nests two temporary
 * machines, because the current machine and its user name are global state that has to be
 * restored.
 */
#include "MachineFixture.h"

#include "platform/io/IOErrors.h"
#include "platform/io/Location.h"
#include "platform/io/Name.h"

namespace {
namespace machine_path_test {

namespace {

std::string Text(const GS::UniString& text)
{
	return text.ToCStr(CHUTF8Code);
}

class MachinePathTest : public MachineFixture {};

TEST_F(MachinePathTest, WindowsPathsNormaliseAndMapOntoTheMachine)
{
	struct Case {
		const char* text;
		const char* normal;	 // null: no absolute local path
		std::string linuxPath; // "<m>" stands for the machine folder
	};
	// The second case shows the steps together: the drive letter is raised, slashes turn into
	// backslashes, the empty part and "." are dropped, and ".." takes back x. At the root ".." has
	// no effect, and a path with a leading backslash but no drive lands on C:.
	const Case cases[] = {
		{"C:\\Users\\user\\a.txt", "C:\\Users\\user\\a.txt", "<m>/drive_c/Users/user/a.txt"},
		{"c:/Users//user/./x/../a.txt", "C:\\Users\\user\\a.txt", "<m>/drive_c/Users/user/a.txt"},
		{"C:\\dir\\", "C:\\dir", "<m>/drive_c/dir"},
		{"C:\\", "C:\\", "<m>/drive_c"},
		{"C:\\..\\..", "C:\\", "<m>/drive_c"},
		{"\\Windows\\x", "C:\\Windows\\x", "<m>/drive_c/Windows/x"},
		{"D:\\data", "D:\\data", "<m>/drive_d/data"},
		{"Z:\\", "Z:\\", "/"},
		{"z:\\bin\\sh", "Z:\\bin\\sh", "/bin/sh"},
		{"C:\\Ünïcode €\\f", "C:\\Ünïcode €\\f", "<m>/drive_c/Ünïcode €/f"},
		{"", nullptr, ""},
		{"a.txt", nullptr, ""},
		{"C:", nullptr, ""},
		{"C:relative", nullptr, ""},
		{"\\\\server\\share", nullptr, ""},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.text);
		std::string normal;
		std::string linuxPath;
		// A null normal form means that both conversions must fail, so the success flag is
		// compared with it before the texts are.
		ASSERT_EQ(c.normal != nullptr, IO::MachineFolder::NormalizeWindowsPath(c.text, &normal));
		ASSERT_EQ(c.normal != nullptr, IO::MachineFolder::ToLinuxPath(c.text, &linuxPath));
		IO::Location location(c.text);
		EXPECT_EQ(c.normal == nullptr, location.IsEmpty());
		if (c.normal == nullptr) {
			EXPECT_EQ(IO::ErrBadLocation, location.ToLinuxPath(&linuxPath));
			continue;
		}
		EXPECT_EQ(c.normal, normal);
		std::string expected = c.linuxPath;
		// Paths on Z: carry no marker, since they lie outside the machine folder and are compared
		// as they stand.
		if (expected.compare(0, 3, "<m>") == 0)
			expected = machine.LinuxPath() + expected.substr(3);
		EXPECT_EQ(expected, linuxPath);
		// And back: the Linux path names the same Windows place.
		std::string back;
		ASSERT_TRUE(IO::MachineFolder::ToWindowsPath(linuxPath, &back));
		// The way back gives the normal form, not the text the case started from.
		EXPECT_EQ(c.normal, back);
	}
}

TEST_F(MachinePathTest, LinuxPathsOutsideTheDrivesLieOnZ)
{
	EXPECT_EQ("Z:\\usr\\lib", IO::Location::FromLinuxPath("/usr/lib/").GetPathText());
	// A look-alike of a drive folder is no drive.
	std::string windows = "Z:" + machine.LinuxPath() + "/drive_cx";
	// The folder name drive_cx begins like drive_c, so matching by prefix alone would place it on
	// C:. The expected text is therefore the whole Linux path on Z:, with its slashes turned
	// round.
	for (char& c : windows)
		if (c == '/')
			c = '\\';
	EXPECT_EQ(windows, IO::Location::FromLinuxPath(machine.LinuxPath() + "/drive_cx").GetPathText());
	EXPECT_EQ("C:\\a", IO::Location::FromLinuxPath(machine.LinuxPath() + "/drive_c/a").GetPathText());
	EXPECT_TRUE(IO::Location::FromLinuxPath("relative/path").IsEmpty());
}

TEST_F(MachinePathTest, LocalNamesArePeeledAndAdded)
{
	IO::Location location("C:\\a\\b.txt");
	IO::Name name;
	ASSERT_EQ(NoError, location.GetLastLocalName(&name));
	EXPECT_EQ("b.txt", Text(name.ToString()));
	EXPECT_EQ("txt", Text(name.GetExtension()));
	EXPECT_EQ("b", Text(name.GetBase()));
	ASSERT_EQ(NoError, location.DeleteLastLocalName());
	EXPECT_EQ("C:\\a", location.GetPathText());
	// Peeling stops at the root, which keeps its backslash. A further call fails and leaves the
	// location there, so the append below starts from "C:\".
	ASSERT_EQ(NoError, location.DeleteLastLocalName());
	EXPECT_EQ("C:\\", location.GetPathText());
	EXPECT_EQ(IO::ErrNoLocalName, location.DeleteLastLocalName());
	EXPECT_EQ(IO::ErrNoLocalName, location.GetLastLocalName(&name));
	ASSERT_EQ(NoError, location.AppendToLocal(IO::Name("x y")));
	EXPECT_EQ("C:\\x y", location.GetPathText());
	// Each refused name must leave the location unchanged, which the comparison after the loop
	// shows for all of them together.
	for (const char* bad : {"", ".", "..", "a\\b", "a/b", "c:", "a*", "a?", "a|b", "\"q\"", "<x>"})
		EXPECT_EQ(IO::ErrBadName, location.AppendToLocal(IO::Name(bad))) << bad;
	EXPECT_EQ("C:\\x y", location.GetPathText());

	IO::Location empty;
	// An empty location is a bad location here, unlike a drive's root, which is valid but has no
	// local name.
	EXPECT_EQ(IO::ErrBadLocation, empty.GetLastLocalName(&name));
	EXPECT_EQ(IO::ErrBadLocation, empty.DeleteLastLocalName());
	EXPECT_EQ(IO::ErrBadLocation, empty.AppendToLocal(IO::Name("a")));
	GS::UniString text;
	EXPECT_EQ(IO::ErrBadLocation, empty.ToPath(&text));
	EXPECT_EQ(IO::ErrBadLocation, empty.ToURL(&text));
}

TEST_F(MachinePathTest, PathAndUrlTexts)
{
	GS::UniString text;
	IO::Location location(GS::UniString("C:\\Program Files\\Zel 100%\\é.txt", CHUTF8Code));
	ASSERT_EQ(NoError, location.ToPath(&text));
	EXPECT_EQ("C:\\Program Files\\Zel 100%\\é.txt", Text(text));
	ASSERT_EQ(NoError, location.ToURL(&text));
	// A space becomes %20, the percent sign itself %25, and é its two UTF-8 bytes, %C3%A9. The
	// colon after the drive and the separators stay readable.
	EXPECT_EQ("file:///C:/Program%20Files/Zel%20100%25/%C3%A9.txt", Text(text));
	ASSERT_EQ(NoError, IO::Location("C:\\").ToURL(&text));
	EXPECT_EQ("file:///C:/", Text(text));
	EXPECT_EQ(IO::Location("C:/a/b"), IO::Location("c:\\a\\b\\"));
	// Case counts in names, though the drive letter's case in the line above doesn't.
	EXPECT_NE(IO::Location("C:\\a"), IO::Location("C:\\A"));
}

TEST(MachineFolderTest, TheTemporaryMachineIsMadeAndRemovedAndTheOldOneComesBack)
{
	IO::TemporaryMachineFolder outer;
	// Kept outside the block so that the path can still be checked after the inner machine is
	// gone.
	std::string made;
	{
		IO::TemporaryMachineFolder machine;
		made = machine.LinuxPath();
		EXPECT_NE(outer.LinuxPath(), made);
		EXPECT_EQ(made, IO::MachineFolder::Get());
		IO::MachineFolder::SetUserName("ann");
		EXPECT_EQ("ann", IO::MachineFolder::GetUserName());
		ASSERT_TRUE(IO::MachineFolder::MakeWindowsFolders("C:\\deep\\er\\folder"));
		struct stat st;
		EXPECT_EQ(0, stat((made + "/drive_c/deep/er/folder").c_str(), &st));
	}
	struct stat st;
	EXPECT_NE(0, stat(made.c_str(), &st));
	EXPECT_EQ(outer.LinuxPath(), IO::MachineFolder::Get());
	// The name "ann" was set while the inner machine was current, and it goes away together with
	// it.
	EXPECT_EQ("user", IO::MachineFolder::GetUserName());
	// A user name that would leave the profile folder is not taken.
	IO::MachineFolder::SetUserName("..\\x");
	EXPECT_EQ("user", IO::MachineFolder::GetUserName());
}

} // namespace

}  // namespace machine_path_test
}  // namespace
