// The control over a tree view item of a host dialog. The host keeps the tree; the control holds
// only the handle of its root item (made under the host's invisible top on first use) and hands
// out nodes, small handles of host items, and iterators that walk the tree in one of four ways:
// 0 all items depth first (pre-order), 1 the siblings of a level, 2 the selected items in
// pre-order, 3 the host's order of visible items.
//
// Nodes only name host items: once an item is deleted its nodes are stale and nothing notices.
#pragma once

#include <set>

#include "framework/geometry/basics/CadColour.h"
#include "framework/ui/dialogs/DialogControl.h"
#include "framework/ui/dialogs/ViewIterator.h"

namespace morvanix {

class StringSetting;
class TextStyle;

class TreeViewControl : public DialogControl {
public:
	class iterator;

	class Node : public GS::HostAllocated {
	public:
		// At the end exactly when the item is -1.
		Node(const ControlRove& link, Int32 item) : link(link), item(item), end(item == -1) {}
		Node(const Node& other) = default;
		Node& operator=(const Node& other) = default;

		Int32 GetItem() const { return item; }
		bool IsEnd() const { return end; }
		const ControlRove& GetLink() const { return link; }

		String GetText() const;
		void SetText(const String& text);
		void SetText(const Setting& setting);
		// A new setting holding the text; the caller owns it.
		StringSetting* GetNodeText() const;
		CadColour GetColour() const;
		void SetColour(const CadColour& colour);
		// A text style's face bits and colour: bits 1 bold (16), 2 italic (32), 4 underlined (48),
		// anything else plain (0).
		void SetStyle(UInt16 faceBits, const CadColour& colour);
		// The text style's face bits and colour.
		void SetStyle(const TextStyle& style);
		bool IsExpanded() const;
		void SetExpanded(bool expanded);
		bool IsSelected() const;
		void SetSelected(bool selected);
		bool IsTopLevel() const;
		Int32 GetUserData() const;
		void SetUserData(Int32 value);
		void Redraw();

		// One step of the walk; past the last item the node keeps its item and is at the end.
		// Answers whether it is not at the end. At the end already: std::out_of_range.
		bool Step(Int32 mode);
		// One step back; from the end it starts from the item the node still names. No item
		// before: std::out_of_range.
		bool StepBack(Int32 mode);
		// The first item after this item's subtree in the walk (the end when there is none).
		void StepOver(Int32 mode);

		// A new last child (mode 1); at the end when the host refuses it.
		iterator InsertChild();
		iterator ChildrenBegin() const;
		iterator ChildrenEnd() const;
		iterator Parent() const;

	private:
		Int32 Related(Int32 from, Int16 relation) const;
		// The pre-order successor of from with its own subtree left out.
		Int32 AfterSubtree(Int32 from) const;

		ControlRove link;
		Int32 item;
		bool end;
	};

	class iterator : public ViewIterator<Node> {
	public:
		using ViewIterator<Node>::ViewIterator;
		iterator() = default;
		iterator(const ViewIterator<Node>& other) : ViewIterator<Node>(other) {}
	};

	class const_iterator : public ViewIterator<const Node> {
	public:
		using ViewIterator<const Node>::ViewIterator;
		const_iterator() = default;
		bool operator==(const const_iterator& other) const
		{
			const const_iterator copy(other);
			return ViewIterator<const Node>::operator==(copy);
		}
		bool operator!=(const const_iterator& other) const { return !(*this == other); }
	};

	explicit TreeViewControl(const ControlRove& link);
	TreeViewControl(const TreeViewControl& other);
	~TreeViewControl() override;

	// The message handling below, then the control's subscribers.
	bool Publish(Event& event) override;
	TreeViewControl* Clone() const override;
	Setting* MakeSetting(Int16 i, Int16 j) const override;
	void LoadFromSetting(const Setting& setting, Int16 i, Int16 j) override;

	virtual ViewIterator<Node> begin(Int32 mode);
	// The first item of the mode's walk (making the root item when there is none); the end for a
	// mode outside 0-3 or when the host makes no root.
	virtual iterator GetFirst(Int32 mode);
	virtual const_iterator cend() const;
	virtual iterator GetEnd() const;
	virtual ViewIterator<Node> end() const;
	virtual iterator Last(Int32 mode);
	virtual const_iterator MakeIterator(Int32 item, Int32 mode) const;
	virtual iterator MakeIterator(Int32 item, Int32 mode);
	virtual void SelectAll();
	virtual void DeselectAll();
	// The item and its whole subtree; the end stands for the root item.
	virtual void ExpandAll(const iterator& position);
	virtual void CollapseAll(const iterator& position);
	virtual void GetSelection(std::set<iterator>& result, bool selectedOnly, bool inheritSelection,
							  bool includeBranches, bool includeLeaves, const iterator& start);
	virtual Int32 GetItemCount() const;

	// The root item's node; null when the host makes none.
	Node* GetRoot();
	void DeleteRoot();
	void SetRedraw(bool redraw);
	// A new item under the position's parent just before it (at the end: a last child of the root).
	iterator InsertBefore(const iterator& position);
	// Deletes the item with its subtree; answers the first item of the walk after that subtree.
	iterator Erase(const iterator& position);

	// On an item change: when the host marks it as an act on the whole subtree (expand or
	// collapse all), the subtree follows; then the subscribers get the event.
	bool HandleMessage(Event& event);

private:
	Node* root;
};

}  // namespace morvanix
