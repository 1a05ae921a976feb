// What a memo part reads and writes of a host memo block: each handle field of the block through
// a pair of numbered slots, "get" (the field's value, read) and "address" (where the field is, so
// that a part can allocate, replace or free its handle). The base serves no slot.
#pragma once

#include <cstddef>

#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class MemoStore {
public:
	// Slots are numbered 1 to SlotCount.
	static constexpr Int32 SlotCount = 97;

	MemoStore() = default;
	MemoStore(const MemoStore&) = delete;
	MemoStore& operator=(const MemoStore&) = delete;
	virtual ~MemoStore() = default;

	// The value of the field of a get slot; an unserved slot throws BadAllocation.
	virtual GSHandle Get(Int32 slot) const;
	// The address of the field of an address slot; an unserved slot throws BadAllocation.
	virtual GSHandle* Address(Int32 slot);

protected:
	// One field and its two slots (0: no such slot).
	struct SlotPair {
		Int32 byte;
		Int32 get;
		Int32 address;
	};
	// The pair serving the slot as a get (or address) slot; BadAllocation when none does.
	template <std::size_t N>
	static const SlotPair& FindPair(const SlotPair (&pairs)[N], Int32 slot, bool address)
	{
		return FindPair(pairs, N, slot, address);
	}
	static const SlotPair& FindPair(const SlotPair* pairs, std::size_t count, Int32 slot, bool address);
	// The byte position of the field a slot serves; -1 for none.
	template <std::size_t N>
	static Int32 FieldOf(const SlotPair (&pairs)[N], Int32 slot)
	{
		for (const SlotPair& pair : pairs) {
			if (slot > 0 && (pair.get == slot || pair.address == slot))
				return pair.byte;
		}
		return -1;
	}
	[[noreturn]] static void Unserved();
	// A new zero-filled block of host memory; GS::OutOfMemoryException when there is none.
	static void* NewBlock(std::size_t size);
	static void FreeBlock(void* block);
};

}  // namespace morvanix
