// The framework's String beside std::string doing the same work on the same text: find, replace-all,
// split and appending one character at a time, on 1 KB, 64 KB and 1 MB. The complexity rows
// (BigO, RMS) show whether the cost grows linearly with the size; std::string is the floor. The
// heap is kept (KeepHeap.h): otherwise whichever of a pair runs first pays glibc's page faults of
// every growth for both, and the ratio would depend on which benchmarks run.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "bench/KeepHeap.h"
#include "framework/core/text/String.h"
#include "platform/gsroot/BM.h"

namespace {

using morvanix::String;

// Words of letters with a few multi-byte characters, separated by commas; the needle "zqzq"
// stands only at the very end, so a search walks the whole text.
std::string Text(std::size_t bytes)
{
	static const char* const pieces[] = {"lorem", "ipsum", "dolor", "café", "sit", "amet", "€uro", "naïve"};
	std::mt19937 engine(11);
	std::uniform_int_distribution<int> pick(0, 7);
	std::string text;
	text.reserve(bytes + 16);
	while (text.size() + 4 < bytes) {
		text += pieces[pick(engine)];
		text += ',';
	}
	text += "zqzq";
	return text;
}

const char* const Needle = "zqzq";

void SetSize(benchmark::State& state)
{
	state.SetComplexityN(state.range(0));
	state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void StringFind(benchmark::State& state)
{
	const String text(Text(static_cast<std::size_t>(state.range(0))).c_str());
	for (auto _ : state)
		benchmark::DoNotOptimize(text.Find(Needle));
	SetSize(state);
}

void StdFind(benchmark::State& state)
{
	const std::string text = Text(static_cast<std::size_t>(state.range(0)));
	for (auto _ : state)
		benchmark::DoNotOptimize(text.find(Needle));
	SetSize(state);
}

void StringReplaceAll(benchmark::State& state)
{
	const String source(Text(static_cast<std::size_t>(state.range(0))).c_str());
	const String comma(","), with(";;");
	for (auto _ : state) {
		String text(source);
		benchmark::DoNotOptimize(text.ReplaceAll(comma, with));
	}
	SetSize(state);
}

// The usual one-pass replace-all over std::string.
void StdReplaceAll(benchmark::State& state)
{
	const std::string source = Text(static_cast<std::size_t>(state.range(0)));
	const std::string find(","), with(";;");
	for (auto _ : state) {
		std::string text(source);
		std::string result;
		result.reserve(text.size());
		std::size_t from = 0;
		for (std::size_t at; (at = text.find(find, from)) != std::string::npos; from = at + find.size()) {
			result.append(text, from, at - from);
			result += with;
		}
		result.append(text, from, std::string::npos);
		text.swap(result);
		benchmark::DoNotOptimize(text.data());
	}
	SetSize(state);
}

void StringSplit(benchmark::State& state)
{
	const String text(Text(static_cast<std::size_t>(state.range(0))).c_str());
	const String comma(",");
	std::vector<String> pieces;
	for (auto _ : state) {
		text.Split(comma, pieces);
		benchmark::DoNotOptimize(pieces.data());
	}
	SetSize(state);
}

void StdSplit(benchmark::State& state)
{
	const std::string text = Text(static_cast<std::size_t>(state.range(0)));
	std::vector<std::string> pieces;
	for (auto _ : state) {
		pieces.clear();
		std::size_t from = 0;
		for (std::size_t at; (at = text.find(',', from)) != std::string::npos; from = at + 1)
			pieces.emplace_back(text, from, at - from);
		pieces.emplace_back(text, from, std::string::npos);
		benchmark::DoNotOptimize(pieces.data());
	}
	SetSize(state);
}

void StringAppendChar(benchmark::State& state)
{
	const std::size_t count = static_cast<std::size_t>(state.range(0));
	for (auto _ : state) {
		String text;
		for (std::size_t i = 0; i < count; ++i)
			text += static_cast<char>('a' + i % 26);
		benchmark::DoNotOptimize(text.CStr());
	}
	SetSize(state);
}

void StdAppendChar(benchmark::State& state)
{
	const std::size_t count = static_cast<std::size_t>(state.range(0));
	for (auto _ : state) {
		std::string text;
		for (std::size_t i = 0; i < count; ++i)
			text += static_cast<char>('a' + i % 26);
		benchmark::DoNotOptimize(text.data());
	}
	SetSize(state);
}

// 1 KB, 64 KB, 1 MB.
#define ZEL_SIZES Arg(1 << 10)->Arg(1 << 16)->Arg(1 << 20)->Complexity(benchmark::oN)

BENCHMARK(StringFind)->ZEL_SIZES;
BENCHMARK(StdFind)->ZEL_SIZES;
BENCHMARK(StringReplaceAll)->ZEL_SIZES;
BENCHMARK(StdReplaceAll)->ZEL_SIZES;
BENCHMARK(StringSplit)->ZEL_SIZES;
BENCHMARK(StdSplit)->ZEL_SIZES;
BENCHMARK(StringAppendChar)->ZEL_SIZES;
BENCHMARK(StdAppendChar)->ZEL_SIZES;

}  // namespace

int main(int argc, char** argv)
{
	// Blocks grow in place while their reserve lasts, as a real manager's do.
	BMTest::SetMoveOnEveryResize(false);
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv))
		return 1;
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	return 0;
}
