/*
 * Checks how default part parameters are fetched from the host and how a parameter memo is written
 * to and read from an element's memo store. The first test swaps an entry of the host's function
 * table for one that fails after allocating, then restores the table. The second stores the same
 * list twice and loads it into a fresh memo, so that replacing a stored handle is covered too.
 */
#include <cstring>
#include <memory>

#include "framework/library/parts/Library.h"
#include "framework/library/parameters/ParameterForm.h"
#include "framework/library/parameters/ParameterMemo.h"
#include "framework/model/elements/ComponentRove.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/HostApi.h"
#include "platform/api/LibPartParameterRecord.h"
#include "platform/gsroot/BM.h"
#include "sim/host/session/SimHostFixture.h"

namespace {
namespace part_bounds_test {

using namespace morvanix;

namespace {

// A host that fails after making a handle whose record holds an array handle.
GSErrCode FailingWithHandle(Int32, double* a, double* b, Int32* count, GSHandle* parameters)
{
	*a = 3.0;
	*b = 4.0;
	*count = 1;
	*parameters = BMAllocateHandle(sizeof(LibPartParameterRecord), BMFlagClear, 0);
	LibPartParameterRecord record;
	std::memset(static_cast<void*>(&record), 0, sizeof record);
	record.typeID = 2;
	record.typeMod = LibPartParameterArray;
	record.dim1 = 2;
	record.dim2 = 1;
	// A second handle inside the first: freeing only the outer one would lose this array.
	record.arrayHandle = BMAllocateHandle(2 * sizeof(double), BMFlagClear, 0);
	std::memcpy(**parameters, &record, sizeof record);
	return HostErrBadParameters;
}

// A plain memo over a store the test gives.
class PlainMemo : public ParameterMemo {
public:
	// Marks the memo as loaded without fetching anything, so its parameters come only from Add or
	// from Load with a store.
	void LoadFrom(UInt32, MemoStore*&) override { SetLoaded(true); }
	using ParameterMemo::Add;
};

using PartBoundsTest = sim::SimHostTest;

TEST_F(PartBoundsTest, DefaultsComeBackOnlyOnSuccess)
{
	const Int32 index = host_.Store().LibraryParts().Add("Desk", 4, 1.5, 0.75);
	Library library(nullptr, 0);
	const ComponentRove part(index, 4, &library);
	double a = 0.0, b = 0.0;
	EXPECT_EQ(Library::FindPartBounds(part, nullptr, &a, &b), nullptr);
	EXPECT_EQ(host_.CountCalls("GetLibPartParams"), 0u) << "no count, no call";

	// Starting at -1 shows that the 0 below was written by the call.
	Int32 count = -1;
	EXPECT_EQ(Library::FindPartBounds(part, &count, &a, &b), nullptr) << "a part without parameters";
	EXPECT_EQ(count, 0);
	EXPECT_EQ(a, 1.5);
	EXPECT_EQ(Library::FindPartBounds(part, &count, nullptr, nullptr), nullptr);

	host_.Table().GetLibPartParams = &FailingWithHandle;
	EXPECT_EQ(Library::FindPartBounds(part, &count, &a, &b), nullptr) << "the handle and its array go";
	// The sizes the host wrote before failing still reach the caller; only the parameter list is
	// withheld.
	EXPECT_EQ(a, 3.0);
	host_.RestoreTable();
}

TEST_F(PartBoundsTest, MemoStoreWritesOnlyAListAndFreesWhatItReplaces)
{
	PlainMemo memo;
	ElementMemoStore store;
	EXPECT_TRUE(memo.Store(store));
	EXPECT_EQ(store.Get(ParameterMemo::ParameterGetSlot), nullptr) << "an empty list writes nothing";

	auto* lengths = new LengthParameter(String("L"), String(), 0, 2, 0, true);
	lengths->SetValue(2.0, 1, 1);
	// The pointer is used again in the last comparison, so the memo must keep this very object
	// alive.
	memo.Add(lengths);
	EXPECT_TRUE(memo.Store(store));
	const GSHandle first = store.Get(ParameterMemo::ParameterGetSlot);
	ASSERT_NE(first, nullptr);
	// The second store replaces the handle kept in first, which is not used after this.
	EXPECT_TRUE(memo.Store(store));
	EXPECT_NE(store.Get(ParameterMemo::ParameterGetSlot), nullptr);

	PlainMemo read;
	read.Load(store);
	EXPECT_TRUE(read.IsLoaded());
	ASSERT_EQ(read.GetParameterCount(), 1u);
	EXPECT_TRUE(read.GetParameters().GetAt(0)->Equals(*lengths));
	EXPECT_TRUE(read.HasData());
}

}  // namespace

}  // namespace part_bounds_test
}  // namespace
