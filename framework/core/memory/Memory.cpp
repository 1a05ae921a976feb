/*
 * Allocates, sizes, resizes, copies and frees the host's pointer blocks and handles. Results and
 * error codes go through the two Check overloads, which throw on failure, so callers need not test
 * them; the freeing functions skip Check. Both resizing functions allocate a new block, copy into
 * it, free the old one and only then change the caller's variable.
 */
#include "framework/core/memory/Memory.h"

#include <algorithm>
#include <utility>

#include "framework/core/memory/BadAllocation.h"
#include "platform/gsroot/BM.h"

namespace morvanix {

namespace {

constexpr Int32 ClearFlag = BMFlagClear;
constexpr Int32 NoAction = 0;

[[noreturn]] void Throw()
{
	throw BadAllocation();
}

// For calls that answer with an error code; the template below serves calls that answer with a
// pointer or handle.
void Check(GSErrCode error)
{
	if (error != NoError)
		Throw();
}

// A result must be non-null and the manager's error state clear; a non-null result with an error
// pending still throws.
template <typename T>
T Check(T result)
{
	if (result == nullptr || BMError() != NoError)
		Throw();
	return result;
}

void Reverse(void* ptr, int count)
{
	if (ptr == nullptr)
		return;
	auto* bytes = static_cast<unsigned char*>(ptr);
	std::reverse(bytes, bytes + count);
}

}  // namespace

GSPtr MemAllocPtr(GSSize size)
{
	return Check(BMAllocatePtr(size, ClearFlag, NoAction));
}

GSSize MemPtrSize(GSConstPtr ptr)
{
	if (ptr == nullptr)
		return 0;
	// Zero may be a valid size, so failure can only be told from the error state, read straight
	// after the call.
	const GSSize size = BMGetPtrSize(ptr);
	Check(BMError());
	return size;
}

// Freeing reports through MemError only: it runs in destructors, where a throw would end the process.
void MemFreePtr(GSPtr& ptr)
{
	if (ptr != nullptr)
		BMKillPtr(&ptr);
}

void MemResizePtr(GSPtr& ptr, GSSize size)
{
	if (ptr == nullptr) {
		ptr = MemAllocPtr(size);
		return;
	}
	const GSSize oldSize = MemPtrSize(ptr);
	if (oldSize == size)
		return;
	// Only the bytes the copy leaves are cleared: clearing the whole block first would write every
	// byte twice (and take every page fault of a large block before the copy does).
	GSPtr resized = Check(BMAllocatePtr(size, NoAction, NoAction));
	// Growing 10 bytes to 16 keeps 10 and clears 6; shrinking 16 to 10 keeps 10 and clears none.
	const GSSize kept = std::min(oldSize, size);
	MemCopy(resized, ptr, kept);
	MemFill(static_cast<char*>(resized) + kept, size - kept);
	MemFreePtr(ptr);
	ptr = resized;
}

GSPtr MemDuplicatePtr(GSConstPtr ptr)
{
	if (ptr == nullptr)
		return nullptr;
	const GSSize size = MemPtrSize(ptr);
	GSPtr copy = MemAllocPtr(size);
	MemCopy(copy, ptr, size);
	return copy;
}

GSHandle MemAllocHandle(GSSize size)
{
	return Check(BMAllocateHandle(size, ClearFlag, NoAction));
}

GSSize MemHandleSize(GSConstHandle handle)
{
	if (handle == nullptr || *handle == nullptr)
		return 0;
	const GSSize size = BMGetHandleSize(handle);
	Check(BMError());
	return size;
}

void MemFreeHandle(GSHandle& handle)
{
	if (handle != nullptr)
		BMKillHandle(&handle);
}

void MemResizeHandleByCopy(GSHandle& handle, GSSize size)
{
	if (handle == nullptr) {
		handle = MemAllocHandle(size);
		return;
	}
	const GSSize oldSize = MemHandleSize(handle);
	if (oldSize == size)
		return;
	// This block is cleared in full, so the bytes beyond the copied part are zero when the handle
	// grows.
	GSHandle resized = MemAllocHandle(size);
	// Handle contents can be relocated, so both are locked while their raw addresses are in use.
	MemLockHandle(handle);
	MemLockHandle(resized);
	MemCopy(*resized, *handle, std::min(oldSize, size));
	MemUnlockHandle(resized);
	MemUnlockHandle(handle);
	MemFreeHandle(handle);
	handle = resized;
}

GSHandle MemDuplicateHandle(GSConstHandle handle)
{
	if (handle == nullptr)
		return nullptr;
	GSHandle copy = nullptr;
	Check(BMHandleToHandle(handle, &copy));
	return Check(copy);
}

// A null source throws here, unlike in MemDuplicateHandle. The handle out held before is not
// freed, so the caller must not leave its only reference there.
void MemCopyHandle(GSConstHandle handle, GSHandle& out)
{
	out = MemDuplicateHandle(handle);
	if (out == nullptr)
		Throw();
}

void MemPtrToHandle(GSConstPtr ptr, GSHandle& out, GSSize size)
{
	if (ptr == nullptr) {
		out = MemAllocHandle(0);
		return;
	}
	// For a 20-byte block, size 0 copies 20 bytes and size 8 copies 8; 21 or a negative size
	// throws.
	const GSSize available = MemPtrSize(ptr);
	if (size == 0)
		size = available;
	if (size < 0 || size > available)
		Throw();
	GSHandle made = nullptr;
	Check(BMPtrToHandle(ptr, &made, size));
	out = Check(made);
}

void MemAppendHandle(GSHandle handle, GSConstHandle other)
{
	// The manager takes the source first and the handle that grows second, the reverse of this
	// function's order.
	Check(BMHandleAndHandle(other, handle));
}

void MemAppendPtrToHandle(GSConstPtr ptr, GSHandle handle, GSSize size)
{
	if (size < 1)
		return;
	// A null ptr has size 0, so any positive size throws here before the manager sees it.
	if (size > MemPtrSize(ptr))
		Throw();
	Check(BMPtrAndHandle(ptr, handle, size));
}

void MemCopy(void* to, const void* from, GSSize size)
{
	if (to == nullptr || from == nullptr)
		Throw();
	BNCopyMemory(to, from, size);
}

void MemFill(void* ptr, GSSize size)
{
	BNFillMemory(ptr, size);
}

void MemLockHandle(GSHandle handle)
{
	Check(BMModifyHandleState(handle, BMStateLock));
}

void MemUnlockHandle(GSHandle handle)
{
	Check(BMModifyHandleState(handle, BMStateUnlock));
}

GSErrCode MemError()
{
	return BMError();
}

// The bytes 01 02 become 02 01; the 4- and 8-byte forms work alike, and null is left alone by all
// three.
void ReverseBytes2(void* ptr)
{
	Reverse(ptr, 2);
}

void ReverseBytes4(void* ptr)
{
	Reverse(ptr, 4);
}

void ReverseBytes8(void* ptr)
{
	Reverse(ptr, 8);
}

}  // namespace morvanix
