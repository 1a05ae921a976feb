#include "platform/gsroot/BM.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace {

// A block above this size is refused: the stand-in must answer "memory full", not let the
// sanitizer's allocator abort the process.
constexpr GSSize MaxBlockSize = GSSize(1) << 30;

// The registry keys hold addresses bit-inverted, so the registry itself does not keep blocks
// reachable: a leaked block is still reported by LeakSanitizer.
inline std::uintptr_t Key(const void* address)
{
	return ~reinterpret_cast<std::uintptr_t>(address);
}

inline char* Unkey(std::uintptr_t key)
{
	return reinterpret_cast<char*>(~key);
}

struct HandleInfo {
	std::uintptr_t block;  // Key() of the data block
	GSSize size;
	GSSize capacity;
	bool locked;
};

struct Manager {
	std::unordered_map<std::uintptr_t, GSSize> pointers;
	std::unordered_map<std::uintptr_t, HandleInfo> handles;
	GSErrCode lastError = NoError;
	Int64 allocations = 0;
	Int64 failCountdown = 0;  // 0: none armed
	bool failAll = false;
	bool moveOnEveryResize = true;
	Int64 starts = 0;
	Int64 exits = 0;
};

// Never destroyed: static objects of other libraries may free blocks while the process ends.
Manager& M()
{
	static Manager* manager = new Manager;
	return *manager;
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
bool AllowAllocation()
{
	Manager& m = M();
	++m.allocations;
	if (m.failAll)
		return false;
	if (m.failCountdown > 0 && --m.failCountdown == 0)
		return false;
	return true;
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

HandleInfo* FindHandle(GSConstHandle handle)
{
	if (handle == nullptr)
		return Fail<HandleInfo*>(BMErrNilHandle, nullptr);
	auto found = M().handles.find(Key(handle));
	if (found == M().handles.end())
		return Fail<HandleInfo*>(BMErrUnknownBlock, nullptr);
	return &found->second;
}

GSHandle NewHandle(GSSize size, Int32 flags)
{
	if (size < 0)
		return Fail<GSHandle>(BMErrParameter, nullptr);
	char* block = RawAllocate(size);
	if (block == nullptr)
		return Fail<GSHandle>(BMErrMemoryFull, nullptr);
	GSHandle handle = static_cast<GSHandle>(std::malloc(sizeof(char*)));
	if (handle == nullptr) {
		std::free(block);
		return Fail<GSHandle>(BMErrMemoryFull, nullptr);
	}
	*handle = block;
	if ((flags & BMFlagClear) != 0 && size > 0)
		std::memset(block, 0, static_cast<std::size_t>(size));
	M().handles[Key(handle)] = HandleInfo{Key(block), size, size, false};
	Succeed();
	return handle;
}

// Gives a live handle a new size; the bytes up to the smaller size stay.
bool ResizeHandle(GSHandle handle, HandleInfo& info, GSSize newSize, Int32 flags)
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
		char* old = Unkey(info.block);
		std::memcpy(block, old, static_cast<std::size_t>(std::min(oldSize, newSize)));
		std::free(old);
		*handle = block;
		info.block = Key(block);
		info.capacity = capacity;
	}
	info.size = newSize;
	if ((flags & BMFlagClear) != 0 && newSize > oldSize)
		std::memset(Unkey(info.block) + oldSize, 0, static_cast<std::size_t>(newSize - oldSize));
	Succeed();
	return true;
}

// Appends bytes that may lie inside the destination's own block.
GSErrCode AppendBytes(GSHandle destination, const char* bytes, GSSize count)
{
	HandleInfo* info = FindHandle(destination);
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
	const std::uintptr_t block = reinterpret_cast<std::uintptr_t>(Unkey(info->block));
	const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(bytes);
	const bool inside = address >= block && address - block < static_cast<std::uintptr_t>(info->capacity);
	const GSSize offset = inside ? static_cast<GSSize>(address - block) : 0;
	const GSSize oldSize = info->size;
	if (oldSize > MaxBlockSize - count)
		return Fail(BMErrMemoryFull, BMErrMemoryFull);
	if (!ResizeHandle(destination, *info, oldSize + count, 0))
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
	char* block = RawAllocate(nBytes);
	if (block == nullptr)
		return Fail<GSPtr>(BMErrMemoryFull, nullptr);
	if ((flags & BMFlagClear) != 0 && nBytes > 0)
		std::memset(block, 0, static_cast<std::size_t>(nBytes));
	M().pointers[Key(block)] = nBytes;
	Succeed();
	return block;
}

GSSize BMGetPtrSize(GSConstPtr ptr)
{
	if (ptr == nullptr)
		return Fail<GSSize>(BMErrNilHandle, 0);
	auto found = M().pointers.find(Key(ptr));
	if (found == M().pointers.end())
		return Fail<GSSize>(BMErrUnknownBlock, 0);
	Succeed();
	return found->second;
}

void BMKillPtr(GSPtr* ptr)
{
	if (ptr == nullptr || *ptr == nullptr) {
		Succeed();
		return;
	}
	auto found = M().pointers.find(Key(*ptr));
	if (found == M().pointers.end()) {
		M().lastError = BMErrUnknownBlock;
		return;
	}
	M().pointers.erase(found);
	std::free(*ptr);
	*ptr = nullptr;
	Succeed();
}

GSHandle BMAllocateHandle(GSSize nBytes, Int32 flags, Int32)
{
	return NewHandle(nBytes, flags);
}

GSSize BMGetHandleSize(GSConstHandle handle)
{
	const HandleInfo* info = FindHandle(handle);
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
	auto found = M().handles.find(Key(*handle));
	if (found == M().handles.end()) {
		M().lastError = BMErrUnknownBlock;
		return;
	}
	std::free(Unkey(found->second.block));
	M().handles.erase(found);
	std::free(*handle);
	*handle = nullptr;
	Succeed();
}

GSHandle BMReallocHandle(GSHandle handle, GSSize newSize, Int32 flags, Int32)
{
	HandleInfo* info = FindHandle(handle);
	if (info == nullptr || !ResizeHandle(handle, *info, newSize, flags))
		return nullptr;
	return handle;
}

GSErrCode BMModifyHandleState(GSHandle handle, Int32 state)
{
	HandleInfo* info = FindHandle(handle);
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
	const HandleInfo* info = FindHandle(source);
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
	const HandleInfo* info = FindHandle(source);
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
	return static_cast<Int64>(M().handles.size());
}

Int64 LivePointerCount()
{
	return static_cast<Int64>(M().pointers.size());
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
	return handle != nullptr && M().handles.count(Key(handle)) != 0;
}

bool IsLivePointer(GSConstPtr ptr)
{
	return ptr != nullptr && M().pointers.count(Key(ptr)) != 0;
}

void SetMoveOnEveryResize(bool on)
{
	M().moveOnEveryResize = on;
}

}  // namespace BMTest
