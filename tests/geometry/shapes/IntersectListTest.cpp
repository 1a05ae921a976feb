/*
 * Checks the owning list template and the intersection list built for crossing points. The first
 * half stores elements that count themselves, so copies, erasures and failed allocations can be
 * checked for leaks and double deletes once each test has ended. The second half covers the two
 * filters, one per operand: a point is swapped if the list is reversed, tested against both masks,
 * and stamped with the filters' indices when kept. Pruning is then compared with a plain pairwise
 * search.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/geometry/shapes/InterPoint.h"
#include "framework/geometry/shapes/IntersectList.h"
#include "framework/geometry/basics/List.h"
#include "platform/gsroot/BM.h"
#include "platform/gsroot/GSException.h"

namespace morvanix {
namespace {
namespace intersect_list_test {

// Elements that count themselves, so a test sees every delete; Special is deleted through Item*.
struct Item {
	explicit Item(int value) : value(value) { ++live; }
	// The copy constructor has to count too, since Clone goes through it; the implicit one would
	// leave live too low after the clones are deleted.
	Item(const Item& other) : value(other.value) { ++live; }
	virtual ~Item() { --live; }
	virtual Item* Clone() const { return new Item(*this); }
	virtual const char* Kind() const { return "item"; }
	int value;
	static int live;
};
int Item::live = 0;

// Owns a string of its own, so deleting it through Item* without a virtual destructor, or cloning
// only the base part, would lose the payload.
struct Special : Item {
	explicit Special(int value) : Item(value), payload(new std::string("kept")) {}
	Special(const Special& other) : Item(other), payload(new std::string(*other.payload)) {}
	~Special() override = default;
	Special* Clone() const override { return new Special(*this); }
	const char* Kind() const override { return "special"; }
	std::unique_ptr<std::string> payload;
};

// Reaches the count so that the limit can be met without a billion nodes.
struct CountedList : List<Item> {
	// Only the number changes and no nodes are added, so afterwards the count and the elements
	// that can be walked disagree.
	void PretendCount(UInt32 value) { count = value; }
};

// Null entries appear as -1, which lets one comparison check their place along with the values.
std::vector<int> Values(const List<Item>& list)
{
	std::vector<int> values;
	for (const Item* item : list)
		values.push_back(item != nullptr ? item->value : -1);
	return values;
}

// Measures what each test leaves behind. The lists local to a test body are destroyed before
// TearDown runs, so by then every element must be gone and the node count back at its starting
// value.
class OwningList : public ::testing::Test {
protected:
	void SetUp() override
	{
		Item::live = 0;
		pointersBefore = BMTest::LivePointerCount();
	}
	void TearDown() override
	{
		// Comes first so that a failure still armed by the test cannot hit a later allocation.
		BMTest::ClearFailures();
		EXPECT_EQ(Item::live, 0) << "an element leaked or was deleted twice";
		EXPECT_EQ(BMTest::LivePointerCount(), pointersBefore) << "a list node leaked";
	}
	Int64 pointersBefore = 0;
};

TEST_F(OwningList, CopiesCloneEveryElementKeepingKindsOrderAndNulls)
{
	auto list = std::make_unique<List<Item>>();
	list->Append(new Item(1));
	list->Append(nullptr);
	list->Append(new Special(3));
	list->Prepend(new Item(0));
	EXPECT_EQ(list->GetCount(), 4u);

	std::unique_ptr<List<Item>> clone(list->Clone());
	List<Item> copy(*list);
	List<Item> assigned;
	assigned.Append(new Item(99));
	assigned = *list;
	// Four lists hold three elements each; the fourth entry of each is null and is not counted.
	// Resetting the original below leaves 3 * 3.
	EXPECT_EQ(Item::live, 4 * 3 + 0);  // the 99 was deleted by the assignment

	for (const List<Item>* other : {clone.get(), &copy, &assigned}) {
		EXPECT_EQ(Values(*other), (std::vector<int>{0, 1, -1, 3}));
		EXPECT_STREQ(other->GetLast()->Kind(), "special");
		EXPECT_NE(other->GetLast(), list->GetLast()) << "elements are cloned, not shared";
	}
	list.reset();
	EXPECT_EQ(Item::live, 3 * 3);
	// Read after the original list is gone, so the payload must be the clone's own copy.
	EXPECT_EQ(*static_cast<Special*>(clone->GetLast())->payload, "kept");
}

TEST_F(OwningList, InsertEraseDetachAndWalkBothWays)
{
	List<Item> list;
	for (int value : {1, 2, 4})
		list.Append(new Item(value));
	auto third = list.begin();
	++third;
	++third;
	// Two steps from the start lead to the 4, and Insert places the new element in front of the
	// given position.
	list.Insert(third, new Item(3));
	EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3, 4}));

	std::vector<int> backwards;
	for (auto it = list.end(); it != list.begin();)
		backwards.push_back((*--it)->value);
	EXPECT_EQ(backwards, (std::vector<int>{4, 3, 2, 1}));

	// Erase deletes the element and returns the position after it. Detach only unlinks the element
	// and passes ownership to the caller, hence the unique_ptr.
	auto next = list.Erase(list.begin());
	EXPECT_EQ((*next)->value, 2);
	std::unique_ptr<Item> detached(list.Detach(next));
	EXPECT_EQ(detached->value, 2);
	EXPECT_EQ(Values(list), (std::vector<int>{3, 4}));
	EXPECT_EQ(list.GetCount(), 2u);
	list.Erase(--list.end());
	list.Erase(list.begin());
	EXPECT_TRUE(list.IsEmpty());
	// The end position holds no element: erasing or detaching there changes nothing.
	EXPECT_TRUE(list.Erase(list.end()) == list.end());
	EXPECT_EQ(list.Detach(list.end()), nullptr);
	list.Append(new Item(6));
	EXPECT_TRUE(list.Erase(list.end()) == list.end());
	EXPECT_EQ(list.Detach(list.end()), nullptr);
	EXPECT_EQ(Values(list), (std::vector<int>{6}));
	list.Erase(list.begin());
	EXPECT_EQ(list.GetFirst(), nullptr);
	EXPECT_EQ(list.GetLast(), nullptr);
	// Appending after the list has run empty shows that its end links were put back properly.
	list.Append(new Item(5));
	EXPECT_EQ(Values(list), (std::vector<int>{5}));
	list.Clear();
	EXPECT_EQ(list.GetCount(), 0u);
}

// The list owns an element from the moment of the call, so a refused one must be deleted before
// the exception leaves; the live count of 2 shows it. Clean-up at the end has to follow the nodes,
// because the pretended count is far larger than their number.
TEST_F(OwningList, AppendingBeyondTheLimitThrowsAndStillTakesTheElement)
{
	CountedList list;
	list.Append(new Item(1));
	list.PretendCount(List<Item>::MaxCount - 1);
	list.Append(new Item(2));  // the last one that fits
	EXPECT_EQ(list.GetCount(), 1073741822u);
	try {
		list.Append(new Special(3));
		FAIL() << "no length_error";
	} catch (const std::length_error& error) {
		EXPECT_STREQ(error.what(), "list<T> too long");
	}
	EXPECT_THROW(list.Prepend(new Item(4)), std::length_error);
	EXPECT_EQ(Item::live, 2);
	EXPECT_EQ(Values(list), (std::vector<int>{1, 2}));
}

TEST_F(OwningList, AFailedAllocationLeavesNothingBehind)
{
	List<Item> list;
	list.Append(new Item(1));
	BMTest::FailNextAllocation();
	// The caller has no pointer left to free, so the element has to be deleted along with the
	// failed append.
	EXPECT_THROW(list.Append(new Item(2)), GS::OutOfMemoryException);
	EXPECT_EQ(Values(list), (std::vector<int>{1}));
	list.Append(new Item(2));
	list.Append(new Item(3));

	// Fail each node of a copy in turn: the half-built copy is cleaned up every time.
	for (Int64 n = 1; n <= 3; ++n) {
		BMTest::FailNthAllocation(n);
		EXPECT_THROW(List<Item> copy(list), GS::OutOfMemoryException) << n;
		// Clones made before the failing node must be gone again, which leaves just the three
		// originals.
		EXPECT_EQ(Item::live, 3);
	}
	// Armed before target is filled: its Append uses the first allocation, so the second, the
	// first node of the assignment, is the one that fails. The old contents survive only if the
	// new ones are complete before anything is dropped.
	BMTest::FailNthAllocation(2);
	List<Item> target;
	target.Append(new Item(7));
	EXPECT_THROW(target = list, GS::OutOfMemoryException);
	EXPECT_EQ(Values(target), (std::vector<int>{7})) << "a failed assignment keeps the old contents";
}

// Intersection points and the filtering list.

TEST(InterPoint, SwapsAllThreeFieldsAndClonesAsItsOwnKind)
{
	InterPoint point(CadPoint(1.0, 2.0, 3.0), 16, 4);
	point.GetIntercept(0) = Intercept(16, 5, 6);
	point.GetIntercept(1) = Intercept(4, 7, 8);
	point.SwapIntercepts();
	EXPECT_EQ(point.GetIntercept(0).position, 4u);
	EXPECT_EQ(point.GetIntercept(0).index, 7);
	EXPECT_EQ(point.GetIntercept(0).subIndex, 8);
	EXPECT_EQ(point.GetIntercept(1).position, 16u);
	// Cloning through the base reference shows that Clone is virtual: the result must still be an
	// InterPoint with both intercepts.
	std::unique_ptr<CadPoint> clone(static_cast<const CadPoint&>(point).Clone());
	const auto* copy = dynamic_cast<const InterPoint*>(clone.get());
	ASSERT_NE(copy, nullptr);
	EXPECT_EQ(copy->GetIntercept(1).subIndex, 6);
	EXPECT_EQ(copy->GetZ(), 3.0);
}

// A point is kept only if both positions pass their masks. A mask of 0 lets everything through,
// while a set mask turns away a code of 0, which stands for a position not computed. In the first
// reversed row the swap brings Between to operand 0, where OnSegment accepts it; unswapped, Before
// would be rejected.
TEST(IntersectList, FiltersAcceptOrRejectByPositionMask)
{
	struct Row {
		UInt32 mask0, mask1, position0, position1;
		bool reversed, kept;
	} rows[] = {
		{Position::ToEnd, Position::OnSegment, Position::AtStart, Position::Between, false, false},
		{Position::ToEnd, Position::OnSegment, Position::AtEnd, Position::Between, false, true},
		{Position::ToEnd, Position::OnSegment, Position::Between, Position::Before, false, false},
		{0, 0, 0, 0, false, true},  // an unset filter accepts an uncomputed code
		{Position::Any, 0, 0, 0, false, false},
		// Reversed: (16, 4) is tested and stored as (4, 16).
		{Position::OnSegment, 0, Position::Before, Position::Between, true, true},
		{Position::OnSegment, 0, Position::Between, Position::Before, true, false},
	};
	for (const Row& row : rows) {
		IntersectList list(Intercept(row.mask0, 3, 1), Intercept(row.mask1, 9, 2));
		if (row.reversed)
			list.ToggleReverse();
		// Ownership passes with the call even when the point is rejected; the test keeps no
		// pointer to delete.
		EXPECT_EQ(list.Add(new InterPoint(CadPoint(1.0, 1.0, 0.0), row.position0, row.position1)), row.kept)
			<< row.mask0 << " " << row.mask1 << " " << row.position0 << " " << row.position1;
		ASSERT_EQ(list.GetCount(), row.kept ? 1u : 0u);
		if (!row.kept)
			continue;
		const InterPoint& stored = *list.GetFirst();
		EXPECT_EQ(stored.GetPosition(0), row.reversed ? row.position1 : row.position0);
		EXPECT_EQ(stored.GetPosition(1), row.reversed ? row.position0 : row.position1);
		// The identities are stamped from the filters, whatever the order.
		EXPECT_EQ(stored.GetIntercept(0).index, 3);
		EXPECT_EQ(stored.GetIntercept(0).subIndex, 1);
		EXPECT_EQ(stored.GetIntercept(1).index, 9);
		EXPECT_EQ(stored.GetIntercept(1).subIndex, 2);
	}
}

TEST(IntersectList, FilterQueries)
{
	IntersectList list;
	EXPECT_FALSE(list.HasFilter(0));
	EXPECT_TRUE(list.Accepts(0, 0));
	// AddFilter widens the mask and returns the combined value, so adding AtEnd to AtStart yields
	// AtEndPoint.
	EXPECT_EQ(list.AddFilter(1, Position::AtStart), 2u);
	EXPECT_EQ(list.AddFilter(1, Position::AtEnd), Position::AtEndPoint);
	EXPECT_TRUE(list.HasFilter(1));
	EXPECT_FALSE(list.Accepts(1, 0));
	EXPECT_FALSE(list.Accepts(1, Position::Between));
	EXPECT_TRUE(list.Accepts(1, Position::AtEnd));
	EXPECT_FALSE(list.Add(nullptr));
}

TEST(IntersectList, PruneKeepsTheLastOfEachRunOfDuplicates)
{
	IntersectList list;
	// Sub-indices are set on the filters rather than on the point, because Add overwrites the
	// point's own with those of the filters.
	auto add = [&list](double x, double z, Int32 sub0, Int32 sub1) {
		list.GetFilter(0).subIndex = sub0;
		list.GetFilter(1).subIndex = sub1;
		list.Add(new InterPoint(CadPoint(x, 0.0, z)));
	};
	add(1.0, 1.0, 0, 0);
	add(1.0, 2.0, 0, 0);
	add(5.0, 0.0, 0, 0);
	add(1.0 + 5e-6, 3.0, 0, 0);  // equal in plan within the tolerance; z plays no part
	add(1.0, 4.0, 1, 0);         // another sub-index on operand 0
	add(1.0, 5.0, 0, 1);         // another sub-index on operand 1
	// Duplicates need not be neighbours: the points with z = 1, 2 and 3 match across the one at x
	// = 5, and only the last, z = 3, remains. The survivors keep their order.
	list.Prune(1e-5);

	std::vector<double> left;
	for (const InterPoint* point : list)
		left.push_back(point->GetZ());
	EXPECT_EQ(left, (std::vector<double>{0.0, 3.0, 4.0, 5.0}));
}

TEST(IntersectList, LongListsPruneTheSamePointsAsShortOnes)
{
	// Points on a coarse grid, so that runs of equal x, of equal points and of neighbours just inside
	// and just outside the tolerance occur; the z value numbers each point.
	std::mt19937 rng(7);
	std::uniform_int_distribution<int> cell(0, 6);
	std::uniform_int_distribution<int> nudge(-2, 2);
	std::uniform_int_distribution<int> sub(0, 1);
	for (int round = 0; round < 20; ++round) {
		IntersectList list;
		std::vector<InterPoint> points;
		for (int k = 0; k < 200; ++k) {
			// One nudge step is 6e-6, inside the tolerance of 1e-5, and two steps are 1.2e-5,
			// outside it. C++ leaves the order of the random draws within this expression open,
			// which does no harm because the list and the expected result use the same points.
			InterPoint point(CadPoint(cell(rng) + nudge(rng) * 0.6e-5, cell(rng) + nudge(rng) * 0.6e-5, k));
			point.GetIntercept(0).subIndex = sub(rng);
			point.GetIntercept(1).subIndex = sub(rng);
			points.push_back(point);
			list.GetFilter(0).subIndex = point.GetIntercept(0).subIndex;
			list.GetFilter(1).subIndex = point.GetIntercept(1).subIndex;
			list.Add(point.Clone());
		}
		// The reference rule: a point goes if any later point matches it, even one that is dropped
		// itself. With nudges 0, 1 and 2 in that order, the first matches the second and the
		// second the third, so only the third stays, though the first and third are too far apart
		// to match.
		std::vector<double> expected;
		for (std::size_t a = 0; a < points.size(); ++a) {
			bool duplicate = false;
			for (std::size_t b = a + 1; b < points.size() && !duplicate; ++b) {
				duplicate = points[b].GetIntercept(0).subIndex == points[a].GetIntercept(0).subIndex &&
							points[b].GetIntercept(1).subIndex == points[a].GetIntercept(1).subIndex &&
							points[a].IsEqual2D(points[b], 1e-5);
			}
			if (!duplicate)
				expected.push_back(points[a].GetZ());
		}
		list.Prune(1e-5);
		std::vector<double> left;
		for (const InterPoint* point : list)
			left.push_back(point->GetZ());
		EXPECT_EQ(left, expected) << round;
	}
}

TEST(IntersectList, CopiesKeepFiltersReversalAndCloneThePoints)
{
	IntersectList list(Intercept(Position::OnSegment, 4, 0), Intercept());
	list.ToggleReverse();
	// The list is reversed, so AtStart moves to operand 0, where the OnSegment mask accepts it.
	// Left in place, the code 0 would be rejected and there would be no point to copy.
	list.Add(new InterPoint(CadPoint(2.0, 3.0, 0.0), 0, Position::AtStart));
	std::unique_ptr<IntersectList> clone(list.Clone());
	IntersectList copy(list);
	for (const IntersectList* other : {clone.get(), &copy}) {
		EXPECT_TRUE(other->IsReversed());
		EXPECT_EQ(other->GetFilter(0).position, Position::OnSegment);
		EXPECT_EQ(other->GetFilter(0).index, 4);
		ASSERT_EQ(other->GetCount(), 1u);
		EXPECT_NE(other->GetFirst(), list.GetFirst());
		EXPECT_EQ(other->GetFirst()->GetPosition(0), Position::AtStart);
	}
}

}  // namespace intersect_list_test
}  // namespace
}  // namespace morvanix
