// An iterator over the items of a view (a tree view's nodes): an owned node, possibly none, and a
// walk mode. It is at the end when it holds no node or its node says it is past the end. Stepping
// and dereferencing at the end raise std::out_of_range with an empty message; two iterators at the
// end are equal whatever items their nodes still name, and an end is less than any other.
#pragma once

#include <stdexcept>
#include <type_traits>

#include "platform/gsroot/GSTypes.h"

namespace morvanix {

template <class NodeType>
class ViewIterator {
public:
	typedef std::remove_const_t<NodeType> Stored;

	ViewIterator() : node(nullptr), mode(0) {}
	// Takes the node.
	ViewIterator(Stored* node, Int32 mode) : node(node), mode(mode) {}
	ViewIterator(const ViewIterator& other) : node(other.node != nullptr ? new Stored(*other.node) : nullptr), mode(other.mode)
	{
	}
	// The copy is made before the held node goes, so assigning an iterator to itself keeps it.
	ViewIterator& operator=(const ViewIterator& other)
	{
		Stored* copy = other.node != nullptr ? new Stored(*other.node) : nullptr;
		delete node;
		node = copy;
		mode = other.mode;
		return *this;
	}
	virtual ~ViewIterator() { delete node; }

	virtual bool operator==(const ViewIterator& other) const
	{
		if (AtEnd() || other.AtEnd())
			return AtEnd() && other.AtEnd();
		return node->GetItem() == other.node->GetItem();
	}
	virtual bool operator!=(const ViewIterator& other) const { return !(*this == other); }
	virtual bool operator<(const ViewIterator& other) const
	{
		if (AtEnd())
			return !other.AtEnd();
		return !other.AtEnd() && node->GetItem() < other.node->GetItem();
	}

	NodeType& operator*() const
	{
		if (AtEnd())
			throw std::out_of_range("");
		return *node;
	}
	NodeType* operator->() const { return &**this; }

	ViewIterator& operator++()
	{
		if (node == nullptr)
			throw std::out_of_range("");
		node->Step(mode);
		return *this;
	}
	ViewIterator& operator--()
	{
		if (node == nullptr)
			throw std::out_of_range("");
		node->StepBack(mode);
		return *this;
	}

	bool AtEnd() const { return node == nullptr || node->IsEnd(); }
	Int32 GetMode() const { return mode; }
	// The node even at the end (null when there is none).
	NodeType* GetNode() const { return node; }

private:
	Stored* node;
	Int32 mode;
};

}  // namespace morvanix
