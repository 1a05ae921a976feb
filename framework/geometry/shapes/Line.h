// A straight segment in 3D from a start point to an end point, with plan (2D) and space (3D) forms of
// its measurements, classifications, projections and intersections.
#pragma once

#include "framework/geometry/basics/CadPoint.h"
#include "framework/geometry/basics/PositionCodes.h"
#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/HostNew.h"

namespace morvanix {

class IntersectList;
class Matrix3x3;
class Vector3;

// A zero-length line is legal; every operation answers it with a neutral result (code 0, the start
// point, false, angle 0). Classifications answer Position:: codes: 16 before the start, 2 at the
// start, 4 between, 8 at the end, 1 beyond the end, 0 off the line.
class Line : public GS::HostAllocated {
public:
	// Both points at the origin.
	Line() = default;
	Line(const CadPoint& start, const CadPoint& end) : start(start), end(end) {}
	// The end is the start moved by the distance in the plan direction.
	Line(const CadPoint& start, double distance, double angle);
	// (c0, c1, z) to (c2, c3, z).
	Line(const double (&coords)[4], double z);
	Line(const Line& other) = default;
	Line& operator=(const Line& other) = default;
	virtual ~Line() = default;

	// (c0, c1, 0) to (c2, c3, 0).
	void Set2D(const double (&coords)[4]);
	// Moves the end by the distance along the line's direction.
	void Extend(double distance);
	// The crossing of the two infinite lines in plan (z = 0); false, out untouched, when either has no
	// plan length or they are parallel.
	bool IntersectInfinite2D(const Line& other, CadPoint& out, double tolerance) const;

	// Offsets by a vector, as by a point with its coordinates.
	Line operator+(const Vector3& offset) const;
	Line& operator+=(const Vector3& offset);
	Line operator-(const Vector3& offset) const;
	Line& operator-=(const Vector3& offset);

	virtual CadPoint& Start() { return start; }
	virtual const CadPoint& Start() const { return start; }
	virtual CadPoint& End() { return end; }
	virtual const CadPoint& End() const { return end; }
	// Same end points in either order within 1e-5.
	virtual bool operator==(const Line& other) const;
	virtual bool operator!=(const Line& other) const;
	virtual Line operator+(const CadPoint& offset) const;
	virtual Line& operator+=(const CadPoint& offset);
	virtual Line operator-(const CadPoint& offset) const;
	virtual Line& operator-=(const CadPoint& offset);
	virtual Line operator*(const Matrix3x3& matrix) const;
	virtual Line operator*(double factor) const;
	virtual Line& operator*=(const Matrix3x3& matrix);
	virtual Line& operator*=(double factor);
	// Start x, start y, end x, end y; answers out.
	virtual double* GetCoords2D(double (&out)[4]) const;
	// Plan direction in [0, 2*pi).
	virtual double GetAngle() const;
	virtual double GetElevationAngle() const;
	// Between the two directions, in [0, pi]; 0 when either is shorter than 1e-5.
	virtual double AngleTo(const Line& other) const;
	virtual CadPoint GetMidPoint() const;
	// Height of the line at the plan position of the point.
	virtual double GetZAt(const CadPoint& point) const;
	// Same end points in either order; the fixed tolerance 1e-5 whatever is passed.
	virtual bool IsEqual(const Line& other, double tolerance) const;
	virtual double GetLength() const;
	// Foot of the perpendicular on the infinite line; the start when there is none.
	virtual CadPoint ProjectPoint(const CadPoint& point, double tolerance) const;
	// Nearest point of the segment.
	virtual CadPoint ClosestPoint(const CadPoint& point, double tolerance) const;
	// The crossing of two lines in space offered to the list (its z the mean of the two heights);
	// false when they are parallel, pass each other, or the list rejects the point.
	virtual bool Intersect(const Line& other, IntersectList& list, double tolerance) const;
	virtual UInt32 ClassifyPoint(const CadPoint& point, double tolerance) const;
	// A zero-length line (1e-5) is parallel to any line; the fixed tolerance 1e-5 whatever is passed.
	virtual bool IsParallel(const Line& other, double tolerance) const;
	virtual bool Contains(const CadPoint& point, double tolerance) const;
	virtual bool IsCollinear(const Line& other, double tolerance) const;
	// The fixed tolerance 1e-5 whatever is passed.
	virtual bool IsEqual2D(const Line& other, double tolerance) const;
	virtual double GetLength2D() const;
	// other.GetAngle() - GetAngle() folded into [0, 2*pi).
	virtual double TurnAngle(const Line& other) const;
	virtual CadPoint ProjectPoint2D(const CadPoint& point, double tolerance) const;
	virtual CadPoint ClosestPoint2D(const CadPoint& point, double tolerance) const;
	// The crossing of the two infinite lines in plan (z = 0) offered to the list, with this line's and
	// the other's codes for the operands whose filters ask for them.
	virtual bool Intersect2D(const Line& other, IntersectList& list, double tolerance) const;
	virtual UInt32 ClassifyPoint2D(const CadPoint& point, double tolerance) const;
	virtual bool IsParallel2D(const Line& other, double tolerance) const;
	virtual bool Contains2D(const CadPoint& point, double tolerance) const;
	virtual bool IsCollinear2D(const Line& other, double tolerance) const;
	virtual void MovePolar(double distance, double angle);
	virtual void MoveSpherical(double distance, double angle, double elevation);
	virtual void Reverse();

protected:
	CadPoint start;
	CadPoint end;
};

}  // namespace morvanix
