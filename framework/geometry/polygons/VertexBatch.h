// Where polygon vertices live in the host's memory.
//
// A vertex made with `new` outside a batch takes a host pointer block of its own. While a
// VertexBatch is open on a thread, the vertices made there (of any vertex class) are carved from a
// few shared blocks instead: one block sized for the expected count, further ones twice as large
// when that runs out. Building a polygon of n vertices then costs O(1) host allocations, not n.
//
// A batch vertex is still owned and deleted one by one like any other (a polygon deletes it, a
// caller takes it out and deletes it later): each block counts its live vertices and goes back to
// the host with its last one, whenever and wherever that is deleted. A leaked vertex keeps its
// block live, so the memory manager's live counts still show the leak.
#pragma once

#include <cstddef>

#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class VertexBatch {
public:
	// Opens a batch for about expectedVertices vertices on this thread (nested batches stack).
	explicit VertexBatch(Int32 expectedVertices);
	// Closes it: the vertices made stay valid; a block none of them uses any more is freed.
	~VertexBatch();
	VertexBatch(const VertexBatch&) = delete;
	VertexBatch& operator=(const VertexBatch&) = delete;

	// Storage for one vertex object: from this thread's open batch, else a block of its own. Throws
	// GS::OutOfMemoryException when the host has no memory.
	static void* Allocate(std::size_t size);
	// Gives back storage from Allocate; null, or storage already given back, does nothing.
	static void Free(void* object) noexcept;

private:
	struct Block;

	void* Take(std::size_t slot);
	void Drop();

	VertexBatch* outer;
	Block* block = nullptr;
	std::size_t expected;
	std::size_t nextBytes = 0;
};

}  // namespace morvanix
