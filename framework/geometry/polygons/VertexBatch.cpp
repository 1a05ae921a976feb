#include "framework/geometry/polygons/VertexBatch.h"

#include <algorithm>
#include <new>

#include "platform/gsroot/BM.h"
#include "platform/gsroot/GSException.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZEL_VERTEX_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZEL_VERTEX_ASAN 1
#endif
#endif
#ifndef ZEL_VERTEX_ASAN
#define ZEL_VERTEX_ASAN 0
#endif
#if ZEL_VERTEX_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace morvanix {

namespace {

// Every vertex's storage starts with this record: the block it was carved from (null for a block
// of its own), a word telling live storage from storage given back, and the slot's size.
struct Prefix {
	void* block;
	UInt32 mark;
	UInt32 slotBytes;
};
static_assert(sizeof(Prefix) == 16, "vertices keep the host blocks' 16-byte alignment");

constexpr UInt32 LiveMark = 0x5A56504Bu;  // arbitrary
constexpr UInt32 DeadMark = 0;
constexpr std::size_t Alignment = 16;
// A block grows no larger than this; the next one is then as large again. Bounds what one vertex
// kept long after its polygon holds on to.
constexpr std::size_t MaxBlockBytes = std::size_t(16) << 20;

std::size_t SlotBytes(std::size_t size)
{
	return sizeof(Prefix) + (size + Alignment - 1) / Alignment * Alignment;
}

char* HostBlock(std::size_t bytes)
{
	GSPtr block = BMAllocatePtr(static_cast<GSSize>(bytes), 0, 0);
	if (block == nullptr)
		throw GS::OutOfMemoryException();
	return block;
}

void FreeHostBlock(char* block) noexcept
{
	GSPtr held = block;
	BMKillPtr(&held);
}

// Storage given back while its block lives is marked unusable, so that AddressSanitizer still
// reports a vertex used after its deletion.
void Poison(const void* from, std::size_t bytes)
{
#if ZEL_VERTEX_ASAN
	ASAN_POISON_MEMORY_REGION(from, bytes);
#else
	(void)from;
	(void)bytes;
#endif
}

void Unpoison(const void* from, std::size_t bytes)
{
#if ZEL_VERTEX_ASAN
	ASAN_UNPOISON_MEMORY_REGION(from, bytes);
#else
	(void)from;
	(void)bytes;
#endif
}

bool Poisoned(const void* from, std::size_t bytes)
{
#if ZEL_VERTEX_ASAN
	return __asan_region_is_poisoned(const_cast<void*>(from), bytes) != nullptr;
#else
	(void)from;
	(void)bytes;
	return false;
#endif
}

// Static TLS: the framework lives in an add-on the host loads and unloads again, and a dynamic TLS
// block left behind by an unloaded library is a dangling entry in every thread's vector (the leak
// checker walks it at exit and faults).
thread_local VertexBatch* openBatch __attribute__((tls_model("initial-exec"))) = nullptr;

}  // namespace

// One host pointer block: this record, then the slots.
struct alignas(16) VertexBatch::Block {
	Int64 references;  // live vertices, plus one while a batch carves from it
	std::size_t used;  // bytes of slots carved
	std::size_t capacity;

	char* Slots() { return reinterpret_cast<char*>(this) + sizeof(Block); }

	static Block* New(std::size_t capacity)
	{
		Block* block = new (HostBlock(sizeof(Block) + capacity)) Block{1, 0, capacity};
		return block;
	}

	static void Release(Block* block) noexcept
	{
		if (--block->references > 0)
			return;
		Unpoison(block->Slots(), block->used);
		FreeHostBlock(reinterpret_cast<char*>(block));
	}
};

VertexBatch::VertexBatch(Int32 expectedVertices)
	: outer(openBatch), expected(expectedVertices > 0 ? static_cast<std::size_t>(expectedVertices) : 1)
{
	openBatch = this;
}

VertexBatch::~VertexBatch()
{
	openBatch = outer;
	Drop();
}

void VertexBatch::Drop()
{
	if (block != nullptr)
		Block::Release(block);
	block = nullptr;
}

void* VertexBatch::Take(std::size_t slot)
{
	if (block == nullptr || block->capacity - block->used < slot) {
		std::size_t bytes = nextBytes;
		if (bytes == 0)
			bytes = expected <= MaxBlockBytes / slot ? expected * slot : MaxBlockBytes;
		bytes = std::max(std::min(bytes, MaxBlockBytes), slot);
		Block* fresh = Block::New(bytes);
		Drop();
		block = fresh;
		nextBytes = std::min(bytes * 2, MaxBlockBytes);
	}
	char* at = block->Slots() + block->used;
	block->used += slot;
	++block->references;
	new (at) Prefix{block, LiveMark, static_cast<UInt32>(slot)};
	return at + sizeof(Prefix);
}

void* VertexBatch::Allocate(std::size_t size)
{
	if (size > MaxBlockBytes)
		throw GS::OutOfMemoryException();
	const std::size_t slot = SlotBytes(size);
	if (openBatch != nullptr)
		return openBatch->Take(slot);
	char* at = HostBlock(sizeof(Prefix) + size);
	new (at) Prefix{nullptr, LiveMark, static_cast<UInt32>(slot)};
	return at + sizeof(Prefix);
}

void VertexBatch::Free(void* object) noexcept
{
	if (object == nullptr)
		return;
	char* at = static_cast<char*>(object) - sizeof(Prefix);
	if (Poisoned(at, sizeof(Prefix)))
		return;
	Prefix* prefix = reinterpret_cast<Prefix*>(at);
	if (prefix->mark != LiveMark)
		return;
	prefix->mark = DeadMark;
	Block* owner = static_cast<Block*>(prefix->block);
	if (owner == nullptr) {
		FreeHostBlock(at);
		return;
	}
	Poison(at, prefix->slotBytes);
	Block::Release(owner);
}

}  // namespace morvanix
