#include "framework/geometry/polygons/PointClassifier.h"

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "framework/geometry/shapes/CadArc.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/polygons/ContourTracer.h"
#include "framework/geometry/shapes/Line.h"
#include "framework/geometry/polygons/PolyEdge.h"

namespace morvanix {

namespace {

// Below this many edges one pass over them is as quick as the grid.
constexpr std::size_t GridFrom = 48;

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

// The edge crosses the level y (one end above it, the other not) right of x.
bool CrossesRightOf(double ax, double ay, double bx, double by, double x, double y, int& side)
{
	const bool startAbove = ay > y;
	const bool endAbove = by > y;
	if (startAbove == endAbove)
		return false;
	side = Orientation(ax, ay, bx, by, x, y);
	return endAbove ? side > 0 : side < 0;
}

// The box's test of one axis (Cube::ClassifyPoint2D).
bool OutsideSpan(double low, double high, double value, double tolerance)
{
	if (high - low <= tolerance)
		return high - value > tolerance || value - low > tolerance;
	return low - value > tolerance || value - high > tolerance;
}

bool Finite(double v)
{
	return std::isfinite(v);
}

// The one pass of ClassifyOnce over a contour's edges, each from the vertex before it: whether any is
// an arc, the box of the outer contour's vertices, the crossing count of the ray right of the point,
// and the edges whose box (widened by near) holds the point. A contour is scanned by a function of its
// own, with its state in locals, so that nothing of it waits in memory between vertices.
class ContourScan {
public:
	static constexpr std::size_t Kept = 32;

	ContourScan(double x, double y, double near) : x(x), y(y), near(near) {}

	void Run(const PolyPoint* const* vertices, Int32 n, bool outer);

	double MinX() const { return minX; }
	double MinY() const { return minY; }
	double MaxX() const { return maxX; }
	double MaxY() const { return maxY; }

	bool odd = false;
	bool arcs = false;
	const PolyPoint* nearEdges[Kept][2];
	std::size_t nearCount = 0;  // beyond Kept, the near edges are looked for again

private:
	double x, y, near;
	double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
};

#if defined(__SSE2__)

// The tests on (x, y) pairs, lane by lane: each comparison is the scalar one (false with a NaN), each
// min and max takes its operands in the order std::min and std::max compare them, so NaN and signed
// zeros come out as they do. `above` holds, per lane, whether the vertex lies beyond the point.
__attribute__((noinline)) void ContourScan::Run(const PolyPoint* const* vertices, Int32 n, bool outer)
{
	const __m128d p = _mm_set_pd(y, x);
	const __m128d nearPair = _mm_set1_pd(near);
	__m128d boxMin = _mm_set_pd(minY, minX);
	__m128d boxMax = _mm_set_pd(maxY, maxX);
	bool contourOdd = odd;
	bool contourArcs = arcs;
	std::size_t found = nearCount;
	const PolyPoint* a = vertices[n - 1];
	__m128d av = _mm_set_pd(a->CadPoint::GetY(), a->CadPoint::GetX());
	int aAbove = _mm_movemask_pd(_mm_cmpgt_pd(av, p));
	for (Int32 i = 0; i < n; ++i) {
		const PolyPoint* b = vertices[i];
		const __m128d bv = _mm_set_pd(b->CadPoint::GetY(), b->CadPoint::GetX());
		contourArcs |= b->IsArc();
		if (outer) {
			boxMin = _mm_min_pd(bv, boxMin);  // std::min(min, b): b < min ? b : min
			boxMax = _mm_max_pd(bv, boxMax);  // std::max(max, b): max < b ? b : max
		}
		// std::min(a, b) is b < a ? b : a, std::max(a, b) is a < b ? b : a.
		const __m128d low = _mm_sub_pd(_mm_min_pd(bv, av), nearPair);
		const __m128d high = _mm_add_pd(_mm_max_pd(bv, av), nearPair);
		if (_mm_movemask_pd(_mm_or_pd(_mm_cmplt_pd(p, low), _mm_cmpgt_pd(p, high))) == 0) {
			if (found < Kept) {
				nearEdges[found][0] = a;
				nearEdges[found][1] = b;
			}
			++found;
		}
		const int bAbove = _mm_movemask_pd(_mm_cmpgt_pd(bv, p));
		// Either end right of the point (ax > x || bx > x), and one end above its level, the other not:
		// CrossesRightOf's own tests, then its orientation.
		if (((aAbove | bAbove) & 1) != 0 && ((aAbove ^ bAbove) & 2) != 0) {
			const int side = Orientation(_mm_cvtsd_f64(av), _mm_cvtsd_f64(_mm_unpackhi_pd(av, av)),
										 _mm_cvtsd_f64(bv), _mm_cvtsd_f64(_mm_unpackhi_pd(bv, bv)), x, y);
			if ((bAbove & 2) != 0 ? side > 0 : side < 0)
				contourOdd = !contourOdd;
		}
		a = b;
		av = bv;
		aAbove = bAbove;
	}
	odd = contourOdd;
	arcs = contourArcs;
	nearCount = found;
	minX = _mm_cvtsd_f64(boxMin);
	minY = _mm_cvtsd_f64(_mm_unpackhi_pd(boxMin, boxMin));
	maxX = _mm_cvtsd_f64(boxMax);
	maxY = _mm_cvtsd_f64(_mm_unpackhi_pd(boxMax, boxMax));
}

#else

void ContourScan::Run(const PolyPoint* const* vertices, Int32 n, bool outer)
{
	const PolyPoint* a = vertices[n - 1];
	double ax = a->CadPoint::GetX(), ay = a->CadPoint::GetY();
	for (Int32 i = 0; i < n; ++i) {
		const PolyPoint* b = vertices[i];
		const double bx = b->CadPoint::GetX(), by = b->CadPoint::GetY();
		arcs = arcs || b->IsArc();
		if (outer) {
			minX = std::min(minX, bx);
			maxX = std::max(maxX, bx);
			minY = std::min(minY, by);
			maxY = std::max(maxY, by);
		}
		if (!(x < std::min(ax, bx) - near || x > std::max(ax, bx) + near || y < std::min(ay, by) - near ||
			  y > std::max(ay, by) + near)) {
			if (nearCount < Kept) {
				nearEdges[nearCount][0] = a;
				nearEdges[nearCount][1] = b;
			}
			++nearCount;
		}
		int side = 0;
		if ((ax > x || bx > x) && CrossesRightOf(ax, ay, bx, by, x, y, side))
			odd = !odd;
		a = b;
		ax = bx;
		ay = by;
	}
}

#endif

}  // namespace

PointClassifier::PointClassifier(const CadPolygon& polygon) : bounds(polygon.GetBounds())
{
	const std::size_t total = static_cast<std::size_t>(polygon.GetTotalVertexCount(false));
	edges.reserve(total);
	bool finite = true;
	// The holes from the last to the first, then the outer contour; each from its last vertex down.
	for (Int32 k = polygon.GetSubPolygonCount(); k >= 0; --k) {
		const CadPolygon* contour = ContourTracer::GetContour(polygon, k);
		if (contour == nullptr)
			continue;
		const Int32 n = contour->GetCount();
		for (Int32 i = n - 1; i >= 0; --i) {
			const PolyPoint* a = (*contour)[static_cast<UInt32>(i == 0 ? n - 1 : i - 1)];
			const PolyPoint* b = (*contour)[static_cast<UInt32>(i)];
			Edge e{a->GetX(),
				   a->GetY(),
				   b->GetX(),
				   b->GetY(),
				   std::min(a->GetX(), b->GetX()),
				   std::min(a->GetY(), b->GetY()),
				   std::max(a->GetX(), b->GetX()),
				   std::max(a->GetY(), b->GetY()),
				   a,
				   b,
				   k,
				   -1};
			if (b->IsArc()) {
				const CadArc arc(*a, *b);
				const double r = arc.GetRadius();
				e.arc = static_cast<Int32>(arcs.size());
				arcs.push_back(ArcPart{arc.Centre().GetX(), arc.Centre().GetY(), r, b->GetAngle() > 0.0,
									   r > 0.0 && std::isfinite(r)});
				if (const std::unique_ptr<Cube> box = arc.GetBounds()) {
					e.minX = std::min(e.minX, box->Min().GetX());
					e.minY = std::min(e.minY, box->Min().GetY());
					e.maxX = std::max(e.maxX, box->Max().GetX());
					e.maxY = std::max(e.maxY, box->Max().GetY());
				} else {
					finite = false;
				}
			}
			finite = finite && Finite(e.minX) && Finite(e.minY) && Finite(e.maxX) && Finite(e.maxY);
			edges.push_back(e);
		}
	}
	if (finite && edges.size() >= GridFrom)
		BuildGrid();
	if (columns > 0) {
		nearest.Reserve(edges.size());
		for (const Edge& e : edges)
			nearest.Add(PlanBox{e.minX, e.minY, e.maxX, e.maxY}, e.ax, e.ay, e.bx, e.by, e.arc >= 0);
		nearest.Build();
	}
}

// ---- The grid -----------------------------------------------------------------------------------

void PointClassifier::BuildGrid()
{
	double minX = edges[0].minX, minY = edges[0].minY, maxX = edges[0].maxX, maxY = edges[0].maxY;
	double largest = 0.0;
	for (const Edge& e : edges) {
		minX = std::min(minX, e.minX);
		minY = std::min(minY, e.minY);
		maxX = std::max(maxX, e.maxX);
		maxY = std::max(maxY, e.maxY);
	}
	for (double v : {minX, minY, maxX, maxY})
		largest = std::max(largest, std::fabs(v));
	const double width = maxX - minX;
	const double height = maxY - minY;
	if (!Finite(width) || !Finite(height))
		return;
	// About one cell per edge, as square as the box allows.
	const double n = static_cast<double>(edges.size());
	const double aspect = width > 0.0 && height > 0.0 ? width / height : 1.0;
	auto clampCount = [](double v) { return static_cast<Int32>(std::max(1.0, std::min(2048.0, std::round(v)))); };
	columns = width > 0.0 ? clampCount(std::sqrt(n * aspect)) : 1;
	rows = height > 0.0 ? clampCount(n / columns) : 1;
	lines.assign(static_cast<std::size_t>(columns) + 1, 0.0);
	levels.assign(static_cast<std::size_t>(rows) + 1, 0.0);
	for (Int32 i = 1; i < columns; ++i)
		lines[static_cast<std::size_t>(i)] = minX + width * i / columns;
	for (Int32 j = 1; j < rows; ++j)
		levels[static_cast<std::size_t>(j)] = minY + height * j / rows;
	gridMinX = minX;
	gridMinY = minY;
	columnScale = width > 0.0 ? columns / width : 0.0;
	rowScale = height > 0.0 ? rows / height : 0.0;
	lines.front() = levels.front() = -std::numeric_limits<double>::infinity();
	lines.back() = levels.back() = std::numeric_limits<double>::infinity();
	// Crossings of a line closer than this to a point's level are decided by the orientation of the
	// edge against the point itself, as the cell's own count decides them.
	tieBand = 1e-12 * std::max(1.0, largest);

	// Each edge into every cell its box meets (edges on a cell's side belong to both cells); a straight
	// edge only into the cells of each row that its stretch within the row, widened by a hair, meets:
	// a long slanting edge's box covers many cells it never comes near.
	const std::size_t cells = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
	cellStart.assign(cells + 1, 0);
	const double hairX = 1e-9 * width / columns + tieBand;
	const double hairY = 1e-9 * height / rows + tieBand;
	auto forCells = [&](const Edge& e, auto add) {
		const Int32 i0 = Column(e.minX), i1 = Column(e.maxX), j0 = Row(e.minY), j1 = Row(e.maxY);
		// A box ending exactly on a line meets the cell beyond it too.
		const Int32 i0b = i0 > 0 && lines[static_cast<std::size_t>(i0)] == e.minX ? i0 - 1 : i0;
		const Int32 j0b = j0 > 0 && levels[static_cast<std::size_t>(j0)] == e.minY ? j0 - 1 : j0;
		const bool slanting = e.arc < 0 && e.ay != e.by && i1 > i0b && j1 > j0b;
		for (Int32 j = j0b; j <= j1; ++j) {
			Int32 from = i0b, to = i1;
			if (slanting) {
				const double low = std::max(e.minY, levels[static_cast<std::size_t>(j)]) - hairY;
				const double high = std::min(e.maxY, levels[static_cast<std::size_t>(j) + 1]) + hairY;
				const double t0 = std::min(1.0, std::max(0.0, (low - e.ay) / (e.by - e.ay)));
				const double t1 = std::min(1.0, std::max(0.0, (high - e.ay) / (e.by - e.ay)));
				const double x0 = e.ax + (e.bx - e.ax) * t0, x1 = e.ax + (e.bx - e.ax) * t1;
				from = std::max(from, Column(std::min(x0, x1) - hairX));
				to = std::min(to, Column(std::max(x0, x1) + hairX));
			}
			for (Int32 i = from; i <= to; ++i)
				add(static_cast<std::size_t>(j) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(i));
		}
	};
	for (const Edge& e : edges)
		forCells(e, [&](std::size_t cell) { ++cellStart[cell + 1]; });
	for (std::size_t c = 0; c < cells; ++c)
		cellStart[c + 1] += cellStart[c];
	cellEdges.resize(cellStart[cells]);
	{
		std::vector<UInt32> fill(cellStart.begin(), cellStart.end() - 1);
		for (UInt32 k = 0; k < edges.size(); ++k)
			forCells(edges[k], [&](std::size_t cell) { cellEdges[fill[cell]++] = k; });
	}

	// The crossings of each inner vertical line: edges with one end right of it and one not, by level.
	lineStart.assign(static_cast<std::size_t>(columns) + 1, 0);
	auto forLines = [&](const Edge& e, auto add) {
		const double lo = std::min(e.ax, e.bx), hi = std::max(e.ax, e.bx);
		if (!(hi > lo))
			return;
		Int32 i = std::max(1, Column(lo));
		if (lines[static_cast<std::size_t>(i)] < lo)
			++i;
		for (; i < columns && lines[static_cast<std::size_t>(i)] < hi; ++i) {
			if (lines[static_cast<std::size_t>(i)] >= lo)
				add(i);
		}
	};
	for (const Edge& e : edges)
		forLines(e, [&](Int32 i) { ++lineStart[static_cast<std::size_t>(i) + 1]; });
	for (std::size_t i = 0; i < static_cast<std::size_t>(columns); ++i)
		lineStart[i + 1] += lineStart[i];
	lineCrossings.resize(lineStart.back());
	{
		std::vector<UInt32> fill(lineStart.begin(), lineStart.end() - 1);
		for (UInt32 k = 0; k < edges.size(); ++k) {
			const Edge& e = edges[k];
			forLines(e, [&](Int32 i) {
				const double x = lines[static_cast<std::size_t>(i)];
				const double y = e.ay + (e.by - e.ay) * ((x - e.ax) / (e.bx - e.ax));
				lineCrossings[fill[static_cast<std::size_t>(i)]++] = Crossing{y, k};
			});
		}
	}
	for (std::size_t i = 1; i < static_cast<std::size_t>(columns); ++i) {
		std::sort(lineCrossings.begin() + lineStart[i], lineCrossings.begin() + lineStart[i + 1],
				  [](const Crossing& a, const Crossing& b) { return a.y < b.y; });
	}
}

namespace {

// The cell whose span holds v among cells from spans[0] = -inf to spans[count] = +inf: spans[i] <= v <
// spans[i + 1], the number of inner spans at or below v. The spans are evenly spaced from origin by
// 1 / scale, so the guess is that cell or next to it; a value that is no number is searched for.
Int32 SpanIndex(const std::vector<double>& spans, Int32 count, double origin, double scale, double v)
{
	const double guess = (v - origin) * scale;
	if (!std::isfinite(guess))
		return static_cast<Int32>(std::upper_bound(spans.begin() + 1, spans.end() - 1, v) - spans.begin()) - 1;
	Int32 i = guess <= 0.0 ? 0 : (guess >= count - 1 ? count - 1 : static_cast<Int32>(guess));
	while (i > 0 && spans[static_cast<std::size_t>(i)] > v)
		--i;
	while (i < count - 1 && spans[static_cast<std::size_t>(i) + 1] <= v)
		++i;
	return i;
}

}  // namespace

Int32 PointClassifier::Column(double x) const
{
	return SpanIndex(lines, columns, gridMinX, columnScale, x);
}

Int32 PointClassifier::Row(double y) const
{
	return SpanIndex(levels, rows, gridMinY, rowScale, y);
}

// ---- Queries ------------------------------------------------------------------------------------

bool PointClassifier::EdgeHolds(const Edge& e, const CadPoint& point, double tolerance) const
{
	if (e.arc >= 0)
		return (PolyEdge(*e.start, *e.end).ClassifyPoint2D(point, tolerance) & Position::OnSegment) != 0;
	// A point at or between a straight edge's ends lies within its box.
	const double near = 2.0 * std::fabs(tolerance) + 1e-12;
	if (point.GetX() < e.minX - near || point.GetX() > e.maxX + near || point.GetY() < e.minY - near ||
		point.GetY() > e.maxY + near)
		return false;
	return (Line(*e.start, *e.end).ClassifyPoint2D(point, tolerance) & Position::OnSegment) != 0;
}

bool PointClassifier::OnBoundary(const CadPoint& point, double tolerance) const
{
	if (columns == 0 || !Finite(tolerance)) {
		for (const Edge& e : edges) {
			if (EdgeHolds(e, point, tolerance))
				return true;
		}
		return false;
	}
	// A position on an arc may lie a little more than the tolerance from it, up to about 2.24 times.
	const double reach = 3.0 * std::fabs(tolerance) + 1e-12;
	return !ForEdgesNear(point.GetX(), point.GetY(), reach,
						 [&](UInt32 k) { return !EdgeHolds(edges[k], point, tolerance); });
}

bool PointClassifier::InSegment(const Edge& e, double x, double y, int side) const
{
	const ArcPart& arc = arcs[static_cast<std::size_t>(e.arc)];
	if (!arc.usable)
		return false;
	const double dx = (x - arc.centreX) / arc.radius;
	const double dy = (y - arc.centreY) / arc.radius;
	return dx * dx + dy * dy < 1.0 && (arc.bulgesRight ? side < 0 : side > 0);
}

bool PointClassifier::LinearParity(double x, double y) const
{
	bool odd = false;
	for (const Edge& e : edges) {
		int side = 0;
		if (e.maxX > x && CrossesRightOf(e.ax, e.ay, e.bx, e.by, x, y, side))
			odd = !odd;
		if (e.arc >= 0 && x >= e.minX && x <= e.maxX && y >= e.minY && y <= e.maxY) {
			if (side == 0)
				side = Orientation(e.ax, e.ay, e.bx, e.by, x, y);
			if (InSegment(e, x, y, side))
				odd = !odd;
		}
	}
	return odd;
}

bool PointClassifier::GridParity(double x, double y) const
{
	// The point q where the point's row meets the line right of its cell, moved right of that line by
	// a hair and up by a far smaller one, as every test here moves points that lie on an edge's line.
	const Int32 i = Column(x);
	const Int32 j = Row(y);
	const bool lastColumn = i == columns - 1;
	const double qx = lines[static_cast<std::size_t>(i) + 1];
	bool odd = false;
	if (!lastColumn) {
		// q's own parity: the crossings of the line below it.
		const Crossing* first = lineCrossings.data() + lineStart[static_cast<std::size_t>(i) + 1];
		const Crossing* last = lineCrossings.data() + lineStart[static_cast<std::size_t>(i) + 2];
		const Crossing* low = std::lower_bound(first, last, y - tieBand, [](const Crossing& c, double v) { return c.y < v; });
		const Crossing* high = std::upper_bound(low, last, y + tieBand, [](double v, const Crossing& c) { return v < c.y; });
		UInt32 below = static_cast<UInt32>(low - first);
		for (const Crossing* c = low; c != high; ++c) {
			const Edge& e = edges[c->edge];
			const int side = Orientation(e.ax, e.ay, e.bx, e.by, qx, y);
			if (e.bx > e.ax ? side > 0 : side < 0)
				++below;
		}
		odd = (below & 1u) != 0;
	}
	// The edges crossing the level between the point and q, and the arcs whose segment holds the point.
	const std::size_t cell = static_cast<std::size_t>(j) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(i);
	for (UInt32 s = cellStart[cell]; s < cellStart[cell + 1]; ++s) {
		const Edge& e = edges[cellEdges[s]];
		int side = 0;
		if (CrossesRightOf(e.ax, e.ay, e.bx, e.by, x, y, side)) {
			if (lastColumn) {
				odd = !odd;
			} else {
				const int atQ = Orientation(e.ax, e.ay, e.bx, e.by, qx, y);
				if (e.by > y ? atQ < 0 : atQ > 0)
					odd = !odd;
			}
		}
		if (e.arc >= 0 && x >= e.minX && x <= e.maxX && y >= e.minY && y <= e.maxY) {
			if (side == 0)
				side = Orientation(e.ax, e.ay, e.bx, e.by, x, y);
			if (InSegment(e, x, y, side))
				odd = !odd;
		}
	}
	return odd;
}

Int32 PointClassifier::Classify(const CadPoint& point, double tolerance) const
{
	if (bounds == nullptr || bounds->ClassifyPoint2D(point, tolerance) == Containment::Outside)
		return Containment::Outside;
	if (OnBoundary(point, tolerance))
		return Containment::Boundary;
	const bool odd = columns > 0 ? GridParity(point.GetX(), point.GetY()) : LinearParity(point.GetX(), point.GetY());
	return odd ? Containment::Inside : Containment::Outside;
}

Int32 PointClassifier::ClassifyOnce(const CadPolygon& polygon, const CadPoint& point, double tolerance)
{
	if (polygon.GetCount() == 0)
		return Containment::Outside;
	// One pass over the edges, holes first, a contour at a time: whether there are arcs, the box of the
	// outer contour's vertices, the count over every edge, and the few edges near enough to hold the
	// point. Then, in the order of the rules: arcs hand the point to the prepared classifier, the box,
	// the boundary test of the near edges, the count (every edge counts when none holds the point). The
	// vertices' coordinates are read without their virtual accessors, which no vertex class replaces.
	const double x = point.GetX();
	const double y = point.GetY();
	const double near = 2.0 * std::fabs(tolerance) + 1e-12;
	ContourScan scan(x, y, near);
	for (Int32 k = polygon.GetSubPolygonCount(); k >= 0; --k) {
		const CadPolygon* contour = ContourTracer::GetContour(polygon, k);
		if (contour != nullptr && contour->GetCount() > 0)
			scan.Run(contour->begin(), contour->GetCount(), k == 0);
	}
	const double minX = scan.MinX(), minY = scan.MinY(), maxX = scan.MaxX(), maxY = scan.MaxY();
	const bool arcs = scan.arcs;
	const bool odd = scan.odd;
	constexpr std::size_t Kept = ContourScan::Kept;
	const PolyPoint* const (&nearEdges)[Kept][2] = scan.nearEdges;
	const std::size_t nearCount = scan.nearCount;
	if (arcs)
		return PointClassifier(polygon).Classify(point, tolerance);
	if (OutsideSpan(minX, maxX, x, tolerance) || OutsideSpan(minY, maxY, y, tolerance))
		return Containment::Outside;
	auto holds = [&](const PolyPoint& a, const PolyPoint& b) {
		return (Line(a, b).ClassifyPoint2D(point, tolerance) & Position::OnSegment) != 0;
	};
	if (nearCount <= Kept) {
		for (std::size_t m = 0; m < nearCount; ++m) {
			if (holds(*nearEdges[m][0], *nearEdges[m][1]))
				return Containment::Boundary;
		}
	} else {
		for (Int32 k = polygon.GetSubPolygonCount(); k >= 0; --k) {
			const CadPolygon* contour = ContourTracer::GetContour(polygon, k);
			if (contour == nullptr || contour->GetCount() == 0)
				continue;
			const Int32 n = contour->GetCount();
			const PolyPoint* a = (*contour)[static_cast<UInt32>(n - 1)];
			for (Int32 i = 0; i < n; ++i) {
				const PolyPoint* b = (*contour)[static_cast<UInt32>(i)];
				const double ax = a->GetX(), ay = a->GetY(), bx = b->GetX(), by = b->GetY();
				if (!(x < std::min(ax, bx) - near || x > std::max(ax, bx) + near || y < std::min(ay, by) - near ||
					  y > std::max(ay, by) + near) &&
					holds(*a, *b))
					return Containment::Boundary;
				a = b;
			}
		}
	}
	return odd ? Containment::Inside : Containment::Outside;
}

}  // namespace morvanix
