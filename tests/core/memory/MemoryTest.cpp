/*
 * Exercises raw pointer blocks, handles and MemoryBlock by what a caller can observe: sizes,
 * bytes, handle identity and thrown exceptions. ExpectBadAllocation makes the next allocation fail
 * inside one operation, and the checks after such calls show that the old block kept its size and
 * bytes. Content turns a block into a string of known length, so zero bytes take part in
 * comparisons. Raw pointers and handles are freed by hand in the tests, while a handle given to a
 * MemoryBlock by Attach or Adopt is left to that block.
 */
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "framework/core/memory/BadAllocation.h"
#include "framework/core/memory/Memory.h"
#include "framework/core/memory/MemoryBlock.h"
#include "platform/gsroot/BM.h"
#include "platform/gsroot/GSException.h"
#include "sim/host/session/SimHostFixture.h"

namespace morvanix {
namespace {
namespace memory_test {

class MemoryTest : public sim::MemoryCheckedTest {};

std::string Content(const MemoryBlock& block)
{
	// A block without a handle reads as an empty string, since there is nothing to dereference.
	// The explicit size keeps zero bytes that a plain C string would end at.
	return block.GetHandle() == nullptr ? std::string()
										: std::string(*block.GetHandle(), static_cast<std::size_t>(block.Size()));
}

// Runs an operation with its next allocation failing: it must throw "bad allocation".
template <typename Operation>
void ExpectBadAllocation(Operation operation, const char* what)
{
	// The first allocation inside operation takes the failure, so whatever the operation needs
	// must be allocated by the caller beforehand.
	BMTest::FailNextAllocation();
	try {
		operation();
		ADD_FAILURE() << what << ": no exception";
	} catch (const std::bad_alloc& error) {
		EXPECT_STREQ(error.what(), "bad allocation") << what;
	}
	// Also runs when nothing was thrown, so that an unused failure cannot hit a later step.
	BMTest::ClearFailures();
}

TEST_F(MemoryTest, PointerBlocks)
{
	GSPtr ptr = MemAllocPtr(4);
	EXPECT_EQ(std::string(ptr, 4), std::string(4, '\0')) << "new bytes are cleared";
	std::memcpy(ptr, "abcd", 4);
	// MemResizePtr can replace the caller's pointer, so the address is kept apart to compare with.
	const char* address = ptr;
	MemResizePtr(ptr, 4);
	EXPECT_EQ(ptr, address) << "same size keeps the same block";
	MemResizePtr(ptr, 2);
	EXPECT_EQ(MemPtrSize(ptr), 2);
	EXPECT_EQ(std::string(ptr, 2), "ab");
	// The block went from 4 bytes to 2 and now to 6: "ab" stays, and the four bytes after it must
	// read as zero, not as the "cd" that was cut off.
	MemResizePtr(ptr, 6);
	EXPECT_EQ(std::string(ptr, 6), std::string("ab\0\0\0\0", 6));
	GSPtr copy = MemDuplicatePtr(ptr);
	EXPECT_NE(copy, ptr);
	EXPECT_EQ(std::string(copy, 6), std::string(ptr, 6));
	EXPECT_EQ(MemDuplicatePtr(nullptr), nullptr);
	EXPECT_EQ(MemPtrSize(nullptr), 0);
	MemFreePtr(copy);
	EXPECT_EQ(copy, nullptr);
	// The first free set copy to null, so this second one must accept a null pointer.
	MemFreePtr(copy);

	// Growth clears every byte past the kept ones, also where the new block reuses dirty memory.
	for (const GSSize size : {GSSize(64), GSSize(1) << 20}) {
		// Memory fresh from the system is often zero already, which would hide a missing clear.
		// Filling a block of the target size with 0x5a and freeing it gives the resize a chance to
		// get dirty bytes, for 64 bytes and for 1 MiB.
		GSPtr dirty = MemAllocPtr(size);
		std::memset(dirty, 0x5a, static_cast<std::size_t>(size));
		MemFreePtr(dirty);
		GSPtr grown = MemAllocPtr(2);
		std::memcpy(grown, "xy", 2);
		MemResizePtr(grown, size);
		ASSERT_EQ(MemPtrSize(grown), size);
		EXPECT_EQ(std::string(grown, 2), "xy");
		EXPECT_EQ(std::string(grown + 2, static_cast<std::size_t>(size - 2)),
				  std::string(static_cast<std::size_t>(size - 2), '\0'))
			<< size;
		MemFreePtr(grown);
	}

	GSPtr empty = nullptr;
	MemResizePtr(empty, 0);
	ASSERT_NE(empty, nullptr) << "a null block is allocated, even of zero bytes";
	EXPECT_EQ(MemPtrSize(empty), 0);
	MemFreePtr(empty);

	// A failed resize throws and leaves the old block.
	ExpectBadAllocation([&] { MemResizePtr(ptr, 100); }, "MemResizePtr");
	EXPECT_EQ(MemPtrSize(ptr), 6);
	EXPECT_EQ(std::string(ptr, 2), "ab");
	ExpectBadAllocation([&] { MemDuplicatePtr(ptr); }, "MemDuplicatePtr");
	ExpectBadAllocation([] { MemAllocPtr(1); }, "MemAllocPtr");
	EXPECT_THROW(MemAllocPtr(-1), BadAllocation);
	// An address that MemAllocPtr did not give is refused with an exception, whereas null simply
	// has size 0.
	char stranger[4] = {};
	EXPECT_THROW(MemPtrSize(stranger), BadAllocation);
	MemFreePtr(ptr);
}

TEST_F(MemoryTest, HandlesResizeByCopyAndDuplicate)
{
	GSHandle handle = MemAllocHandle(3);
	std::memcpy(*handle, "xyz", 3);
	// Resizing by copy stores a new handle in the caller's variable. The old value is kept just
	// for comparing and for asking whether it is live, and is not dereferenced after the growth.
	GSHandle before = handle;
	MemResizeHandleByCopy(handle, 3);
	EXPECT_EQ(handle, before) << "same size: nothing";
	MemResizeHandleByCopy(handle, 5);
	EXPECT_NE(handle, before);
	EXPECT_FALSE(BMTest::IsLiveHandle(before)) << "the old handle is freed";
	EXPECT_EQ(std::string(*handle, 5), std::string("xyz\0\0", 5));
	ExpectBadAllocation([&] { MemResizeHandleByCopy(handle, 50); }, "MemResizeHandleByCopy");
	EXPECT_EQ(MemHandleSize(handle), 5) << "a failed resize leaves the old handle";

	GSHandle copy = MemDuplicateHandle(handle);
	EXPECT_EQ(std::string(*copy, 5), std::string(*handle, 5));
	MemAppendHandle(copy, handle);
	EXPECT_EQ(MemHandleSize(copy), 10);
	// A count of 0 appends nothing, so the size stays at the 5 + 5 bytes of the two joined
	// handles.
	MemAppendPtrToHandle("abc", copy, 0);
	EXPECT_EQ(MemHandleSize(copy), 10);
	GSPtr ptr = MemAllocPtr(3);
	std::memcpy(ptr, "PQR", 3);
	MemAppendPtrToHandle(ptr, copy, 2);
	EXPECT_EQ(std::string(*copy + 10, 2), "PQ");
	EXPECT_THROW(MemAppendPtrToHandle(ptr, copy, 4), BadAllocation) << "more than the block holds";
	GSHandle fromPtr = nullptr;
	// Here a count of 0 means the whole block, all 3 bytes, unlike in MemAppendPtrToHandle, where
	// it means none.
	MemPtrToHandle(ptr, fromPtr, 0);
	EXPECT_EQ(std::string(*fromPtr, 3), "PQR");
	MemFreeHandle(fromPtr);
	MemPtrToHandle(ptr, fromPtr, 2);
	EXPECT_EQ(MemHandleSize(fromPtr), 2);
	MemFreeHandle(fromPtr);
	EXPECT_THROW(MemPtrToHandle(ptr, fromPtr, 4), BadAllocation);
	MemPtrToHandle(nullptr, fromPtr, 0);
	ASSERT_NE(fromPtr, nullptr) << "a null block gives an empty handle";
	EXPECT_EQ(MemHandleSize(fromPtr), 0);

	GSHandle out = nullptr;
	MemCopyHandle(fromPtr, out);
	ASSERT_NE(out, nullptr) << "an empty handle copies to a new empty handle";
	EXPECT_NE(out, fromPtr);
	MemFreeHandle(out);
	// Null is treated differently by each call: MemCopyHandle throws, MemDuplicateHandle answers
	// null and MemHandleSize answers 0.
	EXPECT_THROW(MemCopyHandle(nullptr, out), BadAllocation);
	EXPECT_EQ(MemDuplicateHandle(nullptr), nullptr);
	EXPECT_EQ(MemHandleSize(nullptr), 0);

	MemFreeHandle(fromPtr);
	MemFreePtr(ptr);
	MemFreeHandle(copy);
	MemFreeHandle(handle);
	EXPECT_EQ(handle, nullptr);
	MemFreeHandle(handle);
}

TEST_F(MemoryTest, RawMemoryAndLocks)
{
	char buffer[6] = "abcde";
	MemCopy(buffer, "XY", 2);
	EXPECT_STREQ(buffer, "XYcde");
	EXPECT_THROW(MemCopy(nullptr, buffer, 1), BadAllocation);
	EXPECT_THROW(MemCopy(buffer, nullptr, 1), BadAllocation);
	MemFill(buffer + 1, 2);
	EXPECT_EQ(std::string(buffer, 5), std::string("X\0\0de", 5));
	GSHandle handle = MemAllocHandle(8);
	MemLockHandle(handle);
	// The reallocation is called directly to make the lock visible: growing from 8 to 64 bytes is
	// refused while locked and gives back the same handle once unlocked.
	EXPECT_EQ(BMReallocHandle(handle, 64, 0, 0), nullptr) << "locked";
	MemUnlockHandle(handle);
	EXPECT_EQ(BMReallocHandle(handle, 64, 0, 0), handle);
	EXPECT_EQ(MemError(), NoError);
	EXPECT_THROW(MemLockHandle(nullptr), BadAllocation);
	MemFreeHandle(handle);
}

TEST_F(MemoryTest, ReverseBytes)
{
	unsigned char two[] = {1, 2};
	unsigned char four[] = {1, 2, 3, 4};
	unsigned char eight[] = {1, 2, 3, 4, 5, 6, 7, 8};
	ReverseBytes2(two);
	ReverseBytes4(four);
	ReverseBytes8(eight);
	EXPECT_EQ(std::string(reinterpret_cast<char*>(two), 2), "\x02\x01");
	EXPECT_EQ(std::string(reinterpret_cast<char*>(four), 4), "\x04\x03\x02\x01");
	EXPECT_EQ(std::string(reinterpret_cast<char*>(eight), 8), "\x08\x07\x06\x05\x04\x03\x02\x01");
	// Reversing the bytes gives 0x44332211 whatever byte order the machine uses.
	UInt32 value = 0x11223344u;
	ReverseBytes4(&value);
	EXPECT_EQ(value, 0x44332211u);
	ReverseBytes8(nullptr);
}

TEST_F(MemoryTest, BlockWithoutHandle)
{
	// A negative size counts as 0: neither makes a handle, and a copy of such a block has none
	// either.
	for (GSSize size : {GSSize(0), GSSize(-3)}) {
		MemoryBlock block(size);
		EXPECT_EQ(block.GetHandle(), nullptr);
		EXPECT_EQ(block.Size(), 0);
		MemoryBlock copy(block);
		EXPECT_EQ(copy.GetHandle(), nullptr);
	}
	EXPECT_EQ(MemoryBlock(nullptr, 5).GetHandle(), nullptr);
	EXPECT_EQ(MemoryBlock("abc", 0).GetHandle(), nullptr);

	MemoryBlock block(0);
	block.Append("abc", 3);
	ASSERT_NE(block.GetHandle(), nullptr) << "Append makes a handle";
	EXPECT_EQ(Content(block), "abc");
	block.Append("de", 2);
	block.Append("ignored", 0);
	EXPECT_EQ(Content(block), "abcde");
	// The source lies inside the handle being grown, which may move its bytes. Append must still
	// add "bc", the two bytes from offset 1, to "abcde".
	block.Append(*block.GetHandle() + 1, 2);
	EXPECT_EQ(Content(block), "abcdebc") << "appending its own bytes";
	EXPECT_THROW(block.Append(nullptr, 1), BadAllocation);
}

TEST_F(MemoryTest, BlockCopiesAndOwnership)
{
	MemoryBlock block("hello", 5);
	EXPECT_EQ(Content(block), "hello");
	MemoryBlock copy(block);
	EXPECT_NE(copy.GetHandle(), block.GetHandle());
	EXPECT_EQ(Content(copy), "hello");
	std::unique_ptr<MemoryBlock> clone(block.Clone());
	EXPECT_EQ(Content(*clone), "hello");

	MemoryBlock other(2);
	other = block;
	EXPECT_EQ(Content(other), "hello");
	// Assigning through a reference to the same object: freeing the old handle before copying from
	// the source would lose "hello".
	MemoryBlock& self = other;
	other = self;
	EXPECT_EQ(Content(other), "hello") << "self-assignment changes nothing";
	other = MemoryBlock(0);
	EXPECT_EQ(other.GetHandle(), nullptr);

	// A handle of size 0 has no content: copies of it have no handle.
	MemoryBlock empty;
	empty.Attach(MemAllocHandle(0));
	EXPECT_EQ(MemoryBlock(empty).GetHandle(), nullptr);

	// Release hands the handle over without freeing it, so from here until Adopt no block owns it.
	GSHandle released = block.Release();
	EXPECT_EQ(block.GetHandle(), nullptr);
	other.Adopt(released);
	EXPECT_EQ(other.GetHandle(), released);
	// Attach frees the handle held before, but must first see that the new one is the same, or it
	// would keep a freed handle.
	other.Attach(released);
	EXPECT_TRUE(BMTest::IsLiveHandle(released)) << "taking the held handle again keeps it";
	other.Attach(MemAllocHandle(1));
	EXPECT_FALSE(BMTest::IsLiveHandle(released)) << "the old handle is freed";

	other.Resize(4);
	EXPECT_EQ(other.Size(), 4);
	copy.Resize(2);
	EXPECT_EQ(Content(copy), "he");
}

TEST_F(MemoryTest, FailedAllocationsLeaveTheBlock)
{
	MemoryBlock block("abc", 3);
	const GSHandle handle = block.GetHandle();
	ExpectBadAllocation([&] { block.Append("def", 3); }, "Append");
	ExpectBadAllocation([&] { block.Resize(10); }, "Resize");
	MemoryBlock other("xy", 2);
	// The copy has to be made before the old handle is given up, otherwise the failure would cost
	// other its "xy".
	ExpectBadAllocation([&] { other = block; }, "operator=");
	EXPECT_EQ(Content(other), "xy");
	EXPECT_EQ(block.GetHandle(), handle);
	EXPECT_EQ(Content(block), "abc");
	ExpectBadAllocation([&] { MemoryBlock copy(block); }, "copy");
	ExpectBadAllocation([] { MemoryBlock made(8); }, "MemoryBlock(n)");
	MemoryBlock empty;
	ExpectBadAllocation([&] { empty.Append("a", 1); }, "Append without a handle");
	EXPECT_EQ(empty.GetHandle(), nullptr);
	// The failure is armed by hand because Clone allocates the object first, and that failure
	// comes as a different exception than the one ExpectBadAllocation looks for.
	BMTest::FailNextAllocation();
	EXPECT_THROW(block.Clone(), GS::OutOfMemoryException) << "the object itself comes from the host";
	BMTest::ClearFailures();
}

}  // namespace memory_test
}  // namespace
}  // namespace morvanix
