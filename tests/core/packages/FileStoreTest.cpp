// The add-on's file stores: the user store (kind 1) and the shared store (kind 2), loaded once at
// Initialize (shared first) and saved (user first) at project notification 64 and when the add-on
// is unloaded, unless the quit saved them and no file package changed since; an add-on whose
// Initialize failed never writes them.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "framework/core/events/Subscriber.h"
#include "framework/core/files/DataFile.h"
#include "framework/core/packages/PackageStore.h"
#include "platform/dg/Alert.h"
#include "platform/io/File.h"
#include "tests/core/addonbase/AddonTestSupport.h"
#include "tests/core/packages/PackageTestSupport.h"

namespace {
namespace file_store_test {

namespace {

using addontest::ReadFile;
using addontest::StoreAddon;
using addontest::WriteFile;
using packagetest::NotePackage;

constexpr UInt32 UserNote = FourCharCode("USRN");
constexpr UInt32 SharedNote = FourCharCode("SHRN");

const char* const Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n";

class FileStoreTest : public addontest::AddonFixture {
protected:
	FileStoreTest() { morvanix::Addon::SetGlobal(&addon); }

	// One package of each file kind, then the phases.
	void Start(bool user = true, bool shared = true)
	{
		if (user)
			addon.RegisterPackage(NotePackage(UserNote, "userNote", "default user", 1), morvanix::Addon::UserKind);
		if (shared)
			addon.RegisterPackage(NotePackage(SharedNote, "sharedNote", "default shared", 2),
								  morvanix::Addon::SharedKind);
		addon.RegisterInterface();
		ASSERT_TRUE(addon.Initialize());
	}
	const NotePackage* Held(UInt32 id) const
	{
		return dynamic_cast<const NotePackage*>(addon.GetApplicationStore()->Find(id, false));
	}
	std::string Text(UInt32 id) const { return Held(id) != nullptr ? Held(id)->text.CStr() : "<none>"; }
	// Where a store file that failed to read is set aside.
	std::string BadPath() const { return StorePath(1, "com.duvuzuzivurez.TestProduct.xml.bad"); }
	// Makes local the global add-on over a user store file holding text, with the user note "kept"
	// (number 3) registered, ready to initialize.
	void PrepareWithUserFile(StoreAddon& local, const char* text) const
	{
		morvanix::Addon::SetGlobal(&local);
		morvanix::Addon::ResetOnceGuards();
		MakeStoreFolder(1);
		WriteFile(StorePath(1), text);
		std::remove(BadPath().c_str());
		local.RegisterPackage(NotePackage(UserNote, "userNote", "kept", 3), morvanix::Addon::UserKind);
		local.RegisterInterface();
	}
	// The names in the user store folder other than the store file itself.
	std::vector<std::string> OthersInUserFolder() const
	{
		const std::string store = StorePath(1);
		const std::string folder = store.substr(0, store.rfind('/'));
		std::vector<std::string> names;
		if (DIR* dir = opendir(folder.c_str())) {
			while (const dirent* entry = readdir(dir)) {
				const std::string name = entry->d_name;
				if (name != "." && name != ".." && folder + "/" + name != store)
					names.push_back(name);
			}
			closedir(dir);
		}
		return names;
	}
	static const NotePackage* UserNoteOf(const StoreAddon& local)
	{
		return dynamic_cast<const NotePackage*>(local.GetApplicationStore()->Find(UserNote, false));
	}
	// The notes of both kinds in a new instance of the add-on, started as a reload starts it:
	// "text/number" each, user first.
	std::vector<std::string> NotesOfTheNextLoad()
	{
		std::vector<std::string> notes;
		{
			StoreAddon next;
			morvanix::Addon::SetGlobal(&next);
			morvanix::Addon::ResetOnceGuards();
			next.RegisterPackage(NotePackage(UserNote, "userNote", "default user", 1), morvanix::Addon::UserKind);
			next.RegisterPackage(NotePackage(SharedNote, "sharedNote", "default shared", 2), morvanix::Addon::SharedKind);
			next.RegisterInterface();
			EXPECT_TRUE(next.Initialize());
			for (UInt32 id : {UserNote, SharedNote}) {
				const auto* note = dynamic_cast<const NotePackage*>(next.GetApplicationStore()->Find(id, false));
				notes.push_back(note != nullptr ? std::string(note->text.CStr()) + "/" + std::to_string(note->number)
												: "<none>");
			}
		}
		morvanix::Addon::SetGlobal(&addon);
		return notes;
	}
	// The user's changes of this run: a value of each kind.
	void ChangeBoth()
	{
		addon.RegisterPackage(NotePackage(UserNote, "userNote", "chosen user", 5), morvanix::Addon::UserKind);
		addon.RegisterPackage(NotePackage(SharedNote, "sharedNote", "chosen shared", 6), morvanix::Addon::SharedKind);
	}

	StoreAddon addon;
};

TEST_F(FileStoreTest, QuitWritesEachKindsPackagesAsOneDocument)
{
	Start();
	addon.RegisterPackage(NotePackage(UserNote, "userNote", "mine & yours", 7), morvanix::Addon::UserKind);
	addon.folders.clear();
	Notify(addon, 64);
	// The user store is saved first, then the shared one.
	EXPECT_EQ(addon.folders, (std::vector<std::string>{"user", "shared"}));
	EXPECT_EQ(ReadFile(StorePath(1)), std::string(Declaration) +
										  "<frameworkPreferenceStore>\n"
										  "\t<userNote>\n"
										  "\t\t<text>mine &amp; yours</text>\n"
										  "\t\t<number>7</number>\n"
										  "\t</userNote>\n"
										  "</frameworkPreferenceStore>\n");
	EXPECT_EQ(ReadFile(StorePath(2)), std::string(Declaration) +
										  "<frameworkPreferenceStore>\n"
										  "\t<sharedNote>\n"
										  "\t\t<text>default shared</text>\n"
										  "\t\t<number>2</number>\n"
										  "\t</sharedNote>\n"
										  "</frameworkPreferenceStore>\n");
	EXPECT_EQ(OthersInUserFolder(), std::vector<std::string>{});
}

// A store as a save of the one note of that element name with this text and number writes it.
std::string NoteDocument(const std::string& element, const char* text, UInt32 number)
{
	return std::string(Declaration) + "<frameworkPreferenceStore>\n\t<" + element + ">\n\t\t<text>" + text +
		   "</text>\n\t\t<number>" + std::to_string(number) + "</number>\n\t</" + element +
		   ">\n</frameworkPreferenceStore>\n";
}

std::string UserStoreDocument(const char* text, UInt32 number)
{
	return NoteDocument("userNote", text, number);
}

TEST_F(FileStoreTest, TwoInstancesSavingOneStoreTogetherLeaveOneWholeDocument)
{
	// Two processes (two instances of the host quitting together) save one user store over and over
	// at the same time. Whenever either looks, the file holds one whole document: the last save's.
	constexpr int Saves = 40;
	const std::string mine = UserStoreDocument("parent", 1);
	const std::string theirs = UserStoreDocument("child", 2);
	MakeStoreFolder(1);
	int ready[2];
	int go[2];
	ASSERT_EQ(pipe(ready), 0);
	ASSERT_EQ(pipe(go), 0);
	const pid_t child = fork();
	ASSERT_NE(child, -1);
	const bool parent = child != 0;
	{
		StoreAddon local;
		morvanix::Addon::SetGlobal(&local);
		morvanix::Addon::ResetOnceGuards();
		local.RegisterPackage(NotePackage(UserNote, "userNote", parent ? "parent" : "child", parent ? 1 : 2),
							  morvanix::Addon::UserKind);
		local.RegisterInterface();
		const bool initialized = local.Initialize();
		// Both start saving at once: the child says it is ready, the parent answers go.
		char byte = 0;
		if (parent) {
			ASSERT_EQ(read(ready[0], &byte, 1), 1);
			ASSERT_EQ(write(go[1], &byte, 1), 1);
		} else if (write(ready[1], &byte, 1) != 1 || read(go[0], &byte, 1) != 1) {
			_exit(3);
		}
		int damaged = 0;
		for (int save = 0; save < Saves; ++save) {
			Notify(local, 64);
			const std::string now = ReadFile(StorePath(1));
			if (now != mine && now != theirs)
				++damaged;
		}
		if (!parent)
			_exit(!initialized ? 2 : damaged > 0 ? 1 : 0);  // no test clean-up in the child
		ASSERT_TRUE(initialized);
		EXPECT_EQ(damaged, 0);
	}
	morvanix::Addon::SetGlobal(&addon);
	int status = 0;
	ASSERT_EQ(waitpid(child, &status, 0), child);
	ASSERT_TRUE(WIFEXITED(status));
	EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the child found a damaged store, 2: it did not start";
	const std::string last = ReadFile(StorePath(1));
	EXPECT_TRUE(last == mine || last == theirs) << last;
	EXPECT_EQ(OthersInUserFolder(), std::vector<std::string>{});
	for (int fd : {ready[0], ready[1], go[0], go[1]})
		close(fd);
}

TEST_F(FileStoreTest, InitializeReadsTheSharedStoreBeforeTheUserStore)
{
	MakeStoreFolder(1);
	MakeStoreFolder(2);
	WriteFile(StorePath(1), "<frameworkPreferenceStore><userNote><text>from file</text><number>11</number>"
							"</userNote></frameworkPreferenceStore>");
	WriteFile(StorePath(2), "<?xml version=\"1.0\"?><frameworkPreferenceStore><sharedNote><number>22</number>"
							"</sharedNote></frameworkPreferenceStore>");
	addon.folders.clear();
	Start();
	EXPECT_EQ(addon.folders, (std::vector<std::string>{"shared", "user"}));
	EXPECT_EQ(addon.loads, 2);
	EXPECT_EQ(Text(UserNote), "from file");
	EXPECT_EQ(Held(UserNote)->number, 11u);
	// Read over defaults: what the file leaves out is the package's reset value.
	EXPECT_EQ(Text(SharedNote), "");
	EXPECT_EQ(Held(SharedNote)->number, 22u);
}

// A package first registered once the add-on runs takes what its file holds, so the quit writes
// the user's values back, not the defaults; registered again, it is the user's change. A package
// whose file does not read keeps its registered values.
TEST_F(FileStoreTest, APackageRegisteredAfterInitializeTakesWhatItsFileHolds)
{
	MakeStoreFolder(1);
	WriteFile(StorePath(1), "<frameworkPreferenceStore><userNote><text>from file</text><number>11</number>"
							"</userNote></frameworkPreferenceStore>");
	MakeStoreFolder(2);
	WriteFile(StorePath(2), "<frameworkPreferenceStore><sharedNote><text>cut sh");
	Start(false, false);
	addon.RegisterPackage(NotePackage(UserNote, "userNote", "default user", 1), morvanix::Addon::UserKind);
	addon.RegisterPackage(NotePackage(SharedNote, "sharedNote", "default shared", 2), morvanix::Addon::SharedKind);
	EXPECT_EQ(Text(UserNote), "from file");
	EXPECT_EQ(Text(SharedNote), "default shared");
	Notify(addon, 64);
	EXPECT_EQ(ReadFile(StorePath(1)), UserStoreDocument("from file", 11));
	addon.RegisterPackage(NotePackage(UserNote, "userNote", "chosen user", 5), morvanix::Addon::UserKind);
	EXPECT_EQ(Text(UserNote), "chosen user");
	Notify(addon, 64);
	EXPECT_EQ(ReadFile(StorePath(1)), UserStoreDocument("chosen user", 5));
}

TEST_F(FileStoreTest, MissingFoldersAndFilesLeaveTheRegisteredValues)
{
	Start();
	EXPECT_EQ(Text(UserNote), "default user");
	EXPECT_EQ(Text(SharedNote), "default shared");
	EXPECT_EQ(addon.loads, 2);
}

TEST_F(FileStoreTest, FileNameIsTheProductWithoutBlanksTabsAndLineBreaks)
{
	struct Case {
		const char* product;
		const char* name;
	} cases[] = {
		{"Zel\tRove X", "com.duvuzuzivurez.ZelRoveX.xml"},
		{" Zel Rove\r\n", "com.duvuzuzivurez.ZelRove.xml"},
		{"zEL-rove_2", "com.duvuzuzivurez.zEL-rove_2.xml"},
		{"", "com.duvuzuzivurez..xml"},
	};
	for (const Case& c : cases) {
		addon.product = c.product;
		EXPECT_STREQ(addon.GetStoreFileName().CStr(), c.name) << c.product;
	}
	addon.product = "Zel\tRove X";
	Start();
	Notify(addon, 64);
	EXPECT_NE(ReadFile(StorePath(1, "com.duvuzuzivurez.ZelRoveX.xml")), "<missing>");
}

TEST_F(FileStoreTest, AKindWithoutActivePackagesHasItsFileDeleted)
{
	MakeStoreFolder(1);
	MakeStoreFolder(2);
	WriteFile(StorePath(1), "<frameworkPreferenceStore/>");
	WriteFile(StorePath(2), "<frameworkPreferenceStore/>");
	// Only a shared package, and it is inactive.
	NotePackage inactive(SharedNote, "sharedNote");
	inactive.active = false;
	addon.RegisterPackage(inactive, morvanix::Addon::SharedKind);
	addon.RegisterInterface();
	ASSERT_TRUE(addon.Initialize());
	Notify(addon, 64);
	EXPECT_EQ(ReadFile(StorePath(1)), "<missing>");
	EXPECT_EQ(ReadFile(StorePath(2)), "<missing>");
	// Deleting what is not there is no failure and makes no folder.
	Notify(addon, 64);
	EXPECT_EQ(ReadFile(StorePath(1)), "<missing>");
	// Nor is deleting from a folder that is not there: the quit did all, and the unload touches nothing.
	for (int kind : {1, 2}) {
		const std::string store = StorePath(kind);
		ASSERT_EQ(rmdir(store.substr(0, store.rfind('/')).c_str()), 0);
	}
	Notify(addon, 64);
	addon.folders.clear();
	addon.Unloading();
	EXPECT_EQ(addon.folders, std::vector<std::string>{});
	EXPECT_EQ(ReadFile(StorePath(1)), "<missing>");
}

TEST_F(FileStoreTest, AFileThatFailsToReadChangesNothingAndIsKeptAsideAtTheNextSave)
{
	const char* const bad[] = {
		"<frameworkPreferenceStore><userNote><text>half rea",               // cut mid-element
		"<frameworkPreferenceStore><userNote><text>a &amp b</text></userNote></frameworkPreferenceStore>",  // no ';'
		"<frameworkPreferenceStore><userNote><text>x</text></userNode></frameworkPreferenceStore>",  // wrong end
	};
	for (const char* text : bad) {
		SCOPED_TRACE(text);
		{
			StoreAddon local;
			PrepareWithUserFile(local, text);
			ASSERT_TRUE(local.Initialize());
			const NotePackage* held = UserNoteOf(local);
			EXPECT_STREQ(held->text.CStr(), "kept");
			EXPECT_EQ(held->number, 3u);
			EXPECT_EQ(local.loads, 2);  // announced for both kinds all the same
			EXPECT_EQ(ReadFile(StorePath(1)), text);

			Notify(local, 64);
			EXPECT_EQ(ReadFile(BadPath()), text);
			EXPECT_NE(ReadFile(StorePath(1)).find("<text>kept</text>"), std::string::npos);
			// Set aside once: a later save leaves the .bad file as it is.
			WriteFile(BadPath(), "old");
			Notify(local, 64);
			EXPECT_EQ(ReadFile(BadPath()), "old");
		}
		morvanix::Addon::SetGlobal(&addon);
	}
}

TEST_F(FileStoreTest, BadStartsInARowKeepEveryBadFileUnderTheNextFreeName)
{
	const char* const texts[] = {
		"<frameworkPreferenceStore><userNote><text>first",
		"<frameworkPreferenceStore><userNote><text>second &amp x</text></userNote></frameworkPreferenceStore>",
		"<frameworkPreferenceStore><userNote></userNode></frameworkPreferenceStore>",
	};
	const std::string kept[] = {BadPath(), BadPath() + ".2", BadPath() + ".3"};
	std::remove(kept[1].c_str());
	std::remove(kept[2].c_str());
	for (size_t start = 0; start < 3; ++start) {
		SCOPED_TRACE(start);
		StoreAddon local;
		morvanix::Addon::SetGlobal(&local);
		morvanix::Addon::ResetOnceGuards();
		MakeStoreFolder(1);
		WriteFile(StorePath(1), texts[start]);
		local.RegisterPackage(NotePackage(UserNote, "userNote", "kept", 3), morvanix::Addon::UserKind);
		local.RegisterInterface();
		ASSERT_TRUE(local.Initialize());
		if (start == 0)
			std::remove(BadPath().c_str());
		Notify(local, 64);
		EXPECT_NE(ReadFile(StorePath(1)).find("<text>kept</text>"), std::string::npos);
		// Every bad file so far is still there, each under its own name.
		for (size_t k = 0; k < 3; ++k)
			EXPECT_EQ(ReadFile(kept[k]), k <= start ? std::string(texts[k]) : std::string("<missing>")) << k;
	}
	morvanix::Addon::SetGlobal(&addon);
}

TEST_F(FileStoreTest, ANameInTheWayIsPassedOverAndABadFileIsNeverOverwritten)
{
	const char* const text = "<frameworkPreferenceStore><userNote><text>half rea";
	StoreAddon local;
	PrepareWithUserFile(local, text);
	ASSERT_TRUE(local.Initialize());
	// A folder holds the first name and a file the second: the file goes to the third.
	ASSERT_EQ(mkdir(BadPath().c_str(), 0700), 0);
	WriteFile(BadPath() + ".2", "older");
	Notify(local, 64);
	EXPECT_EQ(ReadFile(BadPath() + ".2"), "older");
	EXPECT_EQ(ReadFile(BadPath() + ".3"), text);
	EXPECT_NE(ReadFile(StorePath(1)).find("<text>kept</text>"), std::string::npos);
	ASSERT_EQ(rmdir(BadPath().c_str()), 0);
	std::remove((BadPath() + ".2").c_str());
	std::remove((BadPath() + ".3").c_str());

	// With every name taken the file cannot be set aside: the save fails and leaves it be.
	StoreAddon full;
	PrepareWithUserFile(full, text);
	ASSERT_TRUE(full.Initialize());
	std::vector<std::string> taken;
	for (int number = 1; number <= 1000; ++number) {
		taken.push_back(number == 1 ? BadPath() : BadPath() + "." + std::to_string(number));
		ASSERT_EQ(mkdir(taken.back().c_str(), 0700), 0);
	}
	Notify(full, 64);
	EXPECT_EQ(ReadFile(StorePath(1)), text);
	Notify(full, 64);
	EXPECT_EQ(ReadFile(StorePath(1)), text);
	// Once a name is free the next save sets the file aside there and writes the store.
	ASSERT_EQ(rmdir(taken[499].c_str()), 0);
	Notify(full, 64);
	EXPECT_EQ(ReadFile(taken[499]), text);
	EXPECT_NE(ReadFile(StorePath(1)).find("<text>kept</text>"), std::string::npos);
	for (const std::string& path : taken)
		rmdir(path.c_str());
	std::remove(taken[499].c_str());
	morvanix::Addon::SetGlobal(&addon);
}

TEST_F(FileStoreTest, AnEmptyFileOrAnotherRootReadsWellAndChangesNothing)
{
	for (const char* text : {"", "<otherRoot><userNote><text>no</text></userNote></otherRoot>"}) {
		SCOPED_TRACE(text);
		StoreAddon local;
		PrepareWithUserFile(local, text);
		ASSERT_TRUE(local.Initialize());
		const NotePackage* held = UserNoteOf(local);
		EXPECT_STREQ(held->text.CStr(), "kept");
		EXPECT_EQ(local.loads, 2);
		Notify(local, 64);
		EXPECT_EQ(ReadFile(BadPath()), "<missing>");
		morvanix::Addon::SetGlobal(&addon);
	}
}

TEST_F(FileStoreTest, AFailedWriteKeepsTheOldFile)
{
	Start(true, false);
	Notify(addon, 64);
	const std::string before = ReadFile(StorePath(1));
	ASSERT_NE(before.find("default user"), std::string::npos);

	addon.RegisterPackage(NotePackage(UserNote, "userNote", "changed", 5), morvanix::Addon::UserKind);
	IO::FailNextWrite();
	Notify(addon, 64);
	EXPECT_EQ(IO::PendingWriteFailure(), 0);
	EXPECT_EQ(ReadFile(StorePath(1)), before);
	EXPECT_EQ(OthersInUserFolder(), std::vector<std::string>{});

	Notify(addon, 64);
	EXPECT_NE(ReadFile(StorePath(1)).find("changed"), std::string::npos);
}

TEST_F(FileStoreTest, AnUnloadBeforeTheQuitSavesBothStoresForTheNextLoad)
{
	Start();
	ChangeBoth();
	addon.folders.clear();
	addon.Unloading();
	EXPECT_EQ(addon.folders, (std::vector<std::string>{"user", "shared"}));
	EXPECT_EQ(ReadFile(StorePath(1)), UserStoreDocument("chosen user", 5));
	EXPECT_EQ(ReadFile(StorePath(2)), NoteDocument("sharedNote", "chosen shared", 6));
	EXPECT_EQ(NotesOfTheNextLoad(), (std::vector<std::string>{"chosen user/5", "chosen shared/6"}));
	EXPECT_EQ(OthersInUserFolder(), std::vector<std::string>{});
}

// After the quit another instance of the add-on saves both stores; then this one is unloaded. It
// writes only a store of a kind whose package was registered since the quit; one the quit failed
// to save was told to the user then, and is not written nor told again.
TEST_F(FileStoreTest, AnUnloadAfterTheQuitWritesOnlyTheStoresChangedSince)
{
	struct Case {
		const char* name;
		bool failUserAtQuit;
		UInt32 changedAfterQuit;  // 0: none
		std::vector<std::string> written;
		std::string user;
		std::string shared;
	};
	const std::string theirUser = UserStoreDocument("another instance", 8);
	const std::string theirShared = NoteDocument("sharedNote", "another instance", 9);
	const Case cases[] = {
		{"nothing since the quit", false, 0, {}, theirUser, theirShared},
		{"the user note since the quit", false, UserNote, {"user"}, UserStoreDocument("after the quit", 7), theirShared},
		{"the shared note since the quit", false, SharedNote, {"shared"}, theirUser,
		 NoteDocument("sharedNote", "after the quit", 7)},
		{"the quit failed to write the user store, and told it", true, 0, {}, theirUser, theirShared},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		{
			StoreAddon local;
			morvanix::Addon::SetGlobal(&local);
			morvanix::Addon::ResetOnceGuards();
			local.RegisterPackage(NotePackage(UserNote, "userNote", "default user", 1), morvanix::Addon::UserKind);
			local.RegisterPackage(NotePackage(SharedNote, "sharedNote", "default shared", 2),
								  morvanix::Addon::SharedKind);
			local.RegisterInterface();
			ASSERT_TRUE(local.Initialize());
			local.RegisterPackage(NotePackage(UserNote, "userNote", "chosen user", 5), morvanix::Addon::UserKind);
			local.RegisterPackage(NotePackage(SharedNote, "sharedNote", "chosen shared", 6),
								  morvanix::Addon::SharedKind);
			if (c.failUserAtQuit)
				IO::FailNextWrite();
			Notify(local, 64);
			EXPECT_EQ(IO::PendingWriteFailure(), 0);
			EXPECT_EQ(ReadFile(StorePath(2)), NoteDocument("sharedNote", "chosen shared", 6));
			WriteFile(StorePath(1), theirUser);
			WriteFile(StorePath(2), theirShared);
			if (c.changedAfterQuit == UserNote)
				local.RegisterPackage(NotePackage(UserNote, "userNote", "after the quit", 7), morvanix::Addon::UserKind);
			if (c.changedAfterQuit == SharedNote)
				local.RegisterPackage(NotePackage(SharedNote, "sharedNote", "after the quit", 7),
									  morvanix::Addon::SharedKind);
			local.folders.clear();
			const std::size_t told = DGTest::ShownAlerts().size();
			local.Unloading();
			EXPECT_EQ(local.folders, c.written);
			EXPECT_EQ(DGTest::ShownAlerts().size(), told) << "nothing more is told at the unload";
			EXPECT_EQ(ReadFile(StorePath(1)), c.user);
			EXPECT_EQ(ReadFile(StorePath(2)), c.shared);
		}
		morvanix::Addon::SetGlobal(&addon);
	}
}

TEST_F(FileStoreTest, AStoreThatCannotBeWrittenAtUnloadIsToldAndTheUnloadGoesOn)
{
	std::vector<std::string> texts(22);
	texts[1] = "Warning";
	texts[4] = "OK";
	texts[20] = "Your preferences could not be saved in \"$1\".";
	host_.Store().SetStringList(host_.Store().AddonModule(), 32760, texts);
	MakeStoreFolder(1);
	WriteFile(StorePath(1), UserStoreDocument("on the disk", 4));
	Start();
	ChangeBoth();
	DGTest::ClearAlerts();
	IO::FailNextWrite();
	addon.Unloading();
	EXPECT_EQ(IO::PendingWriteFailure(), 0);
	// The user store failed and is told, as at the quit; the shared store is saved all the same.
	ASSERT_EQ(DGTest::ShownAlerts().size(), 1u);
	EXPECT_EQ(DGTest::ShownAlerts()[0].kind, DGWarningAlert);
	EXPECT_EQ(DGTest::ShownAlerts()[0].largeText,
			  "Your preferences could not be saved in \"C:\\Users\\" + IO::MachineFolder::GetUserName() +
				  "\\AppData\\Roaming\\Morvanix\\com.duvuzuzivurez.TestProduct.xml\".");
	EXPECT_EQ(ReadFile(StorePath(1)), UserStoreDocument("on the disk", 4));
	EXPECT_EQ(OthersInUserFolder(), std::vector<std::string>{});
	EXPECT_EQ(ReadFile(StorePath(2)), NoteDocument("sharedNote", "chosen shared", 6));
	EXPECT_EQ(NotesOfTheNextLoad(), (std::vector<std::string>{"on the disk/4", "chosen shared/6"}));
	DGTest::ClearAlerts();
}

// The packages of an add-on whose Initialize failed never took the files' values: neither the quit
// nor the unload writes them over the files.
TEST_F(FileStoreTest, AnAddonWhoseInitializeFailedWritesNoStore)
{
	class RefusesToStart : public morvanix::Subscriber {
	public:
		void GetEventSpecs(morvanix::EventSpecList&) const override {}
		bool Dispatch(morvanix::Event&) override { return false; }
		bool Initialize() override { return false; }
	} refuses;
	MakeStoreFolder(1);
	MakeStoreFolder(2);
	const std::string user = UserStoreDocument("on the disk", 4);
	const std::string shared = NoteDocument("sharedNote", "on the disk", 5);
	WriteFile(StorePath(1), user);
	WriteFile(StorePath(2), shared);
	addon.Subscribe(&refuses);
	addon.RegisterPackage(NotePackage(UserNote, "userNote", "default user", 1), morvanix::Addon::UserKind);
	addon.RegisterPackage(NotePackage(SharedNote, "sharedNote", "default shared", 2), morvanix::Addon::SharedKind);
	addon.RegisterInterface();
	EXPECT_FALSE(addon.Initialize());
	Notify(addon, 64);
	addon.Unloading();
	EXPECT_EQ(ReadFile(StorePath(1)), user);
	EXPECT_EQ(ReadFile(StorePath(2)), shared);
	addon.Unsubscribe(&refuses);
}

}  // namespace

}  // namespace file_store_test
}  // namespace
