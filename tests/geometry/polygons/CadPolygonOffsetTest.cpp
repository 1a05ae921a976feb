#include <cmath>
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/geometry/polygons/PolyList.h"
#include "platform/gsroot/BM.h"
#include "platform/gsroot/GSException.h"
#include "platform/gsroot/VAArray.h"
#include "sim/host/session/SimHostFixture.h"
#include "tests/geometry/polygons/PolygonBuilders.h"

namespace {
namespace cad_polygon_offset_test {

namespace {

using namespace morvanix;
using namespace morvanix::testing;

constexpr double Pi = 3.14159265358979323846;

class CadPolygonOffsetTest : public sim::MemoryCheckedTest {
protected:
	~CadPolygonOffsetTest() override { EXPECT_EQ(GS::vaManager.LiveCount(), liveArrays) << "VA arrays left alive"; }

	// The area of the only polygon of the list.
	static double OnlyArea(const PolyList& list)
	{
		EXPECT_EQ(list.GetCount(), 1u);
		return list.IsEmpty() ? -1.0 : list.GetFirst()->GetArea(true, false);
	}

	const Int64 liveArrays = GS::vaManager.LiveCount();
};

TEST_F(CadPolygonOffsetTest, SquaresRightEdgeMovesOutwards)
{
	struct Case {
		const char* name;
		CadPolygon square;
		Int32 index;
	};
	Case cases[] = {
		{"counter-clockwise", Make(Square(0, 0, 2)), 2},
		{"index beyond the count wraps", Make(Square(0, 0, 2)), 6},
		{"negative index wraps", Make(Square(0, 0, 2)), -2},
		// (2,2) -> (2,0) ends at vertex 3; the record holds it the other way round.
		{"clockwise, index + 4", Make({{0, 0}, {0, 2}, {2, 2}, {2, 0}}), 7},
	};
	for (Case& c : cases) {
		PolyList out;
		EXPECT_TRUE(c.square.OffsetEdge(out, c.index, 1.0, 0)) << c.name;
		EXPECT_NEAR(OnlyArea(out), 6.0, 1e-12) << c.name;
		std::unique_ptr<Cube> box = out.GetFirst()->GetBounds();
		EXPECT_NEAR(box->Max().GetX(), 3.0, 1e-12) << c.name << ": the right edge went right";
		EXPECT_EQ(c.square.GetArea(false, false), 4.0) << c.name << ": the polygon is not changed";
	}

	CadPolygon square = Make(Square(0, 0, 2));
	PolyList out;
	EXPECT_TRUE(square.OffsetEdge(out, 2, -0.5, 0));
	EXPECT_NEAR(OnlyArea(out), 3.0, 1e-12);

	// The lowest index is a multiple of 4: the edge ending at vertex 0, the left one.
	PolyList lowest;
	EXPECT_TRUE(square.OffsetEdge(lowest, -2147483647 - 1, 1.0, 0));
	EXPECT_NEAR(OnlyArea(lowest), 6.0, 1e-12);
	EXPECT_NEAR(lowest.GetFirst()->GetBounds()->Min().GetX(), -1.0, 1e-12);
}

TEST_F(CadPolygonOffsetTest, RefusedOffsetKeepsTheList)
{
	CadPolygon square = Make(Square(0, 0, 2));
	PolyList out;
	EXPECT_FALSE(square.OffsetEdge(out, 2, -3.0, 0));
	EXPECT_TRUE(out.IsEmpty());

	out.Append(new CadPolygon(Make(Square(5, 5, 1))));
	EXPECT_TRUE(square.OffsetEdge(out, 2, -3.0, 0)) << "the list held a polygon before";
	ASSERT_EQ(out.GetCount(), 1u);
	EXPECT_EQ(out.GetFirst()->GetVertex(0)->GetX(), 5.0);

	// An appended result goes behind what the list held.
	EXPECT_TRUE(square.OffsetEdge(out, 2, 1.0, 0));
	ASSERT_EQ(out.GetCount(), 2u);
	EXPECT_NEAR(out.GetLast()->GetArea(true, false), 6.0, 1e-12);
}

TEST_F(CadPolygonOffsetTest, DShapeOffsetsStraightAndArcEdges)
{
	// The arc of +pi ends at vertex 2 and bulges to the right.
	const CadPolygon d = Make({{0, 0}, {2, 0}, {2, 2, Pi}, {0, 2}});
	PolyList left;
	EXPECT_TRUE(d.OffsetEdge(left, 0, 1.0, 0));
	EXPECT_NEAR(OnlyArea(left), 6.0 + Pi / 2.0, 1e-9);

	PolyList arc;
	EXPECT_TRUE(d.OffsetEdge(arc, 2, 0.5, 0));
	EXPECT_NEAR(OnlyArea(arc), 4.0 + 1.125 * Pi, 1e-9);

	PolyList inwards;
	EXPECT_TRUE(d.OffsetEdge(inwards, 2, -0.5, 0));
	EXPECT_NEAR(OnlyArea(inwards), 4.0 + 0.125 * Pi, 1e-9);

	// The radius would reach 0.
	PolyList none;
	EXPECT_FALSE(d.OffsetEdge(none, 2, -1.0, 0));

	// Listed clockwise, the arc is -pi on the vertex that ends it: the same edge.
	const CadPolygon reversed = Make({{0, 0}, {0, 2}, {2, 2}, {2, 0, -Pi}});
	PolyList fromReversed;
	EXPECT_TRUE(reversed.OffsetEdge(fromReversed, 3, 0.5, 0));
	EXPECT_NEAR(OnlyArea(fromReversed), 4.0 + 1.125 * Pi, 1e-9);
}

TEST_F(CadPolygonOffsetTest, CircleOfTwoArcsOffsetsTheAskedArc)
{
	// Both arcs join (1,0) and (-1,0); only the arc's angle tells them apart.
	const CadPolygon circle = Make({{1, 0, Pi}, {-1, 0, Pi}});
	struct Case {
		Int32 index;
		double yMin;
		double yMax;
	};
	for (const Case& c : {Case{1, -1.0, 2.0}, Case{0, -2.0, 1.0}}) {
		PolyList out;
		EXPECT_TRUE(circle.OffsetEdge(out, c.index, 1.0, 0)) << c.index;
		EXPECT_NEAR(OnlyArea(out), Pi / 2.0 + 2.0 * Pi, 1e-9) << c.index;
		std::unique_ptr<Cube> box = out.GetFirst()->GetBounds();
		EXPECT_NEAR(box->Min().GetY(), c.yMin, 1e-9) << c.index;
		EXPECT_NEAR(box->Max().GetY(), c.yMax, 1e-9) << c.index;
	}
}

TEST_F(CadPolygonOffsetTest, HoleEdgesAreFoundInTheirOwnContour)
{
	CadPolygon polygon = Make(Square(0, 0, 4));
	polygon.AddSubPolygon();  // empty: not in the record
	AddHole(polygon, {{1, 1}, {3, 1}, {3, 3}, {1, 3}});
	// The hole's right edge (3,1) -> (3,3), pushed away from the area: into the hole.
	PolyList out;
	EXPECT_TRUE(polygon.OffsetEdge(out, 2, 0.5, 2));
	EXPECT_NEAR(OnlyArea(out), 16.0 - 1.5 * 2.0, 1e-12);
	ASSERT_EQ(out.GetFirst()->GetSubPolygonCount(), 1);

	// The empty contour has no edge.
	PolyList nothing;
	EXPECT_FALSE(polygon.OffsetEdge(nothing, 2, 0.5, 1));

	// A bad contour number throws, and leaves nothing behind.
	EXPECT_THROW(polygon.OffsetEdge(nothing, 1, 0.5, 3), std::out_of_range);
	EXPECT_THROW(polygon.OffsetEdge(nothing, 1, 0.5, -1), std::out_of_range);
	EXPECT_TRUE(nothing.IsEmpty());
}

TEST_F(CadPolygonOffsetTest, EdgeIsSearchedOnlyInItsOwnContour)
{
	// Two holes share the edge x = 2; the first hole holds it first in the record.
	CadPolygon polygon = Make(Square(0, 0, 4));
	AddHole(polygon, {{1, 1}, {2, 1}, {2, 2}, {1, 2}});
	AddHole(polygon, {{2, 1}, {3, 1}, {3, 2}, {2, 2}});
	// The second hole's left edge (2,2) -> (2,1) ends at its vertex 0; pushed into that hole.
	PolyList out;
	EXPECT_TRUE(polygon.OffsetEdge(out, 0, 0.5, 2));
	EXPECT_NEAR(OnlyArea(out), 16.0 - 1.0 - 0.5, 1e-12);
	const CadPolygon& result = *out.GetFirst();
	ASSERT_EQ(result.GetSubPolygonCount(), 2);
	std::unique_ptr<Cube> first = result.GetSubPolygon(0)->GetBounds();
	std::unique_ptr<Cube> second = result.GetSubPolygon(1)->GetBounds();
	EXPECT_NEAR(first->Max().GetX(), 2.0, 1e-12) << "the first hole is untouched";
	EXPECT_NEAR(second->Min().GetX(), 2.5, 1e-12);
}

TEST_F(CadPolygonOffsetTest, FailedAllocationLeavesNothingAlive)
{
	CadPolygon d = Make({{0, 0}, {2, 0}, {2, 2, Pi}, {0, 2}});
	AddHole(d, {{0.5, 0.5}, {1, 0.5}, {1, 1}});
	for (Int32 index : {0, 2}) {
		Int64 n = 1;
		for (;; ++n) {
			PolyList out;
			const sim::LiveCounts live;
			BMTest::FailNthAllocation(n);
			bool offset = false;
			bool threw = false;
			try {
				offset = d.OffsetEdge(out, index, 0.5, 0);
			} catch (const GS::OutOfMemoryException&) {
				threw = true;
			}
			const bool reached = !BMTest::FailurePending();
			BMTest::ClearFailures();
			EXPECT_EQ(GS::vaManager.LiveCount(), liveArrays) << index << " " << n;
			if (!reached) {
				EXPECT_TRUE(offset) << "every allocation succeeded";
				break;
			}
			EXPECT_FALSE(offset) << index << " " << n;
			EXPECT_TRUE(out.IsEmpty()) << index << " " << n;
			EXPECT_EQ(BMTest::LiveHandleCount(), live.handles) << index << " " << n;
			EXPECT_EQ(BMTest::LivePointerCount(), live.pointers) << index << " " << n;
			(void)threw;
		}
		EXPECT_GT(n, 15) << "the array, the copies, the record, the host's result, the polygons";
	}
}

}  // namespace

}  // namespace cad_polygon_offset_test
}  // namespace
