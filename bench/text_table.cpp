// A delimited text table read from host memory: many short records, and a few records far longer
// than the table's 16384-byte buffer, beside the same split done with std::string (find_first_of
// for records, find for fields, into vectors of strings). The long records show that the search
// for a record's end does not start again with every chunk: both shapes run at about the same
// bytes per second.
#include "framework/core/memory/MemoryBlock.h"
#include "framework/model/text/TextDatabase.h"
#include "platform/gsroot/BM.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// About 4 MB: records of fields of 8 bytes, recordBytes long each.
std::string MakeTable(std::size_t recordBytes)
{
	std::string text;
	const std::size_t total = 4u * 1024u * 1024u;
	while (text.size() < total) {
		std::string record;
		for (int i = 0; record.size() < recordBytes; ++i)
			record += (i == 0 ? "" : ",") + std::string("field") + std::to_string(100 + i % 900);
		text += record + "\r\n";
	}
	return text;
}

void TextDatabaseRead(benchmark::State& state)
{
	BMTest::SetMoveOnEveryResize(false);
	const std::string text = MakeTable(static_cast<std::size_t>(state.range(0)));
	const morvanix::MemoryBlock block(text.data(), static_cast<GSSize>(text.size()));
	for (auto _ : state) {
		morvanix::TextDatabase table;
		benchmark::DoNotOptimize(table.ReadFromMemory(block, false, 0, ",", "\r\n"));
		benchmark::DoNotOptimize(table.GetCount());
	}
	state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void StdStringSplit(benchmark::State& state)
{
	const std::string text = MakeTable(static_cast<std::size_t>(state.range(0)));
	for (auto _ : state) {
		std::vector<std::vector<std::string>> rows;
		std::size_t at = 0;
		for (;;) {
			const std::size_t start = text.find_first_not_of("\r\n", at);
			if (start == std::string::npos)
				break;
			std::size_t end = text.find_first_of("\r\n", start);
			if (end == std::string::npos)
				end = text.size();
			rows.emplace_back();
			for (std::size_t from = start;;) {
				const std::size_t comma = text.find(',', from);
				if (comma == std::string::npos || comma > end) {
					rows.back().push_back(text.substr(from, end - from));
					break;
				}
				rows.back().push_back(text.substr(from, comma - from));
				from = comma + 1;
			}
			at = end;
		}
		benchmark::DoNotOptimize(rows.size());
	}
	state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

}  // namespace

// Records of 100 bytes, and of 200 000 bytes (twelve buffers' worth each).
BENCHMARK(TextDatabaseRead)->Arg(100)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(StdStringSplit)->Arg(100)->Arg(200000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
