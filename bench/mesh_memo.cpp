// The mesh's level memo: Store (the level lines and points into the host's level coordinate and
// end handles of a fresh element memo) and Load (the handles back into ridges and points) at
// 1,000 and 100,000 level vertices (ridges of 10 vertices, a tenth of the vertices single level
// points), beside a memcpy of the coordinate records as the floor. Items are level vertices.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "framework/elements/roofs/MeshMemo.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/SlabRecords.h"
#include "sim/host/session/SimHost.h"

namespace {

using morvanix::CadPoint;
using morvanix::CadPolygon;
using morvanix::ElementMemoStore;
using morvanix::PolyPoint;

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

// The level part alone, with nothing to load from.
class Levels : public morvanix::MeshMemo {
public:
	void LoadFrom(UInt32, morvanix::MemoStore*&) override {}
};

// n level vertices: a tenth as single points, the rest in ridges of ten.
void Fill(Levels& levels, Int64 n)
{
	const Int64 points = n / 10;
	Int32 id = 0;
	for (Int64 r = 0; r < (n - points) / 10; ++r) {
		std::unique_ptr<CadPolygon> ridge(new CadPolygon(10, 0, false));
		for (int v = 0; v < 10; ++v, ++id)
			ridge->Append(new PolyPoint(CadPoint(r, v, 0.1 * v), 0.0, id));
		levels.AddRidge(ridge.release());
	}
	for (Int64 p = 0; p < points; ++p, ++id)
		levels.AddLevelPoint(new PolyPoint(CadPoint(p, -1.0, 2.0), 0.0, id));
}

void Finish(benchmark::State& state)
{
	state.SetComplexityN(state.range(0));
	state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_MeshMemoStore(benchmark::State& state)
{
	Host();
	Levels levels;
	Fill(levels, state.range(0));
	std::size_t iteration = 0;
	for (auto _ : state) {
		ElementMemoStore store;
		benchmark::DoNotOptimize(levels.Store(store));
		TrimLog(++iteration);
	}
	Finish(state);
}

void BM_MeshMemoLoad(benchmark::State& state)
{
	Host();
	Levels levels;
	Fill(levels, state.range(0));
	ElementMemoStore store;
	levels.Store(store);
	Levels reader;
	std::size_t iteration = 0;
	for (auto _ : state) {
		reader.Load(store);
		benchmark::DoNotOptimize(reader.GetRidgeCount());
		TrimLog(++iteration);
	}
	Finish(state);
}

// The floor: copying the level coordinate records.
void BM_MemcpyLevelRecords(benchmark::State& state)
{
	const std::size_t bytes = static_cast<std::size_t>(state.range(0)) * sizeof(MeshLevelCoordRecord);
	std::vector<char> from(bytes, 1), to(bytes);
	for (auto _ : state) {
		std::memcpy(to.data(), from.data(), bytes);
		benchmark::DoNotOptimize(to.data());
		benchmark::ClobberMemory();
	}
	Finish(state);
}

#define LEVEL_SIZES(name) BENCHMARK(name)->Arg(1000)->Arg(100000)->Complexity()
LEVEL_SIZES(BM_MeshMemoStore);
LEVEL_SIZES(BM_MeshMemoLoad);
LEVEL_SIZES(BM_MemcpyLevelRecords);

}  // namespace

BENCHMARK_MAIN();
