#include "tests/core/host/HostFixture.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/files/Directory.h"
#include "framework/core/memory/Memory.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/drawings/Project.h"
#include "platform/api/HostApi.h"
#include "platform/api/MenuRecords.h"
#include "platform/dg/ActiveWindow.h"
#include "platform/io/Location.h"
#include "platform/win/Resources.h"

namespace {
namespace host_test {

using morvanix::String;
using morvanix::theHost;

namespace {

using HostTest = HostFixture;

TEST_F(HostTest, UndoStepsOpenOnceAndCloseOnlyWithTheirToken)
{
	// The first open returns token 1 and reaches the host. The nested one returns 0 and does not,
	// so the step keeps the name "Move".
	EXPECT_EQ(1u, theHost.OpenUndoableStep(String("Move")));
	EXPECT_EQ(0u, theHost.OpenUndoableStep(String("Nested")));
	EXPECT_EQ(1u, host_.CountCalls("OpenUndoableStep"));
	EXPECT_TRUE(Services().undo.open);
	EXPECT_EQ("Move", Services().undo.openName);

	// Neither 0, which the nested open returned, nor 2, which was not handed out yet, is the token
	// of the open step. A caller can therefore pass back whatever it got, and an inner one does
	// not end the outer step.
	theHost.CloseUndoableStep(0);
	theHost.CloseUndoableStep(2);
	EXPECT_EQ(0u, host_.CountCalls("CloseUndoableStep"));
	theHost.CloseUndoableStep(1);
	// The step is closed already, so the same token does nothing a second time.
	theHost.CloseUndoableStep(1);
	EXPECT_EQ(1u, host_.CountCalls("CloseUndoableStep"));
	EXPECT_EQ(std::vector<std::string>{"Move"}, Services().undo.closed);

	// A second step in the same callback gets the next token; a new callback starts again at 1.
	EXPECT_EQ(2u, theHost.OpenUndoableStep(String("Turn")));
	theHost.Reset();
	Services().undo.open = false;  // the host ended the step left open with the callback
	EXPECT_EQ(1u, theHost.OpenUndoableStep(String("Again")));
	theHost.CloseUndoableStep(1);
	// "Turn" is absent because it was never closed through theHost.
	EXPECT_EQ((std::vector<std::string>{"Move", "Again"}), Services().undo.closed);
}

TEST_F(HostTest, HostRefusesNestedAndStrayUndoSteps)
{
	EXPECT_NE(NoError, HostApi::CloseUndoableStep());
	EXPECT_EQ(NoError, HostApi::OpenUndoableStep("A"));
	EXPECT_NE(NoError, HostApi::OpenUndoableStep("B"));
	EXPECT_EQ(NoError, HostApi::CloseUndoableStep());
	EXPECT_EQ(std::vector<std::string>{"A"}, Services().undo.closed);
}

TEST_F(HostTest, LoadStringReadsTheAddonsListAndRestoresTheModule)
{
	sim::HostStore& store = host_.Store();
	// 150 two-byte characters: 300 bytes, of which 127 whole characters fit in 255 bytes.
	std::string longText;
	for (int i = 0; i < 150; ++i)
		longText += "\xC3\xA9";
	store.SetStringList(store.AddonModule(), 32000, {"First", longText});
	store.SetStringList(sim::HostStore::HostModule, 32001, {"Host's own"});
	// The host's module is made the active one, so that a lookup which does not switch to the
	// add-on's module would miss its lists.
	store.SetActiveModule(sim::HostStore::HostModule);

	struct Case {
		Int32 list;
		Int32 item;
		std::string expected;
	};
	// Items count from 1, so 0 and 99 lie outside the list of two. List 32001 exists in the host's
	// module alone and must come back empty. The long text is cut to 254 bytes, because a 128th
	// character would end at byte 256, past the limit of 255.
	const Case cases[] = {
		{32000, 0, ""}, {32000, 1, "First"}, {32000, 99, ""}, {32000, 2, longText.substr(0, 254)}, {32001, 1, ""},
	};
	for (const Case& c : cases) {
		host_.ClearCallLog();
		EXPECT_STREQ(c.expected.c_str(), theHost.LoadString(c.list, c.item).CStr()) << c.list << " " << c.item;
		// The module has to be switched back for a missing string too, so this is checked for each
		// case.
		EXPECT_EQ(sim::HostStore::HostModule, store.ActiveModule());
		EXPECT_EQ(1u, host_.CountCalls("RestoreResourceModule 0"));
	}
}

class MenuTest : public HostFixture {
protected:
	static constexpr Int16 Menu = 32500;

	void SetUp() override
	{
		sim::HostStore& store = host_.Store();
		// The first string is the title and the items follow, so three strings make two items. The
		// prompt list has the same layout, which keeps prompt and item at the same index.
		store.SetStringList(store.AddonModule(), Menu, {"Annotate", "Label", "Select"});
		store.SetStringList(store.AddonModule(), Menu + 1, {"Annotate", "Label prompt", "Select prompt"});
		ASSERT_EQ(NoError, HostApi::RegisterMenu(Menu, Menu + 1, 3, 0));
	}
	// Item n counted from 1, as the host counts; at() throws when the menu has no such item.
	sim::HostMenuItem& Item(int n)
	{
		sim::HostMenu* menu = sim::FindHostMenu(host_.Store(), Menu);
		EXPECT_NE(nullptr, menu);
		return menu->items.at(static_cast<std::size_t>(n) - 1);
	}
};

TEST_F(MenuTest, RegisteredMenuHasTitleItemsAndPrompts)
{
	const sim::HostMenu* found = sim::FindHostMenu(host_.Store(), Menu);
	ASSERT_NE(nullptr, found);
	const sim::HostMenu& menu = *found;
	EXPECT_EQ("Annotate", menu.title);
	ASSERT_EQ(2u, menu.items.size());
	EXPECT_EQ("Label", menu.items[0].text);
	EXPECT_EQ("Select prompt", menu.items[1].prompt);
	EXPECT_EQ(3, menu.position);
	EXPECT_EQ(nullptr, sim::FindHostMenu(host_.Store(), 31000)) << "not registered";
	// Registering a number without a string list reports NoError but makes no menu. The failure
	// shows up later, when an item of it is asked for.
	ASSERT_EQ(NoError, HostApi::RegisterMenu(31000, 0, 0, 0));
	EXPECT_EQ(nullptr, sim::FindHostMenu(host_.Store(), 31000)) << "no string list";
	UInt32 flags = 0;
	MenuItemRecord record{31000, 1, {}};
	EXPECT_EQ(HostErrBadParameters, HostApi::Interface(FourCharCode("GMIF"), &record, &flags));
}

TEST_F(MenuTest, SetMenuItemFlagWritesOnlyAChangedFlag)
{
	struct Case {
		UInt32 word;
		bool state;
		UInt32 expected;
		bool writes;
	};
	// A state of true clears the lowest bit and false sets it; the other bits stay, as 0x10
	// becomes 0x11 and back. The host is written to just when the bit changes: word 0 with state
	// true is already right and causes no call.
	const Case cases[] = {
		{0, true, 0, false}, {0, false, 1, true}, {1, true, 0, true}, {1, false, 1, false},
		{0x10, false, 0x11, true}, {0x11, true, 0x10, true},
	};
	for (const Case& c : cases) {
		Item(1).flags = c.word;
		host_.ClearCallLog();
		EXPECT_EQ(NoError, theHost.SetMenuItemFlag(Menu, 1, c.state)) << c.word << " " << c.state;
		EXPECT_EQ(c.expected, Item(1).flags) << c.word << " " << c.state;
		EXPECT_EQ(c.writes ? 1u : 0u, host_.CountCalls("Interface SMIF 32500 1")) << c.word << " " << c.state;
	}
	EXPECT_EQ(HostErrBadParameters, theHost.SetMenuItemFlag(Menu, 3, true)) << "no item 3";
	EXPECT_EQ(HostErrBadParameters, theHost.SetMenuItemFlag(Menu, 0, true)) << "items count from 1";
	// Here the write itself is refused, and its error reaches the caller unchanged.
	host_.Store().Services().FailCall("Interface SMIF 32500 2", HostErrMissing);
	EXPECT_EQ(HostErrMissing, theHost.SetMenuItemFlag(Menu, 2, false));
}

TEST_F(MenuTest, SetMenuItemTextAndMenusAbove32767)
{
	EXPECT_EQ(NoError, theHost.SetMenuItemText(Menu, 2, String("Pick")));
	EXPECT_EQ("Pick", Item(2).text);

	sim::HostStore& store = host_.Store();
	store.SetStringList(store.AddonModule(), 40000, {"High", "One"});
	// 40000 does not fit a signed 16-bit number and turns into 40000 - 65536 = -25536. The string
	// list is stored under 40000, so the menu is found only if the number is taken as unsigned
	// again.
	const Int16 high = static_cast<Int16>(40000);
	ASSERT_EQ(NoError, HostApi::RegisterMenu(high, 0, 0, 0));
	EXPECT_EQ(NoError, theHost.SetMenuItemFlag(high, 1, false));
	EXPECT_EQ(1u, sim::FindHostMenu(host_.Store(), high)->items[0].flags);
}

TEST_F(HostTest, SetGroupingActiveSwitchesOnlyWhenNeededAndRestoresTheDatabase)
{
	struct Case {
		bool suspended;
		bool wanted;
		bool switches;
	};
	// Active is the opposite of suspended, so a switch is needed when both values are equal:
	// suspended and wanted active, or neither.
	const Case cases[] = {{false, true, false}, {true, true, true}, {false, false, true}, {true, false, false}};
	for (const Case& c : cases) {
		theHost.Reset();
		// Database and window start on the same entry, so a database left switched after the call
		// would show in the last check of the loop.
		Services().currentDatabase = sim::HostDatabase{4, 0, 0};
		Services().currentWindow = sim::HostDatabase{4, 0, 0};
		Services().suspendGroups = c.suspended;
		host_.ClearCallLog();
		EXPECT_TRUE(theHost.SetGroupingActive(c.wanted));
		EXPECT_EQ(c.switches ? 1u : 0u, host_.CountCalls("Tool SUSP"));
		EXPECT_EQ(!c.wanted, Services().suspendGroups);
		EXPECT_EQ(c.wanted, theHost.IsGroupingActive());
		EXPECT_TRUE(Services().currentDatabase == (sim::HostDatabase{4, 0, 0})) << "the 3D model is current again";
	}

	Services().suspendGroups = true;
	// When the switch fails the call returns false, but the database must still be put back.
	Services().FailCall("Tool SUSP 0", HostErrMissing);
	EXPECT_FALSE(theHost.SetGroupingActive(true));
	EXPECT_TRUE(Services().currentDatabase == (sim::HostDatabase{4, 0, 0}));
}

TEST_F(HostTest, LoadResourceTakesTheLengthWordsBytes)
{
	const UInt32 type = FourCharCode("DATA");
	// The four bytes of a number as they lie in memory, used as the length in front of the data.
	auto word = [](UInt32 n) { return std::string(reinterpret_cast<const char*>(&n), 4); };
	struct Case {
		const char* name;
		bool present;
		std::string bytes;
		bool found;
		std::string expected;
	};
	// The length may be smaller than the data but not larger: 2 takes "he" from "hello", while 6
	// is refused for five bytes. A length of 0 gives an empty block, not null. With 0xFFFFFFFF,
	// adding the 4 bytes of the word in 32 bits would wrap to 3 and seem to fit.
	const Case cases[] = {
		{"absent", false, "", false, ""},
		{"shorter than the word", true, "abc", false, ""},
		{"exact", true, word(5) + "hello", true, "hello"},
		{"trailing bytes ignored", true, word(2) + "hello", true, "he"},
		{"empty data", true, word(0), true, ""},
		{"word beyond the bytes", true, word(6) + "hello", false, ""},
		{"huge word", true, word(0xFFFFFFFFu) + "x", false, ""},
	};
	for (const Case& c : cases) {
		zelwin::AddonResources::Clear();
		if (c.present)
			zelwin::AddonResources::Add("DATA", 128, c.bytes);
		GSPtr data = theHost.LoadResource(type, 128);
		ASSERT_EQ(c.found, data != nullptr) << c.name;
		if (data != nullptr) {
			EXPECT_EQ(c.expected, std::string(data, static_cast<std::size_t>(morvanix::MemPtrSize(data)))) << c.name;
			// The block belongs to the caller, who has to free it.
			morvanix::MemFreePtr(data);
		}
	}
	zelwin::AddonResources::Clear();
}

TEST_F(HostTest, LoadModuleIdReadsTwoWords)
{
	morvanix::ModuleId id;
	EXPECT_FALSE(theHost.LoadModuleId(32500, id));
	const UInt32 words[2] = {0x12345678u, 42u};
	zelwin::AddonResources::Add("MDID", 32500, std::string(reinterpret_cast<const char*>(words), 8));
	ASSERT_TRUE(theHost.LoadModuleId(32500, id));
	EXPECT_EQ(0x12345678u, id.developerId);
	EXPECT_EQ(42u, id.localId);
	// Added under the same type and number, these bytes take the place of the earlier ones. Seven
	// bytes are one short of two words, so nothing is loaded.
	zelwin::AddonResources::Add("MDID", 32500, std::string(reinterpret_cast<const char*>(words), 7));
	EXPECT_FALSE(theHost.LoadModuleId(32500, id)) << "short resource";
	zelwin::AddonResources::Clear();
}

TEST_F(HostTest, ToolboxItemTakesTheFirstByte)
{
	EXPECT_TRUE(theHost.SetToolboxItem(5, 3));
	EXPECT_EQ(5, Services().toolbox.typeID);
	EXPECT_EQ(3, Services().toolbox.variation);
	// Setting and reading are no round trip: variation 3 reached the host, yet 0 is read back.
	const morvanix::ToolboxItem item = theHost.GetToolboxItem();
	EXPECT_EQ(5, item.type);
	EXPECT_EQ(0, item.variation);
	host_.FailEnvironment(FourCharCode("GTBX"), HostErrMissing);
	// A failed read gives the default item and no error, so the caller cannot tell the two apart.
	EXPECT_TRUE(theHost.GetToolboxItem() == morvanix::Host::DefaultToolboxItem);
	host_.FailEnvironment(FourCharCode("STBX"), HostErrMissing);
	EXPECT_FALSE(theHost.SetToolboxItem(1, 0));
}

TEST_F(HostTest, OpenAndSaveKeepTheHostsAnswer)
{
	// There is no file to save to yet. Once OpenProjectFile has succeeded below, the same call
	// works.
	EXPECT_FALSE(theHost.SaveProject()) << "untitled";
	EXPECT_EQ(HostErrMissing, theHost.GetLastError());

	const morvanix::Directory file(String("C:\\Projects\\House.pln"), false);
	EXPECT_TRUE(theHost.OpenProjectFile(file));
	EXPECT_EQ(NoError, theHost.GetLastError());
	EXPECT_EQ(std::vector<std::string>{"C:\\Projects\\House.pln"}, Services().openedFiles);
	EXPECT_TRUE(theHost.SaveProject());
	EXPECT_EQ(1, Services().saves);

	Services().FailCall("Automation OPEN", HostErrMissing);
	EXPECT_FALSE(theHost.OpenProjectFile(file));
	EXPECT_EQ(HostErrMissing, theHost.GetLastError());
	// The last error stays until the next call that sets it, or until Reset.
	theHost.Reset();
	EXPECT_EQ(NoError, theHost.GetLastError());
}

TEST_F(HostTest, ResetKeepsTheProjectAndItsPackageStore)
{
	morvanix::Project* project = theHost.GetProject();
	ASSERT_NE(nullptr, project);
	EXPECT_EQ(project, theHost.GetProject());
	morvanix::PackageStore* store = project->GetPackageStore();
	ASSERT_NE(nullptr, store);
	EXPECT_EQ(project->GetPlan(), theHost.GetPlanDatabase());
	EXPECT_EQ(project->GetPlan(), theHost.GetCurrentDatabase());
	// The project has a cached current database by now. Reset drops it but keeps the project and
	// its package store, so pointers to those two outlast a callback.
	EXPECT_NE(nullptr, project->GetCachedCurrentDatabase());

	theHost.Reset();
	EXPECT_EQ(project, theHost.GetProject());
	EXPECT_EQ(store, project->GetPackageStore());
	EXPECT_EQ(nullptr, project->GetCachedCurrentDatabase());
}

TEST_F(HostTest, ActiveWindowAndAddOnsFolder)
{
	DGTest::SetActiveWindow(7);
	EXPECT_EQ(7, theHost.GetActiveWindow());
	// The active window is set through a free function and not through the fixture's host, so it
	// is put back by hand.
	DGTest::SetActiveWindow(0);

	// Missing: none, and looking does not make it.
	EXPECT_EQ(nullptr, theHost.GetAddOnsFolder());
	// Asked twice, because the second call would find the folder if the first had made it.
	EXPECT_EQ(nullptr, theHost.GetAddOnsFolder());

	const morvanix::Directory application(IO::Location("C:\\Program Files\\GRAPHISOFT\\ArchiCAD 16\\"), true);
	// The closing true makes the missing folder on disk.
	ASSERT_TRUE(morvanix::Directory(application, morvanix::String("Add-Ons"), true).IsValid());
	// GetAddOnsFolder returns a new object that the caller owns.
	std::unique_ptr<morvanix::Directory> folder(theHost.GetAddOnsFolder());
	ASSERT_NE(nullptr, folder);
	// The text of the location has no closing separator, unlike the path text of a Directory.
	EXPECT_EQ("C:\\Program Files\\GRAPHISOFT\\ArchiCAD 16\\Add-Ons", folder->GetLocation().GetPathText());
	EXPECT_TRUE(folder->IsValid());

	// The folder exists now, but without the host's answer it is not found.
	host_.FailEnvironment(FourCharCode("GSPF"), HostErrMissing);
	EXPECT_EQ(nullptr, theHost.GetAddOnsFolder());
}

}  // namespace

}  // namespace host_test
}  // namespace
