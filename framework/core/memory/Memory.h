// Host memory for the framework: thin wrappers over the host's memory manager that turn every
// failure (a host error, a null result, a bad argument) into morvanix::BadAllocation, and
// byte-order reversal. Every allocation asks the manager to clear the new bytes. Freeing never
// throws (it runs in destructors); its error is left in MemError.
#pragma once

#include "platform/gsroot/GSTypes.h"

namespace morvanix {

// Pointer blocks.
GSPtr MemAllocPtr(GSSize size);
GSSize MemPtrSize(GSConstPtr ptr);  // 0 for null
void MemFreePtr(GSPtr& ptr);        // holder set to null; null does nothing
// Null: allocates. Same size: nothing. Otherwise a new block with the leading bytes; on failure
// the old block stays.
void MemResizePtr(GSPtr& ptr, GSSize size);
GSPtr MemDuplicatePtr(GSConstPtr ptr);  // null for null

// Handles.
GSHandle MemAllocHandle(GSSize size);
GSSize MemHandleSize(GSConstHandle handle);  // 0 for null or no content
void MemFreeHandle(GSHandle& handle);        // holder set to null; null does nothing
// Null: allocates. Same size: nothing. Otherwise a new handle with the leading bytes; on failure
// the old handle stays.
void MemResizeHandleByCopy(GSHandle& handle, GSSize size);
GSHandle MemDuplicateHandle(GSConstHandle handle);  // null for null
// A copy of handle into out (a size-0 handle gives a new empty one); throws when none results.
void MemCopyHandle(GSConstHandle handle, GSHandle& out);
// A new handle with the first size bytes of a pointer block (0: all of it); null block: an empty
// handle. out is overwritten, not freed.
void MemPtrToHandle(GSConstPtr ptr, GSHandle& out, GSSize size);
void MemAppendHandle(GSHandle handle, GSConstHandle other);
// Appends the first size bytes of a pointer block; nothing for a size below 1.
void MemAppendPtrToHandle(GSConstPtr ptr, GSHandle handle, GSSize size);

// Raw memory.
void MemCopy(void* to, const void* from, GSSize size);  // null source or target throws
void MemFill(void* ptr, GSSize size);                   // zero-fill
void MemLockHandle(GSHandle handle);
void MemUnlockHandle(GSHandle handle);
GSErrCode MemError();

// Reverse the order of 2, 4 or 8 bytes in place.
void ReverseBytes2(void* ptr);
void ReverseBytes4(void* ptr);
void ReverseBytes8(void* ptr);

}  // namespace morvanix
