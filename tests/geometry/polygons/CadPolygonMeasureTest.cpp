#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/polygons/PolyEdge.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "sim/host/session/SimHostFixture.h"
#include "tests/geometry/polygons/PolygonBuilders.h"
#include "tests/geometry/basics/ValueTypeChecks.h"

namespace morvanix {
namespace {
namespace cad_polygon_measure_test {

using testing::AddHole;
using testing::Make;
using testing::Near;
using testing::Square;
using testing::V;

class CadPolygonMeasureTest : public sim::MemoryCheckedTest {};

TEST_F(CadPolygonMeasureTest, AreaAndOrientationTable)
{
	const struct {
		const char* name;
		std::vector<V> vertices;
		bool closed;
		double signedArea;
		Int32 orientation;
	} rows[] = {
		{"unit square ccw", Square(0, 0, 1), true, 1.0, 2},
		{"unit square cw", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, true, -1.0, 1},
		// The ring counts as closed for the area whatever the flag says.
		{"open square", Square(0, 0, 1), false, 1.0, 2},
		// One arc edge of π on a chord of 2: a half disc of radius 1.
		{"half disc", {{0, 0}, {2, 0, Pi}}, true, HalfPi, 2},
		{"half disc on the closing edge", {{0, 0, Pi}, {2, 0}}, true, HalfPi, 2},
		{"half disc cw", {{0, 0, -Pi}, {2, 0}}, true, -HalfPi, 1},
		{"two straight edges", {{0, 0}, {2, 0}}, true, 0.0, 0},
		{"one vertex", {{0, 0}}, true, 0.0, 0},
		{"flat triangle", {{0, 0}, {1, 0}, {2, 0}}, true, 0.0, 1},
		{"square with a bulge", {{0, 0}, {2, 0}, {2, 2, Pi}, {0, 2}}, true, 4.0 + HalfPi, 2},
		{"square with a dent", {{0, 0}, {2, 0}, {2, 2, -Pi}, {0, 2}}, true, 4.0 - HalfPi, 2},
	};
	for (const auto& row : rows) {
		const CadPolygon polygon = Make(row.vertices, row.closed);
		EXPECT_NEAR(polygon.GetArea(false, true), row.signedArea, 1e-12) << row.name;
		EXPECT_NEAR(polygon.GetArea(false, false), std::fabs(row.signedArea), 1e-12) << row.name;
		if (row.closed) {
			EXPECT_EQ(polygon.GetOrientation(), row.orientation) << row.name;
		}
	}
	const CadPolygon empty(0, 0, true);
	EXPECT_EQ(empty.GetArea(true, true), 0.0);
	EXPECT_EQ(empty.GetOrientation(), 0);
}

TEST_F(CadPolygonMeasureTest, HolesAreSubtractedNeverBelowZero)
{
	CadPolygon polygon = Make(Square(0, 0, 2));
	AddHole(polygon, {{0.5, 0.5}, {0.5, 1.5}, {1.5, 1.5}, {1.5, 0.5}});
	EXPECT_NEAR(polygon.GetArea(true, false), 0.75 * 4.0, 1e-12);
	EXPECT_NEAR(polygon.GetArea(true, true), 3.0, 1e-12);
	EXPECT_NEAR(polygon.GetArea(false, false), 4.0, 1e-12);

	CadPolygon clockwise = Make({{0, 0}, {0, 2}, {2, 2}, {2, 0}});
	AddHole(clockwise, {{0.5, 0.5}, {1.5, 0.5}, {1.5, 1.5}, {0.5, 1.5}});
	EXPECT_NEAR(clockwise.GetArea(true, true), -3.0, 1e-12);

	// Holes covering everything: 0.0, not a negative area.
	CadPolygon covered = Make(Square(0, 0, 1));
	AddHole(covered, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
	AddHole(covered, {{0, 0}, {1, 0}, {1, 1}});
	EXPECT_EQ(covered.GetArea(true, true), 0.0);
}

TEST_F(CadPolygonMeasureTest, ValidityWithoutTheCrossingTest)
{
	const struct {
		std::vector<V> vertices;
		bool closed;
		bool valid;
	} rows[] = {
		{{{0, 0}, {1, 0}}, false, true},
		{{{0, 0}}, false, false},
		{{{0, 0}, {1, 0}}, true, false},
		{{{0, 0, 0.5}, {1, 0}}, true, true},
		{{{0, 0}, {1, 0, 1.00001e-5}}, true, true},
		{{{0, 0}, {1, 0, 1e-5}}, true, false},
		{{{0, 0}, {1, 0}, {0, 1}}, true, true},
	};
	for (const auto& row : rows)
		EXPECT_EQ(Make(row.vertices, row.closed).IsValid(false), row.valid) << row.vertices.size() << row.closed;
}

TEST_F(CadPolygonMeasureTest, Perimeters)
{
	CadPolygon polygon = Make({{0, 0, 0, 0, 0}, {3, 0, 0, 0, 4}, {3, 4, Pi, 0, 4}}, false);
	EXPECT_NEAR(polygon.GetPerimeter2D(), 7.0, 1e-12);
	EXPECT_NEAR(polygon.GetPerimeter(), 5.0 + 4.0, 1e-12);
	polygon.SetClosed(true);
	// The arc counts with its chord.
	EXPECT_NEAR(polygon.GetPerimeter2D(), 12.0, 1e-12);
	EXPECT_NEAR(polygon.GetPerimeter(), 9.0 + std::sqrt(41.0), 1e-12);
	EXPECT_EQ(Make({{1, 1}}).GetPerimeter2D(), 0.0);
}

TEST_F(CadPolygonMeasureTest, BoundsTakeInArcsOfTheOuterContour)
{
	CadPolygon polygon = Make({{0, 0, 0, 0, 3}, {2, 0, Pi, 0, 1}, {2, 2}, {0, 2}});
	AddHole(polygon, {{-50, -50}, {50, -50}, {50, 50}});
	// Edge 1 from (0, 0) to (2, 0) is the half circle about (1, 0) through (1, -1).
	std::unique_ptr<Cube> box = polygon.GetBounds();
	ASSERT_TRUE(box);
	EXPECT_TRUE(Near(box->Min(), CadPoint(0, -1, 0), 1e-12));
	EXPECT_TRUE(Near(box->Max(), CadPoint(2, 2, 3), 1e-12));
	EXPECT_FALSE(CadPolygon(0, 0, true).GetBounds());
}

TEST_F(CadPolygonMeasureTest, BoundsIgnoreVertexZeroOfAnOpenPolygonAndEmptyArcs)
{
	// Open: vertex 0's value describes no edge.
	const CadPolygon open = Make({{0, 0, Pi}, {2, 0}, {2, 2}}, false);
	std::unique_ptr<Cube> box = open.GetBounds();
	EXPECT_TRUE(Near(box->Min(), CadPoint(0, 0, 0), 0.0));
	// Closed, the same value is the closing arc from (2, 2) to (0, 0).
	const CadPolygon closed = Make({{0, 0, Pi}, {2, 0}, {2, 2}}, true);
	EXPECT_LT(closed.GetBounds()->Max().GetY(), 2.5);
	EXPECT_LT(closed.GetBounds()->Min().GetX(), -0.4);
	// An arc edge whose ends coincide counts as its end vertex, not as the origin.
	const CadPolygon far = Make({{10, 10}, {11, 10}, {11, 10, 1.0}, {11, 11}});
	box = far.GetBounds();
	EXPECT_TRUE(Near(box->Min(), CadPoint(10, 10, 0), 0.0));
	EXPECT_TRUE(Near(box->Max(), CadPoint(11, 11, 0), 0.0));
}

TEST_F(CadPolygonMeasureTest, PointAtDistanceTable)
{
	// An open L: (0,0) -> (4,0) -> (4,3), perimeter 7.
	const CadPolygon polygon = Make({{0, 0, 0, 1}, {4, 0, 0, 2}, {4, 3, 0, 3}}, false);
	const struct {
		double distance;
		Int32 edge;
		CadPoint point;
	} rows[] = {
		{-1.0, 0, {0, 0, 0}}, {0.000005, 0, {0, 0, 0}}, {1.0, 0, {1, 0, 0}}, {4.0, 0, {4, 0, 0}},
		{5.5, 1, {4, 1.5, 0}}, {7.0, 2, {4, 3, 0}},  {100.0, 2, {4, 3, 0}},
	};
	for (const auto& row : rows) {
		PolyPoint out;
		EXPECT_EQ(polygon.GetPointAtDistance(row.distance, out), row.edge) << row.distance;
		EXPECT_TRUE(Near(out, row.point, 1e-9)) << row.distance;
	}
	PolyPoint out(CadPoint(5, 5, 5), 1.0, 1);
	EXPECT_EQ(CadPolygon(0, 0, true).GetPointAtDistance(3.0, out), 0);
	EXPECT_TRUE(Near(out, CadPoint(), 0.0));
	// Along an arc edge (a half circle on the chord (0,0)-(2,0)), a shortened walk stays on the arc.
	const CadPolygon arc = Make({{0, 0}, {2, 0, Pi}, {2, 5}}, false);
	EXPECT_EQ(arc.GetPointAtDistance(1.0, out), 0);
	EXPECT_NEAR(out.Distance2D(CadPoint(1, 0, 0)), 1.0, 1e-9);
	EXPECT_LT(out.GetY(), 0.0);
}

TEST_F(CadPolygonMeasureTest, EqualityByIndex)
{
	CadPolygon a = Make({{0, 0, 0, 1}, {1, 0, 0.5, 2}, {1, 1}});
	CadPolygon b = Make({{0, 0, 0, 9}, {1, 0, -2.0}, {1, 1, 0, 0, 1e-6}}, false);
	EXPECT_TRUE(a.IsEqual(b, 1e-5));
	EXPECT_TRUE(a.IsEqual2D(b, 1e-5));
	b.GetVertex(2)->Z() = 1.0;
	EXPECT_FALSE(a.IsEqual(b, 1e-5));
	EXPECT_TRUE(a.IsEqual2D(b, 1e-5));
	// A rotated start vertex makes the polygons unequal.
	const CadPolygon rotated = Make({{1, 0}, {1, 1}, {0, 0}});
	EXPECT_FALSE(a.IsEqual2D(rotated, 1e-5));
	// Hole counts and holes count.
	CadPolygon withHole(a);
	AddHole(withHole, {{.2, .2}, {.4, .2}, {.4, .4}});
	EXPECT_FALSE(a.IsEqual(withHole, 1e-5));
	CadPolygon otherHole(a);
	AddHole(otherHole, {{.2, .2}, {.4, .2}, {.4, .5}});
	EXPECT_FALSE(withHole.IsEqual2D(otherHole, 1e-5));
	EXPECT_TRUE(withHole.IsEqual2D(otherHole, 0.2));
}

TEST_F(CadPolygonMeasureTest, NearestPoints)
{
	const CadPolygon polyline = Make({{0, 0}, {4, 0}, {4, 3}}, false);
	// Beyond the last edge of an open polyline: on that edge's end.
	std::unique_ptr<CadPoint> nearest = polyline.GetNearestPoint2D(CadPoint(4, 10, 0), false, 1e-5);
	ASSERT_TRUE(nearest);
	EXPECT_TRUE(Near(*nearest, CadPoint(4, 3, 0), 1e-12));
	// Open: the absent closing edge is not a candidate.
	nearest = polyline.GetNearestPoint2D(CadPoint(1, 1.5, 0), false, 1e-5);
	EXPECT_TRUE(Near(*nearest, CadPoint(1, 0, 0), 1e-12));
	CadPolygon closed(polyline);
	closed.SetClosed(true);
	nearest = closed.GetNearestPoint2D(CadPoint(1.5, 1.5, 0), false, 1e-5);
	EXPECT_NEAR(nearest->Distance2D(CadPoint(1.5, 1.5, 0)), 0.3, 1e-12);

	CadPolygon square = Make(Square(0, 0, 10));
	AddHole(square, {{4, 4}, {6, 4}, {6, 6}, {4, 6}});
	EXPECT_TRUE(Near(*square.GetNearestPoint(CadPoint(5, 4.5, 2), true, 1e-5), CadPoint(5, 4, 0), 1e-12));
	EXPECT_TRUE(Near(*square.GetNearestPoint(CadPoint(5, 4.5, 2), false, 1e-5), CadPoint(5, 0, 0), 1e-12));
	// Onto an arc edge: the half circle about (1, 0) below the chord.
	const CadPolygon arc = Make({{0, 0}, {2, 0, Pi}}, false);
	EXPECT_TRUE(Near(*arc.GetNearestPoint2D(CadPoint(1, -3, 0), false, 1e-5), CadPoint(1, -1, 0), 1e-9));
	EXPECT_FALSE(Make({{0, 0}}).GetNearestPoint2D(CadPoint(), true, 1e-5));
}

TEST_F(CadPolygonMeasureTest, RemoveDuplicatesTable)
{
	const struct {
		const char* name;
		std::vector<V> vertices;
		bool closed;
		bool planOnly;
		std::vector<double> xs;
		bool removed;
	} rows[] = {
		{"none", {{0, 0}, {1, 0}, {1, 1}}, true, true, {0, 1, 1}, false},
		{"run", {{0, 0}, {1, 0}, {1, 0.000001}, {1, 0}, {1, 1}}, true, true, {0, 1, 1}, true},
		// Cyclic whatever the flag: vertex 0 equal to the last goes.
		{"open ring", {{0, 0}, {1, 0}, {1, 1}, {0, 0}}, false, true, {1, 1, 0}, true},
		// The 3D form sees a height difference.
		{"heights 3D", {{0, 0}, {1, 0}, {1, 0, 0, 0, 1}}, true, false, {0, 1, 1}, false},
		{"heights 2D", {{0, 0}, {1, 0}, {1, 0, 0, 0, 1}}, true, true, {0, 1}, true},
		// A contour keeps a vertex: one vertex, or all in one place.
		{"single", {{3, 3}}, true, true, {3}, false},
		{"all equal", {{2, 2}, {2, 2}, {2, 2.000001}}, true, true, {2}, true},
	};
	for (const auto& row : rows) {
		CadPolygon polygon = Make(row.vertices, row.closed);
		const bool removed =
			row.planOnly ? polygon.RemoveDuplicateVertices2D(1e-5) : polygon.RemoveDuplicateVertices(1e-5);
		EXPECT_EQ(removed, row.removed) << row.name;
		std::vector<double> xs;
		for (const PolyPoint* vertex : polygon)
			xs.push_back(vertex->GetX());
		EXPECT_EQ(xs, row.xs) << row.name;
	}
	// Holes are cleaned too; an empty contour stays empty.
	CadPolygon polygon = Make(Square(0, 0, 10));
	AddHole(polygon, {{1, 1}, {2, 1}, {2, 1}, {2, 2}});
	polygon.AddSubPolygon();
	EXPECT_TRUE(polygon.RemoveDuplicateVertices2D(1e-5));
	EXPECT_EQ(polygon.GetSubPolygon(0)->GetCount(), 3);
	EXPECT_EQ(polygon.GetSubPolygon(1)->GetCount(), 0);
}

TEST_F(CadPolygonMeasureTest, SmoothnessAndArcCount)
{
	// A stadium (two half circles joined by straight sides) is smooth at every vertex.
	const CadPolygon smooth = Make({{0, 0, Pi}, {4, 0}, {4, 2, Pi}, {0, 2}});
	for (Int32 i = 0; i < 4; ++i)
		EXPECT_TRUE(smooth.IsSmoothAtVertex(i, 1e-9)) << i;
	EXPECT_FALSE(Make(Square(0, 0, 1)).IsSmoothAtVertex(2, 0.1));
	EXPECT_TRUE(Make({{0, 0}, {1, 0}, {2, 0}, {1, 5}}).IsSmoothAtVertex(1, 1e-9));
	EXPECT_FALSE(Make({{0, 0}, {1, 0}}).IsSmoothAtVertex(0, 1.0));

	CadPolygon arcs = Make({{0, 0, 0.5}, {1, 0, 1e-5}, {1, 1, -1.00001e-5}});
	AddHole(arcs, {{0.2, 0.2, 0.1}, {0.4, 0.2}, {0.4, 0.4, 0.1}});
	EXPECT_EQ(arcs.GetArcCount(true), 2);
	EXPECT_EQ(arcs.GetArcCount(false), 4);
}

// The plain shoelace sum about vertex 0, straight from the vertices through their accessors, each
// vertex's term followed by its arc's segment: the fast sum adds the same numbers in the same order.
double ReferenceSignedSum(const CadPolygon& polygon)
{
	const Int32 n = polygon.GetCount();
	const CadPoint& first = *polygon.GetVertex(0);
	double sum = 0.0;
	for (Int32 i = n; i >= 1; --i) {
		const double x = polygon.GetVertex(i)->GetX() - first.GetX();
		const double yNext = polygon.GetVertex(i + 1)->GetY() - first.GetY();
		const double yPrevious = polygon.GetVertex(i - 1)->GetY() - first.GetY();
		sum += x * (yNext - yPrevious) * 0.5;
		if (polygon.GetVertex(i)->IsArc())
			sum += PolyEdge(*polygon.GetVertex(i - 1), *polygon.GetVertex(i)).GetSegmentArea(true);
	}
	return sum;
}

TEST_F(CadPolygonMeasureTest, AreaEqualsThePlainSumOnThousandsOfOutlines)
{
	std::mt19937_64 engine = testing::SeededEngine(1402);
	std::uniform_real_distribution<double> unit(0.0, 1.0);
	for (int round = 0; round < 3000; ++round) {
		const Int32 n = 2 + static_cast<Int32>(unit(engine) * 60.0);
		const double offset = round % 4 == 0 ? 1e5 : 0.0;
		std::vector<V> vertices;
		for (Int32 i = 0; i < n; ++i) {
			const double arc = unit(engine) < 0.2 ? (unit(engine) - 0.5) * 3.0 : 0.0;
			vertices.push_back({offset + (unit(engine) - 0.5) * 10.0, (unit(engine) - 0.5) * 10.0, arc});
		}
		// Now and then a vertex after the first takes a special value: the sums must agree on it too.
		if (round % 7 == 0 && n > 2) {
			static const double specials[] = {std::numeric_limits<double>::quiet_NaN(), HUGE_VAL, -HUGE_VAL, -0.0, 1e300, 1e-310};
			V& vertex = vertices[1 + static_cast<std::size_t>(unit(engine) * (n - 1)) % static_cast<std::size_t>(n - 1)];
			(unit(engine) < 0.5 ? vertex.x : vertex.y) = specials[static_cast<std::size_t>(round / 7) % 6];
		}
		CadPolygon polygon = Make(vertices, round % 9 != 0);
		if (round % 3 == 0)
			AddHole(polygon, {{0, 0}, {0.5, 0}, {0.5, 0.5}});
		if (!polygon.IsValid(false)) {
			EXPECT_EQ(polygon.GetArea(true, true), 0.0) << round;
			continue;
		}
		const double sum = ReferenceSignedSum(polygon);
		const double outer = std::fabs(sum);
		const double expected = outer <= 1e-5 ? 0.0 : (sum > 0.0 ? outer : -outer);
		// A NaN sum gives a NaN area, whatever its sign bit.
		const auto same = [](double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; };
		ASSERT_PRED2(same, polygon.GetArea(false, true), expected) << round;
		ASSERT_PRED2(same, polygon.GetArea(false, false), std::fabs(expected)) << round;
		// Holes are subtracted from the magnitude.
		double withHoles = outer;
		for (Int32 j = polygon.GetSubPolygonCount() - 1; j >= 0; --j)
			withHoles -= polygon.GetSubPolygon(j)->GetArea(false, false);
		ASSERT_PRED2(same, polygon.GetArea(true, false), withHoles <= 1e-5 ? 0.0 : withHoles) << round;
	}
}

}  // namespace cad_polygon_measure_test
}  // namespace
}  // namespace morvanix
