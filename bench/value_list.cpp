// The first GetValueList on a value-list script of 100 to 10,000 VALUES statements (the table is
// built then), beside a plain std::string scanner that cuts the same names and values into vectors
// (the floor). Items are statements; both should stay linear.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/KeepHeap.h"
#include "framework/core/text/String.h"
#include "framework/library/parts/ParametricSource.h"
#include "framework/model/text/TextDatabase.h"
#include "platform/gsroot/BM.h"
#include "sim/host/session/SimHost.h"

namespace {

std::string MakeScript(int count)
{
	std::string script;
	for (int i = 0; i < count; ++i)
		script += "VALUES \"param" + std::to_string(i) + "\" \"one\", \"two\",\n  'three'\n";
	return script;
}

void EnsureHost()
{
	static sim::SimHost host;
	static bool installed = false;
	if (!installed) {
		host.Install();
		BMTest::SetMoveOnEveryResize(false);
		installed = true;
	}
}

void BM_FirstValueList(benchmark::State& state)
{
	EnsureHost();
	const int count = static_cast<int>(state.range(0));
	const morvanix::String script(MakeScript(count).c_str());
	const morvanix::String last(("param" + std::to_string(count - 1)).c_str());
	for (auto _ : state) {
		morvanix::ObjectSource source;
		source.SetValueListScript(script);
		const morvanix::TextRecord* values = source.GetValueList(last);
		benchmark::DoNotOptimize(values);
		if (values == nullptr || values->GetCount() != 3)
			state.SkipWithError("the last statement was not read");
	}
	state.SetItemsProcessed(state.iterations() * count);
}

// Finds "VALUES" (upper case only), the quoted name and the quoted values up to the blank line.
void BM_StdStringValueScan(benchmark::State& state)
{
	const int count = static_cast<int>(state.range(0));
	const std::string script = MakeScript(count);
	for (auto _ : state) {
		std::vector<std::string> names;
		std::vector<std::vector<std::string>> values;
		std::size_t at = script.find("VALUES");
		while (at != std::string::npos) {
			std::size_t open = script.find_first_of("\"'", at + 6);
			std::size_t close = script.find(script[open], open + 1);
			names.push_back(script.substr(open + 1, close - open - 1));
			const std::size_t next = script.find("VALUES", close);
			const std::size_t end = next == std::string::npos ? script.size() : next;
			values.emplace_back();
			for (open = script.find_first_of("\"'", close + 1); open < end;
				 open = script.find_first_of("\"'", close + 1)) {
				close = script.find(script[open], open + 1);
				values.back().push_back(script.substr(open + 1, close - open - 1));
			}
			at = next;
		}
		benchmark::DoNotOptimize(values);
	}
	state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(BM_FirstValueList)->RangeMultiplier(10)->Range(100, 10000);
BENCHMARK(BM_StdStringValueScan)->RangeMultiplier(10)->Range(100, 10000);

BENCHMARK_MAIN();
