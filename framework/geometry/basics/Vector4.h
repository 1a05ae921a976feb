// A 3D vector with a fourth, homogeneous component w.
#pragma once

#include "framework/geometry/basics/Vector3.h"

namespace morvanix {

class CadPoint;
class Line;
class Matrix4x4;

class Vector4 {
public:
	Vector4() : x(0.0), y(0.0), z(0.0), w(0.0) {}
	Vector4(double x, double y, double z, double w) : x(x), y(y), z(z), w(w) {}
	// Three doubles given by address: w is 1 as for the other point-like constructors.
	Vector4(const double& x, const double& y, const double& z) : x(x), y(y), z(z), w(1.0) {}
	explicit Vector4(const double* xyz) : x(xyz[0]), y(xyz[1]), z(xyz[2]), w(1.0) {}
	explicit Vector4(const CadPoint& point);
	explicit Vector4(const Line& line);
	explicit Vector4(const Vector3& vector) : x(vector.GetX()), y(vector.GetY()), z(vector.GetZ()), w(1.0) {}
	Vector4(const Vector4& other) = default;
	virtual ~Vector4() = default;

	Vector4& operator=(const Vector4& other) = default;
	Vector4& operator=(const CadPoint& point);
	Vector4& operator=(const Line& line);
	Vector4& operator=(const double* xyz);
	Vector4& operator=(const Vector3& vector);

	// Sums and differences over x, y and z; w stays that of the left operand.
	Vector4& operator+=(const Vector4& other);
	Vector4& operator-=(const Vector4& other);
	Vector4 operator+(const Vector4& other) const;
	Vector4 operator-(const Vector4& other) const;
	// Scales all four components.
	Vector4& operator*=(double factor);
	Vector4 operator*(double factor) const;
	Vector4& operator*=(const Matrix4x4& matrix);
	Vector4 operator*(const Matrix4x4& matrix) const;

	double GetX() const { return x; }
	double GetY() const { return y; }
	double GetZ() const { return z; }
	double GetW() const { return w; }
	double& X() { return x; }
	double& Y() { return y; }
	double& Z() { return z; }
	double& W() { return w; }

	CadPoint ToCadPoint() const;

	// Over x, y and z only.
	double GetLength() const;
	double Dot(const Vector4& other) const;
	Vector4 Cross(const Vector4& other) const;
	double AngleBetween(const Vector4& other) const;
	// All four divided by the length of (x, y, z), when that is above 0.
	Vector4 GetUnit() const;
	bool IsZero(double tolerance) const;
	// No test for zero vectors: a zero vector is parallel and perpendicular to anything.
	bool IsParallel(const Vector4& other, double tolerance) const;
	bool IsPerpendicular(const Vector4& other, double tolerance) const;
	// Over all four components.
	bool AgreesInSign(const Vector4& other, double tolerance) const;

private:
	double x;
	double y;
	double z;
	double w;
};

}  // namespace morvanix
