#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/geometry/shapes/ArcStepper.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "tests/geometry/basics/ValueTypeChecks.h"

namespace morvanix {
namespace {
namespace arc_stepper_test {

using testing::Near;

CadPoint OnCircle(double radius, double angle)
{
	return CadPoint(radius * std::cos(angle), radius * std::sin(angle), 0);
}

// The points of a whole walk, position 0 first.
std::vector<CadPoint> Walk(ArcStepper stepper)
{
	std::vector<CadPoint> points{*stepper};
	while (!stepper.IsAtEnd()) {
		++stepper;
		points.push_back(*stepper);
	}
	return points;
}

TEST(ArcStepper, CounterClockwiseQuarter)
{
	// (0, 1) to (-1, 0) about the origin: start pi/2, sweep pi/2.
	const ArcStepper stepper(CadPoint(0, 1, 0), PolyPoint(CadPoint(-1, 0, 0), HalfPi, 0), true, false, 0.002);
	const double step = TwoPi / 50;
	EXPECT_NEAR(stepper.GetStep(), step, 1e-15);
	EXPECT_EQ(stepper.GetFirst(), 12);
	EXPECT_EQ(stepper.GetLast(), 24);
	EXPECT_EQ(stepper.GetEndPosition(), 12);
	const std::vector<CadPoint> points = Walk(stepper);
	ASSERT_EQ(points.size(), 13u);
	EXPECT_TRUE(Near(points[0], CadPoint(0, 1, 0), 1e-12));
	for (int p = 1; p <= 12; ++p)
		EXPECT_TRUE(Near(points[p], OnCircle(1, (12 + p) * step), 1e-12)) << p;
	// The walk ends on the last grid angle inside the arc (24 steps, 3.01593), short of the end
	// vertex at pi: the stepper gives grid points, not the arc's end.
	EXPECT_NEAR(std::atan2(points.back().GetY(), points.back().GetX()), 3.01593, 1e-5);
	EXPECT_GT(points.back().Distance(CadPoint(-1, 0, 0)), 0.1);

	ArcStepper atEnd(stepper);
	for (int i = 0; i < 12; ++i)
		++atEnd;
	EXPECT_EQ(atEnd.GetCurrent(), 12);
	++atEnd;
	EXPECT_EQ(atEnd.GetCurrent(), 12);
}

TEST(ArcStepper, ClockwiseQuarterCountsDownwards)
{
	// (0, 1) to (1, 0) about the origin: start pi/2, sweep -pi/2.
	ArcStepper stepper(CadPoint(0, 1, 0), PolyPoint(CadPoint(1, 0, 0), -HalfPi, 0), true, false, 0.002);
	const double step = TwoPi / 50;
	EXPECT_EQ(stepper.GetFirst(), 13);
	EXPECT_EQ(stepper.GetLast(), 1);
	EXPECT_EQ(stepper.GetEndPosition(), -12);
	const std::vector<CadPoint> points = Walk(stepper);
	ASSERT_EQ(points.size(), 13u);
	EXPECT_TRUE(Near(points[0], CadPoint(0, 1, 0), 1e-12));
	for (int i = 1; i <= 12; ++i)
		EXPECT_TRUE(Near(points[i], OnCircle(1, (13 - i) * step), 1e-12)) << i;

	const ArcStepper before = stepper++;
	EXPECT_EQ(before.GetCurrent(), 0);
	EXPECT_EQ(stepper.GetCurrent(), -1);
}

TEST(ArcStepper, StepDependsOnRadiusAndDeviation)
{
	struct Row {
		double radius;
		double step;
	};
	const Row rows[] = {{0.5, TwoPi / 36}, {1.0, TwoPi / 50}, {10.0, TwoPi / 158}};
	for (const Row& row : rows) {
		const ArcStepper stepper(OnCircle(row.radius, 0), PolyPoint(OnCircle(row.radius, 1.0), 1.0, 0), true,
								 true, 0.002);
		EXPECT_NEAR(stepper.GetStep(), row.step, 1e-15) << row.radius;
		// Every point of the walk lies on the circle, in order along the arc.
		const std::vector<CadPoint> points = Walk(stepper);
		for (const CadPoint& point : points)
			EXPECT_NEAR(point.Distance(CadPoint()), row.radius, 1e-9);
		EXPECT_TRUE(Near(points.front(), OnCircle(row.radius, 0), 1e-9));
		EXPECT_TRUE(Near(points.back(), OnCircle(row.radius, 1.0), 1e-9));
	}
}

TEST(ArcStepper, NothingSetUpGivesTheSinglePositionAtTheEnd)
{
	struct Row {
		double radius, deviation;
	};
	const Row rows[] = {
		{2 * 0.002 + 1e-5, 0.002},  // too small for the deviation
		{1.0, 0.0},					// no deviation: no step
		{1.0, -0.5},
		{1e15, 1e-12},  // far too many steps for the positions
	};
	for (const Row& row : rows) {
		ArcStepper stepper(OnCircle(row.radius, 0), PolyPoint(OnCircle(row.radius, 2.0), 2.0, 0), true, true,
						   row.deviation);
		EXPECT_EQ(stepper.GetStep(), 0.0) << row.radius;
		EXPECT_EQ(stepper.GetEndPosition(), 0);
		EXPECT_TRUE(stepper.IsAtEnd());
		EXPECT_NEAR(stepper.GetSweepAngle(), 2.0, 1e-12);
		EXPECT_TRUE(Near(*stepper, OnCircle(row.radius, 2.0), 1e-9 * row.radius));
		++stepper;
		EXPECT_EQ(stepper.GetCurrent(), 0);
	}
	// An arc that is not valid (its ends coincide): the empty arc, a single position.
	const ArcStepper empty(CadPoint(3, 3, 0), PolyPoint(CadPoint(3, 3, 0), 1.0, 0), true, false, 0.002);
	EXPECT_EQ(empty.GetEndPosition(), 0);
	EXPECT_EQ(empty.GetStep(), 0.0);
}

// Stepping with both ends included walks exactly from the start to the end through multiples of the step.
TEST(ArcStepper, WalksFromStartToEndThroughMultiplesOfTheStep)
{
	const double starts[] = {0.1, 2.0, 5.9, -1.0};
	const double sweeps[] = {0.5, -0.5, 3.0, -3.0, 6.0};
	for (double start : starts) {
		for (double sweep : sweeps) {
			const CadPoint a = OnCircle(3, start);
			const CadPoint b = OnCircle(3, start + sweep);
			for (bool includeStart : {true, false}) {
				for (bool includeEnd : {true, false}) {
					const ArcStepper stepper(a, PolyPoint(b, sweep, 0), includeStart, includeEnd, 0.01);
					const std::vector<CadPoint> points = Walk(stepper);
					ASSERT_GE(points.size(), 2u);
					const double step = stepper.GetStep();
					for (size_t i = 0; i < points.size(); ++i) {
						const CadPoint& p = points[i];
						EXPECT_NEAR(p.Distance(CadPoint()), 3.0, 1e-9);
						const bool isEnd = (i == 0 && includeStart) || (i + 1 == points.size() && includeEnd);
						if (!isEnd) {
							const double k = std::atan2(p.GetY(), p.GetX()) / step;
							EXPECT_NEAR(k, std::round(k), 1e-6) << start << " " << sweep << " " << i;
						}
					}
					if (includeStart) {
						EXPECT_TRUE(Near(points.front(), a, 1e-9));
					}
					if (includeEnd) {
						EXPECT_TRUE(Near(points.back(), b, 1e-9));
					}
					// No chord is longer than one step's chord: the deviation holds everywhere.
					const double longest = 2 * 3.0 * std::sin(step / 2) + 1e-9;
					for (size_t i = 1; i < points.size(); ++i)
						EXPECT_LE(points[i].Distance(points[i - 1]), longest) << start << " " << sweep << " " << i;
					// The walk never turns back.
					for (size_t i = 1; i + 1 < points.size(); ++i) {
						const double turn = sweep > 0 ? step : -step;
						const CadPoint expected = OnCircle(3, std::atan2(points[i].GetY(), points[i].GetX()) + turn);
						EXPECT_TRUE(Near(points[i + 1], expected, 1e-6) || i + 2 == points.size());
					}
				}
			}
		}
	}
}

}  // namespace arc_stepper_test
}  // namespace
}  // namespace morvanix
