// Clipping two star outlines into their intersection and difference, beside Clipper and
// Boost.Geometry doing the same two operations on the same outlines, and point classification per
// query beside their point-in-polygon tests. Outlines of 10, 1,000 and 10,000 vertices that cross at a
// few points or at about n/2 show how each grows; the many-crossings case also runs up to 100,000
// vertices and reports its fitted order.
#include <benchmark/benchmark.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <cmath>
#include <memory>
#include <polyclipping/clipper.hpp>
#include <random>
#include <vector>

#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/polygons/PolyList.h"
#include "framework/geometry/polygons/PolyPoint.h"
#include "platform/gsroot/BM.h"

namespace {

using morvanix::CadPoint;
using morvanix::CadPolygon;
using morvanix::PolyList;
using morvanix::PolyPoint;
namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BPolygon = bg::model::polygon<BPoint, false>;
using BMulti = bg::model::multi_polygon<BPolygon>;

struct Outline {
	std::vector<double> x;
	std::vector<double> y;
};

// n vertices counter-clockwise about the centre, the radius given by the angle and the vertex number.
template <class Radius>
Outline Star(int n, double cx, double cy, double phase, Radius radius)
{
	Outline outline;
	for (int k = 0; k < n; ++k) {
		const double a = morvanix::TwoPi * (k + phase) / n;
		const double r = radius(a, k);
		outline.x.push_back(cx + r * std::cos(a));
		outline.y.push_back(cy + r * std::sin(a));
	}
	return outline;
}

// Case 0: two wavy blobs side by side, crossing at two points. Case 1: a star waving about radius 100
// with a period of four vertices against a circle of radius 100: about n/2 crossings.
std::pair<Outline, Outline> Outlines(int n, int crossingCase)
{
	if (crossingCase == 0) {
		return {Star(n, 0, 0, 0.0, [](double a, int) { return 100.0 + 3.0 * std::sin(5 * a); }),
				Star(n, 100, 30, 0.3, [](double a, int) { return 100.0 + 3.0 * std::sin(7 * a); })};
	}
	return {Star(n, 0, 0, 0.0, [](double, int k) { return 100.0 + 10.0 * std::sin(morvanix::HalfPi * (k + 0.5)); }),
			Star(n, 0, 0, 0.5, [](double, int) { return 100.0; })};
}

std::unique_ptr<CadPolygon> ToPolygon(const Outline& o)
{
	std::unique_ptr<CadPolygon> polygon(new CadPolygon(static_cast<Int32>(o.x.size()), 0, true));
	for (std::size_t i = 0; i < o.x.size(); ++i)
		polygon->Append(new PolyPoint(CadPoint(o.x[i], o.y[i], 0.0), 0.0, 0));
	return polygon;
}

constexpr double ClipperScale = 1e6;

ClipperLib::Path ToPath(const Outline& o)
{
	ClipperLib::Path path;
	for (std::size_t i = 0; i < o.x.size(); ++i)
		path.emplace_back(static_cast<ClipperLib::cInt>(std::llround(o.x[i] * ClipperScale)),
						  static_cast<ClipperLib::cInt>(std::llround(o.y[i] * ClipperScale)));
	return path;
}

BPolygon ToBoost(const Outline& o)
{
	BPolygon polygon;
	for (std::size_t i = 0; i < o.x.size(); ++i)
		polygon.outer().emplace_back(o.x[i], o.y[i]);
	polygon.outer().emplace_back(o.x[0], o.y[0]);
	return polygon;
}

void Args(benchmark::internal::Benchmark* b)
{
	for (int crossing : {0, 1}) {
		for (int n : {10, 1000, 10000})
			b->Args({n, crossing});
	}
	b->Unit(benchmark::kMillisecond);
}

void ClipCadPolygon(benchmark::State& state)
{
	BMTest::SetMoveOnEveryResize(false);
	const auto outlines = Outlines(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
	const std::unique_ptr<CadPolygon> a = ToPolygon(outlines.first);
	const std::unique_ptr<CadPolygon> b = ToPolygon(outlines.second);
	for (auto _ : state) {
		PolyList inside;
		PolyList outside;
		a->Clip(*b, &inside, &outside, 1e-5);
		benchmark::DoNotOptimize(inside.GetCount() + outside.GetCount());
	}
}
BENCHMARK(ClipCadPolygon)->Apply(Args);

// Growth with many crossings: 1,000 to 100,000 vertices, with the fitted order. Each side clips once
// before it is timed: the largest size runs only once, and the first run's fresh pages (an add-on's
// memory is reused from clip to clip) would otherwise stand for the algorithm's growth.
void GrowthArgs(benchmark::internal::Benchmark* b)
{
	b->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();
}

void ClipCadPolygonManyCrossings(benchmark::State& state)
{
	BMTest::SetMoveOnEveryResize(false);
	const auto outlines = Outlines(static_cast<int>(state.range(0)), 1);
	const std::unique_ptr<CadPolygon> a = ToPolygon(outlines.first);
	const std::unique_ptr<CadPolygon> b = ToPolygon(outlines.second);
	{
		PolyList inside;
		PolyList outside;
		a->Clip(*b, &inside, &outside, 1e-5);
	}
	for (auto _ : state) {
		PolyList inside;
		PolyList outside;
		a->Clip(*b, &inside, &outside, 1e-5);
		benchmark::DoNotOptimize(inside.GetCount() + outside.GetCount());
	}
	state.SetComplexityN(state.range(0));
}
BENCHMARK(ClipCadPolygonManyCrossings)->Apply(GrowthArgs);

void ClipClipperManyCrossings(benchmark::State& state)
{
	const auto outlines = Outlines(static_cast<int>(state.range(0)), 1);
	const ClipperLib::Path a = ToPath(outlines.first);
	const ClipperLib::Path b = ToPath(outlines.second);
	auto clip = [&] {
		ClipperLib::Paths inside;
		ClipperLib::Paths outside;
		ClipperLib::Clipper clipper;
		clipper.AddPath(a, ClipperLib::ptSubject, true);
		clipper.AddPath(b, ClipperLib::ptClip, true);
		clipper.Execute(ClipperLib::ctIntersection, inside);
		clipper.Execute(ClipperLib::ctDifference, outside);
		return inside.size() + outside.size();
	};
	clip();
	for (auto _ : state)
		benchmark::DoNotOptimize(clip());
	state.SetComplexityN(state.range(0));
}
BENCHMARK(ClipClipperManyCrossings)->Apply(GrowthArgs);

void ClipClipper(benchmark::State& state)
{
	const auto outlines = Outlines(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
	const ClipperLib::Path a = ToPath(outlines.first);
	const ClipperLib::Path b = ToPath(outlines.second);
	for (auto _ : state) {
		ClipperLib::Paths inside;
		ClipperLib::Paths outside;
		ClipperLib::Clipper clipper;
		clipper.AddPath(a, ClipperLib::ptSubject, true);
		clipper.AddPath(b, ClipperLib::ptClip, true);
		clipper.Execute(ClipperLib::ctIntersection, inside);
		clipper.Execute(ClipperLib::ctDifference, outside);
		benchmark::DoNotOptimize(inside.size() + outside.size());
	}
}
BENCHMARK(ClipClipper)->Apply(Args);

void ClipBoostGeometry(benchmark::State& state)
{
	const auto outlines = Outlines(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
	const BPolygon a = ToBoost(outlines.first);
	const BPolygon b = ToBoost(outlines.second);
	for (auto _ : state) {
		BMulti inside;
		BMulti outside;
		bg::intersection(a, b, inside);
		bg::difference(a, b, outside);
		benchmark::DoNotOptimize(inside.size() + outside.size());
	}
}
BENCHMARK(ClipBoostGeometry)->Apply(Args);

// Query points spread over the box of the wavy star.
std::vector<std::pair<double, double>> Queries()
{
	std::mt19937_64 engine(5);
	std::uniform_real_distribution<double> coordinate(-115.0, 115.0);
	std::vector<std::pair<double, double>> points(256);
	for (auto& p : points)
		p = {coordinate(engine), coordinate(engine)};
	return points;
}

void QueryArgs(benchmark::internal::Benchmark* b)
{
	for (int n : {10, 1000, 10000})
		b->Arg(n);
	b->Unit(benchmark::kMicrosecond);
}

void ClassifyCadPolygon(benchmark::State& state)
{
	BMTest::SetMoveOnEveryResize(false);
	const std::unique_ptr<CadPolygon> polygon = ToPolygon(Outlines(static_cast<int>(state.range(0)), 1).first);
	const auto queries = Queries();
	std::size_t q = 0;
	for (auto _ : state) {
		const auto& p = queries[q++ % queries.size()];
		benchmark::DoNotOptimize(polygon->ClassifyPoint(CadPoint(p.first, p.second, 0.0), 1e-5));
	}
}
BENCHMARK(ClassifyCadPolygon)->Apply(QueryArgs);

void ClassifyClipper(benchmark::State& state)
{
	const ClipperLib::Path path = ToPath(Outlines(static_cast<int>(state.range(0)), 1).first);
	const auto queries = Queries();
	std::size_t q = 0;
	for (auto _ : state) {
		const auto& p = queries[q++ % queries.size()];
		const ClipperLib::IntPoint point(static_cast<ClipperLib::cInt>(std::llround(p.first * ClipperScale)),
										 static_cast<ClipperLib::cInt>(std::llround(p.second * ClipperScale)));
		benchmark::DoNotOptimize(ClipperLib::PointInPolygon(point, path));
	}
}
BENCHMARK(ClassifyClipper)->Apply(QueryArgs);

void ClassifyBoostGeometry(benchmark::State& state)
{
	const BPolygon polygon = ToBoost(Outlines(static_cast<int>(state.range(0)), 1).first);
	const auto queries = Queries();
	std::size_t q = 0;
	for (auto _ : state) {
		const auto& p = queries[q++ % queries.size()];
		benchmark::DoNotOptimize(bg::within(BPoint(p.first, p.second), polygon));
	}
}
BENCHMARK(ClassifyBoostGeometry)->Apply(QueryArgs);

}  // namespace

BENCHMARK_MAIN();
