/*
 * Maps nodes and walks onto the host's tree view calls, which work on 32-bit item handles. No copy
 * of the tree is kept: a walk asks the host for each neighbour as it goes, so it must not step
 * from a deleted handle. The root item is made by the first call that needs it, and the bulk
 * operations recurse from an item over its child iterators. Events go through HandleMessage, which
 * may expand or collapse a subtree before the base class publishes them.
 */
#include "framework/ui/dialogs/TreeViewControl.h"

#include <cstring>
#include <stdexcept>
#include <vector>

#include "framework/core/settings/StringSetting.h"
#include "framework/model/text/TextStyle.h"
#include "framework/ui/events/InterfaceEvent.h"
#include "platform/dg/DialogManager.h"
#include "platform/dg/TreeView.h"

namespace morvanix {

namespace {

// Not to be confused with 0, which as a parent means the invisible top above the top-level items.
constexpr Int32 NoItem = -1;

// Drawing is switched on again however the bulk change ends.
class DrawingOff {
public:
	DrawingOff(Int16 dialogId, Int16 item) : dialogId(dialogId), item(item) { DGTreeViewDisableDraw(dialogId, item); }
	~DrawingOff()
	{
		// Drawing has to be on again before the redraw, so that the changes made meanwhile appear.
		DGTreeViewEnableDraw(dialogId, item);
		DGRedrawItem(dialogId, item);
	}
	DrawingOff(const DrawingOff&) = delete;
	DrawingOff& operator=(const DrawingOff&) = delete;

private:
	Int16 dialogId;
	Int16 item;
};

}  // namespace

Int32 TreeViewControl::Node::Related(Int32 from, Int16 relation) const
{
	return DGTreeViewGetItem(link.GetDialogId(), static_cast<Int16>(link.GetItem()), from, relation);
}

String TreeViewControl::Node::GetText() const
{
	return String(DGTreeViewGetItemText(link.GetDialogId(), static_cast<Int16>(link.GetItem()), item));
}

void TreeViewControl::Node::SetText(const String& text)
{
	DGTreeViewSetItemText(link.GetDialogId(), static_cast<Int16>(link.GetItem()), item, text.ToUniString());
}

void TreeViewControl::Node::SetText(const Setting& setting)
{
	String text;
	SetText(setting.GetText(text));
}

StringSetting* TreeViewControl::Node::GetNodeText() const
{
	return new StringSetting(GetText());
}

CadColour TreeViewControl::Node::GetColour() const
{
	UInt16 red = 0, green = 0, blue = 0;
	DGTreeViewGetItemColor(link.GetDialogId(), static_cast<Int16>(link.GetItem()), item, &red, &green, &blue);
	return CadColour(red, green, blue);
}

void TreeViewControl::Node::SetColour(const CadColour& colour)
{
	UInt16 red = 0, green = 0, blue = 0;
	colour.GetChannels(red, green, blue);
	DGTreeViewSetItemColor(link.GetDialogId(), static_cast<Int16>(link.GetItem()), item, red, green, blue);
}

void TreeViewControl::Node::SetStyle(UInt16 faceBits, const CadColour& colour)
{
	// The bits are compared as one whole value: 3, bold and italic together, matches no case and
	// stays plain.
	Int32 style = DG_IS_PLAIN;
	if (faceBits == 1)
		style = DG_IS_BOLD;
	else if (faceBits == 2)
		style = DG_IS_ITALIC;
	else if (faceBits == 4)
		style = DG_IS_UNDERLINE;
	DGTreeViewSetItemStyle(link.GetDialogId(), static_cast<Int16>(link.GetItem()), item, style);
	SetColour(colour);
}

void TreeViewControl::Node::SetStyle(const TextStyle& style)
{
	SetStyle(style.styleBits, style.GetColour());
}

bool TreeViewControl::Node::IsExpanded() const
{
	return DGTreeViewIsItemExpanded(link.GetDialogId(), static_cast<Int16>(link.GetItem()), item) != 0;
}

void TreeViewControl::Node::SetExpanded(bool expanded)
{
	if (expanded)
		DGTreeViewExpandItem(link.GetDialogId(), static_cast<Int16>(link.GetItem()), item);
	else
		DGTreeViewCollapseItem(link.GetDialogId(), static_cast<Int16>(link.GetItem()), item);
}

bool TreeViewControl::Node::IsSelected() const
{
	// The host searches for a selected item from this one onwards, so an answer naming a different
	// item means this one is not selected.
	return DGTreeViewGetSelected(link.GetDialogId(), static_cast<Int16>(link.GetItem()), item) == item;
}

void TreeViewControl::Node::SetSelected(bool selected)
{
	if (selected)
		DGTreeViewSelectItem(link.GetDialogId(), static_cast<Int16>(link.GetItem()), item);
	else
		DGTreeViewDeselectItem(link.GetDialogId(), static_cast<Int16>(link.GetItem()), item);
}

bool TreeViewControl::Node::IsTopLevel() const
{
	return Related(item, DG_TVG_PARENT) == 0;
}

Int32 TreeViewControl::Node::GetUserData() const
{
	return DGTreeViewGetItemUserData(link.GetDialogId(), static_cast<Int16>(link.GetItem()), item);
}

void TreeViewControl::Node::SetUserData(Int32 value)
{
	DGTreeViewSetItemUserData(link.GetDialogId(), static_cast<Int16>(link.GetItem()), item, value);
}

void TreeViewControl::Node::Redraw()
{
	DGTreeViewRedrawItem(link.GetDialogId(), static_cast<Int16>(link.GetItem()), item);
}

// Takes the next sibling, or climbs until an ancestor has one. If A holds B and C, and B holds D,
// then from D there is no sibling, the climb reaches B and the answer is C; from C it climbs
// through A to the top and answers NoItem, provided A has no next sibling.
Int32 TreeViewControl::Node::AfterSubtree(Int32 from) const
{
	for (Int32 at = from;;) {
		const Int32 next = Related(at, DG_TVG_NEXT);
		if (next != NoItem)
			return next;
		const Int32 parent = Related(at, DG_TVG_PARENT);
		if (parent == 0 || parent == NoItem)
			return NoItem;
		at = parent;
	}
}

bool TreeViewControl::Node::Step(Int32 mode)
{
	if (end || item == NoItem)
		throw std::out_of_range("");
	Int32 next = NoItem;
	switch (mode) {
	case 0:
	case 2:
		// Pre-order goes down first: the first child, and only for a childless item whatever
		// follows its subtree.
		next = Related(item, DG_TVG_CHILD);
		if (next == NoItem)
			next = AfterSubtree(item);
		// The selection is asked only from an item the pre-order step found.
		if (mode == 2 && next != NoItem)
			next = DGTreeViewGetSelected(link.GetDialogId(), static_cast<Int16>(link.GetItem()), next);
		break;
	case 1: next = Related(item, DG_TVG_NEXT); break;
	case 3: next = Related(item, DG_TVG_NEXTVISIBLE); break;
	default: break;
	}
	// Only the flag changes at the end, so the node still names the last item it stood on. An
	// unknown mode also lands here and ends the walk.
	if (next == NoItem)
		end = true;
	else
		item = next;
	return !end;
}

void TreeViewControl::Node::StepOver(Int32 mode)
{
	if (end || item == NoItem)
		throw std::out_of_range("");
	Int32 next = NoItem;
	switch (mode) {
	case 0:
	case 2:
	case 3:
		// The visible order shares this path because the host's next visible item may be a child
		// of this one, which is inside the subtree to be skipped.
		next = AfterSubtree(item);
		if (mode == 2 && next != NoItem)
			next = DGTreeViewGetSelected(link.GetDialogId(), static_cast<Int16>(link.GetItem()), next);
		break;
	case 1: next = Related(item, DG_TVG_NEXT); break;
	default: break;
	}
	if (next == NoItem)
		end = true;
	else
		item = next;
}

// Unlike Step, this works on a node at the end. The new item is stored only after the check for
// NoItem, so a step that throws leaves the node as it was.
bool TreeViewControl::Node::StepBack(Int32 mode)
{
	Int32 previous = NoItem;
	switch (mode) {
	case 0:
		previous = Related(item, DG_TVG_PREVIOUS);
		if (previous == NoItem) {
			const Int32 parent = Related(item, DG_TVG_PARENT);
			// A first child is preceded by its parent, but the invisible top is not an item of the
			// walk.
			previous = parent == 0 ? NoItem : parent;
		} else {
			// The item before is the last and deepest one under the previous sibling. If that
			// sibling A holds X and Y, and Y holds Z, the loop takes X, moves on to Y, goes down
			// to Z and stops there.
			for (Int32 child = Related(previous, DG_TVG_CHILD); child != NoItem; child = Related(previous, DG_TVG_CHILD)) {
				for (Int32 next = Related(child, DG_TVG_NEXT); next != NoItem; next = Related(child, DG_TVG_NEXT))
					child = next;
				previous = child;
			}
		}
		break;
	case 1: previous = Related(item, DG_TVG_PREVIOUS); break;
	case 2: {
		const Int16 dialogId = link.GetDialogId();
		const Int16 treeItem = static_cast<Int16>(link.GetItem());
		const Int32 count = DGTreeViewGetSelCount(dialogId, treeItem);
		if (count <= 0)
			break;
		std::vector<Int32> selection(static_cast<std::size_t>(count), NoItem);
		const Int32 got = DGTreeViewGetSelItems(dialogId, treeItem, selection.data(), count);
		// Cut to the number the host says it filled in; a negative answer counts as an empty list.
		selection.resize(static_cast<std::size_t>(got > 0 ? got : 0));
		if (selection.empty())
			break;
		std::size_t at = 0;
		while (at < selection.size() && selection[at] != item)
			++at;
		// An item outside the selection goes to the last selected one, which Last relies on. With
		// 5, 8 and 9 selected, 8 leads to 5, 7 leads to 9, and 5 has nothing before it and throws.
		if (at == selection.size())
			previous = selection.back();
		else if (at > 0)
			previous = selection[at - 1];
		break;
	}
	case 3:
		// This mode treats the end differently: it goes to the last visible item itself, not to
		// the one before the item the node still names.
		previous = end || item == NoItem ? Related(0, DG_TVG_LASTVISIBLE) : Related(item, DG_TVG_PREVVISIBLE);
		break;
	default: break;
	}
	if (previous == NoItem)
		throw std::out_of_range("");
	item = previous;
	end = false;
	return true;
}

TreeViewControl::iterator TreeViewControl::Node::InsertChild()
{
	const Int32 added = DGTreeViewInsertItem(link.GetDialogId(), static_cast<Int16>(link.GetItem()), item, DG_TVI_BOTTOM);
	return iterator(new Node(link, added), 1);
}

TreeViewControl::iterator TreeViewControl::Node::ChildrenBegin() const
{
	return iterator(new Node(link, Related(item, DG_TVG_CHILD)), 1);
}

TreeViewControl::iterator TreeViewControl::Node::ChildrenEnd() const
{
	// The node names the first child, so the end flag is set by hand. Iterators at the end compare
	// equal whatever they name, so for a childless item ChildrenBegin equals this and loops do not
	// run.
	Node* node = new Node(link, Related(item, DG_TVG_CHILD));
	node->end = true;
	return iterator(node, 1);
}

// For a top-level item the result names 0, the invisible top, and is not at the end; IsTopLevel
// tells the two cases apart.
TreeViewControl::iterator TreeViewControl::Node::Parent() const
{
	return iterator(new Node(link, Related(item, DG_TVG_PARENT)), 1);
}

TreeViewControl::TreeViewControl(const ControlRove& link) : DialogControl(link, 1, 1), root(nullptr)
{
}

// Each copy owns its own node object, so each destructor can delete one, but both nodes name the
// same item in the host.
TreeViewControl::TreeViewControl(const TreeViewControl& other)
	: DialogControl(other), root(other.root != nullptr ? new Node(*other.root) : nullptr)
{
}

// Frees the handle object only; the host's root item stays, and DeleteRoot is what removes it.
TreeViewControl::~TreeViewControl()
{
	delete root;
}

bool TreeViewControl::Publish(Event& event)
{
	return HandleMessage(event);
}

TreeViewControl* TreeViewControl::Clone() const
{
	return new TreeViewControl(*this);
}

Setting* TreeViewControl::MakeSetting(Int16, Int16) const
{
	return nullptr;
}

void TreeViewControl::LoadFromSetting(const Setting&, Int16, Int16)
{
}

// The root is inserted directly under the invisible top and then remembered. A refused insertion
// is not remembered, so the next call tries again.
TreeViewControl::Node* TreeViewControl::GetRoot()
{
	if (root == nullptr) {
		const Int32 item = DGTreeViewInsertItem(GetDialogId(), GetItemId(), 0, 0);
		if (item != NoItem)
			root = new Node(link, item);
	}
	return root;
}

void TreeViewControl::DeleteRoot()
{
	if (root == nullptr)
		return;
	// The host item goes first because its handle is read from the node. With the pointer back at
	// null, the next GetRoot makes a new root item.
	DGTreeViewDeleteItem(GetDialogId(), GetItemId(), root->GetItem());
	delete root;
	root = nullptr;
}

ViewIterator<TreeViewControl::Node> TreeViewControl::begin(Int32 mode)
{
	return GetFirst(mode);
}

// Modes 0 and 3 start at the root item itself, mode 1 at its first child, mode 2 at the first
// selected item from the root onwards. When the host finds none, the new node holds -1 and the
// iterator is at the end.
TreeViewControl::iterator TreeViewControl::GetFirst(Int32 mode)
{
	Node* top = GetRoot();
	if (top == nullptr)
		return GetEnd();
	Int32 first = NoItem;
	switch (mode) {
	case 0:
	case 3: first = top->GetItem(); break;
	case 1: first = DGTreeViewGetItem(GetDialogId(), GetItemId(), top->GetItem(), DG_TVG_CHILD); break;
	case 2: first = DGTreeViewGetSelected(GetDialogId(), GetItemId(), top->GetItem()); break;
	default: return GetEnd();
	}
	return iterator(new Node(link, first), mode);
}

TreeViewControl::const_iterator TreeViewControl::cend() const
{
	return const_iterator(new Node(link, NoItem), 0);
}

TreeViewControl::iterator TreeViewControl::GetEnd() const
{
	return iterator(new Node(link, NoItem), 0);
}

ViewIterator<TreeViewControl::Node> TreeViewControl::end() const
{
	return GetEnd();
}

TreeViewControl::iterator TreeViewControl::Last(Int32 mode)
{
	if (firstLimit <= 0)
		return GetEnd();
	switch (mode) {
	case 0:
	// The node carries the DG_TVI_LAST constant, not a looked-up handle, so GetItem answers the
	// constant.
	case 3: return iterator(new Node(link, DG_TVI_LAST), mode);
	// Walks all children of the root and keeps the last handle; without children it stays NoItem,
	// which makes the result an end.
	case 1: {
		Int32 last = NoItem;
		for (iterator at = GetFirst(1); !at.AtEnd(); ++at)
			last = at->GetItem();
		return iterator(new Node(link, last), mode);
	}
	case 2: {
		// When the constant is not among the selected handles, StepBack falls to the last of them.
		// With nothing selected it throws, which here becomes the end.
		Node node(link, DG_TVI_LAST);
		if (!node.IsSelected()) {
			try {
				node.StepBack(2);
			} catch (const std::out_of_range&) {
				return GetEnd();
			}
		}
		return iterator(new Node(link, node.GetItem()), mode);
	}
	default: return GetEnd();
	}
}

TreeViewControl::const_iterator TreeViewControl::MakeIterator(Int32 item, Int32 mode) const
{
	return const_iterator(new Node(link, item), mode);
}

TreeViewControl::iterator TreeViewControl::MakeIterator(Int32 item, Int32 mode)
{
	return iterator(new Node(link, item), mode);
}

void TreeViewControl::SelectAll()
{
	DGTreeViewSelectItem(GetDialogId(), GetItemId(), 0);
}

void TreeViewControl::DeselectAll()
{
	DGTreeViewDeselectItem(GetDialogId(), GetItemId(), 0);
}

void TreeViewControl::ExpandAll(const iterator& position)
{
	const iterator at = position.AtEnd() ? GetFirst(0) : position;
	if (at.AtEnd())
		return;
	DGTreeViewExpandItem(GetDialogId(), GetItemId(), at->GetItem());
	const iterator stop = at->ChildrenEnd();
	// A child inside this loop is not at the end, so the recursive call cannot fall back to the
	// root item.
	for (iterator child = at->ChildrenBegin(); child != stop; ++child)
		ExpandAll(MakeIterator(child->GetItem(), 1));
}

void TreeViewControl::CollapseAll(const iterator& position)
{
	const iterator at = position.AtEnd() ? GetFirst(0) : position;
	if (at.AtEnd())
		return;
	DGTreeViewCollapseItem(GetDialogId(), GetItemId(), at->GetItem());
	const iterator stop = at->ChildrenEnd();
	for (iterator child = at->ChildrenBegin(); child != stop; ++child)
		CollapseAll(MakeIterator(child->GetItem(), 1));
}

// Collects into a set ordered by host handle, not by tree order, and an item met twice is kept
// once. The root item is only a starting point and is not added. Asking for the root may create
// it, even when the walk starts elsewhere.
void TreeViewControl::GetSelection(std::set<iterator>& result, bool selectedOnly, bool inheritSelection,
								   bool includeBranches, bool includeLeaves, const iterator& start)
{
	Node* top = GetRoot();
	const bool fromRoot = start.AtEnd() || (top != nullptr && start->GetItem() == top->GetItem());
	bool parentSelected = false;
	iterator owner;
	if (fromRoot) {
		if (top == nullptr)
			return;
		owner = MakeIterator(top->GetItem(), 0);
		if (owner->ChildrenBegin() == owner->ChildrenEnd())
			return;
	} else {
		owner = start;
		// With no other flag set, a selected item stands for its whole subtree: it is added and
		// its descendants are not looked at.
		const bool onlySelected = selectedOnly && !inheritSelection && !includeBranches && !includeLeaves;
		const bool hasChildren = start->ChildrenBegin() != start->ChildrenEnd();
		if (!selectedOnly || start->IsSelected()) {
			if (onlySelected || (includeLeaves && !hasChildren) || (includeBranches && hasChildren))
				result.insert(MakeIterator(start->GetItem(), start.GetMode()));
			if (onlySelected)
				return;
		}
	}
	parentSelected = owner->IsSelected();
	// Below a selected owner, inheritSelection drops the selection test for the whole subtree.
	// With selectedOnly, inheritSelection and includeLeaves, a selected branch is not added
	// itself, but its unselected leaves are.
	const bool childSelectedOnly = inheritSelection && parentSelected ? false : selectedOnly;
	const iterator stop = owner->ChildrenEnd();
	for (iterator child = owner->ChildrenBegin(); child != stop; ++child)
		GetSelection(result, childSelectedOnly, inheritSelection, includeBranches, includeLeaves,
					 MakeIterator(child->GetItem(), 0));
}

Int32 TreeViewControl::GetItemCount() const
{
	return DGTreeViewGetItemCount(GetDialogId(), GetItemId());
}

// Switching drawing on asks for no redraw here, unlike DrawingOff.
void TreeViewControl::SetRedraw(bool redraw)
{
	if (redraw)
		DGTreeViewEnableDraw(GetDialogId(), GetItemId());
	else
		DGTreeViewDisableDraw(GetDialogId(), GetItemId());
}

TreeViewControl::iterator TreeViewControl::InsertBefore(const iterator& position)
{
	if (position.AtEnd()) {
		Node* top = GetRoot();
		return top == nullptr ? GetEnd() : top->InsertChild();
	}
	const Int32 item = position->GetItem();
	const Int32 parent = DGTreeViewGetItem(GetDialogId(), GetItemId(), item, DG_TVG_PARENT);
	// The host inserts after a given sibling, so the new item goes after the previous one. Among A
	// and C, inserting before C means after A; inserting before A finds no previous sibling and
	// uses DG_TVI_TOP.
	Int32 previous = DGTreeViewGetItem(GetDialogId(), GetItemId(), item, DG_TVG_PREVIOUS);
	if (previous == NoItem)
		previous = DG_TVI_TOP;
	const Int32 added = DGTreeViewInsertItem(GetDialogId(), GetItemId(), parent, previous);
	if (added == NoItem)
		return GetEnd();
	return iterator(new Node(link, added), position.GetMode());
}

TreeViewControl::iterator TreeViewControl::Erase(const iterator& position)
{
	if (position.AtEnd() || position.GetNode()->GetItem() == NoItem)
		throw std::out_of_range("");
	// The successor is found on a copy and before the deletion, while the host can still answer
	// for the item. If nothing follows, the result is at the end but its node still names the
	// deleted item.
	iterator next(position);
	// Past the whole subtree: a step into it would name an item about to be deleted.
	next.GetNode()->StepOver(next.GetMode());
	const Int32 item = position->GetItem();
	// The remembered root must go along with its item, or GetRoot would keep handing out a deleted
	// handle.
	if (root != nullptr && root->GetItem() == item) {
		delete root;
		root = nullptr;
	}
	DGTreeViewDeleteItem(GetDialogId(), GetItemId(), item);
	return next;
}

bool TreeViewControl::HandleMessage(Event& event)
{
	InterfaceEvent* changed = dynamic_cast<InterfaceEvent*>(&event);
	if (changed != nullptr && changed->GetMessage() == 6) {
		unsigned char mouse[20] = {};
		DGGetMousePosition(GetDialogId(), mouse);
		Int16 flag = 0;
		std::memcpy(&flag, mouse + 16, sizeof flag);
		if (flag == 2) {
			// Lives only to the end of this block, so drawing is on again before the subscribers
			// get the event.
			DrawingOff drawing(GetDialogId(), GetItemId());
			const unsigned char* data = static_cast<const unsigned char*>(changed->GetMessageData());
			Int16 action = 0;
			Int32 item = 0;
			if (data != nullptr) {
				// The action is read from the start of the block and the item handle from byte 4;
				// memcpy needs no alignment of the block.
				std::memcpy(&action, data, sizeof action);
				std::memcpy(&item, data + 4, sizeof item);
			}
			if (data != nullptr && item != 0) {
				// Looks for the item from the root on; a handle the walk does not reach is
				// ignored.
				for (iterator at = GetFirst(0); !at.AtEnd(); ++at) {
					if (at->GetItem() != item)
						continue;
					if (action == 3)
						ExpandAll(at);
					else if (action == 4)
						CollapseAll(at);
					break;
				}
			}
		}
	}
	// Named explicitly, because the virtual Publish would come straight back here. The result is
	// that of the base class, whether or not a subtree was changed.
	return DialogControl::Publish(event);
}

}  // namespace morvanix
