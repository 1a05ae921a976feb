/*
 * Maps numbered slots to the handle fields of an attribute's memo block through one static table.
 */
#include "framework/model/memos/AttributeMemoStore.h"

#include "platform/api/HostApi.h"
#include "platform/api/MemoRecords.h"

namespace morvanix {

// Each row is byte, get slot, address slot: Get(9) reads the field at byte 56 and Address(10)
// points to it, while Get(10) throws.
const MemoStore::SlotPair AttributeMemoStore::Pairs[8] = {
	{56, 9, 10}, {0, 41, 42}, {4, 43, 44}, {8, 45, 46}, {12, 47, 48}, {44, 49, 50}, {48, 51, 52}, {52, 53, 54},
};

AttributeMemoStore::AttributeMemoStore(AttributeMemoRecord* block) : memo(block)
{
	if (memo == nullptr) {
		memo = static_cast<AttributeMemoRecord*>(NewBlock(sizeof(AttributeMemoRecord)));
		ownsBlock = true;
	}
}

AttributeMemoStore::~AttributeMemoStore()
{
	if (shared)
		return;
	// The handles go first, since their fields lie inside the block that may be freed next.
	HostApi::DisposeHandleBlock(memo);
	if (ownsBlock)
		FreeBlock(memo);
}

GSHandle AttributeMemoStore::Get(Int32 slot) const
{
	return memo->fields[MemoField(static_cast<UInt32>(FindPair(Pairs, slot, false).byte))];
}

GSHandle* AttributeMemoStore::Address(Int32 slot)
{
	return &memo->fields[MemoField(static_cast<UInt32>(FindPair(Pairs, slot, true).byte))];
}

Int32 AttributeMemoStore::FieldOfSlot(Int32 slot)
{
	return FieldOf(Pairs, slot);
}

}  // namespace morvanix
