/*
 * Checks the geometry a PolyEdge derives from a start point, an end point and a signed sweep
 * angle, and how its editing calls change those three values. The tests share no state: each
 * builds its own edges through one helper and compares results with hand-worked points. Many use
 * the chord from (0, 0) to (2, 0) with a sweep of Pi, which is the lower half of the unit circle
 * about (1, 0), travelled counter-clockwise. Positive sweeps turn counter-clockwise, negative ones
 * clockwise, and tiny ones count as straight. Expected values given with tolerance 0.0 or
 * EXPECT_EQ must come back exactly, not merely close.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "framework/geometry/shapes/CadArc.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/shapes/IntersectList.h"
#include "framework/geometry/shapes/Line.h"
#include "framework/geometry/transforms/Matrix3x3.h"
#include "framework/geometry/polygons/PolyEdge.h"
#include "framework/geometry/polygons/PolyPoint.h"
#include "sim/host/session/SimHostFixture.h"
#include "tests/geometry/basics/ValueTypeChecks.h"

namespace morvanix {
namespace {
namespace poly_edge_test {

using testing::Near;

// The angle and the id travel on the end vertex, so they describe the edge arriving there; the
// start is a plain point without either.
PolyEdge Edge(const CadPoint& from, const CadPoint& to, double angle, Int32 id = 0)
{
	return PolyEdge(from, PolyPoint(to, angle, id));
}

TEST(PolyEdge, ArcShapeFromTheEdgeValue)
{
	const double root2 = std::sqrt(2.0);
	struct Row {
		double angle;
		CadPoint centre;
		double radius;
		double startAngle;
		CadPoint mid;
	};
	// Radius is half the chord over sin(|angle| / 2): for HalfPi that is 1 / sin(45 degrees) =
	// sqrt(2). A counter-clockwise quarter turn has its centre left of the chord, at (1, 1), and
	// so bulges to the right, down to y = 1 - sqrt(2). The start angle is the direction from the
	// centre to (0, 0), here 5 * Pi / 4.
	const Row rows[] = {
		{HalfPi, {1, 1, 0}, root2, 5 * Pi / 4, {1, 1 - root2, 0}},
		{-HalfPi, {1, -1, 0}, root2, 3 * Pi / 4, {1, root2 - 1, 0}},
		{Pi, {1, 0, 0}, 1.0, Pi, {1, -1, 0}},
		{-Pi, {1, 0, 0}, 1.0, Pi, {1, 1, 0}},
	};
	for (const Row& row : rows) {
		const PolyEdge edge = Edge({0, 0, 0}, {2, 0, 0}, row.angle);
		EXPECT_TRUE(edge.IsArc());
		EXPECT_TRUE(Near(edge.GetCentre(), row.centre, 1e-12)) << row.angle;
		EXPECT_NEAR(edge.GetRadius(), row.radius, 1e-12);
		EXPECT_NEAR(edge.GetArc().GetStartAngle(), row.startAngle, 1e-12);
		// Zero tolerance: the sweep has to be the stored edge value itself, not one recomputed
		// from the points.
		EXPECT_NEAR(edge.GetArc().GetSweepAngle(), row.angle, 0.0);
		EXPECT_TRUE(Near(edge.GetMidPoint(), row.mid, 1e-12)) << row.angle;
		EXPECT_TRUE(Near(edge.GetArc().GetEndPoint(), CadPoint(2, 0, 0), 1e-12));
	}
}

TEST(PolyEdge, StraightUpToOneHundredThousandth)
{
	// The limit itself still counts as straight. Such an edge answers radius 0 and the chord's
	// middle as its centre, so callers must ask IsArc before using either as a circle.
	const PolyEdge straight = Edge({0, 0, 0}, {2, 0, 0}, 1e-5);
	EXPECT_FALSE(straight.IsArc());
	EXPECT_EQ(straight.GetRadius(), 0.0);
	EXPECT_TRUE(Near(straight.GetCentre(), CadPoint(1, 0, 0), 0.0));
	EXPECT_EQ(straight.GetSegmentArea(true), 0.0);
	EXPECT_EQ(straight.ClassifyPoint2D(CadPoint(1, 0, 0), 1e-5), Position::Between);

	// Just past the limit the radius is about 1 / sin(5e-6) = 2e5.
	const PolyEdge arc = Edge({0, 0, 0}, {2, 0, 0}, 1.00001e-5);
	EXPECT_TRUE(arc.IsArc());
	EXPECT_GT(arc.GetRadius(), 1e5);
	// The arc bulges from its chord by about 2 * 1e-5 / 8 = 2.5e-6, less than the tolerance, so
	// the chord's middle still lies on it. The answer is now an arc code instead of a line code.
	EXPECT_EQ(arc.ClassifyPoint2D(CadPoint(1, 0, 0), 1e-5), ArcPosition::OnArc);

	// An arc edge whose ends coincide in plan has no circle.
	EXPECT_EQ(Edge({1, 1, 0}, {1, 1, 5}, 1.0).GetRadius(), 0.0);
}

TEST(PolyEdge, ReverseSwapsTheEndsAndNegatesTheAngle)
{
	const PolyEdge edge = Edge({0, 0, 1}, {2, 0, 1}, HalfPi, 17);
	PolyEdge reversed(edge);
	reversed.Reverse();
	EXPECT_TRUE(Near(reversed.Start(), CadPoint(2, 0, 1), 0.0));
	EXPECT_TRUE(Near(reversed.End(), CadPoint(0, 0, 1), 0.0));
	EXPECT_EQ(reversed.GetAngle(), -HalfPi);
	// Only the points change places; the id stays with the end vertex, as the angle does apart
	// from its sign.
	EXPECT_EQ(reversed.End().GetVertexId(), 17);
	// Same circle, same points.
	EXPECT_TRUE(Near(reversed.GetCentre(), edge.GetCentre(), 1e-12));
	EXPECT_TRUE(Near(reversed.GetMidPoint(), edge.GetMidPoint(), 1e-12));

	// Reversing twice must restore the edge without any rounding, hence the zero tolerances.
	reversed.Reverse();
	EXPECT_TRUE(Near(reversed.Start(), edge.Start(), 0.0));
	EXPECT_TRUE(Near(reversed.End(), edge.End(), 0.0));
	EXPECT_EQ(reversed.GetAngle(), HalfPi);
}

TEST(PolyEdge, Equality)
{
	const PolyEdge arc = Edge({0, 0, 0}, {2, 0, 0}, HalfPi);
	PolyEdge reversed(arc);
	reversed.Reverse();
	struct Row {
		PolyEdge other;
		bool equal;
	};
	// The swapped rows bracket the angle tolerance: 5e-6 away from the exact reverse is still
	// equal, 2e-5 is not. Equality is not transitive under these rules: the arc equals the same
	// chord with -HalfPi, which equals its own reverse, yet the arc does not equal that reverse.
	const Row rows[] = {
		// Same ends in the same order: equal whatever the angle.
		{Edge({0, 0, 0}, {2, 0, 0}, -1.0), true},
		{Edge({0, 0, 0}, {2, 0, 0}, 0.0), true},
		// An arc equals its own reverse, and only that one of the swapped edges.
		{reversed, true},
		{Edge({2, 0, 0}, {0, 0, 0}, HalfPi), false},
		{Edge({2, 0, 0}, {0, 0, 0}, -HalfPi + 2e-5), false},
		{Edge({2, 0, 0}, {0, 0, 0}, -HalfPi + 5e-6), true},
		{Edge({0, 0, 0}, {2, 0.0001, 0}, HalfPi), false},
	};
	for (const Row& row : rows) {
		EXPECT_EQ(arc == row.other, row.equal) << row.other.GetAngle();
		EXPECT_EQ(arc != row.other, !row.equal);
		EXPECT_EQ(arc.IsEqual2D(row.other, 1e-5), row.equal);
	}
	// A straight edge is its own reverse, whatever straight values the two carry.
	EXPECT_TRUE(Edge({0, 0, 0}, {1, 0, 0}, 9e-6) == Edge({1, 0, 0}, {0, 0, 0}, 9e-6));
	// In plan the heights do not count.
	EXPECT_TRUE(arc.IsEqual2D(Edge({0, 0, 5}, {2, 0, 5}, HalfPi), 1e-5));
	// The same pair that matches in plan differs here, because the heights are 5 apart.
	EXPECT_FALSE(arc.IsEqual(Edge({0, 0, 5}, {2, 0, 5}, HalfPi), 1e-5));
}

TEST(PolyEdge, Offset)
{
	// A positive offset moves to the left of the direction of travel; for an edge along +x that is
	// +y.
	PolyEdge straight = Edge({0, 0, 0}, {1, 0, 0}, 0.0);
	straight.Offset(1.0);
	EXPECT_TRUE(Near(straight.Start(), CadPoint(0, 1, 0), 1e-12));
	EXPECT_TRUE(Near(straight.End(), CadPoint(1, 1, 0), 1e-12));

	// Counter-clockwise arc: its left is the inside, so a positive offset shrinks it.
	PolyEdge ccw = Edge({0, 0, 0}, {2, 0, 0}, Pi);
	// Both ends move towards the centre (1, 0) by 0.25, so the sweep stays Pi while the radius
	// drops from 1 to 0.75.
	ccw.Offset(0.25);
	EXPECT_NEAR(ccw.GetRadius(), 0.75, 1e-12);
	EXPECT_TRUE(Near(ccw.Start(), CadPoint(0.25, 0, 0), 1e-12));
	EXPECT_TRUE(Near(ccw.End(), CadPoint(1.75, 0, 0), 1e-12));
	EXPECT_NEAR(ccw.GetAngle(), Pi, 1e-12);

	// Clockwise, the left side is the outside, so the same offset enlarges the radius to 1.25.
	PolyEdge cw = Edge({0, 0, 0}, {2, 0, 0}, -Pi);
	cw.Offset(0.25);
	EXPECT_NEAR(cw.GetRadius(), 1.25, 1e-12);

	// An arc edge whose ends coincide stays where it is.
	PolyEdge empty = Edge({3, 3, 0}, {3, 3, 0}, 1.0);
	// With coinciding ends there is no radius and so no direction to move in.
	empty.Offset(1.0);
	EXPECT_TRUE(Near(empty.Start(), CadPoint(3, 3, 0), 0.0));
	EXPECT_TRUE(Near(empty.End(), CadPoint(3, 3, 0), 0.0));
}

TEST(PolyEdge, Lengthen)
{
	// For an arc the amount is an angle, not a length. Pi + 10 exceeds a full turn, so the sweep
	// stops at exactly TwoPi and the end comes back to the start.
	PolyEdge half = Edge({0, 0, 0}, {2, 0, 0}, Pi, 5);
	half.Lengthen(10.0);
	EXPECT_EQ(half.GetAngle(), TwoPi);
	EXPECT_TRUE(Near(half.End(), CadPoint(0, 0, 0), 1e-12));

	// The start lies at angle Pi about (1, 0); a sweep of 1.5 * Pi ends at 2.5 * Pi, the top of
	// the circle.
	PolyEdge quarterMore = Edge({0, 0, 0}, {2, 0, 0}, Pi);
	quarterMore.Lengthen(HalfPi);
	EXPECT_NEAR(quarterMore.GetAngle(), 1.5 * Pi, 1e-12);
	EXPECT_TRUE(Near(quarterMore.End(), CadPoint(1, 1, 0), 1e-12));

	// The amount acts on the size of the sweep and the sign is kept: Pi - HalfPi leaves HalfPi,
	// still clockwise. Adding the signed values would give -1.5 * Pi instead.
	PolyEdge shorter = Edge({0, 0, 0}, {2, 0, 0}, -Pi);
	shorter.Lengthen(-HalfPi);
	EXPECT_NEAR(shorter.GetAngle(), -HalfPi, 1e-12);
	EXPECT_TRUE(Near(shorter.End(), CadPoint(1, 1, 0), 1e-12));

	// For a straight edge the amount is a distance in space. The edge is 5 long through its height
	// as well, so 5 more doubles it.
	PolyEdge straight = Edge({0, 0, 0}, {3, 0, 4}, 0.0);
	straight.Lengthen(5.0);
	EXPECT_TRUE(Near(straight.End(), CadPoint(6, 0, 8), 1e-12));
	// An amount of 1e-5 is ignored: the end would otherwise move by far more than the 1e-12
	// allowed below.
	straight.Lengthen(1e-5);
	EXPECT_TRUE(Near(straight.End(), CadPoint(6, 0, 8), 1e-12));
}

TEST(PolyEdge, SplitAtTheStartOfAStraightEdge)
{
	for (bool keepStartSide : {true, false}) {
		PolyEdge edge = Edge({0, 0, 0}, {4, 0, 0}, 0.0);
		// Far-off values show whether Split really overwrites both ends of the other part.
		PolyEdge rest = Edge({9, 9, 9}, {9, 9, 9}, 0.0);
		edge.Split(CadPoint(0, 0, 0), rest, keepStartSide);
		// The flag decides which object holds the part before the split point: the edge itself
		// when true, the other one when false. Splitting at the start leaves that part with zero
		// length.
		PolyEdge& empty = keepStartSide ? edge : rest;
		PolyEdge& whole = keepStartSide ? rest : edge;
		EXPECT_TRUE(Near(empty.Start(), CadPoint(0, 0, 0), 0.0));
		EXPECT_TRUE(Near(empty.End(), CadPoint(0, 0, 0), 0.0));
		EXPECT_TRUE(Near(whole.Start(), CadPoint(0, 0, 0), 0.0));
		EXPECT_TRUE(Near(whole.End(), CadPoint(4, 0, 0), 0.0));
	}
}

TEST(PolyEdge, SplitAnArcKeepsBothPartsOnTheCircle)
{
	for (bool keepStartSide : {true, false}) {
		PolyEdge edge = Edge({0, 0, 0}, {2, 0, 0}, Pi, 8);
		PolyEdge rest = edge;
		// The point is off the circle and is first brought onto it along the radius: (1, -3)
		// becomes (1, -1), halfway round, so each part sweeps HalfPi.
		edge.Split(CadPoint(1, -3, 0), rest, keepStartSide);
		PolyEdge& first = keepStartSide ? edge : rest;
		PolyEdge& second = keepStartSide ? rest : edge;
		EXPECT_TRUE(Near(first.Start(), CadPoint(0, 0, 0), 1e-12));
		EXPECT_TRUE(Near(first.End(), CadPoint(1, -1, 0), 1e-12));
		EXPECT_NEAR(first.GetAngle(), HalfPi, 1e-12);
		EXPECT_TRUE(Near(second.Start(), CadPoint(1, -1, 0), 1e-12));
		EXPECT_TRUE(Near(second.End(), CadPoint(2, 0, 0), 1e-12));
		EXPECT_NEAR(second.GetAngle(), HalfPi, 1e-12);
		EXPECT_TRUE(Near(first.GetCentre(), CadPoint(1, 0, 0), 1e-12));
		EXPECT_TRUE(Near(second.GetCentre(), CadPoint(1, 0, 0), 1e-12));
	}
}

TEST(PolyEdge, SegmentAreaIsSignedByTheTurn)
{
	// Half the unit disc, Pi / 2. The argument chooses whether a clockwise edge gives a negative
	// area; with false only the size is returned.
	EXPECT_NEAR(Edge({0, 0, 0}, {2, 0, 0}, Pi).GetSegmentArea(true), HalfPi, 1e-12);
	EXPECT_NEAR(Edge({0, 0, 0}, {2, 0, 0}, -Pi).GetSegmentArea(true), -HalfPi, 1e-12);
	EXPECT_NEAR(Edge({0, 0, 0}, {2, 0, 0}, -Pi).GetSegmentArea(false), HalfPi, 1e-12);
	// r = sqrt(2), theta = pi/2: r^2 / 2 * (theta - sin theta).
	EXPECT_NEAR(Edge({0, 0, 0}, {2, 0, 0}, HalfPi).GetSegmentArea(true), HalfPi - 1.0, 1e-12);
	// More than half a turn: the segment is most of the disc.
	const double theta = 1.5 * Pi;
	// Here sin(theta) is -1, so the formula adds the triangle at the centre instead of removing
	// it: with r^2 = 2 the area is 1.5 * Pi + 1, about 5.71 of the disc's 6.28.
	const PolyEdge big = Edge({0, 0, 0}, {2, 0, 0}, theta);
	const double r = big.GetRadius();
	EXPECT_NEAR(big.GetSegmentArea(true), r * r / 2 * (theta - std::sin(theta)), 1e-12);
}

TEST(PolyEdge, TangentsAndSmoothContinuation)
{
	const PolyEdge first = Edge({0, 0, 0}, {2, 0, 0}, Pi);
	// The tangent is the radius direction plus a quarter turn: Pi + HalfPi at the start and TwoPi
	// + HalfPi at the end. The end value is not reduced to one turn, so comparisons have to allow
	// for whole turns.
	EXPECT_NEAR(first.GetStartTangent(), 1.5 * Pi, 1e-12);
	EXPECT_NEAR(first.GetEndTangent(), 2.5 * Pi, 1e-12);

	const PolyEdge up = Edge({2, 0, 0}, {2, 5, 0}, 0.0);
	const PolyEdge down = Edge({2, 0, 0}, {2, -5, 0}, 0.0);
	// Clockwise about (3, 0), this arc also leaves upwards. Smoothness depends on position and
	// direction only, so a change of turning sense is accepted.
	const PolyEdge sBend = Edge({2, 0, 0}, {4, 0, 0}, -Pi);
	const PolyEdge elsewhere = Edge({3, 0, 0}, {3, 5, 0}, 0.0);
	EXPECT_TRUE(up.IsSmoothContinuation(first, 0.0, 1e-9));
	EXPECT_TRUE(sBend.IsSmoothContinuation(first, 0.0, 1e-9));
	EXPECT_FALSE(down.IsSmoothContinuation(first, 0.0, 1e-9));
	EXPECT_FALSE(elsewhere.IsSmoothContinuation(first, 0.0, 1e-9));

	// Directions just either side of 0 agree.
	const PolyEdge a = Edge({0, 0, 0}, {1, -1e-9, 0}, 0.0);
	// The two directions are about -1e-9 and 2e-9. If one is expressed just below a full turn, a
	// plain subtraction would give nearly TwoPi.
	const PolyEdge b = Edge({1, -1e-9, 0}, {2, 1e-9, 0}, 0.0);
	EXPECT_TRUE(b.IsSmoothContinuation(a, 0.0, 1e-6));
}

TEST(PolyEdge, MatrixTransformKeepsTheArcShapeAlsoWhenMirroring)
{
	const PolyEdge edge = Edge({1, 0, 0}, {3, 1, 0}, 2.0, 4);
	const Matrix3x3 matrices[] = {
		Matrix3x3::RotationZ(0.7),
		Matrix3x3::Scale(-1, 1, 1),
		Matrix3x3::Scale(1, -1, 1),
		Matrix3x3::Scale(2, 2, 2),
		Matrix3x3::Scale(-2, -2, 1),
		Matrix3x3::RotationZ(1.1).Multiply(Matrix3x3::Scale(1, -1, 1)),
	};
	for (const Matrix3x3& m : matrices) {
		const PolyEdge moved = edge * m;
		// The determinant covers all three axes, but it can stand for the plan here because no
		// matrix in the table flips z. Scale(-2, -2, 1) flips both plan axes, which is a half turn
		// and keeps the sign.
		const bool mirrors = m.GetDeterminant() < 0;
		EXPECT_EQ(moved.GetAngle(), mirrors ? -2.0 : 2.0);
		EXPECT_EQ(PolyEdge::MirrorsPlan(m), mirrors);
		EXPECT_EQ(moved.End().GetVertexId(), 4);
		// The ends alone would not reveal a wrong sign; the middle would then land on the other
		// side of the chord.
		EXPECT_TRUE(Near(moved.GetMidPoint(), edge.GetMidPoint() * m, 1e-9));
		EXPECT_TRUE(Near(moved.GetCentre(), edge.GetCentre() * m, 1e-9));
	}
	// A matrix that collapses the y axis says nothing about the sense.
	EXPECT_FALSE(PolyEdge::MirrorsPlan(Matrix3x3::Scale(1, 0, 1)));
}

TEST(PolyEdge, MoveStart)
{
	// Straight: onto the carrier; extendOnly moves the start only where that lengthens or trims.
	PolyEdge edge = Edge({0, 0, 0}, {4, 0, 0}, 0.0, 6);
	edge.MoveStart(CadPoint(-2, 3, 0), false, 0.0);
	EXPECT_TRUE(Near(edge.Start(), CadPoint(-2, 0, 0), 1e-12));

	PolyEdge beyond = Edge({0, 0, 0}, {4, 0, 0}, 0.0, 6);
	// The point projects to (6, 0), past the end. The result runs from the old end to that point,
	// so the edge keeps its direction and its id.
	beyond.MoveStart(CadPoint(6, 1, 0), true, 0.0);
	EXPECT_TRUE(Near(beyond.Start(), CadPoint(4, 0, 0), 1e-12));
	EXPECT_TRUE(Near(beyond.End(), CadPoint(6, 0, 0), 1e-12));
	EXPECT_EQ(beyond.End().GetVertexId(), 6);

	PolyEdge atEnd = Edge({0, 0, 0}, {4, 0, 0}, 0.0);
	// The projection falls on the end itself, which would leave nothing of the edge, so it stays
	// unchanged.
	atEnd.MoveStart(CadPoint(4, 1, 0), true, 0.0);
	EXPECT_TRUE(Near(atEnd.Start(), CadPoint(0, 0, 0), 0.0));

	// Arc: a point on the circle beyond the arc makes the arc longer, one on the arc shorter.
	PolyEdge longer = Edge({0, 0, 0}, {2, 0, 0}, Pi);
	// (1, 3) projects to (1, 1), at angle HalfPi about the centre. From there to the fixed end at
	// TwoPi is 1.5 * Pi.
	longer.MoveStart(CadPoint(1, 3, 0), false, 0.0);
	EXPECT_TRUE(Near(longer.Start(), CadPoint(1, 1, 0), 1e-9));
	EXPECT_TRUE(Near(longer.End(), CadPoint(2, 0, 0), 1e-9));
	EXPECT_NEAR(longer.GetAngle(), 1.5 * Pi, 1e-9);

	PolyEdge shorter = Edge({0, 0, 0}, {2, 0, 0}, Pi);
	shorter.MoveStart(CadPoint(1, -3, 0), false, 0.0);
	EXPECT_TRUE(Near(shorter.Start(), CadPoint(1, -1, 0), 1e-9));
	EXPECT_TRUE(Near(shorter.End(), CadPoint(2, 0, 0), 1e-9));
	EXPECT_NEAR(shorter.GetAngle(), HalfPi, 1e-9);

	PolyEdge endMoved = Edge({0, 0, 0}, {2, 0, 0}, Pi);
	endMoved.MoveEnd(CadPoint(1, -3, 0), 0.0);
	EXPECT_TRUE(Near(endMoved.Start(), CadPoint(0, 0, 0), 1e-9));
	EXPECT_TRUE(Near(endMoved.End(), CadPoint(1, -1, 0), 1e-9));
	EXPECT_NEAR(endMoved.GetAngle(), HalfPi, 1e-9);
}

TEST(PolyEdge, SnapEndpoint)
{
	PolyEdge arc = Edge({0, 0, 0}, {2, 0, 0}, Pi);
	// True moves the end, false the start; the other endpoint stays fixed and the sweep is
	// recomputed in the original sense. From Pi round to the top at 2.5 * Pi is 1.5 * Pi.
	arc.SnapEndpoint(CadPoint(1, 5, 0), true);
	EXPECT_TRUE(Near(arc.Start(), CadPoint(0, 0, 0), 1e-12));
	EXPECT_TRUE(Near(arc.End(), CadPoint(1, 1, 0), 1e-12));
	EXPECT_NEAR(arc.GetAngle(), 1.5 * Pi, 1e-12);

	PolyEdge fromStart = Edge({0, 0, 0}, {2, 0, 0}, Pi);
	fromStart.SnapEndpoint(CadPoint(1, -5, 0), false);
	EXPECT_TRUE(Near(fromStart.Start(), CadPoint(1, -1, 0), 1e-12));
	EXPECT_TRUE(Near(fromStart.End(), CadPoint(2, 0, 0), 1e-12));
	EXPECT_NEAR(fromStart.GetAngle(), HalfPi, 1e-12);

	PolyEdge straight = Edge({0, 0, 0}, {2, 0, 0}, 0.0);
	straight.SnapEndpoint(CadPoint(5, 1, 0), true);
	EXPECT_TRUE(Near(straight.End(), CadPoint(5, 0, 0), 1e-12));
}

TEST(PolyEdge, NearestPointsOfAnArcEdge)
{
	const PolyEdge edge = Edge({0, 0, 2}, {2, 0, 2}, Pi);
	// In plan and in space: on the arc, or the nearer end when the direction misses the span.
	EXPECT_TRUE(Near(edge.ClosestPoint2D(CadPoint(1, -5, 0), 1e-5), CadPoint(1, -1, 2), 1e-12));
	// Straight up misses the lower half, so the nearer end wins: x = 0.9 is left of the centre and
	// gives the start, 1.1 below gives the end. The height comes from the edge, not from the query
	// point.
	EXPECT_TRUE(Near(edge.ClosestPoint2D(CadPoint(0.9, 5, 0), 1e-5), CadPoint(0, 0, 2), 1e-12));
	EXPECT_TRUE(Near(edge.ClosestPoint(CadPoint(1, -5, 7), 1e-5), CadPoint(1, -1, 2), 1e-12));
	EXPECT_TRUE(Near(edge.ClosestPoint(CadPoint(1.1, 5, 7), 1e-5), CadPoint(2, 0, 2), 1e-12));
	// The full circle: the point opposite is still found.
	EXPECT_TRUE(Near(edge.ProjectPoint2D(CadPoint(1, 5, 0), 1e-5), CadPoint(1, 1, 2), 1e-12));
	EXPECT_TRUE(edge.ContainsPoint(CadPoint(1, -1, 2), 1e-5));
	EXPECT_FALSE(edge.ContainsPoint(CadPoint(1, -1, 3), 1e-5));
	EXPECT_TRUE(edge.ContainsPoint2D(CadPoint(1, -1, 3), 1e-5));
}

TEST(PolyEdge, IntersectEveryPairing)
{
	const PolyEdge arc = Edge({0, 0, 0}, {2, 0, 0}, Pi);     // lower half circle about (1, 0)
	const PolyEdge line = Edge({1, -3, 0}, {1, 3, 0}, 0.0);  // through the centre
	const PolyEdge across = Edge({-1, -0.5, 0}, {3, -0.5, 0}, 0.0);
	const PolyEdge otherArc = Edge({1, -2, 0}, {1, 0, 0}, Pi);  // about (1, -1), left half

	{
		IntersectList list;
		// The second crossing, (1, 1), is not on the lower half. Without filters the whole circle
		// and the whole line are intersected, so both are counted.
		EXPECT_EQ(arc.Intersect2D(line, list, 1e-5), 2);
		EXPECT_EQ(list.GetCount(), 2u);
	}
	{
		IntersectList list;
		EXPECT_EQ(line.Intersect2D(across, list, 1e-5), 1);
		EXPECT_TRUE(Near(*list.GetFirst(), CadPoint(1, -0.5, 0), 1e-12));
	}
	{
		IntersectList list;
		// The two unit circles meet at y = -0.5, x = 1 +/- 0.866, and both points count whatever
		// part each arc covers.
		EXPECT_EQ(arc.Intersect2D(otherArc, list, 1e-5), 2);
	}
	// Filters on both operands: only the crossing on both segments stays, labelled the right way
	// round whichever edge is asked.
	const PolyEdge toArc = Edge({1, -3, 0}, {1, -1, 0}, 0.0);
	for (bool lineFirst : {false, true}) {
		// The filters drop (1, 1), which lies on neither edge. A hit at the very end of the line
		// still passes as on the segment.
		IntersectList list(Intercept(Position::OnSegment, 0, 0), Intercept(Position::OnSegment, 0, 0));
		const Int32 found = lineFirst ? toArc.Intersect(arc, list, 1e-5) : arc.Intersect(toArc, list, 1e-5);
		// ASSERT rather than EXPECT, because the first entry is dereferenced next.
		ASSERT_EQ(found, 1) << lineFirst;
		const InterPoint& hit = *list.GetFirst();
		EXPECT_TRUE(Near(hit, CadPoint(1, -1, 0), 1e-12));
		EXPECT_EQ(hit.GetPosition(lineFirst ? 1 : 0), ArcPosition::OnArc);
		EXPECT_EQ(hit.GetPosition(lineFirst ? 0 : 1), Position::AtEnd);
		// Index 0 must mean the asking edge, so the list may not be left with its sides swapped.
		EXPECT_FALSE(list.IsReversed());
	}
	// A filter on the line's side only, with the line asking: the arc's code is not needed.
	{
		// Both (1, -1) and (1, 1) lie strictly between the line's ends, so both stay, although the
		// second is off the arc.
		IntersectList list(Intercept(Position::Between, 0, 0), Intercept());
		EXPECT_EQ(line.Intersect2D(arc, list, 1e-5), 2);
		for (const InterPoint* hit : list)
			EXPECT_EQ(hit->GetPosition(0), Position::Between);
	}
}

}  // namespace poly_edge_test
}  // namespace
}  // namespace morvanix
