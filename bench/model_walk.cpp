// Walking the project's 3D model element by element (the model's iterator: an Element3D per step,
// the model made current each time) beside a plain loop over the modeler's model elements.
#include <memory>

#include <benchmark/benchmark.h>

#include "framework/core/host/Host.h"
#include "framework/library/model3d/Element3D.h"
#include "framework/library/model3d/Model.h"
#include "framework/model/drawings/Project.h"
#include "platform/modeler/Model.h"
#include "sim/host/session/SimHost.h"

using namespace morvanix;

namespace {

const sim::HostDatabase PlanDatabase{1, 0, 0};

// A host whose plan holds count walls of one box each, all in the 3D model.
struct World {
	sim::SimHost host;

	explicit World(Int64 count)
	{
		host.Install();
		host.KeepCallLog(false);
		// The host's own invariant checks are the tests' business, not what is measured here.
		host.CheckInvariants(false);
		theHost.DeleteProject();
		theHost.Reset();
		const UInt8 bytes[8] = {4, 4, 4, 4, 4, 4, 4, 4};
		for (Int64 i = 0; i < count; ++i) {
			const Int32 index = host.Store().Elements().Add(PlanDatabase, 5, GS::Guid(static_cast<UInt32>(i + 1), 1, 2, bytes));
			const double x = static_cast<double>(i);
			host.Store().Elements().Find(PlanDatabase, 5, index)->bodies = {
				sim::HostBody3D::Box({x, 0, 0}, {x + 1, 1, 1})};
		}
	}
	~World()
	{
		theHost.DeleteProject();
		theHost.Reset();
		host.Uninstall();
	}
};

void BM_ModelWalk(benchmark::State& state)
{
	World world(state.range(0));
	Model& model = *theHost.GetProject()->GetModel();
	model.GetHostModel();
	Int64 bodies = 0;
	for (auto _ : state) {
		bodies = 0;
		for (Model::const_iterator it = model.begin(); it != model.end(); ++it)
			bodies += it->GetBodyCount();
		benchmark::DoNotOptimize(bodies);
	}
	state.SetItemsProcessed(state.iterations() * state.range(0));
	state.counters["bodies"] = static_cast<double>(bodies);
}

void BM_ModelerLoop(benchmark::State& state)
{
	World world(state.range(0));
	const GSModeler::Model* host = theHost.GetProject()->GetModel()->GetHostModel();
	Int64 bodies = 0;
	for (auto _ : state) {
		bodies = 0;
		const Int32 count = host->GetElementCount();
		for (Int32 i = 1; i <= count; ++i) {
			GSModeler::Element element;
			if (host->GetElement(i, element))
				bodies += element.GetBodyCount();
		}
		benchmark::DoNotOptimize(bodies);
	}
	state.SetItemsProcessed(state.iterations() * state.range(0));
	state.counters["bodies"] = static_cast<double>(bodies);
}

}  // namespace

BENCHMARK(BM_ModelWalk)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ModelerLoop)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
