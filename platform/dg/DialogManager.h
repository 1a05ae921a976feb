// The dialog manager's dialogs and items, headless. A dialog is made from its layout (typed
// resource 'DLGH' of the add-on's module) and keeps real state: client size, minimum size,
// position, title, visibility, and per item its rectangle, text, value, enabled and visible flags,
// focus, font, image and, for a tree view, its tree (platform/dg/TreeView.h).
//
// Messages to the dialog's callback: 1 when DGModalDialog or DGModelessInit has made the dialog,
// 3 when it closes; the add-on's own calls send nothing else. The scripted user's acts send the
// rest: click 4, double-click 5, check or type (value set, then 6), tree select/add/deselect
// (6 with {Int16 action 1 at 0, Int32 item at 4}), expand/collapse (the item first, then 6 with
// action 3/4; "all" makes DGGetMousePosition's Int16 at 16 answer 2 during the message), resize
// (clamped to the minimum size, then 13 with {phase 1, user 1, dh, dv}), close box (3).
//
// A modal dialog plays the acts queued for its resource id until a click is answered with a value
// other than 0 (then 3 and DGModalDialog answers that value); a modal dialog with no act left
// closes with 0 and counts as a failure, as does an act still queued at the end. A modeless dialog
// opens hidden; a click answered with a value other than 0 closes it.
//
// Dialog id 0 or an id no dialog holds: calls do nothing and answer 0 (or empty).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/UniString.h"

typedef std::uintptr_t DGUserData;
typedef void* DGMessageData;
typedef Int16 (*DGDialCallBack)(Int16 message, Int16 dialogId, Int16 item, DGUserData userData,
								DGMessageData messageData);

// Host message codes.
constexpr Int16 DG_MSG_INIT = 1;
constexpr Int16 DG_MSG_CLOSE = 3;
constexpr Int16 DG_MSG_CLICK = 4;
constexpr Int16 DG_MSG_DOUBLECLICK = 5;
constexpr Int16 DG_MSG_CHANGE = 6;
constexpr Int16 DG_MSG_GROW = 13;
// DGShowModelessDialog's reference meaning "in front of all".
constexpr Int16 DG_TOP_MODAL = -32768;

Int16 DGModalDialog(Int16 resourceId, DGDialCallBack callback, DGUserData userData);
// The new dialog's id (hidden); 0 when the layout cannot be had.
Int16 DGModelessInit(Int16 resourceId, DGDialCallBack callback, DGUserData userData, Int16 flags);
void DGModelessClose(Int16 dialogId);
void DGShowModelessDialog(Int16 dialogId, Int16 reference);
void DGHideModelessDialog(Int16 dialogId);
void DGActivateModelessDialog(Int16 dialogId);
Int16 DGIsModelessDialogVisible(Int16 dialogId);

// Sizes and positions: every kind reads and writes the client area.
void DGGetDialogSize(Int16 dialogId, Int16 kind, Int16* width, Int16* height);
void DGSetDialogSize(Int16 dialogId, Int32 kind, Int16 width, Int16 height, Int16 anchor, bool keepOld);
void DGSetDialogMinSize(Int16 dialogId, Int16 kind, Int16 width, Int16 height);
void DGGetDialogPosition(Int16 dialogId, Int32 kind, Int32 second, Int16* h, Int16* v);
void DGSetDialogPosition(Int16 dialogId, Int32 kind, Int32 second, Int16 h, Int16 v);
GS::UniString DGGetDialogTitle(Int16 dialogId);
void DGSetDialogTitle(Int16 dialogId, const GS::UniString& title);
void DGRedrawDialog(Int16 dialogId);
void DGBeginMoveGrowItems(Int16 dialogId);
void DGEndMoveGrowItems(Int16 dialogId);

// Items (numbered from 1).
void DGGetItemRect(Int16 dialogId, Int16 item, Int16* left, Int16* top, Int16* right, Int16* bottom);
void DGMoveGrowItem(Int16 dialogId, Int16 item, Int16 dh, Int16 dv, Int16 growH, Int16 growV);
void DGMoveItem(Int16 dialogId, Int16 item, Int16 dh, Int16 dv);
void DGGrowItem(Int16 dialogId, Int16 item, Int16 dh, Int16 dv);
Int16 DGIsItemEnabled(Int16 dialogId, Int16 item);
Int16 DGIsItemVisible(Int16 dialogId, Int16 item);
void DGEnableItem(Int16 dialogId, Int16 item);
void DGDisableItem(Int16 dialogId, Int16 item);
void DGShowItem(Int16 dialogId, Int16 item);
void DGHideItem(Int16 dialogId, Int16 item);
void DGRedrawItem(Int16 dialogId, Int16 item);
void DGEnableMessage(Int16 dialogId, Int16 item, Int16 message, bool enable);
void DGSetFocus(Int16 dialogId, Int16 item);
void DGSetItemFont(Int16 dialogId, Int16 item, Int32 font);
GS::UniString DGGetItemText(Int16 dialogId, Int16 item);
void DGSetItemText(Int16 dialogId, Int16 item, const GS::UniString& text);
Int32 DGGetItemImageId(Int16 dialogId, Int16 item);
void DGSetItemImageId(Int16 dialogId, Int16 item, Int32 image);
Int32 DGGetItemValLong(Int16 dialogId, Int16 item);
void DGSetItemValLong(Int16 dialogId, Int16 item, Int32 value);
// Fills a 20-byte record; the Int16 at byte 16 is 2 while an act on the whole tree is delivered.
void DGGetMousePosition(Int16 dialogId, void* record);

namespace DGTest {

// One act of the scripted user.
struct DialogAct {
	enum Kind { Click, DoubleClick, Check, Type, Select, Add, Deselect, Expand, Collapse, Resize, CloseBox };
	Kind kind = Click;
	Int16 item = 0;
	std::string text;	 // Type: the text typed
	Int32 treeItem = 0;	 // tree acts: the tree item
	bool all = false;	 // Expand, Collapse: the whole subtree
	Int16 dh = 0;		 // Resize: the change asked for
	Int16 dv = 0;
};

// A line of what the user saw and did, as the transcript shows it.
struct DialogLine {
	int depth = 0;
	std::string text;
};

// Queues an act for the next modal dialog of that resource (in order).
void QueueDialogAct(Int16 resourceId, const DialogAct& act);
std::size_t QueuedActs();
// Plays an act on an open dialog at once (a modeless one, between the host's acts); false when
// there is no such dialog or item.
bool Perform(Int16 dialogId, const DialogAct& act);

// The dialog of that resource in front, 0 when none is open.
Int16 FindDialog(Int16 resourceId);
// The front dialog: the innermost modal one, else the frontmost visible modeless one; 0 for none.
Int16 FrontDialog();
// What the dialog shows now: title, size, items, trees.
std::vector<DialogLine> Describe(Int16 dialogId);
// Puts what the dialog shows now in the log, one level in (as a dialog shown is logged).
void LogState(Int16 dialogId);
// The tree item of a path of item texts from a top-level item down, joined by "/" (a text may
// hold "/" itself), in any tree view of the dialog: its dialog item and tree item; false for none.
bool FindTreePath(Int16 dialogId, const std::string& path, Int16& item, Int32& treeItem);

// What a scripted user that answers only what its script says does with a prompt it has no answer
// for (an alert, a modal dialog): the hook gets the prompt named ("the error alert \"\" \"text\"",
// "the modal dialog 32513 \"About Zel Rove\"") and is not expected to return (it ends the run).
// Without a hook, or when it returns, the prompt gets its safe default as before. Cleared with an
// empty function; ClearDialogs keeps it.
void SetUnansweredHook(std::function<void(const std::string& prompt)> hook);
// Calls the hook when there is one; false when there is none.
bool Unanswered(const std::string& prompt);
// What it does with an answer no user can give: a button the alert does not show, an act on a
// dialog item that is disabled or hidden, a check of what is no check box, typing into what is no
// edit text. The hook gets the answer and its prompt named ("button 3 of the warning alert \"\"
// \"text\", which it does not show", "click on item 2 \"View\" of the modeless dialog 32514
// \"Zel Annotation\", which is disabled") and is not expected to return; when it returns, the answer
// is not given: the alert takes its first button, as unanswered, and the act is not played (a
// dialog failure). Without a hook the dialog manager is a test's harness and plays what it is
// given, so that a test can reach a handler's own guards.
void SetRefusedHook(std::function<void(const std::string& answer)> hook);
// Whether a hook is set.
bool RefusesAnswers();
// Calls the hook when there is one; false when there is none.
bool Refused(const std::string& answer);

// Every dialog shown and every act played since the last ClearDialogs, and the failures (an
// unscripted modal dialog, a refused act).
const std::vector<DialogLine>& DialogLog();
const std::vector<std::string>& DialogFailures();
// Closes nothing: forgets every dialog, queued act, log line and failure.
void ClearDialogs();
// Dialogs open now.
std::size_t OpenDialogCount();

}  // namespace DGTest
