/*
 * Holds what the concrete stores share: the slot search, the allocation of zeroed blocks and the
 * one way an unserved slot fails.
 */
#include "framework/model/memos/MemoStore.h"

#include "framework/core/memory/BadAllocation.h"
#include "platform/gsroot/BM.h"
#include "platform/gsroot/GSException.h"

namespace morvanix {

GSHandle MemoStore::Get(Int32) const
{
	Unserved();
}

GSHandle* MemoStore::Address(Int32)
{
	Unserved();
}

const MemoStore::SlotPair& MemoStore::FindPair(const SlotPair* pairs, std::size_t count, Int32 slot, bool address)
{
	// Zero marks a missing slot in the tables, so it must never match a row.
	if (slot > 0) {
		for (std::size_t i = 0; i < count; ++i) {
			if ((address ? pairs[i].address : pairs[i].get) == slot)
				return pairs[i];
		}
	}
	Unserved();
}

void* MemoStore::NewBlock(std::size_t size)
{
	GSPtr block = BMAllocatePtr(static_cast<GSSize>(size), BMFlagClear, 0);
	if (block == nullptr)
		throw GS::OutOfMemoryException();
	return block;
}

void MemoStore::FreeBlock(void* block)
{
	// BMKillPtr takes the pointer's address; the caller's own pointer is not reset.
	GSPtr pointer = static_cast<GSPtr>(block);
	BMKillPtr(&pointer);
}

void MemoStore::Unserved()
{
	throw BadAllocation();
}

}  // namespace morvanix
