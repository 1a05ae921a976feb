// Update Annotation over generated projects of 1,000 and 10,000 annotated Texts in 100 drawings
// (a clause per 10 elements, one clause in 10 changed in the specification): the whole command,
// gathering, the exchange with the stand-in annotator on the fake clock, the merge and the palette
// filled, beside Gather alone over the same project. Items processed are annotated elements, so
// the rate reads per annotation; the untimed counter "GEFA/annotation" is the host's
// element-by-GUID calls of one Update per element.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include <boost/shared_ptr.hpp>

#include "addon/AddonFactory.h"
#include "addon/AnnotationList.h"
#include "addon/AnnotationMenu.h"
#include "addon/AnnotationPalette.h"
#include "addon/FindAnnotation.h"
#include "addon/ZelRoveAddon.h"
#include "addon/ZelRovePrefs.h"
#include "framework/core/events/Event.h"
#include "framework/core/host/Host.h"
#include "framework/core/os/RegistryString.h"
#include "framework/model/drawings/Project.h"
#include "framework/ui/progress/ProgressWindow.h"
#include "platform/api/ResourceTable.h"
#include "platform/io/MachineFolder.h"
#include "platform/win/Clock.h"
#include "platform/win/Shell.h"
#include "sim/host/project/PlacedAnnotations.h"
#include "sim/host/session/ResourceModule.h"
#include "sim/host/session/SimHost.h"

extern "C" const ResourceTable ZelAddonResources;

namespace {

constexpr Int64 PerClause = 10;

// The add-on loaded over the stand-in host in a machine folder of its own, the project placed and
// a specification naming every clause, each tenth at a new revision.
class Setup {
public:
	Setup(Int64 count, Int64 drawings) : clock(2024, 3, 1, 12, 0, 0)
	{
		host.Install();
		host.KeepCallLog(false);
		// The host's own invariant checks are the tests' business, not what is measured here.
		host.CheckInvariants(false);
		std::string error;
		resources.Load(&ZelAddonResources, host.Store(), host.Store().AddonModule(), error);
		morvanix::theHost.DeleteProject();
		morvanix::theHost.Reset();
		zelwin::FakeClock::SetSleepHook([](DWORD) { zelwin::WaitShellChildren(); });
		zellink::CreateAddon();
		addon = dynamic_cast<zellink::ZelRoveAddon*>(morvanix::Addon::GetGlobal());
		for (std::size_t i = 0; i < addon->GetToolList().GetCount(); ++i)
			addon->GetToolList()[i]->Initialize();
		std::string annotator;
		IO::MachineFolder::ToWindowsPath(ZEL_ANNOTATOR_PATH, &annotator);
		morvanix::WriteRegistryString("Tyr Ltd.", "Zel Tools\\Zel Annotator", "WinAPIInstallPath", annotator.c_str(),
									  false, morvanix::RegistryNativeView);
		IO::MachineFolder::MakeLinuxFolders(machine.DriveC("Specs"));
		std::ofstream spec(machine.DriveC("Specs/Big.zsp"));
		for (Int64 n = 0; n < count / PerClause; ++n) {
			const sim::PlacedAnnotations::Clause clause = sim::PlacedAnnotations::Numbered(n);
			spec << "[clause]\nsection=" << clause.section << "\ncode=" << clause.code << "\nnumber=" << clause.number
				 << "\nrevision=" << (n % 10 == 0 ? "2" : clause.revision) << "\ntitle=" << clause.zelTitle
				 << "\nhiddenNumber=" << clause.hiddenNumber << "\ntext=" << clause.originalDisplayTitle << "\n";
		}
		spec.close();
		zellink::ZelRovePrefs* prefs = zellink::FindPrefs();
		prefs->specificationPath = "C:\\Specs\\Big.zsp";
		prefs->isSpecification = true;
		sim::PlacedAnnotations::Place(host.Store(), count, drawings, PerClause);
	}
	~Setup()
	{
		zelwin::WaitShellChildren();
		zelwin::ReapShellChildren();
		zellink::DestroyAddon();
		morvanix::theHost.DeleteProject();
		morvanix::theHost.Reset();
		resources.Unload(host.Store());
		host.Uninstall();
	}

	// One Update, as the menu starts it in a fresh callback; the records the palette got.
	std::size_t Update()
	{
		morvanix::theHost.Reset();
		morvanix::theHost.GetProject()->ReleaseCachedParts();
		morvanix::Event event(
			morvanix::EventSpec(zellink::AnnotationMenu::EventClass, zellink::UpdateAnnotation::EventCode));
		addon->Publish(event);
		zellink::AnnotationPalette* palette = zellink::AnnotationPalette::Get();
		const zellink::AnnotationList* list = palette != nullptr ? palette->GetList() : nullptr;
		return list != nullptr && list->HasChanges() ? list->Size() : 0;
	}

	IO::TemporaryMachineFolder machine;
	zelwin::FakeClock::Scope clock;
	sim::SimHost host;
	sim::ResourceModule resources;
	zellink::ZelRoveAddon* addon = nullptr;
};

void Finish(benchmark::State& state, std::size_t records)
{
	state.SetItemsProcessed(state.iterations() * state.range(0));
	state.counters["records"] = static_cast<double>(records);
}

void BM_Update(benchmark::State& state)
{
	Setup setup(state.range(0), state.range(1));
	const std::size_t expected = static_cast<std::size_t>(state.range(0) / PerClause);
	std::size_t records = 0;
	for (auto _ : state) {
		records = setup.Update();
		if (records != expected) {
			state.SkipWithError("the palette did not get every clause with its changes");
			break;
		}
	}
	Finish(state, records);
	// One more, counted: the host's element-by-GUID calls per annotated element.
	setup.host.KeepCallLog(true);
	setup.host.ClearCallLog();
	setup.Update();
	std::size_t calls = 0;
	for (const std::string& line : setup.host.CallLog())
		calls += line.find("GEFA") != std::string::npos ? 1 : 0;
	setup.host.KeepCallLog(false);
	state.counters["GEFA/annotation"] = static_cast<double>(calls) / static_cast<double>(state.range(0));
}

// The same project gathered with the run's window, nothing sent.
void BM_GatherForUpdate(benchmark::State& state)
{
	Setup setup(state.range(0), state.range(1));
	std::size_t records = 0;
	for (auto _ : state) {
		morvanix::theHost.Reset();
		morvanix::theHost.GetProject()->ReleaseCachedParts();
		zellink::AnnotationList list;
		boost::shared_ptr<morvanix::ProgressWindow> window = morvanix::ProgressWindow::Open("Update Annotation", 3);
		list.Gather(window.get());
		records = list.Size();
		benchmark::DoNotOptimize(records);
	}
	Finish(state, records);
}

void Sizes(benchmark::internal::Benchmark* bench)
{
	bench->Args({1000, 100})->Args({10000, 100})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Update)->Apply(Sizes);
BENCHMARK(BM_GatherForUpdate)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
