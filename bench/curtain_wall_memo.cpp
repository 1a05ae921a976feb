// A curtain wall's part memos: Load (the host's frame and panel blocks into lists of part wrappers)
// and Store (the wrappers' records back into new blocks) at 10 to 100,000 frames and as many
// panels, beside a memcpy of the same blocks as the floor and the plain C++ way of holding the
// records (a std::vector of std::unique_ptr, each record copied). Items are parts, so a flat rate
// per item means work linear in the parts.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bench/KeepHeap.h"
#include "framework/core/memory/Memory.h"
#include "framework/elements/curtainwall/CurtainWall.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/CurtainWallRecords.h"
#include "platform/api/MemoRecords.h"
#include "sim/host/session/SimHost.h"

namespace {

using morvanix::CurtainWall;
using morvanix::ElementMemoStore;

// Memo slots of the frame and panel blocks (address).
constexpr Int32 FramesAddress = 62, PanelsAddress = 64;

// The stand-in host disposes of the stores' blocks; its call log is emptied now and then.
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

template <class Record>
std::vector<char> Block(std::size_t count, Int32 type)
{
	std::vector<char> bytes(count * sizeof(Record));
	for (std::size_t i = 0; i < count; ++i) {
		Record record{};
		record.head.typeID = type;
		record.head.index = static_cast<Int32>(i + 1);
		std::memcpy(&record.id[0], "PART", 4);
		std::memcpy(bytes.data() + i * sizeof record, &record, sizeof record);
	}
	return bytes;
}

void Put(ElementMemoStore& store, Int32 slot, const std::vector<char>& bytes)
{
	GSPtr block = morvanix::MemAllocPtr(static_cast<GSSize>(bytes.size()));
	std::memcpy(block, bytes.data(), bytes.size());
	*store.Address(slot) = reinterpret_cast<GSHandle>(block);
}

struct Blocks {
	std::vector<char> frames, panels;
	explicit Blocks(std::size_t n)
		: frames(Block<CurtainWallFrameRecord>(n, 39)), panels(Block<CurtainWallPanelRecord>(n, 40))
	{
	}
};

void BM_CurtainWallMemoLoad(benchmark::State& state)
{
	Host();
	const std::size_t n = static_cast<std::size_t>(state.range(0));
	const Blocks blocks(n);
	ElementMemoStore store;
	Put(store, FramesAddress, blocks.frames);
	Put(store, PanelsAddress, blocks.panels);
	CurtainWall wall(ElementRecord{}, morvanix::ElementRove());
	std::size_t iteration = 0;
	for (auto _ : state) {
		wall.Frames().Load(store);
		wall.Panels().Load(store);
		benchmark::DoNotOptimize(wall.Panels().GetList());
		TrimLog(++iteration);
	}
	state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 2 * n));
}

void BM_CurtainWallMemoStore(benchmark::State& state)
{
	Host();
	const std::size_t n = static_cast<std::size_t>(state.range(0));
	const Blocks blocks(n);
	CurtainWall wall(ElementRecord{}, morvanix::ElementRove());
	{
		ElementMemoStore source;
		Put(source, FramesAddress, blocks.frames);
		Put(source, PanelsAddress, blocks.panels);
		wall.Frames().Load(source);
		wall.Panels().Load(source);
	}
	std::size_t iteration = 0;
	for (auto _ : state) {
		ElementMemoStore store;
		benchmark::DoNotOptimize(wall.Frames().Store(store));
		benchmark::DoNotOptimize(wall.Panels().Store(store));
		TrimLog(++iteration);
	}
	state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 2 * n));
}

void BM_CurtainWallBlocksMemcpy(benchmark::State& state)
{
	const std::size_t n = static_cast<std::size_t>(state.range(0));
	const Blocks blocks(n);
	std::vector<char> frames(blocks.frames.size()), panels(blocks.panels.size());
	for (auto _ : state) {
		std::memcpy(frames.data(), blocks.frames.data(), frames.size());
		std::memcpy(panels.data(), blocks.panels.data(), panels.size());
		benchmark::ClobberMemory();
	}
	state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 2 * n));
}

void BM_CurtainWallRecordsUniquePtr(benchmark::State& state)
{
	const std::size_t n = static_cast<std::size_t>(state.range(0));
	const Blocks blocks(n);
	for (auto _ : state) {
		std::vector<std::unique_ptr<CurtainWallFrameRecord>> frames;
		std::vector<std::unique_ptr<CurtainWallPanelRecord>> panels;
		frames.reserve(n);
		panels.reserve(n);
		for (std::size_t i = 0; i < n; ++i) {
			frames.emplace_back(new CurtainWallFrameRecord);
			std::memcpy(frames.back().get(), blocks.frames.data() + i * sizeof(CurtainWallFrameRecord),
						sizeof(CurtainWallFrameRecord));
			panels.emplace_back(new CurtainWallPanelRecord);
			std::memcpy(panels.back().get(), blocks.panels.data() + i * sizeof(CurtainWallPanelRecord),
						sizeof(CurtainWallPanelRecord));
		}
		benchmark::DoNotOptimize(frames.data());
		benchmark::DoNotOptimize(panels.data());
	}
	state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 2 * n));
}

#define ZEL_PARTS Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)
BENCHMARK(BM_CurtainWallMemoLoad)->ZEL_PARTS;
BENCHMARK(BM_CurtainWallMemoStore)->ZEL_PARTS;
BENCHMARK(BM_CurtainWallBlocksMemcpy)->ZEL_PARTS;
BENCHMARK(BM_CurtainWallRecordsUniquePtr)->ZEL_PARTS;

}  // namespace

BENCHMARK_MAIN();
