/*
 * Stores nine doubles row by row, element (row, column) at row * 3 + column, and the product,
 * determinant and inverse all index on that layout. A default matrix is all zeros, not the
 * identity.
 */
#include "framework/geometry/transforms/Matrix3x3.h"

#include <cmath>
#include <stdexcept>

#include "framework/geometry/basics/GeometryConstants.h"

namespace morvanix {

Matrix3x3::Matrix3x3() : m{} {}

Matrix3x3::Matrix3x3(double m00, double m01, double m02, double m10, double m11, double m12, double m20, double m21,
					 double m22)
	: m{m00, m01, m02, m10, m11, m12, m20, m21, m22}
{
}

Matrix3x3 Matrix3x3::Identity()
{
	return Scale(1.0, 1.0, 1.0);
}

Matrix3x3 Matrix3x3::Scale(double sx, double sy, double sz)
{
	return Matrix3x3(sx, 0.0, 0.0, 0.0, sy, 0.0, 0.0, 0.0, sz);
}

Matrix3x3 Matrix3x3::RotationX(double angle)
{
	const double c = std::cos(angle), s = std::sin(angle);
	return Matrix3x3(1.0, 0.0, 0.0, 0.0, c, -s, 0.0, s, c);
}

Matrix3x3 Matrix3x3::RotationY(double angle)
{
	const double c = std::cos(angle), s = std::sin(angle);
	// The minus sign sits in the lower row, unlike in the x and z rotations, because a positive
	// turn about y runs from z to x: with points as columns, a quarter turn takes (0, 0, 1) to (1,
	// 0, 0).
	return Matrix3x3(c, 0.0, s, 0.0, 1.0, 0.0, -s, 0.0, c);
}

Matrix3x3 Matrix3x3::RotationZ(double angle)
{
	const double c = std::cos(angle), s = std::sin(angle);
	return Matrix3x3(c, -s, 0.0, s, c, 0.0, 0.0, 0.0, 1.0);
}

double& Matrix3x3::At(UInt16 row, UInt16 column)
{
	// The indices are unsigned, so the upper bound is the only one to test.
	if (row > 2 || column > 2)
		throw std::out_of_range("");
	return m[row * 3 + column];
}

const double& Matrix3x3::At(UInt16 row, UInt16 column) const
{
	if (row > 2 || column > 2)
		throw std::out_of_range("");
	return m[row * 3 + column];
}

bool Matrix3x3::IsEqual(const Matrix3x3& other) const
{
	for (int i = 0; i < 9; ++i) {
		// An absolute tolerance per element, whatever the size of the numbers; written negated so
		// that a NaN element makes the matrices unequal.
		if (!(std::fabs(m[i] - other.m[i]) <= 1e-5))
			return false;
	}
	return true;
}

Matrix3x3 Matrix3x3::Multiply(const Matrix3x3& other) const
{
	// Filled apart from both operands, so a matrix may be multiplied by itself in place.
	Matrix3x3 result;
	for (int i = 0; i < 3; ++i) {
		for (int j = 0; j < 3; ++j)
			result.m[i * 3 + j] = m[i * 3] * other.m[j] + m[i * 3 + 1] * other.m[3 + j] + m[i * 3 + 2] * other.m[6 + j];
	}
	return result;
}

Matrix3x3& Matrix3x3::operator*=(const Matrix3x3& other)
{
	*this = Multiply(other);
	return *this;
}

double Matrix3x3::GetDeterminant() const
{
	const double a = m[0], b = m[1], c = m[2], d = m[3], e = m[4], f = m[5], g = m[6], h = m[7], i = m[8];
	return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
}

Matrix3x3 Matrix3x3::GetInverse() const
{
	const double a = m[0], b = m[1], c = m[2], d = m[3], e = m[4], f = m[5], g = m[6], h = m[7], i = m[8];
	// Cofactors C(row, column).
	const double c00 = e * i - f * h, c01 = f * g - d * i, c02 = d * h - e * g;
	const double c10 = c * h - b * i, c11 = a * i - c * g, c12 = b * g - a * h;
	const double c20 = b * f - c * e, c21 = c * d - a * f, c22 = a * e - b * d;

	// Expanding through the row of the column-0 pivot gives pivot * determinant.
	double pivot, pivotDet;
	// Picks the entry of column 0 with the largest magnitude; on a tie g wins over a and d, and a
	// wins over d.
	if (std::fabs(d) <= std::fabs(a)) {
		if (std::fabs(a) <= std::fabs(g)) {
			pivot = g;
			pivotDet = g * (g * c20 + h * c21 + i * c22);
		} else {
			pivot = a;
			pivotDet = a * (a * c00 + b * c01 + c * c02);
		}
	} else if (std::fabs(d) <= std::fabs(g)) {
		pivot = g;
		pivotDet = g * (g * c20 + h * c21 + i * c22);
	} else {
		pivot = d;
		pivotDet = d * (d * c10 + e * c11 + f * c12);
	}
	// The limit applies to pivot * determinant, not to the determinant alone, and falling below it
	// yields the identity without any signal to the caller. A uniform scale of 0.1 gives 0.0001
	// and is inverted; 0.05 gives 0.00000625 and is not.
	if (!(std::fabs(pivotDet) > 1e-5) || !(std::fabs(pivot) > 1e-5))
		return Identity();

	// The pivot cancels and leaves 1 / determinant. For Scale(2, 4, 5) this is 2 / 80 = 0.025, and
	// c00 * k = 20 * 0.025 = 0.5. The cofactors go in transposed, c10 into row 0, as an inverse
	// requires.
	const double k = pivot / pivotDet;
	return Matrix3x3(c00 * k, c10 * k, c20 * k, c01 * k, c11 * k, c21 * k, c02 * k, c12 * k, c22 * k);
}

}  // namespace morvanix
