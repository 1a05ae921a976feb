/*
 * Does the arithmetic of a point in space: conversion from and to host coordinates, sums, scaling,
 * matrix transforms, distances, angles and polar offsets. The binary matrix operators copy the
 * point and leave the work to their compound forms. Equality goes through IsEqual and Distance
 * with the geometry tolerance, and the angle methods use the same tolerance to decide when a
 * difference counts as zero. Angles are in radians.
 */
#include "framework/geometry/basics/CadPoint.h"

#include <cmath>

#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/transforms/Matrix3x3.h"
#include "framework/geometry/transforms/Matrix4x4.h"
#include "framework/geometry/basics/Vector3.h"

namespace morvanix {

CadPoint& CadPoint::operator=(const double* xyz)
{
	return *this = CadPoint(xyz);
}

CadPoint& CadPoint::operator=(const HostCoord3D& coord)
{
	return *this = CadPoint(coord);
}

CadPoint& CadPoint::operator=(const HostVertex3D& vertex)
{
	return *this = CadPoint(vertex);
}

CadPoint& CadPoint::operator=(const HostCoord2D& coord)
{
	Set2D(coord);
	return *this;
}

void CadPoint::Set2D(const HostCoord2D& coord)
{
	x = coord.x;
	y = coord.y;
	// The height is reset, not kept, so a reused point carries no old z into the plane.
	z = 0.0;
}

// The qualified calls keep CadPoint's own arithmetic whatever a derived point overrides.
CadPoint CadPoint::operator+(const Vector3& offset) const
{
	// ToPoint selects the CadPoint overload, so this does not call itself.
	return CadPoint::operator+(offset.ToPoint());
}

CadPoint& CadPoint::operator+=(const Vector3& offset)
{
	return CadPoint::operator+=(offset.ToPoint());
}

CadPoint CadPoint::operator-(const Vector3& offset) const
{
	return CadPoint::operator-(offset.ToPoint());
}

CadPoint& CadPoint::operator-=(const Vector3& offset)
{
	return CadPoint::operator-=(offset.ToPoint());
}

CadPoint* CadPoint::Clone() const
{
	return new CadPoint(*this);
}

bool CadPoint::operator==(const CadPoint& other) const
{
	// Equality within a tolerance is not transitive: points at 0, 0.8 and 1.6 tolerances are equal
	// to their neighbours, but the outer two differ.
	return IsEqual(other, GeometryTolerance);
}

bool CadPoint::operator!=(const CadPoint& other) const
{
	return !IsEqual(other, GeometryTolerance);
}

CadPoint CadPoint::operator+(const CadPoint& other) const
{
	return CadPoint(x + other.x, y + other.y, z + other.z);
}

CadPoint& CadPoint::operator+=(const CadPoint& other)
{
	x += other.x;
	y += other.y;
	z += other.z;
	return *this;
}

CadPoint CadPoint::operator-(const CadPoint& other) const
{
	return CadPoint(x - other.x, y - other.y, z - other.z);
}

CadPoint& CadPoint::operator-=(const CadPoint& other)
{
	x -= other.x;
	y -= other.y;
	z -= other.z;
	return *this;
}

CadPoint CadPoint::operator*(const Matrix4x4& matrix) const
{
	CadPoint result(*this);
	result.CadPoint::operator*=(matrix);
	return result;
}

CadPoint CadPoint::operator*(const Matrix3x3& matrix) const
{
	CadPoint result(*this);
	result.CadPoint::operator*=(matrix);
	return result;
}

CadPoint CadPoint::operator*(double factor) const
{
	return CadPoint(x * factor, y * factor, z * factor);
}

// The hot path of polygon and body transforms: straight arithmetic on the row-major elements.
CadPoint& CadPoint::operator*=(const Matrix4x4& matrix)
{
	const double* m = matrix.Data();
	// The old coordinates are saved first, because x is overwritten before y and z are computed
	// from it.
	const double px = x, py = y, pz = z;
	// Elements 3, 7 and 11 are the translation. The fourth row is not read, so a perspective part
	// has no effect.
	x = m[0] * px + m[1] * py + m[2] * pz + m[3];
	y = m[4] * px + m[5] * py + m[6] * pz + m[7];
	z = m[8] * px + m[9] * py + m[10] * pz + m[11];
	return *this;
}

CadPoint& CadPoint::operator*=(double factor)
{
	x *= factor;
	y *= factor;
	z *= factor;
	return *this;
}

CadPoint CadPoint::operator/(double divisor) const
{
	// The divisor must not be zero; it is not checked.
	return CadPoint(x / divisor, y / divisor, z / divisor);
}

CadPoint& CadPoint::operator/=(double divisor)
{
	x /= divisor;
	y /= divisor;
	z /= divisor;
	return *this;
}

const double& CadPoint::GetCoordinate(Int32 index) const
{
	// Every index other than 0 and 1 gives z.
	return index == 0 ? x : (index == 1 ? y : z);
}

double& CadPoint::GetCoordinate(Int32 index)
{
	return index == 0 ? x : (index == 1 ? y : z);
}

void CadPoint::Get2D(HostCoord2D& coord) const
{
	coord.x = x;
	coord.y = y;
}

void CadPoint::Get3D(double* xyz) const
{
	xyz[0] = x;
	xyz[1] = y;
	xyz[2] = z;
}

void CadPoint::Get3D(HostCoord3D& coord) const
{
	coord.x = x;
	coord.y = y;
	coord.z = z;
}

bool CadPoint::IsEqual2D(const CadPoint& other, double tolerance) const
{
	// Each axis is compared by itself, so the accepted area is a square: an offset of one
	// tolerance in both x and y passes, though the distance is about 1.41 tolerances.
	return std::fabs(other.GetX() - GetX()) <= tolerance && std::fabs(other.GetY() - GetY()) <= tolerance;
}

double CadPoint::Distance2D(const CadPoint& other) const
{
	const double dx = other.x - x, dy = other.y - y;
	return std::sqrt(dx * dx + dy * dy);
}

bool CadPoint::IsEqual(const CadPoint& other, double tolerance) const
{
	return Distance(other) <= tolerance;
}

double CadPoint::Distance(const CadPoint& other) const
{
	const double dx = other.x - x, dy = other.y - y, dz = other.z - z;
	return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The plan direction from this point to the other, in [0, 2*pi); z plays no part.
double CadPoint::AngleTo(const CadPoint& other) const
{
	const double dx = other.x - x, dy = other.y - y;
	if (std::fabs(dx) > GeometryTolerance) {
		const double a = std::atan(dy / dx);
		// The arctangent can't tell opposite directions apart, so the left half is turned by Pi.
		// For dx = -1, dy = 1 it gives -pi/4, and the result is 3*pi/4.
		if (dx < 0.0)
			return a + Pi;
		if (a < 0.0) {
			// A tiny negative angle rounds up to 2*pi, which lies outside [0, 2*pi).
			const double turned = a + TwoPi;
			return turned >= TwoPi ? 0.0 : turned;
		}
		return a;
	}
	// Points that coincide in plan have no direction and give 0.
	if (std::fabs(dy) <= GeometryTolerance)
		return 0.0;
	return dy > GeometryTolerance ? HalfPi : ThreeHalfPi;
}

double CadPoint::ElevationAngleTo(const CadPoint& other) const
{
	const double h = Distance2D(other);
	const double dz = other.z - z;
	// The horizontal distance is never negative, so the arctangent needs no correction by quadrant
	// and the result stays within -pi/2 to pi/2.
	if (h > GeometryTolerance)
		return std::atan(dz / h);
	if (std::fabs(dz) <= GeometryTolerance)
		return 0.0;
	return dz > GeometryTolerance ? HalfPi : -HalfPi;
}

void CadPoint::OffsetPolar(double radius, double angle, double elevation)
{
	// The absolute cosine keeps the plan direction at the given angle even for elevations past a
	// quarter turn: at 3*pi/4 the horizontal part is +0.707 of the radius, not -0.707.
	const double horizontal = radius * std::fabs(std::cos(elevation));
	x += horizontal * std::cos(angle);
	y += horizontal * std::sin(angle);
	z += radius * std::sin(elevation);
}

void CadPoint::OffsetPolar(double radius, double angle)
{
	// Moves in plan only; z stays.
	x += radius * std::cos(angle);
	y += radius * std::sin(angle);
}

}  // namespace morvanix
