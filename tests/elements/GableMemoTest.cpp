// Gables read from a host gable handle and written back, and the list operations the wrappers use.
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "framework/elements/component/GableMemo.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/MemoRecords.h"
#include "platform/gsroot/BM.h"
#include "sim/host/session/SimHostFixture.h"

namespace {
namespace gable_memo_test {

using namespace morvanix;

namespace {

// A gable memo whose owner's memo holds a gable handle of the given bytes.
class OwnGables : public GableMemo {
public:
	// The unique_ptr holds the store while Load reads it, so an exception there still frees it;
	// release() then passes ownership to the caller through temporary.
	void LoadFrom(UInt32, MemoStore*& temporary) override
	{
		++loads;
		std::unique_ptr<ElementMemoStore> store(new ElementMemoStore);
		// With no bytes the store gets no handle at all, which is a different case from a handle
		// too short for one record.
		if (!hostBytes.empty()) {
			GSHandle handle = BMAllocateHandle(static_cast<GSSize>(hostBytes.size()), 0, 0);
			std::memcpy(*handle, hostBytes.data(), hostBytes.size());
			*store->Address(GablesAddress) = handle;
		}
		Load(*store);
		temporary = store.release();
	}

	// Must be set before the first call that loads: a loaded memo does not fetch again, so later
	// changes would go unseen.
	std::string hostBytes;
	int loads = 0;
};

// Record i carries i + 1 in pCoeff and zeros elsewhere, so a value read back tells which record it
// came from: index 1 gives 2.0.
std::string Records(std::size_t count)
{
	std::string bytes(count * sizeof(GableRecord), '\0');
	for (std::size_t i = 0; i < count; ++i) {
		GableRecord record{};
		record.pCoeff = static_cast<double>(i + 1);
		std::memcpy(&bytes[i * sizeof record], &record, sizeof record);
	}
	return bytes;
}

// The caller receives a raw owning pointer; the tests pass it straight to the memo and never
// delete it themselves.
Gable* Numbered(double number)
{
	GableRecord record{};
	record.pCoeff = number;
	return new Gable(record);
}

// Needs a filled list: GetGable gives null on an empty one, and the result is dereferenced here
// unchecked.
double NumberAt(GableMemo& memo, std::size_t index)
{
	return memo.GetGable(index)->GetRecord().pCoeff;
}

class GableMemoTest : public sim::SimHostTest {};

TEST_F(GableMemoTest, ReadsWholeRecordsOfTheHandle)
{
	// A record takes 88 bytes and a partial one at the end is dropped: 87 bytes hold none, and 200
	// = 2 * 88 + 24 hold two.
	const struct {
		std::size_t bytes;
		std::size_t gables;
	} cases[] = {{0, 0}, {87, 0}, {88, 1}, {200, 2}, {264, 3}};
	for (const auto& c : cases) {
		OwnGables memo;
		memo.hostBytes = Records(3).substr(0, c.bytes);
		EXPECT_EQ(memo.GetGableCount(), c.gables) << c.bytes << " bytes";
		EXPECT_TRUE(memo.IsLoaded());
		if (c.gables > 1) {
			EXPECT_EQ(NumberAt(memo, 1), 2.0);
		}
		// Loaded without gables still counts as loaded: no second fetch.
		memo.GetGableCount();
		EXPECT_EQ(memo.loads, 1);
	}
}

TEST_F(GableMemoTest, ListOperationsByIndex)
{
	OwnGables memo;
	memo.hostBytes = Records(3);
	EXPECT_EQ(memo.GetGableCount(), 3u);

	memo.InsertGable(Numbered(10), 0);
	EXPECT_EQ(NumberAt(memo, 0), 10.0) << "index 0 goes first";
	// The insert at 0 made the count 4, so index 4 is exactly the end and 99 lies beyond it; both
	// append, in call order.
	memo.InsertGable(Numbered(11), 4);
	memo.InsertGable(Numbered(12), 99);
	EXPECT_EQ(memo.GetGableCount(), 6u);
	EXPECT_EQ(NumberAt(memo, 4), 11.0) << "index = count appends";
	EXPECT_EQ(NumberAt(memo, 5), 12.0);

	memo.ClearGables();
	memo.InsertGable(Numbered(1), 0);
	memo.InsertGable(Numbered(2), 1);
	memo.InsertGable(Numbered(3), 2);
	memo.SetGable(Numbered(20), 1);
	EXPECT_EQ(memo.GetGableCount(), 3u);
	EXPECT_EQ(NumberAt(memo, 1), 20.0) << "replaced in place";
	memo.SetGable(Numbered(30), 3);
	EXPECT_EQ(memo.GetGableCount(), 4u);
	EXPECT_EQ(NumberAt(memo, 3), 30.0) << "appended";

	memo.RemoveGable(9);
	EXPECT_EQ(memo.GetGableCount(), 4u) << "past the end: nothing";
	// Leaves 20, 3, 30, so index 3 is now one past the end and throws, whereas the emptied list
	// below returns null for index 0.
	memo.RemoveGable(0);
	EXPECT_EQ(NumberAt(memo, 0), 20.0);
	EXPECT_THROW(memo.GetGable(3), std::out_of_range);
	memo.ClearGables();
	EXPECT_EQ(memo.GetGable(0), nullptr) << "an empty list gives none";
}

TEST_F(GableMemoTest, StoreWritesTheGablesBackAndCopiesAreDeep)
{
	OwnGables memo;
	memo.hostBytes = Records(2);
	{
		ElementMemoStore store;
		EXPECT_TRUE(memo.Store(store)) << "loads first, then writes";
		GSHandle written = store.Get(GableMemo::GablesGet);
		ASSERT_NE(written, nullptr);
		// Two records of 88 bytes. The size is asserted first because the next line reads 176
		// bytes from the handle.
		ASSERT_EQ(BMGetHandleSize(written), 176);
		EXPECT_EQ(std::string(*written, 176), Records(2));
	}

	OwnGables copy(memo);
	copy.ClearGables();
	EXPECT_EQ(memo.GetGableCount(), 2u) << "the copy has gables of its own";
	{
		ElementMemoStore store;
		EXPECT_TRUE(copy.Store(store)) << "no gables: success";
		EXPECT_EQ(store.Get(GableMemo::GablesGet), nullptr) << "and nothing written";
	}

	// No memory for the handle: the write fails.
	ElementMemoStore store;
	// The memo is already loaded by now, so the allocation that fails is the one for the written
	// handle, not one in LoadFrom.
	BMTest::FailNextAllocation();
	EXPECT_FALSE(memo.Store(store));
	BMTest::ClearFailures();
	EXPECT_EQ(store.Get(GableMemo::GablesGet), nullptr);

	// The caller owns the returned record, hence the unique_ptr.
	std::unique_ptr<GableRecord> record(memo.GetGable(1)->GetHostRecord());
	EXPECT_EQ(record->pCoeff, 2.0);
	Gable gable(*record);
	gable.Clear();
	EXPECT_EQ(gable.GetRecord().pCoeff, 0.0);
}

}  // namespace

}  // namespace gable_memo_test
}  // namespace
