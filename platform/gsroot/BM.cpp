#include "platform/gsroot/BM.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define ZEL_BM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZEL_BM_ASAN 1
#endif
#endif
#ifndef ZEL_BM_ASAN
#define ZEL_BM_ASAN 0
#endif
#if ZEL_BM_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace {

// A block above this size is refused: the stand-in must answer "memory full", not let the
// sanitizer's allocator abort the process.
constexpr GSSize MaxBlockSize = GSSize(1) << 30;

// Every block carries its record in front of it: a pointer block a header, a handle a master
// record whose last field is the master pointer the handle points at. The record's check word is
// the address it guards mixed with a kind-specific key, so a stranger's bytes, a block of the
// other kind or a freed record (whose word is cleared) never pass for a live one. Finding a block
// is then a read in front of it; no table of live blocks is kept, and LeakSanitizer still reports
// a block that nobody holds.
constexpr UInt64 PointerKey = 0x5A454C50'54524B31ull;  // arbitrary, distinct per kind
constexpr UInt64 HandleKey = 0x5A454C48'444C4B32ull;

inline UInt64 CheckWord(const void* address, UInt64 key)
{
	return (static_cast<UInt64>(reinterpret_cast<std::uintptr_t>(address)) * 0x9E3779B97F4A7C15ull) ^ key;
}

struct PointerHeader {
	UInt64 check;
	GSSize size;
};
static_assert(sizeof(PointerHeader) % alignof(std::max_align_t) == 0, "the block keeps malloc's alignment");

struct HandleRecord {
	UInt64 check;
	GSSize size;
	GSSize capacity;
	bool locked;
	char* block;  // the master pointer: a handle is the address of this field
};

constexpr std::size_t MasterOffset = offsetof(HandleRecord, block);

struct Manager {
	Int64 livePointers = 0;
	Int64 liveHandles = 0;
	GSErrCode lastError = NoError;
	Int64 allocations = 0;
	Int64 failCountdown = 0;  // 0: none armed
	bool failAll = false;
	bool moveOnEveryResize = true;
	Int64 starts = 0;
	Int64 exits = 0;
};

// Plain data, never destroyed: static objects of other libraries may free blocks while the
// process ends.
Manager manager;

inline Manager& M()
{
	return manager;
}

// The bytes in front of an address the caller says is a block may be anyone's. Under
// AddressSanitizer a region it marks (a redzone, freed memory, another frame's stack) is
// answered as no block; otherwise the caller must at least hand in an address of mapped memory.
inline bool Readable(const void* from, std::size_t bytes)
{
	const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(from);
	if (address < 4096)
		return false;
#if ZEL_BM_ASAN
	return __asan_region_is_poisoned(const_cast<void*>(from), bytes) == nullptr;
#else
	(void)bytes;
	return true;
#endif
}

template <typename T>
T Fail(GSErrCode error, T result)
{
	M().lastError = error;
	return result;
}

inline void Succeed()
{
	M().lastError = NoError;
}

// One allocation attempt: false when a test switch says it fails.
inline bool AllowAllocation()
{
	Manager& m = M();
	++m.allocations;
	if (m.failAll)
		return false;
	if (m.failCountdown > 0 && --m.failCountdown == 0)
		return false;
	return true;
}

// The header of a live pointer block; null (with the error set) for anything else.
PointerHeader* FindPointer(GSConstPtr ptr)
{
	if (ptr == nullptr)
		return Fail<PointerHeader*>(BMErrNilHandle, nullptr);
	const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(ptr);
	if (address < sizeof(PointerHeader) || !Readable(ptr - sizeof(PointerHeader), sizeof(PointerHeader)))
		return Fail<PointerHeader*>(BMErrUnknownBlock, nullptr);
	char* start = const_cast<char*>(ptr) - sizeof(PointerHeader);
	UInt64 check;
	std::memcpy(&check, start, sizeof check);  // a stranger's address need not be aligned
	if (check != CheckWord(ptr, PointerKey))
		return Fail<PointerHeader*>(BMErrUnknownBlock, nullptr);
	return reinterpret_cast<PointerHeader*>(start);
}

HandleRecord* FindHandle(GSConstHandle handle)
{
	if (handle == nullptr)
		return Fail<HandleRecord*>(BMErrNilHandle, nullptr);
	const char* master = reinterpret_cast<const char*>(handle);
	const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(master);
	if (address < MasterOffset || !Readable(master - MasterOffset, sizeof(HandleRecord)))
		return Fail<HandleRecord*>(BMErrUnknownBlock, nullptr);
	char* start = const_cast<char*>(master) - MasterOffset;
	UInt64 check;
	std::memcpy(&check, start, sizeof check);
	if (check != CheckWord(handle, HandleKey))
		return Fail<HandleRecord*>(BMErrUnknownBlock, nullptr);
	return reinterpret_cast<HandleRecord*>(start);
}

// Raw block of at least one addressable byte slot; null when the request is refused.
char* RawAllocate(GSSize bytes)
{
	if (bytes > MaxBlockSize || !AllowAllocation())
		return nullptr;
	void* block = std::malloc(static_cast<std::size_t>(bytes));
	if (block == nullptr)
		block = std::malloc(1);  // malloc(0) may answer null; a zero-byte block must be distinct
	return static_cast<char*>(block);
}

GSHandle NewHandle(GSSize size, Int32 flags)
{
	if (size < 0)
		return Fail<GSHandle>(BMErrParameter, nullptr);
	char* block = RawAllocate(size);
	if (block == nullptr)
		return Fail<GSHandle>(BMErrMemoryFull, nullptr);
	HandleRecord* record = static_cast<HandleRecord*>(std::malloc(sizeof(HandleRecord)));
	if (record == nullptr) {
		std::free(block);
		return Fail<GSHandle>(BMErrMemoryFull, nullptr);
	}
	GSHandle handle = &record->block;
	record->check = CheckWord(handle, HandleKey);
	record->size = size;
	record->capacity = size;
	record->locked = false;
	record->block = block;
	if ((flags & BMFlagClear) != 0 && size > 0)
		std::memset(block, 0, static_cast<std::size_t>(size));
	++M().liveHandles;
	Succeed();
	return handle;
}

// Gives a live handle a new size; the bytes up to the smaller size stay.
bool ResizeHandle(HandleRecord& info, GSSize newSize, Int32 flags)
{
	if (newSize < 0)
		return Fail(BMErrParameter, false);
	// Checked here, not only by RawAllocate: the reserve below is capped at the largest block.
	if (newSize > MaxBlockSize)
		return Fail(BMErrMemoryFull, false);
	const GSSize oldSize = info.size;
	if (newSize == oldSize) {
		Succeed();
		return true;
	}
	const bool fits = newSize <= info.capacity;
	const bool move = !info.locked && (M().moveOnEveryResize || !fits);
	if (!move && !fits)
		return Fail(BMErrLocked, false);
	if (move) {
		GSSize capacity = newSize;
		if (!M().moveOnEveryResize && newSize > oldSize)
			capacity = std::min(MaxBlockSize, std::max(newSize, info.capacity * 2));
		char* block = RawAllocate(capacity);
		if (block == nullptr)
			return Fail(BMErrMemoryFull, false);
		char* old = info.block;
		std::memcpy(block, old, static_cast<std::size_t>(std::min(oldSize, newSize)));
		std::free(old);
		info.block = block;
		info.capacity = capacity;
	}
	info.size = newSize;
	if ((flags & BMFlagClear) != 0 && newSize > oldSize)
		std::memset(info.block + oldSize, 0, static_cast<std::size_t>(newSize - oldSize));
	Succeed();
	return true;
}

// Appends bytes that may lie inside the destination's own block.
GSErrCode AppendBytes(GSHandle destination, const char* bytes, GSSize count)
{
	HandleRecord* info = FindHandle(destination);
	if (info == nullptr)
		return BMError();
	if (count < 0)
		return Fail(BMErrParameter, BMErrParameter);
	if (count == 0) {
		Succeed();
		return NoError;
	}
	if (bytes == nullptr)
		return Fail(BMErrNilHandle, BMErrNilHandle);
	// Bytes from the destination itself must be found again after the block moves.
	const std::uintptr_t block = reinterpret_cast<std::uintptr_t>(info->block);
	const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(bytes);
	const bool inside = address >= block && address - block < static_cast<std::uintptr_t>(info->capacity);
	const GSSize offset = inside ? static_cast<GSSize>(address - block) : 0;
	const GSSize oldSize = info->size;
	if (oldSize > MaxBlockSize - count)
		return Fail(BMErrMemoryFull, BMErrMemoryFull);
	if (!ResizeHandle(*info, oldSize + count, 0))
		return BMError();
	const char* from = inside ? *destination + offset : bytes;
	std::memmove(*destination + oldSize, from, static_cast<std::size_t>(count));
	Succeed();
	return NoError;
}

}  // namespace

GSErrCode BMInit(BMCallback, Int32)
{
	++M().starts;
	Succeed();
	return NoError;
}

void BMExit()
{
	++M().exits;
	Succeed();
}

GSErrCode BMError()
{
	return M().lastError;
}

GSPtr BMAllocatePtr(GSSize nBytes, Int32 flags, Int32)
{
	if (nBytes < 0)
		return Fail<GSPtr>(BMErrParameter, nullptr);
	if (nBytes > MaxBlockSize || !AllowAllocation())
		return Fail<GSPtr>(BMErrMemoryFull, nullptr);
	void* raw = std::malloc(sizeof(PointerHeader) + static_cast<std::size_t>(nBytes));
	if (raw == nullptr)
		return Fail<GSPtr>(BMErrMemoryFull, nullptr);
	PointerHeader* header = static_cast<PointerHeader*>(raw);
	char* block = static_cast<char*>(raw) + sizeof(PointerHeader);
	header->check = CheckWord(block, PointerKey);
	header->size = nBytes;
	if ((flags & BMFlagClear) != 0 && nBytes > 0)
		std::memset(block, 0, static_cast<std::size_t>(nBytes));
	++M().livePointers;
	Succeed();
	return block;
}

GSSize BMGetPtrSize(GSConstPtr ptr)
{
	const PointerHeader* header = FindPointer(ptr);
	if (header == nullptr)
		return 0;
	Succeed();
	return header->size;
}

void BMKillPtr(GSPtr* ptr)
{
	if (ptr == nullptr || *ptr == nullptr) {
		Succeed();
		return;
	}
	PointerHeader* header = FindPointer(*ptr);
	if (header == nullptr)
		return;
	header->check = 0;  // a stale copy of the pointer is unknown from now on
	--M().livePointers;
	std::free(header);
	*ptr = nullptr;
	Succeed();
}

GSHandle BMAllocateHandle(GSSize nBytes, Int32 flags, Int32)
{
	return NewHandle(nBytes, flags);
}

GSSize BMGetHandleSize(GSConstHandle handle)
{
	const HandleRecord* info = FindHandle(handle);
	if (info == nullptr)
		return 0;
	Succeed();
	return info->size;
}

void BMKillHandle(GSHandle* handle)
{
	if (handle == nullptr || *handle == nullptr) {
		Succeed();
		return;
	}
	HandleRecord* record = FindHandle(*handle);
	if (record == nullptr)
		return;
	std::free(record->block);
	record->check = 0;
	--M().liveHandles;
	std::free(record);
	*handle = nullptr;
	Succeed();
}

GSHandle BMReallocHandle(GSHandle handle, GSSize newSize, Int32 flags, Int32)
{
	HandleRecord* info = FindHandle(handle);
	if (info == nullptr || !ResizeHandle(*info, newSize, flags))
		return nullptr;
	return handle;
}

GSErrCode BMModifyHandleState(GSHandle handle, Int32 state)
{
	HandleRecord* info = FindHandle(handle);
	if (info == nullptr)
		return BMError();
	if (state == BMStateLock)
		info->locked = true;
	else if (state == BMStateUnlock)
		info->locked = false;
	else
		return Fail(BMErrParameter, BMErrParameter);
	Succeed();
	return NoError;
}

GSErrCode BMHandleToHandle(GSConstHandle source, GSHandle* destination)
{
	if (destination == nullptr)
		return Fail(BMErrNilHandle, BMErrNilHandle);
	const HandleRecord* info = FindHandle(source);
	if (info == nullptr)
		return BMError();
	const GSSize size = info->size;
	GSHandle copy = NewHandle(size, 0);
	if (copy == nullptr)
		return BMError();
	if (size > 0)
		std::memcpy(*copy, *source, static_cast<std::size_t>(size));
	*destination = copy;
	return NoError;
}

GSErrCode BMHandleAndHandle(GSConstHandle source, GSHandle destination)
{
	const HandleRecord* info = FindHandle(source);
	if (info == nullptr)
		return BMError();
	return AppendBytes(destination, *source, info->size);
}

GSErrCode BMPtrToHandle(GSConstPtr source, GSHandle* destination, GSSize nBytes)
{
	if (destination == nullptr || (source == nullptr && nBytes > 0))
		return Fail(BMErrNilHandle, BMErrNilHandle);
	if (nBytes < 0)
		return Fail(BMErrParameter, BMErrParameter);
	GSHandle copy = NewHandle(nBytes, 0);
	if (copy == nullptr)
		return BMError();
	if (nBytes > 0)
		std::memcpy(*copy, source, static_cast<std::size_t>(nBytes));
	*destination = copy;
	return NoError;
}

GSErrCode BMPtrAndHandle(GSConstPtr source, GSHandle destination, GSSize nBytes)
{
	return AppendBytes(destination, source, nBytes);
}

void BNCopyMemory(void* to, const void* from, GSSize nBytes)
{
	if (to != nullptr && from != nullptr && nBytes > 0)
		std::memmove(to, from, static_cast<std::size_t>(nBytes));
}

void BNFillMemory(void* to, GSSize nBytes)
{
	if (to != nullptr && nBytes > 0)
		std::memset(to, 0, static_cast<std::size_t>(nBytes));
}

namespace BMTest {

Int64 LiveHandleCount()
{
	return M().liveHandles;
}

Int64 LivePointerCount()
{
	return M().livePointers;
}

Int64 AllocationCount()
{
	return M().allocations;
}

Int64 InitCount()
{
	return M().starts;
}

Int64 ExitCount()
{
	return M().exits;
}

void FailNextAllocation()
{
	FailNthAllocation(1);
}

void FailNthAllocation(Int64 n)
{
	M().failCountdown = n > 0 ? n : 0;
}

void FailAllAllocations(bool on)
{
	M().failAll = on;
}

void ClearFailures()
{
	M().failCountdown = 0;
	M().failAll = false;
}

bool FailurePending()
{
	return M().failCountdown > 0 || M().failAll;
}

bool IsLiveHandle(GSConstHandle handle)
{
	const GSErrCode error = M().lastError;  // a question of tests, not a call of the manager
	const bool live = FindHandle(handle) != nullptr;
	M().lastError = error;
	return live;
}

bool IsLivePointer(GSConstPtr ptr)
{
	const GSErrCode error = M().lastError;
	const bool live = FindPointer(ptr) != nullptr;
	M().lastError = error;
	return live;
}

void SetMoveOnEveryResize(bool on)
{
	M().moveOnEveryResize = on;
}

}  // namespace BMTest
