// An axis-aligned box of two corner points. Construction and the setters keep the corners as given;
// Normalise and the operations that say so put them in order.
#pragma once

#include "framework/geometry/basics/CadPoint.h"
#include "framework/geometry/basics/PositionCodes.h"
#include "platform/api/GeometryRecords.h"
#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/HostNew.h"

namespace morvanix {

class Vector3;

// Classifications answer Containment:: codes: 1 outside, 4 at a corner, 16 otherwise inside (a point
// on a face or an edge that is not a corner included).
class Cube : public GS::HostAllocated {
public:
	// Both corners at the origin.
	Cube() = default;
	Cube(const CadPoint& min, const CadPoint& max) : min(min), max(max) {}
	Cube(double x1, double y1, double z1, double x2, double y2, double z2) : min(x1, y1, z1), max(x2, y2, z2) {}
	// From the origin to (width, depth, 0).
	Cube(double width, double depth) : min(), max(width, depth, 0.0) {}
	// The host's plan box (xMin, yMin, xMax, yMax), z = 0.
	explicit Cube(const double (&box)[4]);
	explicit Cube(const HostBox2D& box);
	// x1, y1, z1, x2, y2, z2.
	explicit Cube(const double (&corners)[6]);
	// The host's 3D box: xMin, yMin, xMax, yMax, zMin, zMax.
	explicit Cube(const HostBox3D& box);
	Cube(const Cube& other) = default;
	Cube& operator=(const Cube& other) = default;
	// Boxes are handed out by pointer and deleted through Cube*.
	virtual ~Cube() = default;

	Cube operator+(const Vector3& offset) const;
	Cube& operator+=(const Vector3& offset);
	Cube operator-(const Vector3& offset) const;
	Cube& operator-=(const Vector3& offset);

	virtual CadPoint& Min() { return min; }
	virtual const CadPoint& Min() const { return min; }
	virtual CadPoint& Max() { return max; }
	virtual const CadPoint& Max() const { return max; }
	virtual CadPoint GetCentre() const;
	// Normalises, then one of the nine plan anchors row by row from the lower left (0 lower left,
	// 4 centre, 8 upper right); the index wraps modulo 3 per axis, z is min.z.
	virtual CadPoint GetAnchor(UInt16 index);
	// Axis 0 width, 1 depth, 2 height; any other axis throws std::out_of_range (empty message).
	virtual double GetSize(Int32 axis) const;
	virtual double GetWidth() const;
	virtual double GetDepth() const;
	virtual double GetHeight() const;
	virtual double GetMaxSize() const;
	virtual void SetMin(const CadPoint& point);
	virtual void SetMax(const CadPoint& point);
	virtual void MoveCentreTo(const CadPoint& point);
	virtual void Include(const Cube& other);
	// Normalises, then widens each axis to hold the point.
	virtual void Include(const CadPoint& point);
	virtual void Normalise();
	virtual void ScaleAboutCentre(double factor);
	// Normalises, then moves every face out by the margin.
	virtual void Grow(double margin);
	virtual bool operator==(const Cube& other) const;
	virtual bool operator!=(const Cube& other) const;
	virtual Cube operator+(const CadPoint& offset) const;
	virtual Cube& operator+=(const CadPoint& offset);
	virtual Cube operator-(const CadPoint& offset) const;
	virtual Cube& operator-=(const CadPoint& offset);
	virtual Cube operator*(double factor) const;
	// Scales both corners about the origin.
	virtual Cube& operator*=(double factor);
	// Normalises, then min.x, min.y, max.x, max.y; answers out.
	virtual double* GetBox2D(double (&out)[4]);
	// Corners compared as stored (min with min, max with max); the fixed tolerance 1e-5 whatever is passed.
	virtual bool IsEqual(const Cube& other, double tolerance) const;
	virtual UInt32 ClassifyPoint(const CadPoint& point, double tolerance) const;
	// The fixed tolerance 1e-5 whatever is passed.
	virtual bool IsEqual2D(const Cube& other, double tolerance) const;
	virtual UInt32 ClassifyPoint2D(const CadPoint& point, double tolerance) const;
	// None of the other box's plan corners lies outside this one (fixed tolerance 1e-5).
	virtual bool Contains2D(const Cube& other, double tolerance) const;
	// The plan extents overlap by more than 1e-5 on both axes; boxes that only touch do not overlap.
	virtual bool Overlaps2D(const Cube& other, double tolerance) const;
	virtual double GetArea2D() const;
	virtual double GetVolume() const;

	void GetBox2D(HostBox2D& out);

protected:
	CadPoint min;
	CadPoint max;
};

}  // namespace morvanix
