// Walking a drawing's elements (any type; selected only, 1% and all selected) over the stand-in
// host, per element, beside a plain loop over the stand-in's records and std::lower_bound on the
// sorted selection.
#include <algorithm>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "framework/core/host/Host.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/elements/Element.h"
#include "framework/model/drawings/Project.h"
#include "platform/api/ElementRecords.h"
#include "sim/host/session/SimHost.h"

using namespace morvanix;

namespace {

class Plain : public Element {
public:
	Plain(const ElementRecord& record, const ElementRove& rove) : Element(rove), record(record) {}
	Element* Clone() const override { return new Plain(*this); }
	ElementRecord* NewHostRecord() const override { return new ElementRecord(record); }
	ElementMemoRecord* StoreMemo(UInt32&) override { return nullptr; }
	const ElementRecord& GetHostRecord() const override { return record; }
	ElementRecord& GetHostRecord() override { return record; }
	static Element* Create(const ElementRecord& record, const ElementRove& rove) { return new Plain(record, rove); }

private:
	ElementRecord record;
};

const sim::HostDatabase PlanDatabase{1, 0, 0};

GS::Guid GuidNumber(UInt32 number)
{
	const UInt8 bytes[8] = {3, 3, 3, 3, 3, 3, 3, 3};
	return GS::Guid(number, 1, 2, bytes);
}

// A host with count elements spread over types 1 to 10; every step-th one selected (0: none).
struct World {
	sim::SimHost host;
	std::vector<GS::Guid> selected;

	World(Int64 count, Int64 step)
	{
		host.Install();
		theHost.DeleteProject();
		theHost.Reset();
		Drawing::ReleaseCreators();
		for (UInt8 type = 1; type <= 10; ++type)
			Drawing::RegisterCreator(&Plain::Create, false, element_id(type));
		for (Int64 i = 0; i < count; ++i) {
			const GS::Guid guid = GuidNumber(static_cast<UInt32>(i + 1));
			host.Store().Elements().Add(PlanDatabase, static_cast<UInt8>(1 + i % 10), guid);
			if (step != 0 && i % step == 0)
				selected.push_back(guid);
		}
		host.Store().Elements().Select(PlanDatabase, selected);
	}
	~World()
	{
		Drawing::ReleaseCreators();
		theHost.DeleteProject();
		theHost.Reset();
		host.Uninstall();
	}
};

Int64 Walk(Drawing::Filter& filter)
{
	Drawing* plan = theHost.GetPlanDatabase();
	plan->Reset();
	ElementRove link;
	link.SetTypeID(element_id(1));
	Int64 met = 0;
	while (std::unique_ptr<Element> element{plan->StepElement(link, true, filter)})
		++met;
	return met;
}

void RunWalk(benchmark::State& state, Int64 step, bool selectedOnly)
{
	World world(state.range(0), step);
	Int64 met = 0;
	for (auto _ : state) {
		// The stand-in's call log is for tests; left to grow it would weigh on the later rounds.
		state.PauseTiming();
		world.host.ClearCallLog();
		state.ResumeTiming();
		Drawing::Filter filter(AnyTypeKey, selectedOnly, true, false);
		met = Walk(filter);
		benchmark::DoNotOptimize(met);
	}
	state.SetItemsProcessed(state.iterations() * state.range(0));
	state.counters["met"] = static_cast<double>(met);
}

void BM_WalkAnyType(benchmark::State& state)
{
	RunWalk(state, 0, false);
}

void BM_WalkSelectedOnePercent(benchmark::State& state)
{
	RunWalk(state, 100, true);
}

void BM_WalkSelectedAll(benchmark::State& state)
{
	RunWalk(state, 1, true);
}

// The selected walk's first step: the host's selection read, resolved and sorted.
void BM_LoadSelectionAll(benchmark::State& state)
{
	World world(state.range(0), 1);
	for (auto _ : state) {
		state.PauseTiming();
		world.host.ClearCallLog();
		Drawing* plan = theHost.GetPlanDatabase();
		plan->Reset();
		state.ResumeTiming();
		plan->LoadSelection(true);
	}
	state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The floor: every record of the stand-in copied out once.
void BM_LoopRecords(benchmark::State& state)
{
	World world(state.range(0), 0);
	const auto& types = world.host.Store().Elements().byDatabase[PlanDatabase].byType;
	for (auto _ : state) {
		Int64 sum = 0;
		for (const auto& row : types) {
			for (const auto& element : row) {
				ElementRecord copy = element->record;
				sum += copy.head.index;
				benchmark::DoNotOptimize(copy);
			}
		}
		benchmark::DoNotOptimize(sum);
	}
	state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The floor of a selected-only lookup: one std::lower_bound per element on a sorted selection.
void BM_LowerBoundSelection(benchmark::State& state)
{
	std::vector<Int64> selection;
	for (Int64 i = 0; i < state.range(0); ++i)
		selection.push_back(i * 2);
	for (auto _ : state) {
		Int64 found = 0;
		for (Int64 i = 0; i < state.range(0); ++i)
			found += std::binary_search(selection.begin(), selection.end(), i) ? 1 : 0;
		benchmark::DoNotOptimize(found);
	}
	state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_LoadSelectionAll)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkAnyType)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkSelectedOnePercent)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkSelectedAll)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoopRecords)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LowerBoundSelection)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
