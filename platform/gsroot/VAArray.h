// The host's variable-size arrays of plain records (GS::VAArray), 1-based, made and released through
// the host's array manager (GS::vaManager), which counts the arrays alive.
//
// The records live in one relocatable handle of the memory manager: a reference into the array is
// good only until the next Push.
#pragma once

#include <cstring>
#include <type_traits>

#include "platform/gsroot/BM.h"
#include "platform/gsroot/GSException.h"
#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/HostNew.h"

namespace GS {

class VAManager;

template <class T>
class VAArray : public HostAllocated {
	static_assert(std::is_trivially_copyable_v<T>, "VA arrays hold plain records");

public:
	Int32 GetCount() const { return count; }
	bool IsEmpty() const { return count == 0; }

	// Index 1 is the first record; any index outside 1 ... count throws VAIllegalIndexException.
	T& operator[](Int32 index) { return Items()[CheckedOffset(index)]; }
	const T& operator[](Int32 index) const { return Items()[CheckedOffset(index)]; }

	// Appends a copy; throws OutOfMemoryException (the array unchanged) when it cannot grow.
	void Push(const T& record)
	{
		if (count == capacity)
			Grow();
		std::memcpy(Items() + count, &record, sizeof(T));
		++count;
	}

	// Forgets every record; the storage stays.
	void Clear() { count = 0; }

private:
	friend class VAManager;

	VAArray() = default;
	~VAArray() { BMKillHandle(&storage); }
	VAArray(const VAArray&) = delete;
	VAArray& operator=(const VAArray&) = delete;

	T* Items() const { return storage != nullptr ? reinterpret_cast<T*>(*storage) : nullptr; }

	Int32 CheckedOffset(Int32 index) const
	{
		if (index < 1 || index > count)
			throw VAIllegalIndexException();
		return index - 1;
	}

	void Grow()
	{
		constexpr Int32 maxCount = static_cast<Int32>(0x40000000 / sizeof(T));
		if (capacity >= maxCount)
			throw OutOfMemoryException();
		const Int32 wanted = capacity == 0 ? 4 : (capacity > maxCount / 2 ? maxCount : capacity * 2);
		const GSSize bytes = static_cast<GSSize>(wanted) * static_cast<GSSize>(sizeof(T));
		GSHandle grown = storage == nullptr ? BMAllocateHandle(bytes, 0, 0) : BMReallocHandle(storage, bytes, 0, 0);
		if (grown == nullptr)
			throw OutOfMemoryException();
		storage = grown;
		capacity = wanted;
	}

	GSHandle storage = nullptr;
	Int32 count = 0;
	Int32 capacity = 0;
};

// Makes and releases VA arrays and counts those alive.
class VAManager {
public:
	// A new empty array; throws OutOfMemoryException.
	template <class T>
	VAArray<T>* New()
	{
		VAArray<T>* array = new VAArray<T>();
		CountNew();
		return array;
	}

	// Releases the array (its records are plain bytes: whatever they own is the caller's to free
	// first) and sets the holder to null; null does nothing.
	template <class T>
	void Delete(VAArray<T>*& array)
	{
		if (array == nullptr)
			return;
		delete array;
		array = nullptr;
		CountDelete();
	}

	Int64 LiveCount() const;

private:
	void CountNew();
	void CountDelete();

	Int64 live = 0;
};

extern VAManager vaManager;

}  // namespace GS
