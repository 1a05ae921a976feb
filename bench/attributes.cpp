// The attribute database's walks: FindPen among 255 pens, and a walk over 10,000 layers with and
// without the cached count, each beside a plain loop that reads the same records from the host one
// by one (the floor: no wrappers, no filter). Items are attributes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <string>

#include "framework/core/host/Host.h"
#include "framework/geometry/basics/CadColour.h"
#include "framework/model/attributes/Attribute.h"
#include "framework/model/attributes/Specification.h"
#include "platform/api/HostApi.h"
#include "platform/gsroot/BM.h"
#include "sim/host/session/SimHost.h"

namespace {

constexpr int PenCount = 255;
constexpr int LayerCount = 10000;

// The stand-in host with 255 pens and 10,000 layers; its call log is emptied between runs.
sim::SimHost& Host()
{
	static sim::SimHost host;
	static bool ready = [] {
		host.Install();
		BMTest::SetMoveOnEveryResize(false);
		morvanix::Specification::RegisterCreators();
		sim::HostAttributes& attributes = host.Store().Attributes();
		for (int i = 1; i <= PenCount; ++i) {
			sim::HostAttribute& pen = attributes.Add(1, "Pen " + std::to_string(i));
			pen.record.pen.colour = HostRGB{(i % 7) / 7.0, (i % 11) / 11.0, (i % 13) / 13.0};
			pen.record.pen.width = 0.05 * (i % 9);
		}
		for (int i = 1; i <= LayerCount; ++i)
			attributes.Add(2, "Layer " + std::to_string(i));
		return true;
	}();
	(void)ready;
	return host;
}

morvanix::Specification& Database()
{
	Host();
	return *morvanix::theHost.GetSpecification();
}

void BM_FindPen(benchmark::State& state)
{
	morvanix::Specification& database = Database();
	const morvanix::CadColour colour(0.4, 0.5, 0.6);
	for (auto _ : state) {
		benchmark::DoNotOptimize(database.FindPen(colour, 0.2));
		Host().ClearCallLog();
	}
	state.SetItemsProcessed(state.iterations() * PenCount);
}
BENCHMARK(BM_FindPen);

// The same search over the same records, read through the host without wrappers.
void BM_FindPenPlainLoop(benchmark::State& state)
{
	Database();
	for (auto _ : state) {
		Int16 count = 0;
		HostApi::GetAttributeCount(1, &count);
		double bestDistance = 1e300, bestWidth = 1e300;
		Int16 best = 1;
		HostAttributeRecord record;
		for (Int16 index = 1; index <= count; ++index) {
			std::memset(&record, 0, sizeof record);
			record.header.typeID = 1;
			record.header.index = index;
			if (HostApi::GetAttribute(&record) != NoError)
				continue;
			const double red = record.pen.colour.red - 0.4;
			const double green = record.pen.colour.green - 0.5;
			const double blue = record.pen.colour.blue - 0.6;
			const double distance = std::sqrt(red * red + green * green + blue * blue);
			const double width = record.pen.width - 0.2;
			if (distance < bestDistance || (distance == bestDistance && width <= bestWidth)) {
				bestDistance = distance;
				bestWidth = width;
				best = index;
			}
		}
		benchmark::DoNotOptimize(best);
		Host().ClearCallLog();
	}
	state.SetItemsProcessed(state.iterations() * PenCount);
}
BENCHMARK(BM_FindPenPlainLoop);

// Every layer through the database's iterator; argument 1 keeps the count in the filter.
void BM_LayerWalk(benchmark::State& state)
{
	morvanix::Specification& database = Database();
	const morvanix::Specification::Filter filter(2, state.range(0) != 0);
	for (auto _ : state) {
		int visited = 0;
		for (auto layer = database.cbegin(filter); layer != database.cend(); ++layer)
			++visited;
		benchmark::DoNotOptimize(visited);
		Host().ClearCallLog();
	}
	state.SetItemsProcessed(state.iterations() * LayerCount);
}
BENCHMARK(BM_LayerWalk)->ArgName("cacheCount")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LayerPlainLoop(benchmark::State& state)
{
	Database();
	for (auto _ : state) {
		Int16 count = 0;
		HostApi::GetAttributeCount(2, &count);
		int visited = 0;
		HostAttributeRecord record;
		for (Int16 index = 1; index <= count; ++index) {
			std::memset(&record, 0, sizeof record);
			record.header.typeID = 2;
			record.header.index = index;
			if (HostApi::GetAttribute(&record) == NoError)
				++visited;
		}
		benchmark::DoNotOptimize(visited);
		Host().ClearCallLog();
	}
	state.SetItemsProcessed(state.iterations() * LayerCount);
}
BENCHMARK(BM_LayerPlainLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
