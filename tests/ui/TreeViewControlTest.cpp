// The tree-view control over the headless tree: its walks, edge cases, node calls, bulk expansion,
// erasing and the selection gathering.
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/settings/StringSetting.h"
#include "framework/model/text/TextStyle.h"
#include "framework/ui/dialogs/Dialog.h"
#include "framework/ui/dialogs/TreeViewControl.h"
#include "platform/dg/TreeView.h"
#include "tests/ui/DialogFixture.h"

namespace {
namespace tree_view_control_test {

namespace {

using morvanix::ControlRove;
using morvanix::String;
using morvanix::TreeViewControl;
using Iterator = TreeViewControl::iterator;

// Exercises a tree control inside an open modeless dialog, with a headless tree standing behind
// it. Showing the palette creates the control, Fill builds a small project tree, and the tests
// then walk, select, erase, colour and expand it through iterators. An iterator carries an item
// and a walk mode: 0 visits the whole tree in pre-order, 1 the root's children, 2 the selected
// items and 3 the visible ones. Some checks go around the control and ask the dialog manager
// directly for the stored value.
constexpr Int16 PaletteId = 7201;

// The tree pointer is null until Init runs, which happens when the dialog opens. Closing a dialog
// drops its controls, so the pointer is good only while the palette stays open.
class Palette : public morvanix::Dialog {
public:
	Palette() : Dialog(PaletteId, false, false, false) {}
	void Init() override { tree = new TreeViewControl(ControlRove(1, this)); }
	TreeViewControl* tree = nullptr;
};

class TreeViewControlTest : public uitest::DialogFixture {
protected:
	// The order matters: the layout must be installed before the dialog can open, and Show must
	// run Init before the tree pointer is copied.
	TreeViewControlTest()
	{
		uitest::Install(uitest::Layout(PaletteId, {DG::ItemKind::TreeView}));
		palette.Show(true);
		tree = palette.tree;
	}

	// Root, annotations A and B; A has drawings A1, A2; B has B1.
	void Fill()
	{
		// Asking for the first item creates the root in an empty tree, so nothing has to insert
		// it. InsertChild then adds after the existing children, which puts B after A.
		Iterator root = tree->GetFirst(0);
		root->SetText(String("Project"));
		a = root->InsertChild();
		a->SetText(String("A"));
		a1 = a->InsertChild();
		a1->SetText(String("A1"));
		a2 = a->InsertChild();
		a2->SetText(String("A2"));
		b = root->InsertChild();
		b->SetText(String("B"));
		b1 = b->InsertChild();
		b1->SetText(String("B1"));
	}

	std::vector<std::string> Walk(Int32 mode)
	{
		std::vector<std::string> texts;
		for (Iterator at = tree->GetFirst(mode); !at.AtEnd(); ++at)
			texts.push_back(at->GetText().CStr());
		return texts;
	}

	Palette palette;
	TreeViewControl* tree = nullptr;
	// Declared after the palette, so these iterators are destroyed before the dialog whose tree
	// they point into.
	Iterator a, a1, a2, b, b1;
};

TEST_F(TreeViewControlTest, TheRootComesWithTheFirstWalkAndAgainAfterItIsDeleted)
{
	EXPECT_EQ(tree->GetItemCount(), 0);
	Iterator first = tree->GetFirst(0);
	ASSERT_FALSE(first.AtEnd());
	EXPECT_TRUE(first->IsTopLevel());
	EXPECT_EQ(tree->GetItemCount(), 1);
	const Int32 root = first->GetItem();
	tree->DeleteRoot();
	EXPECT_EQ(tree->GetItemCount(), 0);
	// The new root gets another item number, so a number kept from before the deletion does not
	// name it.
	EXPECT_NE(tree->GetFirst(0)->GetItem(), root);
	EXPECT_EQ(tree->GetItemCount(), 1);
	// A mode outside 0 to 3 gives the end at once, even though the tree has a root.
	EXPECT_TRUE(tree->GetFirst(4) == tree->GetEnd());
}

TEST_F(TreeViewControlTest, WalksVisitTheirItemsAndEndsCompareEqual)
{
	Fill();
	EXPECT_EQ(Walk(0), (std::vector<std::string>{"Project", "A", "A1", "A2", "B", "B1"}));
	EXPECT_EQ(Walk(1), (std::vector<std::string>{"A", "B"}));
	// Mode 1 from the root's first child ends on the last child, which the node still names.
	Iterator sibling = tree->GetFirst(1);
	++sibling;
	++sibling;
	EXPECT_TRUE(sibling.AtEnd());
	EXPECT_EQ(sibling.GetNode()->GetItem(), b->GetItem());
	// At the end, both stepping on and reading throw, rather than staying put or giving an empty
	// node.
	EXPECT_THROW(++sibling, std::out_of_range);
	EXPECT_THROW(*sibling, std::out_of_range);
	// Ends are equal whatever they name; an end is less than any other.
	EXPECT_TRUE(sibling == tree->GetEnd());
	EXPECT_TRUE(sibling < a);
	EXPECT_FALSE(a < sibling);
	EXPECT_FALSE(sibling < tree->GetEnd());
	const TreeViewControl* view = tree;
	// Item -1 stands for no item, so it makes an end in any mode, here one of the selected walk.
	EXPECT_TRUE(view->cend() == view->MakeIterator(-1, 2));
	// Stepping back from an end starts from the item its node names.
	--sibling;
	EXPECT_EQ(sibling->GetText(), "A");
	Iterator last = tree->GetFirst(0);
	for (int i = 0; i < 6; ++i)
		++last;
	// Six items need six steps: the fifth stands on B1 and the sixth passes it. Stepping back goes
	// from B1, which the end still names, to B.
	EXPECT_TRUE(last.AtEnd());
	--last;
	EXPECT_EQ(last->GetText(), "B");
	// Going back in pre-order from B lands on A2, the last item inside A, not on the sibling A.
	--last;
	EXPECT_EQ(last->GetText(), "A2");
	// Mode 3 follows the visible items: the root is collapsed.
	EXPECT_EQ(Walk(3), (std::vector<std::string>{"Project"}));
	// Only the root is opened; A and B are still collapsed, so their children stay out of the
	// visible walk.
	tree->GetFirst(0)->SetExpanded(true);
	EXPECT_EQ(Walk(3), (std::vector<std::string>{"Project", "A", "B"}));
	EXPECT_EQ(tree->Last(0)->GetText(), "B1");
	EXPECT_EQ(tree->Last(1)->GetText(), "B");
	Iterator visibleEnd = tree->GetEnd();
	// This end never stood on an item, so stepping back gives the last visible item, B, where the
	// ends above went to the item before the one they named.
	Iterator fromEnd = tree->MakeIterator(-1, 3);
	--fromEnd;
	EXPECT_EQ(fromEnd->GetText(), "B");
	EXPECT_TRUE(a->ChildrenBegin() != a->ChildrenEnd());
	// A leaf has an empty range of children, so a loop over it runs zero times.
	EXPECT_TRUE(a1->ChildrenBegin() == a1->ChildrenEnd());
	EXPECT_EQ(a1->Parent()->GetText(), "A");
}

TEST_F(TreeViewControlTest, TheSelectedWalkFollowsTheSelectionInPreOrder)
{
	Fill();
	EXPECT_TRUE(tree->GetFirst(2) == tree->GetEnd());
	EXPECT_TRUE(tree->Last(2).AtEnd());
	// Selected out of order on purpose of the check: A2 comes before A here, but the walk gives
	// tree order.
	a2->SetSelected(true);
	a->SetSelected(true);
	b1->SetSelected(true);
	EXPECT_EQ(Walk(2), (std::vector<std::string>{"A", "A2", "B1"}));
	EXPECT_TRUE(a->IsSelected());
	EXPECT_FALSE(b->IsSelected());
	EXPECT_EQ(tree->Last(2)->GetText(), "B1");
	b1->SetSelected(false);
	EXPECT_EQ(tree->Last(2)->GetText(), "A2");
	Iterator back = tree->MakeIterator(a2->GetItem(), 2);
	--back;
	EXPECT_EQ(back->GetText(), "A");
	// A is the first selected item; stepping back past it throws and does not wrap round.
	EXPECT_THROW(--back, std::out_of_range);
	tree->SelectAll();
	EXPECT_EQ(Walk(2).size(), 6u);
	tree->DeselectAll();
	EXPECT_TRUE(Walk(2).empty());
}

TEST_F(TreeViewControlTest, EraseAnswersTheItemAfterTheErasedSubtree)
{
	Fill();
	Iterator atA = tree->MakeIterator(a->GetItem(), 0);
	// Erasing A takes A1 and A2 with it, so the next item is B and not the child that followed A
	// in the walk.
	Iterator next = tree->Erase(atA);
	EXPECT_EQ(next->GetText(), "B");
	EXPECT_EQ(Walk(0), (std::vector<std::string>{"Project", "B", "B1"}));
	Iterator after = tree->Erase(tree->MakeIterator(b1->GetItem(), 0));
	EXPECT_TRUE(after.AtEnd());
	EXPECT_THROW(tree->Erase(tree->GetEnd()), std::out_of_range);
	// A stale node names nothing the host knows.
	EXPECT_EQ(a1->GetText(), "");
	EXPECT_EQ(tree->GetItemCount(), 2);
	// Inserting before an item makes a sibling in front of it; inserting before the end, as below,
	// adds a last child to the root.
	Iterator before = tree->InsertBefore(b);
	before->SetText(String("before B"));
	EXPECT_EQ(Walk(1), (std::vector<std::string>{"before B", "B"}));
	tree->InsertBefore(tree->GetEnd())->SetText(String("last"));
	EXPECT_EQ(Walk(1), (std::vector<std::string>{"before B", "B", "last"}));
}

TEST_F(TreeViewControlTest, ColoursStylesAndUserData)
{
	Fill();
	a->SetColour(morvanix::CadColour(0.7, 0.0, 1.0));
	UInt16 red = 0, green = 0, blue = 0;
	DGTreeViewGetItemColor(static_cast<Int16>(palette.GetDialogId()), 1, a->GetItem(), &red, &green, &blue);
	// Parts are scaled by 65535 and cut, not rounded: 0.7 gives 45874.5 and is stored as 45874.
	// Reading back therefore gives 45874/65535, slightly under 0.7.
	EXPECT_EQ(red, 45874);
	EXPECT_EQ(blue, 65535);
	EXPECT_DOUBLE_EQ(a->GetColour().GetRed(), 45874.0 / 65535.0);
	// Only a single face bit has a style. Face 3, bits 1 and 2 together, gives 0 and not 16 + 32 =
	// 48, since 48 belongs to face 4.
	const struct {
		UInt16 face;
		Int32 style;
	} styles[] = {{1, 16}, {2, 32}, {4, 48}, {3, 0}};
	for (const auto& s : styles) {
		b->SetStyle(s.face, morvanix::CadColour(0.0, 0.5, 0.0));
		EXPECT_EQ(DGTreeViewGetItemStyle(static_cast<Int16>(palette.GetDialogId()), 1, b->GetItem()), s.style) << s.face;
		// A text style gives its face bits and its colour.
		morvanix::TextStyle style(s.face);
		style.SetColour(morvanix::CadColour(0.0, 0.0, 0.25));
		a->SetStyle(style);
		EXPECT_EQ(DGTreeViewGetItemStyle(static_cast<Int16>(palette.GetDialogId()), 1, a->GetItem()), s.style) << s.face;
		// 0.25 of 65535 is 16383.75, stored as 16383; rounding would have given 16384.
		EXPECT_EQ(a->GetColour().GetBlue(), 16383.0 / 65535.0);
	}
	EXPECT_EQ(b->GetColour().GetGreen(), 32767.0 / 65535.0);
	a->SetUserData(-7);
	EXPECT_EQ(a->GetUserData(), -7);
	// The caller owns the returned setting and has to delete it.
	std::unique_ptr<morvanix::StringSetting> text(a1->GetNodeText());
	EXPECT_EQ(text->GetValue(), "A1");
}

TEST_F(TreeViewControlTest, ExpandAllOnTheWholeSubtreeFromTheUsersAct)
{
	Fill();
	// The end stands for the whole tree here, while an iterator on an item limits the call to that
	// item's subtree, as the collapse of A below shows.
	tree->ExpandAll(tree->GetEnd());
	EXPECT_TRUE(tree->GetFirst(0)->IsExpanded());
	EXPECT_TRUE(b->IsExpanded());
	tree->CollapseAll(a);
	EXPECT_FALSE(a->IsExpanded());
	EXPECT_TRUE(b->IsExpanded());
	// The user's "expand all" on A: A and everything below it.
	DGTest::DialogAct act;
	act.kind = DGTest::DialogAct::Collapse;
	act.item = 1;
	act.treeItem = tree->GetFirst(0)->GetItem();
	act.all = true;
	ASSERT_TRUE(DGTest::Perform(static_cast<Int16>(palette.GetDialogId()), act));
	EXPECT_FALSE(b->IsExpanded());
	act.kind = DGTest::DialogAct::Expand;
	// The act still has its "all" flag set from the collapse of the root, so A1 opens with A while
	// B stays closed.
	act.treeItem = a->GetItem();
	DGTest::Perform(static_cast<Int16>(palette.GetDialogId()), act);
	EXPECT_TRUE(a->IsExpanded());
	EXPECT_TRUE(a1->IsExpanded());
	EXPECT_FALSE(b->IsExpanded());
	// Without "all" only the item itself changes.
	act.all = false;
	act.kind = DGTest::DialogAct::Collapse;
	DGTest::Perform(static_cast<Int16>(palette.GetDialogId()), act);
	EXPECT_FALSE(a->IsExpanded());
	// A1 keeps its own expanded state while its parent is collapsed.
	EXPECT_TRUE(a1->IsExpanded());
}

TEST_F(TreeViewControlTest, IteratorsCopyAndAssignSafely)
{
	Fill();
	Iterator copy = a;
	copy = copy;
	EXPECT_EQ(copy->GetText(), "A");
	Iterator other = b;
	other = a;
	// Moving a copy must leave its source where it was, so two iterators may not share one
	// position.
	++other;
	EXPECT_EQ(a->GetText(), "A");
	const Iterator& self = other;
	other = self;
	EXPECT_FALSE(other.AtEnd());
	const TreeViewControl* view = tree;
	TreeViewControl::const_iterator constant = view->MakeIterator(a->GetItem(), 0);
	// Equality looks at the item and not at the mode: the same item under modes 0 and 1 compares
	// equal.
	EXPECT_TRUE(constant == view->MakeIterator(a->GetItem(), 1));
	std::unique_ptr<TreeViewControl> clone(tree->Clone());
	// The clone reads the same host tree, so it finds the existing root and does not make a second
	// one.
	EXPECT_EQ(clone->GetFirst(0)->GetItem(), tree->GetFirst(0)->GetItem());
	EXPECT_EQ(clone->MakeSetting(0, 0), nullptr);
}

TEST_F(TreeViewControlTest, GetSelectionGathersByTheOptions)
{
	Fill();
	a->SetSelected(true);
	b1->SetSelected(true);
	// The set relies on the iterators' less-than for both order and uniqueness, and A comes out
	// before B1 as in the tree.
	std::set<Iterator> selected;
	tree->GetSelection(selected, true, false, false, false, tree->GetEnd());
	std::vector<Int32> items;
	for (const Iterator& at : selected)
		items.push_back(at->GetItem());
	EXPECT_EQ(items, (std::vector<Int32>{a->GetItem(), b1->GetItem()}));
	std::set<Iterator> leaves;
	// Only two items are selected but three come back, so with the first option off the selection
	// no longer limits the result. Three is the number of items without children: A1, A2 and B1.
	tree->GetSelection(leaves, false, false, false, true, tree->GetEnd());
	EXPECT_EQ(leaves.size(), 3u);
	std::set<Iterator> inherited;
	tree->GetSelection(inherited, true, true, true, true, tree->GetEnd());
	// A is selected, so its children come without being selected; B is not, B1 is.
	EXPECT_EQ(inherited.size(), 4u);
}

}  // namespace

}  // namespace tree_view_control_test
}  // namespace
