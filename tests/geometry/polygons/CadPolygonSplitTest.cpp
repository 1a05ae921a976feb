/*
 * Cuts polygons in two by a straight line, and apart at their own crossings, and compares the
 * pieces with figures worked out by hand. Several tests run a table of cases through one loop:
 * Poly and Hole build the shape, a split fills one or two PolyLists, and the summed areas and
 * counts are compared. ExpectOnSide adds what an area cannot show, that the pieces landed on the
 * right side. SplitByLine takes the right-hand list before the left-hand one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/polygons/ContourTracer.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/shapes/LinearEquation.h"
#include "framework/geometry/polygons/PolyList.h"
#include "sim/host/session/SimHostFixture.h"
#include "tests/geometry/polygons/ClipTestShapes.h"

namespace morvanix {
namespace {
namespace cad_polygon_split_test {

using namespace cliptest;

class CadPolygonSplitTest : public sim::MemoryCheckedTest {};

// The line through the point in the direction of the angle.
LinearEquation Through(double x, double y, double angle)
{
	return LinearEquation(angle, CadPoint(x, y, 0.0));
}

// Every vertex of every piece lies on the given side of the line or on it.
void ExpectOnSide(const PolyList& pieces, const LinearEquation& line, UInt32 side)
{
	for (const CadPolygon* piece : pieces) {
		// The bound is inclusive: contour 0 is the outline and the holes follow, so a piece with
		// two holes has contours 0, 1 and 2.
		for (Int32 k = 0; k <= piece->GetSubPolygonCount(); ++k) {
			const CadPolygon* contour = ContourTracer::GetContour(*piece, k);
			for (const PolyPoint* vertex : *contour) {
				// Vertices made by the cut lie on the line only up to rounding, so On is accepted
				// for both sides. Only vertices are tested; an arc bulging across the line between
				// two of them would have to show in the areas.
				const UInt32 code = line.ClassifyPoint(*vertex, 1e-5);
				EXPECT_TRUE(code == side || code == Side::On) << vertex->GetX() << ", " << vertex->GetY();
			}
		}
	}
}

TEST_F(CadPolygonSplitTest, ByLineTable)
{
	struct Case {
		const char* name;
		std::vector<Pt> outline;
		std::vector<std::vector<Pt>> holes;
		LinearEquation line;
		// Expected total area of the pieces on each side, holes taken off. For the hole touching
		// the line, the half below is 4 x 2 = 8 less a triangle of 2 x 1.5 / 2 = 1.5, which leaves
		// 6.5.
		double left;    // side 1
		double right;   // side 16
		// Holes that survive as holes. A hole the line runs through joins the outlines on both
		// sides, so that row expects 0 and 0, while the triangle that only touches the line stays
		// a hole of the lower piece.
		Int32 leftHoles;
		Int32 rightHoles;
	};
	// Direction +x: left (1) is above the line, right (16) below.
	const std::vector<Case> cases = {
		{"convex through the middle", Rect(0, 0, 4, 2), {}, Through(0, 1, 0), 4, 4, 0, 0},
		{"reflex vertex on the line", {{0, 0}, {0, 3}, {3, 3}, {3, 0}, {1.5, 1}}, {}, Through(0, 1, 0), 6, 1.5, 0, 0},
		{"hole touching the line", Rect(0, 0, 4, 4), {{{1, 0.5}, {3, 0.5}, {2, 2}}}, Through(0, 2, 0), 8, 6.5, 0, 1},
		{"line through a hole", Rect(0, 0, 4, 4), {Rect(1, 1, 3, 3)}, Through(0, 2, 0), 6, 6, 0, 0},
		{"line missing the polygon above", Rect(0, 0, 4, 4), {}, Through(0, 5, 0), 0, 16, 0, 0},
		{"line missing the polygon below", Rect(0, 0, 4, 4), {}, Through(0, -5, 0), 16, 0, 0, 0},
		{"line along an edge", Rect(0, 0, 4, 4), {}, Through(0, 0, 0), 16, 0, 0, 0},
		{"vertical line, pointing down", Rect(0, 0, 4, 4), {}, Through(1, 0, 3 * Pi / 2), 12, 4, 0, 0},
		{"slanted through corners", Rect(0, 0, 4, 4), {}, Through(0, 0, Pi / 4), 8, 8, 0, 0},
		{"circle through its centre", Circle(0, 0, 1), {}, Through(0, 0, 0), Pi / 2, Pi / 2, 0, 0},
		{"tangent to a circle", Circle(0, 0, 1), {}, Through(0, 1, 0), 0, Pi, 0, 0},
		{"u shape cut across both arms",
		 {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}},
		 {},
		 Through(0, 2, 0),
		 2,
		 5,
		 0,
		 0},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		std::unique_ptr<CadPolygon> polygon = Poly(c.outline);
		for (const std::vector<Pt>& hole : c.holes)
			Hole(*polygon, hole);
		PolyList right;
		PolyList left;
		// Swapping the two lists would go unnoticed by the areas in rows with equal halves; there
		// the ExpectOnSide calls tell the sides apart.
		polygon->SplitByLine(c.line, &right, &left, 1e-5);
		EXPECT_NEAR(Area(left), c.left, 1e-6);
		EXPECT_NEAR(Area(right), c.right, 1e-6);
		EXPECT_EQ(HoleCount(left), c.leftHoles);
		EXPECT_EQ(HoleCount(right), c.rightHoles);
		ExpectOnSide(left, c.line, Side::Left);
		ExpectOnSide(right, c.line, Side::Right);
		// No piece may be a sliver. In a row that expects 0 for a side this also means no pieces
		// there, as a single one would already exceed the allowed difference.
		for (const CadPolygon* piece : left)
			EXPECT_GT(piece->GetArea(true, false), 1e-6);
		for (const CadPolygon* piece : right)
			EXPECT_GT(piece->GetArea(true, false), 1e-6);

		// One list alone gets its own side only, the no-crossing copy included.
		PolyList leftOnly;
		// A null list means that side is not wanted. The same polygon is cut three times, so the
		// matching areas also show that a split leaves its source unchanged.
		polygon->SplitByLine(c.line, nullptr, &leftOnly, 1e-5);
		EXPECT_NEAR(Area(leftOnly), c.left, 1e-6);
		PolyList rightOnly;
		polygon->SplitByLine(c.line, &rightOnly, nullptr, 1e-5);
		EXPECT_NEAR(Area(rightOnly), c.right, 1e-6);
	}
}

TEST_F(CadPolygonSplitTest, ARepeatedVertexOnTheLineKeepsBothHalves)
{
	// A zero-length edge (a double click, a copied closing vertex) neither adds nor drops a crossing.
	struct Case {
		const char* name;
		std::vector<Pt> outline;
		LinearEquation line;
		// Area of either half. The third number of a Pt is the arc angle of the edge that ends
		// there, so (0, 0), (2, 0, Pi), (0, 0, Pi) is two half circles: a disc of radius 1 with Pi
		// / 2 on each side.
		double each;
	};
	const LinearEquation antiDiagonal = Through(1, 0, 3 * Pi / 4);
	const LinearEquation diagonal = Through(0, 0, Pi / 4);
	const std::vector<Case> cases = {
		{"(1, 0) repeated", {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}, antiDiagonal, 0.5},
		{"(0, 1) repeated", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 1}}, antiDiagonal, 0.5},
		{"(0, 0) repeated as the last vertex", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, diagonal, 0.5},
		{"(1, 1) repeated", {{0, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}}, diagonal, 0.5},
		{"(0.5, 0) repeated inside an edge", {{0, 0}, {0.5, 0}, {0.5, 0}, {1, 0}, {1, 1}, {0, 1}}, Through(0.5, 0, Pi / 2),
		 0.5},
		{"clockwise, (0.5, 0) repeated", {{0, 1}, {1, 1}, {1, 0}, {0.5, 0}, {0.5, 0}, {0, 0}}, Through(0.5, 0, Pi / 2),
		 0.5},
		{"(1, 0) three times", {{0, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}, antiDiagonal, 0.5},
		{"(1, 0) repeated within the tolerance", {{0, 0}, {1, 0}, {1 + 1e-7, 0}, {1, 1}, {0, 1}}, antiDiagonal, 0.5},
		{"disc of two arcs, first vertex repeated last", {{0, 0}, {2, 0, Pi}, {0, 0, Pi}}, Through(0, 0, 0), Pi / 2},
		{"disc of four arcs, first vertex repeated last",
		 {{0, 0}, {1, -1, Pi / 2}, {2, 0, Pi / 2}, {1, 1, Pi / 2}, {0, 0, Pi / 2}},
		 Through(0, 0, 0),
		 Pi / 2},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		const std::unique_ptr<CadPolygon> polygon = Poly(c.outline);
		PolyList right;
		PolyList left;
		polygon->SplitByLine(c.line, &right, &left, 1e-5);
		EXPECT_EQ(right.GetCount(), 1u);
		EXPECT_EQ(left.GetCount(), 1u);
		EXPECT_NEAR(Area(right), c.each, 1e-6);
		EXPECT_NEAR(Area(left), c.each, 1e-6);
		ExpectOnSide(left, c.line, Side::Left);
		ExpectOnSide(right, c.line, Side::Right);
	}
	// A repeated vertex of a hole, on the line and off it.
	std::unique_ptr<CadPolygon> framed = Poly(Rect(0, 0, 4, 4));
	Hole(*framed, {{1, 1}, {3, 1}, {3, 1}, {3, 3}, {1, 3}});
	PolyList right;
	PolyList left;
	framed->SplitByLine(Through(0, 2, 0), &right, &left, 1e-5);
	EXPECT_NEAR(Area(right), 6.0, 1e-6);
	EXPECT_NEAR(Area(left), 6.0, 1e-6);
}

TEST_F(CadPolygonSplitTest, ByLineOfNothingGivesNoPieces)
{
	const CadPolygon empty(0, 0, true);
	PolyList right;
	PolyList left;
	// A polygon the line does not cross is copied whole to one side; with no vertices there is
	// nothing to copy, and both lists stay empty.
	empty.SplitByLine(Through(0, 0, 0.3), &right, &left, 1e-5);
	EXPECT_TRUE(right.IsEmpty());
	EXPECT_TRUE(left.IsEmpty());
}

TEST_F(CadPolygonSplitTest, ByLineAtToleranceZero)
{
	// Near 1e4 neighbouring doubles lie about 2e-12 apart, far wider than near 1, so rounding
	// weighs more while the tolerance of 0 forgives nothing. The line goes through the centre of
	// the square, so each half is 2 at whatever angle.
	for (double offset : {0.0, 1e4}) {
		SCOPED_TRACE(offset);
		const std::unique_ptr<CadPolygon> square = Poly(Rect(offset, offset, offset + 2, offset + 2));
		PolyList right;
		PolyList left;
		square->SplitByLine(Through(offset + 1, offset + 1, 0.3), &right, &left, 0.0);
		EXPECT_EQ(right.GetCount(), 1u);
		EXPECT_EQ(left.GetCount(), 1u);
		EXPECT_NEAR(Area(right), 2.0, 1e-7);
		EXPECT_NEAR(Area(left), 2.0, 1e-7);
	}
}

TEST_F(CadPolygonSplitTest, TwoArmsGiveTwoPieces)
{
	const std::unique_ptr<CadPolygon> u = Poly({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
	PolyList right;
	PolyList left;
	// Above y = 2 the arms are separate, 0 to 1 and 2 to 3 in x; below it the base still joins
	// them.
	u->SplitByLine(Through(0, 2, 0), &right, &left, 1e-5);
	EXPECT_EQ(left.GetCount(), 2u);
	EXPECT_EQ(right.GetCount(), 1u);
}

TEST_F(CadPolygonSplitTest, SelfIntersections)
{
	struct Case {
		const char* name;
		std::vector<Pt> outline;
		// Expected return value; -1 asks only for more than one piece. A simple outline gives 0
		// and an empty list, not a copy of itself, while a duplicate vertex alone gives one piece.
		Int32 pieces;
		double area;
	};
	const std::vector<Case> cases = {
		{"figure eight", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 2, 2.0},
		{"simple", Rect(0, 0, 2, 2), 0, 0.0},
		{"two crossings", {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, -1}, {3, -1}, {3, 2}, {0, 2}}, -1, 0.0},
		{"duplicate vertex only", {{0, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}}, 1, 4.0},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		const std::unique_ptr<CadPolygon> polygon = Poly(c.outline);
		PolyList out;
		const Int32 count = polygon->SplitSelfIntersections(out, 1e-5);
		if (c.pieces >= 0)
			EXPECT_EQ(count, c.pieces);
		else
			EXPECT_GT(count, 1);
		EXPECT_EQ(static_cast<Int32>(out.GetCount()), count);
		for (const CadPolygon* piece : out) {
			EXPECT_TRUE(piece->IsValid(true));
			EXPECT_GT(piece->GetArea(true, false), 1e-4);
		}
		if (c.area > 0.0) {
			EXPECT_NEAR(Area(out), c.area, 1e-6);
		}
	}
}

TEST_F(CadPolygonSplitTest, SelfIntersectionsSubtractHoles)
{
	std::unique_ptr<CadPolygon> eight = Poly({{0, 0}, {4, 4}, {4, 0}, {0, 4}});
	Hole(*eight, Rect(3, 1.5, 3.5, 2.5));
	PolyList out;
	// The crossing at (2, 2) leaves two triangles of area 4, and the hole of 0.5 x 1 lies inside
	// the right one.
	EXPECT_EQ(eight->SplitSelfIntersections(out, 1e-5), 2);
	EXPECT_NEAR(Area(out), 8.0 - 0.5, 1e-6);

	// A hole larger than all the pieces together is left alone.
	std::unique_ptr<CadPolygon> small = Poly({{0, 0}, {1, 1}, {1, 0}, {0, 1}});
	Hole(*small, Rect(-5, -5, 5, 5));
	PolyList out2;
	// The hole covers 100 against 0.5 for both triangles; subtracting it would leave nothing, so
	// the pieces come back whole.
	EXPECT_EQ(small->SplitSelfIntersections(out2, 1e-5), 2);
	EXPECT_NEAR(Area(out2), 0.5, 1e-6);

	// Slivers vanish: a bow tie with one loop of area 1e-6.
	const std::unique_ptr<CadPolygon> sliver = Poly({{0, 0}, {2, 2}, {2, 0}, {-0.001, 0.002}, {-0.001, 0.0}});
	PolyList out3;
	sliver->SplitSelfIntersections(out3, 1e-5);
	for (const CadPolygon* piece : out3)
		EXPECT_GT(piece->GetArea(true, false), 1e-4);
}

}  // namespace cad_polygon_split_test
}  // namespace
}  // namespace morvanix
