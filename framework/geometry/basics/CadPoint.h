// The geometry's point: x, y and z in model units, with arithmetic, matrix transforms, distances and angles.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "framework/geometry/transforms/Matrix3x3.h"
#include "platform/api/GeometryRecords.h"
#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/HostNew.h"

namespace morvanix {

class Matrix4x4;
class Vector3;

// An axis index 0, 1, 2 (x, y, z) whose successor wraps from z back to x.
class AxisIndex {
public:
	constexpr AxisIndex() : value(0) {}
	constexpr AxisIndex(UInt8 axis) : value(static_cast<UInt8>(axis % 3)) {}
	constexpr operator UInt8() const { return value; }
	constexpr AxisIndex Next() const { return AxisIndex(static_cast<UInt8>(value == 2 ? 0 : value + 1)); }
	AxisIndex& operator++()
	{
		*this = Next();
		return *this;
	}
	AxisIndex operator++(int)
	{
		AxisIndex old = *this;
		*this = Next();
		return old;
	}

private:
	UInt8 value;
};

// Created by new through the host's memory manager (a failed allocation throws GS::OutOfMemoryException).
class CadPoint : public GS::HostAllocated {
public:
	CadPoint() : x(0.0), y(0.0), z(0.0) {}
	CadPoint(double x, double y, double z) : x(x), y(y), z(z) {}
	CadPoint(const HostCoord2D& coord, double z) : x(coord.x), y(coord.y), z(z) {}
	CadPoint(const CadPoint& other) = default;
	explicit CadPoint(const HostCoord2D& coord) : x(coord.x), y(coord.y), z(0.0) {}
	explicit CadPoint(const HostCoord3D& coord) : x(coord.x), y(coord.y), z(coord.z) {}
	explicit CadPoint(const double* xyz) : x(xyz[0]), y(xyz[1]), z(xyz[2]) {}
	explicit CadPoint(const HostVertex3D& vertex) : x(vertex.x), y(vertex.y), z(vertex.z) {}
	explicit CadPoint(const HostVertex3D* vertex) : x(vertex->x), y(vertex->y), z(vertex->z) {}
	// Derived points (polygon vertices, crossings) are deleted through CadPoint*.
	virtual ~CadPoint() = default;

	CadPoint& operator=(const CadPoint& other) = default;
	CadPoint& operator=(const double* xyz);
	CadPoint& operator=(const HostCoord3D& coord);
	CadPoint& operator=(const HostVertex3D& vertex);
	CadPoint& operator=(const HostCoord2D& coord);
	void Set2D(const HostCoord2D& coord);

	// Offsets by a vector (the same as by a point with the vector's coordinates).
	CadPoint operator+(const Vector3& offset) const;
	CadPoint& operator+=(const Vector3& offset);
	CadPoint operator-(const Vector3& offset) const;
	CadPoint& operator-=(const Vector3& offset);

	virtual CadPoint* Clone() const;
	virtual bool operator==(const CadPoint& other) const;
	virtual bool operator!=(const CadPoint& other) const;
	virtual CadPoint operator+(const CadPoint& other) const;
	virtual CadPoint& operator+=(const CadPoint& other);
	virtual CadPoint operator-(const CadPoint& other) const;
	virtual CadPoint& operator-=(const CadPoint& other);
	// The point is a column (x, y, z, 1); the result is not divided by w.
	virtual CadPoint operator*(const Matrix4x4& matrix) const;
	virtual CadPoint operator*(const Matrix3x3& matrix) const;
	virtual CadPoint operator*(double factor) const;
	virtual CadPoint& operator*=(const Matrix4x4& matrix);
	// Derived points keep this one (they override only Clone and Distance2D): final lets a loop
	// over points inline the product with no check of each point's type.
	virtual CadPoint& operator*=(const Matrix3x3& matrix) final;
	virtual CadPoint& operator*=(double factor);
	virtual CadPoint operator/(double divisor) const;
	virtual CadPoint& operator/=(double divisor);
	// Index 0 is x, 1 is y, any other index z.
	virtual const double& GetCoordinate(Int32 index) const;
	virtual double& GetCoordinate(Int32 index);
	virtual void Get2D(HostCoord2D& coord) const;
	virtual void Get3D(double* xyz) const;
	virtual void Get3D(HostCoord3D& coord) const;
	virtual double GetX() const { return x; }
	virtual double& X() { return x; }
	virtual double GetY() const { return y; }
	virtual double& Y() { return y; }
	virtual double GetZ() const { return z; }
	virtual double& Z() { return z; }
	// Square test in plan: |dx| and |dy| each within the tolerance.
	virtual bool IsEqual2D(const CadPoint& other, double tolerance) const;
	virtual double Distance2D(const CadPoint& other) const;
	// Sphere test: the 3D distance within the tolerance.
	virtual bool IsEqual(const CadPoint& other, double tolerance) const;
	virtual double Distance(const CadPoint& other) const;
	// Plan direction to the other point, in [0, 2*pi).
	virtual double AngleTo(const CadPoint& other) const;
	// Angle above the plan to the other point, in [-pi/2, pi/2].
	virtual double ElevationAngleTo(const CadPoint& other) const;
	virtual void OffsetPolar(double radius, double angle, double elevation);
	virtual void OffsetPolar(double radius, double angle);

protected:
	double x;
	double y;
	double z;
};

// Defined here so that a caller whose point is a plain CadPoint can have the call inlined (the compiler
// guesses the target and keeps the virtual call for derived points).
// Each row's products are summed left to right, (m0*x + m1*y) + m2*z, in either form below. The SSE2
// form does the x and y products of a row in one multiply: reloading the matrix for every point (a
// store to the point might change it, as far as the compiler knows) then costs three loads, not nine.
inline CadPoint& CadPoint::operator*=(const Matrix3x3& matrix)
{
	const double* m = matrix.Data();
#if defined(__SSE2__)
	// The x and y products of each row in one multiply; the first two rows' sums are then
	// formed side by side, (m0 x + m1 y) + m2 z and (m3 x + m4 y) + m5 z, in the order below.
	const __m128d xy = _mm_loadu_pd(&x);
	const __m128d zz = _mm_load1_pd(&z);
	const __m128d r0 = _mm_mul_pd(_mm_loadu_pd(m), xy);
	const __m128d r1 = _mm_mul_pd(_mm_loadu_pd(m + 3), xy);
	const __m128d r2 = _mm_mul_pd(_mm_loadu_pd(m + 6), xy);
	const __m128d sums = _mm_add_pd(_mm_unpacklo_pd(r0, r1), _mm_unpackhi_pd(r0, r1));
	const __m128d nxy = _mm_add_pd(sums, _mm_mul_pd(_mm_loadh_pd(_mm_load_sd(m + 2), m + 5), zz));
	__m128d nz = _mm_add_sd(r2, _mm_unpackhi_pd(r2, r2));
	nz = _mm_add_sd(nz, _mm_mul_sd(_mm_load_sd(m + 8), zz));
	_mm_storeu_pd(&x, nxy);
	_mm_store_sd(&z, nz);
#else
	const double px = x, py = y, pz = z;
	const double nx = m[0] * px + m[1] * py + m[2] * pz;
	const double ny = m[3] * px + m[4] * py + m[5] * pz;
	const double nz = m[6] * px + m[7] * py + m[8] * pz;
	x = nx;
	y = ny;
	z = nz;
#endif
	return *this;
}

}  // namespace morvanix
