// Point classification against one polygon, prepared once for many points: the box and the edges are
// taken from the polygon when the classifier is made.
#pragma once

#include <memory>
#include <vector>

#include "framework/geometry/shapes/Cube.h"
#include "framework/geometry/polygons/PolyPoint.h"
#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class CadPolygon;

// Answers what CadPolygon::ClassifyPoint answers (1 outside, 4 on the boundary, 16 inside) as long as
// the polygon is not changed; it reads the polygon's vertices in place.
//
// A point within the tolerance of an edge is on the boundary. Any other point is inside when a ray
// from it crosses the outlines an odd number of times, every crossing of every edge counted: the ray
// runs to the right (+x), a vertex counts as above it only when its y is greater, and an arc edge
// crosses as often as its chord, once more when the point lies between chord and arc. Each test is
// a comparison or the sign of one orientation, so that the count is that of an exact computation for
// any point clear of the boundary, however close crossings of different edges lie.
class PointClassifier {
public:
	explicit PointClassifier(const CadPolygon& polygon);
	PointClassifier(const PointClassifier&) = delete;
	PointClassifier& operator=(const PointClassifier&) = delete;

	Int32 Classify(const CadPoint& point, double tolerance) const;

private:
	struct Edge {
		const PolyPoint* start;
		const PolyPoint* end;
		double minX, minY, maxX, maxY;
	};
	struct ArcPart {
		double centreX, centreY, radius;
		bool bulgesRight;  // the arc lies right of its chord (a positive sweep)
		bool usable;       // a circle to go by
	};

	bool OnBoundary(const CadPoint& point, double tolerance) const;
	bool CrossingParity(double x, double y) const;

	std::unique_ptr<Cube> bounds;
	// Every edge of every contour: the holes from the last to the first, then the outer contour, each
	// from its last vertex down. Arc edges have their circle in arcs, in the same order.
	std::vector<Edge> edges;
	std::vector<UInt32> arcEdges;
	std::vector<ArcPart> arcs;
};

}  // namespace morvanix
