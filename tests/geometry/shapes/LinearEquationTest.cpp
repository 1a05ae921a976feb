/*
 * Checks LinearEquation, a directed infinite line in plan with coefficients a, b and c. The
 * factories take points or a Line and return an empty result when the plan direction is missing,
 * so the tests assert the result before using it. Direction is part of the value: it sets the
 * angle over the full circle, which side is Left, and equality. Hand-worked cases cover
 * coefficients, angles, crossings and distances, and a seeded random test ties the factory back to
 * its two input points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "framework/geometry/basics/CadPoint.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/shapes/InterPoint.h"
#include "framework/geometry/shapes/Line.h"
#include "framework/geometry/shapes/LinearEquation.h"
#include "tests/geometry/basics/ValueTypeChecks.h"

namespace morvanix {
namespace {
namespace linear_equation_test {

using testing::Near;

TEST(LinearEquation, FromTwoPointsScalesTheSmallerCoefficientToOne)
{
	// For the step (2, 1) the coefficients are proportional to (dy, -dx) = (1, -2), and the
	// smaller magnitude is scaled to 1. At (0, 1), x - 2y gives -2, which is Left; at (1, 0) it
	// gives 1, which is Right.
	const auto slanted = LinearEquation::FromPoints(CadPoint(0, 0, 0), CadPoint(2, 1, 7));
	ASSERT_TRUE(slanted);
	EXPECT_DOUBLE_EQ(slanted->GetA(), 1.0);
	EXPECT_DOUBLE_EQ(slanted->GetB(), -2.0);
	EXPECT_DOUBLE_EQ(slanted->GetC(), 0.0);
	EXPECT_NEAR(slanted->GetAngle(), 0.4636476090008061, 1e-12);
	EXPECT_EQ(slanted->ClassifyPoint(CadPoint(0, 1, 0), 1e-5), Side::Left);
	EXPECT_EQ(slanted->ClassifyPoint(CadPoint(1, 0, 0), 1e-5), Side::Right);
	EXPECT_EQ(slanted->ClassifyPoint(CadPoint(4, 2, 0), 1e-5), Side::On);
	EXPECT_TRUE(slanted->Contains(CadPoint(4, 2, 0)));
	EXPECT_FALSE(slanted->Contains(CadPoint(4, 2.1, 0)));

	// With b zero, a is the one scaled, from -3 to -1. Its sign survives, and that is what keeps
	// the angle at 3*pi/2 instead of pi/2.
	const auto down = LinearEquation::FromPoints(CadPoint(0, 0, 0), CadPoint(0, -3, 0));
	ASSERT_TRUE(down);
	EXPECT_EQ(down->GetA(), -1.0);
	EXPECT_EQ(down->GetB(), 0.0);
	EXPECT_EQ(down->GetC(), 0.0);
	EXPECT_DOUBLE_EQ(down->GetAngle(), ThreeHalfPi);

	// Heights do not help to define a direction: the points are 5 apart in z but only 1e-6 in
	// plan, so no equation is made. The vertical line two lines down fails for the same reason.
	EXPECT_FALSE(LinearEquation::FromPoints(CadPoint(1, 1, 0), CadPoint(1.000001, 1, 5)));
	EXPECT_FALSE(LinearEquation::FromPoint(CadPoint(0, 0, 3)));
	EXPECT_FALSE(LinearEquation::FromLine(Line(CadPoint(2, 2, 0), CadPoint(2, 2, 9))));
}

TEST(LinearEquation, AnglesCoverEveryDirection)
{
	struct Row {
		double dx, dy, angle;
	} rows[] = {
		{1, 0, 0.0},     {0, 1, HalfPi},  {-1, 0, Pi},           {0, -1, ThreeHalfPi},
		{1, 1, Pi / 4},  {-1, 1, 3 * Pi / 4}, {-1, -1, 5 * Pi / 4}, {1, -1, 7 * Pi / 4},
	};
	// Opposite rows such as (1, 1) and (-1, -1) have the same slope, so only the signs of the
	// coefficients can tell pi/4 from 5*pi/4. The constructor from an angle must return the angle
	// it was given.
	for (const Row& row : rows) {
		const LinearEquation equation(CadPoint(3, 4, 0), row.dx, row.dy);
		EXPECT_NEAR(equation.GetAngle(), row.angle, 1e-12) << row.dx << ", " << row.dy;
		EXPECT_NEAR(LinearEquation(row.angle, CadPoint(3, 4, 0)).GetAngle(), row.angle, 1e-12);
	}
}

TEST(LinearEquation, AnglesJustBelowZeroStayAndAngleToNeverReachesTwoPi)
{
	// atan gives -2e-6 for this direction: kept as it is rather than turned into 2*pi - 2e-6.
	const LinearEquation slightlyDown(CadPoint(), 1e6, -2.0);
	EXPECT_NEAR(slightlyDown.GetAngle(), -2e-6, 1e-15);
	// The default equation points along positive x, at angle 0, and serves as the reference
	// direction.
	const LinearEquation east;
	EXPECT_NEAR(slightlyDown.AngleTo(east), 2e-6, 1e-15);
	// Going the other way the difference is -2e-6, and a negative difference is lifted by 2*pi.
	EXPECT_NEAR(east.AngleTo(slightlyDown), TwoPi - 2e-6, 1e-12);
	EXPECT_TRUE(slightlyDown.IsAngleLess(east));

	// 0 - 1e-16 + 2*pi rounds to 2*pi.
	const LinearEquation barelyUp(CadPoint(), 1e16, 1.0);
	EXPECT_GT(barelyUp.GetAngle(), 0.0);
	EXPECT_EQ(barelyUp.AngleTo(east), 0.0);
	EXPECT_LT(east.AngleTo(barelyUp), TwoPi);
}

TEST(LinearEquation, ParallelPerpendicularAndCrossings)
{
	const auto vertical1 = LinearEquation::FromPoints(CadPoint(0, 0, 0), CadPoint(0, 5, 0));
	// Drawn downwards while the first goes up: parallel ignores the direction, and it has to work
	// for verticals, which have no finite slope.
	const auto vertical2 = LinearEquation::FromPoints(CadPoint(3, 0, 0), CadPoint(3, -5, 0));
	EXPECT_TRUE(vertical1->IsParallel(*vertical2, 1e-5));
	EXPECT_FALSE(vertical1->Intersect(*vertical2, 1e-5));
	double y = 0.0, x = 0.0;
	// On x = 0 no single y belongs to x = 1, so SolveY reports failure. SolveX still works on a
	// vertical and gives 3 for any y.
	EXPECT_FALSE(vertical1->SolveY(1.0, y));
	ASSERT_TRUE(vertical2->SolveX(7.0, x));
	EXPECT_DOUBLE_EQ(x, 3.0);

	const auto horizontal = LinearEquation::FromPoints(CadPoint(0, 2, 0), CadPoint(1, 2, 0));
	EXPECT_TRUE(horizontal->IsPerpendicular(*vertical1, 1e-5));
	EXPECT_FALSE(horizontal->IsParallel(*vertical1, 1e-5));
	EXPECT_FALSE(vertical1->IsParallel(*horizontal, 1e-5));
	const std::unique_ptr<InterPoint> corner = horizontal->Intersect(*vertical2, 1e-5);
	ASSERT_TRUE(corner);
	EXPECT_TRUE(Near(*corner, CadPoint(3, 2, 0), 1e-12));
	// An infinite line has no ends to classify against, so both position codes stay 0.
	EXPECT_EQ(corner->GetPosition(0), 0u);
	EXPECT_EQ(corner->GetPosition(1), 0u);

	const auto rising = LinearEquation::FromPoints(CadPoint(0, 0, 0), CadPoint(2, 1, 0));
	const auto falling = LinearEquation::FromPoints(CadPoint(0, 1, 0), CadPoint(1, 0, 0));
	// y = x / 2 meets y = 1 - x at x = 2/3, y = 1/3.
	const std::unique_ptr<InterPoint> crossing = rising->Intersect(*falling, 1e-5);
	ASSERT_TRUE(crossing);
	EXPECT_TRUE(Near(*crossing, CadPoint(2.0 / 3.0, 1.0 / 3.0, 0), 1e-12));
	EXPECT_TRUE(rising->IsParallel(*rising->Parallel(CadPoint(5, -5, 0)), 1e-9));
	EXPECT_TRUE(rising->Perpendicular(CadPoint(1, 1, 0))->IsPerpendicular(*rising, 1e-9));
	EXPECT_EQ(rising->Perpendicular(CadPoint(1, 1, 0))->ClassifyPoint(CadPoint(1, 1, 0), 1e-9), Side::On);
}

TEST(LinearEquation, FeetDistancesAndNegation)
{
	const auto rising = LinearEquation::FromPoints(CadPoint(0, 0, 0), CadPoint(1, 1, 0));
	// The foot of (0, 2) on y = x is (1, 1), with z = 0: the probe's height of 9 is not carried
	// over.
	EXPECT_TRUE(Near(rising->ClosestPoint(CadPoint(0, 2, 9)), CadPoint(1, 1, 0), 1e-12));
	EXPECT_NEAR(rising->Distance(CadPoint(0, 2, 0)), std::sqrt(2.0), 1e-12);
	// The mirrored point on the other side gives the same positive value, so Distance is unsigned
	// and the side must come from ClassifyPoint.
	EXPECT_NEAR(rising->Distance(CadPoint(2, 0, 0)), std::sqrt(2.0), 1e-12);

	const std::unique_ptr<LinearEquation> negated = rising->Negated();
	EXPECT_NEAR(negated->GetAngle(), 5 * Pi / 4, 1e-12);
	// Negating equals building from the same points in reverse order, and it is not equal to the
	// original even though both describe the same set of points.
	EXPECT_EQ(*negated, *LinearEquation::FromPoints(CadPoint(1, 1, 0), CadPoint(0, 0, 0)));
	EXPECT_NE(*negated, *rising);
	for (const CadPoint& p : {CadPoint(0, 2, 0), CadPoint(2, 0, 0), CadPoint(3, 3, 0)}) {
		EXPECT_NEAR(negated->Distance(p), rising->Distance(p), 1e-12);
		const UInt32 code = rising->ClassifyPoint(p, 1e-5);
		// Reversing the direction swaps Left and Right; On stays On. The three probes cover one of
		// each.
		const UInt32 swapped = code == Side::Left ? Side::Right : code == Side::Right ? Side::Left : code;
		EXPECT_EQ(negated->ClassifyPoint(p, 1e-5), swapped);
	}
}

TEST(LinearEquationProperty, FromPointsHoldsBothPoints)
{
	std::mt19937_64 engine = testing::SeededEngine(2111);
	for (int i = 0; i < 1000; ++i) {
		const CadPoint p1 = testing::RandomPoint(engine, 100.0);
		const CadPoint p2 = testing::RandomPoint(engine, 100.0);
		// Points too close in plan yield no equation, and the assertion below would then end the
		// whole test.
		if (p1.Distance2D(p2) < 1e-3)
			continue;
		const auto equation = LinearEquation::FromPoints(p1, p2);
		ASSERT_TRUE(equation);
		EXPECT_EQ(equation->ClassifyPoint(p1, 1e-5), Side::On) << i;
		EXPECT_EQ(equation->ClassifyPoint(p2, 1e-5), Side::On) << i;
		// The equation must keep the direction from p1 to p2, not merely the slope.
		EXPECT_NEAR(equation->GetAngle(), p1.AngleTo(p2), 1e-9) << i;
	}
}

}  // namespace linear_equation_test
}  // namespace
}  // namespace morvanix
