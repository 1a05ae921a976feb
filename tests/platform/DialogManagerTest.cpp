// The headless dialog manager: layouts to and from bytes (cut and malformed ones refused), the tree
// model's relations, insert positions, deletions, stale ids and selection order, and modal dialogs
// without a layout or without acts, and answers no user can give.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dg/ActiveWindow.h"
#include "platform/dg/Alert.h"
#include "platform/dg/DialogLayout.h"
#include "platform/dg/DialogManager.h"
#include "platform/dg/TreeModel.h"
#include "platform/dg/TreeView.h"
#include "platform/win/Resources.h"

namespace {
namespace dialog_manager_test {

namespace {

using DGInternal::TreeModel;

DG::DialogLayout Sample()
{
	DG::DialogLayout layout;
	layout.id = 32513;
	layout.title = "About Zel Rove";
	layout.left = 40;
	layout.top = 40;
	layout.width = 202;
	layout.height = 138;
	layout.items.push_back({DG::ItemKind::Button, 68, 103, 70, 24, "OK", "", 0});
	layout.items.push_back({DG::ItemKind::CheckBox, 20, 101, 183, 14, "Don't ask next time", "tip", 1});
	return layout;
}

TEST(DialogLayoutTest, RoundTripsAndRefusesBadBytes)
{
	const std::string bytes = Sample().Encode();
	DG::DialogLayout read;
	std::string error;
	ASSERT_TRUE(read.Decode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), error)) << error;
	EXPECT_EQ(read.title, "About Zel Rove");
	EXPECT_EQ(read.items[1].extra, 1);
	EXPECT_EQ(read.items[1].toolTip, "tip");
	for (std::size_t cut = 0; cut < bytes.size(); ++cut)
		EXPECT_FALSE(read.Decode(reinterpret_cast<const unsigned char*>(bytes.data()), cut, error)) << cut;
	std::string longer = bytes + "x";
	EXPECT_FALSE(read.Decode(reinterpret_cast<const unsigned char*>(longer.data()), longer.size(), error));
	EXPECT_EQ(error, "bytes after the last item");
	std::string badKind = bytes;
	const std::size_t firstKind = 18 + Sample().title.size();
	badKind[firstKind] = 9;
	EXPECT_FALSE(read.Decode(reinterpret_cast<const unsigned char*>(badKind.data()), badKind.size(), error));
	EXPECT_EQ(error, "item 1 has the unknown kind 9");
	EXPECT_FALSE(read.Decode(nullptr, 4, error));
}

TEST(TreeModelTest, RelationsInsertPositionsAndDeletion)
{
	TreeModel tree;
	EXPECT_EQ(tree.Insert(99, 0), -1);
	const Int32 root = tree.Insert(0, 0);
	EXPECT_EQ(root, 16);
	const Int32 b = tree.Insert(root, DG_TVI_BOTTOM);
	const Int32 a = tree.Insert(root, DG_TVI_TOP);
	const Int32 c = tree.Insert(root, 0);
	const Int32 ab = tree.Insert(root, a);
	EXPECT_EQ(tree.Insert(root, 12345), -1);
	EXPECT_EQ(tree.Insert(0, a), -1);  // a is not a child of the top
	const Int32 a1 = tree.Insert(a, DG_TVI_BOTTOM);
	EXPECT_EQ(tree.PreOrder(), (std::vector<Int32>{root, a, a1, ab, b, c}));
	EXPECT_EQ(tree.Related(a, DG_TVG_NEXT), ab);
	EXPECT_EQ(tree.Related(ab, DG_TVG_PREVIOUS), a);
	EXPECT_EQ(tree.Related(a, DG_TVG_PREVIOUS), -1);
	EXPECT_EQ(tree.Related(root, DG_TVG_PARENT), 0);
	EXPECT_EQ(tree.Related(root, DG_TVG_CHILD), a);
	EXPECT_EQ(tree.Resolve(DG_TVI_LAST), c);
	// Visible order: nothing is expanded below the top.
	EXPECT_EQ(tree.Related(0, DG_TVG_LASTVISIBLE), root);
	tree.Find(root)->expanded = true;
	EXPECT_EQ(tree.Related(0, DG_TVG_LASTVISIBLE), c);
	EXPECT_EQ(tree.Related(a, DG_TVG_NEXTVISIBLE), ab);
	tree.Find(a)->expanded = true;
	EXPECT_EQ(tree.Related(a, DG_TVG_NEXTVISIBLE), a1);
	EXPECT_EQ(tree.Related(ab, DG_TVG_PREVVISIBLE), a1);
	EXPECT_EQ(tree.Related(a, DG_TVG_PREVVISIBLE), root);
	EXPECT_EQ(tree.Related(root, DG_TVG_PREVVISIBLE), -1);

	tree.Select(a1, true);
	tree.Select(c, true);
	EXPECT_EQ(tree.FirstSelectedFrom(root), a1);
	EXPECT_EQ(tree.FirstSelectedFrom(ab), c);
	tree.Delete(a);
	EXPECT_EQ(tree.Count(), 4);
	EXPECT_EQ(tree.Resolve(a1), -1);
	EXPECT_EQ(tree.FirstSelectedFrom(a1), -1);
	EXPECT_EQ(tree.FirstSelectedFrom(0), c);
	EXPECT_EQ(tree.Selection(), (std::vector<Int32>{c}));
	EXPECT_EQ(tree.Related(a1, DG_TVG_NEXT), -1);
	const Int32 fresh = tree.Insert(root, DG_TVI_TOP);
	EXPECT_GT(fresh, a1);  // ids are not reused
	tree.Select(0, true);
	EXPECT_EQ(tree.Selection().size(), 5u);
	tree.Delete(0);
	EXPECT_EQ(tree.Count(), 0);
	EXPECT_EQ(tree.Resolve(DG_TVI_LAST), -1);
}

Int16 Ignore(Int16, Int16, Int16, DGUserData, DGMessageData)
{
	return 0;
}

TEST(DialogManagerTest, AMissingLayoutOrAnUnscriptedModalDialogFails)
{
	DGTest::ClearDialogs();
	EXPECT_EQ(DGModalDialog(4444, &Ignore, 0), 0);
	EXPECT_EQ(DGTest::DialogFailures().size(), 1u);
	zelwin::AddonResources::Add("DLGH", 32513, Sample().Encode());
	EXPECT_EQ(DGModalDialog(32513, &Ignore, 0), 0);
	EXPECT_EQ(DGTest::DialogFailures().size(), 2u);
	const Int16 modeless = DGModelessInit(32513, &Ignore, 0, 0);
	EXPECT_EQ(DGGetActiveWindow(), 0);  // hidden
	DGShowModelessDialog(modeless, DG_TOP_MODAL);
	EXPECT_EQ(DGGetActiveWindow(), modeless);
	EXPECT_EQ(DGGetItemValLong(modeless, 2), 1);
	EXPECT_EQ(DGGetItemValLong(modeless, 3), 0);
	EXPECT_EQ(DGGetItemValLong(0, 2), 0);
	const std::vector<DGTest::DialogLine> shown = DGTest::Describe(modeless);
	ASSERT_EQ(shown.size(), 3u);
	EXPECT_EQ(shown[0].text, "dialog 32513 shown modeless \"About Zel Rove\" 202 x 138");
	EXPECT_EQ(shown[2].text, "2 check-box \"Don't ask next time\" checked");
	DGModelessClose(modeless);
	EXPECT_EQ(DGTest::OpenDialogCount(), 0u);
	zelwin::AddonResources::Clear();
	DGTest::ClearDialogs();
}

std::vector<Int16> clicked;

Int16 Clicks(Int16 message, Int16, Int16 item, DGUserData, DGMessageData)
{
	if (message == DG_MSG_CLICK)
		clicked.push_back(item);
	return 0;
}

// The scripted user gives only answers a user can give: an act on an item that is disabled or
// hidden, a check of what is no check box, typing into what is no edit text, a button the alert
// does not show, each goes to the refused-answer hook named, is not played, and is a failure.
TEST(DialogManagerTest, AnswersNoUserCanGiveAreRefusedAndNamed)
{
	DGTest::ClearDialogs();
	DGTest::ClearAlerts();
	zelwin::AddonResources::Add("DLGH", 32513, Sample().Encode());
	std::vector<std::string> refused;
	DGTest::SetRefusedHook([&](const std::string& answer) { refused.push_back(answer); });
	const Int16 dialog = DGModelessInit(32513, &Clicks, 0, 0);
	DGShowModelessDialog(dialog, DG_TOP_MODAL);
	DGTest::DialogAct click;
	click.item = 1;
	DGTest::DialogAct check;
	check.kind = DGTest::DialogAct::Check;
	check.item = 2;
	struct Case {
		const char* name;
		void (*prepare)(Int16 dialog);
		DGTest::DialogAct act;
		const char* answer;	 // "" for an act a user can do
	};
	DGTest::DialogAct checkButton = check;
	checkButton.item = 1;
	DGTest::DialogAct typeBox;
	typeBox.kind = DGTest::DialogAct::Type;
	typeBox.item = 2;
	typeBox.text = "x";
	const Case cases[] = {
		{"enabled", [](Int16) {}, click, ""},
		{"disabled", [](Int16 d) { DGDisableItem(d, 1); }, click,
		 "click on item 1 \"OK\" of the modeless dialog 32513 \"About Zel Rove\", which is disabled"},
		{"enabled again", [](Int16 d) { DGEnableItem(d, 1); }, click, ""},
		{"hidden", [](Int16 d) { DGHideItem(d, 2); }, check,
		 "check on item 2 \"Don't ask next time\" of the modeless dialog 32513 \"About Zel Rove\", which is hidden"},
		{"shown again", [](Int16 d) { DGShowItem(d, 2); }, check, ""},
		{"check of a button", [](Int16) {}, checkButton,
		 "check on item 1 \"OK\" of the modeless dialog 32513 \"About Zel Rove\", which is no check box"},
		{"typing into a check box", [](Int16) {}, typeBox,
		 "type on item 2 \"Don't ask next time\" of the modeless dialog 32513 \"About Zel Rove\", which is no edit "
		 "text"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		refused.clear();
		clicked.clear();
		const Int32 value = DGGetItemValLong(dialog, 2);
		const std::size_t failures = DGTest::DialogFailures().size();
		c.prepare(dialog);
		EXPECT_TRUE(DGTest::Perform(dialog, c.act));
		const bool refusedAct = *c.answer != 0;
		EXPECT_EQ(refused, refusedAct ? std::vector<std::string>{c.answer} : std::vector<std::string>{});
		EXPECT_EQ(DGTest::DialogFailures().size(), failures + (refusedAct ? 1u : 0u));
		// A refused act does nothing: no click reaches the dialog, no box changes.
		if (c.act.kind == DGTest::DialogAct::Click) {
			EXPECT_EQ(clicked, refusedAct ? std::vector<Int16>{} : std::vector<Int16>{1});
		}
		if (c.act.kind == DGTest::DialogAct::Check && c.act.item == 2) {
			EXPECT_EQ(DGGetItemValLong(dialog, 2), refusedAct ? value : 1 - value);
		}
	}
	EXPECT_EQ(DGGetItemText(dialog, 2).ToCStr(), std::string("Don't ask next time"));
	EXPECT_EQ(DGGetItemText(dialog, 1).ToCStr(), std::string("OK"));
	// Without the hook a test drives the dialog as it likes, to reach a handler's own guards.
	DGTest::SetRefusedHook(nullptr);
	DGDisableItem(dialog, 1);
	clicked.clear();
	EXPECT_TRUE(DGTest::Perform(dialog, click));
	EXPECT_EQ(clicked, std::vector<Int16>{1});
	DGTest::SetRefusedHook([&](const std::string& answer) { refused.push_back(answer); });
	DGModelessClose(dialog);

	// Alerts: the first button is always there, the others only with a text.
	refused.clear();
	DGTest::QueueAlertAnswer(3);
	EXPECT_EQ(DGAlert(DGWarningAlert, "Confirmation", "Go?", "", "OK", "Cancel", ""), 1);
	DGTest::QueueAlertAnswer(2);
	EXPECT_EQ(DGAlert(DGWarningAlert, "Confirmation", "Go?", "", "OK", "Cancel", ""), 2);
	DGTest::QueueAlertAnswer(1);
	EXPECT_EQ(DGAlert(DGErrorAlert, "", "Failed", "", "", "", ""), 1);
	DGTest::QueueAlertAnswer(3);
	EXPECT_EQ(DGAlert(DGInfoAlert, "", "Done", "", "OK", "", "Later"), 3);
	EXPECT_EQ(refused, std::vector<std::string>{
						   "button 3 of the warning alert \"Confirmation\" \"Go?\", which it does not show"});
	ASSERT_EQ(DGTest::ShownAlerts().size(), 4u);
	EXPECT_EQ(DGTest::ShownAlerts()[0].answer, 1);

	DGTest::SetRefusedHook(nullptr);
	DGTest::ClearAlerts();
	zelwin::AddonResources::Clear();
	DGTest::ClearDialogs();
}

}  // namespace

}  // namespace dialog_manager_test
}  // namespace
