/*
 * Checks VAArray, a growable array indexed from 1, and vaManager, which creates, counts and
 * deletes such arrays. The tests cover growth, illegal indexes and failed allocations. The
 * manager's live count is shared by all tests, so each test must delete the arrays it makes.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "platform/gsroot/BM.h"
#include "platform/gsroot/GSException.h"
#include "platform/gsroot/VAArray.h"
#include "sim/host/session/SimHostFixture.h"

namespace {
namespace va_array_test {

namespace {

struct Pair {
	Int32 key;
	double value;
};

class VAArrayTest : public sim::MemoryCheckedTest {
protected:
	// Taken while the fixture is constructed, before the test body runs; the destructor compares
	// against it once the body is done.
	const Int64 liveArrays = GS::vaManager.LiveCount();
	~VAArrayTest() override { EXPECT_EQ(GS::vaManager.LiveCount(), liveArrays) << "VA arrays left alive"; }
};

TEST_F(VAArrayTest, OneBasedAccessKeepsRecordsAcrossGrowth)
{
	GS::VAArray<Pair>* array = GS::vaManager.New<Pair>();
	EXPECT_EQ(GS::vaManager.LiveCount(), liveArrays + 1);
	EXPECT_TRUE(array->IsEmpty());
	// Every growth moves the storage (the manager moves handles on each resize in tests).
	for (Int32 i = 1; i <= 100; ++i)
		array->Push({i, i * 0.5});
	ASSERT_EQ(array->GetCount(), 100);
	for (Int32 i = 1; i <= 100; ++i) {
		EXPECT_EQ((*array)[i].key, i);
		EXPECT_EQ((*array)[i].value, i * 0.5);
	}
	(*array)[7].key = -7;
	const GS::VAArray<Pair>& view = *array;
	EXPECT_EQ(view[7].key, -7);

	array->Clear();
	EXPECT_EQ(array->GetCount(), 0);
	GS::vaManager.Delete(array);
	// Delete also clears the caller's pointer, so the second call receives null and must do
	// nothing.
	EXPECT_EQ(array, nullptr);
	GS::vaManager.Delete(array);
}

TEST_F(VAArrayTest, IndexOutsideOneToCountThrows)
{
	GS::VAArray<Pair>* array = GS::vaManager.New<Pair>();
	array->Push({1, 1.0});
	array->Push({2, 2.0});
	const GS::VAArray<Pair>& view = *array;
	// With two records, 0 and 3 lie just outside the range. The extremes would expose an overflow
	// in index arithmetic; the lowest Int32 is written as a subtraction because 2147483648 does
	// not fit an int.
	for (Int32 index : {0, -1, 3, 2147483647, -2147483647 - 1}) {
		try {
			(*array)[index];
			ADD_FAILURE() << "index " << index << " accepted";
		} catch (const GS::VAIllegalIndexException& error) {
			EXPECT_STREQ(error.what(), "VA::operator[]: wrong index");
		}
		EXPECT_THROW(view[index], GS::VAIllegalIndexException) << index;
	}
	array->Clear();
	EXPECT_THROW((*array)[1], GS::VAIllegalIndexException);
	GS::vaManager.Delete(array);
}

TEST_F(VAArrayTest, FailedAllocationsThrowAndChangeNothing)
{
	BMTest::FailNextAllocation();
	EXPECT_THROW(GS::vaManager.New<Pair>(), GS::OutOfMemoryException);
	EXPECT_EQ(GS::vaManager.LiveCount(), liveArrays);

	GS::VAArray<Pair>* array = GS::vaManager.New<Pair>();
	for (Int32 i = 1; i <= 4; ++i)
		array->Push({i, 0.0});
	// The fifth record needs more room.
	BMTest::FailNextAllocation();
	EXPECT_THROW(array->Push({5, 0.0}), GS::OutOfMemoryException);
	// The count and the old records survive the failed growth, and the same push succeeds
	// afterwards.
	ASSERT_EQ(array->GetCount(), 4);
	EXPECT_EQ((*array)[4].key, 4);
	array->Push({5, 0.0});
	EXPECT_EQ((*array)[5].key, 5);
	GS::vaManager.Delete(array);
}

}  // namespace

}  // namespace va_array_test
}  // namespace
