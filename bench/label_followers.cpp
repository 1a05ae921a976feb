// Label followers: one batch of host notifications that moves N observed elements, each with a
// linked label, so that the Label Element tool moves the N labels at the batch's end; beside the
// same N edit calls made straight on the stand-in host (the floor: what the moves cost the host).
#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "addon/AddonFactory.h"
#include "addon/ZelRoveAddon.h"
#include "framework/core/events/DatabaseSubscriber.h"
#include "framework/core/host/Host.h"
#include "platform/api/HostApi.h"
#include "platform/api/LabelRecords.h"
#include "platform/api/ResourceTable.h"
#include "platform/gsroot/BM.h"
#include "platform/io/MachineFolder.h"
#include "sim/host/HostDrivers.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/session/ResourceModule.h"
#include "sim/host/session/SimHost.h"

extern "C" const ResourceTable ZelAddonResources;

namespace {

const sim::HostDatabase PlanDatabase{1, 0, 0};

GS::Guid GuidNumber(UInt32 number, UInt16 kind)
{
	const UInt8 bytes[8] = {5, 5, 5, 5, 5, 5, 5, 5};
	return GS::Guid(number, kind, 2, bytes);
}

// The add-on over the stand-in host with count walls, each observed and linked to a label.
class World {
public:
	explicit World(Int64 count)
	{
		host.Install();
		std::string error;
		resources.Load(&ZelAddonResources, host.Store(), host.Store().AddonModule(), error);
		zellink::CreateAddon();
		HostApi::InstallElementObserver(&morvanix::DatabaseSubscriber::ElementHandler);
		sim::HostElements& elements = host.Store().Elements();
		for (Int64 i = 0; i < count; ++i) {
			const GS::Guid wall = GuidNumber(static_cast<UInt32>(i + 1), 1);
			const GS::Guid label = GuidNumber(static_cast<UInt32>(i + 1), 16);
			const Int32 wallIndex = elements.Add(PlanDatabase, 1, wall);
			const Int32 labelIndex = elements.Add(PlanDatabase, 16, label);
			sim::HostElement* wallElement = elements.Find(PlanDatabase, 1, wallIndex);
			wallElement->observed = true;
			wallElement->linked.push_back(label);
			auto& record = reinterpret_cast<LabelElementRecord&>(elements.Find(PlanDatabase, 16, labelIndex)->record);
			record.kind = FourCharCode("TEXT");
			record.begin.x = static_cast<double>(i);
			record.end.x = static_cast<double>(i) + 1.2;
			heads.push_back(wallElement->record.head);
			labels.push_back(label);
		}
		host.ClearCallLog();
	}
	~World()
	{
		zellink::DestroyAddon();
		morvanix::theHost.DeleteProject();
		resources.Unload(host.Store());
		host.Uninstall();
	}

	// One batch moving every wall by (dx, 0).
	void MoveAll(double dx)
	{
		HostEditOperation operation;
		std::memset(&operation, 0, sizeof operation);
		operation.kind = FourCharCode("DRAG");
		operation.coord.x = dx;
		host.Store().Services().currentOperation = operation;
		ElementHeadRecord none;
		std::memset(&none, 0, sizeof none);
		sim::HostDrivers drivers(host);
		drivers.NotifyElement(-1, none);
		for (const ElementHeadRecord& head : heads)
			drivers.NotifyElement(4, head);
		drivers.NotifyElement(-2, none);
		host.Store().Services().currentOperation.reset();
	}

	// The same label moves as edit calls of one neighbour record each.
	void EditAll(double dx)
	{
		HostEditRecord edit;
		std::memset(&edit, 0, sizeof edit);
		edit.kind = FourCharCode("DRAG");
		edit.end.x = dx;
		GSHandle neighbour = BMAllocateHandle(sizeof(ElementNeigRecord), BMFlagClear, 0);
		for (const GS::Guid& label : labels) {
			auto* record = reinterpret_cast<ElementNeigRecord*>(*neighbour);
			std::memcpy(record->guid, static_cast<const void*>(&label), sizeof record->guid);
			HostApi::EditElements(neighbour, 1, &edit);
		}
		BMKillHandle(&neighbour);
	}

	IO::TemporaryMachineFolder machine;
	sim::SimHost host;
	sim::ResourceModule resources;
	std::vector<ElementHeadRecord> heads;
	std::vector<GS::Guid> labels;
};

void BM_LabelFollowers_MoveBatch(benchmark::State& state)
{
	World world(state.range(0));
	// The stand-in's call log keeps its room once grown: the timed batches do not pay its growth.
	world.MoveAll(0.0);
	world.host.ClearCallLog();
	double dx = 1.0;
	for (auto _ : state) {
		world.MoveAll(dx);
		dx = -dx;
		state.PauseTiming();
		world.host.ClearCallLog();
		state.ResumeTiming();
	}
	state.SetComplexityN(state.range(0));
	state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LabelFollowers_MoveBatch)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_LabelFollowers_StraightEditCalls(benchmark::State& state)
{
	World world(state.range(0));
	world.MoveAll(0.0);
	world.host.ClearCallLog();
	double dx = 1.0;
	for (auto _ : state) {
		world.EditAll(dx);
		dx = -dx;
		state.PauseTiming();
		world.host.ClearCallLog();
		state.ResumeTiming();
	}
	state.SetComplexityN(state.range(0));
	state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LabelFollowers_StraightEditCalls)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
