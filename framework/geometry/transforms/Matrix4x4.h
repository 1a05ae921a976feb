// A 4x4 matrix of doubles, row-major: the host's 3D transformations and the 3D views' projections.
#pragma once

#include "platform/api/GeometryRecords.h"
#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class Matrix3x3;

class Matrix4x4 {
public:
	// The zero matrix.
	Matrix4x4();
	Matrix4x4(double m00, double m01, double m02, double m03, double m10, double m11, double m12, double m13,
			  double m20, double m21, double m22, double m23, double m30, double m31, double m32, double m33);
	// The host's 3x4 transformation fills rows 0 to 2; row 3 becomes (0, 0, 0, 1).
	explicit Matrix4x4(const double* tmx12);
	explicit Matrix4x4(const HostTransform3x4& transform);
	Matrix4x4(const Matrix4x4& other) = default;
	virtual ~Matrix4x4() = default;

	static Matrix4x4 Identity();
	static Matrix4x4 Scale(double sx, double sy, double sz);
	// The z rotation turns counter-clockwise by the angle; the x and y rotations turn by minus the angle
	// (the transposes of the 3x3 ones), as the 3D views expect.
	static Matrix4x4 RotationX(double angle);
	static Matrix4x4 RotationY(double angle);
	static Matrix4x4 RotationZ(double angle);

	void ToArray12(double* tmx12) const;
	void ToArray12(HostTransform3x4& transform) const;

	Matrix4x4& operator=(const Matrix4x4& other) = default;
	// Throws std::out_of_range (empty message) for an index above 3.
	double& At(UInt16 row, UInt16 column);
	const double& At(UInt16 row, UInt16 column) const;
	// Every element pair within 1e-6.
	bool IsEqual(const Matrix4x4& other) const;
	bool operator==(const Matrix4x4& other) const { return IsEqual(other); }
	bool operator!=(const Matrix4x4& other) const { return !IsEqual(other); }
	// this x other.
	Matrix4x4 Multiply(const Matrix4x4& other) const;
	Matrix4x4& operator*=(const Matrix4x4& other);
	// The matrix left without that row and column.
	Matrix3x3 GetMinor(UInt16 row, UInt16 column) const;
	double GetDeterminant() const;
	// A matrix whose determinant is within 1e-5 of 0 inverts to the identity.
	Matrix4x4 GetInverse() const;
	void MakeIdentity();

	// The sixteen elements row by row, unchecked, for the hot paths.
	const double* Data() const { return m; }
	double* Data() { return m; }

private:
	double m[16];
};

}  // namespace morvanix
