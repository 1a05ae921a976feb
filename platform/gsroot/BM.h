// The host's memory manager: fixed pointer blocks and relocatable handles.
//
// A handle is a master pointer (char**) to a block. While a handle is unlocked, resizing it moves
// its block to a new address, so code that keeps a raw pointer into it across a resize is caught
// (under AddressSanitizer, as a use after free). A locked handle keeps its address and can only
// shrink.
//
// Every BM call sets the last error (BMError): 0 on success. A call given a pointer or handle that
// the manager never handed out (or already freed) answers 0 / null with BMErrUnknownBlock and
// never frees or writes it. A block above 1 GiB is refused with BMErrMemoryFull.
//
// Allocating, freeing and sizing take constant time: each block carries its size and a check word
// in a record just in front of it, and the live counts are kept as counts. Telling a stranger from
// a block reads those few bytes in front of the address given; under AddressSanitizer memory it
// has marked (freed blocks, redzones, other frames) is answered as unknown without being read, and
// otherwise the address must lie in mapped memory.
#pragma once

#include "platform/gsroot/GSTypes.h"

// Allocation flag: clear the new bytes (on allocation and on growth).
constexpr Int32 BMFlagClear = 2;

// Handle states for BMModifyHandleState.
constexpr Int32 BMStateLock = 1;
constexpr Int32 BMStateUnlock = 3;

// Errors answered through BMError.
constexpr GSErrCode BMErrMemoryFull = -108;    // the allocation could not be had (or was made to fail)
constexpr GSErrCode BMErrNilHandle = -109;     // a null pointer, handle or holder
constexpr GSErrCode BMErrUnknownBlock = -111;  // not a live block of this manager
constexpr GSErrCode BMErrLocked = -117;        // a locked handle cannot grow
constexpr GSErrCode BMErrParameter = -50;      // a negative size, an unknown state

// Start and stop the manager. BMExit leaves every block usable: static objects may still free
// theirs when the library that owns them is unloaded.
typedef void (*BMCallback)();
GSErrCode BMInit(BMCallback callback, Int32 parameter);
void BMExit();

// The last error of the manager (0 when the last call succeeded).
GSErrCode BMError();

// Pointer blocks. A zero-byte block is valid and distinct from null.
GSPtr BMAllocatePtr(GSSize nBytes, Int32 flags, Int32 actionCode);
GSSize BMGetPtrSize(GSConstPtr ptr);
// Frees the block and sets the holder to null; a null holder or block does nothing.
void BMKillPtr(GSPtr* ptr);

// Handles. A zero-size handle is valid: its master pointer points to an empty block.
GSHandle BMAllocateHandle(GSSize nBytes, Int32 flags, Int32 actionCode);
GSSize BMGetHandleSize(GSConstHandle handle);
// Frees the handle and its block and sets the holder to null; null does nothing.
void BMKillHandle(GSHandle* handle);
// Resizes a handle, keeping the leading bytes (new bytes cleared with BMFlagClear). Unlocked: the
// block moves. Locked: shrinks in place, growth fails with BMErrLocked. Answers the handle, or null
// on failure (the handle then stays as it was).
GSHandle BMReallocHandle(GSHandle handle, GSSize newSize, Int32 flags, Int32 actionCode);
// Lock (BMStateLock) or unlock (BMStateUnlock) a handle.
GSErrCode BMModifyHandleState(GSHandle handle, Int32 state);

// A new handle holding a copy of source; *destination is overwritten (not freed).
GSErrCode BMHandleToHandle(GSConstHandle source, GSHandle* destination);
// Appends source's bytes to destination (which grows as by BMReallocHandle).
GSErrCode BMHandleAndHandle(GSConstHandle source, GSHandle destination);
// A new handle holding the first nBytes of a memory range; *destination is overwritten.
GSErrCode BMPtrToHandle(GSConstPtr source, GSHandle* destination, GSSize nBytes);
// Appends nBytes of a memory range to destination.
GSErrCode BMPtrAndHandle(GSConstPtr source, GSHandle destination, GSSize nBytes);

// Byte copies (overlap allowed) and zero fill. Null or a size below 1 does nothing.
void BNCopyMemory(void* to, const void* from, GSSize nBytes);
void BNFillMemory(void* to, GSSize nBytes);

// Test controls: process-wide state of the manager.
//
// Every call that creates or grows a block counts as one allocation (BMAllocatePtr,
// BMAllocateHandle, BMReallocHandle, BMHandleToHandle, BMPtrToHandle, the appends, and objects
// created through GS::HostAllocated). A failed allocation answers BMErrMemoryFull.
namespace BMTest {

Int64 LiveHandleCount();
Int64 LivePointerCount();
// Allocations attempted so far (failed ones included); the difference of two readings tells how
// many allocations an operation makes, so a test can fail each of them in turn.
Int64 AllocationCount();
// Calls of BMInit and BMExit so far.
Int64 InitCount();
Int64 ExitCount();

// The next allocation fails.
void FailNextAllocation();
// The n-th allocation from now fails (1: the next one); n below 1 cancels.
void FailNthAllocation(Int64 n);
// Every allocation fails until switched off.
void FailAllAllocations(bool on);
// Cancels every pending failure.
void ClearFailures();
// True when a failure is still armed (a test can check that its operation reached it).
bool FailurePending();

// True when the handle (pointer) is live in this manager.
bool IsLiveHandle(GSConstHandle handle);
bool IsLivePointer(GSConstPtr ptr);

// By default an unlocked handle moves on every resize. Benchmarks switch this off: blocks then
// grow in place while their reserve lasts and move only when it runs out.
void SetMoveOnEveryResize(bool on);

}  // namespace BMTest
