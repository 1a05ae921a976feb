// Small builders shared by the polygon tests.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/polygons/PolyPoint.h"

namespace morvanix::testing {

// A vertex as written in a table: plan position, edge value, optional id and height.
struct V {
	double x;
	double y;
	double angle = 0.0;
	Int32 id = 0;
	double z = 0.0;
};

inline void Fill(CadPolygon& polygon, std::initializer_list<V> vertices)
{
	for (const V& v : vertices)
		polygon.Append(new PolyPoint(CadPoint(v.x, v.y, v.z), v.angle, v.id));
}

inline void Fill(CadPolygon& polygon, const std::vector<V>& vertices)
{
	for (const V& v : vertices)
		polygon.Append(new PolyPoint(CadPoint(v.x, v.y, v.z), v.angle, v.id));
}

inline CadPolygon Make(std::initializer_list<V> vertices, bool closed = true)
{
	CadPolygon polygon(0, 0, closed);
	Fill(polygon, vertices);
	return polygon;
}

inline CadPolygon Make(const std::vector<V>& vertices, bool closed = true)
{
	CadPolygon polygon(0, 0, closed);
	Fill(polygon, vertices);
	return polygon;
}

// Adds a hole with the given vertices and answers it.
inline CadPolygon* AddHole(CadPolygon& polygon, std::initializer_list<V> vertices)
{
	CadPolygon* hole = polygon.AddSubPolygon();
	Fill(*hole, vertices);
	return hole;
}

// The axis-aligned square with its lower left corner at (x, y), counter-clockwise.
inline std::vector<V> Square(double x, double y, double side)
{
	return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
}

}  // namespace morvanix::testing
