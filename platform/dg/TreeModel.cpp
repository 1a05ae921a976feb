/*
 * Keeps a tree as nodes looked up by id, each linked to its parent, its siblings and its first and
 * last child. Id 0 is a hidden root whose children are the top-level items. Public ids pass
 * through Resolve first, which also handles the "last" code. Pre-order, positions and selected
 * positions are caches: Insert and Delete mark them stale, and PreOrder rebuilds them on demand.
 */
#include "platform/dg/TreeModel.h"

#include "platform/dg/TreeView.h"

namespace DGInternal {

TreeModel::TreeModel()
{
	// Creates the root, which Delete never erases, so nodes.at(0) holds from here on.
	nodes[0].expanded = true;
}

Int32 TreeModel::Resolve(Int32 id) const
{
	// In an empty tree this gives DG_TVI_NONE, as for an unknown id.
	if (id == DG_TVI_LAST)
		return LastInOrder();
	return nodes.count(id) != 0 ? id : DG_TVI_NONE;
}

TreeModel::Node* TreeModel::Find(Int32 id)
{
	const Int32 resolved = Resolve(id);
	return resolved == DG_TVI_NONE ? nullptr : &nodes.at(resolved);
}

const TreeModel::Node* TreeModel::Find(Int32 id) const
{
	const Int32 resolved = Resolve(id);
	return resolved == DG_TVI_NONE ? nullptr : &nodes.at(resolved);
}

Int32 TreeModel::Insert(Int32 parentId, Int32 insertAfter)
{
	const Int32 parent = Resolve(parentId);
	if (parent == DG_TVI_NONE)
		return DG_TVI_NONE;
	Int32 after = DG_TVI_NONE;  // none: first place
	if (insertAfter == DG_TVI_BOTTOM || insertAfter == 0) {
		after = nodes.at(parent).lastChild;
	} else if (insertAfter != DG_TVI_TOP) {
		after = Resolve(insertAfter);
		// The reference item has to be a child of the same parent; otherwise nothing is inserted.
		if (after == DG_TVI_NONE || after == 0 || nodes.at(after).parent != parent)
			return DG_TVI_NONE;
	}
	// Ids count up and are not handed out again, so the id of a deleted item does not come to mean
	// a newer one.
	const Int32 id = nextId++;
	Node& node = nodes[id];
	Node& owner = nodes.at(parent);
	node.parent = parent;
	node.previous = after;
	// The follower is read before the links change. Inserting X after A in A, B takes B as next,
	// then sets A's next and B's previous to X.
	node.next = after == DG_TVI_NONE ? owner.firstChild : nodes.at(after).next;
	if (node.previous == DG_TVI_NONE)
		owner.firstChild = id;
	else
		nodes.at(node.previous).next = id;
	if (node.next == DG_TVI_NONE)
		owner.lastChild = id;
	else
		nodes.at(node.next).previous = id;
	orderValid = false;
	return id;
}

void TreeModel::Delete(Int32 idIn)
{
	const Int32 id = Resolve(idIn);
	if (id == DG_TVI_NONE)
		return;
	// The children are gathered first, because erasing the node loses its child links.
	std::vector<Int32> doomed;
	Node& node = nodes.at(id);
	for (Int32 child = node.firstChild; child != DG_TVI_NONE; child = nodes.at(child).next)
		doomed.push_back(child);
	if (id == 0) {
		// Deleting id 0 empties the tree but keeps the root.
		node.firstChild = node.lastChild = DG_TVI_NONE;
	} else {
		Node& owner = nodes.at(node.parent);
		if (node.previous == DG_TVI_NONE)
			owner.firstChild = node.next;
		else
			nodes.at(node.previous).next = node.next;
		if (node.next == DG_TVI_NONE)
			owner.lastChild = node.previous;
		else
			nodes.at(node.next).previous = node.previous;
		nodes.erase(id);
	}
	// Works off a list instead of recursing, so a deep tree does not use up the call stack. Each
	// node's children are queued before it is erased.
	while (!doomed.empty()) {
		const Int32 next = doomed.back();
		doomed.pop_back();
		for (Int32 child = nodes.at(next).firstChild; child != DG_TVI_NONE; child = nodes.at(child).next)
			doomed.push_back(child);
		nodes.erase(next);
	}
	orderValid = false;
}

Int32 TreeModel::NextVisible(Int32 id) const
{
	const Node& node = nodes.at(id);
	if ((id == 0 || node.expanded) && node.firstChild != DG_TVI_NONE)
		return node.firstChild;
	// Climbs until some ancestor has a next sibling: from the last child of A, with B after A, it
	// answers B. Reaching the root means nothing follows.
	for (Int32 at = id; at != 0; at = nodes.at(at).parent) {
		if (nodes.at(at).next != DG_TVI_NONE)
			return nodes.at(at).next;
	}
	return DG_TVI_NONE;
}

Int32 TreeModel::LastVisibleBelow(Int32 id) const
{
	Int32 at = id;
	for (;;) {
		const Node& node = nodes.at(at);
		// The root counts as open whatever its flag, and a collapsed or childless item is its own
		// answer.
		if (node.lastChild == DG_TVI_NONE || (at != 0 && !node.expanded))
			return at == 0 ? DG_TVI_NONE : at;
		at = node.lastChild;
	}
}

Int32 TreeModel::LastInOrder() const
{
	Int32 at = 0;
	// Goes down through collapsed items too, unlike LastVisibleBelow.
	while (nodes.at(at).lastChild != DG_TVI_NONE)
		at = nodes.at(at).lastChild;
	return at == 0 ? DG_TVI_NONE : at;
}

Int32 TreeModel::Related(Int32 idIn, Int16 relation) const
{
	const Int32 id = Resolve(idIn);
	if (id == DG_TVI_NONE)
		return DG_TVI_NONE;
	const Node& node = nodes.at(id);
	switch (relation) {
	case DG_TVG_NEXT: return id == 0 ? DG_TVI_NONE : node.next;
	case DG_TVG_PREVIOUS: return id == 0 ? DG_TVI_NONE : node.previous;
	// A top-level item answers 0, the root, here, whereas DG_TVG_PREVVISIBLE hides the root and
	// answers DG_TVI_NONE.
	case DG_TVG_PARENT: return id == 0 ? DG_TVI_NONE : node.parent;
	case DG_TVG_CHILD: return node.firstChild;
	case DG_TVG_LASTVISIBLE: return LastVisibleBelow(id);
	case DG_TVG_NEXTVISIBLE: return NextVisible(id);
	case DG_TVG_PREVVISIBLE:
		if (id == 0)
			return DG_TVI_NONE;
		if (node.previous != DG_TVI_NONE)
			return LastVisibleBelow(node.previous);
		return node.parent == 0 ? DG_TVI_NONE : node.parent;
	default: return DG_TVI_NONE;
	}
}

void TreeModel::Rebuild() const
{
	order.clear();
	position.clear();
	selectedPositions.clear();
	Int32 at = nodes.at(0).firstChild;
	while (at != DG_TVI_NONE) {
		const Node& node = nodes.at(at);
		// An item's position is its index in order, so selected positions sort in tree order.
		position[at] = order.size();
		if (node.selected)
			selectedPositions.insert(order.size());
		order.push_back(at);
		if (node.firstChild != DG_TVI_NONE) {
			at = node.firstChild;
			continue;
		}
		// Leaves finished subtrees by climbing to the nearest item with a next sibling; arriving
		// at 0 ends the walk.
		while (at != 0 && nodes.at(at).next == DG_TVI_NONE)
			at = nodes.at(at).parent;
		at = at == 0 ? DG_TVI_NONE : nodes.at(at).next;
	}
	orderValid = true;
}

const std::vector<Int32>& TreeModel::PreOrder() const
{
	if (!orderValid)
		Rebuild();
	return order;
}

void TreeModel::Select(Int32 idIn, bool selected)
{
	const Int32 id = Resolve(idIn);
	if (id == DG_TVI_NONE)
		return;
	// Id 0 selects or clears every item at once. The root itself is never marked, and the cache is
	// rebuilt later.
	if (id == 0) {
		for (auto& entry : nodes)
			entry.second.selected = selected && entry.first != 0;
		orderValid = false;
		return;
	}
	nodes.at(id).selected = selected;
	// A valid cache is patched in place. A stale one needs nothing, since Rebuild reads the flags.
	if (orderValid) {
		if (selected)
			selectedPositions.insert(position.at(id));
		else
			selectedPositions.erase(position.at(id));
	}
}

Int32 TreeModel::FirstSelectedFrom(Int32 idIn) const
{
	const Int32 id = Resolve(idIn);
	if (id == DG_TVI_NONE)
		return DG_TVI_NONE;
	// Called for its rebuild: position and selectedPositions may be stale before it.
	PreOrder();
	const std::size_t from = id == 0 ? 0 : position.at(id);
	// The search includes the starting item, so to move on from a selected one a caller has to
	// start at the item after it.
	auto found = selectedPositions.lower_bound(from);
	return found == selectedPositions.end() ? DG_TVI_NONE : order[*found];
}

std::vector<Int32> TreeModel::Selection() const
{
	PreOrder();
	std::vector<Int32> ids;
	ids.reserve(selectedPositions.size());
	for (std::size_t at : selectedPositions)
		ids.push_back(order[at]);
	return ids;
}

}  // namespace DGInternal
