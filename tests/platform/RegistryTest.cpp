#include "MachineFixture.h"

#include "platform/win/Registry.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
namespace registry_test {

namespace {

class RegistryTest : public MachineFixture {
protected:
	void TearDown() override { EXPECT_EQ(0, zelwin::OpenRegistryKeyCount()); }

	static LONG Write(HKEY root, REGSAM view, const std::string& path, const std::string& name, const std::string& bytes)
	{
		HKEY key = nullptr;
		DWORD disposition = 0;
		std::vector<char> keyClass = {'R', 'E', 'G', '_', 'S', 'Z', '\0'};
		LONG result = RegCreateKeyExA(root, path.c_str(), 0, keyClass.data(), REG_OPTION_NON_VOLATILE,
									  KEY_ALL_ACCESS | view, nullptr, &key, &disposition);
		if (result != ERROR_SUCCESS)
			return result;
		result = RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(bytes.data()),
								static_cast<DWORD>(bytes.size()));
		EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(key));
		return result;
	}

	// Reads as the framework does: a 2048-byte buffer, 1024 bytes offered. *size gets the reported
	// count; the answer is the buffer's text up to its first zero.
	static LONG Read(HKEY root, REGSAM view, const std::string& path, const std::string& name, std::string* text,
					 DWORD* size = nullptr)
	{
		HKEY key = nullptr;
		LONG result = RegOpenKeyExA(root, path.c_str(), 0, KEY_READ | view, &key);
		if (result != ERROR_SUCCESS)
			return result;
		std::vector<char> buffer(2048, '\0');
		DWORD offered = 1024;
		DWORD type = 0;
		result = RegQueryValueExA(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &offered);
		EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(key));
		if (size != nullptr)
			*size = offered;
		if (result == ERROR_SUCCESS) {
			EXPECT_EQ(REG_SZ, type);
			*text = buffer.data();
		}
		return result;
	}

	static std::string WithZero(const std::string& text) { return std::string(text.c_str(), text.size() + 1); }
};

const char* const company = "SOFTWARE\\Tyr Ltd.\\Zel Tools\\Zel Annotator";

TEST_F(RegistryTest, EachHiveAndViewKeepsItsOwnValue)
{
	const struct {
		HKEY root;
		REGSAM view;
		const char* value;
	} places[] = {
		{HKEY_LOCAL_MACHINE, KEY_WOW64_32KEY, "C:\\Program Files (x86)\\Zel\\machine32.exe"},
		{HKEY_LOCAL_MACHINE, 0, "C:\\Program Files\\Zel\\machine64.exe"},
		{HKEY_CURRENT_USER, KEY_WOW64_32KEY, "user 32"},
		{HKEY_CURRENT_USER, KEY_WOW64_64KEY, "user 64"},
	};
	for (const auto& place : places)
		ASSERT_EQ(ERROR_SUCCESS, Write(place.root, place.view, company, "WinAPIInstallPath", WithZero(place.value)));
	for (const auto& place : places) {
		SCOPED_TRACE(place.value);
		std::string text;
		DWORD size = 0;
		ASSERT_EQ(ERROR_SUCCESS, Read(place.root, place.view, company, "WinAPIInstallPath", &text, &size));
		EXPECT_EQ(place.value, text);
		EXPECT_EQ(std::strlen(place.value) + 1, size);
	}
	// Key and value names are found without regard to case; 0 and KEY_WOW64_64KEY name one view.
	std::string text;
	ASSERT_EQ(ERROR_SUCCESS, Read(HKEY_CURRENT_USER, 0, "software\\TYR LTD.\\zel tools\\Zel Annotator",
								  "winapiinstallpath", &text));
	EXPECT_EQ("user 64", text);
}

TEST_F(RegistryTest, ValuesSurviveInTheMachineFolderOnly)
{
	ASSERT_EQ(ERROR_SUCCESS, Write(HKEY_LOCAL_MACHINE, KEY_WOW64_32KEY, company, "Path", WithZero("kept")));
	EXPECT_TRUE(LinuxExists(machine.LinuxPath() + "/registry.zreg"));
	{
		IO::TemporaryMachineFolder other;
		std::string text = "unchanged";
		EXPECT_EQ(ERROR_FILE_NOT_FOUND, Read(HKEY_LOCAL_MACHINE, KEY_WOW64_32KEY, company, "Path", &text));
		EXPECT_EQ("unchanged", text);
	}
	// Back in the first machine, the store is read again from its file.
	std::string text;
	ASSERT_EQ(ERROR_SUCCESS, Read(HKEY_LOCAL_MACHINE, KEY_WOW64_32KEY, company, "Path", &text));
	EXPECT_EQ("kept", text);
	// Overwriting keeps one value; the keys above were made on the way.
	ASSERT_EQ(ERROR_SUCCESS, Write(HKEY_LOCAL_MACHINE, KEY_WOW64_32KEY, company, "PATH", WithZero("second")));
	ASSERT_EQ(ERROR_SUCCESS, Read(HKEY_LOCAL_MACHINE, KEY_WOW64_32KEY, company, "Path", &text));
	EXPECT_EQ("second", text);
	HKEY key = nullptr;
	ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tyr Ltd.", 0, KEY_READ | KEY_WOW64_32KEY, &key));
	RegCloseKey(key);
	EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tyr Ltd.", 0, KEY_READ, &key));
}

// The store file is replaced by a temporary of the save's own: it keeps its mode, a link where
// the earlier fixed temporary name was is never written through, and one of a temporary's name
// (no save makes links) is removed.
TEST_F(RegistryTest, ASaveKeepsTheStoreFilesModeAndWritesThroughNoLinkBesideIt)
{
	const std::string store = machine.LinuxPath() + "/registry.zreg";
	ASSERT_EQ(ERROR_SUCCESS, Write(HKEY_LOCAL_MACHINE, KEY_WOW64_32KEY, company, "Path", WithZero("first")));
	ASSERT_EQ(0, chmod(store.c_str(), 0600));
	WriteLinuxFile(machine.LinuxPath() + "/victim", "not the registry\n");
	ASSERT_EQ(0, symlink("victim", (store + ".tmp").c_str()));
	ASSERT_EQ(0, symlink("victim", (store + ".0123abcd.tmp").c_str()));

	ASSERT_EQ(ERROR_SUCCESS, Write(HKEY_LOCAL_MACHINE, KEY_WOW64_32KEY, company, "Path", WithZero("second")));
	std::string text;
	ASSERT_EQ(ERROR_SUCCESS, Read(HKEY_LOCAL_MACHINE, KEY_WOW64_32KEY, company, "Path", &text));
	EXPECT_EQ("second", text);
	struct stat status;
	ASSERT_EQ(0, lstat(store.c_str(), &status));
	EXPECT_TRUE(S_ISREG(status.st_mode));
	EXPECT_EQ(0600u, status.st_mode & 07777);
	EXPECT_EQ("not the registry\n", ReadLinuxFile(machine.LinuxPath() + "/victim"));
	EXPECT_TRUE(LinuxExists(store + ".tmp"));
	EXPECT_FALSE(LinuxExists(store + ".0123abcd.tmp"));
}

TEST_F(RegistryTest, LongValuesAndValuesWithoutTerminator)
{
	const std::string fits(1023, 'a');
	const std::string tooLong(1024, 'b');
	ASSERT_EQ(ERROR_SUCCESS, Write(HKEY_CURRENT_USER, 0, company, "fits", WithZero(fits)));
	ASSERT_EQ(ERROR_SUCCESS, Write(HKEY_CURRENT_USER, 0, company, "long", WithZero(tooLong)));
	std::string text;
	DWORD size = 0;
	ASSERT_EQ(ERROR_SUCCESS, Read(HKEY_CURRENT_USER, 0, company, "fits", &text, &size));
	EXPECT_EQ(fits, text);
	EXPECT_EQ(1024u, size);
	text = "unchanged";
	EXPECT_EQ(ERROR_MORE_DATA, Read(HKEY_CURRENT_USER, 0, company, "long", &text, &size));
	EXPECT_EQ("unchanged", text);
	EXPECT_EQ(1025u, size);

	// Bytes come back exactly as stored: no terminator is added.
	ASSERT_EQ(ERROR_SUCCESS, Write(HKEY_CURRENT_USER, 0, company, "bare", "xyz"));
	HKEY key = nullptr;
	ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, company, 0, KEY_READ, &key));
	char buffer[8] = {'#', '#', '#', '#', '#', '#', '#', '#'};
	DWORD bytes = sizeof buffer;
	ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, "bare", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &bytes));
	EXPECT_EQ(3u, bytes);
	EXPECT_EQ("xyz#####", std::string(buffer, 8));
	// Asking for the size only.
	bytes = 0;
	ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, "fits", nullptr, nullptr, nullptr, &bytes));
	EXPECT_EQ(1024u, bytes);
	EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueExA(key, "none", nullptr, nullptr, nullptr, &bytes));
	RegCloseKey(key);
}

TEST_F(RegistryTest, AwkwardBytesRoundTripThroughTheStoreFile)
{
	const std::string awkward = std::string("quote \" back \\ line\nfeed \x01 \xE2\x82\xAC end", 33) + '\0' + "tail";
	ASSERT_EQ(ERROR_SUCCESS, Write(HKEY_CURRENT_USER, 0, "SOFTWARE\\A \"B\"\\C", "name \\ \"x\"", awkward));
	HKEY key = nullptr;
	ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\A \"B\"\\C", 0, KEY_READ, &key));
	std::vector<char> buffer(100, '\0');
	DWORD size = 100;
	ASSERT_EQ(ERROR_SUCCESS,
			  RegQueryValueExA(key, "name \\ \"x\"", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer.data()), &size));
	RegCloseKey(key);
	EXPECT_EQ(awkward, std::string(buffer.data(), size));
}

TEST_F(RegistryTest, BadStoreLinesAreSkipped)
{
	WriteLinuxFile(machine.LinuxPath() + "/registry.zreg",
				   "garbage\nkey HKLM 64\nvalue HKLM 64 \"SOFTWARE\\\\K\" \"v\" x \"bad type\"\n"
				   "value HKXX 64 \"SOFTWARE\\\\K\" \"v\" 1 \"bad hive\"\nvalue HKLM 64 \"SOFTWARE\\\\K\" \"v\" 1 \"unclosed\n"
				   "value HKLM 64 \"SOFTWARE\\\\K\" \"w\" 1 \"bad \\x4\"\n"
				   "value HKLM 64 \"SOFTWARE\\\\K\" \"good\" 1 \"fine\\x00\"\n");
	HKEY key = nullptr;
	ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\K", 0, KEY_READ, &key));
	char buffer[16] = {};
	DWORD size = sizeof buffer;
	EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueExA(key, "v", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size));
	EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueExA(key, "w", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size));
	ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, "good", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size));
	EXPECT_EQ(5u, size);
	EXPECT_STREQ("fine", buffer);
	RegCloseKey(key);
}

TEST_F(RegistryTest, MisuseIsRefused)
{
	HKEY key = nullptr;
	EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Missing", 0, KEY_READ, &key));
	EXPECT_EQ(ERROR_INVALID_PARAMETER, RegOpenKeyExA(HKEY_LOCAL_MACHINE, "\\SOFTWARE", 0, KEY_READ, &key));
	EXPECT_EQ(ERROR_INVALID_PARAMETER,
			  RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_READ | KEY_WOW64_32KEY | KEY_WOW64_64KEY, &key));
	EXPECT_EQ(ERROR_INVALID_PARAMETER,
			  RegCreateKeyExA(HKEY_LOCAL_MACHINE, "", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
	ASSERT_EQ(ERROR_SUCCESS, Write(HKEY_LOCAL_MACHINE, 0, "SOFTWARE\\Ro", "v", WithZero("x")));

	// A key opened for reading cannot be written or create keys below it.
	ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Ro", 0, KEY_READ, &key));
	EXPECT_EQ(ERROR_ACCESS_DENIED, RegSetValueExA(key, "v", 0, REG_SZ, reinterpret_cast<const BYTE*>("y"), 2));
	HKEY sub = nullptr;
	EXPECT_EQ(ERROR_ACCESS_DENIED, RegCreateKeyExA(key, "Sub", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr));
	EXPECT_EQ(ERROR_INVALID_PARAMETER, RegSetValueExA(key, "v", 0, REG_SZ, nullptr, 2));
	EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(key));
	// A closed or made-up handle is no key.
	EXPECT_EQ(ERROR_INVALID_HANDLE, RegCloseKey(key));
	DWORD size = 0;
	EXPECT_EQ(ERROR_INVALID_HANDLE, RegQueryValueExA(key, "v", nullptr, nullptr, nullptr, &size));
	EXPECT_EQ(ERROR_INVALID_HANDLE, RegOpenKeyExA(nullptr, "SOFTWARE", 0, KEY_READ, &sub));
}

// Three processes write values of their own at once, each a seeded random sequence of new values
// and changes to its earlier ones. Each load, change and save is held under one lock, so every
// value answered success is in the store afterwards as the writer's model says: none is lost to a
// save of a store loaded before it. ZEL_REGISTRY_WRITES sets the writes per process (a longer
// campaign by hand).
TEST_F(RegistryTest, ValuesWrittenAtOnceByProcessesAreAllKept)
{
	const char* given = std::getenv("ZEL_REGISTRY_WRITES");
	const int writes = given != nullptr ? std::atoi(given) : 24;
	constexpr int Writers = 3;
	auto keyOf = [](int writer) { return "SOFTWARE\\Zel Writers\\W" + std::to_string(writer); };
	// The writer's model: value name -> data, from the same seeded sequence its process plays.
	auto play = [&](int writer, bool write, int* failures) {
		std::map<std::string, std::string> model;
		std::mt19937 random(1000u + static_cast<unsigned>(writer));
		for (int i = 0; i < writes; ++i) {
			const std::string name = "v" + std::to_string(random() % 8);
			const std::string data = WithZero("w" + std::to_string(writer) + "-" + std::to_string(i));
			if (write && Write(HKEY_LOCAL_MACHINE, 0, keyOf(writer), name, data) != ERROR_SUCCESS)
				++*failures;
			model[name] = data.substr(0, data.size() - 1);
		}
		return model;
	};
	int start[2];
	ASSERT_EQ(0, ::pipe(start));
	std::vector<pid_t> children;
	for (int writer = 0; writer < Writers; ++writer) {
		const pid_t child = ::fork();
		ASSERT_GE(child, 0);
		if (child == 0) {
			::close(start[1]);
			char byte;
			while (::read(start[0], &byte, 1) > 0) {
			}
			int failures = 0;
			play(writer, true, &failures);
			::_exit(failures == 0 ? 0 : 1);
		}
		children.push_back(child);
	}
	::close(start[0]);
	::close(start[1]);	// all start together
	for (pid_t child : children) {
		int status = 0;
		ASSERT_EQ(child, ::waitpid(child, &status, 0));
		EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write was refused";
	}
	for (int writer = 0; writer < Writers; ++writer) {
		int none = 0;
		for (const auto& value : play(writer, false, &none)) {
			std::string text;
			EXPECT_EQ(ERROR_SUCCESS, Read(HKEY_LOCAL_MACHINE, 0, keyOf(writer), value.first, &text))
				<< keyOf(writer) << " " << value.first;
			EXPECT_EQ(value.second, text) << keyOf(writer) << " " << value.first;
		}
	}
}

// A store file that cannot be read (here a FIFO put in its place) is never waited on, and never
// saved over as an empty store: writes are refused, reads find nothing.
TEST_F(RegistryTest, AStoreThatCannotBeReadIsNeitherWaitedOnNorSavedOver)
{
	const std::string store = machine.LinuxPath() + "/registry.zreg";
	ASSERT_EQ(0, ::mkfifo(store.c_str(), 0644));
	EXPECT_EQ(ERROR_ACCESS_DENIED, Write(HKEY_LOCAL_MACHINE, 0, company, "Path", WithZero("x")));
	std::string text;
	EXPECT_EQ(ERROR_FILE_NOT_FOUND, Read(HKEY_LOCAL_MACHINE, 0, company, "Path", &text));
	struct stat status;
	ASSERT_EQ(0, ::lstat(store.c_str(), &status));
	EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

} // namespace

}  // namespace registry_test
}  // namespace
