// Drawing walks through the iterators over the stand-in host: the plan's elements by kind (Text,
// Label, any type) and the same count spread over 10 to 1000 sections, beside memcpy of the same
// records out of the stand-in's store; CutPlane::AttachProxies beside filling a
// std::unordered_map of the same GUIDs.
#include <cstring>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>

#include "framework/core/host/Host.h"
#include "framework/model/drawings/CutPlane.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/drawings/DrawingIteration.h"
#include "framework/model/elements/ElemRefList.h"
#include "framework/model/elements/Element.h"
#include "framework/model/drawings/Project.h"
#include "framework/model/drawings/Section.h"
#include "platform/api/DrawingRecords.h"
#include "platform/api/ElementRecords.h"
#include "sim/host/session/SimHost.h"

using namespace morvanix;

namespace {

// The smallest element a walk can be handed: it keeps its own copy of the host record. World
// registers Create for nearly all type numbers, so the walks run without the real element classes.
class Plain : public Element {
public:
	Plain(const ElementRecord& record, const ElementRove& rove) : Element(rove), record(record) {}
	Element* Clone() const override { return new Plain(*this); }
	ElementRecord* NewHostRecord() const override { return new ElementRecord(record); }
	// No memo is made: the result is null and the flags argument is left untouched.
	ElementMemoRecord* StoreMemo(UInt32&) override { return nullptr; }
	const ElementRecord& GetHostRecord() const override { return record; }
	ElementRecord& GetHostRecord() override { return record; }
	static Element* Create(const ElementRecord& record, const ElementRove& rove) { return new Plain(record, rove); }

private:
	ElementRecord record;
};

constexpr UInt8 TextType = 15;
constexpr UInt8 LabelType = 16;
constexpr UInt8 WallType = 1;
const sim::HostDatabase PlanDatabase{1, 0, 0};

// Only the first field varies, so distinct numbers give distinct GUIDs and the same number gives
// the same GUID again.
GS::Guid GuidNumber(UInt32 number)
{
	const UInt8 bytes[8] = {5, 5, 5, 5, 5, 5, 5, 5};
	return GS::Guid(number, 1, 2, bytes);
}

struct GuidHash {
	std::size_t operator()(const GS::Guid& guid) const
	{
		// The GUID is read as two 64-bit halves, so it must be at least 16 bytes long; memcpy
		// avoids an aliased or misaligned read.
		UInt64 halves[2];
		std::memcpy(halves, &guid, sizeof halves);
		// Multiplying by an odd constant loses no bits of the second half, and it keeps GUIDs with
		// two equal halves from nearly all hashing to zero, as a bare XOR would make them.
		return std::hash<UInt64>()(halves[0] ^ (halves[1] * 0x9E3779B97F4A7C15ull));
	}
};

// Every run carries the same counters: the CSV reporter stops at a run whose counters differ from
// the first one's. met: the elements a walk met (records copied, GUIDs found); attached: proxies.
void SetCounters(benchmark::State& state, Int64 met, Int64 attached)
{
	state.counters["met"] = static_cast<double>(met);
	state.counters["attached"] = static_cast<double>(attached);
}

// A stand-in host whose project holds count elements, alternately Texts and Labels, in the plan
// (drawings 0) or spread evenly over that many sections.
struct World {
	sim::SimHost host;
	std::vector<sim::HostDatabase> databases;
	// Last number given to GuidNumber. ProxyWorld goes on counting from it, so GUIDs stay unique
	// within one world.
	UInt32 guids = 0;

	World(Int64 count, Int64 drawings)
	{
		// The host is installed before theHost is touched. Project and creators are global, so
		// anything an earlier benchmark left is dropped before new creators are registered.
		host.Install();
		theHost.DeleteProject();
		theHost.Reset();
		Drawing::ReleaseCreators();
		Drawing::RegisterCoreCreators();
		for (UInt8 type = 1; type <= 45; ++type) {
			// Plain is not registered for these two types, so for them only what
			// RegisterCoreCreators set up applies.
			if (type != 28 && type != ElementRove::ProxyType)
				Drawing::RegisterCreator(&Plain::Create, false, element_id(type));
		}
		// With no sections the plan is the one database, so the list is not empty when the modulo
		// below divides by its size.
		if (drawings == 0)
			databases.push_back(PlanDatabase);
		for (Int64 i = 0; i < drawings; ++i) {
			const Int32 id = static_cast<Int32>(1000 + i);
			host.Store().Services().AddDatabase(2, 1, id);
			databases.push_back(sim::HostDatabase{2, 1, id});
		}
		// Elements go round the databases in turn. With an even number of sections, a section gets
		// one kind only: of 10 sections, the first takes elements 0, 10, 20 and so on, all Texts,
		// and the second 1, 11, 21, all Labels.
		for (Int64 i = 0; i < count; ++i)
			host.Store().Elements().Add(databases[static_cast<std::size_t>(i) % databases.size()],
										i % 2 == 0 ? TextType : LabelType, GuidNumber(++guids), 0);
	}
	~World()
	{
		// Teardown mirrors the constructor: creators and project go while the host is still
		// installed, and the host is uninstalled last.
		Drawing::ReleaseCreators();
		theHost.DeleteProject();
		theHost.Reset();
		host.Uninstall();
	}

	Drawing* DrawingOf(const sim::HostDatabase& database)
	{
		// The type alone tells the plan (1) from the sections (2) that the constructor adds.
		if (database.type == PlanDatabase.type)
			return theHost.GetPlanDatabase();
		return theHost.GetProject()->GetSection(database.index, database.id);
	}
};

// Each call makes a new iterator, so repeated walks start from the beginning. Elements are counted
// without being dereferenced here.
Int64 WalkOnce(Drawing& drawing, const Drawing::Filter& filter)
{
	Int64 met = 0;
	for (Drawing::const_iterator it = drawing.cbegin(filter); !it.AtEnd(); ++it)
		++met;
	return met;
}

// Times whole walks over all of a world's databases. The drawings are looked up before the loop,
// so finding them is not part of the time.
void RunWalk(benchmark::State& state, Int64 drawings, const Drawing::Filter& filter)
{
	World world(state.range(0), drawings);
	std::vector<Drawing*> targets;
	for (const sim::HostDatabase& database : world.databases)
		targets.push_back(world.DrawingOf(database));
	Int64 met = 0;
	for (auto _ : state) {
		// The stand-in's call log is for tests; left to grow it would weigh on the later rounds.
		state.PauseTiming();
		world.host.ClearCallLog();
		state.ResumeTiming();
		// Reset each round, so the counter reports one round's elements and not the sum over all
		// rounds.
		met = 0;
		for (Drawing* drawing : targets)
			met += WalkOnce(*drawing, filter);
		benchmark::DoNotOptimize(met);
	}
	state.SetComplexityN(state.range(0));
	// Items are the elements stored, not those met. A Text walk over 1000 elements meets 500 but
	// is still rated on 1000.
	state.SetItemsProcessed(state.iterations() * state.range(0));
	SetCounters(state, met, 0);
}

void BM_DrawingWalkText(benchmark::State& state)
{
	RunWalk(state, 0, Drawing::Filter(element_id(TextType), false, false, false));
}

void BM_DrawingWalkLabel(benchmark::State& state)
{
	RunWalk(state, 0, Drawing::Filter(element_id(LabelType), false, false, false));
}

void BM_DrawingWalkAnyType(benchmark::State& state)
{
	RunWalk(state, 0, Drawing::Filter(false, false));
}

// The element count does not depend on the number of drawings, so runs that differ only in
// drawings show what each further section costs.
void BM_DrawingsWalkAnyType(benchmark::State& state, Int64 drawings)
{
	RunWalk(state, drawings, Drawing::Filter(false, false));
}

void BM_DrawingsWalkText(benchmark::State& state, Int64 drawings)
{
	RunWalk(state, drawings, Drawing::Filter(element_id(TextType), false, false, false));
}

// The floor: every record of the walked databases memcpy'd out of the stand-in's store once.
void BM_MemcpyRecords(benchmark::State& state, Int64 drawings)
{
	World world(state.range(0), drawings);
	// Pointers are gathered before the timed loop, leaving only the pointer chase and the copy to
	// be measured. They hold because nothing is added to the store afterwards.
	std::vector<const ElementRecord*> records;
	for (const sim::HostDatabase& database : world.databases)
		for (const auto& row : world.host.Store().Elements().byDatabase[database].byType)
			for (const auto& element : row)
				records.push_back(&element->record);
	ElementRecord copy;
	for (auto _ : state) {
		for (const ElementRecord* record : records) {
			std::memcpy(&copy, record, sizeof copy);
			// One destination is overwritten each time; without this the compiler could drop all
			// the copies.
			benchmark::DoNotOptimize(copy);
		}
	}
	state.SetComplexityN(state.range(0));
	state.SetItemsProcessed(state.iterations() * state.range(0));
	SetCounters(state, static_cast<Int64>(records.size()), 0);
}

// A section with one proxy per plan wall, and a list of links to those walls in reverse order.
struct ProxyWorld : World {
	ElemRefList list;
	std::vector<GS::Guid> linked;

	// The base is built with no elements and one section, databases[0]. Walls get the odd GUID
	// numbers and proxies the even ones: wall 1, proxy 2, wall 3, proxy 4.
	explicit ProxyWorld(Int64 links) : World(0, 1)
	{
		for (Int64 i = 0; i < links; ++i) {
			const GS::Guid wall = GuidNumber(++guids);
			host.Store().Elements().Add(PlanDatabase, WallType, wall, 0);
			linked.push_back(wall);
			const Int32 proxy =
				host.Store().Elements().Add(databases[0], ElementRove::ProxyType, GuidNumber(++guids), 0);
			// A reference into the host's own record, seen as a proxy record, so the two writes
			// below change the store itself and point the proxy at its wall.
			auto& record = reinterpret_cast<ProxyElementRecord&>(
				host.Store().Elements().Find(databases[0], ElementRove::ProxyType, proxy)->record);
			record.targetType = WallType;
			std::memcpy(record.targetGuid, &wall, sizeof record.targetGuid);
		}
		// For three links the proxies stand in the order of walls 1, 3, 5 and the list in the
		// order 5, 3, 1, so matching by position would fail.
		for (auto it = linked.rbegin(); it != linked.rend(); ++it)
			list.Append(new ElementRove(*it, theHost.GetPlanDatabase()));
	}
};

void BM_AttachProxies(benchmark::State& state)
{
	ProxyWorld world(state.range(0));
	// The cast is unchecked and relies on databases[0] being the section, not the plan.
	auto* section = static_cast<CutPlane*>(world.DrawingOf(world.databases[0]));
	Int64 attached = 0;
	for (auto _ : state) {
		state.PauseTiming();
		world.host.ClearCallLog();
		// Attaching changes the links, so each round works on a new clone, made while the clock is
		// stopped.
		std::unique_ptr<ElemRefList> fresh(world.list.Clone());
		state.ResumeTiming();
		CutPlane::AttachProxies(*fresh, *section);
		benchmark::DoNotOptimize(fresh.get());
		state.PauseTiming();
		attached = 0;
		// A link counts as attached once its owner type has become the proxy type.
		for (UInt32 i = 0; i < fresh->GetCount(); ++i)
			attached += (*fresh)[i]->GetOwnerType().typeID == ElementRove::ProxyType ? 1 : 0;
		// Freed by hand while timing is paused; left to the end of the scope, the list's
		// destruction would be timed.
		fresh.reset();
		state.ResumeTiming();
	}
	state.SetComplexityN(state.range(0));
	state.SetItemsProcessed(state.iterations() * state.range(0));
	SetCounters(state, 0, attached);
}

// The floor: the same GUIDs into a hash map to their position, then each looked up once.
void BM_UnorderedMapGuids(benchmark::State& state)
{
	std::vector<GS::Guid> guids;
	for (Int64 i = 0; i < state.range(0); ++i)
		guids.push_back(GuidNumber(static_cast<UInt32>(i + 1)));
	std::size_t hits = 0;
	for (auto _ : state) {
		// Built inside the timed round, so allocating and freeing the map count towards the floor.
		// Reserving first avoids rehashing.
		std::unordered_map<GS::Guid, std::size_t, GuidHash> first;
		first.reserve(guids.size());
		for (std::size_t i = 0; i < guids.size(); ++i)
			first.emplace(guids[i], i);
		hits = 0;
		// The GUIDs are distinct, so each lookup adds exactly 1 and hits ends equal to the number
		// of GUIDs.
		for (const GS::Guid& guid : guids)
			hits += first.count(guid);
		benchmark::DoNotOptimize(hits);
	}
	state.SetComplexityN(state.range(0));
	state.SetItemsProcessed(state.iterations() * state.range(0));
	SetCounters(state, static_cast<Int64>(hits), 0);
}

}  // namespace

// The sizes are 1000, 10000 and 100000; the times are fitted to a linear cost through
// SetComplexityN.
BENCHMARK(BM_DrawingWalkText)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_DrawingWalkLabel)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_DrawingWalkAnyType)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_MemcpyRecords, plan, 0)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_DrawingsWalkAnyType, sections10, 10)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_DrawingsWalkAnyType, sections100, 100)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
// At 1000 elements each section holds just one, so the cost per section weighs most here; at
// 100000 each holds 100.
BENCHMARK_CAPTURE(BM_DrawingsWalkAnyType, sections1000, 1000)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
// Half of the 100 sections hold no Text at all, so this also times walks that meet nothing.
BENCHMARK_CAPTURE(BM_DrawingsWalkText, sections100, 100)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_MemcpyRecords, sections10, 10)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_MemcpyRecords, sections1000, 1000)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_AttachProxies)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
BENCHMARK(BM_UnorderedMapGuids)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
BENCHMARK_MAIN();
