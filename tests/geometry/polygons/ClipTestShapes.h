// Shapes and measures shared by the clipping, classification and splitting tests.
#pragma once

#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/polygons/PolyList.h"
#include "framework/geometry/polygons/PolyPoint.h"

namespace morvanix::cliptest {

struct Pt {
	double x;
	double y;
	double angle = 0.0;
};

inline std::unique_ptr<CadPolygon> Poly(const std::vector<Pt>& points)
{
	std::unique_ptr<CadPolygon> polygon(new CadPolygon(0, 0, true));
	for (const Pt& p : points)
		polygon->Append(new PolyPoint(CadPoint(p.x, p.y, 0.0), p.angle, 0));
	return polygon;
}

// Counter-clockwise rectangle.
inline std::vector<Pt> Rect(double x0, double y0, double x1, double y1)
{
	return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

inline void Hole(CadPolygon& polygon, const std::vector<Pt>& points)
{
	polygon.AddSubPolygon(Poly(points).release());
}

// The full circle of radius r about (cx, cy) as two counter-clockwise half-circle arcs.
inline std::vector<Pt> Circle(double cx, double cy, double r)
{
	return {{cx + r, cy, morvanix::Pi}, {cx - r, cy, morvanix::Pi}};
}

inline double Area(const PolyList& list)
{
	double total = 0.0;
	for (const CadPolygon* polygon : list)
		total += polygon->GetArea(true, false);
	return total;
}

inline Int32 HoleCount(const PolyList& list)
{
	Int32 holes = 0;
	for (const CadPolygon* polygon : list)
		holes += polygon->GetSubPolygonCount();
	return holes;
}

}  // namespace morvanix::cliptest
