// An infinite plane in space: the points p with n·p = d.
#pragma once

#include <memory>

#include "framework/geometry/basics/PositionCodes.h"
#include "framework/geometry/basics/Vector3.h"
#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/HostNew.h"

namespace morvanix {

class CadPoint;
class Cube;
class InterPoint;
class Line;
class Matrix3x3;
class Matrix4x4;

// Planes made from a point or an offset keep n at unit length, so that d is the signed distance from
// the origin; the constructor from a normal alone and SetNormal keep the vector as given.
// ClassifyPoint answers Side:: codes: 1 on the negative side, 4 on the plane, 16 on the side n points to.
class Plane : public GS::HostAllocated {
public:
	// The plane z = 0.
	Plane() : offset(0.0), normal(0.0, 0.0, 1.0) {}
	// d = 0; a normal no longer than 1e-5 becomes (0, 0, 1).
	explicit Plane(const Vector3& normal);
	Plane(double offset, const Vector3& normal);
	Plane(const CadPoint& point, const Vector3& normal);
	Plane(const Plane& other) = default;
	Plane& operator=(const Plane& other) = default;
	virtual ~Plane() = default;

	// None when the normal is zero within 1e-5.
	static std::unique_ptr<Plane> Create(const CadPoint& point, const Vector3& normal);
	static std::unique_ptr<Plane> Create(double offset, const Vector3& normal);
	// The normal (p1 - p2) x (p3 - p2); none when the points are collinear or coincide.
	static std::unique_ptr<Plane> Create(const CadPoint& p1, const CadPoint& p2, const CadPoint& p3);

	const Vector3& GetNormal() const { return normal; }
	double GetOffset() const { return offset; }
	// Ignored when zero within 1e-5; d stays.
	void SetNormal(const Vector3& vector);
	UInt32 ClassifyPoint(const CadPoint& point, double tolerance) const;
	// Signed, positive on the side n points to.
	double Distance(const CadPoint& point) const;
	CadPoint ProjectPoint(const CadPoint& point) const;
	bool IsParallel(const Plane& other, double tolerance) const;
	// The crossing with the infinite carrier of the line (both codes 0); none when the line runs
	// parallel to the plane or has no length.
	std::unique_ptr<InterPoint> IntersectLine(const Line& line, double tolerance) const;
	// A line along the intersection, its direction n x n' (not of unit length); none for parallel planes.
	std::unique_ptr<Line> Intersect(const Plane& other) const;
	// Height at the plan position of the point; the point's own z on a vertical plane.
	double GetZAt(const CadPoint& point, double tolerance) const;
	// The corners of the box do not all lie on one side (fixed tolerance 1e-5 whatever is passed).
	bool Cuts(const Cube& box, double tolerance) const;

	Plane operator+(const Vector3& offset) const;
	Plane& operator+=(const Vector3& offset);

	virtual Plane operator+(const CadPoint& offset) const;
	virtual Plane& operator+=(const CadPoint& offset);
	virtual Plane operator*(const Matrix4x4& matrix) const;
	virtual Plane operator*(const Matrix3x3& matrix) const;
	virtual Plane operator*(double factor) const;
	// The normal goes through the matrix's linear part only, so a translation moves just the plane.
	virtual Plane& operator*=(const Matrix4x4& matrix);
	virtual Plane& operator*=(const Matrix3x3& matrix);
	// About the origin; a negative factor reverses the normal, so that the sides are kept.
	virtual Plane& operator*=(double factor);

private:
	bool IntersectAt(const Line& line, double tolerance, CadPoint& out) const;
	// The plane through the point with the normal made unit length.
	void Through(const CadPoint& point, const Vector3& newNormal);

	double offset;
	Vector3 normal;
};

}  // namespace morvanix
