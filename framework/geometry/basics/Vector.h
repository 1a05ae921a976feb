// The framework's owning vector: a contiguous array of element pointers in the host's memory.
//
// The vector owns every element it holds: clearing or destroying it deletes each one through its
// (virtual) destructor, and copying it clones each one through its virtual Clone. A null element is
// allowed and stays null in a copy.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/gsroot/BM.h"
#include "platform/gsroot/GSException.h"
#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/HostNew.h"

namespace morvanix {

template <class T>
class Vector : public GS::HostAllocated {
public:
	using Iterator = T**;
	using ConstIterator = T* const*;
	using iterator = Iterator;
	using const_iterator = ConstIterator;

	// Growing beyond this count throws std::length_error.
	static constexpr UInt32 MaxCount = 1073741823u;

	Vector() = default;
	// Room for the given number of elements (none is created).
	explicit Vector(UInt32 capacity) { Reserve(capacity); }
	Vector(const Vector& other)
	{
		// No destructor runs for a constructor that throws: the storage goes here.
		try {
			CopyFrom(other);
		} catch (...) {
			FreeStorage();
			throw;
		}
	}
	Vector& operator=(const Vector& other)
	{
		if (this != &other) {
			Vector copy(other);
			Swap(copy);
		}
		return *this;
	}
	virtual ~Vector()
	{
		Clear();
		FreeStorage();
	}

	// A new vector holding a clone of every element, in order.
	virtual Vector* Clone() const { return new Vector(*this); }

	UInt32 GetCount() const { return count; }
	UInt32 GetCapacity() const { return capacity; }
	bool IsEmpty() const { return count == 0; }

	// Unchecked access; the index must be below the count.
	T*& operator[](UInt32 index) { return items[index]; }
	T* const& operator[](UInt32 index) const { return items[index]; }
	// Checked access: an index at or beyond the count throws std::out_of_range with an empty message.
	T*& At(UInt32 index)
	{
		CheckIndex(index);
		return items[index];
	}
	T* const& At(UInt32 index) const
	{
		CheckIndex(index);
		return items[index];
	}

	// Makes room for at least the given number of elements without creating any.
	void Reserve(UInt32 wanted)
	{
		if (wanted <= capacity)
			return;
		if (wanted > MaxCount)
			throw std::length_error("vector<T> too long");
		T** fresh = static_cast<T**>(static_cast<void*>(BMAllocatePtr(static_cast<GSSize>(wanted) * sizeof(T*), 0, 0)));
		if (fresh == nullptr)
			throw GS::OutOfMemoryException();
		std::copy(items, items + count, fresh);
		FreeStorage();
		items = fresh;
		capacity = wanted;
	}

	// The vector takes the element in every case: when it cannot be stored (too many elements, no
	// memory) it is deleted before the exception leaves. Never throws while there is spare room.
	void Append(T* item) { Insert(count, item); }
	// Inserts before the element at the index (the count appends).
	void Insert(UInt32 index, T* item)
	{
		if (index > count) {
			delete item;
			throw std::out_of_range("");
		}
		if (count == capacity) {
			try {
				Grow();
			} catch (...) {
				delete item;
				throw;
			}
		}
		std::move_backward(items + index, items + count, items + count + 1);
		items[index] = item;
		++count;
	}

	// Deletes the element at the index and closes the gap.
	void Erase(UInt32 index) { delete Detach(index); }
	// Takes the element at the index out of the vector without deleting it; the caller owns it.
	T* Detach(UInt32 index)
	{
		CheckIndex(index);
		T* item = items[index];
		std::move(items + index + 1, items + count, items + index);
		--count;
		return item;
	}
	// Hands the element to the caller and leaves null in its place.
	T* Release(UInt32 index)
	{
		CheckIndex(index);
		T* item = items[index];
		items[index] = nullptr;
		return item;
	}
	// Forgets every element without deleting it: the caller has taken them all over.
	void ReleaseAll() { count = 0; }

	// Deletes, in one pass and keeping the order of the rest, every element for which the predicate
	// answers true; the predicate sees each element once, from the first to the last. Answers the
	// number of elements deleted.
	template <class Predicate>
	UInt32 RemoveIf(Predicate remove)
	{
		UInt32 kept = 0;
		for (UInt32 i = 0; i < count; ++i) {
			T* item = items[i];
			if (remove(item))
				delete item;
			else
				items[kept++] = item;
		}
		const UInt32 removed = count - kept;
		count = kept;
		return removed;
	}

	// Deletes every element; the storage stays.
	void Clear()
	{
		// Emptied first, so that an element's destructor never sees itself in the vector.
		const UInt32 n = count;
		count = 0;
		for (UInt32 i = 0; i < n; ++i)
			delete items[i];
	}

	void Swap(Vector& other)
	{
		std::swap(items, other.items);
		std::swap(count, other.count);
		std::swap(capacity, other.capacity);
	}

	Iterator begin() { return items; }
	Iterator end() { return items + count; }
	ConstIterator begin() const { return items; }
	ConstIterator end() const { return items + count; }

protected:
	// Clones every element of the other vector onto the end of this one; on failure the clones made so
	// far are deleted before the exception leaves.
	void CopyFrom(const Vector& other)
	{
		const UInt32 start = count;
		try {
			Reserve(count + other.count);
			for (UInt32 i = 0; i < other.count; ++i) {
				const T* item = other.items[i];
				Append(item != nullptr ? item->Clone() : nullptr);
			}
		} catch (...) {
			while (count > start)
				delete items[--count];
			throw;
		}
	}

private:
	void CheckIndex(UInt32 index) const
	{
		if (index >= count)
			throw std::out_of_range("");
	}

	void Grow()
	{
		if (capacity >= MaxCount)
			throw std::length_error("vector<T> too long");
		const UInt32 wanted = capacity < 4 ? 4 : (capacity > MaxCount / 2 ? MaxCount : capacity * 2);
		Reserve(wanted);
	}

	void FreeStorage()
	{
		GSPtr block = static_cast<GSPtr>(static_cast<void*>(items));
		BMKillPtr(&block);
		items = nullptr;
		capacity = 0;
	}

	T** items = nullptr;
	UInt32 count = 0;
	UInt32 capacity = 0;
};

}  // namespace morvanix
