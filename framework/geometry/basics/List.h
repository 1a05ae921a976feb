// The framework's owning list: a doubly linked list of element pointers with an element count.
//
// The list owns every element it holds: clearing or destroying it deletes each one through its
// (virtual) destructor, and copying it clones each one through its virtual Clone. A null element is
// allowed and stays null in a copy.
#pragma once

#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/HostNew.h"

namespace morvanix {

template <class T>
class List : public GS::HostAllocated {
	struct Node : GS::HostAllocated {
		Node* previous;
		Node* next;
		T* item;
	};

	template <class Item>
	class BasicIterator {
	public:
		using iterator_category = std::bidirectional_iterator_tag;
		using value_type = T*;
		using difference_type = std::ptrdiff_t;
		using pointer = Item*;
		using reference = Item&;

		BasicIterator() = default;
		// Any iterator converts to a const one.
		template <class Other, class = std::enable_if_t<std::is_same_v<Item, T* const> && std::is_same_v<Other, T*>>>
		BasicIterator(const BasicIterator<Other>& other) : node(other.node), last(other.last)
		{
		}

		reference operator*() const { return node->item; }
		pointer operator->() const { return &node->item; }
		BasicIterator& operator++()
		{
			node = node->next;
			return *this;
		}
		BasicIterator operator++(int)
		{
			BasicIterator old = *this;
			node = node->next;
			return old;
		}
		// Stepping back from the end reaches the last element.
		BasicIterator& operator--()
		{
			node = node != nullptr ? node->previous : *last;
			return *this;
		}
		BasicIterator operator--(int)
		{
			BasicIterator old = *this;
			--*this;
			return old;
		}
		bool operator==(const BasicIterator& other) const { return node == other.node; }
		bool operator!=(const BasicIterator& other) const { return node != other.node; }

	private:
		friend class List;
		template <class>
		friend class BasicIterator;
		BasicIterator(Node* node, Node* const* last) : node(node), last(last) {}

		Node* node = nullptr;
		Node* const* last = nullptr;
	};

public:
	using Iterator = BasicIterator<T*>;
	using ConstIterator = BasicIterator<T* const>;
	using iterator = Iterator;
	using const_iterator = ConstIterator;

	// Appending beyond this count throws std::length_error.
	static constexpr UInt32 MaxCount = 1073741822u;

	List() = default;
	List(const List& other) { CopyFrom(other); }
	List& operator=(const List& other)
	{
		if (this != &other) {
			List copy(other);
			Swap(copy);
		}
		return *this;
	}
	virtual ~List() { Clear(); }

	// A new list holding a clone of every element, in order.
	virtual List* Clone() const { return new List(*this); }

	UInt32 GetCount() const { return count; }
	bool IsEmpty() const { return count == 0; }
	// Null when the list is empty.
	T* GetFirst() const { return first != nullptr ? first->item : nullptr; }
	T* GetLast() const { return last != nullptr ? last->item : nullptr; }

	// The list takes the element in every case: when it cannot be linked in (too many elements, no
	// memory) it is deleted before the exception leaves.
	void Append(T* item) { Insert(end(), item); }
	void Prepend(T* item) { Insert(begin(), item); }
	// Links the element in before the position; answers the element's position.
	Iterator Insert(ConstIterator before, T* item)
	{
		Node* node = NewNode(item);
		Node* next = before.node;
		Node* previous = next != nullptr ? next->previous : last;
		node->previous = previous;
		node->next = next;
		(previous != nullptr ? previous->next : first) = node;
		(next != nullptr ? next->previous : last) = node;
		++count;
		return MakeIterator(node);
	}

	// Deletes the element at the position; answers the position after it. The end position holds
	// no element: nothing happens and the end is answered.
	Iterator Erase(ConstIterator position)
	{
		if (position.node == nullptr)
			return end();
		Node* next = position.node->next;
		T* item = Unlink(position.node);
		delete item;
		return MakeIterator(next);
	}
	// Takes the element at the position out of the list without deleting it; the caller owns it.
	// Null at the end position.
	T* Detach(ConstIterator position) { return position.node != nullptr ? Unlink(position.node) : nullptr; }

	// Deletes every element.
	void Clear()
	{
		Node* node = first;
		first = last = nullptr;
		count = 0;
		while (node != nullptr) {
			Node* next = node->next;
			delete node->item;
			delete node;
			node = next;
		}
	}

	void Swap(List& other)
	{
		std::swap(first, other.first);
		std::swap(last, other.last);
		std::swap(count, other.count);
	}

	Iterator begin() { return MakeIterator(first); }
	Iterator end() { return MakeIterator(nullptr); }
	ConstIterator begin() const { return ConstIterator(first, &last); }
	ConstIterator end() const { return ConstIterator(nullptr, &last); }

protected:
	// Clones every element of the other list onto the end of this one; on failure this list is
	// cleared before the exception leaves, so a half-built copy never leaks.
	void CopyFrom(const List& other)
	{
		try {
			for (const Node* node = other.first; node != nullptr; node = node->next)
				Append(node->item != nullptr ? node->item->Clone() : nullptr);
		} catch (...) {
			Clear();
			throw;
		}
	}

	UInt32 count = 0;

private:
	Iterator MakeIterator(Node* node) { return Iterator(node, &last); }

	Node* NewNode(T* item)
	{
		if (count >= MaxCount) {
			delete item;
			throw std::length_error("list<T> too long");
		}
		try {
			Node* node = new Node;
			node->item = item;
			return node;
		} catch (...) {
			delete item;
			throw;
		}
	}

	T* Unlink(Node* node)
	{
		(node->previous != nullptr ? node->previous->next : first) = node->next;
		(node->next != nullptr ? node->next->previous : last) = node->previous;
		--count;
		T* item = node->item;
		delete node;
		return item;
	}

	Node* first = nullptr;
	Node* last = nullptr;
};

}  // namespace morvanix
