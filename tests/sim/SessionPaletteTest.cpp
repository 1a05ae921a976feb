// The palette acts: played at once on the open, visible palette, its tree items found by their
// path of texts, and what the palette shows afterwards in the dialog lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dg/DialogLayout.h"
#include "platform/dg/DialogManager.h"
#include "platform/dg/TreeView.h"
#include "platform/win/Resources.h"
#include "sim/host/session/SessionPlayer.h"
#include "sim/host/session/SessionScript.h"
#include "sim/host/session/SimHostFixture.h"

namespace {
namespace session_palette_test {

namespace {

// A seven-item palette is registered as a dialog resource, opened with a callback that records its
// messages here, and then driven by script statements through the player. Each test opens the
// palette and, except when it checks the refusals, shows it before acting, because acts on a
// closed or hidden palette are refused. Results are read from the dialog manager, from this record
// and from the dialog lines, which are handed out once. That is why tests drain the lines after
// setup, before the act whose output they compare.
std::vector<Int16> messages;
// Once set it stays set for the test, so later change messages cannot hide an earlier match.
bool wholeTreeSeen = false;

// Answers a click with 0 but for item 6, which closes the palette.
Int16 Callback(Int16 message, Int16 dialogId, Int16 item, DGUserData, DGMessageData)
{
	messages.push_back(message);
	if (message == DG_MSG_CHANGE) {
		unsigned char record[20];
		DGGetMousePosition(dialogId, record);
		wholeTreeSeen = wholeTreeSeen || record[16] == 2;
	}
	// A click answered with a nonzero number closes the palette with that number; 0 keeps it open.
	return message == DG_MSG_CLICK && item == 6 ? item : 0;
}

class SessionPaletteTest : public sim::SimHostTest {
protected:
	SessionPaletteTest()
	{
		messages.clear();
		wholeTreeSeen = false;
		// Dialogs and resources outlive a single fixture, so they are cleared before and after
		// each test.
		DGTest::ClearDialogs();
		DG::DialogLayout layout;
		// Must be the id the player looks for, or its acts would find no palette.
		layout.id = sim::SessionPlayer::PaletteResource;
		layout.title = "Palette";
		layout.width = 470;
		layout.height = 443;
		layout.resizable = true;
		// Items are numbered from 1: buttons 1 to 6, and the tree as 7, the number the tree calls
		// below use.
		for (Int16 i = 1; i <= 7; ++i) {
			DG::LayoutItem item;
			item.kind = i == 7 ? DG::ItemKind::TreeView : DG::ItemKind::Button;
			item.width = 10;
			item.height = 10;
			layout.items.push_back(item);
		}
		zelwin::AddonResources::Add("DLGH", layout.id, layout.Encode());
	}
	~SessionPaletteTest() override
	{
		DGTest::ClearDialogs();
		zelwin::AddonResources::Clear();
	}

	// Plays the one statement; answers the failure.
	std::string Play(const std::string& text)
	{
		sim::SessionScript script;
		EXPECT_TRUE(script.Parse(text, "s.zss")) << script.Error();
		std::vector<sim::PlayedLine> lines;
		std::string failure;
		// A refused act still returns true; the refusal is told only by the failure text.
		EXPECT_TRUE(player.Play(script.Steps().at(0), lines, failure));
		return failure;
	}

	// The dialog lines since the last look, one text a line.
	std::vector<std::string> Lines()
	{
		std::vector<std::string> texts;
		// Reading consumes the lines, so a second call gives only what came later. Two spaces
		// stand for each level of depth.
		for (const sim::PlayedLine& line : player.NewDialogLines())
			texts.push_back(std::string(static_cast<std::size_t>(line.depth) * 2, ' ') + line.text);
		return texts;
	}

	Int32 Insert(Int16 dialog, Int32 parent, const char* text)
	{
		// Parent 0 puts the item at the top level. Adding at the bottom keeps siblings in the
		// order of the calls.
		const Int32 id = DGTreeViewInsertItem(dialog, 7, parent, DG_TVI_BOTTOM);
		DGTreeViewSetItemText(dialog, 7, id, GS::UniString(text));
		return id;
	}

	sim::SessionPlayer player{host_};
};

TEST_F(SessionPaletteTest, ActsOnTheOpenVisiblePaletteOnly)
{
	EXPECT_EQ("palette: no palette is open", Play("palette close"));
	const Int16 palette = DGModelessInit(sim::SessionPlayer::PaletteResource, &Callback, 0, 0);
	ASSERT_NE(palette, 0);
	EXPECT_EQ("palette: the palette is hidden", Play("palette click 2"));
	// Only the opening message arrived, so the refused click never reached the callback.
	EXPECT_TRUE(messages == std::vector<Int16>{DG_MSG_INIT});
}

TEST_F(SessionPaletteTest, TreeActsFindTheirItemByPathAndTheStateFollows)
{
	const Int16 palette = DGModelessInit(sim::SessionPlayer::PaletteResource, &Callback, 0, 0);
	DGShowModelessDialog(palette, DG_TOP_MODAL);
	const Int32 root = Insert(palette, 0, "demo.zrp");
	// The text itself holds a slash, so a path cannot simply be split at each one:
	// "demo.zrp/A/B/D" must match this whole text before D.
	const Int32 slashed = Insert(palette, root, "A/B");
	const Int32 below = Insert(palette, slashed, "D");
	const Int32 other = Insert(palette, root, "C");
	Lines();

	EXPECT_EQ("", Play("palette select \"demo.zrp/A/B/D\""));
	EXPECT_EQ(DGTreeViewGetSelected(palette, 7, 0), below);
	// The act comes first, then the palette's whole state. Here the two items with children carry
	// a plus and the selected one a star.
	EXPECT_EQ(Lines(), (std::vector<std::string>{"  dialog 32514 select 7 \"D\"",
												 "  dialog 32514 now modeless \"Palette\" 470 x 443",
												 "    1 button \"\"",
												 "    2 button \"\"",
												 "    3 button \"\"",
												 "    4 button \"\"",
												 "    5 button \"\"",
												 "    6 button \"\"",
												 "    7 tree-view",
												 "      +  \"demo.zrp\"",
												 "        +  \"A/B\"",
												 "           * \"D\"",
												 "           \"C\""}));
	// Add extends the selection where select would start it: D stays selected and C joins it,
	// giving 2. Deselecting D then leaves C as the first selected item.
	EXPECT_EQ("", Play("palette add \"demo.zrp/C\""));
	EXPECT_EQ(DGTreeViewGetSelCount(palette, 7), 2);
	EXPECT_EQ("", Play("palette deselect \"demo.zrp/A/B/D\""));
	EXPECT_EQ(DGTreeViewGetSelected(palette, 7, 0), other);
	EXPECT_EQ("", Play("palette expand \"demo.zrp\" all"));
	EXPECT_TRUE(wholeTreeSeen);
	EXPECT_NE(DGTreeViewIsItemExpanded(palette, 7, root), 0);
	EXPECT_EQ("", Play("palette collapse \"demo.zrp\""));
	EXPECT_EQ(DGTreeViewIsItemExpanded(palette, 7, root), 0);
	// Part of an item's text is no match, and a path has to start at a top-level item, so "A/B"
	// alone fails too.
	EXPECT_EQ("palette: no tree item \"demo.zrp/A\"", Play("palette select \"demo.zrp/A\""));
	EXPECT_EQ("palette: no tree item \"A/B\"", Play("palette select \"A/B\""));
}

TEST_F(SessionPaletteTest, ResizeClickAndClose)
{
	const Int16 palette = DGModelessInit(sim::SessionPlayer::PaletteResource, &Callback, 0, 0);
	DGShowModelessDialog(palette, DG_TOP_MODAL);
	DGSetDialogMinSize(palette, 2, 470, 202);
	Lines();
	// The numbers are changes in size, not a new size: 470 + 430 = 900 and 443 - 143 = 300.
	EXPECT_EQ("", Play("palette resize 430,-143"));
	std::vector<std::string> lines = Lines();
	ASSERT_GE(lines.size(), 2u);
	EXPECT_EQ(lines[0], "  dialog 32514 resize 430,-143 -> 900 x 300");
	EXPECT_EQ(lines[1], "  dialog 32514 now modeless \"Palette\" 900 x 300");
	// Taking 500 from a height of 300 would fall below the minimum of 202, so the change is cut to
	// 202 - 300 = -98, and the line reports the change applied.
	EXPECT_EQ("", Play("palette resize 0,-500"));
	EXPECT_EQ(Lines()[0], "  dialog 32514 resize 0,-98 -> 900 x 202");

	EXPECT_EQ("palette: the palette has no item 9", Play("palette click 9"));
	EXPECT_EQ("", Play("palette click 2"));
	EXPECT_EQ(DGTest::FindDialog(sim::SessionPlayer::PaletteResource), palette);
	Lines();
	// Item 6 answers its number: the palette closes and no state follows.
	EXPECT_EQ("", Play("palette click 6"));
	EXPECT_EQ(DGTest::FindDialog(sim::SessionPlayer::PaletteResource), 0);
	EXPECT_EQ(Lines(), (std::vector<std::string>{"  dialog 32514 click 6 -> 6", "  dialog 32514 closed -> 6"}));

	// The click on item 6 closed the first palette, so the close act needs a new one.
	const Int16 again = DGModelessInit(sim::SessionPlayer::PaletteResource, &Callback, 0, 0);
	DGShowModelessDialog(again, DG_TOP_MODAL);
	Lines();
	EXPECT_EQ("", Play("palette close"));
	EXPECT_EQ(DGTest::FindDialog(sim::SessionPlayer::PaletteResource), 0);
	EXPECT_EQ(Lines(), (std::vector<std::string>{"  dialog 32514 close", "  dialog 32514 closed -> 0"}));
	// The callback is told of the close and answers 0, yet the palette closes, unlike a click
	// answered with 0.
	EXPECT_EQ(messages.back(), DG_MSG_CLOSE);
}

}  // namespace

}  // namespace session_palette_test
}  // namespace
