/*
 * Exercises Line through its public calls, comparing results with hand-worked coordinates. Most
 * tests build a fixed line and pair the 3D call with its plan (2D) twin, since the two are meant
 * to differ when only heights differ. Crossings are appended to an IntersectList the caller passes
 * in, and that list's filters decide whether a position code is stored and whether a crossing off
 * the segment is refused. The allocation test relies on the process-wide BMTest counters, so it
 * takes its baseline first and clears the pending failure last. The closing property test repeats
 * the closest-point rule on seeded random input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "framework/geometry/basics/CadPoint.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/shapes/InterPoint.h"
#include "framework/geometry/shapes/IntersectList.h"
#include "framework/geometry/shapes/Line.h"
#include "framework/geometry/transforms/Matrix3x3.h"
#include "framework/geometry/basics/Vector3.h"
#include "platform/gsroot/BM.h"
#include "platform/gsroot/GSException.h"
#include "tests/geometry/basics/ValueTypeChecks.h"

namespace morvanix {
namespace {
namespace line_test {

using testing::Near;

TEST(Line, ClassifiesPointsAlongTheSegmentIn3DAndInPlan)
{
	// Length 10 along x makes the codes readable from x alone. With tolerance 1e-5, x = 10.000004
	// is 4e-6 past the end and still counts as AtEnd, while y = 0.001 is a hundred tolerances off
	// the line and gives Off.
	const Line line(CadPoint(0, 0, 0), CadPoint(10, 0, 0));
	struct Row {
		CadPoint point;
		UInt32 code;
	} rows[] = {
		{CadPoint(-1, 0, 0), Position::Before}, {CadPoint(0, 0, 0), Position::AtStart},
		{CadPoint(5, 0, 0), Position::Between}, {CadPoint(10, 0, 0), Position::AtEnd},
		{CadPoint(11, 0, 0), Position::Beyond}, {CadPoint(5, 0.001, 0), Position::Off},
		{CadPoint(10.000004, 0, 0), Position::AtEnd},
	};
	for (const Row& row : rows) {
		EXPECT_EQ(line.ClassifyPoint(row.point, 1e-5), row.code) << row.point.GetX() << ", " << row.point.GetY();
		EXPECT_EQ(line.ClassifyPoint2D(row.point, 1e-5), row.code) << row.point.GetX() << ", " << row.point.GetY();
		// Contains must agree with the classification: the two end codes and Between count as on
		// the segment, while Before, Beyond and Off do not.
		const bool onSegment = row.code == Position::AtStart || row.code == Position::Between || row.code == Position::AtEnd;
		EXPECT_EQ(line.Contains(row.point, 1e-5), onSegment);
		EXPECT_EQ(line.Contains2D(row.point, 1e-5), onSegment);
	}
	// Off the line in height: 3D says off, plan says between.
	EXPECT_EQ(line.ClassifyPoint(CadPoint(5, 0, 1), 1e-5), Position::Off);
	EXPECT_EQ(line.ClassifyPoint2D(CadPoint(5, 0, 1), 1e-5), Position::Between);
	// The same codes on a line tilted in space, walked backwards.
	const Line tilted(CadPoint(3, 4, 5), CadPoint(1, 2, 3));
	// The direction is (-1, -1, -1) per unit step, so (0, 1, 2) is one step past the end (1, 2,
	// 3). Before and Beyond follow the direction from start to end, not growing coordinates.
	EXPECT_EQ(tilted.ClassifyPoint(CadPoint(0, 1, 2), 1e-5), Position::Beyond);
	EXPECT_EQ(tilted.ClassifyPoint(CadPoint(2, 3, 4), 1e-5), Position::Between);
	EXPECT_EQ(tilted.ClassifyPoint(CadPoint(4, 5, 6), 1e-5), Position::Before);
	EXPECT_EQ(tilted.ClassifyPoint(CadPoint(2, 3, 4.1), 1e-5), Position::Off);
}

TEST(Line, ProjectsAndFindsTheClosestPoint)
{
	const Line line(CadPoint(0, 0, 0), CadPoint(10, 0, 0));
	// ClosestPoint clamps to the segment and ProjectPoint does not: for x = 15 the first stops at
	// the end, x = 10, and the second keeps the foot at x = 15.
	EXPECT_TRUE(Near(line.ClosestPoint(CadPoint(15, 3, 0), 1e-5), CadPoint(10, 0, 0), 1e-12));
	EXPECT_TRUE(Near(line.ProjectPoint(CadPoint(15, 3, 0), 1e-5), CadPoint(15, 0, 0), 1e-12));
	EXPECT_TRUE(Near(line.ClosestPoint(CadPoint(-4, 3, 7), 1e-5), CadPoint(0, 0, 0), 1e-12));
	EXPECT_TRUE(Near(line.ClosestPoint(CadPoint(4, 3, 7), 1e-5), CadPoint(4, 0, 0), 1e-12));
	EXPECT_TRUE(Near(line.ClosestPoint2D(CadPoint(15, 3, 0), 1e-5), CadPoint(10, 0, 0), 1e-12));
	EXPECT_TRUE(Near(line.ProjectPoint2D(CadPoint(15, 3, 8), 1e-5), CadPoint(15, 0, 0), 1e-12));
	EXPECT_TRUE(Near(line.ClosestPoint2D(CadPoint(-4, 3, 0), 1e-5), CadPoint(0, 0, 0), 1e-12));

	const Line sloped(CadPoint(0, 0, 0), CadPoint(10, 0, 10));
	// Only the plan position of the argument counts. (4, 7) has its foot at x = 4, and the line
	// climbs 10 over 10, so the height is 4; the argument's own z of 100 is ignored.
	EXPECT_DOUBLE_EQ(sloped.GetZAt(CadPoint(4, 7, 100)), 4.0);
	EXPECT_DOUBLE_EQ(Line(CadPoint(0, 0, 2), CadPoint(5, 5, 2)).GetZAt(CadPoint(9, 9, 9)), 2.0);
	// A line that is vertical in space has no plan direction to interpolate along, so the start's
	// height, 2, is the answer rather than a division by zero.
	EXPECT_DOUBLE_EQ(Line(CadPoint(1, 1, 2), CadPoint(1, 1, 8)).GetZAt(CadPoint(9, 9, 9)), 2.0);
}

TEST(Line, AZeroLengthLineAnswersNeutrally)
{
	const CadPoint at(2, 3, 4);
	const Line point(at, at);
	const Line other(CadPoint(0, 0, 0), CadPoint(1, 2, 3));
	// The probes are the point itself, one directly above it and one elsewhere. In space all three
	// are Off, even the point itself, and every projection falls back to the start exactly, hence
	// the tolerance of 0.0.
	for (const CadPoint& probe : {at, CadPoint(2, 3, 5), CadPoint(7, 7, 7)}) {
		EXPECT_EQ(point.ClassifyPoint(probe, 1e-5), Position::Off);
		EXPECT_TRUE(Near(point.ProjectPoint(probe, 1e-5), at, 0.0));
		EXPECT_TRUE(Near(point.ClosestPoint(probe, 1e-5), at, 0.0));
		EXPECT_TRUE(Near(point.ProjectPoint2D(probe, 1e-5), at, 0.0));
		EXPECT_TRUE(Near(point.ClosestPoint2D(probe, 1e-5), at, 0.0));
	}
	// The plan version differs from the 3D one here: a probe with the same x and y is AtStart
	// whatever its height.
	EXPECT_EQ(point.ClassifyPoint2D(CadPoint(2, 3, 99), 1e-5), Position::AtStart);
	EXPECT_EQ(point.ClassifyPoint2D(CadPoint(2, 4, 4), 1e-5), Position::Off);
	// The zero-length line counts as parallel to another in space, in either order, but not in
	// plan. Callers that use IsParallel to rule out a crossing depend on the first answer.
	EXPECT_TRUE(point.IsParallel(other, 1e-5));
	EXPECT_TRUE(other.IsParallel(point, 1e-5));
	EXPECT_FALSE(point.IsParallel2D(other, 1e-5));
	EXPECT_EQ(point.AngleTo(other), 0.0);
	EXPECT_EQ(point.GetLength(), 0.0);
	IntersectList list;
	EXPECT_FALSE(point.Intersect(other, list, 1e-5));
	EXPECT_FALSE(point.Intersect2D(other, list, 1e-5));
	EXPECT_EQ(list.GetCount(), 0u);
}

TEST(Line, AnglesBetweenAndTurningFromOneLineToAnother)
{
	const Line east(CadPoint(0, 0, 0), CadPoint(5, 0, 0));
	const Line south(CadPoint(0, 0, 0), CadPoint(0, -5, 0));
	// TurnAngle runs counterclockwise from this line to the argument within [0, 2*pi), so swapping
	// the operands matters: east to south is 3*pi/2, and south to east is 0 - 3*pi/2 + 2*pi =
	// pi/2. AngleTo has no turning sense and gives pi/2.
	EXPECT_DOUBLE_EQ(east.TurnAngle(south), ThreeHalfPi);
	EXPECT_DOUBLE_EQ(south.TurnAngle(east), HalfPi);
	EXPECT_DOUBLE_EQ(east.AngleTo(south), HalfPi);
	EXPECT_NEAR(east.AngleTo(Line(CadPoint(1, 1, 1), CadPoint(0, 1, 1))), Pi, 1e-12);
	// Exactly 0.0 is expected although the lengths involve square roots, so rounding must not leak
	// into the angle; a NaN would fail here as well.
	EXPECT_EQ(Line(CadPoint(), CadPoint(1, 1, 1)).AngleTo(Line(CadPoint(), CadPoint(2, 2, 2))), 0.0);
	// 0 - 1e-16 + 2*pi rounds to 2*pi, which is folded to 0.
	const Line barelyUp(CadPoint(0, 0, 0), CadPoint(1, 1e-16, 0));
	EXPECT_GT(barelyUp.GetAngle(), 0.0);
	EXPECT_EQ(barelyUp.TurnAngle(east), 0.0);
	EXPECT_DOUBLE_EQ(Line(CadPoint(), CadPoint(0, 0, 2)).GetElevationAngle(), HalfPi);
}

TEST(Line, EqualityParallelismAndCollinearity)
{
	const Line line(CadPoint(0, 0, 0), CadPoint(10, 0, 0));
	// Equality ignores direction: a line equals its own reverse.
	Line reversed(line);
	reversed.Reverse();
	EXPECT_TRUE(line == reversed);
	EXPECT_TRUE(line.IsEqual2D(Line(CadPoint(10, 0, 5), CadPoint(0, 0, -5)), 1e-5));
	EXPECT_FALSE(line.IsEqual(Line(CadPoint(10, 0, 5), CadPoint(0, 0, -5)), 1e-5));
	// The tolerance passed does not widen the fixed one.
	EXPECT_FALSE(line.IsEqual(Line(CadPoint(0, 0, 0), CadPoint(10, 0.1, 0)), 1.0));
	EXPECT_TRUE(line != Line(CadPoint(0, 0, 0), CadPoint(10, 0.1, 0)));

	// This one runs the opposite way and lies 2 to the side, so it is parallel without being
	// collinear.
	const Line shifted(CadPoint(3, 2, 0), CadPoint(-4, 2, 0));
	EXPECT_TRUE(line.IsParallel(shifted, 1e-5));
	EXPECT_TRUE(line.IsParallel2D(shifted, 1e-5));
	EXPECT_FALSE(line.IsCollinear(shifted, 1e-5));
	EXPECT_FALSE(line.IsCollinear2D(shifted, 1e-5));
	// Collinear lines need not touch: the first ends at x = 10 and this one starts at x = 20.
	const Line along(CadPoint(20, 0, 0), CadPoint(30, 0, 0));
	EXPECT_TRUE(line.IsCollinear(along, 1e-5));
	EXPECT_TRUE(line.IsCollinear2D(Line(CadPoint(20, 0, 9), CadPoint(30, 0, 3)), 1e-5));
	EXPECT_FALSE(line.IsCollinear(Line(CadPoint(20, 0, 9), CadPoint(30, 0, 3)), 1e-5));
	EXPECT_FALSE(line.IsParallel(Line(CadPoint(0, 0, 0), CadPoint(10, 1, 0)), 1e-5));
	// Parallel in plan, not in space.
	const Line climbing(CadPoint(0, 1, 0), CadPoint(10, 1, 10));
	EXPECT_FALSE(line.IsParallel(climbing, 1e-5));
	EXPECT_TRUE(line.IsParallel2D(climbing, 1e-5));
}

TEST(Line, CrossingAtDifferentHeightsIsAPlanCrossingOnly)
{
	// In plan the two cross at (5, 0), but they pass each other 1 apart in height, far more than
	// the tolerance, so the 3D call must leave the list empty.
	const Line low(CadPoint(0, 0, 0), CadPoint(10, 0, 0));
	const Line high(CadPoint(5, -5, 1), CadPoint(5, 5, 1));
	IntersectList list;
	EXPECT_FALSE(low.Intersect(high, list, 1e-5));
	EXPECT_EQ(list.GetCount(), 0u);
	EXPECT_TRUE(low.Intersect2D(high, list, 1e-5));
	ASSERT_EQ(list.GetCount(), 1u);
	EXPECT_TRUE(Near(*list.GetFirst(), CadPoint(5, 0, 0), 1e-12));
	EXPECT_EQ(list.GetFirst()->GetPosition(0), 0u) << "no filter, no code";
	CadPoint crossing;
	// Both lines are extended without limit: x = 20 is past the end of low, and the other line
	// covers only y from 1 to 2, yet (20, 0) is reported.
	EXPECT_TRUE(low.IntersectInfinite2D(Line(CadPoint(20, 1, 0), CadPoint(20, 2, 0)), crossing, 1e-5));
	EXPECT_TRUE(Near(crossing, CadPoint(20, 0, 0), 1e-12));
	EXPECT_FALSE(low.IntersectInfinite2D(Line(CadPoint(0, 1, 0), CadPoint(1, 1, 0)), crossing, 1e-5));
}

TEST(Line, SpaceCrossingsAreAppendedAtTheMeanHeightInTheModelFrame)
{
	IntersectList list;
	// A point already in the list shows that Intersect appends and does not clear or reorder what
	// the caller had collected.
	list.Add(new InterPoint(CadPoint(-1, -1, -1)));
	// Two lines crossing in the tilted plane z = x.
	const Line rising(CadPoint(0, 0, 0), CadPoint(10, 0, 10));
	// At x = 5 the rising line is at height 5, the constant height of this one, so they truly meet
	// at (5, 0, 5).
	const Line across(CadPoint(5, -5, 5), CadPoint(5, 5, 5));
	EXPECT_TRUE(rising.Intersect(across, list, 1e-5));
	// Nearly crossing: 4e-6 apart in height, within the tolerance; the point lies halfway.
	const Line flat(CadPoint(0, 0, 0), CadPoint(10, 0, 0));
	EXPECT_TRUE(flat.Intersect(Line(CadPoint(3, -5, 4e-6), CadPoint(3, 5, 4e-6)), list, 1e-5));
	ASSERT_EQ(list.GetCount(), 3u);
	auto it = list.begin();
	EXPECT_TRUE(Near(**it, CadPoint(-1, -1, -1), 0.0)) << "earlier points are not touched";
	EXPECT_TRUE(Near(**++it, CadPoint(5, 0, 5), 1e-9));
	EXPECT_TRUE(Near(**++it, CadPoint(3, 0, 2e-6), 1e-9));
	// Parallel lines in space have no crossing.
	EXPECT_FALSE(flat.Intersect(Line(CadPoint(0, 1, 0), CadPoint(10, 1, 0)), list, 1e-5));
}

TEST(Line, PlanCrossingsCarryCodesOnlyForFilteredOperands)
{
	const Line mine(CadPoint(0, 0, 0), CadPoint(10, 0, 0));
	// It starts at y = 1, so its extension meets the other line at (5, 0), which is Between on
	// mine but Before on this one. The filters below decide whether that counts.
	const Line short_(CadPoint(5, 1, 0), CadPoint(5, 5, 0));
	IntersectList both(Intercept(Position::OnSegment, 0, 0), Intercept(Position::OnSegment, 0, 0));
	EXPECT_FALSE(mine.Intersect2D(short_, both, 1e-5)) << "the crossing lies before the other's start";
	EXPECT_EQ(both.GetCount(), 0u);

	// With a filter on the first operand only, the second is treated as unlimited: the crossing is
	// accepted and position 1 stays 0.
	IntersectList first(Intercept(Position::OnSegment, 0, 0), Intercept());
	ASSERT_TRUE(mine.Intersect2D(short_, first, 1e-5));
	EXPECT_EQ(first.GetFirst()->GetPosition(0), Position::Between);
	EXPECT_EQ(first.GetFirst()->GetPosition(1), 0u);

	// Any also accepts places outside the segment, so the crossing passes and its code, Before, is
	// recorded. That differs from having no filter, which records nothing.
	IntersectList second(Intercept(), Intercept(Position::Any, 0, 0));
	ASSERT_TRUE(mine.Intersect2D(short_, second, 1e-5));
	EXPECT_EQ(second.GetFirst()->GetPosition(0), 0u);
	EXPECT_EQ(second.GetFirst()->GetPosition(1), Position::Before);
}

TEST(Line, ConstructionAndMoves)
{
	// Start, length and plan angle: 2 units at pi/2 from (1, 1) lead to (1, 3), and the end takes
	// over the start's height of 2.
	const Line polar(CadPoint(1, 1, 2), 2.0, HalfPi);
	EXPECT_TRUE(Near(polar.End(), CadPoint(1, 3, 2), 1e-12));
	const double coords[4] = {1, 2, 3, 4};
	// The array holds start x, start y, end x and end y; the second argument is the height for
	// both ends.
	const Line fromCoords(coords, 5.0);
	EXPECT_TRUE(Near(fromCoords.Start(), CadPoint(1, 2, 5), 0.0));
	EXPECT_TRUE(Near(fromCoords.End(), CadPoint(3, 4, 5), 0.0));
	double out[4] = {};
	// GetCoords2D returns the buffer it was given, so the call can be used inside an expression.
	EXPECT_EQ((Line(CadPoint(9, 8, 7), CadPoint(6, 5, 4)).GetCoords2D(out)), out);
	EXPECT_EQ(out[0], 9.0);
	EXPECT_EQ(out[3], 5.0);
	Line set(CadPoint(9, 9, 9), CadPoint(9, 9, 9));
	// Set2D also resets the heights: both ends were at z = 9 and are expected at 0.
	set.Set2D(coords);
	EXPECT_TRUE(set == Line(CadPoint(1, 2, 0), CadPoint(3, 4, 0)));

	Line extended(CadPoint(0, 0, 0), CadPoint(3, 0, 4));
	// The length is 5 (3-4-5 triangle), so extending by 5 doubles it and moves only the end, from
	// (3, 0, 4) to (6, 0, 8). The plan length is then 6.
	extended.Extend(5.0);
	EXPECT_TRUE(Near(extended.End(), CadPoint(6, 0, 8), 1e-12));
	EXPECT_DOUBLE_EQ(extended.GetLength(), 10.0);
	EXPECT_DOUBLE_EQ(extended.GetLength2D(), 6.0);
	EXPECT_TRUE(Near(extended.GetMidPoint(), CadPoint(3, 0, 4), 1e-12));

	// From here each step works on the result of the one before, so the expected points hold only
	// in this order.
	Line moved = Line(CadPoint(0, 0, 0), CadPoint(1, 0, 0)) + Vector3(1, 2, 3);
	EXPECT_TRUE(Near(moved.Start(), CadPoint(1, 2, 3), 0.0));
	moved -= CadPoint(1, 2, 3);
	EXPECT_TRUE(Near(moved.End(), CadPoint(1, 0, 0), 0.0));
	moved *= Matrix3x3::RotationZ(HalfPi);
	EXPECT_TRUE(Near(moved.End(), CadPoint(0, 1, 0), 1e-12));
	moved = moved * 3.0;
	EXPECT_TRUE(Near(moved.End(), CadPoint(0, 3, 0), 1e-12));
	// A polar move shifts the whole line in plan, here 2 units toward negative x. The spherical
	// move after it, with elevation pi/2, goes straight up by 1.
	moved.MovePolar(2.0, Pi);
	EXPECT_TRUE(Near(moved.Start(), CadPoint(-2, 0, 0), 1e-12));
	moved.MoveSpherical(1.0, 0.0, HalfPi);
	EXPECT_TRUE(Near(moved.End(), CadPoint(-2, 3, 1), 1e-12));
}

// Every allocation a space crossing makes (rotaters, the crossing, the list node) is failed in turn:
// each failure surfaces as the host's exception and leaves the list as it was, without a leak.
TEST(Line, FailedAllocationsThrowTheHostExceptionAndLeaveTheListAlone)
{
	const Line rising(CadPoint(0, 0, 0), CadPoint(10, 0, 10));
	const Line across(CadPoint(5, -5, 5), CadPoint(5, 5, 5));
	const Int64 pointersBefore = BMTest::LivePointerCount();
	Int64 allocations = 0;
	{
		// A trial run counts the allocations of one successful crossing. The count starts after
		// the list is built, and the scope releases the list before the failure runs begin.
		IntersectList list;
		const Int64 countBefore = BMTest::AllocationCount();
		ASSERT_TRUE(rising.Intersect(across, list, 1e-5));
		allocations = BMTest::AllocationCount() - countBefore;
	}
	// Guards the loop below, which would check nothing if the count were zero.
	ASSERT_GT(allocations, 2);
	for (Int64 n = 1; n <= allocations; ++n) {
		IntersectList list;
		// Added before the failure is armed, so that this allocation does not use up the n-th
		// slot. The list releases the point, or the live count at the end would not balance.
		list.Add(new InterPoint(CadPoint(1, 2, 3)));
		BMTest::FailNthAllocation(n);
		EXPECT_THROW(rising.Intersect(across, list, 1e-5), GS::OutOfMemoryException) << n;
		// Shows that the armed failure was actually hit and cannot strike a later allocation.
		EXPECT_FALSE(BMTest::FailurePending());
		EXPECT_EQ(list.GetCount(), 1u);
	}
	BMTest::ClearFailures();
	EXPECT_EQ(BMTest::LivePointerCount(), pointersBefore);
}

TEST(LineProperty, ClosestPointLiesOnTheSegment)
{
	std::mt19937_64 engine = testing::SeededEngine(2110);
	for (int i = 0; i < 1000; ++i) {
		const CadPoint start = testing::RandomPoint(engine, 100.0);
		const CadPoint end = testing::RandomPoint(engine, 100.0);
		// Nearly coincident ends are skipped, because a degenerate line follows the neutral rules
		// tested above.
		if (start.Distance(end) < 0.1)
			continue;
		const Line line(start, end);
		// Probes are drawn with twice the extent of the end points, so that feet beyond either
		// end, where clamping matters, come up too.
		const CadPoint probe = testing::RandomPoint(engine, 200.0);
		const CadPoint closest = line.ClosestPoint(probe, 1e-5);
		EXPECT_TRUE(line.Contains(closest, 1e-5)) << i;
		// Nothing on the segment is nearer.
		EXPECT_LE(probe.Distance(closest), probe.Distance(start) + 1e-9) << i;
		EXPECT_LE(probe.Distance(closest), probe.Distance(end) + 1e-9) << i;
		EXPECT_LE(probe.Distance(closest), probe.Distance(line.GetMidPoint()) + 1e-9) << i;
	}
}

}  // namespace line_test
}  // namespace
}  // namespace morvanix
