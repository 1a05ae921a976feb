/*
 * Runs dialogs without a screen: open dialogs are state records found by id, and a scripted user's
 * acts take the place of mouse and keyboard. Create turns a layout resource into a record, Play
 * carries out one act and tells the dialog's callback through Send, and CloseDialog removes the
 * record. A modal dialog loops over the acts queued under its resource id, while Perform plays a
 * single act on an open dialog at once. All of them share one ManagerState, which also gathers the
 * transcript and the failures.
 */
#include "platform/dg/DialogManager.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <utility>

#include "platform/dg/DialogStore.h"
#include "platform/dg/TreeView.h"
#include "platform/win/Resources.h"

using DGInternal::DialogState;
using DGInternal::ItemState;
using DGInternal::TreeModel;

namespace {

// The map dialogs owns the states and zOrder holds just their ids. The two must change together,
// because FrontDialog and DGTest::FindDialog use the state behind each listed id without a null
// test.
struct ManagerState {
	std::map<Int16, std::unique_ptr<DialogState>> dialogs;
	// Open dialogs, back to front.
	std::vector<Int16> zOrder;
	// The id given out last, 0 before the first. ClearDialogs leaves it alone, so the numbering
	// goes on.
	Int16 lastId = 0;
	// Keyed by resource id, not dialog id, so a script can queue acts before the dialog exists.
	std::map<Int16, std::deque<DGTest::DialogAct>> queued;
	std::vector<DGTest::DialogLine> log;
	std::vector<std::string> failures;
	// Set while an act on a whole subtree is delivered.
	bool wholeTree = false;
};

ManagerState& State()
{
	static ManagerState state;
	return state;
}

// Keeps a text on one line of the transcript: a newline becomes \n, another control byte its hex
// form, such as \x09 for a tab, and UTF-8 bytes from 0x80 up pass unchanged.
std::string Quoted(const std::string& text)
{
	std::string out = "\"";
	for (const char ch : text) {
		// Where char is signed, a UTF-8 byte such as 0xC3 would be negative and be taken for a
		// control byte without this cast.
		const unsigned char c = static_cast<unsigned char>(ch);
		if (c == '"' || c == '\\') {
			out += '\\';
			out += ch;
		} else if (c == '\n') {
			out += "\\n";
		} else if (c < 0x20 || c == 0x7F) {
			char escaped[8];
			std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(c));
			out += escaped;
		} else {
			out += ch;
		}
	}
	return out + "\"";
}

void Log(int depth, const std::string& text)
{
	State().log.push_back(DGTest::DialogLine{depth, text});
}

// Counts up from the last id, goes from 32767 back to 1 and skips ids still in use. 0 is never
// given out, since it stands for no dialog.
Int16 NewId()
{
	ManagerState& state = State();
	do {
		state.lastId = static_cast<Int16>(state.lastId >= 32767 ? 1 : state.lastId + 1);
	} while (state.dialogs.count(state.lastId) != 0);
	return state.lastId;
}

// A new dialog from its layout; 0 (and a failure) when the layout is missing or malformed.
Int16 Create(Int16 resourceId, DGDialCallBack callback, DGUserData userData, bool modal)
{
	const HMODULE module = zelwin::AddonModule();
	HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(resourceId), "DLGH");
	const void* bytes = found != nullptr ? LockResource(LoadResource(module, found)) : nullptr;
	DG::DialogLayout layout;
	// Stands when no resource is found, as the test below then skips Decode; a failed Decode puts
	// its own reason here.
	std::string error = "no layout";
	if (found == nullptr ||
		!layout.Decode(static_cast<const unsigned char*>(bytes), SizeofResource(module, found), error)) {
		State().failures.push_back("dialog " + std::to_string(resourceId) + ": " + error);
		Log(1, "dialog " + std::to_string(resourceId) + " cannot be made: " + error);
		return 0;
	}
	std::unique_ptr<DialogState> dialog(new DialogState);
	dialog->id = NewId();
	dialog->resourceId = resourceId;
	dialog->modal = modal;
	dialog->callback = callback;
	dialog->userData = userData;
	dialog->title = GS::UniString(layout.title.c_str());
	dialog->h = layout.left;
	dialog->v = layout.top;
	dialog->width = layout.width;
	dialog->height = layout.height;
	dialog->resizable = layout.resizable;
	for (const DG::LayoutItem& source : layout.items) {
		ItemState item;
		item.kind = source.kind;
		item.left = source.left;
		item.top = source.top;
		// The layout gives sizes but the item keeps edges: left 10 and width 80 make right 90.
		item.right = static_cast<Int16>(source.left + source.width);
		item.bottom = static_cast<Int16>(source.top + source.height);
		item.text = GS::UniString(source.text.c_str());
		item.toolTip = source.toolTip;
		// The extra value is used just as a check box's starting state; for other kinds it is
		// dropped.
		item.value = source.kind == DG::ItemKind::CheckBox ? source.extra : 0;
		if (source.kind == DG::ItemKind::TreeView)
			item.tree.reset(new TreeModel);
		dialog->items.push_back(std::move(item));
	}
	// Read before the move below, which leaves dialog empty.
	const Int16 id = dialog->id;
	State().dialogs[id] = std::move(dialog);
	State().zOrder.push_back(id);
	return id;
}

// Answers 0 for an unknown dialog or one without a callback. The callback may close its own
// dialog, so a caller must not use a dialog or item pointer from before the call; look it up
// again.
Int16 Send(Int16 dialogId, Int16 message, Int16 item, void* data)
{
	DialogState* dialog = DGInternal::FindDialog(dialogId);
	if (dialog == nullptr || dialog->callback == nullptr)
		return 0;
	return dialog->callback(message, dialogId, item, dialog->userData, data);
}

// The end of the list is the front. An id that is not listed yet is added, so pass only the id of
// an open dialog.
void BringToFront(Int16 dialogId)
{
	std::vector<Int16>& order = State().zOrder;
	for (auto at = order.begin(); at != order.end(); ++at) {
		if (*at == dialogId) {
			order.erase(at);
			// The erase has made the iterator invalid, so the loop must end here.
			break;
		}
	}
	order.push_back(dialogId);
}

std::string Name(const DialogState& dialog)
{
	return "dialog " + std::to_string(dialog.resourceId);
}

// Sends the closing message and forgets the dialog.
void CloseDialog(Int16 dialogId, Int16 value)
{
	DialogState* dialog = DGInternal::FindDialog(dialogId);
	if (dialog == nullptr || dialog->closing)
		return;
	// Set before the message goes out, so a callback that closes the dialog again while handling
	// it returns at the test above instead of erasing it twice.
	dialog->closing = true;
	// Copied now, because the dialog is gone when the last line is logged.
	const std::string name = Name(*dialog);
	// Sent while the dialog can still be found, so the callback can read its items and size one
	// last time.
	Send(dialogId, DG_MSG_CLOSE, 0, nullptr);
	ManagerState& state = State();
	state.dialogs.erase(dialogId);
	for (auto at = state.zOrder.begin(); at != state.zOrder.end(); ++at) {
		if (*at == dialogId) {
			state.zOrder.erase(at);
			break;
		}
	}
	Log(1, name + " closed -> " + std::to_string(value));
}

// Logs the description one step deeper than Describe gives it: the head line at depth 1, beside
// the lines for acts, items at 2 and tree items from 3.
void Shown(Int16 dialogId)
{
	std::vector<DGTest::DialogLine> lines = DGTest::Describe(dialogId);
	for (DGTest::DialogLine& line : lines) {
		line.depth += 1;
		State().log.push_back(line);
	}
}

const char* ActWord(DGTest::DialogAct::Kind kind)
{
	switch (kind) {
	case DGTest::DialogAct::Click: return "click";
	case DGTest::DialogAct::DoubleClick: return "double";
	case DGTest::DialogAct::Check: return "check";
	case DGTest::DialogAct::Type: return "type";
	case DGTest::DialogAct::Select: return "select";
	case DGTest::DialogAct::Add: return "add";
	case DGTest::DialogAct::Deselect: return "deselect";
	case DGTest::DialogAct::Expand: return "expand";
	case DGTest::DialogAct::Collapse: return "collapse";
	case DGTest::DialogAct::Resize: return "resize";
	case DGTest::DialogAct::CloseBox: return "close";
	}
	return "act";
}

// Plays the act; answers whether the dialog is to close, with the value in closeValue.
bool Play(Int16 dialogId, const DGTest::DialogAct& act, Int16& closeValue, bool& known)
{
	// Tells the caller whether the act found its target. It ends false for an unknown dialog, item
	// or tree item, and DGModalDialog then notes a failure.
	known = false;
	DialogState* dialog = DGInternal::FindDialog(dialogId);
	if (dialog == nullptr)
		return false;
	std::string text = Name(*dialog) + " " + ActWord(act.kind);
	ItemState* item = nullptr;
	// These two acts concern the whole dialog, so act.item is not looked up and item stays null.
	if (act.kind != DGTest::DialogAct::Resize && act.kind != DGTest::DialogAct::CloseBox) {
		item = DGInternal::FindItem(dialogId, act.item);
		if (item == nullptr) {
			Log(1, text + " " + std::to_string(act.item) + ": no such item");
			return false;
		}
		text += " " + std::to_string(act.item);
		// No user can act on an item that is disabled or hidden, check what is no check box or type
		// into what is no edit text: a scripted user refuses the act, named, and does not play it.
		const char* refusal = !item->visible ? "hidden"
							  : !item->enabled ? "disabled"
							  : act.kind == DGTest::DialogAct::Check && item->kind != DG::ItemKind::CheckBox
								  ? "no check box"
							  : act.kind == DGTest::DialogAct::Type && item->kind != DG::ItemKind::EditText
								  ? "no edit text"
								  : nullptr;
		// A refusal counts only while a refused hook is set; without one the act is played
		// whatever the item's state.
		if (refusal != nullptr && DGTest::RefusesAnswers()) {
			// The item does exist, so DGModalDialog must not add its own failure about a missing
			// item to the one noted here.
			known = true;
			const std::string why = ActWord(act.kind) + std::string(" on item ") + std::to_string(act.item) + " " +
									Quoted(item->text.ToCStr()) + " of the " + (dialog->modal ? "modal " : "modeless ") +
									Name(*dialog) + " " + Quoted(dialog->title.ToCStr()) + ", which is " + refusal;
			Log(1, text + ": refused, the item is " + refusal);
			// The hook names it itself (and ends the run); one that returns leaves it a failure.
			DGTest::Refused(why);
			State().failures.push_back(Name(*dialog) + ": " + why);
			return false;
		}
	}
	known = true;
	switch (act.kind) {
	case DGTest::DialogAct::Click: {
		// The callback decides: 0 keeps the dialog open, any other answer closes it and becomes
		// its closing value.
		const Int16 answer = Send(dialogId, DG_MSG_CLICK, act.item, nullptr);
		Log(1, text + " -> " + std::to_string(answer));
		closeValue = answer;
		return answer != 0;
	}
	case DGTest::DialogAct::DoubleClick:
		// The answer is logged but, unlike a click's, does not close the dialog.
		Log(1, text + " -> " + std::to_string(Send(dialogId, DG_MSG_DOUBLECLICK, act.item, nullptr)));
		return false;
	case DGTest::DialogAct::Check:
		// Changed before the message, so a callback that asks DGGetItemValLong gets the new state.
		// A nonzero value turns to 0, and 0 turns to 1.
		item->value = item->value != 0 ? 0 : 1;
		Log(1, text + (item->value != 0 ? " (checked)" : " (unchecked)"));
		Send(dialogId, DG_MSG_CHANGE, act.item, nullptr);
		return false;
	case DGTest::DialogAct::Type:
		// The typed text replaces the old one whole; it is not appended.
		item->text = GS::UniString(act.text.c_str());
		Log(1, text + " " + Quoted(act.text));
		Send(dialogId, DG_MSG_CHANGE, act.item, nullptr);
		return false;
	case DGTest::DialogAct::Select:
	case DGTest::DialogAct::Add:
	case DGTest::DialogAct::Deselect:
	case DGTest::DialogAct::Expand:
	case DGTest::DialogAct::Collapse: {
		TreeModel* tree = item->tree.get();
		// Besides an unresolved number, 0 is turned down too: it is the parent under which
		// Describe lists the top items, not an item to act on.
		if (tree == nullptr || tree->Resolve(act.treeItem) == DG_TVI_NONE || tree->Resolve(act.treeItem) == 0) {
			Log(1, text + ": no tree item " + std::to_string(act.treeItem));
			// The dialog item was found but not the tree item, so this takes back the true set
			// above.
			known = false;
			return false;
		}
		// The callback gets raw bytes: the action as Int16 at offset 0 (1 for a change of
		// selection, 3 for expand, 4 for collapse) and the tree item as Int32 at offset 4. Bytes 2
		// and 3 stay 0.
		unsigned char record[8] = {};
		Int16 action = 1;
		const Int32 treeItem = tree->Resolve(act.treeItem);
		// Select differs from Add by the extra call on item 0 that comes first.
		if (act.kind == DGTest::DialogAct::Select) {
			tree->Select(0, false);
			tree->Select(treeItem, true);
		} else if (act.kind == DGTest::DialogAct::Add) {
			tree->Select(treeItem, true);
		} else if (act.kind == DGTest::DialogAct::Deselect) {
			tree->Select(treeItem, false);
		} else {
			const bool expand = act.kind == DGTest::DialogAct::Expand;
			tree->Find(treeItem)->expanded = expand;
			action = expand ? 3 : 4;
		}
		std::memcpy(record, &action, sizeof action);
		std::memcpy(record + 4, &treeItem, sizeof treeItem);
		// Logged before the message, since the callback may change the tree or close the dialog.
		Log(1, text + " " + Quoted(tree->Find(treeItem)->text.ToCStr()) + (act.all ? " all" : ""));
		// The record has no place for this, so the callback learns it from DGGetMousePosition
		// while the message is delivered. It is reset right after, so the next act does not
		// inherit it.
		State().wholeTree = act.all;
		Send(dialogId, DG_MSG_CHANGE, act.item, record);
		State().wholeTree = false;
		return false;
	}
	case DGTest::DialogAct::Resize: {
		const Int16 oldWidth = dialog->width, oldHeight = dialog->height;
		Int32 width = dialog->width + act.dh, height = dialog->height + act.dv;
		// The minimum wins over the act: width 300, minimum 250 and act.dh -100 give 200, which is
		// raised to 250.
		if (width < dialog->minWidth)
			width = dialog->minWidth;
		if (height < dialog->minHeight)
			height = dialog->minHeight;
		dialog->width = static_cast<Int16>(width);
		dialog->height = static_cast<Int16>(height);
		unsigned char record[8] = {};
		const Int16 phase = 1;
		// The growth that took place, not the one asked for: in the case above dh is -50, so items
		// moved by it stay in step with the dialog's edge.
		const Int16 dh = static_cast<Int16>(width - oldWidth), dv = static_cast<Int16>(height - oldHeight);
		// Layout of the record: the phase at offset 0, a byte set to 1 at offset 2, then dh at 4
		// and dv at 6.
		std::memcpy(record, &phase, sizeof phase);
		record[2] = 1;
		std::memcpy(record + 4, &dh, sizeof dh);
		std::memcpy(record + 6, &dv, sizeof dv);
		Log(1, text + " " + std::to_string(dh) + "," + std::to_string(dv) + " -> " + std::to_string(width) + " x " +
				   std::to_string(height));
		// The new size is already stored, so DGGetDialogSize answers it inside the callback.
		Send(dialogId, DG_MSG_GROW, 0, record);
		return false;
	}
	case DGTest::DialogAct::CloseBox:
		Log(1, text);
		// The close box closes with 0 and sends no click message; the callback hears of it through
		// the closing message from CloseDialog.
		closeValue = 0;
		return true;
	}
	return false;
}

// Walks the children along firstChild and next, each followed by its own children, and lists
// collapsed branches too. A line starts with a blank, - or + for a leaf, an expanded or a
// collapsed item, then a star when selected, as in +* "Walls". The parent must exist, since owner
// is not tested.
void DescribeTree(const TreeModel& tree, Int32 parent, int depth, std::vector<DGTest::DialogLine>& lines)
{
	const TreeModel::Node* owner = tree.Find(parent);
	for (Int32 id = owner->firstChild; id != DG_TVI_NONE; id = tree.Find(id)->next) {
		const TreeModel::Node& node = *tree.Find(id);
		std::string text = node.firstChild == DG_TVI_NONE ? " " : (node.expanded ? "-" : "+");
		text += node.selected ? "*" : " ";
		text += " " + Quoted(node.text.ToCStr());
		// Colour 0,0,0 and style 0 are left out, so a plain item's line holds just its marks and
		// text.
		if (node.red != 0 || node.green != 0 || node.blue != 0)
			text += " colour " + std::to_string(node.red) + "," + std::to_string(node.green) + "," +
					std::to_string(node.blue);
		if (node.style != 0)
			text += " style " + std::to_string(node.style);
		lines.push_back(DGTest::DialogLine{depth, text});
		DescribeTree(tree, id, depth + 1, lines);
	}
}

// The item under parent that the path names, its first text the child's own; -1 for none.
Int32 MatchPath(const TreeModel& tree, Int32 parent, const std::string& path)
{
	for (Int32 id = tree.Find(parent)->firstChild; id != DG_TVI_NONE; id = tree.Find(id)->next) {
		const std::string text = tree.Find(id)->text.ToCStr();
		if (path == text)
			return id;
		// The path is compared with whole texts, not split at slashes, because a text may contain
		// a slash itself: for A/B/C a child named A/B matches and C is sought below it. If that
		// finds nothing, the loop goes on with the next sibling.
		if (path.size() > text.size() && path.compare(0, text.size(), text) == 0 && path[text.size()] == '/') {
			const Int32 found = MatchPath(tree, id, path.substr(text.size() + 1));
			if (found != DG_TVI_NONE)
				return found;
		}
	}
	return DG_TVI_NONE;
}

}  // namespace

namespace DGInternal {

// The pointer is valid until the dialog is closed or ClearDialogs runs.
DialogState* FindDialog(Int16 dialogId)
{
	if (dialogId == 0)
		return nullptr;
	auto found = State().dialogs.find(dialogId);
	return found == State().dialogs.end() ? nullptr : found->second.get();
}

ItemState* FindItem(Int16 dialogId, Int16 item)
{
	DialogState* dialog = FindDialog(dialogId);
	// Items count from 1, so 0 and numbers beyond the last item have no state.
	if (dialog == nullptr || item < 1 || static_cast<std::size_t>(item) > dialog->items.size())
		return nullptr;
	return &dialog->items[static_cast<std::size_t>(item) - 1];
}

// Null also for an item that exists but is no tree view, since Create gives a tree to that kind
// alone.
TreeModel* FindTree(Int16 dialogId, Int16 item)
{
	ItemState* state = FindItem(dialogId, item);
	return state == nullptr ? nullptr : state->tree.get();
}

}  // namespace DGInternal

using DGInternal::FindDialog;
using DGInternal::FindItem;

// Returns only when the dialog is over. The answer is the callback's nonzero click answer, or 0
// when the dialog could not be made, was closed by its close box, ran out of acts or went away in
// some other way.
Int16 DGModalDialog(Int16 resourceId, DGDialCallBack callback, DGUserData userData)
{
	const Int16 id = Create(resourceId, callback, userData, true);
	if (id == 0)
		return 0;
	// Sent before the dialog is shown, so the callback can fill in items and title before Shown
	// logs them.
	Send(id, DG_MSG_INIT, 0, nullptr);
	// Looked up again because the callback has run in between.
	if (DialogState* dialog = FindDialog(id)) {
		dialog->visible = true;
		BringToFront(id);
		Shown(id);
	}
	ManagerState& state = State();
	while (FindDialog(id) != nullptr) {
		// The lookup makes an empty queue when the script has none for this dialog, which leads
		// straight to the branch below.
		std::deque<DGTest::DialogAct>& acts = state.queued[resourceId];
		if (acts.empty()) {
			const DialogState* shown = FindDialog(id);
			// The hook gets a chance to end the run. If there is none or it returns, the dialog is
			// closed with 0 and a failure is noted, so a script that is too short cannot leave the
			// loop waiting.
			DGTest::Unanswered("the modal dialog " + std::to_string(resourceId) + " " +
							   Quoted(shown != nullptr ? shown->title.ToCStr() : std::string()));
			state.failures.push_back("dialog " + std::to_string(resourceId) + " was shown with no act left for it");
			Log(1, "dialog " + std::to_string(resourceId) + ": no act left for it");
			CloseDialog(id, 0);
			return 0;
		}
		// Copied and taken off before it is played: the callback may open the same resource again,
		// and that inner loop reads on from the same queue.
		const DGTest::DialogAct act = acts.front();
		acts.pop_front();
		Int16 value = 0;
		bool known = false;
		if (Play(id, act, value, known)) {
			CloseDialog(id, value);
			return value;
		}
		if (!known)
			state.failures.push_back("dialog " + std::to_string(resourceId) + ": an act on an item it does not have");
	}
	// Reached when the dialog was removed while an act was being played, without Play asking for
	// it to be closed.
	return 0;
}

Int16 DGModelessInit(Int16 resourceId, DGDialCallBack callback, DGUserData userData, Int16)
{
	const Int16 id = Create(resourceId, callback, userData, false);
	if (id == 0)
		return 0;
	Send(id, DG_MSG_INIT, 0, nullptr);
	// The callback may close the dialog during its init message; 0 then keeps the caller from
	// holding a dead id.
	return FindDialog(id) != nullptr ? id : 0;
}

void DGModelessClose(Int16 dialogId)
{
	DialogState* dialog = FindDialog(dialogId);
	// A modal dialog is left alone, as the loop in DGModalDialog closes it.
	if (dialog != nullptr && !dialog->modal)
		CloseDialog(dialogId, 0);
}

// Each call logs the dialog's full description, even if it was visible already.
void DGShowModelessDialog(Int16 dialogId, Int16)
{
	DialogState* dialog = FindDialog(dialogId);
	if (dialog == nullptr || dialog->modal)
		return;
	dialog->visible = true;
	BringToFront(dialogId);
	Shown(dialogId);
}

void DGHideModelessDialog(Int16 dialogId)
{
	DialogState* dialog = FindDialog(dialogId);
	// The dialog keeps its place in zOrder; FrontDialog passes over it while it is hidden.
	if (dialog != nullptr && !dialog->modal)
		dialog->visible = false;
}

// Changes the order alone: a hidden dialog stays hidden and nothing is logged.
void DGActivateModelessDialog(Int16 dialogId)
{
	DialogState* dialog = FindDialog(dialogId);
	if (dialog != nullptr && !dialog->modal)
		BringToFront(dialogId);
}

Int16 DGIsModelessDialogVisible(Int16 dialogId)
{
	DialogState* dialog = FindDialog(dialogId);
	return dialog != nullptr && !dialog->modal && dialog->visible ? 1 : 0;
}

void DGGetDialogSize(Int16 dialogId, Int16, Int16* width, Int16* height)
{
	DialogState* dialog = FindDialog(dialogId);
	if (width != nullptr)
		*width = dialog == nullptr ? 0 : dialog->width;
	if (height != nullptr)
		*height = dialog == nullptr ? 0 : dialog->height;
}

// Raises a size below the minimum to it, as a Resize act does, but sends no grow message.
void DGSetDialogSize(Int16 dialogId, Int32, Int16 width, Int16 height, Int16, bool)
{
	if (DialogState* dialog = FindDialog(dialogId)) {
		dialog->width = width < dialog->minWidth ? dialog->minWidth : width;
		dialog->height = height < dialog->minHeight ? dialog->minHeight : height;
	}
}

// Leaves the present size as it is; the minimum takes effect at the next resize.
void DGSetDialogMinSize(Int16 dialogId, Int16, Int16 width, Int16 height)
{
	if (DialogState* dialog = FindDialog(dialogId)) {
		dialog->minWidth = width;
		dialog->minHeight = height;
	}
}

void DGGetDialogPosition(Int16 dialogId, Int32, Int32, Int16* h, Int16* v)
{
	DialogState* dialog = FindDialog(dialogId);
	if (h != nullptr)
		*h = dialog == nullptr ? 0 : dialog->h;
	if (v != nullptr)
		*v = dialog == nullptr ? 0 : dialog->v;
}

void DGSetDialogPosition(Int16 dialogId, Int32, Int32, Int16 h, Int16 v)
{
	if (DialogState* dialog = FindDialog(dialogId)) {
		dialog->h = h;
		dialog->v = v;
	}
}

GS::UniString DGGetDialogTitle(Int16 dialogId)
{
	DialogState* dialog = FindDialog(dialogId);
	return dialog == nullptr ? GS::UniString() : dialog->title;
}

void DGSetDialogTitle(Int16 dialogId, const GS::UniString& title)
{
	if (DialogState* dialog = FindDialog(dialogId))
		dialog->title = title;
}

// There is no picture to refresh: Describe reads the state afresh each time.
void DGRedrawDialog(Int16)
{
}

// DGMoveGrowItem changes the rectangle at once, so nothing has to be collected between begin and
// end.
void DGBeginMoveGrowItems(Int16)
{
}

void DGEndMoveGrowItems(Int16)
{
}

void DGGetItemRect(Int16 dialogId, Int16 item, Int16* left, Int16* top, Int16* right, Int16* bottom)
{
	ItemState* state = FindItem(dialogId, item);
	if (left != nullptr)
		*left = state == nullptr ? 0 : state->left;
	if (top != nullptr)
		*top = state == nullptr ? 0 : state->top;
	if (right != nullptr)
		*right = state == nullptr ? 0 : state->right;
	if (bottom != nullptr)
		*bottom = state == nullptr ? 0 : state->bottom;
}

void DGMoveGrowItem(Int16 dialogId, Int16 item, Int16 dh, Int16 dv, Int16 growH, Int16 growV)
{
	if (ItemState* state = FindItem(dialogId, item)) {
		state->left = static_cast<Int16>(state->left + dh);
		state->top = static_cast<Int16>(state->top + dv);
		// The far edges take both the move and the growth: an item from 10 to 90 with dh 5 and
		// growH 20 then runs from 15 to 115.
		state->right = static_cast<Int16>(state->right + dh + growH);
		state->bottom = static_cast<Int16>(state->bottom + dv + growV);
	}
}

void DGMoveItem(Int16 dialogId, Int16 item, Int16 dh, Int16 dv)
{
	DGMoveGrowItem(dialogId, item, dh, dv, 0, 0);
}

void DGGrowItem(Int16 dialogId, Int16 item, Int16 dh, Int16 dv)
{
	DGMoveGrowItem(dialogId, item, 0, 0, dh, dv);
}

Int16 DGIsItemEnabled(Int16 dialogId, Int16 item)
{
	ItemState* state = FindItem(dialogId, item);
	return state != nullptr && state->enabled ? 1 : 0;
}

Int16 DGIsItemVisible(Int16 dialogId, Int16 item)
{
	ItemState* state = FindItem(dialogId, item);
	return state != nullptr && state->visible ? 1 : 0;
}

void DGEnableItem(Int16 dialogId, Int16 item)
{
	if (ItemState* state = FindItem(dialogId, item))
		state->enabled = true;
}

void DGDisableItem(Int16 dialogId, Int16 item)
{
	if (ItemState* state = FindItem(dialogId, item))
		state->enabled = false;
}

void DGShowItem(Int16 dialogId, Int16 item)
{
	if (ItemState* state = FindItem(dialogId, item))
		state->visible = true;
}

void DGHideItem(Int16 dialogId, Int16 item)
{
	if (ItemState* state = FindItem(dialogId, item))
		state->visible = false;
}

void DGRedrawItem(Int16, Int16)
{
}

void DGEnableMessage(Int16, Int16, Int16, bool)
{
}

void DGSetFocus(Int16 dialogId, Int16 item)
{
	DialogState* dialog = FindDialog(dialogId);
	// An item number the dialog does not have leaves the focus where it was.
	if (dialog != nullptr && FindItem(dialogId, item) != nullptr)
		dialog->focus = item;
}

void DGSetItemFont(Int16 dialogId, Int16 item, Int32 font)
{
	if (ItemState* state = FindItem(dialogId, item))
		state->font = font;
}

GS::UniString DGGetItemText(Int16 dialogId, Int16 item)
{
	ItemState* state = FindItem(dialogId, item);
	return state == nullptr ? GS::UniString() : state->text;
}

// Sends no change message, unlike a Type act, so a callback can set texts without being called
// again.
void DGSetItemText(Int16 dialogId, Int16 item, const GS::UniString& text)
{
	if (ItemState* state = FindItem(dialogId, item))
		state->text = text;
}

Int32 DGGetItemImageId(Int16 dialogId, Int16 item)
{
	ItemState* state = FindItem(dialogId, item);
	return state == nullptr ? 0 : state->image;
}

void DGSetItemImageId(Int16 dialogId, Int16 item, Int32 image)
{
	if (ItemState* state = FindItem(dialogId, item))
		state->image = image;
}

Int32 DGGetItemValLong(Int16 dialogId, Int16 item)
{
	ItemState* state = FindItem(dialogId, item);
	return state == nullptr ? 0 : state->value;
}

// Like DGSetItemText, this stays silent towards the callback.
void DGSetItemValLong(Int16 dialogId, Int16 item, Int32 value)
{
	if (ItemState* state = FindItem(dialogId, item))
		state->value = value;
}

// The record must have room for 20 bytes. They are cleared, then the Int16 at offset 16 becomes 2
// while an act on a whole subtree is delivered, and 0 otherwise.
void DGGetMousePosition(Int16, void* record)
{
	if (record == nullptr)
		return;
	unsigned char* bytes = static_cast<unsigned char*>(record);
	std::memset(bytes, 0, 20);
	const Int16 flag = State().wholeTree ? 2 : 0;
	std::memcpy(bytes + 16, &flag, sizeof flag);
}

namespace DGTest {

void QueueDialogAct(Int16 resourceId, const DialogAct& act)
{
	State().queued[resourceId].push_back(act);
}

// Counts the acts still waiting for all resources together; a rest at the end of a run shows that
// a script was not played out.
std::size_t QueuedActs()
{
	std::size_t count = 0;
	for (const auto& entry : State().queued)
		count += entry.second.size();
	return count;
}

// Plays the act at once, past the queue, and closes the dialog if the act asks for it. The answer
// tells whether the target was found, so a refused act gives true; for a missing target no failure
// is noted here.
bool Perform(Int16 dialogId, const DialogAct& act)
{
	Int16 value = 0;
	bool known = false;
	if (Play(dialogId, act, value, known))
		CloseDialog(dialogId, value);
	return known;
}

// Goes from a resource id to a dialog id. The search starts at the front, so of two dialogs made
// from one resource the front one is found; hidden ones count too.
Int16 FindDialog(Int16 resourceId)
{
	const std::vector<Int16>& order = State().zOrder;
	for (auto at = order.rbegin(); at != order.rend(); ++at) {
		if (DGInternal::FindDialog(*at)->resourceId == resourceId)
			return *at;
	}
	return 0;
}

// A modal dialog comes first even if a modeless one lies in front of it, and even before it is
// shown, such as during its init message. Without one, the frontmost visible dialog is the answer,
// and 0 if there is none.
Int16 FrontDialog()
{
	const std::vector<Int16>& order = State().zOrder;
	for (auto at = order.rbegin(); at != order.rend(); ++at) {
		if (DGInternal::FindDialog(*at)->modal)
			return *at;
	}
	for (auto at = order.rbegin(); at != order.rend(); ++at) {
		if (DGInternal::FindDialog(*at)->visible)
			return *at;
	}
	return 0;
}

// One line for the dialog at depth 0, its items at 1 and tree items from 2; empty for an unknown
// dialog.
std::vector<DialogLine> Describe(Int16 dialogId)
{
	std::vector<DialogLine> lines;
	const DialogState* dialog = DGInternal::FindDialog(dialogId);
	if (dialog == nullptr)
		return lines;
	lines.push_back(DialogLine{0, Name(*dialog) + " shown " + (dialog->modal ? "modal" : "modeless") + " " +
									  Quoted(dialog->title.ToCStr()) + " " + std::to_string(dialog->width) + " x " +
									  std::to_string(dialog->height)});
	for (std::size_t i = 0; i < dialog->items.size(); ++i) {
		const ItemState& item = dialog->items[i];
		std::string text = std::to_string(i + 1) + " " + DG::ItemKindName(item.kind);
		// A tree view's content follows in lines of its own, so its item text is left out.
		if (item.kind != DG::ItemKind::TreeView)
			text += " " + Quoted(item.text.ToCStr());
		if (item.kind == DG::ItemKind::CheckBox)
			text += item.value != 0 ? " checked" : " unchecked";
		if (!item.enabled)
			text += " disabled";
		if (!item.visible)
			text += " hidden";
		lines.push_back(DialogLine{1, text});
		if (item.tree)
			DescribeTree(*item.tree, 0, 2, lines);
	}
	return lines;
}

void LogState(Int16 dialogId)
{
	std::vector<DialogLine> lines = Describe(dialogId);
	for (DialogLine& line : lines) {
		line.depth += 1;
		State().log.push_back(line);
	}
	// Not shown again: the first line tells the state after the act.
	if (!lines.empty()) {
		// The first of the lines just added: with 12 lines in the log, 5 of them new, it is index
		// 7.
		std::string& head = State().log[State().log.size() - lines.size()].text;
		// The first match is the one Describe wrote, as it stands before the title; a title that
		// contains the word is left alone. The 7 below is the length of " shown " with both
		// blanks.
		const std::size_t at = head.find(" shown ");
		if (at != std::string::npos)
			head.replace(at, 7, " now ");
	}
}

// Tries the tree views in item order and stops at the first match. When nothing matches, item and
// treeItem are not touched.
bool FindTreePath(Int16 dialogId, const std::string& path, Int16& item, Int32& treeItem)
{
	const DialogState* dialog = DGInternal::FindDialog(dialogId);
	if (dialog == nullptr)
		return false;
	for (std::size_t i = 0; i < dialog->items.size(); ++i) {
		if (!dialog->items[i].tree)
			continue;
		const Int32 found = MatchPath(*dialog->items[i].tree, DG_TVI_ROOT, path);
		if (found != DG_TVI_NONE) {
			item = static_cast<Int16>(i + 1);
			treeItem = found;
			return true;
		}
	}
	return false;
}

const std::vector<DialogLine>& DialogLog()
{
	return State().log;
}

namespace {

// Kept outside ManagerState, so ClearDialogs leaves the hook in place.
std::function<void(const std::string&)>& UnansweredHook()
{
	static std::function<void(const std::string&)> hook;
	return hook;
}

}  // namespace

void SetUnansweredHook(std::function<void(const std::string& prompt)> hook)
{
	UnansweredHook() = std::move(hook);
}

// False when no hook is set; true when one was called and came back. DGAlert and DGModalDialog go
// on with their own fallback either way.
bool Unanswered(const std::string& prompt)
{
	if (!UnansweredHook())
		return false;
	UnansweredHook()(prompt);
	return true;
}

namespace {

std::function<void(const std::string&)>& RefusedHook()
{
	static std::function<void(const std::string&)> hook;
	return hook;
}

}  // namespace

void SetRefusedHook(std::function<void(const std::string& answer)> hook)
{
	RefusedHook() = std::move(hook);
}

// Setting the refused hook is also the switch for strict play: DGAlert and Play ask here before
// they turn an answer or act down.
bool RefusesAnswers()
{
	return static_cast<bool>(RefusedHook());
}

bool Refused(const std::string& answer)
{
	if (!RefusedHook())
		return false;
	RefusedHook()(answer);
	return true;
}

const std::vector<std::string>& DialogFailures()
{
	return State().failures;
}

// Drops the dialogs without a closing message to their callbacks. The hooks and lastId stay, so an
// old id is not handed out again right away.
void ClearDialogs()
{
	ManagerState& state = State();
	state.dialogs.clear();
	state.zOrder.clear();
	state.queued.clear();
	state.log.clear();
	state.failures.clear();
	state.wholeTree = false;
}

// Counts modal and hidden dialogs too, so 0 means that each one made has been closed or cleared.
std::size_t OpenDialogCount()
{
	return State().dialogs.size();
}

}  // namespace DGTest
