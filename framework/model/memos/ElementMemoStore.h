// The memo store of an element's host memo block. It writes into one block (memo) and reads from
// the same block or from a second one given at construction (source).
#pragma once

#include "framework/model/memos/MemoStore.h"

struct ElementMemoRecord;

namespace morvanix {

class ElementMemoStore : public MemoStore {
public:
	// The polygon's fields: coordinates, contour ends, arcs, vertex ids, per-vertex doubles.
	static constexpr Int32 CoordinatesGet = 1, CoordinatesAddress = 2;
	static constexpr Int32 ContourEndsGet = 3, ContourEndsAddress = 4;
	static constexpr Int32 ArcsGet = 5, ArcsAddress = 6;
	static constexpr Int32 VertexIdsGet = 7, VertexIdsAddress = 8;
	static constexpr Int32 VertexDoublesGet = 15, VertexDoublesAddress = 16;
	// The address slot of the field that holds a pointer block (made on first use).
	static constexpr Int32 PointerBlockAddress = 58;

	// block: the block to write (a new zero-filled one when null); source: the block to read (the
	// written one when null). A new block that cannot be had throws GS::OutOfMemoryException.
	explicit ElementMemoStore(ElementMemoRecord* block = nullptr, ElementMemoRecord* source = nullptr);
	// Unless shared: the handles of the written block are disposed of (and the block zeroed) by the
	// host, and a block the store made is freed. A block given to the store stays its giver's.
	~ElementMemoStore() override;

	// Slots 1 to 97 serve the block's fields; 41 to 54 serve none and throw BadAllocation. The get
	// slots 94 and 96 read the written block.
	GSHandle Get(Int32 slot) const override;
	GSHandle* Address(Int32 slot) override;

	ElementMemoRecord* GetMemo() const { return memo; }
	ElementMemoRecord* GetSource() const { return source; }
	bool IsShared() const { return shared; }
	// Set when the caller keeps the block (and its handles) after the store ends.
	void SetShared(bool value) { shared = value; }

	// The byte position of the field a slot serves (get or address); -1 for none.
	static Int32 FieldOfSlot(Int32 slot);

private:
	static const SlotPair Pairs[42];

	ElementMemoRecord* memo;
	ElementMemoRecord* source;
	bool shared = false;
	bool ownsBlock = false;
};

}  // namespace morvanix
