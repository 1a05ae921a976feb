// The memo store of an attribute's host memo block, read and written through one block.
#pragma once

#include "framework/model/memos/MemoStore.h"

struct AttributeMemoRecord;

namespace morvanix {

class AttributeMemoStore : public MemoStore {
public:
	// block: the block (a new zero-filled one when null; GS::OutOfMemoryException when it cannot
	// be had).
	explicit AttributeMemoStore(AttributeMemoRecord* block = nullptr);
	// Unless shared: the host disposes of the block's handles (and zeroes it), and a block the store
	// made is freed. A block given to the store stays its giver's.
	~AttributeMemoStore() override;

	// Slots 9-10 and 41-54 serve the block's fields; every other slot throws BadAllocation.
	GSHandle Get(Int32 slot) const override;
	GSHandle* Address(Int32 slot) override;

	AttributeMemoRecord* GetMemo() const { return memo; }
	bool IsShared() const { return shared; }
	void SetShared(bool value) { shared = value; }

	// The byte position of the field a slot serves (get or address); -1 for none.
	static Int32 FieldOfSlot(Int32 slot);

private:
	static const SlotPair Pairs[8];

	AttributeMemoRecord* memo;
	bool shared = false;
	bool ownsBlock = false;
};

}  // namespace morvanix
