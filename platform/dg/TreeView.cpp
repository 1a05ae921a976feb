/*
 * Each call here finds the TreeModel that belongs to a dialog and item number, passes the request
 * on and turns a missing tree into a neutral answer. Calls about a single item's own fields go
 * through FindNode, which refuses the invisible top. Calls about structure or selection hand the
 * id to the model as given, because there item 0 stands for the whole tree. No state is kept in
 * this layer, so each call looks its tree up again.
 */
#include "platform/dg/TreeView.h"

#include "platform/dg/DialogStore.h"

using DGInternal::FindTree;
using DGInternal::TreeModel;

namespace {

// Null covers three cases alike: no such tree, no such item, and the top. The pointer leads into
// the model, so a setter's write through it is the stored change itself.
TreeModel::Node* FindNode(Int16 dialogId, Int16 item, Int32 tvItem)
{
	TreeModel* tree = FindTree(dialogId, item);
	if (tree == nullptr)
		return nullptr;
	// Resolve turns the last-item code into a real id; Find needs that id, not the code.
	const Int32 id = tree->Resolve(tvItem);
	return id == DG_TVI_NONE || id == 0 ? nullptr : tree->Find(id);
}

}  // namespace

Int32 DGTreeViewInsertItem(Int16 dialogId, Int16 item, Int32 parent, Int32 insertAfter)
{
	TreeModel* tree = FindTree(dialogId, item);
	return tree == nullptr ? DG_TVI_NONE : tree->Insert(parent, insertAfter);
}

void DGTreeViewDeleteItem(Int16 dialogId, Int16 item, Int32 tvItem)
{
	if (TreeModel* tree = FindTree(dialogId, item))
		tree->Delete(tvItem);
}

Int32 DGTreeViewGetItem(Int16 dialogId, Int16 item, Int32 tvItem, Int16 relation)
{
	TreeModel* tree = FindTree(dialogId, item);
	return tree == nullptr ? DG_TVI_NONE : tree->Related(tvItem, relation);
}

// The count leaves out the top, which the model stores as a node of its own.
Int32 DGTreeViewGetItemCount(Int16 dialogId, Int16 item)
{
	TreeModel* tree = FindTree(dialogId, item);
	return tree == nullptr ? 0 : tree->Count();
}

GS::UniString DGTreeViewGetItemText(Int16 dialogId, Int16 item, Int32 tvItem)
{
	TreeModel::Node* node = FindNode(dialogId, item, tvItem);
	return node == nullptr ? GS::UniString() : node->text;
}

void DGTreeViewSetItemText(Int16 dialogId, Int16 item, Int32 tvItem, const GS::UniString& text)
{
	if (TreeModel::Node* node = FindNode(dialogId, item, tvItem))
		node->text = text;
}

// Each output may be null independently of the others. For an unknown item, those supplied are set
// to 0 rather than left as they were.
void DGTreeViewGetItemColor(Int16 dialogId, Int16 item, Int32 tvItem, UInt16* red, UInt16* green, UInt16* blue)
{
	TreeModel::Node* node = FindNode(dialogId, item, tvItem);
	if (red != nullptr)
		*red = node == nullptr ? 0 : node->red;
	if (green != nullptr)
		*green = node == nullptr ? 0 : node->green;
	if (blue != nullptr)
		*blue = node == nullptr ? 0 : node->blue;
}

void DGTreeViewSetItemColor(Int16 dialogId, Int16 item, Int32 tvItem, UInt16 red, UInt16 green, UInt16 blue)
{
	if (TreeModel::Node* node = FindNode(dialogId, item, tvItem)) {
		node->red = red;
		node->green = green;
		node->blue = blue;
	}
}

Int32 DGTreeViewGetItemStyle(Int16 dialogId, Int16 item, Int32 tvItem)
{
	TreeModel::Node* node = FindNode(dialogId, item, tvItem);
	return node == nullptr ? 0 : node->style;
}

void DGTreeViewSetItemStyle(Int16 dialogId, Int16 item, Int32 tvItem, Int32 style)
{
	if (TreeModel::Node* node = FindNode(dialogId, item, tvItem))
		node->style = style;
}

Int32 DGTreeViewGetItemUserData(Int16 dialogId, Int16 item, Int32 tvItem)
{
	TreeModel::Node* node = FindNode(dialogId, item, tvItem);
	return node == nullptr ? 0 : node->userData;
}

void DGTreeViewSetItemUserData(Int16 dialogId, Int16 item, Int32 tvItem, Int32 value)
{
	if (TreeModel::Node* node = FindNode(dialogId, item, tvItem))
		node->userData = value;
}

Int16 DGTreeViewIsItemExpanded(Int16 dialogId, Int16 item, Int32 tvItem)
{
	TreeModel::Node* node = FindNode(dialogId, item, tvItem);
	return node != nullptr && node->expanded ? 1 : 0;
}

// Sets this item's own flag only; the flags of the items below it stay as they are.
void DGTreeViewExpandItem(Int16 dialogId, Int16 item, Int32 tvItem)
{
	if (TreeModel::Node* node = FindNode(dialogId, item, tvItem))
		node->expanded = true;
}

void DGTreeViewCollapseItem(Int16 dialogId, Int16 item, Int32 tvItem)
{
	if (TreeModel::Node* node = FindNode(dialogId, item, tvItem))
		node->expanded = false;
}

// The id skips FindNode on purpose: that would reject 0, which here means every item.
void DGTreeViewSelectItem(Int16 dialogId, Int16 item, Int32 tvItem)
{
	if (TreeModel* tree = FindTree(dialogId, item))
		tree->Select(tvItem, true);
}

void DGTreeViewDeselectItem(Int16 dialogId, Int16 item, Int32 tvItem)
{
	if (TreeModel* tree = FindTree(dialogId, item))
		tree->Select(tvItem, false);
}

// The search includes tvItem itself, so passing back a selected id just received yields the same
// id again.
Int32 DGTreeViewGetSelected(Int16 dialogId, Int16 item, Int32 tvItem)
{
	TreeModel* tree = FindTree(dialogId, item);
	return tree == nullptr ? DG_TVI_NONE : tree->FirstSelectedFrom(tvItem);
}

Int32 DGTreeViewGetSelCount(Int16 dialogId, Int16 item)
{
	TreeModel* tree = FindTree(dialogId, item);
	// Counts the same list that DGTreeViewGetSelItems copies from, so a buffer of this size holds
	// the whole selection as long as it doesn't change in between.
	return tree == nullptr ? 0 : static_cast<Int32>(tree->Selection().size());
}

Int32 DGTreeViewGetSelItems(Int16 dialogId, Int16 item, Int32* items, Int32 count)
{
	TreeModel* tree = FindTree(dialogId, item);
	if (tree == nullptr || items == nullptr || count <= 0)
		return 0;
	const std::vector<Int32> selection = tree->Selection();
	Int32 written = 0;
	// Stops at the shorter of buffer and selection: with five selected items and count 3, three
	// ids are written and 3 is returned.
	for (; written < count && static_cast<std::size_t>(written) < selection.size(); ++written)
		items[written] = selection[static_cast<std::size_t>(written)];
	return written;
}

void DGTreeViewRedrawItem(Int16, Int16, Int32)
{
}

// The setting is a plain flag, not a nesting count, so one enable undoes any number of disables.
void DGTreeViewEnableDraw(Int16 dialogId, Int16 item)
{
	if (TreeModel* tree = FindTree(dialogId, item))
		tree->drawEnabled = true;
}

void DGTreeViewDisableDraw(Int16 dialogId, Int16 item)
{
	if (TreeModel* tree = FindTree(dialogId, item))
		tree->drawEnabled = false;
}
