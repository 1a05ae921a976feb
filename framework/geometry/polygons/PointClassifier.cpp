#include "framework/geometry/polygons/PointClassifier.h"

#include <algorithm>
#include <cmath>

#include "framework/geometry/shapes/CadArc.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/polygons/ContourTracer.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/shapes/IntersectList.h"
#include "framework/geometry/shapes/Line.h"
#include "framework/geometry/shapes/LinearEquation.h"
#include "framework/geometry/polygons/PolyEdge.h"

namespace morvanix {

namespace {

constexpr double Tol = GeometryTolerance;

// The ray direction that bisects the widest gap between the straight edges' directions (mod pi);
// among gaps equal within 1e-5 the first wins.
double RayDirection(std::vector<double>& angles)
{
	if (angles.empty())
		return 0.0;
	angles.push_back(Pi);
	std::sort(angles.begin(), angles.end());
	double previous = 0.0;
	double widest = 0.0;
	double direction = 0.0;
	for (double a : angles) {
		const double gap = a - previous;
		if (gap - widest > Tol) {
			widest = gap;
			direction = previous + gap * 0.5;
		}
		previous = a;
	}
	return direction;
}

// A ray meeting an arc edge inside its span crosses it, unless it only grazes the circle: the line's
// two points on the circle then coincide (one point offered, or two merged by the list's pruning).
bool GrazesArc(const CadPolygon& contour, Int32 end, const LinearEquation& ray, double tolerance)
{
	const PolyPoint& vertex = *contour.GetVertex(end);
	if (!vertex.IsArc())
		return false;
	const CadArc arc(*contour.GetVertex(end - 1), vertex);
	const double r = arc.GetRadius();
	const double d = ray.Distance(arc.Centre());
	return r - d <= 0.01 * std::fabs(tolerance) || r * r - d * d <= 0.25 * Tol * Tol;
}

}  // namespace

PointClassifier::PointClassifier(const CadPolygon& polygon)
	: polygon(polygon), bounds(polygon.GetBounds()), direction(0.0), rayLength(0.0)
{
	auto edge = [](const CadPolygon& contour, Int32 label, Int32 end) {
		const PolyPoint* a = contour.GetVertex(end - 1);
		const PolyPoint* b = contour.GetVertex(end);
		return Edge{&contour,
					a,
					b,
					label,
					end,
					std::min(a->GetX(), b->GetX()),
					std::min(a->GetY(), b->GetY()),
					std::max(a->GetX(), b->GetX()),
					std::max(a->GetY(), b->GetY())};
	};
	std::vector<double> angles;
	const std::size_t total = static_cast<std::size_t>(polygon.GetTotalVertexCount(false));
	boundaryEdges.reserve(total);
	rayEdges.reserve(total);
	angles.reserve(total);
	// The holes from the last to the first, then the outer contour; each from its last vertex down.
	for (Int32 k = polygon.GetSubPolygonCount(); k >= 0; --k) {
		const CadPolygon* contour = ContourTracer::GetContour(polygon, k);
		if (contour == nullptr)
			continue;
		for (Int32 i = contour->GetCount() - 1; i >= 0; --i) {
			boundaryEdges.push_back(edge(*contour, k, i));
			const Edge& e = boundaryEdges.back();
			if (!e.end->IsArc())
				angles.push_back(std::fmod(e.start->AngleTo(*e.end), Pi));
		}
	}
	direction = RayDirection(angles);
	if (bounds != nullptr)
		rayLength = 2.0 * bounds->Min().Distance2D(bounds->Max());

	// The line intersection walk: the outer contour, then the holes from the last to the first; the
	// closing edge of a closed contour first, then the edges ending at the last vertex down to 1.
	auto walk = [&](const CadPolygon& contour, Int32 label) {
		const Int32 n = contour.GetCount();
		if (n < 2)
			return;
		for (Int32 k = contour.IsClosed() ? n : n - 1; k >= 1; --k)
			rayEdges.push_back(edge(contour, label, k == n ? 0 : k));
	};
	if (polygon.GetCount() >= 2) {
		walk(polygon, 0);
		for (Int32 j = polygon.GetSubPolygonCount() - 1; j >= 0; --j)
			walk(*polygon.GetSubPolygon(j), 1 + j);
	}
}

void PointClassifier::IntersectRay(const CadPoint& origin, const CadPoint& far, IntersectList& list,
								   double tolerance) const
{
	// A straight edge that lies wholly on one side of the ray's line, behind its start or beyond its
	// end, farther than any accepted point could be, adds nothing and is skipped.
	const Line ray(origin, far);
	const double margin = 4.0 * std::max(std::fabs(tolerance), Tol);
	const double dx = std::cos(direction);
	const double dy = std::sin(direction);
	const double length = ray.GetLength2D();
	auto across = [&](const CadPoint& v) { return dx * (v.GetY() - origin.GetY()) - dy * (v.GetX() - origin.GetX()); };
	auto along = [&](const CadPoint& v) { return dx * (v.GetX() - origin.GetX()) + dy * (v.GetY() - origin.GetY()); };
	Intercept& filter = list.GetFilter(0);
	for (const Edge& e : rayEdges) {
		filter.index = e.index;
		filter.subIndex = e.label;
		if (e.end->IsArc()) {
			CadArc(*e.start, *e.end).IntersectLine(ray, list, tolerance);
			continue;
		}
		const double sa = across(*e.start), sb = across(*e.end);
		if ((sa > margin && sb > margin) || (sa < -margin && sb < -margin))
			continue;
		const double ta = along(*e.start), tb = along(*e.end);
		if ((ta < -margin && tb < -margin) || (ta > length + margin && tb > length + margin))
			continue;
		Line(*e.start, *e.end).Intersect(ray, list, tolerance);
	}
	filter.index = 0;
	filter.subIndex = 0;
}

Int32 PointClassifier::Classify(const CadPoint& point, double tolerance) const
{
	if (bounds == nullptr || bounds->ClassifyPoint2D(point, tolerance) == Containment::Outside)
		return Containment::Outside;

	// On an edge of any contour: the boundary. A point at or between a straight edge's ends lies
	// within its box.
	const double near = 2.0 * std::fabs(tolerance) + 1e-12;
	for (const Edge& e : boundaryEdges) {
		if (e.end->IsArc()) {
			if ((PolyEdge(*e.start, *e.end).ClassifyPoint2D(point, tolerance) & Position::OnSegment) != 0)
				return Containment::Boundary;
			continue;
		}
		if (point.GetX() < e.minX - near || point.GetX() > e.maxX + near || point.GetY() < e.minY - near ||
			point.GetY() > e.maxY + near)
			continue;
		if ((Line(*e.start, *e.end).ClassifyPoint2D(point, tolerance) & Position::OnSegment) != 0)
			return Containment::Boundary;
	}

	CadPoint far(point);
	far.OffsetPolar(rayLength, direction);
	IntersectList list(Intercept(Position::OnSegment, 0, 0), Intercept(Position::OnSegment, 0, 0));
	IntersectRay(point, far, list, tolerance);
	list.Prune(Tol);
	if (list.IsEmpty())
		return Containment::Outside;

	LinearEquation equation;
	const bool haveEquation = LinearEquation::Make(point, far, equation);
	UInt32 count = 0;
	for (const InterPoint* entry : list) {
		if (entry->GetPosition(1) == Position::AtStart)
			return Containment::Boundary;
		const Intercept& at = entry->GetIntercept(0);
		const CadPolygon* contour = ContourTracer::GetContour(polygon, at.subIndex);
		if ((at.position & Position::AtEndPoint) == 0) {
			// Within an edge: a crossing, unless the ray only grazes an arc there.
			if (!(haveEquation && contour != nullptr && GrazesArc(*contour, at.index, equation, tolerance)))
				++count;
			continue;
		}
		if (!haveEquation || contour == nullptr) {
			++count;
			continue;
		}
		const Int32 vertex = at.position == Position::AtStart ? at.index - 1 : at.index;
		if (!ContourTracer::IsVertexTouching(*contour, vertex, equation, Tol))
			++count;
	}
	return (count & 1u) != 0 ? Containment::Inside : Containment::Outside;
}

}  // namespace morvanix
