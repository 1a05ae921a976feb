// Parameter lists of 10 to 10,000 parameters: the conversion to and from a handle of host records
// beside memcpy of the same bytes (the floor), and AssignValuesFrom beside a std::unordered_map
// keyed by the lower-cased names doing the same transfer. Items are parameters.
#include <benchmark/benchmark.h>

#include <cctype>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/library/parameters/ParameterForm.h"
#include "framework/library/parameters/ParameterList.h"
#include "platform/api/LibPartParameterRecord.h"
#include "platform/gsroot/BM.h"
#include "sim/host/session/SimHost.h"

namespace {

using morvanix::String;

// Lengths, reals and texts in turn, named "Param<i>"; the source's names are upper case.
morvanix::ParameterList MakeList(int count, bool upper, double value)
{
	morvanix::ParameterList list(count);
	for (int i = 0; i < count; ++i) {
		const String name((std::string(upper ? "PARAM" : "Param") + std::to_string(i)).c_str());
		// The remainder picks the kind: of ten parameters, numbers 0, 3, 6 and 9 are lengths, 1, 4
		// and 7 are reals, and 2, 5 and 8 are texts.
		switch (i % 3) {
			case 0: {
				auto* length = new morvanix::LengthParameter(name, String(), 0, 0, 0, false);
				length->SetValue(value + i, 0, 0);
				list.Add(length);
				break;
			}
			case 1:
				// Lengths get value + i and reals value * i, so lists made with 1.0 and 2.0
				// differ: parameter 3 holds 4 against 5, parameter 4 holds 4 against 8. The texts
				// are the same in both.
				list.Add(new morvanix::RealParameter(name, value * i));
				break;
			default:
				list.Add(new morvanix::StringParameter(name, String("text")));
				break;
		}
	}
	return list;
}

void Ready()
{
	static sim::SimHost host;
	// The initializer of a function-local static runs once, so the first benchmark to call this
	// installs the host and later calls do nothing. The host is static too, so it outlives every
	// benchmark, and the lambda can use it without a capture.
	static const bool ready = [] {
		host.Install();
		BMTest::SetMoveOnEveryResize(false);
		return true;
	}();
	(void)ready;
}

void BM_ParametersToHostHandle(benchmark::State& state)
{
	Ready();
	const morvanix::ParameterList list = MakeList(static_cast<int>(state.range(0)), false, 1.0);
	for (auto _ : state) {
		// The handle starts null in each pass and is disposed of inside the loop, so the row pays
		// for allocation and release, as the memcpy row does.
		GSHandle handle = nullptr;
		benchmark::DoNotOptimize(list.ToHostHandle(handle));
		morvanix::ParameterList::DisposeHostHandle(handle);
	}
	state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ParametersFromHostHandle(benchmark::State& state)
{
	Ready();
	const morvanix::ParameterList list = MakeList(static_cast<int>(state.range(0)), false, 1.0);
	GSHandle handle = nullptr;
	list.ToHostHandle(handle);
	// One list receives every pass, so from the second pass on the call starts with a list that
	// has been read into before.
	morvanix::ParameterList read;
	for (auto _ : state)
		benchmark::DoNotOptimize(read.FromHostHandle(handle));
	morvanix::ParameterList::DisposeHostHandle(handle);
	state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The floor of both conversions: the records' bytes copied into a new handle.
void BM_ParametersMemcpy(benchmark::State& state)
{
	Ready();
	const std::size_t bytes = static_cast<std::size_t>(state.range(0)) * sizeof(LibPartParameterRecord);
	std::vector<char> records(bytes, 1);
	for (auto _ : state) {
		// The allocation stays inside the loop because the conversion to a handle also makes a new
		// one each pass. The handle points to the block's pointer, hence the dereference for the
		// copy.
		GSHandle handle = BMAllocateHandle(static_cast<GSSize>(bytes), 0, 0);
		std::memcpy(*handle, records.data(), bytes);
		benchmark::DoNotOptimize(*handle);
		BMKillHandle(&handle);
	}
	state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_AssignValuesFrom(benchmark::State& state)
{
	Ready();
	// The names differ only in case, Param0 against PARAM0, so a match has to ignore it. This list
	// is not restored between passes, so only the first pass meets its original values.
	morvanix::ParameterList own = MakeList(static_cast<int>(state.range(0)), false, 1.0);
	const morvanix::ParameterList source = MakeList(static_cast<int>(state.range(0)), true, 2.0);
	for (auto _ : state)
		own.AssignValuesFrom(source, true, true, false);
	state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same transfer through a std::unordered_map of the lower-cased source names.
void BM_AssignValuesFromUnorderedMap(benchmark::State& state)
{
	Ready();
	morvanix::ParameterList own = MakeList(static_cast<int>(state.range(0)), false, 1.0);
	const morvanix::ParameterList source = MakeList(static_cast<int>(state.range(0)), true, 2.0);
	for (auto _ : state) {
		// The index is rebuilt in each pass, so its cost counts as part of the transfer. It holds
		// plain pointers into source, which outlives it.
		std::unordered_map<std::string, const morvanix::Parameter*> index;
		index.reserve(source.GetCount());
		for (UInt32 i = 0; i < source.GetCount(); ++i) {
			std::string key = source.GetAt(i)->GetName().CStr();
			for (char& c : key)
				c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
			// emplace keeps the first entry when a key repeats; the numbered names made here are
			// all different.
			index.emplace(std::move(key), source.GetAt(i));
		}
		// Testing before the decrement lets an unsigned index count down to 0: ten parameters are
		// visited as 9 to 0, and an empty list skips the body.
		for (UInt32 i = own.GetCount(); i-- > 0;) {
			morvanix::Parameter* parameter = own.GetAt(i);
			std::string key = parameter->GetName().CStr();
			for (char& c : key)
				c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
			auto found = index.find(key);
			// A parameter whose name is not in the index keeps its value. Here both lists have the
			// same count, so each name is found.
			if (found != index.end())
				parameter->AssignFrom(*found->second, true, false);
		}
	}
	state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_ParametersToHostHandle)->RangeMultiplier(10)->Range(10, 10000);
BENCHMARK(BM_ParametersFromHostHandle)->RangeMultiplier(10)->Range(10, 10000);
BENCHMARK(BM_ParametersMemcpy)->RangeMultiplier(10)->Range(10, 10000);
BENCHMARK(BM_AssignValuesFrom)->RangeMultiplier(10)->Range(10, 10000);
BENCHMARK(BM_AssignValuesFromUnorderedMap)->RangeMultiplier(10)->Range(10, 10000);

BENCHMARK_MAIN();
