/*
 * Four-component arithmetic in which length, dot product and angle read x, y and z, while w
 * follows its own rules. Sums and differences keep the left operand's w, whereas scaling and
 * matrix products change it. A point enters with w = 1, so a matrix's fourth column moves it in
 * full.
 */
#include "framework/geometry/basics/Vector4.h"

#include <cmath>

#include "framework/geometry/basics/CadPoint.h"
#include "framework/geometry/shapes/Line.h"
#include "framework/geometry/transforms/Matrix4x4.h"

namespace morvanix {

Vector4::Vector4(const CadPoint& point) : x(point.GetX()), y(point.GetY()), z(point.GetZ()), w(1.0) {}

Vector4::Vector4(const Line& line) : Vector4(Vector3(line)) {}

Vector4& Vector4::operator=(const Line& line)
{
	return *this = Vector3(line);
}

Vector4& Vector4::operator=(const CadPoint& point)
{
	return *this = Vector4(point);
}

Vector4& Vector4::operator=(const double* xyz)
{
	return *this = Vector4(xyz);
}

Vector4& Vector4::operator=(const Vector3& vector)
{
	return *this = Vector4(vector);
}

Vector4& Vector4::operator+=(const Vector4& other)
{
	x += other.x;
	y += other.y;
	z += other.z;
	return *this;
}

Vector4& Vector4::operator-=(const Vector4& other)
{
	x -= other.x;
	y -= other.y;
	z -= other.z;
	return *this;
}

Vector4 Vector4::operator+(const Vector4& other) const
{
	return Vector4(x + other.x, y + other.y, z + other.z, w);
}

Vector4 Vector4::operator-(const Vector4& other) const
{
	return Vector4(x - other.x, y - other.y, z - other.z, w);
}

Vector4& Vector4::operator*=(double factor)
{
	x *= factor;
	y *= factor;
	z *= factor;
	w *= factor;
	return *this;
}

Vector4 Vector4::operator*(double factor) const
{
	return Vector4(x * factor, y * factor, z * factor, w * factor);
}

Vector4& Vector4::operator*=(const Matrix4x4& matrix)
{
	const double* m = matrix.Data();
	const double vx = x, vy = y, vz = z, vw = w;
	x = m[0] * vx + m[1] * vy + m[2] * vz + m[3] * vw;
	y = m[4] * vx + m[5] * vy + m[6] * vz + m[7] * vw;
	z = m[8] * vx + m[9] * vy + m[10] * vz + m[11] * vw;
	w = m[12] * vx + m[13] * vy + m[14] * vz + m[15] * vw;
	return *this;
}

Vector4 Vector4::operator*(const Matrix4x4& matrix) const
{
	Vector4 result(*this);
	result *= matrix;
	return result;
}

// Drops w without dividing by it: (1, 2, 3, 1) scaled by 2 is (2, 4, 6, 2) and comes back as the
// point (2, 4, 6).
CadPoint Vector4::ToCadPoint() const
{
	return CadPoint(x, y, z);
}

double Vector4::GetLength() const
{
	return std::sqrt(x * x + y * y + z * z);
}

double Vector4::Dot(const Vector4& other) const
{
	return x * other.x + y * other.y + z * other.z;
}

Vector4 Vector4::Cross(const Vector4& other) const
{
	return Vector4(y * other.z - z * other.y, z * other.x - x * other.z, x * other.y - y * other.x, 1.0);
}

double Vector4::AngleBetween(const Vector4& other) const
{
	// w plays no part in the angle.
	return Vector3(x, y, z).AngleBetween(Vector3(other.x, other.y, other.z));
}

Vector4 Vector4::GetUnit() const
{
	const double length = GetLength();
	// The negated test also returns the vector unchanged when the length is NaN. Otherwise w is
	// divided too: (3, 4, 0, 1) has length 5 and becomes (0.6, 0.8, 0, 0.2).
	if (!(length > 0.0))
		return *this;
	return Vector4(x / length, y / length, z / length, w / length);
}

bool Vector4::IsZero(double tolerance) const
{
	return std::fabs(x) <= tolerance && std::fabs(y) <= tolerance && std::fabs(z) <= tolerance;
}

// Cross sets w to 1, so this relies on IsZero leaving w out. Unlike in Vector3, zero vectors are
// not turned away first: their cross product with a finite vector is zero, which passes at a
// tolerance of 0 or more.
bool Vector4::IsParallel(const Vector4& other, double tolerance) const
{
	return Cross(other).IsZero(tolerance);
}

bool Vector4::IsPerpendicular(const Vector4& other, double tolerance) const
{
	return std::fabs(Dot(other)) <= tolerance;
}

bool Vector4::AgreesInSign(const Vector4& other, double tolerance) const
{
	// Here w counts as well: 1 against 1 passes, while 1 against -1 gives -1 and fails at a
	// tolerance below 1.
	return x * other.x >= -tolerance && y * other.y >= -tolerance && z * other.z >= -tolerance &&
		   w * other.w >= -tolerance;
}

}  // namespace morvanix
