#include "framework/geometry/polygons/PointClassifier.h"

#include <algorithm>
#include <cmath>

#include "framework/geometry/shapes/CadArc.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/polygons/ContourTracer.h"
#include "framework/geometry/shapes/Line.h"
#include "framework/geometry/polygons/PolyEdge.h"

namespace morvanix {

namespace {

// The side of (px, py) against the line from a to b: +1 left, -1 right. A point on the line counts as
// moved right by a hair, then up by a far smaller one, as the ray's rules move it. The direction is
// scaled to at most 1 first, so that no product overflows.
int Orientation(double ax, double ay, double bx, double by, double px, double py)
{
	const double scale = std::max(std::fabs(bx - ax), std::fabs(by - ay));
	if (!(scale > 0.0) || !std::isfinite(scale))
		return 0;
	const double ux = (bx - ax) / scale;
	const double uy = (by - ay) / scale;
	const double o = ux * (py - ay) - uy * (px - ax);
	if (o > 0.0)
		return 1;
	if (o < 0.0)
		return -1;
	if (uy != 0.0)
		return uy > 0.0 ? -1 : 1;
	return ux > 0.0 ? 1 : -1;
}

}  // namespace

PointClassifier::PointClassifier(const CadPolygon& polygon) : bounds(polygon.GetBounds())
{
	const std::size_t total = static_cast<std::size_t>(polygon.GetTotalVertexCount(false));
	edges.reserve(total);
	// The holes from the last to the first, then the outer contour; each from its last vertex down.
	for (Int32 k = polygon.GetSubPolygonCount(); k >= 0; --k) {
		const CadPolygon* contour = ContourTracer::GetContour(polygon, k);
		if (contour == nullptr)
			continue;
		for (Int32 i = contour->GetCount() - 1; i >= 0; --i) {
			const PolyPoint* a = contour->GetVertex(i - 1);
			const PolyPoint* b = contour->GetVertex(i);
			edges.push_back(Edge{a, b, std::min(a->GetX(), b->GetX()), std::min(a->GetY(), b->GetY()),
								 std::max(a->GetX(), b->GetX()), std::max(a->GetY(), b->GetY())});
			if (b->IsArc()) {
				const CadArc arc(*a, *b);
				const double r = arc.GetRadius();
				arcEdges.push_back(static_cast<UInt32>(edges.size() - 1));
				arcs.push_back(ArcPart{arc.Centre().GetX(), arc.Centre().GetY(), r, b->GetAngle() > 0.0,
									   r > 0.0 && std::isfinite(r)});
			}
		}
	}
}

bool PointClassifier::OnBoundary(const CadPoint& point, double tolerance) const
{
	// A point at or between a straight edge's ends lies within its box.
	const double near = 2.0 * std::fabs(tolerance) + 1e-12;
	for (const Edge& e : edges) {
		if (e.end->IsArc()) {
			if ((PolyEdge(*e.start, *e.end).ClassifyPoint2D(point, tolerance) & Position::OnSegment) != 0)
				return true;
			continue;
		}
		if (point.GetX() < e.minX - near || point.GetX() > e.maxX + near || point.GetY() < e.minY - near ||
			point.GetY() > e.maxY + near)
			continue;
		if ((Line(*e.start, *e.end).ClassifyPoint2D(point, tolerance) & Position::OnSegment) != 0)
			return true;
	}
	return false;
}

bool PointClassifier::CrossingParity(double x, double y) const
{
	bool odd = false;
	std::size_t nextArc = 0;
	for (std::size_t k = 0; k < edges.size(); ++k) {
		const Edge& e = edges[k];
		const bool isArc = nextArc < arcEdges.size() && arcEdges[nextArc] == k;
		const bool startAbove = e.start->GetY() > y;
		const bool endAbove = e.end->GetY() > y;
		if (!isArc) {
			if (startAbove != endAbove && e.maxX > x) {
				const int side = Orientation(e.start->GetX(), e.start->GetY(), e.end->GetX(), e.end->GetY(), x, y);
				if (endAbove ? side > 0 : side < 0)
					odd = !odd;
			}
			continue;
		}
		const ArcPart& arc = arcs[nextArc++];
		const double dx = arc.usable ? (x - arc.centreX) / arc.radius : 0.0;
		const double dy = arc.usable ? (y - arc.centreY) / arc.radius : 0.0;
		const bool inCircle = arc.usable && dx * dx + dy * dy < 1.0;
		if (startAbove == endAbove && !inCircle)
			continue;
		const int side = Orientation(e.start->GetX(), e.start->GetY(), e.end->GetX(), e.end->GetY(), x, y);
		if (startAbove != endAbove && (endAbove ? side > 0 : side < 0))
			odd = !odd;
		if (inCircle && (arc.bulgesRight ? side < 0 : side > 0))
			odd = !odd;
	}
	return odd;
}

Int32 PointClassifier::Classify(const CadPoint& point, double tolerance) const
{
	if (bounds == nullptr || bounds->ClassifyPoint2D(point, tolerance) == Containment::Outside)
		return Containment::Outside;
	if (OnBoundary(point, tolerance))
		return Containment::Boundary;
	return CrossingParity(point.GetX(), point.GetY()) ? Containment::Inside : Containment::Outside;
}

}  // namespace morvanix
