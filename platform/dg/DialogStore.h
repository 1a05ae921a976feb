// The dialog manager's state, shared by its dialog, item and tree view calls (not for callers).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/dg/DialogLayout.h"
#include "platform/dg/DialogManager.h"
#include "platform/dg/TreeModel.h"

namespace DGInternal {

struct ItemState {
	DG::ItemKind kind = DG::ItemKind::StaticText;
	Int16 left = 0;
	Int16 top = 0;
	Int16 right = 0;
	Int16 bottom = 0;
	GS::UniString text;
	std::string toolTip;
	Int32 value = 0;
	bool enabled = true;
	bool visible = true;
	Int32 font = 0;
	Int32 image = 0;
	std::unique_ptr<TreeModel> tree;
};

struct DialogState {
	Int16 id = 0;
	Int16 resourceId = 0;
	bool modal = false;
	DGDialCallBack callback = nullptr;
	DGUserData userData = 0;
	GS::UniString title;
	Int16 h = 0;
	Int16 v = 0;
	Int16 width = 0;
	Int16 height = 0;
	Int16 minWidth = 0;
	Int16 minHeight = 0;
	bool resizable = false;
	bool visible = false;
	bool closing = false;
	Int16 focus = 0;
	std::vector<ItemState> items;
};

DialogState* FindDialog(Int16 dialogId);
ItemState* FindItem(Int16 dialogId, Int16 item);
// The tree of a tree view item; null for any other item.
TreeModel* FindTree(Int16 dialogId, Int16 item);

}  // namespace DGInternal
