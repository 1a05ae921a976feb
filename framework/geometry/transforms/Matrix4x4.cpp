/*
 * Builds, combines and inverts 4x4 matrices held as sixteen doubles, with element (r, c) at m[r *
 * 4 + c]. The inverse needs the determinant, and both take their cofactors from the 3x3 matrices
 * that GetMinor cuts out. The host's form has only the top three rows, so a bottom row other than
 * (0, 0, 0, 1) is lost on the way through ToArray12 and back.
 */
#include "framework/geometry/transforms/Matrix4x4.h"

#include <cmath>
#include <stdexcept>

#include "framework/geometry/transforms/Matrix3x3.h"

namespace morvanix {

Matrix4x4::Matrix4x4() : m{} {}

Matrix4x4::Matrix4x4(double m00, double m01, double m02, double m03, double m10, double m11, double m12, double m13,
					 double m20, double m21, double m22, double m23, double m30, double m31, double m32, double m33)
	: m{m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33}
{
}

Matrix4x4::Matrix4x4(const double* tmx12) : m{}
{
	for (int i = 0; i < 12; ++i)
		m[i] = tmx12[i];
	// The initialiser has already zeroed the bottom row, so only its last element is left to set.
	m[15] = 1.0;
}

Matrix4x4::Matrix4x4(const HostTransform3x4& transform) : Matrix4x4(transform.tmx) {}

Matrix4x4 Matrix4x4::Identity()
{
	return Scale(1.0, 1.0, 1.0);
}

Matrix4x4 Matrix4x4::Scale(double sx, double sy, double sz)
{
	return Matrix4x4(sx, 0.0, 0.0, 0.0, 0.0, sy, 0.0, 0.0, 0.0, 0.0, sz, 0.0, 0.0, 0.0, 0.0, 1.0);
}

Matrix4x4 Matrix4x4::RotationX(double angle)
{
	const double c = std::cos(angle), s = std::sin(angle);
	// The sines have the opposite signs to a counter-clockwise turn: at a quarter turn the column
	// (0, 1, 0) becomes (0, 0, -1). OrthogonalProjection::SetViewVector relies on this direction.
	return Matrix4x4(1.0, 0.0, 0.0, 0.0, 0.0, c, s, 0.0, 0.0, -s, c, 0.0, 0.0, 0.0, 0.0, 1.0);
}

Matrix4x4 Matrix4x4::RotationY(double angle)
{
	const double c = std::cos(angle), s = std::sin(angle);
	return Matrix4x4(c, 0.0, -s, 0.0, 0.0, 1.0, 0.0, 0.0, s, 0.0, c, 0.0, 0.0, 0.0, 0.0, 1.0);
}

Matrix4x4 Matrix4x4::RotationZ(double angle)
{
	const double c = std::cos(angle), s = std::sin(angle);
	return Matrix4x4(c, -s, 0.0, 0.0, s, c, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0);
}

void Matrix4x4::ToArray12(double* tmx12) const
{
	for (int i = 0; i < 12; ++i)
		tmx12[i] = m[i];
}

void Matrix4x4::ToArray12(HostTransform3x4& transform) const
{
	ToArray12(transform.tmx);
}

double& Matrix4x4::At(UInt16 row, UInt16 column)
{
	if (row > 3 || column > 3)
		throw std::out_of_range("");
	return m[row * 4 + column];
}

const double& Matrix4x4::At(UInt16 row, UInt16 column) const
{
	if (row > 3 || column > 3)
		throw std::out_of_range("");
	return m[row * 4 + column];
}

bool Matrix4x4::IsEqual(const Matrix4x4& other) const
{
	for (int i = 0; i < 16; ++i) {
		// Written as a negated <= so that a NaN difference counts as unequal; a matrix holding a
		// NaN does not even equal itself.
		if (!(std::fabs(m[i] - other.m[i]) <= 1e-6))
			return false;
	}
	return true;
}

Matrix4x4 Matrix4x4::Multiply(const Matrix4x4& other) const
{
	// The product is gathered in a separate matrix because operator*= may be given the object
	// itself, whose elements must stay unchanged until the last one is read.
	Matrix4x4 result;
	for (int i = 0; i < 4; ++i) {
		const double* row = m + i * 4;
		for (int j = 0; j < 4; ++j)
			result.m[i * 4 + j] =
				row[0] * other.m[j] + row[1] * other.m[4 + j] + row[2] * other.m[8 + j] + row[3] * other.m[12 + j];
	}
	return result;
}

Matrix4x4& Matrix4x4::operator*=(const Matrix4x4& other)
{
	*this = Multiply(other);
	return *this;
}

Matrix3x3 Matrix4x4::GetMinor(UInt16 row, UInt16 column) const
{
	if (row > 3 || column > 3)
		throw std::out_of_range("");
	Matrix3x3 minor;
	// Skipping one row and one column leaves exactly nine writes, which fill the 3x3 matrix. An
	// index above 3 would skip nothing and run past its end, hence the check above.
	double* out = minor.Data();
	for (int i = 0; i < 4; ++i) {
		if (i == row)
			continue;
		for (int j = 0; j < 4; ++j) {
			if (j != column)
				*out++ = m[i * 4 + j];
		}
	}
	return minor;
}

double Matrix4x4::GetDeterminant() const
{
	double det = 0.0;
	for (UInt16 j = 0; j < 4; ++j) {
		// Expands along row 0 with signs +, -, +, -. For Scale(2, 3, 4) only j = 0 counts: 2 * 12
		// = 24.
		const double term = m[j] * GetMinor(0, j).GetDeterminant();
		det += (j % 2 == 0) ? term : -term;
	}
	return det;
}

Matrix4x4 Matrix4x4::GetInverse() const
{
	const double d = GetDeterminant();
	// The negated test sends a NaN determinant to the identity as well.
	if (!(std::fabs(d) > 1e-5))
		return Identity();
	Matrix4x4 result;
	for (UInt16 i = 0; i < 4; ++i) {
		for (UInt16 j = 0; j < 4; ++j) {
			const double cofactor = GetMinor(i, j).GetDeterminant();
			// The indices are swapped on writing because the inverse is the transposed cofactor
			// matrix over the determinant.
			result.m[j * 4 + i] = ((i + j) % 2 == 0 ? cofactor : -cofactor) / d;
		}
	}
	return result;
}

void Matrix4x4::MakeIdentity()
{
	*this = Identity();
}

}  // namespace morvanix
