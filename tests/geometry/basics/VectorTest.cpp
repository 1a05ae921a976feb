/*
 * Compares the three- and four-component vectors on the same inputs and fixes where they differ,
 * chiefly in how zero vectors and the w component are treated. Tables give worked cases for
 * directions and angles, a seeded random loop guards the angle's range, and the rest covers units,
 * arithmetic, matrix products and conversions from points and lines. The tests share no state.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/shapes/Line.h"
#include "framework/geometry/transforms/Matrix3x3.h"
#include "framework/geometry/transforms/Matrix4x4.h"
#include "framework/geometry/basics/Vector3.h"
#include "framework/geometry/basics/Vector4.h"
#include "tests/geometry/basics/ValueTypeChecks.h"

namespace morvanix {
namespace {
namespace vector_test {

using testing::Near;

TEST(Vector, ParallelAndPerpendicularIncludingZeroVectors)
{
	struct Row {
		Vector3 a, b;
		bool parallel3, perpendicular3;  // Vector3: a zero vector is neither
		bool parallel4, perpendicular4;  // Vector4: a zero vector is both
	};
	// The 1e-5 limit decides the near cases: (0, 0, 0.000001) counts as a zero vector. Against (1,
	// 1, 0) the vector (1, 1.000005, 0) has a cross product of only 0.000005 and is parallel,
	// while 1.001 gives 0.001 and is not.
	const Row rows[] = {
		{{1, 0, 0}, {2, 0, 0}, true, false, true, false},
		{{1, 0, 0}, {-3, 0, 0}, true, false, true, false},
		{{1, 0, 0}, {0, 1, 0}, false, true, false, true},
		{{1, 0, 0}, {0, 0, 0}, false, false, true, true},
		{{0, 0, 0}, {0, 0, 0}, false, false, true, true},
		{{0, 0, 0.000001}, {0, 1, 0}, false, false, true, true},
		{{1, 1, 0}, {1, 1.000005, 0}, true, false, true, false},
		{{1, 1, 0}, {1, 1.001, 0}, false, false, false, false},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(::testing::Message() << "(" << row.a.GetX() << ", " << row.a.GetY() << ", " << row.a.GetZ()
										  << ") vs (" << row.b.GetX() << ", " << row.b.GetY() << ")");
		EXPECT_EQ(row.a.IsParallel(row.b, 1e-5), row.parallel3);
		// Asked the other way round as well, since the answer must not depend on which vector is
		// the zero one.
		EXPECT_EQ(row.b.IsParallel(row.a, 1e-5), row.parallel3);
		EXPECT_EQ(row.a.IsPerpendicular(row.b, 1e-5), row.perpendicular3);
		const Vector4 a4(row.a), b4(row.b);
		EXPECT_EQ(a4.IsParallel(b4, 1e-5), row.parallel4);
		EXPECT_EQ(a4.IsPerpendicular(b4, 1e-5), row.perpendicular4);
	}
}

TEST(Vector, AngleBetween)
{
	struct Row {
		Vector3 a, b;
		double angle;
	};
	const Row rows[] = {
		{{1, 0, 0}, {0, 1, 0}, HalfPi},
		{{1, 0, 0}, {0, 0, 0}, 0.0},
		{{0, 0, 0.00001}, {1, 0, 0}, 0.0},
		// The cosine of these rounds to just above 1 (or below -1) before it is clamped.
		{{1, 1, 1}, {1, 1, 1}, 0.0},
		{{1, 1, 1}, {-1, -1, -1}, Pi},
		{{1, 0, 0}, {1, 1, 0}, Pi / 4.0},
		{{0.1, 0.7, 0.3}, {0.3, 2.1, 0.9}, 0.0},
	};
	for (const Row& row : rows) {
		// The tolerance is wide because the arc cosine is steep near 1: a cosine that is off by
		// 1e-16 moves the angle by about 1.5e-8.
		EXPECT_NEAR(row.a.AngleBetween(row.b), row.angle, 1e-7) << row.b.GetX();
		EXPECT_NEAR(Vector4(row.a).AngleBetween(Vector4(row.b)), row.angle, 1e-7) << row.b.GetX();
	}
	// Here the result must be exact. Taken as 3 / (sqrt(3) * sqrt(3)), the cosine comes to
	// 1.0000000000000002, whose arc cosine is NaN; clamped to 1 it gives exactly 0.
	EXPECT_EQ(Vector3(1, 1, 1).AngleBetween(Vector3(1, 1, 1)), 0.0);
	EXPECT_EQ(Vector3(1, 1, 1).AngleBetween(Vector3(-1, -1, -1)), Pi);
}

TEST(Vector, AngleBetweenIsNeverNaNForRandomPairs)
{
	auto engine = testing::SeededEngine(202);
	std::uniform_real_distribution<double> factor(-5.0, 5.0);
	std::uniform_int_distribution<int> kind(0, 2);
	for (int i = 0; i < 1000; ++i) {
		const Vector3 a(testing::RandomPoint(engine, 10.0));
		// A third of the pairs are exact multiples (parallel or opposite), where the cosine rounds past 1.
		Vector3 b = kind(engine) == 0 ? a * factor(engine) : Vector3(testing::RandomPoint(engine, 10.0));
		const double angle = a.AngleBetween(b);
		// Comparisons with NaN are false, so this range check also catches a NaN angle.
		ASSERT_TRUE(angle >= 0.0 && angle <= Pi) << angle;
		const double angle4 = Vector4(a).AngleBetween(Vector4(b));
		ASSERT_TRUE(angle4 >= 0.0 && angle4 <= Pi) << angle4;
	}
}

TEST(Vector, UnitLengthAgreementAndAngles)
{
	EXPECT_TRUE(Near(Vector3(0, 0, 0).GetUnit(), Vector3(0, 0, 0), 0.0));
	EXPECT_TRUE(Near(Vector3(3, 4, 0).GetUnit(), Vector3(0.6, 0.8, 0), 1e-15));
	// A tiny vector is still divided.
	EXPECT_TRUE(Near(Vector3(1e-9, 0, 0).GetUnit(), Vector3(1, 0, 0), 1e-15));
	// The length comes from x, y and z alone, here 5, but w is divided too: 10 / 5 = 2. With a
	// zero length nothing is divided and w stays 7.
	const Vector4 unit4 = Vector4(3, 4, 0, 10).GetUnit();
	EXPECT_DOUBLE_EQ(unit4.GetX(), 0.6);
	EXPECT_DOUBLE_EQ(unit4.GetW(), 2.0);
	EXPECT_EQ(Vector4(0, 0, 0, 7).GetUnit().GetW(), 7.0);

	EXPECT_FALSE(Vector3(1, -1, 0).AgreesInSign(Vector3(1, 1, 0), 0.0));
	EXPECT_TRUE(Vector3(1, 0, 0).AgreesInSign(Vector3(0, 1, 0), 0.0));
	// The tolerance applies to the product of the components: -0.001 * 0.001 = -1e-6 is within
	// 1e-5, though each y is far larger than that. With a tolerance of 0 a zero component agrees
	// with either sign.
	EXPECT_TRUE(Vector3(1, -0.001, 0).AgreesInSign(Vector3(1, 0.001, 0), 1e-5));
	EXPECT_FALSE(Vector4(1, 0, 0, 1).AgreesInSign(Vector4(1, 0, 0, -1), 0.0));

	EXPECT_DOUBLE_EQ(Vector3(3, 4, 12).GetLength(), 13.0);
	EXPECT_DOUBLE_EQ(Vector3(1, 2, 3).Dot(Vector3(4, -5, 6)), 12.0);
	EXPECT_TRUE(Near(Vector3(1, 0, 0).Cross(Vector3(0, 1, 0)), Vector3(0, 0, 1), 0.0));
	EXPECT_TRUE(Near(Vector4(0, 1, 0, 1).Cross(Vector4(0, 0, 1, 1)).ToCadPoint(), CadPoint(1, 0, 0), 0.0));
	EXPECT_EQ(Vector3(1, -1e-16, 0).GetAngle(), 0.0);
	EXPECT_DOUBLE_EQ(Vector3(-1, 0, 0).GetAngle(), Pi);
	EXPECT_DOUBLE_EQ(Vector3(1, 0, 1).GetElevationAngle(), Pi / 4.0);
	// Each component is held against the tolerance on its own, limit included: this vector is
	// about 1.41e-5 long and still counts as zero.
	EXPECT_TRUE(Vector3(0.00001, -0.00001, 0).IsZero(1e-5));
	EXPECT_FALSE(Vector3(0, 0, 0.0000101).IsZero(1e-5));
}

TEST(Vector, Vector4ArithmeticKeepsTheLeftW)
{
	const Vector4 v(1, 2, 3, 1);
	const Vector4 doubled = v * 2.0;
	EXPECT_EQ(doubled.GetX(), 2);
	EXPECT_EQ(doubled.GetZ(), 6);
	// Scaling does multiply w. Only sums and differences leave it alone: below, 1 and 5 give 1,
	// not 6, and 3 and 1 give 3, not 2.
	EXPECT_EQ(doubled.GetW(), 2);
	const Vector4 sum = v + Vector4(1, 1, 1, 5);
	EXPECT_EQ(sum.GetX(), 2);
	EXPECT_EQ(sum.GetY(), 3);
	EXPECT_EQ(sum.GetZ(), 4);
	EXPECT_EQ(sum.GetW(), 1);
	const Vector4 difference = Vector4(5, 5, 5, 3) - v;
	EXPECT_EQ(difference.GetX(), 4);
	EXPECT_EQ(difference.GetW(), 3);

	const double x = 1, y = 2, z = 3;
	EXPECT_EQ(Vector4(x, y, z).GetW(), 1.0);
	EXPECT_EQ(Vector4().GetW(), 0.0);
	EXPECT_EQ(Vector4(CadPoint(1, 2, 3)).GetW(), 1.0);
	// Starting from 9 shows that the assignment sets w to 1 instead of leaving it as it was.
	Vector4 assigned(9, 9, 9, 9);
	assigned = Vector3(1, 2, 3);
	EXPECT_EQ(assigned.GetW(), 1.0);
}

TEST(Vector, MatrixProducts)
{
	// The fourth column moves; offsets only in the fourth row do not.
	const Matrix4x4 moves(1, 0, 0, 5, 0, 1, 0, 6, 0, 0, 1, 7, 0, 0, 0, 1);
	const Matrix4x4 rowOnly(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1);
	// A Vector3 is moved like a point, as if its w were 1: (1 + 5, 2 + 6, 3 + 7). Code that wants
	// a pure direction must not pass a matrix with a translation.
	EXPECT_TRUE(Near(Vector3(1, 2, 3) * moves, Vector3(6, 8, 10), 0.0));
	EXPECT_TRUE(Near(Vector3(1, 2, 3) * rowOnly, Vector3(1, 2, 3), 0.0));
	const Vector4 moved = Vector4(1, 2, 3, 1) * moves;
	EXPECT_TRUE(Near(moved.ToCadPoint(), CadPoint(6, 8, 10), 0.0));
	EXPECT_EQ(moved.GetW(), 1.0);
	const Vector4 projected = Vector4(1, 2, 3, 1) * rowOnly;
	EXPECT_TRUE(Near(projected.ToCadPoint(), CadPoint(1, 2, 3), 0.0));
	// The fourth row reaches w alone: 1 * 5 + 2 * 6 + 3 * 7 + 1 = 39, and x, y and z are not
	// divided by it.
	EXPECT_EQ(projected.GetW(), 5 + 12 + 21 + 1);

	Vector3 v(1, 0, 0);
	v *= Matrix3x3::RotationZ(HalfPi);
	// HalfPi is rounded, so its cosine is about 6e-17 instead of 0 and an exact comparison would
	// fail.
	EXPECT_TRUE(Near(v, Vector3(0, 1, 0), 1e-15));
	EXPECT_TRUE(Near(Vector3(1, 2, 3) * Matrix3x3::Scale(2, 3, 4), Vector3(2, 6, 12), 0.0));
}

TEST(Vector, ConversionsWithPoints)
{
	const CadPoint p(1, 2, 3);
	Vector3 v(p);
	EXPECT_TRUE(Near(v.ToPoint(), p, 0.0));
	v = CadPoint(4, 5, 6);
	double xyz[3];
	v.ToArray(xyz);
	EXPECT_EQ(xyz[0], 4);
	EXPECT_EQ(xyz[2], 6);
	EXPECT_TRUE(Near(Vector3(xyz), Vector3(4, 5, 6), 0.0));
	// From (4, 5, 6) the steps give (5, 6, 7), (5, 6, 5) and (10, 12, 10).
	v += Vector3(1, 1, 1);
	v -= Vector3(0, 0, 2);
	v *= 2.0;
	EXPECT_TRUE(Near(v, Vector3(10, 12, 10), 0.0));
}

TEST(Vector, FromALineIsEndMinusStart)
{
	const Line line(CadPoint(1, 2, 3), CadPoint(4, 6, 8));
	EXPECT_TRUE(Near(Vector3(line), Vector3(3, 4, 5), 0.0));
	Vector3 v(9, 9, 9);
	v = line;
	EXPECT_TRUE(Near(v, Vector3(3, 4, 5), 0.0));
	const Vector4 v4(line);
	EXPECT_TRUE(Near(v4.ToCadPoint(), CadPoint(3, 4, 5), 0.0));
	EXPECT_EQ(v4.GetW(), 1.0);
	// The old w of 7 must give way to 1, as in the constructor from a line.
	Vector4 w4(0, 0, 0, 7);
	w4 = line;
	EXPECT_EQ(w4.GetW(), 1.0);
	EXPECT_EQ(w4.GetZ(), 5.0);
}

}  // namespace vector_test
}  // namespace
}  // namespace morvanix
