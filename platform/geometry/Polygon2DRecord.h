// Inside the geometry module: checked access to a Polygon2DData record and the arc geometry its
// functions share.
#pragma once

#include <vector>

#include "platform/geometry/Polygon2DData.h"

namespace Geometry::Record {

constexpr double Tolerance = 1e-5;

inline bool IsArcAngle(double angle)
{
	return angle > Tolerance || angle < -Tolerance;
}

template <class T>
T* Items(GSHandle handle)
{
	return reinterpret_cast<T*>(*handle);
}

// True when the counts, the handle sizes, the contour ends (rising, the last one ending the
// coordinates, each contour at least two coordinates) and the arcs (an edge inside one contour) all
// fit together, so that reading any element named by the record stays inside its handle.
bool IsWellFormed(const Polygon2DData& data);

// The first and last coordinate of contour c (1-based) of a well-formed record.
struct ContourRange {
	Int32 first;
	Int32 last;
};
ContourRange GetContour(const Polygon2DData& data, Int32 contour);

// The angle of every edge j (from coordinate j to j + 1) by j, 0.0 for straight ones; an edge named
// by several arc records takes the last one. Size nVertices + 1.
std::vector<double> EdgeAngles(const Polygon2DData& data);

// The circle of an arc edge from p to q with the signed central angle; false when the arc has no
// usable circle (its ends coincide, or a full turn).
struct Circle {
	HostCoord2D centre;
	double radius;
};
bool ArcCircle(const HostCoord2D& p, const HostCoord2D& q, double angle, Circle& circle);

}  // namespace Geometry::Record
