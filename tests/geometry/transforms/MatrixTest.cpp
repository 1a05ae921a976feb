/*
 * Checks Matrix4x4 and Matrix3x3 against tables of expected numbers, against Eigen as an
 * independent reference, and by properties such as a matrix times its inverse giving the identity.
 * Elements are stored row by row, and point * m applies m to a column vector, so in a product the
 * right-hand factor acts on the point first. ElementsNear compares with a tolerance picked by the
 * caller where operator== would be too coarse. The random tests seed their engines with fixed
 * numbers, so adding or reordering draws changes the inputs of later rounds.
 */
#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "framework/geometry/basics/CadPoint.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/transforms/Matrix3x3.h"
#include "framework/geometry/transforms/Matrix4x4.h"
#include "framework/geometry/transforms/Rotater.h"
#include "tests/geometry/basics/ValueTypeChecks.h"

namespace morvanix {
namespace {
namespace matrix_test {

using testing::Near;

// The Map is only a view of m's storage; returning Matrix4d by value copies the elements out, so a
// temporary such as a.Multiply(b) may be passed. RowMajor must be spelled out because Eigen
// defaults to column-major and would otherwise read the transpose.
Eigen::Matrix4d ToEigen(const Matrix4x4& m)
{
	return Eigen::Map<const Eigen::Matrix<double, 4, 4, Eigen::RowMajor>>(m.Data());
}

Eigen::Matrix3d ToEigen(const Matrix3x3& m)
{
	return Eigen::Map<const Eigen::Matrix<double, 3, 3, Eigen::RowMajor>>(m.Data());
}

// Fills the storage directly, so the bottom row is random too and the result is in general not an
// affine transformation.
Matrix4x4 RandomMatrix4(std::mt19937_64& engine)
{
	std::uniform_real_distribution<double> element(-10.0, 10.0);
	Matrix4x4 m;
	for (int i = 0; i < 16; ++i)
		m.Data()[i] = element(engine);
	return m;
}

Matrix3x3 RandomMatrix3(std::mt19937_64& engine)
{
	std::uniform_real_distribution<double> element(-10.0, 10.0);
	Matrix3x3 m;
	for (int i = 0; i < 9; ++i)
		m.Data()[i] = element(engine);
	return m;
}

// Compares the first count elements in storage order and reports the first that differs. count has
// to be 16 for a 4x4 and 9 for a 3x3, since nothing here checks it against the type. For a 4x4, a
// reported element 6 is row 1, column 2.
template <class M>
::testing::AssertionResult ElementsNear(const M& actual, const M& expected, int count, double tolerance)
{
	for (int i = 0; i < count; ++i) {
		// Negating <= instead of testing > makes a NaN in either matrix fail, as any comparison
		// with NaN is false.
		if (!(std::fabs(actual.Data()[i] - expected.Data()[i]) <= tolerance))
			return ::testing::AssertionFailure() << "element " << i << ": " << actual.Data()[i] << " vs "
												 << expected.Data()[i];
	}
	return ::testing::AssertionSuccess();
}

TEST(Matrix, DefaultsAreZero)
{
	const Matrix4x4 m4;
	const Matrix3x3 m3;
	for (int i = 0; i < 16; ++i)
		EXPECT_EQ(m4.Data()[i], 0.0);
	for (int i = 0; i < 9; ++i)
		EXPECT_EQ(m3.Data()[i], 0.0);
}

TEST(Matrix, AtChecksBoundsWithAnEmptyMessage)
{
	Matrix4x4 m4 = Matrix4x4::Identity();
	Matrix3x3 m3 = Matrix3x3::Identity();
	// The const references select the const overload of At, which needs its own bounds check.
	const Matrix4x4& c4 = m4;
	const Matrix3x3& c3 = m3;
	struct Access {
		const char* what;
		std::function<void()> call;
	};
	const Access throwing[] = {
		{"4x4 At(4, 0)", [&] { m4.At(4, 0); }},   {"4x4 At(0, 4)", [&] { m4.At(0, 4); }},
		{"const 4x4 At(4, 0)", [&] { c4.At(4, 0); }}, {"3x3 At(0, 3)", [&] { m3.At(0, 3); }},
		{"3x3 At(3, 0)", [&] { m3.At(3, 0); }},   {"const 3x3 At(0, 3)", [&] { c3.At(0, 3); }},
		{"4x4 At(65535, 0)", [&] { m4.At(65535, 0); }}, {"GetMinor(4, 0)", [&] { m4.GetMinor(4, 0); }},
	};
	for (const Access& access : throwing) {
		// Only std::out_of_range is caught; an exception of another type escapes the loop and
		// fails the test as a whole.
		try {
			access.call();
			ADD_FAILURE() << access.what << " did not throw";
		} catch (const std::out_of_range& e) {
			EXPECT_STREQ(e.what(), "") << access.what;
		}
	}
	m4.At(3, 2) = 5.0;
	// Row 3, column 2 of a 4x4 is element 3 * 4 + 2 = 14; this also shows that At returns a
	// reference into the storage. For the 3x3 below, row 2, column 1 is 2 * 3 + 1 = 7.
	EXPECT_EQ(m4.Data()[14], 5.0);
	EXPECT_EQ(c4.At(3, 3), 1.0);
	m3.At(2, 1) = 4.0;
	EXPECT_EQ(m3.Data()[7], 4.0);
}

// Brackets the tolerance of operator== from both sides: between 5e-7 and 2e-6 for the 4x4, between
// 5e-6 and 2e-5 for the 3x3. The two classes differ on purpose in the table, so a delta of 5e-6
// separates 4x4 matrices but not 3x3 ones.
TEST(Matrix, EqualityTolerances)
{
	struct Row {
		double delta;
		bool equal4, equal3;
	};
	const Row rows[] = {
		{5e-7, true, true},
		{2e-6, false, true},
		{5e-6, false, true},
		{2e-5, false, false},
	};
	for (const Row& row : rows) {
		Matrix4x4 a = Matrix4x4::Identity(), b = Matrix4x4::Identity();
		// The element starts at zero, so the difference between a and b is exactly delta, without
		// rounding. The 3x3 case below subtracts instead, which makes the other operand the larger
		// one.
		b.At(2, 3) += row.delta;
		EXPECT_EQ(a == b, row.equal4) << row.delta;
		EXPECT_EQ(a != b, !row.equal4) << row.delta;
		Matrix3x3 c = Matrix3x3::Identity(), d = Matrix3x3::Identity();
		d.At(1, 0) -= row.delta;
		EXPECT_EQ(c == d, row.equal3) << row.delta;
		EXPECT_EQ(c != d, !row.equal3) << row.delta;
	}
}

TEST(Matrix, SingularMatricesInvertToTheIdentity)
{
	// The determinant is 1e-6, so the inverse counts as nonexistent and the identity comes back
	// instead of a scale by 1e6. Callers get no other sign of failure from GetInverse.
	EXPECT_TRUE(Matrix4x4::Scale(1e-6, 1, 1).GetInverse() == Matrix4x4::Identity());
	EXPECT_TRUE(Matrix4x4().GetInverse() == Matrix4x4::Identity());
	// Just above the threshold the inverse is a true one.
	EXPECT_TRUE(Matrix4x4::Scale(2e-5, 1, 1).GetInverse() == Matrix4x4::Scale(5e4, 1, 1));

	EXPECT_TRUE(Matrix3x3::Scale(1e-6, 1, 1).GetInverse() == Matrix3x3::Identity());
	EXPECT_TRUE(Matrix3x3().GetInverse() == Matrix3x3::Identity());
	// Rank two: the rows are dependent.
	EXPECT_TRUE(Matrix3x3(1, 2, 3, 2, 4, 6, 0, 1, 1).GetInverse() == Matrix3x3::Identity());
	// The pivot (largest magnitude in column 0) is below 1e-5: the identity, although the determinant is not tiny.
	EXPECT_TRUE(Matrix3x3(1e-6, 1, 0, 0, 0, 1e3, 1e-6, 0, 1).GetInverse() == Matrix3x3::Identity());
	// |pivot * det| at or below 1e-5: det 1e-5 with pivot 1.
	EXPECT_TRUE(Matrix3x3(1, 0, 0, 0, 1e-5, 0, 0, 0, 1).GetInverse() == Matrix3x3::Identity());
	// The pivot in the middle row.
	const Matrix3x3 middle(1, 2, 0, 4, 0, 1, 0, 1, 3);
	// Column 0 holds 1, 4 and 0, so the pivot 4 is in row 1 and the inverse depends on handling
	// that row correctly. The determinant is 1 * (0 - 1) - 2 * (12 - 0) = -25, well away from the
	// threshold.
	EXPECT_TRUE(ElementsNear(middle.Multiply(middle.GetInverse()), Matrix3x3::Identity(), 9, 1e-12));
}

TEST(Matrix, HostTransformationMovesPointsAndRoundTrips)
{
	// The twelve values are three rows of four, with the translation (5, 6, 7) at indices 3, 7 and
	// 11.
	const HostTransform3x4 host = {{1, 0, 0, 5, 0, 1, 0, 6, 0, 0, 1, 7}};
	const Matrix4x4 m(host);
	EXPECT_TRUE(Near(CadPoint(1, 1, 1) * m, CadPoint(6, 7, 8), 0.0));
	// The host's array has no fourth row; the constructor must supply 0, 0, 0, 1, and ToArray12
	// leaves it out again.
	EXPECT_EQ(m.At(3, 0), 0.0);
	EXPECT_EQ(m.At(3, 3), 1.0);
	HostTransform3x4 back = {};
	m.ToArray12(back);
	for (int i = 0; i < 12; ++i)
		EXPECT_EQ(back.tmx[i], host.tmx[i]);
	// The same round trip through the overloads for plain double arrays.
	double raw[12];
	Matrix4x4(host.tmx).ToArray12(raw);
	EXPECT_EQ(raw[11], 7.0);
}

// Pins down the sign convention of each rotation, which is not the same in the two classes: a
// quarter turn about x takes y to -z with the 4x4 matrix but to +z with the 3x3 one. Code that
// swaps one class for the other must negate the x and y angles.
TEST(Matrix, RotationsAndTheirDirections)
{
	struct Row {
		const char* name;
		CadPoint image;
		CadPoint expected;
	};
	const CadPoint ex(1, 0, 0), ey(0, 1, 0), ez(0, 0, 1);
	const Row rows[] = {
		{"4x4 z", ex * Matrix4x4::RotationZ(HalfPi), {0, 1, 0}},
		{"4x4 x turns by -a", ey * Matrix4x4::RotationX(HalfPi), {0, 0, -1}},
		{"4x4 y turns by -a", ez * Matrix4x4::RotationY(HalfPi), {-1, 0, 0}},
		{"3x3 z", ex * Matrix3x3::RotationZ(HalfPi), {0, 1, 0}},
		{"3x3 x", ey * Matrix3x3::RotationX(HalfPi), {0, 0, 1}},
		{"3x3 y", ez * Matrix3x3::RotationY(HalfPi), {1, 0, 0}},
		{"4x4 scale", CadPoint(1, 1, 1) * Matrix4x4::Scale(2, 3, 4), {2, 3, 4}},
		{"3x3 scale", CadPoint(1, 1, 1) * Matrix3x3::Scale(2, 3, 4), {2, 3, 4}},
	};
	for (const Row& row : rows)
		EXPECT_TRUE(Near(row.image, row.expected, 1e-15)) << row.name;

	// The 4x4 x and y rotations are the transposes of the 3x3 ones; the z rotations agree.
	const double a = 0.7;
	for (int axis = 0; axis < 3; ++axis) {
		const Matrix4x4 m4 = axis == 0 ? Matrix4x4::RotationX(a) : axis == 1 ? Matrix4x4::RotationY(a) : Matrix4x4::RotationZ(a);
		const Matrix3x3 m3 = axis == 0 ? Matrix3x3::RotationX(a) : axis == 1 ? Matrix3x3::RotationY(a) : Matrix3x3::RotationZ(a);
		// Dropping row 3 and column 3 leaves the upper left 3x3 part. The inverse of a rotation is
		// its transpose, so GetInverse serves as the transpose in the comparison below; it goes
		// through a division, hence 1e-15 there instead of an exact match.
		const Matrix3x3 upperLeft = m4.GetMinor(3, 3);
		if (axis == 2)
			EXPECT_TRUE(ElementsNear(upperLeft, m3, 9, 0.0));
		else
			EXPECT_TRUE(ElementsNear(upperLeft, m3.GetInverse(), 9, 1e-15)) << axis;
	}
}

TEST(Matrix, MinorDeterminantAndIdentity)
{
	const Matrix4x4 m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
	// GetMinor returns the remaining 3x3 matrix, not its determinant: without row 1 and column 2,
	// the first row 1, 2, 3, 4 becomes 1, 2, 4.
	EXPECT_TRUE(ElementsNear(m.GetMinor(1, 2), Matrix3x3(1, 2, 4, 9, 10, 12, 13, 14, 16), 9, 0.0));
	EXPECT_TRUE(ElementsNear(m.GetMinor(0, 0), Matrix3x3(6, 7, 8, 10, 11, 12, 14, 15, 16), 9, 0.0));
	// Successive rows differ by the same (4, 4, 4, 4), so they are dependent; with such small
	// integers the zero comes out exactly.
	EXPECT_EQ(m.GetDeterminant(), 0.0);
	EXPECT_DOUBLE_EQ(Matrix4x4::Scale(2, 3, 4).GetDeterminant(), 24.0);
	// Expanded along the first row: 2 * (6 - 2) - 0 + 1 * (1 - 3) = 6.
	EXPECT_DOUBLE_EQ(Matrix3x3(2, 0, 1, 1, 3, 2, 1, 1, 2).GetDeterminant(), 6.0);
	Matrix4x4 n = m;
	n.MakeIdentity();
	EXPECT_TRUE(n == Matrix4x4::Identity());
	Matrix4x4 product = Matrix4x4::Scale(2, 2, 2);
	product *= Matrix4x4(HostTransform3x4{{1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3}});
	// Scale after translation: (x + t) * 2.
	EXPECT_TRUE(Near(CadPoint(0, 0, 0) * product, CadPoint(2, 4, 6), 0.0));
	Matrix3x3 q = Matrix3x3::Scale(2, 2, 2);
	// The right-hand rotation acts first: (1, 0, 0) turns to (0, 1, 0) and is then doubled.
	q *= Matrix3x3::RotationZ(HalfPi);
	EXPECT_TRUE(Near(CadPoint(1, 0, 0) * q, CadPoint(0, 2, 0), 1e-15));
}

TEST(Matrix, ProductsAndDeterminantsMatchEigen)
{
	auto engine = testing::SeededEngine(303);
	for (int i = 0; i < 1000; ++i) {
		const Matrix4x4 a = RandomMatrix4(engine), b = RandomMatrix4(engine);
		const Eigen::Matrix4d expected = ToEigen(a) * ToEigen(b);
		const Eigen::Matrix4d product = ToEigen(a.Multiply(b));
		// The bound is relative to the largest expected element, since elements of a product of
		// such matrices can reach 400.
		ASSERT_LE((product - expected).cwiseAbs().maxCoeff(), 1e-12 * expected.cwiseAbs().maxCoeff()) << i;
		const double det = ToEigen(a).determinant();
		// Relative for large determinants, but max with 1.0 keeps the bound from shrinking to
		// nothing when the determinant is near zero.
		ASSERT_NEAR(a.GetDeterminant(), det, 1e-9 * std::max(1.0, std::fabs(det))) << i;

		const Matrix3x3 c = RandomMatrix3(engine), d = RandomMatrix3(engine);
		const Eigen::Matrix3d expected3 = ToEigen(c) * ToEigen(d);
		ASSERT_LE((ToEigen(c.Multiply(d)) - expected3).cwiseAbs().maxCoeff(), 1e-12 * expected3.cwiseAbs().maxCoeff());
		const double det3 = ToEigen(c).determinant();
		ASSERT_NEAR(c.GetDeterminant(), det3, 1e-9 * std::max(1.0, std::fabs(det3))) << i;

		const CadPoint p = testing::RandomPoint(engine, 100.0);
		const Eigen::Vector4d image = ToEigen(a) * Eigen::Vector4d(p.GetX(), p.GetY(), p.GetZ(), 1.0);
		// The fourth component of Eigen's image is ignored: point * matrix adds the translation
		// column but does not divide by w, even though the random bottom row makes w differ from
		// 1.
		ASSERT_TRUE(Near(p * a, CadPoint(image.x(), image.y(), image.z()), 1e-9));
		const Eigen::Vector3d image3 = ToEigen(c) * Eigen::Vector3d(p.GetX(), p.GetY(), p.GetZ());
		ASSERT_TRUE(Near(p * c, CadPoint(image3.x(), image3.y(), image3.z()), 1e-9));
	}
}

// Both orders of multiplication are checked for the 4x4. The matrices are built from rotations,
// scales and translations rather than random elements so that they stay far from the singular
// threshold.
TEST(Matrix, TimesItsInverseIsTheIdentity)
{
	auto engine = testing::SeededEngine(404);
	std::uniform_real_distribution<double> angle(0.0, TwoPi);
	std::uniform_real_distribution<double> scale(0.5, 2.0);
	std::uniform_real_distribution<double> offset(-100.0, 100.0);
	for (int i = 0; i < 1000; ++i) {
		const Matrix4x4 rotation = Matrix4x4::RotationX(angle(engine))
									   .Multiply(Matrix4x4::RotationY(angle(engine)))
									   .Multiply(Matrix4x4::RotationZ(angle(engine)));
		// Factors between 0.5 and 2 keep the determinant's magnitude between 0.125 and 8, so
		// GetInverse never falls back to the identity.
		const Matrix4x4 scaling = Matrix4x4::Scale(scale(engine), scale(engine), scale(engine));
		const double t[12] = {1, 0, 0, offset(engine), 0, 1, 0, offset(engine), 0, 0, 1, offset(engine)};
		// A point is translated first, then scaled, then rotated, so the inverse has to undo an
		// offset that was itself scaled and turned.
		const Matrix4x4 m = rotation.Multiply(scaling).Multiply(Matrix4x4(t));
		ASSERT_TRUE(ElementsNear(m.Multiply(m.GetInverse()), Matrix4x4::Identity(), 16, 1e-9)) << i;
		ASSERT_TRUE(ElementsNear(m.GetInverse().Multiply(m), Matrix4x4::Identity(), 16, 1e-9)) << i;

		const Matrix3x3 m3 = Matrix3x3::RotationX(angle(engine))
								 .Multiply(Matrix3x3::RotationY(angle(engine)))
								 .Multiply(Matrix3x3::RotationZ(angle(engine)))
								 .Multiply(Matrix3x3::Scale(scale(engine), scale(engine), scale(engine)));
		ASSERT_TRUE(ElementsNear(m3.Multiply(m3.GetInverse()), Matrix3x3::Identity(), 9, 1e-9)) << i;
	}
}

TEST(Matrix, ZRotationAgreesWithTheZRotater)
{
	auto engine = testing::SeededEngine(505);
	std::uniform_real_distribution<double> angle(-10.0, 10.0);
	for (int i = 0; i < 1000; ++i) {
		const double a = angle(engine);
		const CadPoint p = testing::RandomPoint(engine, 100.0);
		CadPoint turned(p);
		ZRotater(a, 1e-5).Rotate(turned);
		// The rotater ignores angles whose magnitude is within its tolerance while the matrix has
		// no such cut-off, so the expected point is then p itself.
		const CadPoint expected = std::fabs(a) > 1e-5 ? p * Matrix3x3::RotationZ(a) : p;
		ASSERT_TRUE(Near(turned, expected, 1e-9)) << a;
		// The 4x4 z rotation turns the same way.
		ASSERT_TRUE(Near(turned, std::fabs(a) > 1e-5 ? p * Matrix4x4::RotationZ(a) : p, 1e-9)) << a;
	}
}

}  // namespace matrix_test
}  // namespace
}  // namespace morvanix
