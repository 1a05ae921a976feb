// The headless dialog manager: layouts to and from bytes (cut and malformed ones refused), the tree
// model's relations, insert positions, deletions, stale ids and selection order, and modal dialogs
// without a layout or without acts.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dg/ActiveWindow.h"
#include "platform/dg/DialogLayout.h"
#include "platform/dg/DialogManager.h"
#include "platform/dg/TreeModel.h"
#include "platform/dg/TreeView.h"
#include "platform/win/Resources.h"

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

}  // namespace
