// The file stores as a user without rights meets them, and what a save leaves on the disk: a store
// the user may read but not write is read and left as it is, its save told to the user; one the user
// may not read at all is not taken for a bad file; a save reaches the disk before it replaces the
// store, removes the temporaries that saves killed long ago left beside it, and goes through a store
// file that is a link.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/packages/PackageStore.h"
#include "platform/dg/Alert.h"
#include "platform/io/File.h"
#include "tests/core/addonbase/AddonTestSupport.h"
#include "tests/core/packages/PackageTestSupport.h"
#include "tests/support/Unprivileged.h"

namespace {
namespace file_store_access_test {

constexpr UInt32 UserNote = FourCharCode("USRN");
constexpr UInt32 SharedNote = FourCharCode("SHRN");
const char* const StoreName = "com.duvuzuzivurez.TestProduct.xml";

std::string StoreDocument(const char* text, UInt32 number)
{
	return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<frameworkPreferenceStore>\n\t<userNote>\n\t\t<text>") +
		   text + "</text>\n\t\t<number>" + std::to_string(number) + "</number>\n\t</userNote>\n</frameworkPreferenceStore>\n";
}

// What a file is: its mode, owner and bytes.
std::string Look(const std::string& path)
{
	struct stat status;
	if (::lstat(path.c_str(), &status) != 0)
		return "<missing>";
	return std::to_string(status.st_mode) + " " + std::to_string(status.st_uid) + " " + addontest::ReadFile(path);
}

// The names in a folder, sorted.
std::vector<std::string> NamesIn(const std::string& folder)
{
	std::vector<std::string> names;
	if (DIR* dir = opendir(folder.c_str())) {
		while (const dirent* entry = readdir(dir)) {
			const std::string name = entry->d_name;
			if (name != "." && name != "..")
				names.push_back(name);
		}
		closedir(dir);
	}
	std::sort(names.begin(), names.end());
	return names;
}

// Sets a file's (or folder's) access and change times back to when.
bool MakeOld(const std::string& path, std::time_t when)
{
	const struct timespec times[2] = {{when, 0}, {when, 0}};
	return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

// Exit codes of the played parts.
enum Code : int {
	Fine = 0,
	NotStarted = 10,
	WrongValue = 11,
	WrongAlerts = 12,
	WrongAlertText = 13,
};

class FileStoreAccessTest : public addontest::AddonFixture {
protected:
	FileStoreAccessTest()
	{
		// The framework's texts as the add-on's resources give them.
		std::vector<std::string> texts(22);
		texts[1] = "Warning";
		texts[4] = "OK";
		texts[19] = "Your preferences were not saved: you may not write \"$1\".";
		texts[20] = "Your preferences could not be saved in \"$1\".";
		texts[21] = "Your preferences were not saved: you may not read \"$1\", which is left as it is.";
		host_.Store().SetStringList(host_.Store().AddonModule(), 32760, texts);
		DGTest::ClearAlerts();
		morvanix::Addon::SetGlobal(&addon);
	}
	~FileStoreAccessTest() override { DGTest::ClearAlerts(); }

	std::string Folder() const
	{
		const std::string store = StorePath(1);
		return store.substr(0, store.rfind('/'));
	}
	// The names in the user store's folder, sorted.
	std::vector<std::string> Names() const { return NamesIn(Folder()); }
	// The machine folder is the played user's from here on.
	void GiveMachine() const { ASSERT_TRUE(unprivileged::GiveTree(machine_.LinuxPath())); }

	// The user store holding the document of text and number, in a machine given to the played
	// user, then of the mode: taken away from the user (given to root when run as root), or left
	// the user's own when usersOwn; before takes what the store file is then.
	void PlaceStore(const char* text, UInt32 number, mode_t mode, bool usersOwn, std::string& before)
	{
		MakeStoreFolder(1);
		addontest::WriteFile(StorePath(1), StoreDocument(text, number));
		GiveMachine();
		if (usersOwn) {
			ASSERT_EQ(::chmod(StorePath(1).c_str(), mode), 0);
		} else {
			ASSERT_TRUE(unprivileged::TakeAway(StorePath(1), mode));
		}
		before = Look(StorePath(1));
	}

	// A run on a user store the user may not read (placed as PlaceStore does): the registered
	// value stands, the save is refused and told, and the store stays where and as it was. Skips
	// the test where it cannot run as an unprivileged user; the test's last step.
	void ExpectUnreadStoreLeftAsItIs(const char* text, UInt32 number, mode_t mode, bool usersOwn)
	{
		std::string before;
		ASSERT_NO_FATAL_FAILURE(PlaceStore(text, number, mode, usersOwn, before));
		const int code =
			PlayRun(true, "kept", {"Your preferences were not saved: you may not read \"$1\", which is left as it is."});
		if (code == unprivileged::NotDropped)
			GTEST_SKIP() << "the test cannot run as an unprivileged user here";
		EXPECT_EQ(code, Fine);
		EXPECT_EQ(Look(StorePath(1)), before);
		EXPECT_EQ(Names(), std::vector<std::string>{StoreName});
	}

	// The add-on started in this process with the user note "kept", 3 registered.
	void StartWithUserNote()
	{
		addon.RegisterPackage(packagetest::NotePackage(UserNote, "userNote", "kept", 3), morvanix::Addon::UserKind);
		addon.RegisterInterface();
		ASSERT_TRUE(addon.Initialize());
	}

	// Plays a run of the add-on as the unprivileged user: with the user note (default "kept", 3)
	// registered unless withUserNote is false (then an inactive shared one), it starts; its user
	// note must then hold expected (when given); it quits, and the alerts shown must be the
	// expected ones (warnings naming the store file).
	int PlayRun(bool withUserNote, const char* expected, const std::vector<std::string>& expectedAlerts,
				const std::string& named = std::string())
	{
		const std::string windowsStore = !named.empty() ? named
														: "C:\\Users\\" + IO::MachineFolder::GetUserName() +
															  "\\AppData\\Roaming\\Morvanix\\" + StoreName;
		return unprivileged::Run([&]() -> int {
			addontest::StoreAddon local;
			morvanix::Addon::SetGlobal(&local);
			morvanix::Addon::ResetOnceGuards();
			if (withUserNote) {
				local.RegisterPackage(packagetest::NotePackage(UserNote, "userNote", "kept", 3),
									  morvanix::Addon::UserKind);
			} else {
				packagetest::NotePackage inactive(SharedNote, "sharedNote");
				inactive.active = false;
				local.RegisterPackage(inactive, morvanix::Addon::SharedKind);
			}
			local.RegisterInterface();
			if (!local.Initialize())
				return NotStarted;
			if (expected != nullptr) {
				const auto* note =
					dynamic_cast<const packagetest::NotePackage*>(local.GetApplicationStore()->Find(UserNote, false));
				if (note == nullptr || std::string(note->text.CStr()) != expected)
					return WrongValue;
			}
			// The quit, then the unload that follows it: a save that cannot be done is told once.
			Notify(local, 64);
			local.Unloading();
			const std::vector<DGTest::ShownAlert>& shown = DGTest::ShownAlerts();
			if (shown.size() != expectedAlerts.size())
				return WrongAlerts;
			for (std::size_t i = 0; i < shown.size(); ++i) {
				if (shown[i].kind != DGWarningAlert || shown[i].title != "Warning" || shown[i].buttons[0] != "OK")
					return WrongAlerts;
				std::string text = expectedAlerts[i];
				text.replace(text.find("$1"), 2, windowsStore);
				if (shown[i].largeText != text)
					return WrongAlertText;
			}
			return Fine;
		});
	}

	addontest::StoreAddon addon;
};

TEST_F(FileStoreAccessTest, AStoreTheUserMayReadButNotWriteIsReadLeftAsItIsAndTheSaveIsTold)
{
	std::string before;
	ASSERT_NO_FATAL_FAILURE(PlaceStore("from the file", 5, 0444, false, before));

	const int code = PlayRun(true, "from the file", {"Your preferences were not saved: you may not write \"$1\"."});
	if (code == unprivileged::NotDropped)
		GTEST_SKIP() << "the test cannot run as an unprivileged user here";
	EXPECT_EQ(code, Fine) << "11: the value was not read, 12/13: not the one warning naming the store";
	// Neither replaced nor set aside, though the folder is the user's to write.
	EXPECT_EQ(Look(StorePath(1)), before);
	EXPECT_EQ(Names(), std::vector<std::string>{StoreName});
}

TEST_F(FileStoreAccessTest, AStoreTheUserMayNotReadIsNoBadFileAndStaysWhereItIs)
{
	// The registered value stands; the save is refused and told.
	ExpectUnreadStoreLeftAsItIs("not for you", 9, 0000, false);
}

// A store of the user's own that the user may write but not read: its values were never read, so
// no save replaces them.
TEST_F(FileStoreAccessTest, AStoreTheUserMayWriteButNotReadIsNotReplaced)
{
	ExpectUnreadStoreLeftAsItIs("write only", 7, 0200, true);
}

TEST_F(FileStoreAccessTest, AStoreFolderTheUserMayNotWriteFailsTheSaveAndTellsIt)
{
	MakeStoreFolder(1);
	GiveMachine();
	ASSERT_TRUE(unprivileged::TakeAway(Folder(), 0555));
	const int code = PlayRun(true, "kept", {"Your preferences could not be saved in \"$1\"."});
	::chmod(Folder().c_str(), 0755);
	if (code == unprivileged::NotDropped)
		GTEST_SKIP() << "the test cannot run as an unprivileged user here";
	EXPECT_EQ(code, Fine);
	EXPECT_EQ(Names(), std::vector<std::string>{});
}

TEST_F(FileStoreAccessTest, AReadOnlyStoreOfAKindWithNothingToSaveIsNotDeletedNorTold)
{
	std::string before;
	ASSERT_NO_FATAL_FAILURE(PlaceStore("older", 1, 0444, false, before));
	const int code = PlayRun(false, nullptr, {});
	if (code == unprivileged::NotDropped)
		GTEST_SKIP() << "the test cannot run as an unprivileged user here";
	EXPECT_EQ(code, Fine);
	EXPECT_EQ(Look(StorePath(1)), before);
}

// A store save whose bytes the disk did not take keeps the old store: the new one is flushed
// before it replaces it.
TEST_F(FileStoreAccessTest, ASaveWhoseFlushFailsKeepsTheOldStoreAndIsTold)
{
	MakeStoreFolder(1);
	addontest::WriteFile(StorePath(1), StoreDocument("on the disk", 4));
	ASSERT_NO_FATAL_FAILURE(StartWithUserNote());
	addon.RegisterPackage(packagetest::NotePackage(UserNote, "userNote", "newer", 8), morvanix::Addon::UserKind);
	IO::FailNextFlush();
	Notify(addon, 64);
	EXPECT_EQ(addontest::ReadFile(StorePath(1)), StoreDocument("on the disk", 4));
	EXPECT_EQ(Names(), std::vector<std::string>{StoreName});
	ASSERT_EQ(DGTest::ShownAlerts().size(), 1u);
	EXPECT_NE(DGTest::ShownAlerts()[0].largeText.find("could not be saved"), std::string::npos);
	// The next save goes through.
	Notify(addon, 64);
	EXPECT_EQ(addontest::ReadFile(StorePath(1)), StoreDocument("newer", 8));
	EXPECT_EQ(DGTest::ShownAlerts().size(), 1u);
}

// Temporaries of the store that saves killed long ago are removed at the next save; a fresh one
// (another instance's save under way) and names that are no temporary of this store stay.
TEST_F(FileStoreAccessTest, TheNextSaveRemovesTheStaleTemporariesOfItsStoreOnly)
{
	MakeStoreFolder(1);
	const std::string store = std::string(StoreName);
	struct Entry {
		std::string name;
		bool old;
		bool removed;
	} entries[] = {
		{store + ".0123abcd.tmp", true, true},
		{store + ".ffffffff.tmp", true, true},
		{store + ".89abcdef.tmp", false, false},      // a save under way
		{store + ".0123ABCD.tmp", true, false},       // not a name the save gives
		{store + ".0123abc.tmp", true, false},
		{store + ".0123abcd.tmp.keep", true, false},
		{"com.duvuzuzivurez.Other.xml.0123abcd.tmp", true, false},
		{store + ".bad", true, false},
	};
	const std::time_t dayAgo = std::time(nullptr) - 86400;
	for (const Entry& entry : entries) {
		const std::string path = Folder() + "/" + entry.name;
		addontest::WriteFile(path, "<frameworkPreferenceStore><userNote><text>half");
		if (entry.old) {
			ASSERT_TRUE(MakeOld(path, dayAgo));
		}
	}
	// A folder of a temporary's name is no file a save left.
	ASSERT_EQ(::mkdir((Folder() + "/" + store + ".00000000.tmp").c_str(), 0755), 0);
	ASSERT_TRUE(MakeOld(Folder() + "/" + store + ".00000000.tmp", dayAgo));

	ASSERT_NO_FATAL_FAILURE(StartWithUserNote());
	Notify(addon, 64);

	std::vector<std::string> expected{store, store + ".00000000.tmp"};
	for (const Entry& entry : entries) {
		if (!entry.removed)
			expected.push_back(entry.name);
	}
	std::sort(expected.begin(), expected.end());
	EXPECT_EQ(Names(), expected);
	EXPECT_EQ(addontest::ReadFile(StorePath(1)), StoreDocument("kept", 3));
}

// A save replaces the store with a file of the store's own mode, never the wider one new files get
// (0666 less the umask): a private store stays private, also where the store is a link.
TEST_F(FileStoreAccessTest, ASaveKeepsTheStoresModeNeverAWiderOne)
{
	MakeStoreFolder(1);
	ASSERT_NO_FATAL_FAILURE(StartWithUserNote());
	auto modeOf = [](const std::string& path) {
		struct stat status;
		return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0u;
	};
	for (mode_t mode : {0600, 0640, 0660, 0604}) {
		SCOPED_TRACE(mode);
		addontest::WriteFile(StorePath(1), StoreDocument("on the disk", 4));
		ASSERT_EQ(::chmod(StorePath(1).c_str(), mode), 0);
		Notify(addon, 64);
		EXPECT_EQ(addontest::ReadFile(StorePath(1)), StoreDocument("kept", 3));
		EXPECT_EQ(modeOf(StorePath(1)), mode);
		EXPECT_EQ(Names(), std::vector<std::string>{StoreName});
	}
	const std::string target = Folder() + "/private.xml";
	ASSERT_EQ(::rename(StorePath(1).c_str(), target.c_str()), 0);
	ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
	ASSERT_EQ(::symlink("private.xml", StorePath(1).c_str()), 0);
	Notify(addon, 64);
	EXPECT_EQ(addontest::ReadFile(target), StoreDocument("kept", 3));
	EXPECT_EQ(modeOf(target), 0600u);
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
}

// A store file that is a link (to a file in another folder) is saved through it: the target takes
// the new document, the link stays the same link, and nothing is left beside either. Where the
// target's folder is not the user's to write, the save is refused and told, and both stay.
TEST_F(FileStoreAccessTest, AStoreThatIsALinkIsSavedThroughIt)
{
	MakeStoreFolder(1);
	const std::string elsewhere = machine_.DriveC("elsewhere");
	ASSERT_EQ(::mkdir(elsewhere.c_str(), 0755), 0);
	addontest::WriteFile(elsewhere + "/real.xml", StoreDocument("linked", 2));
	ASSERT_EQ(::symlink("../../../../../elsewhere/real.xml", StorePath(1).c_str()), 0);
	auto linkText = [&] {
		char text[256] = {};
		const ssize_t length = ::readlink(StorePath(1).c_str(), text, sizeof text - 1);
		return length < 0 ? std::string("<no link>") : std::string(text, static_cast<std::size_t>(length));
	};

	ASSERT_NO_FATAL_FAILURE(StartWithUserNote());
	// Read through the link.
	const auto* note = dynamic_cast<const packagetest::NotePackage*>(addon.GetApplicationStore()->Find(UserNote, false));
	ASSERT_NE(note, nullptr);
	EXPECT_STREQ(note->text.CStr(), "linked");
	addon.RegisterPackage(packagetest::NotePackage(UserNote, "userNote", "through", 6), morvanix::Addon::UserKind);
	Notify(addon, 64);
	EXPECT_EQ(linkText(), "../../../../../elsewhere/real.xml");
	EXPECT_EQ(addontest::ReadFile(elsewhere + "/real.xml"), StoreDocument("through", 6));
	EXPECT_EQ(NamesIn(elsewhere), std::vector<std::string>{"real.xml"});
	EXPECT_EQ(Names(), std::vector<std::string>{StoreName});
	EXPECT_TRUE(DGTest::ShownAlerts().empty());

	// The target's folder closed to the user.
	GiveMachine();
	ASSERT_TRUE(unprivileged::TakeAway(elsewhere, 0555));
	const std::string before = Look(elsewhere + "/real.xml");
	// The warning names the file the link leads to.
	const int code =
		PlayRun(true, "through", {"Your preferences could not be saved in \"$1\"."}, "C:\\elsewhere\\real.xml");
	::chmod(elsewhere.c_str(), 0755);
	if (code == unprivileged::NotDropped)
		GTEST_SKIP() << "the test cannot run as an unprivileged user here";
	EXPECT_EQ(code, Fine);
	EXPECT_EQ(Look(elsewhere + "/real.xml"), before);
	EXPECT_EQ(linkText(), "../../../../../elsewhere/real.xml");
	EXPECT_EQ(NamesIn(elsewhere), std::vector<std::string>{"real.xml"});
}

}  // namespace file_store_access_test
}  // namespace
