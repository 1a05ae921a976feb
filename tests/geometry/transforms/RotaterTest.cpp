/*
 * Checks the three axis rotaters and the Leveller, which chains a y, an x and a z turn to bring a
 * given direction onto the positive z axis. The tests cover the sense of each turn, the tolerance
 * below which a rotater does nothing, inversion, copying and failed allocations. The last one
 * compares Level with the leveller's own rotaters applied in turn, down to the sign of zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "framework/geometry/basics/CadPoint.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/transforms/Leveller.h"
#include "framework/geometry/shapes/Line.h"
#include "framework/geometry/transforms/Rotater.h"
#include "framework/geometry/basics/Vector3.h"
#include "framework/geometry/basics/Vector4.h"
#include "platform/gsroot/BM.h"
#include "platform/gsroot/GSException.h"
#include "tests/geometry/basics/ValueTypeChecks.h"

namespace morvanix {
namespace {
namespace rotater_test {

using testing::Near;

// Returns the rotater through its base type so that tests can loop over the axes; 0 is x, 1 is y
// and any other number gives z.
std::unique_ptr<Rotater> MakeRotater(int axis, double angle, double tolerance)
{
	if (axis == 0)
		return std::unique_ptr<Rotater>(new XRotater(angle, tolerance));
	if (axis == 1)
		return std::unique_ptr<Rotater>(new YRotater(angle, tolerance));
	return std::unique_ptr<Rotater>(new ZRotater(angle, tolerance));
}

TEST(Rotater, EachTurnsCounterClockwiseAboutItsAxis)
{
	struct Row {
		int axis;
		CadPoint from, to;
	};
	// The first three rows follow the cycle x to y, y to z, z to x. The others add a coordinate
	// along the axis (5, 7 and 3), which must stay as it is.
	const Row rows[] = {
		{2, {1, 0, 0}, {0, 1, 0}}, {0, {0, 1, 0}, {0, 0, 1}}, {1, {0, 0, 1}, {1, 0, 0}},
		{2, {0, 1, 5}, {-1, 0, 5}}, {0, {7, 0, 1}, {7, -1, 0}}, {1, {1, 3, 0}, {0, 3, -1}},
	};
	for (const Row& row : rows) {
		const auto rotater = MakeRotater(row.axis, HalfPi, 1e-5);
		EXPECT_EQ(rotater->GetAxis(), row.axis);
		EXPECT_TRUE(rotater->IsActive());
		CadPoint p(row.from);
		rotater->Rotate(p);
		EXPECT_TRUE(Near(p, row.to, 1e-15)) << "axis " << row.axis;
		Vector3 v(row.from);
		rotater->Rotate(v);
		EXPECT_TRUE(Near(v.ToPoint(), row.to, 1e-15)) << "axis " << row.axis;
		Vector4 v4(row.from.GetX(), row.from.GetY(), row.from.GetZ(), 42.0);
		rotater->Rotate(v4);
		EXPECT_TRUE(Near(v4.ToCadPoint(), row.to, 1e-15)) << "axis " << row.axis;
		// The fourth component takes no part in the turn.
		EXPECT_EQ(v4.GetW(), 42.0);
	}
}

TEST(Rotater, AnglesAtOrBelowTheToleranceDoNothing)
{
	for (int axis = 0; axis < 3; ++axis) {
		// An angle equal to the tolerance still counts as none; the slightly larger -1.0000001e-5
		// further down is active, so the comparison uses the magnitude.
		const auto rotater = MakeRotater(axis, 1e-5, 1e-5);
		EXPECT_FALSE(rotater->IsActive());
		CadPoint p(1, 2, 3);
		Vector3 v(1, 2, 3);
		rotater->Rotate(p);
		rotater->Rotate(v);
		EXPECT_TRUE(Near(p, CadPoint(1, 2, 3), 0.0));
		EXPECT_TRUE(Near(v, Vector3(1, 2, 3), 0.0));
		// Invert of an inactive rotater changes nothing, not even the stored angle.
		rotater->Invert();
		EXPECT_FALSE(rotater->IsActive());
		EXPECT_EQ(rotater->GetAngle(), 1e-5);

		EXPECT_TRUE(MakeRotater(axis, -1.0000001e-5, 1e-5)->IsActive());
		// A default rotater is inactive.
		const auto fresh = MakeRotater(axis, 0.0, 0.0);
		// With a tolerance of zero the angle zero is still inactive, because the angle has to
		// exceed the tolerance.
		EXPECT_FALSE(fresh->IsActive());
	}
	ZRotater z;
	CadPoint p(1, 2, 3);
	z.Rotate(p);
	EXPECT_TRUE(Near(p, CadPoint(1, 2, 3), 0.0));
}

TEST(Rotater, YRotaterReportsItsGivenAngleAndClonesKeepTheirKind)
{
	YRotater y(0.3, 1e-5);
	EXPECT_DOUBLE_EQ(y.GetAngle(), 0.3);
	// The base SetAngle stores the angle as it is; the YRotater then reports its negation.
	y.Rotater::SetAngle(0.3, 1e-5);
	// The qualified call bypasses YRotater's own SetAngle. GetAngle returns the negated stored
	// value, so the class must store -0.3 to report 0.3, and any path that skips that step flips
	// the sign.
	EXPECT_DOUBLE_EQ(y.GetAngle(), -0.3);

	for (int axis = 0; axis < 3; ++axis) {
		const auto rotater = MakeRotater(axis, 0.4, 1e-5);
		// The caller owns what Clone returns, hence the unique_ptr. For the y axis the exact angle
		// check would also catch a clone made without the negation.
		std::unique_ptr<Rotater> clone(rotater->Clone());
		EXPECT_EQ(clone->GetAxis(), axis);
		EXPECT_EQ(clone->GetAngle(), 0.4);
		EXPECT_TRUE(clone->IsActive());
		CadPoint a(1, 2, 3), b(1, 2, 3);
		rotater->Rotate(a);
		clone->Rotate(b);
		EXPECT_TRUE(Near(a, b, 0.0));
	}
}

// Rotates a point, inverts the same rotater and rotates again. The angles go beyond a full turn
// either way, and GetAngle has to report the plain negative, not a value reduced to one turn.
TEST(Rotater, InvertUndoesTheTurn)
{
	auto engine = testing::SeededEngine(606);
	std::uniform_real_distribution<double> angle(-10.0, 10.0);
	std::uniform_int_distribution<int> axis(0, 2);
	for (int i = 0; i < 1000; ++i) {
		const int which = axis(engine);
		const double a = angle(engine);
		const auto rotater = MakeRotater(which, a, 1e-5);
		const CadPoint p = testing::RandomPoint(engine, 100.0);
		CadPoint q(p);
		rotater->Rotate(q);
		rotater->Invert();
		EXPECT_DOUBLE_EQ(rotater->GetAngle(), -a);
		rotater->Rotate(q);
		ASSERT_TRUE(Near(q, p, 1e-9)) << "axis " << which << " angle " << a;
	}
}

TEST(Leveller, Rows)
{
	// The default leveller is the identity.
	const Leveller identity;
	CadPoint p(1, 2, 3);
	identity.Level(p);
	EXPECT_TRUE(Near(p, CadPoint(1, 2, 3), 0.0));
	EXPECT_TRUE(Near(identity.GetDirection(), Vector3(0, 0, 1), 0.0));

	Leveller alongX(Vector3(1, 0, 0), 0.0, 1e-5);
	CadPoint x(1, 0, 0);
	alongX.Level(x);
	EXPECT_TRUE(Near(x, CadPoint(0, 0, 1), 1e-15));
	// A quarter turn about y takes z to x and x to -z, so bringing x to +z needs three quarters of
	// a turn.
	EXPECT_DOUBLE_EQ(alongX.GetYRotater().GetAngle(), ThreeHalfPi);
	alongX.Invert();
	CadPoint back(0, 0, 1);
	alongX.Level(back);
	EXPECT_TRUE(Near(back, CadPoint(1, 0, 0), 1e-15));

	const Leveller turned(Vector3(0, 0, 1), HalfPi, 1e-5);
	CadPoint t(1, 0, 0);
	turned.Level(t);
	// The angle given is the one the leveller takes away: with HalfPi, x goes to -y, the reverse
	// of a ZRotater with the same angle.
	EXPECT_TRUE(Near(t, CadPoint(0, -1, 0), 1e-15));

	Leveller later;
	later.SetAngle(HalfPi);
	CadPoint u(1, 0, 0);
	later.Level(u);
	// Setting the angle on a default leveller gives the same result as passing it to the
	// constructor with the z direction.
	EXPECT_TRUE(Near(u, CadPoint(0, -1, 0), 1e-15));

	// Straight down: turned half a turn about y.
	const Leveller down(Vector3(0, 0, -2), 0.0, 1e-5);
	CadPoint d(0, 0, -2);
	down.Level(d);
	EXPECT_TRUE(Near(d, CadPoint(0, 0, 2), 1e-15));
}

TEST(Leveller, LevelsBothEndsOfALine)
{
	const Leveller leveller(Vector3(1, 0, 0), 0.0, 1e-5);
	Line line(CadPoint(2, 0, 0), CadPoint(2, 3, 0));
	leveller.Level(line);
	EXPECT_TRUE(Near(line.Start(), CadPoint(0, 0, 2), 1e-15));
	// The y coordinate lies along the axis of the only active turn, so it stays 3 while x = 2
	// becomes z = 2.
	EXPECT_TRUE(Near(line.End(), CadPoint(0, 3, 2), 1e-15));
}

TEST(Leveller, CopiesAreIndependent)
{
	Leveller original(Vector3(1, 2, 3), 0.5, 1e-5);
	Leveller copy(original);
	Leveller assigned;
	assigned = original;
	// Inverting the source after both copies were made would change them too if they shared its
	// rotaters.
	original.Invert();
	const Leveller& self = assigned;
	// Self-assignment must not release the rotaters before they are copied; the comparison with
	// copy below would show it.
	assigned = self;
	const CadPoint p(1, 2, 3);
	CadPoint a(p), b(p), c(p);
	copy.Level(a);
	assigned.Level(b);
	EXPECT_TRUE(Near(a, b, 0.0));
	// p lies along the levelled direction, so it ends on the z axis at its own length, sqrt(14),
	// whatever the angle 0.5 about z does.
	EXPECT_TRUE(Near(a, CadPoint(0, 0, p.Distance(CadPoint())), 1e-12));
	original.Level(c);
	EXPECT_FALSE(Near(c, a, 1e-3));
	EXPECT_TRUE(Near(copy.GetDirection(), Vector3(1, 2, 3), 0.0));
}

TEST(Leveller, TakesTheDirectionToZAndBack)
{
	auto engine = testing::SeededEngine(707);
	std::uniform_real_distribution<double> angle(-10.0, 10.0);
	for (int i = 0; i < 1000; ++i) {
		const Vector3 d(testing::RandomPoint(engine, 10.0));
		const double a = angle(engine);
		// The turn about z comes last, which is why an arbitrary angle cannot move the tip off the
		// axis.
		Leveller forward(d, a, 1e-5);

		// With any angle about z the direction still ends on the positive z axis.
		CadPoint tip = d.ToPoint();
		forward.Level(tip);
		// The tolerance grows with the length of d, as the rounding error does.
		ASSERT_TRUE(Near(tip, CadPoint(0, 0, d.GetLength()), 1e-9 * d.GetLength()))
			<< d.GetX() << ", " << d.GetY() << ", " << d.GetZ();

		const CadPoint p = testing::RandomPoint(engine, 100.0);
		CadPoint q(p);
		forward.Level(q);
		Leveller backward(forward);
		// Inverting has to undo the three turns in the opposite order as well as negate them,
		// otherwise q would not return to p.
		backward.Invert();
		backward.Level(q);
		ASSERT_TRUE(Near(q, p, 1e-9)) << i;
	}
}

// Makes the first, second and third allocation of Set fail in turn. Each time the exception must
// come through, the rotaters already allocated must be freed, and the leveller must still map x to
// z as before.
TEST(Leveller, FailedAllocationsLeaveItAsItWas)
{
	Leveller leveller(Vector3(1, 0, 0), 0.0, 1e-5);
	// Counted after the leveller was built, so its own rotaters belong to the baseline.
	const Int64 live = BMTest::LivePointerCount();
	for (Int64 n = 1; n <= 3; ++n) {
		BMTest::FailNthAllocation(n);
		EXPECT_THROW(leveller.Set(Vector3(0, 1, 0), 1.0, 1e-5), GS::OutOfMemoryException) << n;
		BMTest::ClearFailures();
		EXPECT_EQ(BMTest::LivePointerCount(), live);
		CadPoint x(1, 0, 0);
		leveller.Level(x);
		EXPECT_TRUE(Near(x, CadPoint(0, 0, 1), 1e-15));
	}
	// The copy constructor fails on its second rotater; if the first were not freed, the final
	// count would exceed the expected one.
	BMTest::FailNthAllocation(2);
	EXPECT_THROW(Leveller copy(leveller), GS::OutOfMemoryException);
	Leveller other;
	BMTest::FailNthAllocation(3);
	EXPECT_THROW(other = leveller, GS::OutOfMemoryException);
	BMTest::ClearFailures();
	EXPECT_EQ(BMTest::LivePointerCount(), live + 3);  // other's own rotaters
	CadPoint unchanged(1, 0, 0);
	// The failed assignment must leave other as the identity it was, not partly overwritten.
	other.Level(unchanged);
	EXPECT_TRUE(Near(unchanged, CadPoint(1, 0, 0), 0.0));
}

// Equal as numbers and in sign (a zero's too); any NaN matches any NaN.
bool SameValue(double a, double b)
{
	// == alone would reject two NaNs and accept 0.0 for -0.0, so both cases are tested separately.
	return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

// The leveller's plain arithmetic against its own rotaters applied one by one: the same numbers, bit
// for bit, for random directions and angles, inverted or not, copied or assigned, on random points and
// on points with zeros of either sign, infinities and NaNs.
TEST(Leveller, LevelsAsItsRotatersDoOnThousandsOfPoints)
{
	std::mt19937_64 engine = testing::SeededEngine(1404);
	std::uniform_real_distribution<double> unit(-1.0, 1.0);
	const double special[] = {0.0, -0.0, 1.0, -1e-300, 1e300, HUGE_VAL, -HUGE_VAL, std::nan("")};
	// The bounds of the distribution are inclusive, hence the - 1: eight values give the indices 0
	// to 7.
	std::uniform_int_distribution<std::size_t> pick(0, sizeof special / sizeof special[0] - 1);
	auto coordinate = [&](int round) {
		// Special values appear only in every fourth round, and there for about half of the
		// coordinates, so they also meet ordinary numbers in the same point.
		return round % 4 == 3 && engine() % 2 == 0 ? special[pick(engine)] : unit(engine) * 1e3;
	};
	for (int round = 0; round < 6000; ++round) {
		// Axis directions, directions in the xz plane and tiny angles give inactive rotaters (so other
		// than the usual chains of three), the rest active ones.
		Vector3 direction(unit(engine), unit(engine), unit(engine));
		// Which axis is used depends on the remainder by 3: round 0 takes +x, round 5 takes +z and
		// round 10 takes -y.
		if (round % 5 == 0)
			direction = Vector3(round % 3 == 0 ? 1.0 : 0.0, round % 3 == 1 ? -1.0 : 0.0, round % 3 == 2 ? 1.0 : 0.0);
		else if (round % 11 == 0)
			direction = Vector3(direction.GetX(), 0.0, direction.GetZ());
		const double angle = round % 7 == 0 ? 1e-9 : unit(engine) * Pi;
		Leveller leveller(direction, angle, GeometryTolerance);
		// Inverting and setting the angle use coprime periods, so both, either or neither occur;
		// rounds with remainder 1 by 6 invert first and then set the angle.
		if (round % 2 == 1)
			leveller.Invert();
		if (round % 3 == 1)
			leveller.SetAngle(unit(engine));
		Leveller copy(leveller);
		Leveller assigned;
		assigned = copy;
		const CadPoint point(coordinate(round), coordinate(round), coordinate(round));
		CadPoint expected(point);
		// The order y, x, z is also used for inverted levellers, so the getters have to return the
		// turns in the order in which Level applies them. With special values even an inactive
		// turn matters: it must be skipped, since multiplying infinity by zero would give a NaN.
		leveller.GetYRotater().Rotate(expected);
		leveller.GetXRotater().Rotate(expected);
		leveller.GetZRotater().Rotate(expected);
		// The copied and the assigned leveller must carry over everything Level uses, not only the
		// rotaters that the getters show.
		for (const Leveller* candidate : {&leveller, &copy, &assigned}) {
			CadPoint levelled(point);
			candidate->Level(levelled);
			ASSERT_TRUE(SameValue(levelled.GetX(), expected.GetX())) << round;
			ASSERT_TRUE(SameValue(levelled.GetY(), expected.GetY())) << round;
			ASSERT_TRUE(SameValue(levelled.GetZ(), expected.GetZ())) << round;
		}
	}
}

}  // namespace rotater_test
}  // namespace
}  // namespace morvanix
