// Point classification against one polygon, prepared once for many points: the box, the ray direction
// and the edges are taken from the polygon when the classifier is made.
#pragma once

#include <memory>
#include <vector>

#include "framework/geometry/shapes/Cube.h"
#include "framework/geometry/polygons/PolyPoint.h"
#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class CadPolygon;
class IntersectList;

// Answers what CadPolygon::ClassifyPoint answers (1 outside, 4 on the boundary, 16 inside) as long as
// the polygon is not changed; it reads the polygon's vertices in place.
class PointClassifier {
public:
	explicit PointClassifier(const CadPolygon& polygon);
	PointClassifier(const PointClassifier&) = delete;
	PointClassifier& operator=(const PointClassifier&) = delete;

	Int32 Classify(const CadPoint& point, double tolerance) const;

private:
	struct Edge {
		const CadPolygon* contour;
		const PolyPoint* start;
		const PolyPoint* end;
		Int32 label;  // contour number: 0 outer, n sub-polygon n - 1
		Int32 index;  // the end vertex
		double minX, minY, maxX, maxY;
	};

	void IntersectRay(const CadPoint& origin, const CadPoint& far, IntersectList& list, double tolerance) const;

	const CadPolygon& polygon;
	std::unique_ptr<Cube> bounds;
	// Every edge of every contour in the order the boundary test takes them, and the edges the ray meets
	// in the order of the polygon's own line intersection walk.
	std::vector<Edge> boundaryEdges;
	std::vector<Edge> rayEdges;
	double direction;
	double rayLength;
};

}  // namespace morvanix
