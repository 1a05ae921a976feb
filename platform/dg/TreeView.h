// The dialog manager's tree view item, headless. Item ids start at 16; 0 is the tree's invisible
// top and -1 no item. Calls on an unknown dialog, item or tree item answer -1 (ids), 0 (values)
// or do nothing.
#pragma once

#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/UniString.h"

constexpr Int32 DG_TVI_NONE = -1;
constexpr Int32 DG_TVI_ROOT = 0;
// Insert positions: before the first child, after the last child.
constexpr Int32 DG_TVI_TOP = -65535;
constexpr Int32 DG_TVI_BOTTOM = -65534;
// The item code that stands for the last item of the whole tree (pre-order).
constexpr Int32 DG_TVI_LAST = 5;

// Relations of DGTreeViewGetItem.
constexpr Int16 DG_TVG_NEXT = 1;
constexpr Int16 DG_TVG_PREVIOUS = 2;
constexpr Int16 DG_TVG_PARENT = 3;
constexpr Int16 DG_TVG_CHILD = 4;
constexpr Int16 DG_TVG_LASTVISIBLE = 5;
constexpr Int16 DG_TVG_NEXTVISIBLE = 6;
constexpr Int16 DG_TVG_PREVVISIBLE = 7;

// Item styles.
constexpr Int32 DG_IS_PLAIN = 0;
constexpr Int32 DG_IS_BOLD = 16;
constexpr Int32 DG_IS_ITALIC = 32;
constexpr Int32 DG_IS_UNDERLINE = 48;

// The new item's id, inserted under parent after the item insertAfter (or first, or last); -1
// when parent or the item to follow is not there.
Int32 DGTreeViewInsertItem(Int16 dialogId, Int16 item, Int32 parent, Int32 insertAfter);
// Deletes the item and everything below it; item 0 deletes every item.
void DGTreeViewDeleteItem(Int16 dialogId, Int16 item, Int32 tvItem);
Int32 DGTreeViewGetItem(Int16 dialogId, Int16 item, Int32 tvItem, Int16 relation);
Int32 DGTreeViewGetItemCount(Int16 dialogId, Int16 item);
GS::UniString DGTreeViewGetItemText(Int16 dialogId, Int16 item, Int32 tvItem);
void DGTreeViewSetItemText(Int16 dialogId, Int16 item, Int32 tvItem, const GS::UniString& text);
void DGTreeViewGetItemColor(Int16 dialogId, Int16 item, Int32 tvItem, UInt16* red, UInt16* green, UInt16* blue);
void DGTreeViewSetItemColor(Int16 dialogId, Int16 item, Int32 tvItem, UInt16 red, UInt16 green, UInt16 blue);
Int32 DGTreeViewGetItemStyle(Int16 dialogId, Int16 item, Int32 tvItem);
void DGTreeViewSetItemStyle(Int16 dialogId, Int16 item, Int32 tvItem, Int32 style);
Int32 DGTreeViewGetItemUserData(Int16 dialogId, Int16 item, Int32 tvItem);
void DGTreeViewSetItemUserData(Int16 dialogId, Int16 item, Int32 tvItem, Int32 value);
Int16 DGTreeViewIsItemExpanded(Int16 dialogId, Int16 item, Int32 tvItem);
void DGTreeViewExpandItem(Int16 dialogId, Int16 item, Int32 tvItem);
void DGTreeViewCollapseItem(Int16 dialogId, Int16 item, Int32 tvItem);
// Item 0 selects (deselects) every item.
void DGTreeViewSelectItem(Int16 dialogId, Int16 item, Int32 tvItem);
void DGTreeViewDeselectItem(Int16 dialogId, Int16 item, Int32 tvItem);
// The first selected item at or after tvItem in pre-order (0: from the first item); -1 for none.
Int32 DGTreeViewGetSelected(Int16 dialogId, Int16 item, Int32 tvItem);
Int32 DGTreeViewGetSelCount(Int16 dialogId, Int16 item);
// Fills at most count ids of the selected items in pre-order; answers how many it wrote.
Int32 DGTreeViewGetSelItems(Int16 dialogId, Int16 item, Int32* items, Int32 count);
void DGTreeViewRedrawItem(Int16 dialogId, Int16 item, Int32 tvItem);
void DGTreeViewEnableDraw(Int16 dialogId, Int16 item);
void DGTreeViewDisableDraw(Int16 dialogId, Int16 item);
