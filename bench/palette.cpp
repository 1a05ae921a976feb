// The annotation palette's tree: filling the visible palette from a list of 10^2 to 10^4 records
// (each with one drawing group of one element, so two tree items a record) beside the same item
// inserts, texts and user data made straight in the stand-in dialog manager; and the walk over
// the selected items (mode 2) with every item selected beside the stand-in's own selection steps.
// Items processed are tree items, so the rate reads per item.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "addon/AnnotationList.h"
#include "addon/AnnotationPalette.h"
#include "framework/core/host/Host.h"
#include "framework/model/drawings/Project.h"
#include "framework/ui/events/InterfacePanel.h"
#include "platform/api/ResourceTable.h"
#include "platform/dg/DialogManager.h"
#include "platform/dg/TreeView.h"
#include "sim/host/session/ResourceModule.h"
#include "sim/host/session/SimHost.h"

extern "C" const ResourceTable ZelAddonResources;

namespace {

constexpr Int32 Drawings = 10;

struct World {
	sim::SimHost host;
	sim::ResourceModule resources;
	zellink::AnnotationPalette* palette = nullptr;

	explicit World(Int64 records)
	{
		host.Install();
		std::string error;
		resources.Load(&ZelAddonResources, host.Store(), host.Store().AddonModule(), error);
		morvanix::theHost.DeleteProject();
		morvanix::theHost.Reset();
		DGTest::ClearDialogs();
		morvanix::InterfacePanel::InitRegistry();
		for (Int32 d = 0; d < Drawings; ++d)
			host.Store().Services().AddDatabase(2, 1, 1000 + d).name = u"Section";
		std::unique_ptr<zellink::AnnotationList> list(new zellink::AnnotationList);
		for (Int64 i = 0; i < records; ++i) {
			zellink::Annotation record;
			record.originalDisplayTitle = ("Clause " + std::to_string(i)).c_str();
			zellink::Annotation::LinkedElement entry;
			entry.state = zellink::Changed;
			record.GetLinks()[zellink::Annotation::GroupKey{2, 1, static_cast<Int32>(1000 + i % Drawings)}].push_back(
				entry);
			list->Append(record);
		}
		palette = zellink::AnnotationPalette::Create();
		palette->SetAnnotations(std::move(list), false);
		palette->Show(true);
	}
	~World()
	{
		delete palette;
		morvanix::InterfacePanel::ReleaseRegistry();
		DGTest::ClearDialogs();
		morvanix::theHost.DeleteProject();
		morvanix::theHost.Reset();
		resources.Unload(host.Store());
		host.Uninstall();
	}
	Int16 Dialog() const { return static_cast<Int16>(palette->GetDialogId()); }
};

void Finish(benchmark::State& state, Int64 items)
{
	state.SetComplexityN(state.range(0));
	state.SetItemsProcessed(state.iterations() * items);
	state.counters["tree items"] = static_cast<double>(items);
}

void BM_PaletteFill(benchmark::State& state)
{
	World world(state.range(0));
	Int32 items = 0;
	for (auto _ : state) {
		state.PauseTiming();
		world.host.ClearCallLog();
		morvanix::theHost.GetProject()->ReleaseCachedParts();
		state.ResumeTiming();
		world.palette->FillTree();
		items = DGTreeViewGetItemCount(world.Dialog(), zellink::AnnotationPalette::TreeItem);
		benchmark::DoNotOptimize(items);
	}
	Finish(state, items);
}

// The baseline: the same items (root, then a record item and its drawing item each) with their
// texts and user data, inserted straight into the stand-in's tree.
void BM_StandInInserts(benchmark::State& state)
{
	World world(state.range(0));
	const Int16 dialog = world.Dialog();
	const Int16 item = zellink::AnnotationPalette::TreeItem;
	Int32 items = 0;
	for (auto _ : state) {
		DGTreeViewDeleteItem(dialog, item, 0);
		const Int32 root = DGTreeViewInsertItem(dialog, item, 0, 0);
		DGTreeViewSetItemText(dialog, item, root, GS::UniString("Demo"));
		for (Int64 i = 0; i < state.range(0); ++i) {
			const Int32 record = DGTreeViewInsertItem(dialog, item, root, DG_TVI_BOTTOM);
			DGTreeViewSetItemUserData(dialog, item, record, static_cast<Int32>(i + 1));
			DGTreeViewSetItemText(dialog, item, record, GS::UniString(("Clause " + std::to_string(i) + " (Changed)").c_str()));
			const Int32 drawing = DGTreeViewInsertItem(dialog, item, record, DG_TVI_BOTTOM);
			DGTreeViewSetItemUserData(dialog, item, drawing, 1);
			DGTreeViewSetItemText(dialog, item, drawing, GS::UniString("Section : Section [1]"));
		}
		DGTreeViewExpandItem(dialog, item, root);
		items = DGTreeViewGetItemCount(dialog, item);
		benchmark::DoNotOptimize(items);
	}
	Finish(state, items);
}

// Every item selected, walked in pre-order by the control's mode-2 iterator.
void BM_PaletteSelectedWalk(benchmark::State& state)
{
	World world(state.range(0));
	morvanix::TreeViewControl& tree = *world.palette->GetTree();
	tree.SelectAll();
	Int64 items = 0;
	for (auto _ : state) {
		items = 0;
		for (morvanix::TreeViewControl::iterator at = tree.GetFirst(2); !at.AtEnd(); ++at)
			++items;
		benchmark::DoNotOptimize(items);
	}
	Finish(state, items);
}

// The baseline: the stand-in's own "first selected at or after" steps over the same selection.
void BM_StandInSelectedSteps(benchmark::State& state)
{
	World world(state.range(0));
	const Int16 dialog = world.Dialog();
	const Int16 item = zellink::AnnotationPalette::TreeItem;
	DGTreeViewSelectItem(dialog, item, 0);
	Int64 items = 0;
	for (auto _ : state) {
		items = 0;
		for (Int32 at = DGTreeViewGetSelected(dialog, item, 0); at != DG_TVI_NONE;) {
			++items;
			const Int32 child = DGTreeViewGetItem(dialog, item, at, DG_TVG_CHILD);
			Int32 next = child;
			for (Int32 up = at; next == DG_TVI_NONE && up > 0; up = DGTreeViewGetItem(dialog, item, up, DG_TVG_PARENT))
				next = DGTreeViewGetItem(dialog, item, up, DG_TVG_NEXT);
			at = next == DG_TVI_NONE ? DG_TVI_NONE : DGTreeViewGetSelected(dialog, item, next);
		}
		benchmark::DoNotOptimize(items);
	}
	Finish(state, items);
}

void Sizes(benchmark::internal::Benchmark* bench)
{
	bench->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_PaletteFill)->Apply(Sizes);
BENCHMARK(BM_StandInInserts)->Apply(Sizes);
BENCHMARK(BM_PaletteSelectedWalk)->Apply(Sizes);
BENCHMARK(BM_StandInSelectedSteps)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
