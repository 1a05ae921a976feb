// One polygon edge: a start point and the end vertex whose edge value is the edge's angle.
#pragma once

#include "framework/geometry/basics/CadPoint.h"
#include "framework/geometry/polygons/PolyPoint.h"
#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/HostNew.h"

namespace morvanix {

class CadArc;
class IntersectList;
class Line;
class Matrix3x3;

// The edge is an arc exactly when |angle| > 1e-5; every question is then answered by its CadArc,
// otherwise by the Line from start to end. Position codes are those of Line or CadArc.
class PolyEdge : public GS::HostAllocated {
public:
	PolyEdge(const CadPoint& start, const PolyPoint& end) : start(start), end(end) {}
	PolyEdge(const PolyEdge& other) = default;
	PolyEdge& operator=(const PolyEdge& other) = default;
	virtual ~PolyEdge() = default;

	virtual const CadPoint& Start() const { return start; }
	virtual CadPoint& Start() { return start; }
	virtual const PolyPoint& End() const { return end; }
	virtual PolyPoint& End() { return end; }
	// Moves the start onto the carrier (line or circle) at the point's projection; see the source.
	virtual void MoveStart(const CadPoint& point, bool extendOnly, double unused);
	virtual void MoveEnd(const CadPoint& point, double unused);
	virtual double GetAngle() const { return end.GetAngle(); }
	// 0.0 for a straight edge.
	virtual double GetRadius() const;
	virtual void SetZ(double z);
	virtual bool operator==(const PolyEdge& other) const;
	virtual bool operator!=(const PolyEdge& other) const;
	virtual PolyEdge operator+(const CadPoint& offset) const;
	virtual PolyEdge& operator+=(const CadPoint& offset);
	virtual PolyEdge operator-(const CadPoint& offset) const;
	virtual PolyEdge& operator-=(const CadPoint& offset);
	virtual PolyEdge operator*(const Matrix3x3& matrix) const;
	virtual PolyEdge operator*(double factor) const;
	// Both points through the matrix; a mirroring matrix negates the angle so that the arc keeps its shape.
	virtual PolyEdge& operator*=(const Matrix3x3& matrix);
	virtual PolyEdge& operator*=(double factor);
	// Positive distances move the edge to its left.
	virtual void Offset(double distance);
	virtual void SnapEndpoint(const CadPoint& point, bool atEnd);
	// Moves the end along the edge by the length (negative shortens); an arc stops at a full turn.
	virtual void Lengthen(double length);
	// Cuts the edge at the point: this edge keeps the part at the kept side, rest gets the other part.
	virtual void Split(const CadPoint& point, PolyEdge& rest, bool keepStartSide);
	virtual double GetChordAngle() const;
	virtual double GetElevationAngle() const;
	virtual double GetStartTangent() const;
	virtual double GetEndTangent() const;
	// The arc's centre, or the mid point of a straight edge.
	virtual CadPoint GetCentre() const;
	virtual CadPoint GetMidPoint() const;
	// The area between an arc edge and its chord; 0.0 for a straight edge.
	virtual double GetSegmentArea(bool isSigned) const;
	// Same end points in the same order (any angle), or swapped with the opposite angle.
	virtual bool IsEqual(const PolyEdge& other, double tolerance) const;
	virtual double GetChordLength() const;
	virtual CadPoint ProjectPoint(const CadPoint& point, double tolerance) const;
	virtual CadPoint ClosestPoint(const CadPoint& point, double tolerance) const;
	virtual Int32 Intersect(const PolyEdge& other, IntersectList& list, double tolerance) const;
	virtual UInt32 ClassifyPoint(const CadPoint& point, double tolerance) const;
	virtual bool IsParallel(const PolyEdge& other, double tolerance) const;
	virtual bool ContainsPoint(const CadPoint& point, double tolerance) const;
	virtual bool IsCollinear(const PolyEdge& other, double tolerance) const;
	virtual bool IsEqual2D(const PolyEdge& other, double tolerance) const;
	virtual double GetChordLength2D() const;
	virtual CadPoint ProjectPoint2D(const CadPoint& point, double tolerance) const;
	virtual CadPoint ClosestPoint2D(const CadPoint& point, double tolerance) const;
	virtual Int32 Intersect2D(const PolyEdge& other, IntersectList& list, double tolerance) const;
	virtual UInt32 ClassifyPoint2D(const CadPoint& point, double tolerance) const;
	virtual bool IsParallel2D(const PolyEdge& other, double tolerance) const;
	virtual bool ContainsPoint2D(const CadPoint& point, double tolerance) const;
	virtual bool IsCollinear2D(const PolyEdge& other, double tolerance) const;
	// This edge starts where the previous one ends and leaves in the direction it arrives.
	virtual bool IsSmoothContinuation(const PolyEdge& previous, double unused, double tolerance) const;
	virtual void MovePolar(double distance, double angle);
	virtual void MoveSpherical(double distance, double angle, double elevation);
	// Swaps the end points and negates the angle: the same edge walked the other way.
	virtual void Reverse();

	bool IsArc() const { return end.IsArc(); }
	CadArc GetArc() const;
	Line GetLine() const;

	// True when the matrix reverses the orientation of the plan: the test the polygon transform uses.
	static bool MirrorsPlan(const Matrix3x3& matrix);

private:
	// Replaces the edge by the arc's start point and end point.
	void SetFromArc(const CadArc& arc);

	CadPoint start;
	PolyPoint end;
};

void swap(PolyEdge& a, PolyEdge& b);

}  // namespace morvanix
