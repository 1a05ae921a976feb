// Where a point lies against a polygon's area, and the segment, containment and overlap predicates
// built on it.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/polygons/ContourTracer.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/shapes/IntersectList.h"
#include "framework/geometry/shapes/Line.h"
#include "framework/geometry/shapes/LinearEquation.h"
#include "framework/geometry/polygons/PointClassifier.h"
#include "framework/geometry/polygons/PolyEdge.h"

namespace morvanix {

namespace {

constexpr double Tol = GeometryTolerance;

// The contours in the order the classification walks them: the holes from the last to the first, then
// the outer contour.
template <class Visit>
bool AnyContour(const CadPolygon& polygon, Visit visit)
{
	for (Int32 k = polygon.GetSubPolygonCount(); k >= 0; --k) {
		const CadPolygon* contour = ContourTracer::GetContour(polygon, k);
		if (contour != nullptr && visit(*contour, k))
			return true;
	}
	return false;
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
		for (Int32 i = n - 1; i >= 0; --i) {
			if (test(PolyEdge(*contour.GetVertex(i - 1), *contour.GetVertex(i)).GetMidPoint()))
				return true;
		}
		return false;
	});
}

}  // namespace

Int32 CadPolygon::ClassifyPoint(const CadPoint& point, double tolerance) const
{
	return PointClassifier::ClassifyOnce(*this, point, tolerance);
}

bool CadPolygon::IsInsideOrOn(const CadPoint& point, double tolerance) const
{
	const Int32 code = ClassifyPoint(point, tolerance);
	return code == Containment::Inside || code == Containment::Boundary;
}

bool CadPolygon::EntersInterior(const Line& segment, double tolerance) const
{
	IntersectList list(Intercept(Position::OnSegment, 0, 0), Intercept(Position::OnSegment, 0, 0));
	IntersectLine(segment, list, tolerance);
	list.Append(new InterPoint(segment.Start(), Position::Between, Position::AtStart));
	list.Append(new InterPoint(segment.End(), Position::Between, Position::AtEnd));

	// Ordered by the position along the segment: a strict order, unlike coordinates with a tolerance.
	const double dx = segment.End().GetX() - segment.Start().GetX();
	const double dy = segment.End().GetY() - segment.Start().GetY();
	std::vector<std::pair<double, const InterPoint*>> points;
	points.reserve(list.GetCount());
	for (const InterPoint* entry : list) {
		const double along = (entry->GetX() - segment.Start().GetX()) * dx + (entry->GetY() - segment.Start().GetY()) * dy;
		points.emplace_back(along, entry);
	}
	std::stable_sort(points.begin(), points.end(),
					 [](const auto& a, const auto& b) { return a.first < b.first; });

	const PointClassifier classifier(*this);
	const InterPoint* previous = points.front().second;
	for (const auto& item : points) {
		const InterPoint& p = *item.second;
		if (p != *previous) {
			const CadPoint middle = (*previous + p) / 2.0;
			if (classifier.Classify(middle, Tol) == Containment::Inside)
				return true;
		}
		previous = &p;
	}
	return false;
}

bool CadPolygon::Contains(const CadPolygon& other, double tolerance) const
{
	const std::unique_ptr<Cube> box = GetBounds();
	const std::unique_ptr<Cube> otherBox = other.GetBounds();
	if (box == nullptr || otherBox == nullptr || !box->Contains2D(*otherBox, Tol))
		return false;
	const PointClassifier mine(*this);
	if (AnyVertex(other, [&](const CadPoint& p) { return mine.Classify(p, tolerance) == Containment::Outside; }))
		return false;
	const PointClassifier theirs(other);
	if (AnyVertex(*this, [&](const CadPoint& p) { return theirs.Classify(p, tolerance) == Containment::Inside; }))
		return false;

	std::unique_ptr<CadPolygon> self(Clone());
	std::unique_ptr<CadPolygon> that(other.Clone());
	IntersectList list(Intercept(Position::OnSegment, 0, 0), Intercept(Position::OnSegment, 0, 0));
	// Every crossing becomes a vertex of both clones, so each edge lies wholly on one side.
	ContourTracer::IntersectContours(*self, *that, list, tolerance);

	bool someInside = false;
	const bool someOutside = AnyEdgeMidpoint(*that, false, [&](const CadPoint& m) {
		const Int32 code = mine.Classify(m, tolerance);
		someInside = someInside || code == Containment::Inside;
		return code == Containment::Outside;
	});
	if (someOutside)
		return false;
	if (someInside)
		return true;
	// The outline runs along this polygon's boundary: contained when it covers this outline too, and
	// no edge of this polygon (of a hole touching the outline, say) runs through its interior. The
	// outlines need not cross for that: coincident arcs of one circle meet nowhere.
	if (AnyEdgeMidpoint(*self, false,
						[&](const CadPoint& m) { return theirs.Classify(m, tolerance) == Containment::Inside; }))
		return false;
	return !AnyEdgeMidpoint(*self, true,
							[&](const CadPoint& m) { return theirs.Classify(m, tolerance) == Containment::Outside; });
}

bool CadPolygon::Overlaps(const CadPolygon& other, double tolerance) const
{
	const std::unique_ptr<Cube> box = GetBounds();
	const std::unique_ptr<Cube> otherBox = other.GetBounds();
	if (box == nullptr || otherBox == nullptr || !box->Overlaps2D(*otherBox, Tol))
		return false;
	{
		const PointClassifier mine(*this);
		const PointClassifier theirs(other);
		if (AnyVertex(other, [&](const CadPoint& p) { return mine.Classify(p, tolerance) == Containment::Inside; }) ||
			AnyVertex(*this, [&](const CadPoint& p) { return theirs.Classify(p, tolerance) == Containment::Inside; }))
			return true;
	}

	std::unique_ptr<CadPolygon> self(Clone());
	std::unique_ptr<CadPolygon> that(other.Clone());
	IntersectList list(Intercept(Position::OnSegment, 0, 0), Intercept(Position::OnSegment, 0, 0));
	const bool outerCross = ContourTracer::IntersectContours(*self, *that, list, tolerance);
	if (!list.IsEmpty())
		return true;

	// Mid points of each outline's edges against the other: any inside is an overlap; the outlines
	// coincide when none lies outside either and the outer contours met.
	const PointClassifier selfClassifier(*self);
	const PointClassifier thatClassifier(*that);
	bool allOnBoundary = true;
	auto test = [&](const PointClassifier& against) {
		return [&against, &allOnBoundary, tolerance](const CadPoint& m) {
			const Int32 code = against.Classify(m, tolerance);
			if (code == Containment::Outside)
				allOnBoundary = false;
			return code == Containment::Inside;
		};
	};
	if (AnyEdgeMidpoint(*that, false, test(selfClassifier)) || AnyEdgeMidpoint(*self, false, test(thatClassifier)))
		return true;
	// Coincident outlines share their area, unless there is none. Arcs of one circle never cross,
	// so the outlines' meeting is no test for them.
	return allOnBoundary && (outerCross || std::fabs(self->GetArea(true, false)) > Tol);
}

}  // namespace morvanix
