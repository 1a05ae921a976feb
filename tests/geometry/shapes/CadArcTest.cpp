/*
 * Checks arc geometry against results that can be worked out by hand: construction, classification
 * of points, equality, bounds, area, transforms, nearest points and crossings. Two helpers supply
 * most of the arcs, a flat unit arc and a tilted arc of radius 2 whose defining points are handed
 * back for comparison. Tables of rows drive the larger tests, and the crossing tests gather points
 * in an IntersectList whose filters decide which of them count. The last test repeats some
 * operations while their allocations are made to fail one after another. Each test builds its own
 * arcs and lists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "framework/geometry/shapes/CadArc.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/shapes/IntersectList.h"
#include "framework/geometry/shapes/Line.h"
#include "framework/geometry/transforms/Matrix3x3.h"
#include "framework/geometry/shapes/Plane.h"
#include "platform/gsroot/BM.h"
#include "platform/gsroot/GSException.h"
#include "sim/host/session/SimHostFixture.h"
#include "tests/geometry/basics/ValueTypeChecks.h"

namespace morvanix {
namespace {
namespace cad_arc_test {

using testing::Near;

// Seen from above, a positive sweep about this axis turns counterclockwise: start 0 and sweep pi/2
// run from (1, 0) to (0, 1).
const Vector3 Up(0, 0, 1);

CadArc UnitArc(double start, double sweep, const CadPoint& centre = CadPoint())
{
	// The constructor takes the sweep before the start angle, the reverse of this helper's
	// parameters. Swapping the two still compiles, since both are doubles.
	return CadArc(centre, 1.0, sweep, start, Up);
}

// A tilted arc: three points on a circle of radius 2 about (1, 2, 3) in a sloping plane.
CadArc TiltedArc(CadPoint& a, CadPoint& m, CadPoint& b)
{
	// u and v are perpendicular unit vectors spanning the sloping plane, so every at(t) lies
	// exactly 2 away from c. Without GetUnit the points would lie on an ellipse and the radius
	// checks would fail.
	const Vector3 u = Vector3(1, 0, 1).GetUnit();
	const Vector3 v = Vector3(0, 1, 0);
	const CadPoint c(1, 2, 3);
	auto at = [&](double t) { return c + (u * (2 * std::cos(t)) + v * (2 * std::sin(t))); };
	a = at(0.3);
	m = at(1.2);
	b = at(2.5);
	// The angles 0.3, 1.2 and 2.5 increase, so m lies between a and b and the sweep must come out
	// as 2.5 - 0.3 = 2.2.
	return CadArc(a, m, b);
}

// The second argument carries the end point together with the angle of the edge that leads to it.
// For half a turn the chord of length 2 is a diameter, so the centre is its middle (1, 0, 0) and
// the radius 1. The start lies to the left of the centre, hence start angle pi, and a positive
// sweep runs through 3*pi/2, the lowest point (1, -1, 0).
TEST(CadArc, EdgeArcOfHalfATurn)
{
	const CadArc arc(CadPoint(0, 0, 0), PolyPoint(CadPoint(2, 0, 0), Pi, 7));
	EXPECT_NEAR(arc.GetRadius(), 1.0, 1e-15);
	EXPECT_TRUE(Near(arc.Centre(), CadPoint(1, 0, 0), 1e-15));
	EXPECT_NEAR(arc.GetStartAngle(), Pi, 1e-15);
	EXPECT_EQ(arc.GetSweepAngle(), Pi);
	EXPECT_TRUE(Near(arc.GetMidPoint(), CadPoint(1, -1, 0), 1e-15));
	const PolyPoint end = arc.GetEndPoint();
	EXPECT_EQ(end.GetAngle(), Pi);
	// The end point is computed from the arc, which keeps the angle but not the vertex id 7 passed
	// in.
	EXPECT_EQ(end.GetVertexId(), 0);

	// A straight value, or ends that coincide: the empty arc.
	const CadArc straight(CadPoint(0, 0, 0), PolyPoint(CadPoint(2, 0, 0), 1e-5, 0));
	// The checks for zero are exact on purpose: an angle of 1e-5 over a chord of 2 would otherwise
	// give a huge finite radius, about 2e5, instead of the empty arc.
	EXPECT_EQ(straight.GetRadius(), 0.0);
	EXPECT_EQ(straight.IsValid(1e-5), 0.0);
	EXPECT_EQ(CadArc(CadPoint(1, 1, 0), PolyPoint(CadPoint(1, 1, 0), 1.0, 0)).GetRadius(), 0.0);
}

// The centre and the first point set radius and start angle; the second point only gives the
// direction in which the arc ends. The flag picks the way round: from (1, 0) to (0, 1) the sweep
// is pi/2 counterclockwise, or pi/2 - 2*pi = -3*pi/2 clockwise.
TEST(CadArc, FromACentreAndTwoPoints)
{
	struct Row {
		CadPoint a, b;
		bool clockwise;
		double start, sweep;
	};
	const Row rows[] = {
		{{1, 0, 0}, {0, 1, 0}, false, 0, HalfPi},
		{{1, 0, 0}, {0, 1, 0}, true, 0, HalfPi - TwoPi},
		{{0, 1, 0}, {1, 0, 0}, false, HalfPi, TwoPi - HalfPi},
		{{0, 1, 0}, {1, 0, 0}, true, HalfPi, -HalfPi},
		// The same direction: no sweep, not a full circle.
		{{1, 0, 0}, {3, 0, 0}, false, 0, 0},
		{{1, 0, 0}, {3, 0, 0}, true, 0, 0},
	};
	for (const Row& row : rows) {
		const CadArc arc(CadPoint(), row.a, row.b, row.clockwise);
		EXPECT_NEAR(arc.GetStartAngle(), row.start, 1e-15);
		EXPECT_NEAR(arc.GetSweepAngle(), row.sweep, 1e-15);
		// The rows ending at (3, 0, 0) expect radius 1 as well, which shows that the distance of
		// the second point from the centre plays no part.
		EXPECT_NEAR(arc.GetRadius(), 1.0, 1e-15);
	}
}

TEST(CadArc, ThroughThreePoints)
{
	// At height 5 the centre stays at height 5.
	const CadArc level(CadPoint(1, 0, 5), CadPoint(0, 1, 5), CadPoint(-1, 0, 5));
	EXPECT_TRUE(Near(level.Centre(), CadPoint(0, 0, 5), 1e-12));
	EXPECT_NEAR(level.GetRadius(), 1.0, 1e-12);
	EXPECT_NEAR(level.GetSweepAngle(), Pi, 1e-12);
	EXPECT_TRUE(Near(level.GetStartPoint(), CadPoint(1, 0, 5), 1e-12));
	EXPECT_TRUE(Near(level.GetEndPoint(), CadPoint(-1, 0, 5), 1e-12));

	// Through the lower point the arc turns clockwise.
	const CadArc clockwise(CadPoint(1, 0, 0), CadPoint(0, -1, 0), CadPoint(-1, 0, 0));
	EXPECT_NEAR(clockwise.GetSweepAngle(), -Pi, 1e-12);
	EXPECT_TRUE(Near(clockwise.GetMidPoint(), CadPoint(0, -1, 0), 1e-12));

	// Collinear points: the empty arc, axis up.
	const CadArc collinear(CadPoint(0, 0, 0), CadPoint(1, 1, 1), CadPoint(2, 2, 2));
	// Collinear points have no finite circle, so radius and axis are compared without tolerance:
	// the constructor has to set them outright and must not divide by a vanishing determinant.
	EXPECT_EQ(collinear.GetRadius(), 0.0);
	EXPECT_TRUE(Near(collinear.Axis(), Up, 0.0));

	// A sloping plane: the axis points upwards and the arc runs through the three points.
	CadPoint a, m, b;
	const CadArc tilted = TiltedArc(a, m, b);
	EXPECT_GT(tilted.Axis().GetZ(), 0.0);
	EXPECT_NEAR(tilted.GetRadius(), 2.0, 1e-12);
	EXPECT_TRUE(Near(tilted.Centre(), CadPoint(1, 2, 3), 1e-12));
	EXPECT_TRUE(Near(tilted.GetStartPoint(), a, 1e-12));
	EXPECT_TRUE(Near(tilted.GetEndPoint(), b, 1e-12));
	EXPECT_EQ(tilted.ClassifyPoint(m, 1e-5), ArcPosition::OnArc);
	EXPECT_EQ(tilted.ClassifyPoint(a, 1e-5), ArcPosition::AtStart);
	EXPECT_EQ(tilted.ClassifyPoint(b, 1e-5), ArcPosition::AtEnd);
	// Only the size of the sweep is checked. Its sign depends on which way the axis was turned to
	// point upwards.
	EXPECT_NEAR(std::fabs(tilted.GetSweepAngle()), 2.2, 1e-12);
}

// One table is run against the same quarter circle in three forms: as built, reversed, and with
// its start angle moved by three whole turns. Codes may depend only on the geometry, so the turned
// arc must agree in every row and the reversed one must differ only in which end is which.
TEST(CadArc, ClassifyPoint2D)
{
	const CadArc ccw = UnitArc(0, HalfPi);
	CadArc cw = ccw;
	cw.Reverse();
	CadArc turned = ccw;
	turned.RotateStart(3 * TwoPi);  // same arc, start angle far outside [0, 2*pi)
	const double tol = 1e-5;
	struct Row {
		CadPoint point;
		UInt32 code;
	};
	const Row rows[] = {
		{{1, 0, 0}, ArcPosition::AtStart},
		{{0, 1, 0}, ArcPosition::AtEnd},
		{{std::cos(0.7), std::sin(0.7), 0}, ArcPosition::OnArc},
		{{std::cos(-0.7), std::sin(-0.7), 0}, ArcPosition::OnCircle},
		{{std::cos(3.0), std::sin(3.0), 0}, ArcPosition::OnCircle},
		{{0.5, 0.5, 0}, ArcPosition::Inside},
		{{2, 2, 0}, ArcPosition::Outside},
		// Just past the end on the circle, closer than the tolerance in angle.
		{{std::cos(HalfPi + 0.5e-5), std::sin(HalfPi + 0.5e-5), 0}, ArcPosition::AtEnd},
	};
	for (const Row& row : rows) {
		EXPECT_EQ(ccw.ClassifyPoint2D(row.point, tol), row.code) << row.point.GetX() << ", " << row.point.GetY();
		EXPECT_EQ(turned.ClassifyPoint2D(row.point, tol), row.code);
		// Reversed, the ends swap and everything else stays.
		const UInt32 swapped = row.code == ArcPosition::AtStart ? ArcPosition::AtEnd
							 : row.code == ArcPosition::AtEnd	? ArcPosition::AtStart
																: row.code;
		EXPECT_EQ(cw.ClassifyPoint2D(row.point, tol), swapped);
	}
	// The arc's own mid point, whichever way it runs and wherever its start angle lies.
	for (const CadArc& arc : {ccw, cw, turned, UnitArc(-5.0, -1.0), UnitArc(5.0, 2.5), UnitArc(-20.0, 6.0)})
		EXPECT_EQ(arc.ClassifyPoint2D(arc.GetMidPoint(), tol), ArcPosition::OnArc) << arc.GetStartAngle();
	// A default arc has no circle to compare with, so even its own centre gets the Invalid code.
	EXPECT_EQ(CadArc().ClassifyPoint2D(CadPoint(), tol), ArcPosition::Invalid);
	// In space: off the plane.
	EXPECT_EQ(ccw.ClassifyPoint(CadPoint(std::cos(0.7), std::sin(0.7), 1), tol), ArcPosition::Invalid);
	EXPECT_EQ(ccw.ClassifyPoint(CadPoint(std::cos(0.7), std::sin(0.7), 0), tol), ArcPosition::OnArc);
}

TEST(CadArc, EqualityIgnoresDirectionAndWholeTurns)
{
	const CadArc arc = UnitArc(0.5, 1.0);
	CadArc reversed = arc;
	reversed.Reverse();
	EXPECT_TRUE(arc == reversed);
	CadArc turned = arc;
	turned.RotateStart(-TwoPi);
	EXPECT_TRUE(arc == turned);
	// The start angles are almost a full turn apart as numbers but only 2e-7 apart on the circle.
	// Comparing them as plain numbers would call these arcs different.
	EXPECT_TRUE(UnitArc(1e-7, 1.0) == UnitArc(TwoPi - 1e-7, 1.0));
	EXPECT_FALSE(arc == UnitArc(0.5, 1.1));
	EXPECT_FALSE(arc == UnitArc(0.6, 1.0));
	// Raising the centre by 1 breaks equality in space, while the plan comparison below ignores
	// the height.
	EXPECT_FALSE(arc == UnitArc(0.5, 1.0, CadPoint(0, 0, 1)));
	EXPECT_TRUE(arc.IsEqual2D(UnitArc(0.5, 1.0, CadPoint(0, 0, 1)), 1e-5));
}

// The box has to enclose the extreme points the arc passes as well as its two ends. From pi/2 with
// sweep +pi the arc passes (-1, 0), so x runs from -1 to 0; with sweep -pi it passes (1, 0)
// instead and x runs from 0 to 1. The arc from -0.1 to 0.1 reaches x = 1 at angle 0, although both
// ends stop at cos(0.1).
TEST(CadArc, Bounds)
{
	std::unique_ptr<Cube> quarter = UnitArc(0, HalfPi).GetBounds();
	ASSERT_TRUE(quarter);
	EXPECT_TRUE(Near(quarter->Min(), CadPoint(0, 0, 0), 1e-15));
	EXPECT_TRUE(Near(quarter->Max(), CadPoint(1, 1, 0), 1e-15));

	struct Row {
		double start, sweep;
		CadPoint min, max;
	};
	const Row rows[] = {
		{0.3, TwoPi, {-1, -1, 0}, {1, 1, 0}},
		{0.3, -TwoPi, {-1, -1, 0}, {1, 1, 0}},
		{HalfPi, Pi, {-1, -1, 0}, {0, 1, 0}},
		{HalfPi, -Pi, {0, -1, 0}, {1, 1, 0}},
		{-0.1, 0.2, {std::cos(0.1), -std::sin(0.1), 0}, {1, std::sin(0.1), 0}},
		{1e300, 1e300, {-1, -1, 0}, {1, 1, 0}},  // a runaway span still ends
	};
	for (const Row& row : rows) {
		std::unique_ptr<Cube> box = UnitArc(row.start, row.sweep, CadPoint(0, 0, 0)).GetBounds();
		ASSERT_TRUE(box);
		// For the row at 1e300 it is enough that a box comes back at all. Neighbouring doubles of
		// that size lie far more than a full turn apart, so the angles no longer say which points
		// the arc covers.
		if (row.start > 1e200)
			continue;
		EXPECT_TRUE(Near(box->Min(), row.min, 1e-12)) << row.start << " " << row.sweep;
		EXPECT_TRUE(Near(box->Max(), row.max, 1e-12)) << row.start << " " << row.sweep;
	}
	CadPoint a, m, b;
	// An arc in a sloping plane yields a null pointer, so callers of GetBounds must test the
	// result before using it.
	EXPECT_FALSE(TiltedArc(a, m, b).GetBounds());
}

// The first flag chooses between the sector and the segment cut off by the chord, the second keeps
// the sign of the sweep. For radius 2 and sweep -pi/2 the sector is 0.5 * 4 * -pi/2 = -pi; the
// segment subtracts the sine and gives -2 * (pi/2 - 1).
TEST(CadArc, Area)
{
	const CadArc quarter(CadPoint(5, 5, 0), 2.0, -HalfPi, 0.3, Up);
	EXPECT_NEAR(quarter.GetArea(false, true), -Pi, 1e-12);
	EXPECT_NEAR(quarter.GetArea(false, false), Pi, 1e-12);
	EXPECT_NEAR(quarter.GetArea(true, true), -2.0 * (HalfPi - 1.0), 1e-12);
	const CadArc large(CadPoint(), 1.0, 5.0, 0.0, Up);
	// Beyond half a turn the sine is negative, so the segment grows larger than the sector: sin(5)
	// is about -0.959, which makes 2.98 against 2.5.
	EXPECT_NEAR(large.GetArea(true, true), 0.5 * (5.0 - std::sin(5.0)), 1e-12);
	EXPECT_NEAR(CadArc(CadPoint(), 1.0, -1.0, 0, Up).GetLength(), 1.0, 0.0);
}

// Centre, start and axis go through the matrix; the arc's points must be the matrix images of the old
// ones, also for mirrors and for arcs in sloping planes.
TEST(CadArc, MatrixTransformMapsEveryPoint)
{
	CadPoint a, m, b;
	const CadArc arcs[] = {
		UnitArc(0.4, 2.0, CadPoint(3, -1, 2)),
		UnitArc(5.0, -1.5, CadPoint(-2, 4, 0)),
		TiltedArc(a, m, b),
	};
	// Rotations, mirrors and even scalings are used because they map a circle to a circle. An
	// uneven scaling would give an ellipse, which no arc can represent.
	const Matrix3x3 matrices[] = {
		Matrix3x3::Identity(),
		Matrix3x3::RotationZ(1.3),
		Matrix3x3::RotationX(0.6).Multiply(Matrix3x3::RotationY(-0.4)),
		Matrix3x3::Scale(-1, 1, 1),
		Matrix3x3::Scale(1, 1, -1),
		Matrix3x3::Scale(3, 3, 3),
		Matrix3x3::RotationZ(2.0).Multiply(Matrix3x3::Scale(1, -1, 1)),
	};
	for (const CadArc& arc : arcs) {
		for (const Matrix3x3& matrix : matrices) {
			const CadArc moved = arc * matrix;
			EXPECT_TRUE(Near(moved.GetStartPoint(), arc.GetStartPoint() * matrix, 1e-9));
			EXPECT_TRUE(Near(moved.GetMidPoint(), arc.GetMidPoint() * matrix, 1e-9));
			EXPECT_TRUE(Near(moved.GetEndPoint(), arc.GetEndPoint() * matrix, 1e-9));
			// A mirror may turn the sweep round, so only its size has to survive.
			EXPECT_NEAR(std::fabs(moved.GetSweepAngle()), std::fabs(arc.GetSweepAngle()), 1e-12);
		}
	}
	// Mirroring in x sends an angle t to pi - t. The start 0.4 becomes pi - 0.4, and since growing
	// angles now shrink, the sweep of 2 becomes -2.
	const CadArc mirrored = UnitArc(0.4, 2.0) * Matrix3x3::Scale(-1, 1, 1);
	EXPECT_EQ(mirrored.GetSweepAngle(), -2.0);
	EXPECT_NEAR(mirrored.GetStartAngle(), Pi - 0.4, 1e-12);
}

// The arc is the upper half circle at height 1. A point above it is answered by the point in the
// same direction, so (3, 3) gives 45 degrees. A point below falls in the open half, where the
// nearer end wins: x = 0.1 goes to (1, 0) and x = -0.1 to (-1, 0).
TEST(CadArc, NearestPoints)
{
	const CadArc arc = UnitArc(0, Pi, CadPoint(0, 0, 1));
	const double tol = 1e-5;
	struct Row {
		CadPoint point, nearest;
	};
	const Row rows[] = {
		{{3, 3, 1}, {std::sqrt(0.5), std::sqrt(0.5), 1}},
		{{0.1, -3, 1}, {1, 0, 1}},
		{{-0.1, -3, 1}, {-1, 0, 1}},
		{{0, 0, 1}, {1, 0, 1}},  // at the centre: the start
	};
	for (const Row& row : rows) {
		EXPECT_TRUE(Near(arc.ClosestPoint2D(row.point, tol), row.nearest, 1e-12)) << row.point.GetX();
		// Above or below the plane the space form answers the same point.
		CadPoint lifted(row.point);
		lifted.Z() += 4;
		EXPECT_TRUE(Near(arc.ClosestPoint(lifted, tol), row.nearest, 1e-12)) << row.point.GetX();
	}
	// ProjectPoint goes to the full circle, not just the arc: (0, -1, 1) lies at angle -pi/2,
	// outside the sweep from 0 to pi.
	EXPECT_TRUE(Near(arc.ProjectPoint(CadPoint(0, -2, 7), tol), CadPoint(0, -1, 1), 1e-12));

	// A sloping arc: the nearest point of a point off its plane lies on the arc.
	CadPoint a, m, b;
	const CadArc tilted = TiltedArc(a, m, b);
	const Vector3 normal = tilted.Axis();
	// Moving along the axis keeps the foot of the point at m, so m stays the nearest point however
	// far the point is lifted.
	const CadPoint off = m + normal * 0.7;
	EXPECT_TRUE(Near(tilted.ClosestPoint(off, tol), m, 1e-9));
	EXPECT_TRUE(tilted.IsInDisc(tilted.Centre(), tol));
	EXPECT_FALSE(tilted.IsInDisc(off, tol));
}

// The distance d between the centres decides the count: d = r1 + r2 or d = r1 - r2 touches once, a
// value between them crosses twice, and the rest give none. With radii 1 and 0.5, d = 0.5 touches
// from inside, while d = 0.2 leaves the small circle wholly within the large one.
TEST(CadArc, CoplanarCircleCrossings)
{
	const double tol = 1e-5;
	struct Row {
		CadArc other;
		UInt32 count;
	};
	const Row rows[] = {
		{UnitArc(0, TwoPi, CadPoint(2, 0, 0)), 1},		  // touching from outside
		{UnitArc(0, TwoPi, CadPoint(1, 0, 0)), 2},		  // crossing
		{UnitArc(0, TwoPi, CadPoint(3, 0, 0)), 0},		  // apart
		{UnitArc(0, TwoPi, CadPoint(0, 0, 0)), 0},		  // concentric
		{CadArc(CadPoint(0.5, 0, 0), 0.5, TwoPi, 0, Up), 1},  // touching from inside
		{CadArc(CadPoint(0.2, 0, 0), 0.5, TwoPi, 0, Up), 0},  // inside
		{UnitArc(0, TwoPi, CadPoint(2.000005, 0, 0)), 1},  // just apart, within the tolerance
	};
	const CadArc circle = UnitArc(0, TwoPi);
	for (const Row& row : rows) {
		IntersectList list;
		EXPECT_EQ(circle.IntersectArc2D(row.other, list, tol), static_cast<Int32>(row.count))
			<< row.other.Centre().GetX();
		ASSERT_EQ(list.GetCount(), row.count);
		for (const InterPoint* point : list) {
			// For the circles 2.000005 apart, half the chord squared is 1 - 1.0000025^2, about
			// -5e-6. Taking its root without clamping would yield NaN, which is why this is
			// checked separately.
			EXPECT_FALSE(std::isnan(point->GetX()));
			// A single touching point cannot lie exactly on two circles separated by a small gap,
			// so the tolerance here is as wide as the one passed to the call.
			EXPECT_NEAR(point->Distance(circle.Centre()), 1.0, 1e-5);
			EXPECT_NEAR(point->Distance(row.other.Centre()), row.other.GetRadius(), 1e-5);
		}
	}
	IntersectList touching;
	circle.IntersectArc2D(UnitArc(0, TwoPi, CadPoint(2, 0, 0)), touching, tol);
	EXPECT_TRUE(Near(*touching.GetFirst(), CadPoint(1, 0, 0), 1e-12));
}

// In plan the line is compared with the circle by its distance from the centre: 0.5 gives two
// points, 1 gives one and 1.1 none. In space the line is instead cut with the arc's plane, which
// gives at most one point here.
TEST(CadArc, LineCrossings)
{
	const double tol = 1e-5;
	const CadArc circle = UnitArc(0, TwoPi, CadPoint(0, 0, 2));
	struct Row {
		Line line;
		UInt32 count;
	};
	const Row rows[] = {
		{Line({-3, 0.5, 2}, {3, 0.5, 2}), 2},
		{Line({-3, 0, 2}, {3, 0, 2}), 2},  // through the centre
		{Line({-3, 1, 2}, {3, 1, 2}), 1},  // touching
		{Line({-3, 1.000005, 2}, {3, 1.000005, 2}), 1},  // just outside, within the tolerance: touching
		{Line({-3, 1.1, 2}, {3, 1.1, 2}), 0},
		{Line({-3, 0.5, 0}, {3, 0.5, 0}), 2},  // in plan the height does not count
	};
	for (const Row& row : rows) {
		IntersectList list;
		EXPECT_EQ(circle.IntersectLine2D(row.line, list, tol), static_cast<Int32>(row.count))
			<< row.line.Start().GetY();
		ASSERT_EQ(list.GetCount(), row.count);
		for (const InterPoint* point : list) {
			EXPECT_FALSE(std::isnan(point->GetX()));
			// The points take the height of the arc, even for the row whose line runs at z = 0.
			EXPECT_NEAR(point->GetZ(), 2.0, 1e-12);
			EXPECT_NEAR(point->Distance(circle.Centre()), 1.0, 2e-5);
		}
	}
	// In space: a line through the plane crosses it once, inside the disc or on the arc.
	const CadArc half = UnitArc(0, Pi, CadPoint(0, 0, 2));
	// A filter that is set turns away points whose position was not computed, so the codes read
	// below are real ones. The list is passed to three calls and keeps what they add, hence two
	// points at the end.
	IntersectList list(Intercept(Position::Any, 0, 0), Intercept());
	EXPECT_EQ(half.IntersectLine(Line({0, 1, 0}, {0, 1, 5}), list, tol), 1);
	EXPECT_EQ(half.IntersectLine(Line({0, 0.5, 0}, {0, 0.5, 5}), list, tol), 1);
	EXPECT_EQ(half.IntersectLine(Line({0, 3, 0}, {0, 3, 5}), list, tol), 0);
	ASSERT_EQ(list.GetCount(), 2u);
	EXPECT_EQ(list.GetFirst()->GetPosition(0), ArcPosition::OnArc);
	EXPECT_EQ(list.GetLast()->GetPosition(0), ArcPosition::Inside);
	EXPECT_TRUE(Near(*list.GetFirst(), CadPoint(0, 1, 2), 1e-12));
}

TEST(CadArc, CrossingsOfArcsInDifferentPlanes)
{
	const double tol = 1e-5;
	// A horizontal unit circle and a vertical one through its centre line x = 0.
	const CadArc flat = UnitArc(0, TwoPi);
	const CadArc upright(CadPoint(0, 0, 0), 1.0, TwoPi, 0, Vector3(1, 0, 0));
	IntersectList list;
	EXPECT_EQ(flat.IntersectArc(upright, list, tol), 0);  // same centre
	// Centred above the flat one's centre in the plane x = 0: the two circles meet at (0, +-1, 0).
	const double r = std::sqrt(1.25);
	const CadArc shifted(CadPoint(0, 0, 0.5), r, TwoPi, 0, Vector3(1, 0, 0));
	EXPECT_EQ(flat.IntersectArc(shifted, list, tol), 2);
	for (const InterPoint* point : list) {
		EXPECT_NEAR(point->GetZ(), 0.0, 1e-12);
		EXPECT_NEAR(point->Distance(flat.Centre()), 1.0, 1e-9);
		EXPECT_NEAR(point->Distance(shifted.Centre()), r, 1e-9);
	}
	// The plane of the other arc filters too: half of the vertical circle misses one crossing.
	IntersectList filtered(Intercept(), Intercept(ArcPosition::OnArc | ArcPosition::AtStart | ArcPosition::AtEnd, 0, 0));
	const CadArc upperHalf(CadPoint(0, 0, 0.5), r, Pi, 0, Vector3(1, 0, 0));
	const Int32 found = flat.IntersectArc(upperHalf, filtered, tol);
	// The returned number counts the points the list accepted, not the ones computed before
	// filtering.
	EXPECT_EQ(found, static_cast<Int32>(filtered.GetCount()));
	EXPECT_EQ(found, 1);

	// Parallel planes apart: none.
	IntersectList apart;
	EXPECT_EQ(flat.IntersectArc(UnitArc(0, TwoPi, CadPoint(1, 0, 3)), apart, tol), 0);
	// The plane form cuts the circle along the plane's line.
	IntersectList cut;
	// The plane x = 0.5 meets the unit circle at y = +-sqrt(0.75), so two points are expected.
	EXPECT_EQ(flat.IntersectPlane(Plane(CadPoint(0.5, 0, 0), Vector3(1, 0, 0)), cut, tol), 2);
}

TEST(CadArc, ValidityAndSmallQuestions)
{
	EXPECT_EQ(UnitArc(0, 1).IsValid(1e-5), 1.0);
	// A sweep equal to the tolerance is already too small; it has to exceed it for the arc to be
	// valid.
	EXPECT_EQ(UnitArc(0, 1e-5).IsValid(1e-5), 0.0);
	EXPECT_EQ(CadArc(CadPoint(), 1.0, 1.0, 0, Vector3()).IsValid(1e-5), 0.0);
	EXPECT_TRUE(UnitArc(0, 1).IsSameCircle(UnitArc(2, -1), 1e-5));
	EXPECT_TRUE(UnitArc(0, 1).IsSameCircle2D(UnitArc(2, -1), 1e-5));
	EXPECT_TRUE(UnitArc(0, 1).IsParallel(UnitArc(2, 3), 1e-5));
	// The two arcs differ from the pair above only in height. That is enough to fail the test in
	// space, while the plan form still holds.
	EXPECT_FALSE(UnitArc(0, 1).IsParallel(UnitArc(2, 3, CadPoint(0, 0, 1)), 1e-5));
	EXPECT_TRUE(UnitArc(0, 1).IsParallel2D(UnitArc(2, 3, CadPoint(0, 0, 1)), 1e-5));
	// Containment is asked of the sector: (0.1, 0.1) has angle pi/4, about 0.785, which lies
	// within the sweep from 0 to 1, although the point is on the centre's side of the chord.
	EXPECT_TRUE(UnitArc(0, 1).ContainsPoint2D(CadPoint(0.1, 0.1, 0), 1e-5));
	EXPECT_FALSE(UnitArc(0, 1).ContainsPoint2D(CadPoint(-1, 0, 0), 1e-5));
	CadArc moved = UnitArc(0, 1) + CadPoint(1, 2, 3);
	EXPECT_TRUE(Near(moved.Centre(), CadPoint(1, 2, 3), 0.0));
	// Scaling works about the origin, so it doubles the centre's coordinates along with the
	// radius.
	moved *= 2.0;
	EXPECT_EQ(moved.GetRadius(), 2.0);
	EXPECT_TRUE(Near(moved.Centre(), CadPoint(2, 4, 6), 0.0));
	moved.MoveCentrePolar(1.0, Pi);
	EXPECT_TRUE(Near(moved.Centre(), CadPoint(1, 4, 6), 1e-15));
	const Plane plane = UnitArc(0, 1, CadPoint(0, 0, 4)).GetPlane();
	EXPECT_NEAR(plane.GetOffset(), 4.0, 1e-15);
}

class CadArcMemoryTest : public sim::MemoryCheckedTest {};

// Every allocation an operation makes fails in turn: the host's exception, and nothing left behind.
TEST_F(CadArcMemoryTest, FailedAllocationsThrowTheHostExceptionAndLeakNothing)
{
	CadPoint a, m, b;
	const CadArc tilted = TiltedArc(a, m, b);
	const CadArc flat = UnitArc(0.2, 2.5, CadPoint(1, 1, 0));
	// The unary plus turns each captureless lambda into a plain function pointer. Without it every
	// lambda would have its own type and the braced list could not be deduced.
	const auto operations = {
		+[](const CadArc& arc) { delete arc.Clone(); },
		+[](const CadArc& arc) { arc.GetBounds(); },
		+[](const CadArc& arc) { arc.ClosestPoint2D(CadPoint(3, 2, 1), 1e-5); },
		+[](const CadArc& arc) { arc.ClosestPoint(CadPoint(3, 2, 1), 1e-5); },
		+[](const CadArc& arc) {
			IntersectList list;
			arc.IntersectArc(UnitArc(0, TwoPi, CadPoint(1, 0.5, 0.2)), list, 1e-5);
		},
		+[](const CadArc& arc) {
			IntersectList list;
			arc.IntersectLine2D(Line(CadPoint(-5, 1, 0), CadPoint(5, 1.5, 0)), list, 1e-5);
		},
	};
	for (const CadArc* arc : {&flat, &tilted}) {
		for (auto operation : operations) {
			// An undisturbed run first finds out whether the operation allocates at all for this
			// arc, so the check at the end can demand failures exactly where they are possible.
			const Int64 before = BMTest::AllocationCount();
			operation(*arc);
			const bool allocates = BMTest::AllocationCount() > before;
			bool completed = false;
			int failures = 0;
			// Failing allocation n for n = 1, 2, 3 and so on reaches each allocation in turn. An
			// operation with three allocations throws three times and completes at n = 4, where
			// nothing is left to fail. The limit of 200 ends the loop if the operation keeps
			// throwing.
			for (Int64 n = 1; !completed && n < 200; ++n) {
				BMTest::FailNthAllocation(n);
				try {
					operation(*arc);
					completed = true;
				} catch (const GS::OutOfMemoryException&) {
					++failures;
				}
				// Disarms a failure that was not reached, as in the completing run; otherwise it
				// could strike later, outside the try block.
				BMTest::ClearFailures();
			}
			EXPECT_TRUE(completed);
			EXPECT_EQ(failures > 0, allocates);
		}
	}
}

}  // namespace cad_arc_test
}  // namespace
}  // namespace morvanix
