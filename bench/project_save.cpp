// The host program's save over projects of 1,000, 10,000 and 100,000 annotations (Texts on the
// plan, Labels, and Texts in sections, details and worksheets): the verified save as the host
// program runs it (ProjectShelf::Save: write, read the file back, read it into a fresh store and
// write that again as it compares), beside the previous release's save (the text written, put on
// the disk and renamed over the file, unverified) and the write alone. Items are annotations; the
// counter "peak_MiB" is the most heap the save held above what the project held before it. The heap
// is kept between iterations (bench/KeepHeap.h).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <string>

#include "bench/KeepHeap.h"
#include "platform/api/DatabaseInfoRecord.h"
#include "platform/io/FileReplacement.h"
#include "platform/io/MachineFolder.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/project/PlacedAnnotations.h"
#include "sim/host/project/ProjectFile.h"
#include "sim/hostprog/ProjectShelf.h"

// The heap in use and its peak, counted by the global operator new (the sanitized build, which
// only proves that the benchmarks build, keeps its own).
#ifndef ZEL_BENCH_SANITIZED
namespace {
std::size_t heapInUse = 0;
std::size_t heapPeak = 0;
}  // namespace

void* operator new(std::size_t size)
{
	void* block = std::malloc(size + 16);
	if (block == nullptr)
		throw std::bad_alloc();
	*static_cast<std::size_t*>(block) = size;
	heapInUse += size;
	if (heapInUse > heapPeak)
		heapPeak = heapInUse;
	return static_cast<char*>(block) + 16;
}

void operator delete(void* object) noexcept
{
	if (object == nullptr)
		return;
	char* block = static_cast<char*>(object) - 16;
	heapInUse -= *reinterpret_cast<std::size_t*>(block);
	std::free(block);
}

void operator delete(void* object, std::size_t) noexcept
{
	operator delete(object);
}
#endif

namespace {

#ifndef ZEL_BENCH_SANITIZED
std::size_t StartPeak()
{
	heapPeak = heapInUse;
	return heapInUse;
}
double PeakMiB(std::size_t from)
{
	return static_cast<double>(heapPeak - from) / (1024.0 * 1024.0);
}
#else
std::size_t StartPeak()
{
	return 0;
}
double PeakMiB(std::size_t)
{
	return 0.0;
}
#endif

// A project of count annotations: four in ten Texts on the plan, one in ten Labels on it, the rest
// Texts over 100 sections, 50 details and 50 worksheets.
void Fill(sim::HostStore& store, Int64 count)
{
	sim::PlacedAnnotations::Place(store, count * 4 / 10, 0);
	const sim::HostDatabase plan{DatabaseTypePlan, 0, 0};
	for (Int64 i = 0; i < count / 10; ++i) {
		const sim::PlacedAnnotations::Clause clause = sim::PlacedAnnotations::Numbered(i);
		sim::PlacedAnnotations::PlaceLabel(store, plan, sim::PlacedAnnotations::RecordText(clause),
										   clause.modelDisplayTitle);
	}
	const Int64 rest = count - count * 4 / 10 - count / 10;
	sim::PlacedAnnotations::Place(store, rest / 2, 100, 10, DatabaseTypeSection);
	sim::PlacedAnnotations::Place(store, rest / 4, 50, 10, DatabaseTypeDetail);
	sim::PlacedAnnotations::Place(store, rest - rest / 2 - rest / 4, 50, 10, DatabaseTypeWorksheet);
}

// An open project of the size in a machine folder of its own.
struct Saving {
	explicit Saving(Int64 count)
	{
		std::string from, error;
		IO::MachineFolder::MakeWindowsFolders("C:\\Projects\\");
		shelf.Open("Big", store, from, error);
		Fill(store, count);
		// One save before the measured ones, alike for every benchmark: the first leaves the heap
		// as every later one finds it.
		shelf.Save(store, error);
	}
	IO::TemporaryMachineFolder machine;
	hostprog::ProjectShelf shelf;
	sim::HostStore store;
};

void Finish(benchmark::State& state, double peak)
{
	state.SetComplexityN(state.range(0));
	state.SetItemsProcessed(state.iterations() * state.range(0));
	state.counters["peak_MiB"] = peak;
}

void BM_ProjectSave(benchmark::State& state)
{
	Saving saving(state.range(0));
	double peak = 0.0;
	for (auto _ : state) {
		const std::size_t from = StartPeak();
		std::string error;
		if (!saving.shelf.Save(saving.store, error))
			state.SkipWithError(error.c_str());
		peak = PeakMiB(from);
	}
	Finish(state, peak);
}

// The baseline: the previous release's save, the same text put in place without a check.
void BM_PreviousReleaseSave(benchmark::State& state)
{
	Saving saving(state.range(0));
	std::string path;
	IO::MachineFolder::ToLinuxPath(hostprog::ProjectShelf::PathOf("Big"), &path);
	double peak = 0.0;
	for (auto _ : state) {
		const std::size_t from = StartPeak();
		IO::FileReplacement replacement(path, ".saving", 0644);
		int reason = 0;
		if (!replacement.Write(sim::WriteProjectFile(saving.store), reason) || !replacement.Commit(reason))
			state.SkipWithError("the file was not written");
		peak = PeakMiB(from);
	}
	Finish(state, peak);
}

// The write alone: the project as its file's text.
void BM_ProjectWrite(benchmark::State& state)
{
	Saving saving(state.range(0));
	double peak = 0.0;
	for (auto _ : state) {
		const std::size_t from = StartPeak();
		benchmark::DoNotOptimize(sim::WriteProjectFile(saving.store));
		peak = PeakMiB(from);
	}
	Finish(state, peak);
}

#define SAVE_SIZES(name) \
	BENCHMARK(name)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity()
SAVE_SIZES(BM_ProjectSave);
SAVE_SIZES(BM_PreviousReleaseSave);
SAVE_SIZES(BM_ProjectWrite);

}  // namespace

BENCHMARK_MAIN();
