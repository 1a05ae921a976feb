/*
 * Tests the memory manager's pointers and handles: resizing, locking, copying, live counts and
 * simulated allocation failures. A handle is a pointer to a master pointer, so its block may move
 * while the handle itself stays the same. Calls report trouble through their result and through
 * BMError, and the tests often need both. The BMTest switches change the behaviour of later calls,
 * so they are set just before the calls they are meant for.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gsroot/BM.h"
#include "sim/host/session/SimHostFixture.h"

namespace {
namespace memory_manager_test {

namespace {

class MemoryManagerTest : public sim::MemoryCheckedTest {};

// Makes a handle with a copy of the bytes. The caller has to kill it.
GSHandle HandleWith(const std::string& bytes)
{
	GSHandle handle = nullptr;
	EXPECT_EQ(BMPtrToHandle(bytes.data(), &handle, static_cast<GSSize>(bytes.size())), NoError);
	return handle;
}

// Takes the length from the handle, not from a terminator, so zero bytes inside the block are
// compared too. The handle must be live.
std::string Content(GSConstHandle handle)
{
	return std::string(*handle, static_cast<std::size_t>(BMGetHandleSize(handle)));
}

TEST_F(MemoryManagerTest, UnlockedHandleMovesOnResizeAndKeepsItsBytes)
{
	GSHandle handle = HandleWith("abcdef");
	// The sizes grow, shrink and grow again. After the step to 3 only "abc" is left, so that is
	// all each round compares.
	for (GSSize size : {GSSize(100), GSSize(3), GSSize(4096)}) {
		const char* before = *handle;
		ASSERT_EQ(BMReallocHandle(handle, size, BMFlagClear, 0), handle);
		EXPECT_NE(*handle, before) << "an unlocked handle's block moves";
		EXPECT_EQ(BMGetHandleSize(handle), size);
		EXPECT_EQ(std::string(*handle, 3), "abc");
	}
	// Growth with the clear flag zero-fills exactly the new bytes.
	ASSERT_EQ(BMReallocHandle(handle, 8, BMFlagClear, 0), handle);
	(*handle)[3] = 'x';
	// Bytes 4 to 7 were already zero from the earlier growth, and this step adds 8 to 11. The "x"
	// at index 3 must survive.
	ASSERT_EQ(BMReallocHandle(handle, 12, BMFlagClear, 0), handle);
	EXPECT_EQ(Content(handle), std::string("abcx\0\0\0\0\0\0\0\0", 12));
	BMKillHandle(&handle);
	EXPECT_EQ(handle, nullptr);
}

TEST_F(MemoryManagerTest, LockedHandleStaysAndCannotGrow)
{
	GSHandle handle = HandleWith("abcdef");
	ASSERT_EQ(BMModifyHandleState(handle, BMStateLock), NoError);
	const char* address = *handle;
	EXPECT_EQ(BMReallocHandle(handle, 4, 0, 0), handle);
	EXPECT_EQ(*handle, address);
	// The block was made for 6 bytes, so 5 still fit after the cut to 4. No clear flag is given,
	// and the old "e" comes back into view, as the content check below shows.
	EXPECT_EQ(BMReallocHandle(handle, 5, 0, 0), handle) << "growth within the old block stays in place";
	// 64 bytes would need another block, which a locked handle can't take. The call fails, and
	// size, address and content stay as they were.
	EXPECT_EQ(BMReallocHandle(handle, 64, 0, 0), nullptr);
	EXPECT_EQ(BMError(), BMErrLocked);
	EXPECT_EQ(*handle, address);
	EXPECT_EQ(Content(handle), "abcde");
	ASSERT_EQ(BMModifyHandleState(handle, BMStateUnlock), NoError);
	EXPECT_EQ(BMReallocHandle(handle, 64, 0, 0), handle);
	EXPECT_EQ(BMModifyHandleState(handle, 2), BMErrParameter);
	BMKillHandle(&handle);
}

TEST_F(MemoryManagerTest, CountsFollowLiveBlocks)
{
	// Counts are compared with these starting values, so blocks that were live before the test
	// don't matter.
	const Int64 handles = BMTest::LiveHandleCount();
	const Int64 pointers = BMTest::LivePointerCount();
	GSPtr ptr = BMAllocatePtr(0, 0, 0);
	GSHandle empty = BMAllocateHandle(0, BMFlagClear, 0);
	GSHandle copy = nullptr;
	ASSERT_NE(ptr, nullptr) << "a zero-byte pointer block is valid";
	ASSERT_NE(empty, nullptr) << "a zero-size handle is valid";
	EXPECT_NE(*empty, nullptr);
	EXPECT_EQ(BMGetPtrSize(ptr), 0);
	// A size of 0 is also the answer for an unknown block. Only the error code tells an empty
	// block from a failure.
	EXPECT_EQ(BMError(), NoError);
	EXPECT_EQ(BMGetHandleSize(empty), 0);
	ASSERT_EQ(BMHandleToHandle(empty, &copy), NoError);
	EXPECT_EQ(BMTest::LiveHandleCount(), handles + 2);
	EXPECT_EQ(BMTest::LivePointerCount(), pointers + 1);
	EXPECT_TRUE(BMTest::IsLiveHandle(copy));
	BMKillHandle(&copy);
	EXPECT_FALSE(BMTest::IsLiveHandle(copy));
	BMKillHandle(&empty);
	BMKillPtr(&ptr);
	EXPECT_EQ(BMTest::LiveHandleCount(), handles);
	EXPECT_EQ(BMTest::LivePointerCount(), pointers);
	// Null holders and blocks are no-ops.
	BMKillPtr(nullptr);
	// The earlier kill set copy to null, so this is a second kill through the same variable.
	BMKillHandle(&copy);
	EXPECT_EQ(BMError(), NoError);
}

TEST_F(MemoryManagerTest, BlocksNeverHandedOutAnswerZeroWithAnError)
{
	char local[16] = "not a block";
	GSPtr stranger = local;
	char* masterPointer = local;
	// A handle made by hand: it has the right shape, but the manager didn't hand it out.
	// Recognition therefore has to go by the address and not by what lies behind it.
	GSHandle strangerHandle = &masterPointer;
	EXPECT_EQ(BMGetPtrSize(stranger), 0);
	EXPECT_EQ(BMError(), BMErrUnknownBlock);
	EXPECT_EQ(BMGetHandleSize(strangerHandle), 0);
	EXPECT_EQ(BMError(), BMErrUnknownBlock);
	EXPECT_EQ(BMGetPtrSize(nullptr), 0);
	EXPECT_EQ(BMError(), BMErrNilHandle);
	BMKillPtr(&stranger);
	EXPECT_EQ(BMError(), BMErrUnknownBlock);
	EXPECT_EQ(stranger, local) << "an unknown block is neither freed nor forgotten";
	EXPECT_EQ(BMHandleAndHandle(strangerHandle, strangerHandle), BMErrUnknownBlock);

	// A freed handle is unknown from then on.
	GSHandle handle = BMAllocateHandle(4, 0, 0);
	// Killing clears only the variable passed in, so this second copy keeps the old address.
	GSHandle stale = handle;
	BMKillHandle(&handle);
	EXPECT_EQ(BMGetHandleSize(stale), 0);
	EXPECT_EQ(BMError(), BMErrUnknownBlock);
	EXPECT_EQ(BMReallocHandle(stale, 10, 0, 0), nullptr);

	EXPECT_EQ(BMAllocatePtr(-1, 0, 0), nullptr);
	EXPECT_EQ(BMError(), BMErrParameter);
	// 2 to the power of 40 bytes is a valid size but too much, so the error is a full memory. The
	// negative size above is a wrong parameter.
	EXPECT_EQ(BMAllocateHandle(GSSize(1) << 40, 0, 0), nullptr);
	EXPECT_EQ(BMError(), BMErrMemoryFull);
}

TEST_F(MemoryManagerTest, OnlyTheAddressHandedOutIsKnownAndOnlyAsItsKind)
{
	GSPtr ptr = BMAllocatePtr(64, BMFlagClear, 0);
	GSHandle handle = BMAllocateHandle(64, BMFlagClear, 0);
	GSPtr freed = BMAllocatePtr(8, 0, 0);
	GSPtr stale = freed;
	BMKillPtr(&freed);
	char* heap = new char[64]();
	// The list mixes addresses inside a live block, a handle's data block, a handle passed as a
	// pointer, a freed pointer and ordinary heap memory. Even the data block of a live handle
	// isn't a pointer block.
	const std::vector<GSConstPtr> strangers = {ptr + 1, ptr + 16, *handle, reinterpret_cast<GSPtr>(handle), stale,
											   heap, heap + 32};
	for (std::size_t i = 0; i < strangers.size(); ++i) {
		EXPECT_EQ(BMGetPtrSize(strangers[i]), 0) << i;
		EXPECT_EQ(BMError(), BMErrUnknownBlock) << i;
		EXPECT_FALSE(BMTest::IsLivePointer(strangers[i])) << i;
	}
	const std::vector<GSConstHandle> strangerHandles = {reinterpret_cast<GSConstHandle>(ptr),
														reinterpret_cast<GSConstHandle>(heap + 16), handle + 1};
	for (std::size_t i = 0; i < strangerHandles.size(); ++i) {
		EXPECT_EQ(BMGetHandleSize(strangerHandles[i]), 0) << i;
		EXPECT_EQ(BMError(), BMErrUnknownBlock) << i;
	}
	// Killing by an inner address must not free the block around it, and the variable keeps its
	// value because nothing was released.
	GSPtr inside = ptr + 8;
	BMKillPtr(&inside);
	EXPECT_EQ(BMError(), BMErrUnknownBlock);
	EXPECT_EQ(inside, ptr + 8);
	EXPECT_EQ(BMGetPtrSize(ptr), 64) << "the block itself is untouched";
	EXPECT_EQ(BMGetHandleSize(handle), 64);
	delete[] heap;
	BMKillHandle(&handle);
	BMKillPtr(&ptr);
}

TEST_F(MemoryManagerTest, ManyBlocksKeepTheirSizesAndCounts)
{
	const Int64 pointers = BMTest::LivePointerCount();
	const Int64 handles = BMTest::LiveHandleCount();
	std::vector<GSPtr> blocks;
	std::vector<GSHandle> holders;
	for (int i = 0; i < 20000; ++i) {
		// Sizes run from 0 to 96 for pointers and from 0 to 88 for handles, so neighbouring blocks
		// differ. For i = 101 they are 4 and 12.
		blocks.push_back(BMAllocatePtr(i % 97, 0, 0));
		holders.push_back(BMAllocateHandle(i % 89, 0, 0));
	}
	EXPECT_EQ(BMTest::LivePointerCount(), pointers + 20000);
	EXPECT_EQ(BMTest::LiveHandleCount(), handles + 20000);
	// Every other block goes; the rest still answer their own sizes.
	for (int i = 0; i < 20000; i += 2) {
		BMKillPtr(&blocks[static_cast<std::size_t>(i)]);
		BMKillHandle(&holders[static_cast<std::size_t>(i)]);
	}
	for (int i = 1; i < 20000; i += 2) {
		// Removing half of the blocks must not disturb the records of the others, so each
		// remaining one is asked for its size again.
		ASSERT_EQ(BMGetPtrSize(blocks[static_cast<std::size_t>(i)]), i % 97);
		ASSERT_EQ(BMGetHandleSize(holders[static_cast<std::size_t>(i)]), i % 89);
	}
	EXPECT_EQ(BMTest::LivePointerCount(), pointers + 10000);
	for (int i = 1; i < 20000; i += 2) {
		BMKillPtr(&blocks[static_cast<std::size_t>(i)]);
		BMKillHandle(&holders[static_cast<std::size_t>(i)]);
	}
	EXPECT_EQ(BMTest::LivePointerCount(), pointers);
	EXPECT_EQ(BMTest::LiveHandleCount(), handles);
}

TEST_F(MemoryManagerTest, FlagTwoClearsNewBlocks)
{
	for (int round = 0; round < 4; ++round) {
		// Dirty freed memory would show through an allocation that ignores the flag.
		GSPtr dirty = BMAllocatePtr(256, 0, 0);
		// The fill pattern isn't zero, and the size matches the next request, which makes it
		// likely that this memory is handed out again.
		std::memset(dirty, 0x5A, 256);
		BMKillPtr(&dirty);
		GSPtr ptr = BMAllocatePtr(256, BMFlagClear, 0);
		GSHandle handle = BMAllocateHandle(256, BMFlagClear, 0);
		for (int i = 0; i < 256; ++i) {
			ASSERT_EQ(ptr[i], 0);
			ASSERT_EQ((*handle)[i], 0);
		}
		BMKillPtr(&ptr);
		BMKillHandle(&handle);
	}
}

TEST_F(MemoryManagerTest, AppendsAndCopies)
{
	GSHandle handle = HandleWith("abc");
	GSHandle other = HandleWith("XY");
	// The first handle is the source and the second one grows.
	ASSERT_EQ(BMHandleAndHandle(other, handle), NoError);
	EXPECT_EQ(Content(handle), "abcXY");
	// Source and target share one block here. The source length must be taken as 5 before the
	// growth, and its bytes read from where the block lies afterwards.
	ASSERT_EQ(BMHandleAndHandle(handle, handle), NoError) << "appending a handle to itself";
	EXPECT_EQ(Content(handle), "abcXYabcXY");
	// Bytes taken from the handle's own block survive the block's move.
	ASSERT_EQ(BMPtrAndHandle(*handle + 1, handle, 3), NoError);
	// The three bytes from index 1 are "bcX", which brings the length from 10 to 13.
	EXPECT_EQ(Content(handle), "abcXYabcXYbcX");
	ASSERT_EQ(BMPtrAndHandle("!", handle, 0), NoError);
	EXPECT_EQ(BMPtrAndHandle(nullptr, handle, 2), BMErrNilHandle);
	EXPECT_EQ(BMPtrAndHandle("zz", handle, -1), BMErrParameter);
	EXPECT_EQ(Content(handle), "abcXYabcXYbcX");
	GSHandle copy = nullptr;
	ASSERT_EQ(BMHandleToHandle(handle, &copy), NoError);
	EXPECT_NE(*copy, *handle);
	EXPECT_EQ(Content(copy), Content(handle));
	BMKillHandle(&copy);
	BMKillHandle(&other);
	BMKillHandle(&handle);

	char buffer[8] = "abcdefg";
	// Moves "abcd" one place up. A plain forward copy would read bytes it had just overwritten and
	// repeat the "a".
	BNCopyMemory(buffer + 1, buffer, 4);  // overlapping
	EXPECT_STREQ(buffer, "aabcdfg");
	BNFillMemory(buffer + 5, 2);
	EXPECT_EQ(std::string(buffer, 7), std::string("aabcd\0\0", 7));
	BNCopyMemory(nullptr, buffer, 3);
	BNFillMemory(nullptr, 3);
}

TEST_F(MemoryManagerTest, FailSwitches)
{
	BMTest::FailNextAllocation();
	EXPECT_TRUE(BMTest::FailurePending());
	EXPECT_EQ(BMAllocatePtr(8, 0, 0), nullptr);
	EXPECT_EQ(BMError(), BMErrMemoryFull);
	EXPECT_FALSE(BMTest::FailurePending());
	GSPtr ptr = BMAllocatePtr(8, 0, 0);
	ASSERT_NE(ptr, nullptr) << "only the next allocation fails";
	BMKillPtr(&ptr);

	// The third allocation from now fails: handle, copy, then the append's growth.
	GSHandle handle = HandleWith("abc");
	// Armed after the first handle exists, so that allocation isn't counted.
	BMTest::FailNthAllocation(3);
	const Int64 before = BMTest::AllocationCount();
	GSHandle first = BMAllocateHandle(1, 0, 0);
	GSHandle second = nullptr;
	ASSERT_EQ(BMHandleToHandle(handle, &second), NoError);
	const char* address = *handle;
	EXPECT_EQ(BMPtrAndHandle("def", handle, 3), BMErrMemoryFull);
	// The failed attempt counts as an allocation as well, which makes 3.
	EXPECT_EQ(BMTest::AllocationCount() - before, 3);
	EXPECT_EQ(*handle, address) << "a failed growth leaves the block";
	EXPECT_EQ(Content(handle), "abc");
	// The armed failure is used up, so the same handle can grow again.
	EXPECT_EQ(BMReallocHandle(handle, 40, 0, 0), handle);

	// Unlike the counted failures, this one stays on until it is cleared, so two allocations in a
	// row fail.
	BMTest::FailAllAllocations(true);
	EXPECT_EQ(BMAllocateHandle(1, 0, 0), nullptr);
	EXPECT_EQ(BMAllocateHandle(1, 0, 0), nullptr);
	GSHandle untouched = nullptr;
	EXPECT_EQ(BMHandleToHandle(handle, &untouched), BMErrMemoryFull);
	EXPECT_EQ(untouched, nullptr);
	BMTest::ClearFailures();
	EXPECT_FALSE(BMTest::FailurePending());

	BMKillHandle(&first);
	BMKillHandle(&second);
	BMKillHandle(&handle);
}

TEST_F(MemoryManagerTest, ExitLeavesBlocksUsable)
{
	ASSERT_EQ(BMInit(nullptr, 64), NoError);
	GSHandle handle = HandleWith("kept");
	BMExit();
	// The exit doesn't release live blocks: the handle can still be read, resized and killed.
	EXPECT_EQ(Content(handle), "kept");
	EXPECT_EQ(BMReallocHandle(handle, 10, 0, 0), handle);
	BMKillHandle(&handle);
	EXPECT_EQ(BMError(), NoError);
}

TEST_F(MemoryManagerTest, InPlaceGrowthWhenMovingIsOff)
{
	// With moving left on, each of the 1000 appends would move the block and the limit on moves
	// below couldn't hold.
	BMTest::SetMoveOnEveryResize(false);
	GSHandle handle = BMAllocateHandle(0, 0, 0);
	std::string expected;
	int moves = 0;
	for (int i = 0; i < 1000; ++i) {
		const char* before = *handle;
		const char byte = static_cast<char>('a' + i % 26);
		ASSERT_EQ(BMPtrAndHandle(&byte, handle, 1), NoError);
		// The comparison adds 1 when the block has moved and 0 when it hasn't.
		moves += *handle != before;
		expected += byte;
	}
	EXPECT_EQ(Content(handle), expected);
	// If the reserve doubled from 1 byte, 10 steps would reach 1024, so fewer than 20 moves leaves
	// room for other growth rates.
	EXPECT_LT(moves, 20) << "the reserve grows geometrically";
	BMKillHandle(&handle);
}

TEST_F(MemoryManagerTest, ResizeAboveTheLargestBlockFailsAndKeepsTheHandle)
{
	// One byte more than 2 to the power of 30.
	const GSSize tooLarge = (GSSize(1) << 30) + 1;
	// Both ways of resizing have to refuse the size before they touch the block.
	for (bool moveOnEveryResize : {true, false}) {
		BMTest::SetMoveOnEveryResize(moveOnEveryResize);
		GSHandle handle = HandleWith("abc");
		EXPECT_EQ(BMReallocHandle(handle, tooLarge, BMFlagClear, 0), nullptr) << moveOnEveryResize;
		EXPECT_EQ(BMError(), BMErrMemoryFull);
		EXPECT_EQ(Content(handle), "abc") << "the handle stays as it was";
		BMKillHandle(&handle);
	}
}

}  // namespace

}  // namespace memory_manager_test
}  // namespace
