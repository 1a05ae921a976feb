/*
 * Exercises a polygon made of owned vertices and an optional list of holes: index wrapping,
 * insertion, search, copying, numbering, turning, and the pointer containers. Much of it is about
 * ownership: which calls take over a pointer, which give one back, and what is left when a call
 * fails. The allocation tests arm BMTest so that one allocation fails, run an operation, and raise
 * the number until it succeeds. The fixture counts memory, so a test has to delete what a call
 * hands back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/transforms/Leveller.h"
#include "framework/geometry/polygons/PolyList.h"
#include "framework/geometry/polygons/PolyVector.h"
#include "framework/geometry/transforms/Rotater.h"
#include "platform/gsroot/BM.h"
#include "platform/gsroot/GSException.h"
#include "sim/host/session/SimHostFixture.h"
#include "tests/geometry/polygons/PolygonBuilders.h"
#include "tests/geometry/basics/ValueTypeChecks.h"

namespace morvanix {
namespace {
namespace cad_polygon_test {

using testing::AddHole;
using testing::Make;
using testing::Near;
using testing::Square;
using testing::V;

class CadPolygonTest : public sim::MemoryCheckedTest {};

// The ids of a contour, vertex 0 first.
std::vector<Int32> Ids(const CadPolygon& polygon)
{
	std::vector<Int32> ids;
	for (const PolyPoint* vertex : polygon)
		ids.push_back(vertex->GetVertexId());
	return ids;
}

std::vector<double> Xs(const CadPolygon& polygon)
{
	std::vector<double> xs;
	for (const PolyPoint* vertex : polygon)
		xs.push_back(vertex->GetX());
	return xs;
}

TEST_F(CadPolygonTest, ConstructionReservesWithoutCreating)
{
	// The arguments are room for vertices, room for holes and the closed state. With room for no
	// holes the list of holes is not even created; with room for two it exists and is empty.
	const CadPolygon rectangle(5, 0, true);
	EXPECT_EQ(rectangle.GetCount(), 0);
	EXPECT_GE(rectangle.GetCapacity(), 5u);
	EXPECT_EQ(rectangle.GetSubPolygons(), nullptr);
	EXPECT_TRUE(rectangle.IsClosed());
	EXPECT_FALSE(rectangle.GetFlag());
	EXPECT_EQ(rectangle.GetLastVertexId(), 0);

	const CadPolygon withRoom(0, 2, false);
	ASSERT_NE(withRoom.GetSubPolygons(), nullptr);
	EXPECT_EQ(withRoom.GetSubPolygonCount(), 0);
	EXPECT_FALSE(withRoom.IsClosed());
}

TEST_F(CadPolygonTest, BoxConstructorUsesTheLowerHeightAndTurns)
{
	// The box corners have heights 7 and 3, and every vertex gets 3. The vertices run
	// counter-clockwise from the smallest x and y.
	const CadPolygon plain(Cube(CadPoint(1, 2, 7), CadPoint(4, 6, 3)), 0.0);
	ASSERT_EQ(plain.GetCount(), 4);
	const CadPoint corners[] = {{1, 2, 3}, {4, 2, 3}, {4, 6, 3}, {1, 6, 3}};
	for (Int32 i = 0; i < 4; ++i) {
		EXPECT_TRUE(Near(*plain.GetVertex(i), corners[i], 0.0)) << i;
		EXPECT_EQ(plain.GetVertex(i)->GetAngle(), 0.0);
		EXPECT_EQ(plain.GetVertex(i)->GetVertexId(), 0);
	}
	EXPECT_TRUE(plain.IsClosed());

	// Turned a quarter about the origin: (x, y) goes to (-y, x).
	const CadPolygon turned(Cube(CadPoint(1, 2, 0), CadPoint(4, 6, 0)), HalfPi);
	EXPECT_TRUE(Near(*turned.GetVertex(0), CadPoint(-2, 1, 0), 1e-12));
	EXPECT_TRUE(Near(*turned.GetVertex(2), CadPoint(-6, 4, 0), 1e-12));
	// An angle within the tolerance does not turn.
	const CadPolygon still(Cube(CadPoint(1, 2, 0), CadPoint(4, 6, 0)), 1e-5);
	// A turn by 1e-5 would move (1, 2) by about 2e-5, so the exact comparison shows that none took
	// place.
	EXPECT_TRUE(Near(*still.GetVertex(0), CadPoint(1, 2, 0), 0.0));
}

TEST_F(CadPolygonTest, WrapIndexTable)
{
	const CadPolygon square = Make(Square(0, 0, 1));
	const struct {
		// On four vertices -9 gives 3, as -9 + 12 = 3. The smallest Int32 has no positive
		// counterpart, so wrapping must not negate it; it is a multiple of 4 and gives 0.
		Int32 index;
		Int32 wrapped;
	} rows[] = {{-1, 3}, {4, 0}, {-9, 3}, {0, 0}, {3, 3}, {9, 1}, {-4, 0}, {-2147483647 - 1, 0}, {2147483647, 3}};
	for (const auto& row : rows)
		EXPECT_EQ(square.WrapIndex(row.index), row.wrapped) << row.index;
	EXPECT_EQ(square.GetVertex(-1)->GetX(), 0.0);
	EXPECT_EQ(square.GetVertex(-1)->GetY(), 1.0);
}

TEST_F(CadPolygonTest, InsertVertexTable)
{
	const struct {
		// The new vertex goes in front of this index after wrapping: -1 on three vertices is 2, so
		// x = 9 lands between 1 and 2. NotFound appends instead, which is why it must differ from
		// -1.
		Int32 before;
		std::vector<double> xs;
	} rows[] = {
		{CadPolygon::NotFound, {0, 1, 2, 9}},
		{0, {9, 0, 1, 2}},
		{-1, {0, 1, 9, 2}},
		{5, {0, 1, 9, 2}},  // 5 wraps to 2 on three vertices
		{1, {0, 9, 1, 2}},
	};
	for (const auto& row : rows) {
		CadPolygon polygon = Make({{0, 0}, {1, 0}, {2, 0}});
		EXPECT_TRUE(polygon.InsertVertex(new PolyPoint(CadPoint(9, 9, 0), 0.0, 0), row.before));
		EXPECT_EQ(Xs(polygon), row.xs) << row.before;
	}
	// A vertex at the plan position of another (any height) is refused and deleted.
	CadPolygon polygon = Make({{0, 0}, {1, 0}, {2, 0}});
	// Both offsets are 0.000009, just inside the 0.00001 tolerance, and the height of 50 plays no
	// part; the 0.00002 further down is far enough for a vertex of its own.
	EXPECT_FALSE(polygon.InsertVertex(new PolyPoint(CadPoint(1.000009, -0.000009, 50), 0.0, 0), 0));
	EXPECT_EQ(polygon.GetCount(), 3);
	EXPECT_TRUE(polygon.InsertVertex(new PolyPoint(CadPoint(1.00002, 0, 0), 0.0, 0), 0));
	// Into an empty polygon any index appends.
	CadPolygon empty(0, 0, true);
	EXPECT_TRUE(empty.InsertVertex(new PolyPoint(CadPoint(1, 1, 0), 0.0, 0), 3));
	EXPECT_EQ(empty.GetCount(), 1);
}

TEST_F(CadPolygonTest, FindVertexAnswersTheHighestMatch)
{
	// The four numbers are x, y, arc angle and id. Id 7 sits at 0 and 2, the point (0, 0) at 0 and
	// 3, and the searches answer 2 and 3.
	const CadPolygon polygon = Make({{0, 0, 0, 7}, {1, 0, 0, 3}, {2, 0, 0, 7}, {0, 0, 0, 1}});
	EXPECT_EQ(polygon.FindVertexById(7), 2);
	EXPECT_EQ(polygon.FindVertexById(1), 3);
	EXPECT_EQ(polygon.FindVertexById(8), CadPolygon::NotFound);
	EXPECT_EQ(polygon.FindVertexByPoint(CadPoint(0.00001, -0.00001, 9)), 3);
	EXPECT_EQ(polygon.FindVertexByPoint(CadPoint(2, 0.00002, 0)), CadPolygon::NotFound);
	const CadPolygon empty(0, 0, true);
	EXPECT_EQ(empty.FindVertexById(0), CadPolygon::NotFound);
	EXPECT_EQ(empty.FindVertexByPoint(CadPoint()), CadPolygon::NotFound);
}

TEST_F(CadPolygonTest, VertexIteratorAndSlot)
{
	CadPolygon polygon = Make({{0, 0}, {1, 0}, {2, 0}});
	EXPECT_EQ((*polygon.GetVertexIterator(-1))->GetX(), 2.0);
	EXPECT_EQ(polygon.GetVertexIterator(3), polygon.begin());
	const CadPolygon& constant = polygon;
	EXPECT_EQ((*constant.GetVertexIterator(4))->GetX(), 1.0);
	CadPolygon empty(0, 0, true);
	EXPECT_EQ(empty.GetVertexIterator(5), empty.end());

	// The slot hands the replaced vertex to the caller.
	PolyPoint* old = polygon.GetVertexSlot(4);
	polygon.GetVertexSlot(4) = new PolyPoint(CadPoint(5, 5, 0), 0.0, 0);
	EXPECT_EQ(old->GetX(), 1.0);
	delete old;
	EXPECT_EQ(polygon.GetVertex(1)->GetX(), 5.0);
}

TEST_F(CadPolygonTest, SubPolygonLifecycle)
{
	CadPolygon outer = Make(Square(0, 0, 10));
	EXPECT_EQ(outer.GetSubPolygonCount(), 0);
	// Hole indices do not wrap as vertex indices do; one outside the range throws.
	EXPECT_THROW(outer.GetSubPolygon(0), std::out_of_range);

	// A hole with holes and ids of its own loses both and is marked.
	CadPolygon* given = new CadPolygon(Make({{1, 1, 0, 4}, {2, 1, 0, 5}, {2, 2, 0, 6}}));
	AddHole(*given, {{1.2, 1.2}, {1.4, 1.2}, {1.4, 1.4}});
	CadPolygon* hole = outer.AddSubPolygon(given);
	EXPECT_EQ(hole, given);
	EXPECT_TRUE(hole->GetFlag());
	EXPECT_EQ(hole->GetSubPolygons(), nullptr);
	EXPECT_EQ(Ids(*hole), (std::vector<Int32>{0, 0, 0}));
	// A new empty hole is a closed polygon of its own.
	CadPolygon* fresh = outer.AddSubPolygon();
	EXPECT_TRUE(fresh->IsClosed());
	EXPECT_EQ(fresh->GetCount(), 0);
	EXPECT_EQ(outer.GetSubPolygonCount(), 2);
	EXPECT_EQ(outer.GetSubPolygon(1), fresh);

	for (const Int32 bad : {-1, 2})
		EXPECT_THROW(outer.GetSubPolygon(bad), std::out_of_range) << bad;
	EXPECT_THROW(outer.RemoveSubPolygon(2), std::out_of_range);
	EXPECT_THROW(outer.DetachSubPolygon(-1), std::out_of_range);
	EXPECT_EQ(outer.GetSubPolygonCount(), 2);

	// Detaching gives the hole back to the caller, who deletes it, while RemoveSubPolygon deletes
	// it itself. The remaining hole moves down from 1 to 0.
	CadPolygon* detached = outer.DetachSubPolygon(0);
	EXPECT_EQ(detached, given);
	delete detached;
	outer.RemoveSubPolygon(0);
	// Removing the last hole takes the vector away.
	EXPECT_EQ(outer.GetSubPolygons(), nullptr);
	EXPECT_EQ(outer.GetSubPolygonCount(), 0);
	EXPECT_THROW(outer.RemoveSubPolygon(0), std::out_of_range);
}

TEST_F(CadPolygonTest, SetReleaseAndCountSubPolygons)
{
	CadPolygon outer = Make(Square(0, 0, 10));
	AddHole(outer, {{1, 1}, {2, 1}, {2, 2}});
	AddHole(outer, {{5, 5}, {6, 5}, {6, 6}, {5, 6}});
	EXPECT_EQ(outer.GetTotalVertexCount(false), 11);
	EXPECT_EQ(outer.GetTotalVertexCount(true), 4);
	// A sub-polygon counts only its own vertices.
	EXPECT_EQ(outer.GetSubPolygon(1)->GetTotalVertexCount(false), 4);

	// Handing the polygon the list it already holds changes nothing.
	PolyVector* held = outer.GetSubPolygons();
	// Replacing a list deletes the old one, so without a check for the same pointer this call
	// would destroy the list it is given.
	outer.SetSubPolygons(held);
	EXPECT_EQ(outer.GetSubPolygons(), held);
	EXPECT_EQ(outer.GetSubPolygonCount(), 2);

	// Ownership goes to the caller until SetSubPolygons takes the list back; a second release
	// finds nothing and gives null.
	PolyVector* released = outer.ReleaseSubPolygons();
	EXPECT_EQ(released, held);
	EXPECT_EQ(outer.GetSubPolygons(), nullptr);
	EXPECT_EQ(outer.ReleaseSubPolygons(), nullptr);
	outer.SetSubPolygons(released);
	EXPECT_EQ(outer.GetSubPolygonCount(), 2);
	outer.SetSubPolygons(new PolyVector());
	EXPECT_EQ(outer.GetSubPolygonCount(), 0);
	outer.SetSubPolygons(nullptr);
	EXPECT_EQ(outer.GetSubPolygons(), nullptr);
}

TEST_F(CadPolygonTest, AddingAPolygonToItselfAddsACopy)
{
	CadPolygon outer = Make(Square(0, 0, 10));
	// A polygon that held itself as a hole would own itself and be destroyed twice, so a copy goes
	// in instead.
	CadPolygon* hole = outer.AddSubPolygon(&outer);
	EXPECT_NE(hole, &outer);
	EXPECT_EQ(hole->GetCount(), 4);
	EXPECT_EQ(outer.GetSubPolygonCount(), 1);
}

TEST_F(CadPolygonTest, CopiesAreDeep)
{
	CadPolygon* source = new CadPolygon(Make({{0, 0, 0, 1}, {4, 0, 0.5, 2}, {4, 4, 0, 3}}, false));
	AddHole(*source, {{1, 1}, {2, 1}, {2, 2}});
	source->SetLastVertexId(12);
	source->SetFlag(true);

	CadPolygon* clone = source->Clone();
	CadPolygon copy(*source);
	CadPolygon assigned = Make({{9, 9}});
	AddHole(assigned, {{7, 7}, {8, 7}, {8, 8}});
	assigned = *source;
	// The source is deleted before the checks, so that a vertex or hole still shared with it would
	// not survive to be compared.
	delete source;
	for (const CadPolygon* polygon : {static_cast<const CadPolygon*>(clone), static_cast<const CadPolygon*>(&copy), static_cast<const CadPolygon*>(&assigned)}) {
		ASSERT_EQ(polygon->GetCount(), 3);
		EXPECT_EQ(polygon->GetVertex(1)->GetAngle(), 0.5);
		EXPECT_EQ(Ids(*polygon), (std::vector<Int32>{1, 2, 3}));
		EXPECT_FALSE(polygon->IsClosed());
		EXPECT_TRUE(polygon->GetFlag());
		EXPECT_EQ(polygon->GetLastVertexId(), 12);
		ASSERT_EQ(polygon->GetSubPolygonCount(), 1);
		EXPECT_EQ(polygon->GetSubPolygon(0)->GetVertex(2)->GetX(), 2.0);
	}
	// No shared sub-polygon vector.
	EXPECT_NE(copy.GetSubPolygons(), assigned.GetSubPolygons());
	EXPECT_NE(clone->GetSubPolygon(0), copy.GetSubPolygon(0));
	delete clone;

	// Assignment to itself keeps everything.
	CadPolygon& same = copy;
	copy = same;
	EXPECT_EQ(copy.GetCount(), 3);
	EXPECT_EQ(copy.GetSubPolygonCount(), 1);
	// A source without holes leaves none.
	copy = Make(Square(0, 0, 1));
	EXPECT_EQ(copy.GetSubPolygons(), nullptr);
	EXPECT_TRUE(copy.IsClosed());

	// Assigning one of its own holes: the hole goes with the old list, its copy stays.
	CadPolygon outer = Make(Square(0, 0, 10));
	CadPolygon* ownHole = AddHole(outer, {{1, 1}, {2, 1}, {2, 2}});
	ownHole->SetClosed(false);
	ownHole->SetLastVertexId(7);
	// ownHole is deleted together with the old list during this call, so its vertices, closed
	// state, flag and counter have to be copied out first, and the pointer must not be used again.
	outer = *ownHole;
	EXPECT_EQ(Xs(outer), (std::vector<double>{1, 2, 2}));
	EXPECT_EQ(outer.GetSubPolygons(), nullptr);
	EXPECT_TRUE(outer.GetFlag());
	EXPECT_FALSE(outer.IsClosed());
	EXPECT_EQ(outer.GetLastVertexId(), 7);
}

// Every allocation of a creation made to fail in turn: the exception is the host's, nothing leaks
// (the fixture's count), and a failed assignment leaves the target unchanged.
TEST_F(CadPolygonTest, FailedAllocationsReleaseWhatWasTaken)
{
	CadPolygon source = Make({{0, 0, 0, 1}, {4, 0, 0.5, 2}, {4, 4, 0, 3}, {0, 4}});
	AddHole(source, {{1, 1}, {2, 1}, {2, 2}});
	AddHole(source, {{2.5, 2.5}, {3, 2.5}, {3, 3}});

	// Runs create with the first allocation failing, then the second, and so on until one run gets
	// through, and gives the number of failed runs. A creation with six allocations fails for n =
	// 1 to 6, succeeds at 7 and yields 6. The limit of 200 stops an operation that never succeeds.
	const auto failures = [](auto create) {
		Int64 failed = 0;
		for (Int64 n = 1; n < 200; ++n) {
			BMTest::FailNthAllocation(n);
			try {
				create();
				// A failure that was not reached is still armed and would hit some later
				// allocation, so it is cleared first.
				BMTest::ClearFailures();
				return failed;
			} catch (const GS::OutOfMemoryException&) {
				++failed;
			}
		}
		return failed;
	};
	EXPECT_GT(failures([&] { delete source.Clone(); }), 5);
	EXPECT_GT(failures([&] { CadPolygon copy(source); }), 5);
	EXPECT_GT(failures([] { CadPolygon box(Cube(CadPoint(0, 0, 0), CadPoint(1, 1, 1)), 0.5); }), 3);
	EXPECT_GT(failures([] { CadPolygon polygon(5, 3, true); }), 1);
	EXPECT_GT(failures([&] { delete source.GetSubPolygons()->Clone(); }), 5);
	EXPECT_GT(failures([] {
		CadPolygon outer(0, 0, true);
		outer.AddSubPolygon();
		// The new polygon is already allocated when the list of holes has to take it, so a failure
		// inside AddSubPolygon must still delete it.
		outer.AddSubPolygon(new CadPolygon(3, 0, true));
	}),
			  2);

	CadPolygon target = Make(Square(5, 5, 1));
	const Int64 failedAssignments = failures([&] {
		// The target is made once, so every failed assignment starts from the same square at (5,
		// 5). Source and target both have four vertices; the x of 5 and the missing holes tell
		// them apart. The exception is passed on because failures counts it.
		try {
			target = source;
		} catch (const GS::OutOfMemoryException&) {
			EXPECT_EQ(target.GetCount(), 4);
			EXPECT_EQ(target.GetVertex(0)->GetX(), 5.0);
			EXPECT_EQ(target.GetSubPolygons(), nullptr);
			throw;
		}
	});
	EXPECT_GT(failedAssignments, 5);
	EXPECT_EQ(target.GetSubPolygonCount(), 2);
}

TEST_F(CadPolygonTest, NewVertexIdNeverOverflows)
{
	CadPolygon polygon(0, 0, true);
	EXPECT_EQ(polygon.NewVertexId(), 1);
	EXPECT_EQ(polygon.NewVertexId(), 2);
	// The next call reaches the highest id, 2147483646, and the one after would pass it;
	// 2147483647 is the marker that is no id.
	EXPECT_EQ(polygon.SetLastVertexId(2147483645), 2147483645);
	EXPECT_EQ(polygon.NewVertexId(), 2147483646);
	// The marker is never issued: the counter starts again.
	EXPECT_EQ(polygon.NewVertexId(), 1);
	// A negative counter also starts again at 1 instead of issuing -4.
	polygon.SetLastVertexId(-5);
	EXPECT_EQ(polygon.NewVertexId(), 1);
}

TEST_F(CadPolygonTest, RenumberKeepsFirstOccurrences)
{
	const struct {
		const char* name;
		bool all;
		std::vector<V> outer;
		std::vector<V> hole;
		// In the duplicates row the outer ids 5, 5, 2 are met from the end: 2 and 5 are kept, the
		// first 5 is a repeat. In the hole 9 is kept, 0 is unnumbered and 2 was met in the outer
		// contour. New ids start above the highest, 9: 10 for the outer vertex, then 11 and 12 in
		// the hole, again from the end.
		std::vector<Int32> outerIds;
		std::vector<Int32> holeIds;
		// The highest id in use afterwards. With 2147483645 taken, one new vertex still fits as
		// 2147483646, while with 2147483646 taken there is no room and everything starts from 1.
		Int32 counter;
	} rows[] = {
		// Unnumbered: the last vertex of the outer contour first.
		{"zeros", false, {{0, 0}, {1, 0}, {1, 1}}, {}, {3, 2, 1}, {}, 3},
		// The first met keeps the id (higher index, outer before holes); the others get fresh ones.
		{"duplicates", false, {{0, 0, 0, 5}, {1, 0, 0, 5}, {1, 1, 0, 2}}, {{.2, .2, 0, 2}, {.4, .2, 0, 0}, {.4, .4, 0, 9}},
		 {10, 5, 2}, {12, 11, 9}, 12},
		{"all", true, {{0, 0, 0, 5}, {1, 0, 0, 5}, {1, 1, 0, 2}}, {{.2, .2, 0, 2}, {.4, .4, 0, 9}},
		 {12, 11, 10}, {14, 13}, 14},
		// Ids that are none (negative, the marker) are renumbered, not kept.
		{"non-ids", false, {{0, 0, 0, -3}, {1, 0, 0, 2147483647}, {1, 1, 0, 4}}, {}, {6, 5, 4}, {}, 6},
		// No room above the highest id in use: everything from 1.
		{"full", false, {{0, 0, 0, 2147483646}, {1, 0, 0, 0}, {1, 1, 0, 7}}, {}, {3, 2, 1}, {}, 3},
		{"exactly room", false, {{0, 0, 0, 2147483645}, {1, 0, 0, 0}, {1, 1, 0, 7}}, {}, {2147483645, 2147483646, 7}, {},
		 2147483646},
	};
	for (const auto& row : rows) {
		CadPolygon polygon = Make(row.outer);
		if (!row.hole.empty()) {
			CadPolygon* hole = polygon.AddSubPolygon();
			testing::Fill(*hole, row.hole);  // ids kept: filled after adding
		}
		polygon.RenumberVertices(row.all);
		EXPECT_EQ(Ids(polygon), row.outerIds) << row.name;
		if (!row.hole.empty()) {
			EXPECT_EQ(Ids(*polygon.GetSubPolygon(0)), row.holeIds) << row.name;
			EXPECT_EQ(polygon.GetSubPolygon(0)->GetLastVertexId(), row.counter) << row.name;
		}
		EXPECT_EQ(polygon.GetLastVertexId(), row.counter) << row.name;
	}
}

TEST_F(CadPolygonTest, EachHoleTakesTheCounterAfterItsTurn)
{
	CadPolygon polygon = Make(Square(0, 0, 10));
	AddHole(polygon, {{1, 1}, {2, 1}, {2, 2}});
	AddHole(polygon, {{5, 5}, {6, 5}, {6, 6}});
	// The square gets 1 to 4, the first hole 5 to 7 and the second 8 to 10; each hole keeps the
	// counter as it stood when its own vertices were done.
	polygon.RenumberVertices(false);
	EXPECT_EQ(polygon.GetLastVertexId(), 10);
	EXPECT_EQ(polygon.GetSubPolygon(0)->GetLastVertexId(), 7);
	EXPECT_EQ(polygon.GetSubPolygon(1)->GetLastVertexId(), 10);
	CadPolygon empty(0, 0, true);
	empty.SetLastVertexId(40);
	// No id is in use, so the counter falls back from 40 to 0.
	empty.RenumberVertices(false);
	EXPECT_EQ(empty.GetLastVertexId(), 0);
}

TEST_F(CadPolygonTest, RotaterAndLevellerTurnEveryContour)
{
	CadPolygon polygon = Make({{1, 0, 0.5, 7}, {2, 0}, {2, 1}});
	AddHole(polygon, {{1.2, 0.2}, {1.5, 0.2, -0.3}, {1.5, 0.5}});
	polygon.SetFlag(false);
	ZRotater quarter(HalfPi, 1e-5);
	// A quarter turn takes (1, 0) to (0, 1) and the hole's (1.5, 0.2) to (-0.2, 1.5). Arc angles
	// and ids do not depend on direction and stay.
	quarter.Rotate(polygon);
	EXPECT_TRUE(Near(*polygon.GetVertex(0), CadPoint(0, 1, 0), 1e-12));
	EXPECT_EQ(polygon.GetVertex(0)->GetAngle(), 0.5);
	EXPECT_EQ(polygon.GetVertex(0)->GetVertexId(), 7);
	EXPECT_TRUE(Near(*polygon.GetSubPolygon(0)->GetVertex(1), CadPoint(-0.2, 1.5, 0), 1e-12));
	EXPECT_EQ(polygon.GetSubPolygon(0)->GetVertex(1)->GetAngle(), -0.3);

	// Inactive: nothing moves.
	const CadPolygon before(polygon);
	ZRotater(1e-5, 1e-5).Rotate(polygon);
	EXPECT_TRUE(polygon.IsEqual(before, 0.0));

	// Levelled along x: the plan turns into the y-z plane, and the result counts the holes.
	const Leveller leveller(Vector3(1, 0, 0), 0.0, 1e-5);
	EXPECT_EQ(leveller.Level(polygon), 1);
	// The expected point starts from where the quarter turn left vertex 0 and goes through the
	// same leveller, so the polygon is compared with a single point, not with fixed coordinates.
	CadPoint expected(0, 1, 0);
	leveller.Level(expected);
	EXPECT_TRUE(Near(*polygon.GetVertex(0), expected, 1e-12));

	// An empty place in the sub-polygon list is passed over by both.
	polygon.GetSubPolygons()->Append(nullptr);
	quarter.Rotate(polygon);
	// The null place is skipped when turning but still counted, so Level now answers 2.
	EXPECT_EQ(leveller.Level(polygon), 2);
}

TEST_F(CadPolygonTest, ContainersCloneAndOwn)
{
	PolyList list;
	list.Append(new CadPolygon(Make(Square(0, 0, 1))));
	list.Append(nullptr);
	list.Append(new CadPolygon(Make(Square(2, 0, 1))));
	PolyList* clone = list.Clone();
	const PolyList copy(list);
	ASSERT_EQ(clone->GetCount(), 3u);
	auto it = clone->begin();
	EXPECT_EQ((*it)->GetVertex(0)->GetX(), 0.0);
	EXPECT_NE(*it, list.GetFirst());
	EXPECT_EQ(*++it, nullptr);
	EXPECT_EQ((*++it)->GetVertex(0)->GetX(), 2.0);
	EXPECT_EQ(copy.GetCount(), 3u);
	delete clone;

	PolyVector vector;
	vector.Append(new CadPolygon(Make(Square(0, 0, 1))));
	vector.Append(nullptr);
	PolyVector* vectorClone = vector.Clone();
	ASSERT_EQ(vectorClone->GetCount(), 2u);
	EXPECT_NE((*vectorClone)[0], vector[0]);
	EXPECT_EQ((*vectorClone)[1], nullptr);
	PolyVector assigned;
	assigned.Append(new CadPolygon(Make(Square(5, 5, 1))));
	// The polygon at (5, 5) is replaced, and the copies must outlive the clone they came from;
	// vertex 2 of the unit square has x = 1.
	assigned = *vectorClone;
	delete vectorClone;
	EXPECT_EQ(assigned[0]->GetVertex(2)->GetX(), 1.0);
	EXPECT_THROW(assigned.At(2), std::out_of_range);
}

TEST_F(CadPolygonTest, VectorOperationsAndLimits)
{
	Vector<PolyPoint> vector;
	for (int i = 0; i < 10; ++i)
		vector.Append(new PolyPoint(CadPoint(i, 0, 0), 0.0, i));
	vector.Insert(0, new PolyPoint(CadPoint(-1, 0, 0), 0.0, -1));
	EXPECT_EQ(vector.GetCount(), 11u);
	EXPECT_EQ(vector[0]->GetX(), -1.0);
	// Index 5 holds the vertex with x = 4 after the insertion at the front. With 4 erased and -1
	// detached, nine are left, of which 0, 2, 6 and 8 are even: the four RemoveIf reports.
	vector.Erase(5);
	PolyPoint* detached = vector.Detach(0);
	EXPECT_EQ(detached->GetX(), -1.0);
	delete detached;
	EXPECT_EQ(vector.RemoveIf([](const PolyPoint* p) { return static_cast<int>(p->GetX()) % 2 == 0; }), 4u);
	std::vector<double> xs;
	for (const PolyPoint* p : vector)
		xs.push_back(p->GetX());
	EXPECT_EQ(xs, (std::vector<double>{1, 3, 5, 7, 9}));
	// Release leaves a null in the place, while Detach closes the gap.
	PolyPoint* released = vector.Release(0);
	EXPECT_EQ(vector[0], nullptr);
	delete released;

	// An index beyond the count is refused (and the offered element deleted).
	EXPECT_THROW(vector.Insert(99, new PolyPoint()), std::out_of_range);
	EXPECT_THROW(vector.Detach(5), std::out_of_range);
	try {
		vector.Reserve(Vector<PolyPoint>::MaxCount + 1);
		ADD_FAILURE() << "no exception";
	} catch (const std::length_error& error) {
		EXPECT_STREQ(error.what(), "vector<T> too long");
	}
	// Growth that cannot be had deletes the offered element and keeps the vector.
	Vector<PolyPoint> full(2);
	full.Append(new PolyPoint());
	full.Append(new PolyPoint());
	// Made before the failure is armed, or this allocation would be the one to fail. The vector
	// has room for two, so the third Append needs to grow.
	PolyPoint* third = new PolyPoint();
	BMTest::FailNextAllocation();
	EXPECT_THROW(full.Append(third), GS::OutOfMemoryException);
	EXPECT_EQ(full.GetCount(), 2u);
}

// Renumbering takes its working lists from the host's memory before it changes an id: a failure is
// the host's exception and leaves every id and counter as it was.
TEST_F(CadPolygonTest, FailedRenumberingLeavesTheIds)
{
	CadPolygon source = Make({{0, 0, 0, 5}, {1, 0, 0, 5}, {1, 1, 0, 2}, {0, 1, 0, 0}});
	testing::Fill(*source.AddSubPolygon(), {{.2, .2, 0, 2}, {.4, .2, 0, 0}, {.4, .4, 0, 9}});
	AddHole(source, {{.6, .6}, {.8, .6}, {.8, .8}});
	// A counter of 3 lies below the highest id, 9, so renumbering has to change it and a premature
	// change would show.
	source.SetLastVertexId(3);
	for (const bool all : {false, true}) {
		CadPolygon polygon(source);
		Int64 failed = 0;
		for (Int64 n = 1; n < 100; ++n) {
			BMTest::FailNthAllocation(n);
			try {
				polygon.RenumberVertices(all);
				BMTest::ClearFailures();
				break;
			} catch (const GS::OutOfMemoryException&) {
				++failed;
				EXPECT_EQ(Ids(polygon), Ids(source)) << all;
				EXPECT_EQ(Ids(*polygon.GetSubPolygon(0)), Ids(*source.GetSubPolygon(0))) << all;
				EXPECT_EQ(Ids(*polygon.GetSubPolygon(1)), (std::vector<Int32>{0, 0, 0})) << all;
				EXPECT_EQ(polygon.GetLastVertexId(), 3) << all;
			}
		}
		EXPECT_GT(failed, 1) << all;
		// A copy renumbered without failures is the measure: the earlier failed runs must have
		// left no trace in the result.
		CadPolygon expected(source);
		expected.RenumberVertices(all);
		EXPECT_EQ(Ids(polygon), Ids(expected)) << all;
		EXPECT_EQ(Ids(*polygon.GetSubPolygon(1)), Ids(*expected.GetSubPolygon(1))) << all;
		EXPECT_EQ(polygon.GetLastVertexId(), expected.GetLastVertexId()) << all;
	}
}

}  // namespace cad_polygon_test
}  // namespace
}  // namespace morvanix
