/*
 * Checks registry strings, shell launches, special folders, the platform number and the clock by
 * comparing the framework's answers with fixed values or with the Windows API. Registry values are
 * written and read through the framework, while raw Reg calls look at the stored bytes or plant
 * ones that the framework's writer would not produce. Folder getters hand over new Directory
 * objects, which the tests hold in unique_ptr. HostFolderTest has its own fixture because its
 * folders come from calls to the simulated host, which can be counted and made to fail.
 */
#include "tests/core/files/FileFixture.h"

#include "framework/core/time/CurrentTime.h"
#include "framework/core/files/Directory.h"
#include "framework/core/os/OpenWithShell.h"
#include "framework/core/host/PlatformSign.h"
#include "framework/core/os/RegistryString.h"
#include "framework/core/os/SpecialFolder.h"
#include "platform/api/HostApi.h"
#include "platform/api/SpecialFolderRecord.h"
#include "platform/win/Clock.h"
#include "platform/win/Shell.h"

#include <memory>
#include <string>

namespace {
namespace os_services_test {

namespace {

using morvanix::Directory;
using morvanix::String;

class OsServicesTest : public FileFixture {
protected:
	void TearDown() override
	{
		// Children come first: a program started by a test may still be using files that the base
		// fixture then cleans up.
		zelwin::WaitShellChildren();
		FileFixture::TearDown();
	}

	// Reads the raw bytes of a value as the registry holds them.
	static std::string StoredBytes(HKEY root, REGSAM view, const char* path, const char* name)
	{
		// Failures come back as marker texts such as "<no key>", so a mismatch in EXPECT_EQ shows
		// at once which step failed.
		HKEY key = nullptr;
		if (RegOpenKeyExA(root, path, 0, KEY_READ | view, &key) != ERROR_SUCCESS)
			return "<no key>";
		DWORD size = 0;
		DWORD type = 0;
		std::string bytes;
		// The first query has no buffer and just asks for the size; the second fills the string.
		// The size counts a stored terminator, so the result shows whether there is one.
		if (RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
			bytes.resize(size);
			RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&bytes[0]), &size);
		} else {
			bytes = "<no value>";
		}
		RegCloseKey(key);
		return bytes;
	}
};

TEST_F(OsServicesTest, ARegistryValueRoundTripsInEachHiveAndView)
{
	const struct {
		bool perUser;
		Int32 view;
		HKEY root;
		REGSAM rawView;
	} cases[] = {
		{false, 0, HKEY_LOCAL_MACHINE, 0},
		{false, 1, HKEY_LOCAL_MACHINE, KEY_WOW64_32KEY},
		{true, 0, HKEY_CURRENT_USER, 0},
		{true, 1, HKEY_CURRENT_USER, KEY_WOW64_32KEY},
		{false, 7, HKEY_LOCAL_MACHINE, 0}, // any view but 1 is the native one
	};
	int n = 0;
	for (const auto& c : cases) {
		// The number makes each case's value different. The fifth case, view 7, lands on the first
		// one's place and replaces value 1 with value 5, while values 2 and 4 remain in the 32-bit
		// views for the checks after the loop.
		const String value = String("C:\\Program Files\\Zel ") + String(std::to_string(++n).c_str());
		ASSERT_TRUE(morvanix::WriteRegistryString("Tyr Ltd.", "Zel Tools\\Zel Annotator", "WinAPIInstallPath", value,
												  c.perUser, c.view));
		// The preset text exposes a read that answers true without storing anything.
		String read("unchanged");
		EXPECT_TRUE(morvanix::ReadRegistryString("Tyr Ltd.", "Zel Tools\\Zel Annotator", "WinAPIInstallPath", read,
												 c.perUser, c.view));
		EXPECT_STREQ(value.CStr(), read.CStr());
		// Stored under SOFTWARE\<company>\<key> with its terminator.
		EXPECT_EQ(std::string(value.CStr()) + '\0',
				  StoredBytes(c.root, c.rawView, "SOFTWARE\\Tyr Ltd.\\Zel Tools\\Zel Annotator", "WinAPIInstallPath"));
	}
	// The last write went to the native machine view: the 32-bit views kept their own values.
	String machine32;
	ASSERT_TRUE(morvanix::ReadRegistryString("Tyr Ltd.", "Zel Tools\\Zel Annotator", "WinAPIInstallPath", machine32,
											 false, 1));
	EXPECT_STREQ("C:\\Program Files\\Zel 2", machine32.CStr());
	String user32;
	ASSERT_TRUE(morvanix::ReadRegistryString("Tyr Ltd.", "Zel Tools\\Zel Annotator", "WinAPIInstallPath", user32,
											 true, 1));
	EXPECT_STREQ("C:\\Program Files\\Zel 4", user32.CStr());
}

TEST_F(OsServicesTest, MissingKeysAndValuesAnswerFalseLeavingTheText)
{
	String text("unchanged");
	EXPECT_FALSE(morvanix::ReadRegistryString("Nobody", "Nothing", "Value", text, false, 1));
	ASSERT_TRUE(morvanix::WriteRegistryString("Tyr Ltd.", "Key", "Present", "x", false, 0));
	EXPECT_FALSE(morvanix::ReadRegistryString("Tyr Ltd.", "Key", "Absent", text, false, 0));
	// The value exists in the machine hive, and a per-user read must not fall back to it.
	EXPECT_FALSE(morvanix::ReadRegistryString("Tyr Ltd.", "Key", "Present", text, true, 0));
	EXPECT_STREQ("unchanged", text.CStr());
}

TEST_F(OsServicesTest, ValuesUpTo1023CharactersReadBack)
{
	// With its terminator this takes 1024 bytes, the most a read accepts.
	const String fits(1023, 'a');
	ASSERT_TRUE(morvanix::WriteRegistryString("Tyr Ltd.", "Long", "Fits", fits, false, 1));
	String read;
	EXPECT_TRUE(morvanix::ReadRegistryString("Tyr Ltd.", "Long", "Fits", read, false, 1));
	EXPECT_EQ(1023, read.ByteLength());
	EXPECT_TRUE(read == fits);

	// Writing has no such limit here: 1024 characters and the terminator are stored as 1025 bytes,
	// and it is the read that answers false and leaves the text alone.
	ASSERT_TRUE(morvanix::WriteRegistryString("Tyr Ltd.", "Long", "TooLong", String(1024, 'b'), false, 1));
	String kept("kept");
	EXPECT_FALSE(morvanix::ReadRegistryString("Tyr Ltd.", "Long", "TooLong", kept, false, 1));
	EXPECT_STREQ("kept", kept.CStr());
}

TEST_F(OsServicesTest, ReadValuesEndAtTheFirstZeroAndAreAlwaysTerminated)
{
	// Stores exactly the given bytes through the raw API, without adding a terminator. An ASSERT
	// that fails in here leaves the lambda, not the test.
	auto store = [](const char* name, const std::string& bytes) {
		HKEY key = nullptr;
		DWORD disposition = 0;
		// This is the class text of the key, in a writable array because the call takes a
		// non-const pointer; the type of the value is given to RegSetValueExA.
		char keyClass[] = "REG_SZ";
		ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tyr Ltd.\\Raw", 0, keyClass, 0,
												 KEY_ALL_ACCESS, nullptr, &key, &disposition));
		ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(bytes.data()),
												static_cast<DWORD>(bytes.size())));
		RegCloseKey(key);
	};
	store("Unterminated", "abc");
	// The length is given because the literal has a zero inside: all 6 bytes are stored, and
	// reading stops at "ab".
	store("Inner", std::string("ab\0cd\0", 6));
	// The limit counts stored bytes, not characters: these 1024 fit, though the same number of
	// characters with a terminator would not.
	store("Full", std::string(1024, 'z')); // exactly the bytes offered, no terminator
	store("Empty", "");

	const struct {
		const char* name;
		std::string text;
	} cases[] = {
		{"Unterminated", "abc"},
		{"Inner", "ab"},
		{"Full", std::string(1024, 'z')},
		{"Empty", ""},
	};
	for (const auto& c : cases) {
		String read("before");
		EXPECT_TRUE(morvanix::ReadRegistryString("Tyr Ltd.", "Raw", c.name, read, false, 0)) << c.name;
		EXPECT_EQ(c.text, read.CStr()) << c.name;
	}
}

TEST_F(OsServicesTest, TheShellStartsARealProgramAndReportsAMissingOne)
{
	const std::string out = Linux("started.txt");
	// The whole echo command is in double quotes so that sh gets it as one argument after -c, and
	// the path in single quotes within it.
	EXPECT_TRUE(morvanix::OpenWithShell("\"Z:\\bin\\sh\"", String(("-c \"echo started > '" + out + "'\"").c_str())));
	// The program may still be running when OpenWithShell answers, so its output is read after
	// this wait.
	EXPECT_EQ(0, zelwin::WaitShellChildren());
	EXPECT_EQ("started\n", ReadFile("started.txt"));

	EXPECT_FALSE(morvanix::OpenWithShell("\"C:\\Program Files\\Zel\\missing.exe\"", "\"C:\\work\\x.xml\""));
	EXPECT_FALSE(morvanix::OpenWithShell("C:\\work\\missing.exe"));
	// A file that exists but is no program must fail as well, not just a missing one.
	WriteFile("plain.txt", "not a program");
	EXPECT_FALSE(morvanix::OpenWithShell("C:\\work\\plain.txt"));
}

TEST_F(OsServicesTest, SpecialFoldersEndWithASeparator)
{
	std::unique_ptr<Directory> user(morvanix::GetSpecialFolder());
	ASSERT_NE(nullptr, user);
	EXPECT_STREQ("C:\\Users\\user\\AppData\\Roaming\\", user->GetPathText().CStr());
	EXPECT_TRUE(user->IsValid());
	std::unique_ptr<Directory> shared(morvanix::GetSharedSpecialFolder());
	ASSERT_NE(nullptr, shared);
	EXPECT_STREQ("C:\\ProgramData\\", shared->GetPathText().CStr());

	// The function names do not tell which folder they give, so the table pairs each with its
	// expected path, closing separator included.
	const struct {
		Directory* (*get)();
		const char* path;
	} locations[] = {
		{morvanix::GetSpecialLocation, "C:\\Users\\user\\Desktop\\"},
		{morvanix::GetSpecialLocation3, "C:\\Users\\user\\AppData\\Local\\Temp\\"},
		{morvanix::GetSpecialLocation5, "C:\\Users\\user\\Documents\\"},
	};
	for (const auto& l : locations) {
		std::unique_ptr<Directory> folder(l.get());
		ASSERT_NE(nullptr, folder) << l.path;
		EXPECT_STREQ(l.path, folder->GetPathText().CStr());
		EXPECT_TRUE(folder->IsValid());
	}
}

TEST_F(OsServicesTest, PlatformSignAndTheTimeOfTheClock)
{
	EXPECT_EQ(22359, morvanix::GetPlatformSign());
	// The same number in hexadecimal: 0x57 is 87, and 87 * 256 + 87 = 22359.
	EXPECT_EQ(0x5757, morvanix::GetPlatformSign());

	// The clock is set for the rest of the test, so the two readings below can be compared for
	// equality without a second passing between them.
	zelwin::FakeClock::Scope clock(2012, 6, 15, 12, 30, 45);
	const morvanix::Time now = morvanix::GetCurrentTime();
	SYSTEMTIME local;
	GetLocalTime(&local);
	EXPECT_TRUE(now == morvanix::Time(local));
	EXPECT_EQ(2012u, now.GetYear());
	EXPECT_EQ(6u, now.GetMonth());
	EXPECT_EQ(15u, now.GetDay());
	EXPECT_EQ(45u, now.GetSecond());
}

class HostFolderTest : public sim::SimHostTest {
protected:
	// As a member of the derived fixture it is destroyed before the simulated host of the base
	// class.
	IO::TemporaryMachineFolder machine;
};

TEST_F(HostFolderTest, TheHostsFoldersOrNullWhenItFails)
{
	std::unique_ptr<Directory> data(morvanix::GetHostFolder5());
	ASSERT_NE(nullptr, data);
	EXPECT_STREQ("C:\\Users\\user\\AppData\\Roaming\\ArchiCAD 16\\", data->GetPathText().CStr());
	std::unique_ptr<Directory> temporary(morvanix::GetHostFolder6());
	ASSERT_NE(nullptr, temporary);
	EXPECT_STREQ("C:\\Users\\user\\AppData\\Local\\Temp\\ArchiCAD 16\\", temporary->GetPathText().CStr());
	// One host call for each getter, both with the same selector.
	EXPECT_EQ(2u, host_.CountCalls("Environment GSPF"));

	// Failing the host after two good answers also shows that no earlier folder is remembered:
	// both getters must answer null.
	host_.FailEnvironment(FourCharCode("GSPF"), HostErrMissing);
	EXPECT_EQ(nullptr, morvanix::GetHostFolder5());
	EXPECT_EQ(nullptr, morvanix::GetHostFolder6());
}

} // namespace

}  // namespace os_services_test
}  // namespace
