// A 3x3 matrix of doubles, row-major; vectors and points are multiplied as columns.
#pragma once

#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class Matrix3x3 {
public:
	// The zero matrix.
	Matrix3x3();
	Matrix3x3(double m00, double m01, double m02, double m10, double m11, double m12, double m20, double m21,
			  double m22);
	Matrix3x3(const Matrix3x3& other) = default;
	virtual ~Matrix3x3() = default;

	static Matrix3x3 Identity();
	static Matrix3x3 Scale(double sx, double sy, double sz);
	// Each turns counter-clockwise by the angle about its axis.
	static Matrix3x3 RotationX(double angle);
	static Matrix3x3 RotationY(double angle);
	static Matrix3x3 RotationZ(double angle);

	Matrix3x3& operator=(const Matrix3x3& other) = default;
	// Throws std::out_of_range (empty message) for an index above 2.
	double& At(UInt16 row, UInt16 column);
	const double& At(UInt16 row, UInt16 column) const;
	// Every element pair within 1e-5.
	bool IsEqual(const Matrix3x3& other) const;
	bool operator==(const Matrix3x3& other) const { return IsEqual(other); }
	bool operator!=(const Matrix3x3& other) const { return !IsEqual(other); }
	// this x other.
	Matrix3x3 Multiply(const Matrix3x3& other) const;
	Matrix3x3& operator*=(const Matrix3x3& other);
	double GetDeterminant() const;
	// A singular matrix inverts to the identity.
	Matrix3x3 GetInverse() const;

	// The nine elements row by row, unchecked, for the hot paths.
	const double* Data() const { return m; }
	double* Data() { return m; }

private:
	double m[9];
};

}  // namespace morvanix
