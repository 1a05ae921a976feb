// Polygon measurements and edge intersections beside Boost.Geometry on the same straight outlines, at
// 10, 1,000 and 100,000 vertices, with the fitted growth reported: the measurements and the line walk
// are linear, the edge-pair operations (polygon intersection, the crossing test) n log n.
#include <benchmark/benchmark.h>

// Boost.Geometry's overlay trips GCC's maybe-uninitialized analysis inside its own headers.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#pragma GCC diagnostic pop
#include <cmath>
#include <random>
#include <vector>

#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/shapes/IntersectList.h"
#include "framework/geometry/shapes/Line.h"
#include "framework/geometry/polygons/PolyPoint.h"

namespace {

namespace bg = boost::geometry;
using BoostPoint = bg::model::d2::point_xy<double>;
// Counter-clockwise and closed by repeating the first point, as the outlines below are.
using BoostPolygon = bg::model::polygon<BoostPoint, false, true>;
using BoostLine = bg::model::linestring<BoostPoint>;

using morvanix::CadPoint;
using morvanix::CadPolygon;
using morvanix::Intercept;
using morvanix::IntersectList;
using morvanix::Line;
using morvanix::PolyPoint;

// A simple counter-clockwise outline of n vertices about (cx, cy): a wavy circle of radius about 100
// whose vertices jitter by a fraction of their spacing, so that two such outlines a little apart cross
// each other many times.
std::vector<CadPoint> Outline(int n, double cx, double cy, unsigned seed)
{
	// The seed drives both the jitter and the phase of the wave below, so outlines with different
	// seeds differ in shape as well as in detail, while the same seed and size repeat the same
	// points.
	std::mt19937_64 engine(seed);
	// The spacing is the circumference over n: about 62.8 for 10 vertices and 0.63 for 1,000,
	// which limits the jitter to about 18.8 and 0.19.
	const double spacing = morvanix::TwoPi * 100.0 / n;
	std::uniform_real_distribution<double> jitter(-0.3 * spacing, 0.3 * spacing);
	std::vector<CadPoint> points;
	points.reserve(static_cast<std::size_t>(n));
	for (int i = 0; i < n; ++i) {
		// The angle only grows and the radius stays positive, at least about 76 even with 10
		// vertices, so the edges go round the centre once and cannot cross each other.
		const double a = morvanix::TwoPi * i / n;
		const double r = 100.0 * (1.0 + 0.05 * std::sin(7.0 * a + seed)) + jitter(engine);
		points.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a), 0.0);
	}
	return points;
}

CadPolygon ToPolygon(const std::vector<CadPoint>& points)
{
	// Unlike ToBoost, this adds each point once and does not repeat the first.
	CadPolygon polygon(static_cast<Int32>(points.size()), 0, true);
	for (const CadPoint& point : points)
		polygon.Append(new PolyPoint(point, 0.0, 0));
	return polygon;
}

BoostPolygon ToBoost(const std::vector<CadPoint>& points)
{
	BoostPolygon polygon;
	for (const CadPoint& point : points)
		bg::append(polygon.outer(), BoostPoint(point.GetX(), point.GetY()));
	// The Boost type is declared closed, so the last point must equal the first: n vertices are
	// stored as n + 1 points. The list must not be empty, as front() is read here.
	bg::append(polygon.outer(), BoostPoint(points.front().GetX(), points.front().GetY()));
	return polygon;
}

BoostLine RingAsLine(const BoostPolygon& polygon)
{
	// As a linestring the outline yields crossing points when intersected, where a polygon would
	// yield areas. The repeated first point brings the closing edge along.
	return BoostLine(polygon.outer().begin(), polygon.outer().end());
}

// The probe line crosses the outline twice, through its centre.
const Line Probe(CadPoint(-200.0, 1.0, 0.0), CadPoint(200.0, 3.0, 0.0));

void Finish(benchmark::State& state)
{
	// The size given here is what the growth fit is made against; without it Complexity() has no n
	// to work with. Items are vertices, so rates compare across sizes.
	state.SetComplexityN(state.range(0));
	state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_GetArea(benchmark::State& state)
{
	// The outline is built before the timed loop, with the same seed as in the Boost row, so both
	// measure the same coordinates.
	const CadPolygon polygon = ToPolygon(Outline(static_cast<int>(state.range(0)), 0, 0, 1));
	for (auto _ : state)
		benchmark::DoNotOptimize(polygon.GetArea(true, true));
	Finish(state);
}

void BM_BoostArea(benchmark::State& state)
{
	const BoostPolygon polygon = ToBoost(Outline(static_cast<int>(state.range(0)), 0, 0, 1));
	for (auto _ : state)
		benchmark::DoNotOptimize(bg::area(polygon));
	Finish(state);
}

void BM_GetPerimeter2D(benchmark::State& state)
{
	const CadPolygon polygon = ToPolygon(Outline(static_cast<int>(state.range(0)), 0, 0, 1));
	for (auto _ : state)
		benchmark::DoNotOptimize(polygon.GetPerimeter2D());
	Finish(state);
}

void BM_BoostPerimeter(benchmark::State& state)
{
	const BoostPolygon polygon = ToBoost(Outline(static_cast<int>(state.range(0)), 0, 0, 1));
	for (auto _ : state)
		benchmark::DoNotOptimize(bg::perimeter(polygon));
	Finish(state);
}

void BM_IntersectLine(benchmark::State& state)
{
	const CadPolygon polygon = ToPolygon(Outline(static_cast<int>(state.range(0)), 0, 0, 1));
	for (auto _ : state) {
		// A new list for each pass keeps the crossings of earlier passes out of the count and puts
		// the list's own setup into the time.
		IntersectList list(Intercept(14, 0, 0), Intercept(14, 0, 0));
		polygon.IntersectLine(Probe, list, 1e-5);
		benchmark::DoNotOptimize(list.GetCount());
	}
	Finish(state);
}

void BM_BoostIntersectionLine(benchmark::State& state)
{
	const BoostLine ring = RingAsLine(ToBoost(Outline(static_cast<int>(state.range(0)), 0, 0, 1)));
	// The probe has the same two ends as the Line, with z left out because the Boost points are
	// flat.
	BoostLine probe;
	bg::append(probe, BoostPoint(Probe.Start().GetX(), Probe.Start().GetY()));
	bg::append(probe, BoostPoint(Probe.End().GetX(), Probe.End().GetY()));
	for (auto _ : state) {
		// bg::intersection adds to the vector it is given, so one kept across passes would go on
		// growing.
		std::vector<BoostPoint> points;
		bg::intersection(ring, probe, points);
		benchmark::DoNotOptimize(points.size());
	}
	Finish(state);
}

void BM_IntersectPolygon(benchmark::State& state)
{
	const int n = static_cast<int>(state.range(0));
	const CadPolygon a = ToPolygon(Outline(n, 0, 0, 1));
	// The second outline is shifted by (0.5, 0.3) and has another seed, so the two interleave
	// without coinciding.
	const CadPolygon b = ToPolygon(Outline(n, 0.5, 0.3, 2));
	std::size_t found = 0;
	for (auto _ : state) {
		IntersectList list(Intercept(14, 0, 0), Intercept(14, 0, 0));
		a.IntersectPolygon(b, list, 1e-5);
		found = list.GetCount();
		benchmark::DoNotOptimize(found);
	}
	// The count from the last pass is reported next to the time, so it can be held against that of
	// the Boost ring row for the same outlines.
	state.counters["crossings"] = static_cast<double>(found);
	Finish(state);
}

void BM_BoostIntersectionRings(benchmark::State& state)
{
	const int n = static_cast<int>(state.range(0));
	// Rings are passed as lines so that the result is the crossing points, the same kind of answer
	// as IntersectPolygon's list.
	const BoostLine a = RingAsLine(ToBoost(Outline(n, 0, 0, 1)));
	const BoostLine b = RingAsLine(ToBoost(Outline(n, 0.5, 0.3, 2)));
	std::size_t found = 0;
	for (auto _ : state) {
		std::vector<BoostPoint> points;
		bg::intersection(a, b, points);
		found = points.size();
		benchmark::DoNotOptimize(found);
	}
	state.counters["crossings"] = static_cast<double>(found);
	Finish(state);
}

// This row builds the shared area as polygons, which takes more than finding crossings. Its result
// counts pieces, so it reports no crossings counter.
void BM_BoostIntersectionPolygons(benchmark::State& state)
{
	const int n = static_cast<int>(state.range(0));
	const BoostPolygon a = ToBoost(Outline(n, 0, 0, 1));
	const BoostPolygon b = ToBoost(Outline(n, 0.5, 0.3, 2));
	for (auto _ : state) {
		std::vector<BoostPolygon> overlay;
		bg::intersection(a, b, overlay);
		benchmark::DoNotOptimize(overlay.size());
	}
	Finish(state);
}

void BM_IsValidCrossings(benchmark::State& state)
{
	// The outline does not cross itself, so a test that stops at the first crossing finds none to
	// stop at.
	const CadPolygon polygon = ToPolygon(Outline(static_cast<int>(state.range(0)), 0, 0, 1));
	for (auto _ : state)
		benchmark::DoNotOptimize(polygon.IsValid(true));
	Finish(state);
}

void BM_BoostIntersectsSelf(benchmark::State& state)
{
	// With a single argument, bg::intersects tests the geometry against itself.
	const BoostPolygon polygon = ToBoost(Outline(static_cast<int>(state.range(0)), 0, 0, 1));
	for (auto _ : state)
		benchmark::DoNotOptimize(bg::intersects(polygon));
	Finish(state);
}

// The macro ends in a pointer to the registered benchmark, so a use can chain further settings
// such as Unit. Complexity() without an argument lets the library choose the curve that fits best
// over the three sizes.
#define POLYGON_SIZES(name) BENCHMARK(name)->Arg(10)->Arg(1000)->Arg(100000)->Complexity()

POLYGON_SIZES(BM_GetArea);
POLYGON_SIZES(BM_BoostArea);
POLYGON_SIZES(BM_GetPerimeter2D);
POLYGON_SIZES(BM_BoostPerimeter);
POLYGON_SIZES(BM_IntersectLine);
POLYGON_SIZES(BM_BoostIntersectionLine);
POLYGON_SIZES(BM_IntersectPolygon)->Unit(benchmark::kMillisecond);
POLYGON_SIZES(BM_BoostIntersectionRings)->Unit(benchmark::kMillisecond);
POLYGON_SIZES(BM_BoostIntersectionPolygons)->Unit(benchmark::kMillisecond);
POLYGON_SIZES(BM_IsValidCrossings)->Unit(benchmark::kMillisecond);
POLYGON_SIZES(BM_BoostIntersectsSelf)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
