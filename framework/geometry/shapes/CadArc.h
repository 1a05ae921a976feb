// A circular arc in space: centre, axis of its plane, radius and a signed span from a start angle.
#pragma once

#include <memory>

#include "framework/geometry/basics/CadPoint.h"
#include "framework/geometry/polygons/PolyPoint.h"
#include "framework/geometry/basics/Vector3.h"
#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/HostNew.h"

namespace morvanix {

class Cube;
class IntersectList;
class Leveller;
class Line;
class Matrix3x3;
class Plane;

// Position codes of a point against an arc (single bits, so that the list masks apply).
namespace ArcPosition {
constexpr UInt32 Invalid = 0;  // the arc is not valid, or the point is off its plane
constexpr UInt32 Outside = 1;
constexpr UInt32 AtStart = 2;
constexpr UInt32 OnArc = 4;
constexpr UInt32 AtEnd = 8;
constexpr UInt32 Inside = 16;
constexpr UInt32 OnCircle = 32;  // on the circle beyond the arc's span
}  // namespace ArcPosition

// Angles are measured in the frame in which the arc lies flat (a Leveller built from the axis); for the
// axis (0, 0, 1) that frame is the plan itself. The sweep is positive counter-clockwise seen from the
// tip of the axis; the end angle is start + sweep, not reduced.
class CadArc : public GS::HostAllocated {
public:
	// Centre at the origin, axis (0, 0, 1), radius, start and sweep 0.
	CadArc();
	CadArc(const CadPoint& centre, double radius, double sweep, double startAngle, const Vector3& axis);
	// In plan, from the direction of a to that of b about the centre, turning the given way (a sweep of
	// 0 stays 0).
	CadArc(const CadPoint& centre, const CadPoint& a, const CadPoint& b, bool clockwise);
	// The arc of a polygon edge from start to end, whose edge value is the sweep.
	CadArc(const CadPoint& start, const PolyPoint& end);
	// The arc from start through the middle point to end; empty for collinear points.
	CadArc(const CadPoint& start, const CadPoint& through, const CadPoint& end);
	CadArc(const CadArc& other) = default;
	CadArc& operator=(const CadArc& other) = default;
	virtual ~CadArc() = default;

	virtual CadArc* Clone() const;
	virtual CadPoint& Centre() { return centre; }
	virtual const CadPoint& Centre() const { return centre; }
	virtual const Vector3& Axis() const { return axis; }
	virtual CadPoint GetStartPoint() const;
	// The end point carries the sweep as its edge value and id 0.
	virtual PolyPoint GetEndPoint() const;
	virtual double GetRadius() const { return radius; }
	virtual double GetStartAngle() const { return startAngle; }
	virtual double GetSweepAngle() const { return sweep; }
	virtual double GetEndAngle() const { return startAngle + sweep; }
	// Holds its place among the virtual operations, before IsValid; a plain arc answers 0.0.
	virtual double Reserved() const { return 0.0; }
	// 1.0 when radius and span exceed the tolerance and the axis is not zero, else 0.0.
	virtual double IsValid(double tolerance) const;
	// The plane through the centre with the axis as normal; the default plane for a zero axis.
	virtual Plane GetPlane() const;
	// Only arcs in horizontal planes have bounds: null otherwise.
	virtual std::unique_ptr<Cube> GetBounds() const;
	// Sector (or, with segment, the part cut off by the chord) area; signed by the sweep.
	virtual double GetArea(bool segment, bool isSigned) const;
	virtual void SetAxis(const Vector3& value) { axis = value; }
	virtual void SetRadius(double value) { radius = value; }
	virtual void AddToRadius(double delta) { radius += delta; }
	virtual void SetStartAngle(double value) { startAngle = value; }
	virtual void SetSweepAngle(double value) { sweep = value; }
	virtual void SetEndAngle(double value) { sweep = value - startAngle; }
	// Turns the arc about its axis.
	virtual void RotateStart(double delta) { startAngle += delta; }
	virtual bool operator==(const CadArc& other) const;
	virtual bool operator!=(const CadArc& other) const;
	virtual CadArc operator+(const CadPoint& offset) const;
	virtual CadArc& operator+=(const CadPoint& offset);
	virtual CadArc operator-(const CadPoint& offset) const;
	virtual CadArc& operator-=(const CadPoint& offset);
	virtual CadArc operator*(const Matrix3x3& matrix) const;
	virtual CadArc operator*(double factor) const;
	// Centre, start point and axis go through the matrix; the start angle is found again from the moved
	// start point, and a mirroring matrix reverses the sweep.
	virtual CadArc& operator*=(const Matrix3x3& matrix);
	virtual CadArc& operator*=(double factor);
	virtual CadPoint GetMidPoint() const;
	virtual Int32 IntersectPlane(const Plane& plane, IntersectList& list, double tolerance) const;
	virtual double GetLength() const;
	virtual bool IsEqual(const CadArc& other, double tolerance) const;
	// The arc point nearest to the point in space (the counterpart of ClosestPoint2D).
	virtual CadPoint ClosestPoint(const CadPoint& point, double tolerance) const;
	// The point of the full circle nearest to the point.
	virtual CadPoint ProjectPoint(const CadPoint& point, double tolerance) const;
	virtual Int32 IntersectArc(const CadArc& other, IntersectList& list, double tolerance) const;
	virtual Int32 IntersectLine(const Line& line, IntersectList& list, double tolerance) const;
	virtual UInt32 ClassifyPoint(const CadPoint& point, double tolerance) const;
	// Concentric and coplanar.
	virtual bool IsParallel(const CadArc& other, double tolerance) const;
	virtual bool IsInDisc(const CadPoint& point, double tolerance) const;
	virtual bool IsSameCircle(const CadArc& other, double tolerance) const;
	virtual bool IsEqual2D(const CadArc& other, double tolerance) const;
	virtual double GetLength2D() const;
	virtual CadPoint ProjectPoint2D(const CadPoint& point, double tolerance) const;
	virtual CadPoint ClosestPoint2D(const CadPoint& point, double tolerance) const;
	virtual Int32 IntersectArc2D(const CadArc& other, IntersectList& list, double tolerance) const;
	virtual Int32 IntersectLine2D(const Line& line, IntersectList& list, double tolerance) const;
	virtual UInt32 ClassifyPoint2D(const CadPoint& point, double tolerance) const;
	// Centres equal in plan.
	virtual bool IsParallel2D(const CadArc& other, double tolerance) const;
	// Inside the circle or on the arc.
	virtual bool ContainsPoint2D(const CadPoint& point, double tolerance) const;
	virtual bool IsSameCircle2D(const CadArc& other, double tolerance) const;
	virtual void MoveCentrePolar(double distance, double angle);
	virtual void MoveCentrePolar3D(double distance, double angle, double elevation);
	// Same points, opposite direction.
	virtual void Reverse();
	// The frame in which this arc lies flat.
	virtual void SetUpLeveller(Leveller& leveller, double tolerance) const;
	// Offer the crossing at the point to the list, with the codes of the given arc and line (or second
	// arc) for the operands whose filters ask for them; true when the list kept it.
	virtual bool AddLineIntersection(const CadPoint& point, const CadArc& arc, const Line& line, IntersectList& list,
									 double tolerance) const;
	virtual bool AddArcIntersection(const CadPoint& point, const CadArc& arc, const CadArc& other,
									IntersectList& list, double tolerance) const;
	// The crossings of two arcs in one plane, and of the arc with a line in its plane.
	virtual Int32 IntersectCoplanarArc(const CadArc& other, IntersectList& list, double tolerance) const;
	virtual Int32 IntersectCoplanarLine(const Line& line, IntersectList& list, double tolerance) const;

	// True when the axis is (0, 0, +z) exactly: the levelled frame is the plan itself.
	bool IsPlanArc() const { return axis.GetX() == 0.0 && axis.GetY() == 0.0 && axis.GetZ() > 0.0; }
	// The point on the circle at the angle (in the arc's frame).
	CadPoint GetPointAt(double angle) const;

protected:
	CadPoint centre;
	Vector3 axis;
	double radius;
	double startAngle;
	double sweep;
};

}  // namespace morvanix
