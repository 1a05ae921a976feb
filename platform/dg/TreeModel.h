// The tree of one tree view item: its items by id, each with its parent, children in order, text,
// colour, style, user value and expanded and selected flags. Selection questions go through a
// pre-order numbering of the items that is rebuilt only when the tree's shape has changed since.
#pragma once

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/UniString.h"

namespace DGInternal {

class TreeModel {
public:
	struct Node {
		Int32 parent = 0;
		// Sibling and child links (-1: none), so every relation is one step.
		Int32 previous = -1;
		Int32 next = -1;
		Int32 firstChild = -1;
		Int32 lastChild = -1;
		GS::UniString text;
		UInt16 red = 0;
		UInt16 green = 0;
		UInt16 blue = 0;
		Int32 style = 0;
		Int32 userData = 0;
		bool expanded = false;
		bool selected = false;
	};

	TreeModel();

	// The item's id when it is there (the last-item code names the last item in pre-order); 0 for
	// the top; -1 otherwise.
	Int32 Resolve(Int32 id) const;
	Node* Find(Int32 id);
	const Node* Find(Int32 id) const;

	Int32 Insert(Int32 parent, Int32 insertAfter);
	void Delete(Int32 id);
	Int32 Related(Int32 id, Int16 relation) const;
	Int32 Count() const { return static_cast<Int32>(nodes.size()) - 1; }

	void Select(Int32 id, bool selected);
	Int32 FirstSelectedFrom(Int32 id) const;
	std::vector<Int32> Selection() const;
	// Every item in pre-order (the top left out).
	const std::vector<Int32>& PreOrder() const;

	bool drawEnabled = true;

private:
	Int32 LastInOrder() const;
	Int32 NextVisible(Int32 id) const;
	Int32 LastVisibleBelow(Int32 id) const;
	void Rebuild() const;

	std::unordered_map<Int32, Node> nodes;
	Int32 nextId = 16;

	mutable bool orderValid = false;
	mutable std::vector<Int32> order;
	mutable std::unordered_map<Int32, std::size_t> position;
	mutable std::set<std::size_t> selectedPositions;
};

}  // namespace DGInternal
