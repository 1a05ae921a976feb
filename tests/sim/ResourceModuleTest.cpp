#include "sim/host/session/ResourceModule.h"

#include "platform/api/HostApi.h"
#include "platform/dg/DialogLayout.h"
#include "platform/win/Resources.h"
#include "sim/host/session/SimHostFixture.h"

#include <cstring>
#include <string>
#include <vector>

// The add-on's own table, compiled from resources/strings into this test.
extern "C" const ResourceTable ZelAddonResources;

namespace {
namespace resource_module_test {

using sim::ResourceModule;

namespace {

// Each test gets a fresh host and a module that has loaded nothing yet; the tests share the lookup
// helper and the error text.
class ResourceModuleTest : public sim::SimHostTest {
protected:
	// Runs even when an ASSERT has left the test early, so installed resources do not outlast it.
	// Tests that unload by themselves come here a second time, so Unload has to accept a module
	// that is already unloaded.
	~ResourceModuleTest() override { module.Unload(host_.Store()); }

	std::string Item(Int32 listId, Int32 item)
	{
		// An absent item yields a marker of its own, because an empty text is a valid item: item 1
		// of list 32528 is empty, while item 4 is missing.
		const std::string* text = host_.Store().FindString(host_.Store().AddonModule(), listId, item);
		return text != nullptr ? *text : "<missing>";
	}

	sim::ResourceModule module;
	std::string error;
};

TEST_F(ResourceModuleTest, ServesTheAddonsStringLists)
{
	ASSERT_TRUE(module.Load(&ZelAddonResources, host_.Store(), host_.Store().AddonModule(), error)) << error;
	// Items count from 1, as the hand-built list further down shows, where item 1 is the first
	// entry of its array.
	EXPECT_EQ("Zel Rove", Item(32528, 2));
	EXPECT_EQ("An add-on linking ArchiCAD with Zel", Item(32528, 3));
	EXPECT_EQ("", Item(32528, 1));
	EXPECT_EQ("Zel Rove", Item(32525, 4));
	EXPECT_EQ("VEZUdev", Item(32525, 1));
	EXPECT_EQ("The Zel Annotator could not be found - please check if the software has been installed",
			  Item(32524, 4));
	EXPECT_NE(std::string::npos, Item(32524, 1).find("internal error"));
	EXPECT_EQ("<missing>", Item(32528, 4));

	// As the add-on reads them: through the host, with its module made active.
	GSResModule previous = 0;
	// The lookup below names no module, so the add-on's has to be active first. The former one is
	// kept in previous and put back before the unload.
	ASSERT_EQ(NoError, HostApi::SetActiveResourceModule(&previous));
	// The call gets no buffer size, so the caller must provide the full HostResourceStringSize.
	char text[HostResourceStringSize];
	ASSERT_EQ(NoError, HostApi::GetResourceString(32528, 2, text));
	EXPECT_STREQ("Zel Rove", text);
	ASSERT_EQ(NoError, HostApi::RestoreResourceModule(previous));

	module.Unload(host_.Store());
	EXPECT_EQ("<missing>", Item(32528, 2));
}

// Follows the palette's layout from the compiled table through the Win32 calls into the decoder,
// so that both the stored bytes and their reported size have to be right.
TEST_F(ResourceModuleTest, InstallsThePalettesDialogLayout)
{
	ASSERT_TRUE(module.Load(&ZelAddonResources, host_.Store(), host_.Store().AddonModule(), error)) << error;
	EXPECT_EQ("Finding annotations...", Item(32520, 5));
	EXPECT_EQ("Gathering annotations...", Item(32520, 6));
	// Typed resources are found by module, number and type name. The number travels in the pointer
	// argument through MAKEINTRESOURCEA and is no address of a text.
	HRSRC found = FindResourceA(zelwin::AddonModule(), MAKEINTRESOURCEA(32514), "DLGH");
	ASSERT_NE(found, nullptr);
	DG::DialogLayout layout;
	ASSERT_TRUE(layout.Decode(static_cast<const unsigned char*>(LockResource(LoadResource(zelwin::AddonModule(), found))),
							  SizeofResource(zelwin::AddonModule(), found), error))
		<< error;
	EXPECT_EQ(layout.title, "Zel Annotation");
	EXPECT_EQ(layout.width, 470);
	EXPECT_EQ(layout.height, 443);
	EXPECT_TRUE(layout.resizable);
	ASSERT_EQ(layout.items.size(), 7u);
	// The vector counts from 0, so this is the seventh and last item.
	const DG::LayoutItem& tree = layout.items[6];
	EXPECT_EQ(tree.kind, DG::ItemKind::TreeView);
	EXPECT_EQ(tree.left, 3);
	EXPECT_EQ(tree.top, 22);
	EXPECT_EQ(tree.width, 463);
	EXPECT_EQ(tree.height, 392);
	EXPECT_EQ(layout.items[5].text, "Close");
	// The tree begins at 22 and is 392 high, so it ends at 414, exactly where this item begins.
	EXPECT_EQ(layout.items[1].top, 414);
	EXPECT_EQ(layout.items[4].toolTip,
			  "Click to ignore changes to the selected annotation (so it doesn't appear in this list again)");
	module.Unload(host_.Store());
	// The Win32 lookup must forget the layout as well, not only the store its strings.
	EXPECT_EQ(FindResourceA(zelwin::AddonModule(), MAKEINTRESOURCEA(32514), "DLGH"), nullptr);
}

TEST_F(ResourceModuleTest, TypedResourcesComeAndGo)
{
	const unsigned char words[] = {1, 0, 0, 0, 2, 0, 0, 0};
	// The second entry has size 0 and no pointer, and is accepted and counted. A null pointer is
	// refused only with a size above 0, as the bad table with four bytes shows.
	const ResourceData data[] = {{{'M', 'D', 'I', 'D'}, 32500, sizeof words, words}, {{'E', 'M', 'P', 'T'}, 7, 0, nullptr}};
	// The fields after magic and version are the number of string lists and their array, then the
	// number of typed resources and theirs. Zero lists may come with a null pointer.
	const ResourceTable table = {ResourceTableMagic, ResourceTableVersion, 0, nullptr, 2, data};
	ASSERT_TRUE(module.Load(&table, host_.Store(), host_.Store().AddonModule(), error)) << error;
	EXPECT_EQ(2u, module.DataCount());
	HRSRC found = FindResourceA(zelwin::AddonModule(), MAKEINTRESOURCEA(32500), "MDID");
	ASSERT_NE(nullptr, found);
	ASSERT_EQ(sizeof words, SizeofResource(zelwin::AddonModule(), found));
	EXPECT_EQ(0, std::memcmp(words, LockResource(LoadResource(zelwin::AddonModule(), found)), sizeof words));
	module.Unload(host_.Store());
	EXPECT_EQ(nullptr, FindResourceA(zelwin::AddonModule(), MAKEINTRESOURCEA(32500), "MDID"));
}

// Walks through the ways a table can be malformed, each with the exact message, then loads a good
// one with the same module.
TEST_F(ResourceModuleTest, RefusesABadTableWhole)
{
	// The null entry is no fault: it loads as an empty text, as the end of this test checks.
	const char* const items[] = {"one", nullptr, "three"};
	// Eight characters above the limit, so the check on length is what refuses it.
	const std::string unterminated(ResourceModule::MaxTextBytes + 8, 'x');
	const char* const longItems[] = {"fine", unterminated.c_str()};
	const ResourceStringList good = {100, 3, items};
	// List numbers have to ascend. The message names the list that breaks the order, here 100
	// after 200.
	const ResourceStringList outOfOrder[] = {{200, 3, items}, {100, 3, items}};
	const ResourceStringList noItems = {300, 2, nullptr};
	// Claims one item more than allowed while the array holds three, so the count has to be
	// refused before the items are read. The table with too many lists and the oversized data
	// entry rely on the same order.
	const ResourceStringList tooMany = {300, ResourceModule::MaxItems + 1, items};
	const ResourceStringList tooLong = {300, 2, longItems};
	// The faulty list comes second, behind one that could be installed. This is the case that
	// shows a table is taken whole or not at all.
	const ResourceStringList withGood[] = {good, tooLong};
	const unsigned char byte = 0;
	const ResourceData noBytes = {{'D', 'A', 'T', 'A'}, 1, 4, nullptr};
	const ResourceData huge = {{'D', 'A', 'T', 'A'}, 1, ResourceModule::MaxDataBytes + 1, &byte};

	struct Case {
		const char* name;
		ResourceTable table;
		const char* error;
	} const cases[] = {
		{"wrong magic", {0x12345678u, ResourceTableVersion, 1, &good, 0, nullptr}, "not a resource table of version 1"},
		{"wrong version", {ResourceTableMagic, 99, 1, &good, 0, nullptr}, "not a resource table of version 1"},
		{"lists without a pointer", {ResourceTableMagic, ResourceTableVersion, 1, nullptr, 0, nullptr},
		 "bad string list count 1"},
		{"too many lists", {ResourceTableMagic, ResourceTableVersion, ResourceModule::MaxStringLists + 1, &good, 0, nullptr},
		 "bad string list count 4097"},
		{"lists out of order", {ResourceTableMagic, ResourceTableVersion, 2, outOfOrder, 0, nullptr},
		 "string list 100 out of order"},
		{"items without a pointer", {ResourceTableMagic, ResourceTableVersion, 1, &noItems, 0, nullptr},
		 "string list 300: bad item count 2"},
		{"too many items", {ResourceTableMagic, ResourceTableVersion, 1, &tooMany, 0, nullptr},
		 "string list 300: bad item count 4097"},
		{"text too long", {ResourceTableMagic, ResourceTableVersion, 2, withGood, 0, nullptr},
		 "string list 300 item 2: text too long"},
		{"data without bytes", {ResourceTableMagic, ResourceTableVersion, 1, &good, 1, &noBytes},
		 "resource DATA 1: bad size"},
		{"data too large", {ResourceTableMagic, ResourceTableVersion, 1, &good, 1, &huge}, "resource DATA 1: bad size"},
		{"data count without a pointer", {ResourceTableMagic, ResourceTableVersion, 1, &good, 3, nullptr},
		 "bad resource count 3"},
	};
	for (const Case& c : cases) {
		// Cleared so that a message left by the row before cannot satisfy this one; several rows
		// expect the same text.
		error.clear();
		EXPECT_FALSE(module.Load(&c.table, host_.Store(), host_.Store().AddonModule(), error)) << c.name;
		EXPECT_EQ(c.error, error) << c.name;
		// List 100 is the good list that many of the tables carry, so finding it would mean that
		// part of a refused table was installed.
		EXPECT_EQ("<missing>", Item(100, 1)) << c.name << ": nothing of a refused table is installed";
	}
	EXPECT_FALSE(module.Load(nullptr, host_.Store(), host_.Store().AddonModule(), error));
	EXPECT_EQ("no resource table", error);

	// The same module object has gone through every refusal above, so this load also shows that a
	// failed one leaves nothing behind that hinders the next.
	const ResourceTable table = {ResourceTableMagic, ResourceTableVersion, 1, &good, 0, nullptr};
	ASSERT_TRUE(module.Load(&table, host_.Store(), host_.Store().AddonModule(), error)) << error;
	EXPECT_EQ("one", Item(100, 1));
	EXPECT_EQ("", Item(100, 2));
	EXPECT_EQ("three", Item(100, 3));
}

}  // namespace

// The about, action query and text request dialogs, item by item, and the texts of the review
// road's messages, questions and undo steps.
TEST_F(ResourceModuleTest, InstallsTheSmallDialogsAndTheReviewTexts)
{
	using DG::ItemKind;
	ASSERT_TRUE(module.Load(&ZelAddonResources, host_.Store(), host_.Store().AddonModule(), error)) << error;
	// The rows give an item as kind, left, top, width, height, text, tool tip and extra, in the
	// order in which they are compared below.
	struct Expected {
		Int16 id;
		const char* title;
		Int16 width, height;
		std::vector<DG::LayoutItem> items;
	};
	const Expected dialogs[] = {
		{32513, "About Zel Rove", 202, 138,
		 {{ItemKind::Button, 68, 103, 70, 24, "OK", "", 0},
		  {ItemKind::StaticText, 40, 20, 125, 16, "Zel Rove Add-On", "", 0},
		  {ItemKind::StaticText, 20, 44, 160, 16, "Zel specification annotation for ArchiCAD", "", 0},
		  {ItemKind::StaticText, 20, 68, 160, 16, "Version ", "", 0}}},
		{32515, "Update Annotation", 416, 140,
		 {{ItemKind::Button, 326, 98, 70, 24, "OK", "Click to proceed with this update", 0},
		  {ItemKind::Button, 244, 98, 70, 24, "Cancel", "Click to cancel the update", 0},
		  {ItemKind::StaticText, 20, 20, 376, 72, "Query", "", 0},
		  {ItemKind::CheckBox, 20, 101, 183, 14, "Don't ask next time",
		   "Check this box is you don't want to asked about this update in future)", 0}}},
		{32600, "Name Request", 311, 126,
		 {{ItemKind::Button, 221, 84, 70, 24, "OK", "", 0},
		  {ItemKind::Button, 139, 84, 70, 24, "Cancel", "", 0},
		  {ItemKind::StaticText, 20, 20, 271, 16, "Please specify a name", "", 0},
		  {ItemKind::EditText, 23, 47, 265, 16, "", "", 75}}},
	};
	for (const Expected& expected : dialogs) {
		SCOPED_TRACE(expected.id);
		HRSRC found = FindResourceA(zelwin::AddonModule(), MAKEINTRESOURCEA(expected.id), "DLGH");
		ASSERT_NE(found, nullptr);
		// Decoded into a fresh layout for each dialog, so no item of the one before can be
		// counted.
		DG::DialogLayout layout;
		ASSERT_TRUE(layout.Decode(
			static_cast<const unsigned char*>(LockResource(LoadResource(zelwin::AddonModule(), found))),
			SizeofResource(zelwin::AddonModule(), found), error))
			<< error;
		EXPECT_EQ(layout.title, expected.title);
		// The position is the same for all three dialogs, which is why the expected rows do not
		// carry it.
		EXPECT_EQ(layout.left, 40);
		EXPECT_EQ(layout.top, 40);
		EXPECT_EQ(layout.width, expected.width);
		EXPECT_EQ(layout.height, expected.height);
		EXPECT_FALSE(layout.resizable);
		// Has to stop the test on a mismatch, because the loop uses one index for both lists.
		ASSERT_EQ(layout.items.size(), expected.items.size());
		for (std::size_t i = 0; i < layout.items.size(); ++i) {
			// The trace counts items from 1, while the vectors count from 0.
			SCOPED_TRACE(i + 1);
			const DG::LayoutItem& item = layout.items[i];
			const DG::LayoutItem& want = expected.items[i];
			EXPECT_EQ(item.kind, want.kind);
			EXPECT_EQ(item.left, want.left);
			EXPECT_EQ(item.top, want.top);
			EXPECT_EQ(item.width, want.width);
			EXPECT_EQ(item.height, want.height);
			EXPECT_EQ(item.text, want.text);
			EXPECT_EQ(item.toolTip, want.toolTip);
			EXPECT_EQ(item.extra, want.extra);
		}
	}

	EXPECT_EQ("Update Annotation", Item(32520, 3));
	EXPECT_EQ("Find Annotation", Item(32520, 7));
	EXPECT_EQ("There aren't any Zel annotations in this project yet", Item(32522, 6));
	EXPECT_EQ("All the Zel annotations in this project are up-to-date", Item(32522, 7));
	// A find result of 0 means the text begins with these words; what follows them is left
	// unchecked. The lines with a plain comparison fix the whole text.
	EXPECT_EQ(0u, Item(32522, 8).find("No Zel annotations matching the specified text were found"));
	EXPECT_EQ("Enter a portion of the annotation to find", Item(32522, 9));
	EXPECT_EQ("Some Zel annotations in this project could not be read. They have been left as they are",
			  Item(32522, 12));
	EXPECT_EQ(0u, Item(32523, 3).find("Please select a drawing from the list above first."));
	EXPECT_EQ(0u, Item(32523, 4).find("The selected annotations will be deleted"));
	EXPECT_EQ(0u, Item(32523, 5).find("The listed annotations will be deleted"));
	EXPECT_EQ(0u, Item(32523, 6).find("The selected annotations will be updated to display"));
	EXPECT_EQ(0u, Item(32523, 7).find("The listed annotations will be updated to display"));
	EXPECT_EQ(0u, Item(32523, 8).find("The selected annotations will no longer appear"));
	EXPECT_EQ(0u, Item(32523, 9).find("The listed annotations will no longer appear"));
	EXPECT_EQ(0u, Item(32523, 10).find("One or more annotations failed to update."));
	EXPECT_EQ("Ignore Changes", Item(32526, 3));
	EXPECT_EQ("Replace Annotation", Item(32526, 4));
	EXPECT_EQ("Update Annotation", Item(32526, 5));
}

}  // namespace resource_module_test
}  // namespace
