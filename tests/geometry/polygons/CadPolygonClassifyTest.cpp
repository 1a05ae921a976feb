#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/shapes/Line.h"
#include "platform/gsroot/BM.h"
#include "platform/gsroot/GSException.h"
#include "sim/host/session/SimHostFixture.h"
#include "tests/geometry/polygons/ClipTestShapes.h"

namespace morvanix {
namespace {
namespace cad_polygon_classify_test {

using namespace cliptest;

class CadPolygonClassifyTest : public sim::MemoryCheckedTest {};

struct PointCase {
	double x;
	double y;
	Int32 expected;
};

void ExpectClasses(const CadPolygon& polygon, const std::vector<PointCase>& cases)
{
	for (const PointCase& c : cases) {
		const CadPoint p(c.x, c.y, 0.0);
		EXPECT_EQ(polygon.ClassifyPoint(p, 1e-5), c.expected) << "(" << c.x << ", " << c.y << ")";
		EXPECT_EQ(polygon.IsInsideOrOn(p, 1e-5), c.expected != 1) << "(" << c.x << ", " << c.y << ")";
	}
}

TEST_F(CadPolygonClassifyTest, SquareWithHole)
{
	std::unique_ptr<CadPolygon> square = Poly(Rect(0, 0, 10, 10));
	Hole(*square, Rect(4, 4, 6, 6));
	ExpectClasses(*square, {
							   {1, 1, 16},   {5, 5, 1},    {4, 5, 4},   {4, 4, 4},   {0, 0, 4},
							   {10, 5, 4},   {11, 5, 1},   {-1, -1, 1}, {5, 3, 16},  {5, 7, 16},
							   {3, 5, 16},   {7, 5, 16},   {5, 10.5, 1}, {5, 4.000001, 4},
						   });
}

TEST_F(CadPolygonClassifyTest, StadiumAndCircle)
{
	// Straight sides y = -1 and y = 1 between half circles of radius 1 about (-1, 0) and (1, 0).
	const std::unique_ptr<CadPolygon> stadium = Poly({{-1, -1, Pi}, {1, -1}, {1, 1, Pi}, {-1, 1}});
	ExpectClasses(*stadium, {{-2, -0.5, 1}, {-2, 0, 4}, {2, 0, 4}, {0, 0, 16}, {-1.5, 0.5, 16}, {0, 1, 4}, {-1.9, 0.9, 1}});

	// Only arcs: the ray is horizontal. Level with the top or bottom it only grazes the circle.
	const std::unique_ptr<CadPolygon> circle = Poly(Circle(0, 0, 1));
	ExpectClasses(*circle, {{-0.9, 0.99, 1}, {-0.5, 1, 1}, {-0.5, -1, 1}, {0, 1, 4}, {0, 0.5, 16}, {0, -0.999, 16}, {0.999, 0, 16}});
}

TEST_F(CadPolygonClassifyTest, RaysThroughVertices)
{
	// Straight edges at 45 degrees: the ray goes straight up through the top vertex, which crosses.
	const std::unique_ptr<CadPolygon> diamond = Poly({{0, -1}, {1, 0}, {0, 1}, {-1, 0}});
	ExpectClasses(*diamond, {{0, 0, 16}, {0, -0.5, 16}, {0, 1.5, 1}, {0.6, 0.6, 1}});

	// A comb whose teeth stand on one line: rays along it touch vertices and run along edges.
	const std::unique_ptr<CadPolygon> comb =
		Poly({{0, 0}, {6, 0}, {6, 2}, {5, 2}, {5, 1}, {4, 1}, {4, 2}, {3, 2}, {3, 1}, {2, 1}, {2, 2}, {0, 2}});
	ExpectClasses(*comb, {{1, 1, 16}, {4.5, 1.5, 1}, {2.5, 1.5, 1}, {3.5, 1.5, 16}, {0.5, 1.5, 16}, {5.5, 1, 16}, {1, 0.5, 16}, {4.5, 1, 4}});
}

TEST_F(CadPolygonClassifyTest, EmptyPolygonIsOutside)
{
	const CadPolygon empty(0, 0, true);
	EXPECT_EQ(empty.ClassifyPoint(CadPoint(0, 0, 0), 1e-5), 1);
	EXPECT_FALSE(empty.Contains(*Poly(Rect(0, 0, 1, 1)), 1e-5));
	EXPECT_FALSE(Poly(Rect(0, 0, 1, 1))->Contains(empty, 1e-5));
	EXPECT_FALSE(empty.Overlaps(*Poly(Rect(0, 0, 1, 1)), 1e-5));
}

TEST_F(CadPolygonClassifyTest, EntersInterior)
{
	std::unique_ptr<CadPolygon> square = Poly(Rect(0, 0, 4, 4));
	Hole(*square, Rect(1, 1, 3, 3));
	struct Case {
		double x0, y0, x1, y1;
		bool expected;
	};
	const std::vector<Case> cases = {
		{0, 0, 4, 0, false},       // along an edge
		{-1, 1.5, 1.5, -1, true},  // cutting a corner
		{-1, 1, 1, -1, false},      // touching a corner
		{1.5, 1.5, 2.5, 2.5, false},  // within the hole
		{1, 1, 3, 1, false},       // along a hole's edge
		{2, 2, 2, 5, true},        // from the hole out across the ring
		{5, 5, 6, 6, false},       // apart
		{4, 4, 0, 4, false},       // along the top, backwards
		{0.5, 3.5, 0.5, 0.5, true},
		{-1, 2, 5, 2, true},       // across the ring and the hole
	};
	for (const Case& c : cases) {
		EXPECT_EQ(square->EntersInterior(Line(CadPoint(c.x0, c.y0, 0), CadPoint(c.x1, c.y1, 0)), 1e-5), c.expected)
			<< c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
	}
}

TEST_F(CadPolygonClassifyTest, ContainsAndOverlaps)
{
	std::unique_ptr<CadPolygon> ring = Poly(Rect(0, 0, 10, 10));
	Hole(*ring, Rect(4, 4, 6, 6));
	struct Case {
		const char* name;
		std::vector<Pt> other;
		bool contains;
		bool overlaps;
	};
	const std::vector<Case> cases = {
		{"inside", Rect(1, 1, 2, 2), true, true},
		{"same outline", Rect(0, 0, 10, 10), false, true},
		{"over the hole", Rect(3, 3, 7, 7), false, true},
		{"in the hole", Rect(4.5, 4.5, 5.5, 5.5), false, false},
		{"the hole itself", Rect(4, 4, 6, 6), false, false},
		{"sharing an outer edge from outside", Rect(10, 0, 12, 10), false, false},
		{"on the boundary inside", Rect(0, 0, 4, 4), true, true},
		{"around the hole's corner", Rect(3, 3, 4, 4), true, true},
		{"crossing the outline", Rect(8, 8, 12, 12), false, true},
		{"apart", Rect(20, 20, 21, 21), false, false},
		{"circle inside", Circle(2, 2, 1), true, true},
		{"circle touching the outline inside", Circle(1, 5, 1), true, true},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		const std::unique_ptr<CadPolygon> other = Poly(c.other);
		EXPECT_EQ(ring->Contains(*other, 1e-5), c.contains);
		EXPECT_EQ(ring->Overlaps(*other, 1e-5), c.overlaps);
		EXPECT_EQ(other->Overlaps(*ring, 1e-5), c.overlaps);
	}
	// Holes count: a square whose hole holds a vertex of the other is not containing it.
	std::unique_ptr<CadPolygon> frame = Poly(Rect(0, 0, 10, 10));
	Hole(*frame, Rect(4, 4, 6, 6));
	EXPECT_FALSE(frame->Contains(*Poly(Rect(1, 1, 9, 9)), 1e-5));
	EXPECT_TRUE(Poly(Rect(0, 0, 10, 10))->Contains(*frame, 1e-5));

	// A hole that touches the outline only at points still leaves part of the other uncovered.
	std::unique_ptr<CadPolygon> diamond = Poly(Rect(0, 0, 2, 2));
	Hole(*diamond, {{1, 0}, {2, 1}, {1, 2}, {0, 1}});
	EXPECT_FALSE(diamond->Contains(*Poly(Rect(0, 0, 2, 2)), 1e-5));
	EXPECT_TRUE(diamond->Overlaps(*Poly(Rect(0, 0, 2, 2)), 1e-5));
	std::unique_ptr<CadPolygon> crescents = Poly(Circle(1, 0, 1));
	Hole(*crescents, {{0, 0, Pi / 2}, {2, 0, Pi / 2}});
	EXPECT_FALSE(crescents->Contains(*Poly(Circle(1, 0, 1)), 1e-5));
	EXPECT_TRUE(Poly(Circle(1, 0, 1))->Contains(*crescents, 1e-5));
}

TEST_F(CadPolygonClassifyTest, PredicatesReleaseEverythingWhenAllocationsFail)
{
	std::unique_ptr<CadPolygon> ring = Poly(Rect(0, 0, 10, 10));
	Hole(*ring, Rect(4, 4, 6, 6));
	const std::unique_ptr<CadPolygon> other = Poly(Rect(0, 0, 4, 4));
	const Int64 before = BMTest::AllocationCount();
	ASSERT_TRUE(ring->Contains(*other, 1e-5));
	ASSERT_TRUE(ring->Overlaps(*other, 1e-5));
	const Int64 allocations = BMTest::AllocationCount() - before;
	for (Int64 n = 1; n <= allocations; n += allocations / 200 + 1) {
		BMTest::FailNthAllocation(n);
		try {
			ring->Contains(*other, 1e-5);
			ring->Overlaps(*other, 1e-5);
		} catch (const GS::OutOfMemoryException&) {
		}
		BMTest::ClearFailures();
	}
}

}  // namespace cad_polygon_classify_test
}  // namespace
}  // namespace morvanix
