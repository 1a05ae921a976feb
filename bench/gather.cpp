// Gathering the project's annotations: AnnotationList::Gather without and with a progress window
// over 10^3 to 10^5 annotated Texts spread over 10 to 1,000 drawings (a clause per 10 elements),
// beside pugixml parsing the same stored blocks into a hash map by hidden number. Items processed
// are elements, so the rate reads per element.
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include "addon/AnnotationList.h"
#include "framework/core/host/Host.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/drawings/Project.h"
#include "framework/elements/ElementFactories.h"
#include "framework/ui/progress/ProgressWindow.h"
#include "platform/api/ResourceTable.h"
#include "sim/host/HostElements.h"
#include "sim/host/project/PlacedAnnotations.h"
#include "sim/host/session/ResourceModule.h"
#include "sim/host/session/SimHost.h"

extern "C" const ResourceTable ZelAddonResources;

namespace {

struct World {
	sim::SimHost host;
	sim::ResourceModule resources;

	World(Int64 count, Int64 drawings)
	{
		host.Install();
		host.KeepCallLog(false);
		// The host's own invariant checks are the tests' business, not what is measured here.
		host.CheckInvariants(false);
		std::string error;
		resources.Load(&ZelAddonResources, host.Store(), host.Store().AddonModule(), error);
		morvanix::theHost.DeleteProject();
		morvanix::theHost.Reset();
		morvanix::Drawing::ReleaseCreators();
		morvanix::Drawing::RegisterCoreCreators();
		morvanix::RegisterElementFactories();
		sim::PlacedAnnotations::Place(host.Store(), count, drawings);
	}
	~World()
	{
		morvanix::Drawing::ReleaseCreators();
		morvanix::theHost.DeleteProject();
		morvanix::theHost.Reset();
		resources.Unload(host.Store());
		host.Uninstall();
	}
};

void Finish(benchmark::State& state, std::size_t records)
{
	state.SetComplexityN(state.range(0));
	state.SetItemsProcessed(state.iterations() * state.range(0));
	state.counters["records"] = static_cast<double>(records);
}

void RunGather(benchmark::State& state, bool withWindow)
{
	World world(state.range(0), state.range(1));
	std::size_t records = 0;
	for (auto _ : state) {
		// Each round is a fresh callback, as a command's would be.
		state.PauseTiming();
		morvanix::theHost.GetProject()->ReleaseCachedParts();
		state.ResumeTiming();
		zellink::AnnotationList list;
		if (withWindow) {
			boost::shared_ptr<morvanix::ProgressWindow> window = morvanix::ProgressWindow::Open("Update", 3);
			list.Gather(window.get());
		} else {
			list.Gather(nullptr);
		}
		records = list.Size();
		benchmark::DoNotOptimize(records);
	}
	Finish(state, records);
}

void BM_Gather(benchmark::State& state)
{
	RunGather(state, false);
}

void BM_GatherWithWindow(benchmark::State& state)
{
	RunGather(state, true);
}

// The baseline: every stored block of the same project parsed by pugixml and filed by hidden
// number with its element's GUID.
void BM_PugixmlBlocksIntoHashMap(benchmark::State& state)
{
	World world(state.range(0), state.range(1));
	std::vector<std::pair<const std::string*, GS::Guid>> blocks;
	for (const auto& database : world.host.Store().Elements().byDatabase)
		for (const auto& row : database.second.byType)
			for (const auto& element : row)
				if (element && element->userData) {
					GS::Guid guid;
					std::memcpy(static_cast<void*>(&guid), element->record.head.guid, sizeof guid);
					blocks.emplace_back(&element->userData->bytes, guid);
				}
	std::size_t records = 0;
	for (auto _ : state) {
		std::unordered_map<std::string, std::vector<GS::Guid>> byHiddenNumber;
		for (const auto& block : blocks) {
			pugi::xml_document document;
			if (!document.load_buffer(block.first->data(), block.first->size()))
				continue;
			const pugi::xml_node annotation = document.child("annotation");
			if (annotation.child("number").text().as_string()[0] == 0)
				continue;
			byHiddenNumber[annotation.child("hiddenNumber").text().as_string()].push_back(block.second);
		}
		records = byHiddenNumber.size();
		benchmark::DoNotOptimize(records);
	}
	Finish(state, records);
}

// Elements x drawings: 10^3 over 10, 10^4 over 100, 10^5 over 1,000, and 10^4 over 10 and 1,000.
void Sizes(benchmark::internal::Benchmark* bench)
{
	bench->Args({1000, 10})->Args({10000, 100})->Args({100000, 1000})->Args({10000, 10})->Args({10000, 1000});
	bench->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Gather)->Apply(Sizes);
BENCHMARK(BM_GatherWithWindow)->Apply(Sizes);
BENCHMARK(BM_PugixmlBlocksIntoHashMap)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
