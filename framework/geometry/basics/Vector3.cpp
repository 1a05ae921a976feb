/*
 * Arithmetic, matrix products and angle tests for a three-component displacement. The assignments
 * from a point, a line or an array build a temporary and hand it to the defaulted copy assignment.
 * The binary matrix products copy the vector and run the compound form, so each matrix type has
 * its row arithmetic in one place. The parallel and perpendicular tests rest on Cross, Dot and
 * IsZero, and their tolerances apply to raw components and products, not to angles.
 */
#include "framework/geometry/basics/Vector3.h"

#include <algorithm>
#include <cmath>

#include "framework/geometry/basics/CadPoint.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/shapes/Line.h"
#include "framework/geometry/transforms/Matrix3x3.h"
#include "framework/geometry/transforms/Matrix4x4.h"

namespace morvanix {

Vector3::Vector3(const CadPoint& point) : x(point.GetX()), y(point.GetY()), z(point.GetZ()) {}

Vector3::Vector3(const Line& line)
	: x(line.End().GetX() - line.Start().GetX()),
	  y(line.End().GetY() - line.Start().GetY()),
	  z(line.End().GetZ() - line.Start().GetZ())
{
}

Vector3& Vector3::operator=(const Line& line)
{
	return *this = Vector3(line);
}

Vector3& Vector3::operator=(const double* xyz)
{
	return *this = Vector3(xyz);
}

Vector3& Vector3::operator=(const CadPoint& point)
{
	return *this = Vector3(point);
}

Vector3& Vector3::operator+=(const Vector3& other)
{
	x += other.x;
	y += other.y;
	z += other.z;
	return *this;
}

Vector3& Vector3::operator-=(const Vector3& other)
{
	x -= other.x;
	y -= other.y;
	z -= other.z;
	return *this;
}

Vector3& Vector3::operator*=(double factor)
{
	x *= factor;
	y *= factor;
	z *= factor;
	return *this;
}

Vector3 Vector3::operator+(const Vector3& other) const
{
	return Vector3(x + other.x, y + other.y, z + other.z);
}

Vector3 Vector3::operator-(const Vector3& other) const
{
	return Vector3(x - other.x, y - other.y, z - other.z);
}

Vector3 Vector3::operator*(double factor) const
{
	return Vector3(x * factor, y * factor, z * factor);
}

// The old components are read first because each row needs all three: writing x in place would
// feed the new x into the y and z rows.
Vector3& Vector3::operator*=(const Matrix3x3& matrix)
{
	const double* m = matrix.Data();
	const double vx = x, vy = y, vz = z;
	x = m[0] * vx + m[1] * vy + m[2] * vz;
	y = m[3] * vx + m[4] * vy + m[5] * vz;
	z = m[6] * vx + m[7] * vy + m[8] * vz;
	return *this;
}

Vector3 Vector3::operator*(const Matrix3x3& matrix) const
{
	Vector3 result(*this);
	result *= matrix;
	return result;
}

// The fourth column is added in full, so a translation moves the vector: (1, 0, 0) under an
// identity with m[3] = 5 becomes (6, 0, 0). The Matrix3x3 product has no such term.
Vector3& Vector3::operator*=(const Matrix4x4& matrix)
{
	const double* m = matrix.Data();
	const double vx = x, vy = y, vz = z;
	x = m[0] * vx + m[1] * vy + m[2] * vz + m[3];
	y = m[4] * vx + m[5] * vy + m[6] * vz + m[7];
	z = m[8] * vx + m[9] * vy + m[10] * vz + m[11];
	return *this;
}

Vector3 Vector3::operator*(const Matrix4x4& matrix) const
{
	Vector3 result(*this);
	result *= matrix;
	return result;
}

CadPoint Vector3::ToPoint() const
{
	return CadPoint(x, y, z);
}

void Vector3::ToArray(double* xyz) const
{
	xyz[0] = x;
	xyz[1] = y;
	xyz[2] = z;
}

double Vector3::GetLength() const
{
	return std::sqrt(x * x + y * y + z * z);
}

double Vector3::Dot(const Vector3& other) const
{
	return x * other.x + y * other.y + z * other.z;
}

Vector3 Vector3::Cross(const Vector3& other) const
{
	return Vector3(y * other.z - z * other.y, z * other.x - x * other.z, x * other.y - y * other.x);
}

double Vector3::GetAngle() const
{
	return CadPoint().AngleTo(CadPoint(x, y, z));
}

double Vector3::GetElevationAngle() const
{
	return CadPoint().ElevationAngleTo(CadPoint(x, y, z));
}

double Vector3::AngleBetween(const Vector3& other) const
{
	const double a = GetLength(), b = other.GetLength();
	if (a <= GeometryTolerance || b <= GeometryTolerance)
		return 0.0;
	// Rounding can carry the cosine of parallel vectors just past 1, where acos answers NaN.
	const double c = Dot(other) / (a * b);
	// Overflowing lengths can make the cosine infinity over infinity, and clamp would pass that
	// NaN on to acos.
	if (std::isnan(c))
		return 0.0;
	return std::acos(std::clamp(c, -1.0, 1.0));
}

Vector3 Vector3::GetUnit() const
{
	const double length = GetLength();
	// Exact zero guards the division alone: a short vector such as (1e-5, 0, 0) is still scaled to
	// length 1.
	if (length == 0.0)
		return *this;
	return Vector3(x / length, y / length, z / length);
}

bool Vector3::IsZero(double tolerance) const
{
	return std::fabs(x) <= tolerance && std::fabs(y) <= tolerance && std::fabs(z) <= tolerance;
}

bool Vector3::IsParallel(const Vector3& other, double tolerance) const
{
	if (IsZero(tolerance) || other.IsZero(tolerance))
		return false;
	// Opposite directions pass too. The cross product grows with both lengths: at tolerance 0.01,
	// (1, 0, 0) is parallel to (1, 0.001, 0), where z is 0.001, but not to (100, 0.1, 0), where z
	// is 0.1, though the angle is the same.
	return Cross(other).IsZero(tolerance);
}

bool Vector3::IsPerpendicular(const Vector3& other, double tolerance) const
{
	if (IsZero(tolerance) || other.IsZero(tolerance))
		return false;
	return std::fabs(Dot(other)) <= tolerance;
}

bool Vector3::AgreesInSign(const Vector3& other, double tolerance) const
{
	return x * other.x >= -tolerance && y * other.y >= -tolerance && z * other.z >= -tolerance;
}

}  // namespace morvanix
