// A direction or displacement in 3D; multiplied by matrices as a column.
#pragma once

#include "platform/api/GeometryRecords.h"

namespace morvanix {

class CadPoint;
class Line;
class Matrix3x3;
class Matrix4x4;

class Vector3 {
public:
	Vector3() : x(0.0), y(0.0), z(0.0) {}
	Vector3(double x, double y, double z) : x(x), y(y), z(z) {}
	explicit Vector3(const double* xyz) : x(xyz[0]), y(xyz[1]), z(xyz[2]) {}
	explicit Vector3(const HostCoord3D& coord) : x(coord.x), y(coord.y), z(coord.z) {}
	explicit Vector3(const CadPoint& point);
	// The line's end minus its start.
	explicit Vector3(const Line& line);
	Vector3(const Vector3& other) = default;
	virtual ~Vector3() = default;

	Vector3& operator=(const Vector3& other) = default;
	Vector3& operator=(const double* xyz);
	Vector3& operator=(const CadPoint& point);
	Vector3& operator=(const Line& line);

	Vector3& operator+=(const Vector3& other);
	Vector3& operator-=(const Vector3& other);
	Vector3& operator*=(double factor);
	Vector3 operator+(const Vector3& other) const;
	Vector3 operator-(const Vector3& other) const;
	Vector3 operator*(double factor) const;
	Vector3& operator*=(const Matrix3x3& matrix);
	Vector3 operator*(const Matrix3x3& matrix) const;
	// As (x, y, z, 1); the first three components of the product are kept, not divided by w.
	Vector3& operator*=(const Matrix4x4& matrix);
	Vector3 operator*(const Matrix4x4& matrix) const;

	double GetX() const { return x; }
	double GetY() const { return y; }
	double GetZ() const { return z; }
	double& X() { return x; }
	double& Y() { return y; }
	double& Z() { return z; }

	CadPoint ToPoint() const;
	void ToArray(double* xyz) const;

	double GetLength() const;
	double Dot(const Vector3& other) const;
	Vector3 Cross(const Vector3& other) const;
	// Plan direction in [0, 2*pi) and elevation in [-pi/2, pi/2], as seen from the origin.
	double GetAngle() const;
	double GetElevationAngle() const;
	// In [0, pi]; 0 when either vector is no longer than 1e-5.
	double AngleBetween(const Vector3& other) const;
	// Divided by its length; the zero vector stays as it is.
	Vector3 GetUnit() const;
	bool IsZero(double tolerance) const;
	// A zero vector is neither parallel nor perpendicular to anything.
	bool IsParallel(const Vector3& other, double tolerance) const;
	bool IsPerpendicular(const Vector3& other, double tolerance) const;
	// No component points against the other's by more than the tolerance.
	bool AgreesInSign(const Vector3& other, double tolerance) const;

private:
	double x;
	double y;
	double z;
};

}  // namespace morvanix
