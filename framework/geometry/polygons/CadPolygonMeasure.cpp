// Measurements and comparisons of a polygon.
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "framework/geometry/shapes/CadArc.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/polygons/PolyEdge.h"
#include "framework/geometry/polygons/PolyVector.h"

namespace morvanix {

namespace {

constexpr double Tol = GeometryTolerance;

const PolyPoint& VertexAt(const CadPolygon& contour, Int32 index)
{
	return *contour[static_cast<UInt32>(index)];
}

// Vertex k of a contour of n vertices, k in [0, 2n).
const PolyPoint& Wrapped(const CadPolygon& contour, Int32 k, Int32 n)
{
	return VertexAt(contour, k >= n ? k - n : k);
}

}  // namespace

std::unique_ptr<Cube> CadPolygon::GetBounds() const
{
	const Int32 n = GetCount();
	if (n == 0)
		return nullptr;
	std::unique_ptr<Cube> box(new Cube(VertexAt(*this, 0), VertexAt(*this, 0)));
	for (Int32 k = n - 1; k >= 0; --k) {
		const PolyPoint& vertex = VertexAt(*this, k);
		// Vertex 0 of an open polygon ends no edge: its value is no arc.
		if (vertex.IsArc() && (k != 0 || closed)) {
			const CadArc arc(*GetVertex(k - 1), vertex);
			// An arc whose ends coincide is empty: it stands for its end vertex.
			std::unique_ptr<Cube> arcBox = arc.GetRadius() > 0.0 ? arc.GetBounds() : nullptr;
			if (arcBox) {
				box->Include(*arcBox);
				continue;
			}
		}
		box->Include(static_cast<const CadPoint&>(vertex));
	}
	box->Normalise();
	return box;
}

double CadPolygon::GetPerimeter2D() const
{
	const Int32 n = GetCount();
	double length = 0.0;
	for (Int32 k = n - 1; k >= 1; --k)
		length += VertexAt(*this, k).Distance2D(VertexAt(*this, k - 1));
	if (closed && n > 1)
		length += VertexAt(*this, 0).Distance2D(VertexAt(*this, n - 1));
	return length;
}

double CadPolygon::GetPerimeter() const
{
	const Int32 n = GetCount();
	double length = 0.0;
	for (Int32 k = n - 1; k >= 1; --k)
		length += VertexAt(*this, k).Distance(VertexAt(*this, k - 1));
	if (closed && n > 1)
		length += VertexAt(*this, 0).Distance(VertexAt(*this, n - 1));
	return length;
}

Int32 CadPolygon::GetPointAtDistance(double distance, PolyPoint& out) const
{
	const Int32 n = GetCount();
	if (n == 0) {
		out = PolyPoint();
		return 0;
	}
	if (distance <= Tol) {
		out = VertexAt(*this, 0);
		return 0;
	}
	const double total = GetPerimeter();
	// A NaN distance goes to the end rather than through the walk.
	if (!(distance < total - Tol)) {
		out = VertexAt(*this, n - 1);
		return n - 1;
	}
	double remaining = distance;
	for (Int32 i = 0; remaining > Tol && i < n; ++i) {
		PolyEdge edge(VertexAt(*this, i), Wrapped(*this, i + 1, n));
		remaining -= edge.GetChordLength();
		if (remaining <= Tol) {
			edge.Lengthen(remaining);
			out = edge.End();
			return i;
		}
	}
	out = VertexAt(*this, n - 1);
	return n - 1;
}

namespace {

// Adds vertex i's arc segment (the edge from vertex i - 1) when its edge is an arc; the test of IsArc
// in one comparison (a NaN edge value is straight either way).
inline void AddSegment(double& sum, const PolyPoint& previous, const PolyPoint& current)
{
	if (std::fabs(current.GetAngle()) > 1e-5)
		sum += PolyEdge(previous, current).GetSegmentArea(true);
}

// The shoelace sum about vertex 0 (the same sum, with less cancellation far from the origin): vertex
// i's term x_i * (y_{i+1} - y_{i-1}) / 2, then its arc's segment, taken from i = n down to 1, where
// vertex n is vertex 0 with both relative coordinates 0. The vertices' coordinates are read without
// their virtual accessors, which no vertex class replaces.
double SignedShoelaceSum(PolyPoint* const* vertices, Int32 n)
{
	const PolyPoint& first = *vertices[0];
	const double x0 = first.CadPoint::GetX();
	const double y0 = first.CadPoint::GetY();
	const PolyPoint& previousOfFirst = *vertices[n - 1];
	const double nextOfFirstY = (n > 1 ? vertices[1] : vertices[0])->CadPoint::GetY() - y0;
	double sum = 0.0;
	sum += 0.0 * (nextOfFirstY - (previousOfFirst.CadPoint::GetY() - y0)) * 0.5;
	AddSegment(sum, previousOfFirst, first);
	Int32 i = n - 1;
#if defined(__SSE2__)
	// Two vertices a round, each lane doing the scalar arithmetic of its vertex; the terms are added
	// one at a time in the scalar order. Round (i, i - 1) reads vertices i - 1 and i - 2, and its
	// (y_{i-1}, y_{i-2}) are the next round's (y_{i+1}, y_i).
	const __m128d origin = _mm_set_pd(y0, x0);
	const __m128d half = _mm_set1_pd(0.5);
	__m128d current = i >= 1 ? _mm_sub_pd(_mm_set_pd(vertices[i]->CadPoint::GetY(), vertices[i]->CadPoint::GetX()), origin)
							 : _mm_setzero_pd();
	__m128d nextYs = _mm_set_pd(_mm_cvtsd_f64(_mm_unpackhi_pd(current, current)), 0.0);
	for (; i >= 2; i -= 2) {
		const PolyPoint& a = *vertices[i - 1];
		const PolyPoint& b = *vertices[i - 2];
		const __m128d pa = _mm_sub_pd(_mm_set_pd(a.CadPoint::GetY(), a.CadPoint::GetX()), origin);
		const __m128d pb = _mm_sub_pd(_mm_set_pd(b.CadPoint::GetY(), b.CadPoint::GetX()), origin);
		const __m128d xs = _mm_unpacklo_pd(current, pa);
		const __m128d previousYs = _mm_unpackhi_pd(pa, pb);
		const __m128d terms = _mm_mul_pd(_mm_mul_pd(xs, _mm_sub_pd(nextYs, previousYs)), half);
		sum += _mm_cvtsd_f64(terms);
		AddSegment(sum, a, *vertices[i]);
		sum += _mm_cvtsd_f64(_mm_unpackhi_pd(terms, terms));
		AddSegment(sum, b, a);
		current = pb;
		nextYs = previousYs;
	}
	double nextY = _mm_cvtsd_f64(nextYs);
#else
	double nextY = 0.0;
#endif
	for (; i >= 1; --i) {
		const PolyPoint& vertex = *vertices[i];
		const PolyPoint& previous = *vertices[i - 1];
		const double currentX = vertex.CadPoint::GetX() - x0;
		const double currentY = vertex.CadPoint::GetY() - y0;
		sum += currentX * (nextY - (previous.CadPoint::GetY() - y0)) * 0.5;
		AddSegment(sum, previous, vertex);
		nextY = currentY;
	}
	return sum;
}

}  // namespace

double CadPolygon::GetArea(bool subtractSubPolygons, bool isSigned) const
{
	if (!IsValid(false))
		return 0.0;
	const double sum = SignedShoelaceSum(begin(), GetCount());
	const double sign = sum > 0.0 ? 1.0 : (sum < 0.0 ? -1.0 : 0.0);
	double area = std::fabs(sum);
	if (subtractSubPolygons && subPolygons != nullptr) {
		for (Int32 j = static_cast<Int32>(subPolygons->GetCount()) - 1; j >= 0; --j) {
			const CadPolygon* hole = (*subPolygons)[static_cast<UInt32>(j)];
			if (hole != nullptr)
				area -= hole->GetArea(false, false);
		}
	}
	if (area <= Tol)
		return 0.0;
	return isSigned ? area * sign : area;
}

Int32 CadPolygon::GetOrientation() const
{
	if (!IsValid(false))
		return 0;
	return GetArea(false, true) > 0.0 ? 2 : 1;
}

bool CadPolygon::IsEqualTo(const CadPolygon& other, double tolerance, bool planOnly) const
{
	if (GetSubPolygonCount() != other.GetSubPolygonCount())
		return false;
	auto sameContour = [tolerance, planOnly](const CadPolygon& a, const CadPolygon& b) {
		if (a.GetCount() != b.GetCount())
			return false;
		for (Int32 k = a.GetCount() - 1; k >= 0; --k) {
			const PolyPoint& p = VertexAt(a, k);
			const PolyPoint& q = VertexAt(b, k);
			if (planOnly ? !p.IsEqual2D(q, tolerance) : !p.IsEqual(q, tolerance))
				return false;
		}
		return true;
	};
	for (Int32 j = GetSubPolygonCount() - 1; j >= 0; --j) {
		const CadPolygon* mine = GetSubPolygon(j);
		const CadPolygon* theirs = other.GetSubPolygon(j);
		if (mine == nullptr || theirs == nullptr) {
			if (mine != theirs)
				return false;
			continue;
		}
		if (!sameContour(*mine, *theirs))
			return false;
	}
	return sameContour(*this, other);
}

bool CadPolygon::IsEqual(const CadPolygon& other, double tolerance) const
{
	return IsEqualTo(other, tolerance, false);
}

bool CadPolygon::IsEqual2D(const CadPolygon& other, double tolerance) const
{
	return IsEqualTo(other, tolerance, true);
}

std::unique_ptr<CadPoint> CadPolygon::NearestPoint(const CadPoint& point, bool withSubPolygons, double tolerance,
												   bool planOnly) const
{
	if (GetCount() < 2)
		return nullptr;
	auto distance = [&point, planOnly](const CadPoint& candidate) {
		return planOnly ? point.Distance2D(candidate) : point.Distance(candidate);
	};
	CadPoint best(VertexAt(*this, 0));
	double bestDistance = distance(best);

	auto visit = [&](const CadPolygon& contour) {
		const Int32 n = contour.GetCount();
		const Int32 lowest = contour.IsClosed() ? 0 : 1;
		for (Int32 k = n - 1; k >= lowest; --k) {
			const PolyEdge edge(k == 0 ? VertexAt(contour, n - 1) : VertexAt(contour, k - 1), VertexAt(contour, k));
			const CadPoint candidate =
				planOnly ? edge.ClosestPoint2D(point, tolerance) : edge.ClosestPoint(point, tolerance);
			const double d = distance(candidate);
			if (d < bestDistance) {
				best = candidate;
				bestDistance = d;
			}
		}
	};
	if (withSubPolygons && subPolygons != nullptr) {
		for (Int32 j = static_cast<Int32>(subPolygons->GetCount()) - 1; j >= 0; --j) {
			const CadPolygon* hole = (*subPolygons)[static_cast<UInt32>(j)];
			if (hole != nullptr)
				visit(*hole);
		}
	}
	visit(*this);
	return std::unique_ptr<CadPoint>(new CadPoint(best));
}

std::unique_ptr<CadPoint> CadPolygon::GetNearestPoint(const CadPoint& point, bool withSubPolygons,
													  double tolerance) const
{
	return NearestPoint(point, withSubPolygons, tolerance, false);
}

std::unique_ptr<CadPoint> CadPolygon::GetNearestPoint2D(const CadPoint& point, bool withSubPolygons,
														double tolerance) const
{
	return NearestPoint(point, withSubPolygons, tolerance, true);
}

bool CadPolygon::RemoveDuplicates(double tolerance, bool planOnly)
{
	auto clean = [tolerance, planOnly](CadPolygon& contour) -> UInt32 {
		const UInt32 n = static_cast<UInt32>(contour.GetCount());
		if (n == 0)
			return 0;
		// The comparison is cyclic: vertex 0 meets a copy of the last vertex.
		const CadPoint last(*contour[n - 1]);
		const CadPoint* previous = &last;
		UInt32 seen = 0;
		UInt32 kept = 0;
		return contour.RemoveIf([&](const PolyPoint* vertex) {
			++seen;
			const bool same = planOnly ? vertex->IsEqual2D(*previous, tolerance) : vertex->IsEqual(*previous, tolerance);
			// The last vertex stays when everything before it went: a contour keeps one vertex.
			if (same && !(seen == n && kept == 0))
				return true;
			previous = vertex;
			++kept;
			return false;
		});
	};
	UInt32 removed = clean(*this);
	if (subPolygons != nullptr) {
		for (CadPolygon* hole : *subPolygons) {
			if (hole != nullptr)
				removed += clean(*hole);
		}
	}
	return removed != 0;
}

bool CadPolygon::RemoveDuplicateVertices(double tolerance)
{
	return RemoveDuplicates(tolerance, false);
}

bool CadPolygon::RemoveDuplicateVertices2D(double tolerance)
{
	return RemoveDuplicates(tolerance, true);
}

bool CadPolygon::IsSmoothAtVertex(Int32 index, double angleTolerance) const
{
	if (!IsValid(false))
		return false;
	const PolyEdge arriving(*GetVertex(index - 1), *GetVertex(index));
	const PolyEdge leaving(*GetVertex(index), *GetVertex(index + 1));
	return leaving.IsSmoothContinuation(arriving, Tol, angleTolerance);
}

}  // namespace morvanix
