// Memo stores: which field each slot serves, the slots that serve none, the pointer block made on
// first use, reading a second block, and the host disposing of the handles at the store's end.
#include <cstring>
#include <new>
#include <string>

#include "framework/core/memory/Memory.h"
#include "framework/model/memos/AttributeMemoStore.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "framework/model/memos/Memo.h"
#include "platform/api/MemoRecords.h"
#include "platform/gsroot/BM.h"
#include "sim/host/session/SimHostFixture.h"

namespace {
namespace memo_store_test {

using namespace morvanix;

namespace {

// The error of an unserved slot, or "" when the call went through.
template <typename Call>
std::string Refusal(Call call)
{
	// Catches bad_alloc alone; another exception type would leave the helper and fail the test.
	try {
		call();
	} catch (const std::bad_alloc& error) {
		return error.what();
	}
	return "";
}

// Makes a fake handle whose value tells its slot: slot 2 gives 0x10000 + 32 = 0x10020. It points
// to no allocation, so a store must not dispose of it.
GSHandle Marker(Int32 slot)
{
	return reinterpret_cast<GSHandle>(static_cast<std::uintptr_t>(0x10000 + 16 * slot));
}

using MemoStoreTest = sim::SimHostTest;

TEST_F(MemoStoreTest, ElementSlotsServeTheirFields)
{
	// (byte, get slot, address slot); a get slot of 0: the field is only written.
	const struct {
		// The byte is the field's offset in the memo record, and the pair are the slot that reads
		// it and the slot that gives its address. Byte 176 has an address slot, 91, but no get
		// slot.
		Int32 byte, get, address;
	} pairs[] = {{0, 1, 2},		{4, 3, 4},	   {8, 5, 6},	  {12, 7, 8},	  {16, 9, 10},	 {28, 15, 16},
				 {76, 39, 40},	{96, 55, 56},  {128, 59, 60}, {144, 67, 68},  {108, 69, 70}, {120, 75, 76},
				 {148, 77, 78}, {172, 89, 90}, {176, 0, 91},  {216, 92, 93},  {220, 94, 95}, {224, 96, 97}};
	ElementMemoRecord written{}, read{};
	{
		// The first block takes what Address hands out, the second supplies what Get reads.
		// Different markers in the two blocks tell which one a Get came from.
		ElementMemoStore store(&written, &read);
		for (const auto& pair : pairs) {
			SCOPED_TRACE(pair.byte);
			EXPECT_EQ(ElementMemoStore::FieldOfSlot(pair.address), pair.byte);
			GSHandle* field = store.Address(pair.address);
			// Fields are four bytes wide in this numbering, so byte 76 is fields[19].
			EXPECT_EQ(field, &written.fields[pair.byte / 4]);
			*field = Marker(pair.address);
			read.fields[pair.byte / 4] = Marker(pair.get);
			if (pair.get == 0)
				continue;
			EXPECT_EQ(ElementMemoStore::FieldOfSlot(pair.get), pair.byte);
			// Slots 94 and 96 read the written block, the others the second block.
			const bool fromWritten = pair.get == 94 || pair.get == 96;
			EXPECT_EQ(store.Get(pair.get), fromWritten ? Marker(pair.address) : Marker(pair.get));
		}
		// Without this the store would try to dispose of the markers when it goes out of scope,
		// and they are not real handles.
		store.SetShared(true);
	}
	EXPECT_EQ(written.fields[0], Marker(2)) << "a shared store leaves the block alone";
}

TEST_F(MemoStoreTest, SlotsWithoutAFieldRefuseWithBadAllocation)
{
	ElementMemoStore element;
	AttributeMemoStore attribute;
	// These slots belong to the attribute store below; the element store has no field for them and
	// answers -1.
	for (Int32 slot = 41; slot <= 54; ++slot) {
		EXPECT_EQ(Refusal([&] { element.Get(slot); }), "bad allocation") << slot;
		EXPECT_EQ(Refusal([&] { element.Address(slot); }), "bad allocation") << slot;
		EXPECT_EQ(ElementMemoStore::FieldOfSlot(slot), -1);
	}
	for (Int32 slot : {0, -1, 98, 1000})
		EXPECT_EQ(Refusal([&] { element.Get(slot); }), "bad allocation") << slot;
	// Slot 91 is the address slot of a field that has no get slot, so reading through it is
	// refused although the field exists.
	EXPECT_EQ(Refusal([&] { element.Get(91); }), "bad allocation");
	EXPECT_EQ(Refusal([&] { element.Get(2); }), "bad allocation") << "an address slot is no get slot";
	EXPECT_EQ(Refusal([&] { element.Address(1); }), "bad allocation") << "a get slot is no address slot";

	// The attribute store serves 9-10 and 41-54 only, reading and writing one block.
	const struct {
		Int32 byte, get, address;
	} served[] = {{56, 9, 10}, {0, 41, 42}, {4, 43, 44}, {8, 45, 46}, {12, 47, 48}, {44, 49, 50}, {48, 51, 52}, {52, 53, 54}};
	// The marker is taken out again at the end of each round, because this store is not shared and
	// would dispose of it as a handle.
	for (const auto& pair : served) {
		GSHandle* field = attribute.Address(pair.address);
		EXPECT_EQ(field, &attribute.GetMemo()->fields[pair.byte / 4]);
		*field = Marker(pair.get);
		EXPECT_EQ(attribute.Get(pair.get), Marker(pair.get));
		*field = nullptr;
	}
	for (Int32 slot : {1, 2, 8, 11, 40, 55, 97})
		EXPECT_EQ(Refusal([&] { attribute.Get(slot); }), "bad allocation") << slot;
	EXPECT_EQ(AttributeMemoStore::FieldOfSlot(8), -1);
}

TEST_F(MemoStoreTest, ThePointerBlockIsMadeOnceAndTheStoreFreesEverything)
{
	// Counts are compared with these starting values, so blocks that were live before the test do
	// not matter.
	const Int64 pointers = BMTest::LivePointerCount();
	const Int64 handles = BMTest::LiveHandleCount();
	{
		ElementMemoStore store;
		EXPECT_EQ(BMTest::LivePointerCount(), pointers + 1) << "the store's own block";
		GSHandle* first = store.Address(ElementMemoStore::PointerBlockAddress);
		ASSERT_NE(*first, nullptr);
		const GSHandle made = *first;
		// The first request for the address allocates the block. The second request must give the
		// same pointer, so the count below is two above the start, one for the store's record and
		// one for this block, and not three.
		EXPECT_EQ(MemPtrSize(reinterpret_cast<GSPtr>(made)), static_cast<GSSize>(sizeof(ElementMemoBlock124)));
		EXPECT_EQ(*store.Address(ElementMemoStore::PointerBlockAddress), made);
		EXPECT_EQ(BMTest::LivePointerCount(), pointers + 2);
		EXPECT_EQ(store.Get(57), made);
		// Handles in the block's four places and in ordinary fields.
		auto* block = reinterpret_cast<ElementMemoBlock124*>(made);
		for (GSHandle& handle : block->handles)
			handle = MemAllocHandle(8);
		*store.Address(ElementMemoStore::CoordinatesAddress) = MemAllocHandle(32);
		*store.Address(91) = reinterpret_cast<GSHandle>(MemAllocPtr(4));
		// Four handles inside the block and one for the coordinates make five. What goes into slot
		// 91 is a plain pointer and does not count here.
		EXPECT_EQ(BMTest::LiveHandleCount(), handles + 5);
	}
	// Both counts back at their start mean that the store freed its own record, the pointer block,
	// the handles inside that block and the pointer in slot 91.
	EXPECT_EQ(BMTest::LivePointerCount(), pointers);
	EXPECT_EQ(BMTest::LiveHandleCount(), handles);
}

TEST_F(MemoStoreTest, AGivenBlockLosesItsHandlesUnlessSharedButStaysItsGivers)
{
	ElementMemoRecord block{};
	AttributeMemoRecord attribute{};
	{
		// The record is a local of the test. The store may dispose of the handles in it, but must
		// not free the record itself.
		ElementMemoStore store(&block);
		block.fields[3] = MemAllocHandle(4);
		AttributeMemoStore attributes(&attribute);
		*attributes.Address(50) = MemAllocHandle(4);
	}
	EXPECT_EQ(block.fields[3], nullptr) << "disposed and zeroed";
	EXPECT_EQ(attribute.fields[48 / 4], nullptr);

	{
		ElementMemoStore store(&block);
		*store.Address(ElementMemoStore::ArcsAddress) = MemAllocHandle(16);
		// Sharing leaves the handle with the test, which has to free it after the store is gone.
		store.SetShared(true);
	}
	ASSERT_NE(block.fields[2], nullptr);
	MemFreeHandle(block.fields[2]);
}

// A part that cannot load.
class EmptyMemo : public Memo {
public:
	// With no data after a load, EnsureLoaded has to answer false.
	bool HasData() const override { return false; }
	void LoadFrom(UInt32 mask, MemoStore*& temporary) override
	{
		// The masks are summed to count the requests: two calls with 4 give 8, while a remembered
		// failure would have left 4.
		masks += mask;
		// The new store goes out through the reference, and this class keeps no pointer to it, so
		// the caller has to free it.
		temporary = new ElementMemoStore;
	}
	bool Store(MemoStore&) override { return false; }
	void Load(MemoStore&) override {}
	UInt32 masks = 0;
};

TEST_F(MemoStoreTest, EnsureLoadedOfAPartThatCannotLoadAnswersFalseAndFreesTheTemporary)
{
	EmptyMemo memo;
	EXPECT_FALSE(memo.EnsureLoaded(4));
	EXPECT_FALSE(memo.IsLoaded());
	EXPECT_FALSE(memo.EnsureLoaded(4));
	EXPECT_EQ(memo.masks, 8u) << "asked again each time";
}

}  // namespace

}  // namespace memo_store_test
}  // namespace
