// Number text both ways beside the classic-locale string stream that defines the results: reading
// 32-bit integers and doubles with the parse records, and writing integers with String's number
// constructors. The stream rows are the baseline; std::to_chars/from_chars the floor.
#include <benchmark/benchmark.h>

#include <charconv>
#include <locale>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "framework/core/text/ParsedNumbers.h"
#include "framework/core/text/String.h"

namespace {

using morvanix::String;

// The seed is fixed, so the rows that read integers all get the same 1,024 texts. The draw spans
// the whole Int32 range, so signs and lengths vary, up to the 11 characters of -2147483648.
std::vector<std::string> Integers()
{
	std::mt19937 engine(7);
	std::uniform_int_distribution<Int32> pick(INT32_MIN, INT32_MAX);
	std::vector<std::string> texts;
	for (int i = 0; i < 1024; ++i)
		texts.push_back(std::to_string(pick(engine)));
	return texts;
}

std::vector<std::string> Reals()
{
	std::mt19937 engine(7);
	std::uniform_real_distribution<double> pick(-1e6, 1e6);
	std::vector<std::string> texts;
	for (int i = 0; i < 1024; ++i) {
		// Seventeen significant digits are enough for a double to survive the trip through text,
		// and the classic locale keeps the decimal sign a point, which from_chars needs.
		std::ostringstream stream;
		stream.imbue(std::locale::classic());
		stream.precision(17);
		stream << pick(engine);
		texts.push_back(stream.str());
	}
	return texts;
}

// A new stream is built and imbued for each text, so that setup is part of the measured time.
template <typename T>
void StreamRead(benchmark::State& state, const std::vector<std::string>& texts)
{
	for (auto _ : state) {
		for (const std::string& text : texts) {
			std::istringstream stream(text);
			stream.imbue(std::locale::classic());
			T value{};
			stream >> value;
			benchmark::DoNotOptimize(value);
		}
	}
	state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * texts.size());
}

template <typename Record>
void RecordRead(benchmark::State& state, const std::vector<std::string>& texts)
{
	// The texts become String objects before the timed loop, so a pass pays for the parse alone.
	std::vector<String> strings;
	for (const std::string& text : texts)
		strings.emplace_back(text.c_str());
	for (auto _ : state) {
		for (const String& text : strings) {
			const Record parsed(text);
			benchmark::DoNotOptimize(parsed.value);
		}
	}
	state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * texts.size());
}

template <typename T>
void FromChars(benchmark::State& state, const std::vector<std::string>& texts)
{
	for (auto _ : state) {
		for (const std::string& text : texts) {
			T value{};
			// The result code is dropped: if a text did not parse, value would stay at its zero
			// start. The texts come from to_string or a classic stream and have no leading blank
			// or plus sign, which from_chars would reject.
			std::from_chars(text.data(), text.data() + text.size(), value);
			benchmark::DoNotOptimize(value);
		}
	}
	state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * texts.size());
}

void ReadLongStream(benchmark::State& state) { StreamRead<Int32>(state, Integers()); }
void ReadLongParsed(benchmark::State& state) { RecordRead<morvanix::ParsedLong>(state, Integers()); }
void ReadLongFromChars(benchmark::State& state) { FromChars<Int32>(state, Integers()); }
void ReadDoubleStream(benchmark::State& state) { StreamRead<double>(state, Reals()); }
void ReadDoubleParsed(benchmark::State& state) { RecordRead<morvanix::ParsedDouble>(state, Reals()); }
void ReadDoubleFromChars(benchmark::State& state) { FromChars<double>(state, Reals()); }

void WriteLongStream(benchmark::State& state)
{
	// Adding one each pass gives a new text every time. The sign goes after 1,234,567 passes, so
	// long runs also write short texts such as 0.
	Int32 value = -1234567;
	for (auto _ : state) {
		std::ostringstream stream;
		stream.imbue(std::locale::classic());
		stream << value++;
		const std::string text = stream.str();
		benchmark::DoNotOptimize(text.data());
	}
}

void WriteLongString(benchmark::State& state)
{
	Int32 value = -1234567;
	for (auto _ : state) {
		const String text(value++);
		benchmark::DoNotOptimize(text.CStr());
	}
}

void WriteInt64String(benchmark::State& state)
{
	// Same start and step as the 32-bit rows, so only the argument's type differs from
	// WriteLongString.
	Int64 value = -1234567;
	for (auto _ : state) {
		const String text(value++);
		benchmark::DoNotOptimize(text.CStr());
	}
}

}  // namespace

BENCHMARK(ReadLongStream);
BENCHMARK(ReadLongParsed);
BENCHMARK(ReadLongFromChars);
BENCHMARK(ReadDoubleStream);
BENCHMARK(ReadDoubleParsed);
BENCHMARK(ReadDoubleFromChars);
BENCHMARK(WriteLongStream);
BENCHMARK(WriteLongString);
BENCHMARK(WriteInt64String);

BENCHMARK_MAIN();
