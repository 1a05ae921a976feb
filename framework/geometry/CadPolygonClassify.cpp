// Where a point lies against a polygon's area, and the segment, containment and overlap predicates
// built on it.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "framework/geometry/CadArc.h"
#include "framework/geometry/CadPolygon.h"
#include "framework/geometry/ContourTracer.h"
#include "framework/geometry/Cube.h"
#include "framework/geometry/GeometryConstants.h"
#include "framework/geometry/IntersectList.h"
#include "framework/geometry/Line.h"
#include "framework/geometry/LinearEquation.h"
#include "framework/geometry/PolyEdge.h"

namespace morvanix {

namespace {

constexpr double Tol = GeometryTolerance;

// The contours in the order the classification walks them: the holes from the last to the first, then
// the outer contour.
template <class Visit>
bool AnyContour(const CadPolygon& polygon, Visit visit)
{
	// The walk stops at the first contour whose visit returns true, and a null contour is skipped.
	// Index 0 is the outer contour, so a polygon without holes is visited once.
	for (Int32 k = polygon.GetSubPolygonCount(); k >= 0; --k) {
		const CadPolygon* contour = ContourTracer::GetContour(polygon, k);
		if (contour != nullptr && visit(*contour, k))
			return true;
	}
	return false;
}

// The ray direction that bisects the widest gap between the straight edges' directions (mod pi).
double RayDirection(std::vector<double>& angles)
{
	// Without straight edges no direction has to be avoided, so a horizontal ray will do.
	if (angles.empty())
		return 0.0;
	// Pi closes the last gap, as 0 opens the first. With edges at 0 and pi/2 the gaps are 0, pi/2
	// and pi/2, and the direction is pi/4.
	angles.push_back(Pi);
	std::sort(angles.begin(), angles.end());
	double previous = 0.0;
	double widest = 0.0;
	double direction = 0.0;
	for (double a : angles) {
		const double gap = a - previous;
		// The tolerance lets the first of several equally wide gaps win, whatever the rounding of
		// the later ones.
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
	// The ray cuts a chord whose half length squared is r * r - d * d, so the second test holds
	// when the whole chord is no longer than Tol. With r = 5 and d = 3 the half chord is 4 and the
	// ray crosses; with d = 5 it is 0 and the ray grazes.
	return r - d <= 0.01 * std::fabs(tolerance) || r * r - d * d <= 0.25 * Tol * Tol;
}

// Every vertex of every contour of the polygon.
template <class Test>
bool AnyVertex(const CadPolygon& polygon, Test test)
{
	return AnyContour(polygon, [&](const CadPolygon& contour, Int32) {
		for (const PolyPoint* vertex : contour) {
			if (test(*vertex))
				return true;
		}
		return false;
	});
}

// The mid point of every edge of every contour (or of the outer contour only).
template <class Test>
bool AnyEdgeMidpoint(const CadPolygon& polygon, bool outerOnly, Test test)
{
	return AnyContour(polygon, [&](const CadPolygon& contour, Int32 k) {
		if (outerOnly && k != 0)
			return false;
		const Int32 n = contour.GetCount();
		// Edge i runs from vertex i - 1 to vertex i, so i = 0 asks for vertex -1 as the start of
		// its edge.
		for (Int32 i = n - 1; i >= 0; --i) {
			if (test(PolyEdge(*contour.GetVertex(i - 1), *contour.GetVertex(i)).GetMidPoint()))
				return true;
		}
		return false;
	});
}

}  // namespace

// Tries the cheap answers first: outside the bounds, then on an edge. For what remains it sends a
// ray beyond the polygon and counts the crossings over all contours, an odd count meaning inside.
// A point in a hole meets the hole and the outer contour once each, which makes 2 and so outside.
Int32 CadPolygon::ClassifyPoint(const CadPoint& point, double tolerance) const
{
	const std::unique_ptr<Cube> bounds = GetBounds();
	if (bounds == nullptr)
		return Containment::Outside;
	if (bounds->ClassifyPoint2D(point, tolerance) == Containment::Outside)
		return Containment::Outside;

	std::vector<double> angles;
	angles.reserve(static_cast<std::size_t>(GetTotalVertexCount(false)));
	const bool onBoundary = AnyContour(*this, [&](const CadPolygon& contour, Int32) {
		const Int32 n = contour.GetCount();
		for (Int32 i = n - 1; i >= 0; --i) {
			const PolyEdge edge(*contour.GetVertex(i - 1), *contour.GetVertex(i));
			if ((edge.ClassifyPoint2D(point, tolerance) & Position::OnSegment) != 0)
				return true;
			// Opposite directions lie on the same line, hence the modulo Pi. An arc has no single
			// direction to avoid; rays that merely graze one are sorted out by GrazesArc in the
			// count.
			if (!edge.IsArc())
				angles.push_back(std::fmod(edge.GetChordAngle(), Pi));
		}
		return false;
	});
	if (onBoundary)
		return Containment::Boundary;

	const double direction = RayDirection(angles);
	CadPoint far(point);
	// No point of the box is farther than its diagonal from another, so twice the diagonal ends
	// the ray outside. A box of 3 by 4 gives a ray of length 10.
	far.OffsetPolar(2.0 * bounds->Min().Distance2D(bounds->Max()), direction);
	const Line ray(point, far);

	IntersectList list(Intercept(Position::OnSegment, 0, 0), Intercept(Position::OnSegment, 0, 0));
	IntersectLine(ray, list, tolerance);
	// A ray through a vertex can meet both edges that share it. One entry must remain, or the
	// vertex would count twice and turn the parity.
	list.Prune(Tol);
	if (list.IsEmpty())
		return Containment::Outside;

	LinearEquation equation;
	const bool haveEquation = LinearEquation::Make(point, far, equation);
	UInt32 count = 0;
	for (const InterPoint* entry : list) {
		// Operand 1 is the ray and operand 0 the polygon's edge. A hit at the ray's start is the
		// tested point itself, so it lies on a contour.
		if (entry->GetPosition(1) == Position::AtStart)
			return Containment::Boundary;
		const Intercept& edge = entry->GetIntercept(0);
		const CadPolygon* contour = ContourTracer::GetContour(*this, edge.subIndex);
		if ((edge.position & Position::AtEndPoint) == 0) {
			if (!(haveEquation && contour != nullptr && GrazesArc(*contour, edge.index, equation, tolerance)))
				++count;
			continue;
		}
		// Without the equation or the contour a touch can't be told from a crossing, so the hit
		// counts as a crossing.
		if (!haveEquation || contour == nullptr) {
			++count;
			continue;
		}
		// An edge is known by the index of its end vertex, so a hit at its start belongs to the
		// vertex before.
		const Int32 vertex = edge.position == Position::AtStart ? edge.index - 1 : edge.index;
		if (!ContourTracer::IsVertexTouching(*contour, vertex, equation, Tol))
			++count;
	}
	return (count & 1u) != 0 ? Containment::Inside : Containment::Outside;
}

bool CadPolygon::IsInsideOrOn(const CadPoint& point, double tolerance) const
{
	const Int32 code = ClassifyPoint(point, tolerance);
	return code == Containment::Inside || code == Containment::Boundary;
}

// Cuts the segment at its intersections with the contours and classifies the middle of each piece.
// A piece between two neighbouring cuts doesn't change sides, so one point decides for all of it.
bool CadPolygon::EntersInterior(const Line& segment, double tolerance) const
{
	IntersectList list(Intercept(Position::OnSegment, 0, 0), Intercept(Position::OnSegment, 0, 0));
	IntersectLine(segment, list, tolerance);
	// Both ends are appended directly, past the filters. They bound the first and last pieces and
	// keep the sorted points from being empty, which front() below relies on.
	list.Append(new InterPoint(segment.Start(), Position::Between, Position::AtStart));
	list.Append(new InterPoint(segment.End(), Position::Between, Position::AtEnd));

	// Ordered by the position along the segment: a strict order, unlike coordinates with a tolerance.
	const double dx = segment.End().GetX() - segment.Start().GetX();
	const double dy = segment.End().GetY() - segment.Start().GetY();
	std::vector<std::pair<double, const InterPoint*>> points;
	points.reserve(list.GetCount());
	for (const InterPoint* entry : list) {
		// The projection on the segment is left multiplied by its length, since only the order
		// matters. From (0, 0) to (4, 0), a cut at x = 1 gives 4 and the end gives 16.
		const double along = (entry->GetX() - segment.Start().GetX()) * dx + (entry->GetY() - segment.Start().GetY()) * dy;
		points.emplace_back(along, entry);
	}
	std::stable_sort(points.begin(), points.end(),
					 [](const auto& a, const auto& b) { return a.first < b.first; });

	const InterPoint* previous = points.front().second;
	for (const auto& item : points) {
		const InterPoint& p = *item.second;
		// Coinciding points enclose no piece. The first point is compared with itself and so
		// passes without a test.
		if (p != *previous) {
			const CadPoint middle = (*previous + p) / 2.0;
			// Boundary is not enough: a segment running along an edge does not enter the interior.
			if (ClassifyPoint(middle, Tol) == Containment::Inside)
				return true;
		}
		previous = &p;
	}
	return false;
}

// Rules out by box and by vertices first, then judges the edges by their midpoints. The vertices
// alone can't decide, since an edge between two vertices inside may still leave a concave polygon.
bool CadPolygon::Contains(const CadPolygon& other, double tolerance) const
{
	const std::unique_ptr<Cube> box = GetBounds();
	const std::unique_ptr<Cube> otherBox = other.GetBounds();
	if (box == nullptr || otherBox == nullptr || !box->Contains2D(*otherBox, Tol))
		return false;
	if (AnyVertex(other, [&](const CadPoint& p) { return !IsInsideOrOn(p, tolerance); }))
		return false;
	// A vertex of this polygon strictly inside the other means that this boundary, perhaps a
	// hole's, runs through the other's area.
	if (AnyVertex(*this, [&](const CadPoint& p) { return other.ClassifyPoint(p, tolerance) == Containment::Inside; }))
		return false;

	// The intersection works on copies, which leaves both operands as they were; the midpoints
	// below are taken from the copies.
	std::unique_ptr<CadPolygon> self(Clone());
	std::unique_ptr<CadPolygon> that(other.Clone());
	IntersectList list(Intercept(Position::OnSegment, 0, 0), Intercept(Position::OnSegment, 0, 0));
	const bool outerCross = ContourTracer::IntersectContours(*self, *that, list, tolerance);

	bool someInside = false;
	const bool someOutside = AnyEdgeMidpoint(*that, false, [&](const CadPoint& m) {
		const Int32 code = ClassifyPoint(m, tolerance);
		// The search ends early only on a midpoint outside, and then the result is false whatever
		// someInside holds.
		someInside = someInside || code == Containment::Inside;
		return code == Containment::Outside;
	});
	if (someOutside)
		return false;
	if (someInside)
		return true;
	// From here every midpoint of the other lies on this boundary, as with two equal squares. The
	// answer then rests on the outer contours: this one must not leave the other.
	if (!outerCross)
		return false;
	return !AnyEdgeMidpoint(*self, true,
							[&](const CadPoint& m) { return other.ClassifyPoint(m, tolerance) == Containment::Outside; });
}

bool CadPolygon::Overlaps(const CadPolygon& other, double tolerance) const
{
	const std::unique_ptr<Cube> box = GetBounds();
	const std::unique_ptr<Cube> otherBox = other.GetBounds();
	if (box == nullptr || otherBox == nullptr || !box->Overlaps2D(*otherBox, Tol))
		return false;
	// One vertex strictly inside either polygon settles it. Two bars crossing as a plus have no
	// such vertex and need the intersection below.
	if (AnyVertex(other, [&](const CadPoint& p) { return ClassifyPoint(p, tolerance) == Containment::Inside; }) ||
		AnyVertex(*this, [&](const CadPoint& p) { return other.ClassifyPoint(p, tolerance) == Containment::Inside; }))
		return true;

	std::unique_ptr<CadPolygon> self(Clone());
	std::unique_ptr<CadPolygon> that(other.Clone());
	IntersectList list(Intercept(Position::OnSegment, 0, 0), Intercept(Position::OnSegment, 0, 0));
	const bool outerCross = ContourTracer::IntersectContours(*self, *that, list, tolerance);
	if (!list.IsEmpty())
		return true;

	// Cleared by a midpoint outside. An inside midpoint ends the search with true, so a flag still
	// set after both searches means that all midpoints lay on the boundary.
	bool allOnBoundary = true;
	auto test = [&](const CadPolygon& against) {
		return [&against, &allOnBoundary, tolerance](const CadPoint& m) {
			const Int32 code = against.ClassifyPoint(m, tolerance);
			if (code == Containment::Outside)
				allOnBoundary = false;
			return code == Containment::Inside;
		};
	};
	if (AnyEdgeMidpoint(*that, false, test(*self)) || AnyEdgeMidpoint(*self, false, test(*that)))
		return true;
	return allOnBoundary && outerCross;
}

}  // namespace morvanix
