// The polygon memo's Store (a polygon into the host's polygon handles of a fresh element memo) and
// Load (the handles back into a polygon) at 10, 1,000 and 100,000 vertices, a quarter of the edges
// arcs, beside filling a Boost.Geometry polygon with the same points and a memcpy of the coordinate
// bytes as the floor. Items are vertices, so a flat rate per item means linear work.
// BM_PolygonMemoLoadVertexByVertex rebuilds the same polygon with one host block per vertex, as
// Load did before its vertices came from a VertexBatch. (Inside Load that pattern also set glibc
// handing its heap back and faulting it in again on every load, 0.0076 N^2 with 67-97 ms at 10^5;
// on its own here it keeps its heap.)
#include <benchmark/benchmark.h>

#include <boost/geometry/algorithms/append.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "framework/model/memos/PolygonConstructor.h"
#include "platform/api/MemoRecords.h"
#include "sim/host/session/SimHost.h"

namespace {

namespace bg = boost::geometry;
using BoostPoint = bg::model::d2::point_xy<double>;
using BoostPolygon = bg::model::polygon<BoostPoint, false, true>;

using morvanix::CadPoint;
using morvanix::CadPolygon;
using morvanix::ElementMemoStore;
using morvanix::PolygonConstructor;
using morvanix::PolygonCounts;
using morvanix::PolyPoint;

// The stand-in host disposes of the stores' handles; its call log is emptied now and then.
sim::SimHost& Host()
{
	static sim::SimHost host;
	static bool installed = (host.Install(), true);
	(void)installed;
	return host;
}

void TrimLog(std::size_t iteration)
{
	if ((iteration & 1023u) == 0)
		Host().ClearCallLog();
}

// A closed circle of n vertices with ids; every fourth edge an arc.
std::unique_ptr<CadPolygon> Circle(Int32 n)
{
	std::unique_ptr<CadPolygon> polygon(new CadPolygon(n, 0, true));
	for (Int32 i = 0; i < n; ++i) {
		const double a = morvanix::TwoPi * i / n;
		const double angle = i % 4 == 0 ? 0.1 : 0.0;
		polygon->Append(new PolyPoint(CadPoint(100.0 * std::cos(a), 100.0 * std::sin(a), 0.0), angle, i + 1));
	}
	polygon->SetLastVertexId(n);
	return polygon;
}

// A memo that stores its polygon and knows the counts it stored.
class OutlineMemo : public morvanix::PolygonMemo {
public:
	void LoadFrom(UInt32, morvanix::MemoStore*&) override {}
	PolygonCounts GetStoredCounts(morvanix::MemoStore&) override { return *GetCounts(); }
};

void Finish(benchmark::State& state)
{
	state.SetComplexityN(state.range(0));
	state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PolygonMemoStore(benchmark::State& state)
{
	Host();
	OutlineMemo memo;
	memo.SetPolygon(Circle(static_cast<Int32>(state.range(0))).release());
	std::size_t iteration = 0;
	for (auto _ : state) {
		ElementMemoStore store;
		benchmark::DoNotOptimize(memo.Store(store));
		TrimLog(++iteration);
	}
	Finish(state);
}

void BM_PolygonMemoLoad(benchmark::State& state)
{
	Host();
	OutlineMemo memo;
	memo.SetPolygon(Circle(static_cast<Int32>(state.range(0))).release());
	ElementMemoStore store;
	memo.Store(store);
	PolygonConstructor reader(*memo.GetCounts());
	std::size_t iteration = 0;
	for (auto _ : state) {
		reader.Load(store);
		benchmark::DoNotOptimize(reader.GetPolygon());
		TrimLog(++iteration);
	}
	Finish(state);
}

// The old way of the load: the held polygon deleted, a table of the arc ending at each coordinate
// made, then every vertex in a host block of its own.
void BM_PolygonMemoLoadVertexByVertex(benchmark::State& state)
{
	Host();
	const Int32 n = static_cast<Int32>(state.range(0));
	const std::unique_ptr<CadPolygon> circle = Circle(n);
	std::vector<PolyPoint> vertices;
	for (Int32 i = 0; i < n; ++i)
		vertices.push_back(*circle->GetVertex(i));
	std::unique_ptr<CadPolygon> held;
	for (auto _ : state) {
		held.reset();
		std::vector<Int32> arcEndingAt(vertices.size() + 1, -1);
		held.reset(new CadPolygon(n, 0, true));
		for (const PolyPoint& vertex : vertices)
			held->Append(new PolyPoint(CadPoint(vertex.GetX(), vertex.GetY(), 0.0), vertex.GetAngle(), vertex.GetVertexId()));
		benchmark::DoNotOptimize(arcEndingAt.data());
		benchmark::DoNotOptimize(held.get());
	}
	Finish(state);
}

// The baseline: the same points into a Boost.Geometry polygon (no arcs, no ids).
void BM_BoostGeometryPolygonFill(benchmark::State& state)
{
	const std::unique_ptr<CadPolygon> circle = Circle(static_cast<Int32>(state.range(0)));
	std::vector<BoostPoint> points;
	for (Int32 i = 0; i < circle->GetCount(); ++i)
		points.emplace_back(circle->GetVertex(i)->GetX(), circle->GetVertex(i)->GetY());
	for (auto _ : state) {
		BoostPolygon polygon;
		polygon.outer().reserve(points.size() + 1);
		for (const BoostPoint& point : points)
			bg::append(polygon.outer(), point);
		bg::append(polygon.outer(), points.front());
		benchmark::DoNotOptimize(polygon.outer().data());
	}
	Finish(state);
}

// The floor: copying the coordinate bytes.
void BM_MemcpyCoordinates(benchmark::State& state)
{
	const std::size_t bytes = (static_cast<std::size_t>(state.range(0)) + 1) * sizeof(PolygonCoordRecord);
	std::vector<char> from(bytes, 1), to(bytes);
	for (auto _ : state) {
		std::memcpy(to.data(), from.data(), bytes);
		benchmark::DoNotOptimize(to.data());
		benchmark::ClobberMemory();
	}
	Finish(state);
}

#define MEMO_SIZES(name) BENCHMARK(name)->Arg(10)->Arg(1000)->Arg(100000)->Complexity()
MEMO_SIZES(BM_PolygonMemoStore);
MEMO_SIZES(BM_PolygonMemoLoad);
MEMO_SIZES(BM_PolygonMemoLoadVertexByVertex);
MEMO_SIZES(BM_BoostGeometryPolygonFill);
MEMO_SIZES(BM_MemcpyCoordinates);

}  // namespace

BENCHMARK_MAIN();
