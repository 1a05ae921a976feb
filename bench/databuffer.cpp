// 100 MB written through DataBufferOut into a file and read back through DataBufferIn, beside
// plain fwrite/fread (and fgets for lines) of the same bytes: throughput of each. The floor of
// writing is write(2) handed the same bytes in 1 MiB blocks from one buffer.
#include "framework/core/files/DataBufferIn.h"
#include "framework/core/files/DataBufferOut.h"
#include "framework/core/files/DataFile.h"
#include "framework/core/text/String.h"
#include "platform/gsroot/BM.h"
#include "platform/gsroot/CH.h"
#include "platform/io/MachineFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr size_t TotalBytes = 100u * 1024u * 1024u;

// Lines of XML-shaped text, about 60 bytes each, written one line per call.
struct Data {
	Data()
	{
		BMTest::SetMoveOnEveryResize(false);
		IO::MachineFolder::MakeWindowsFolders("C:\\bench");
		for (int i = 0; lines.size() < 64 * 1024; ++i)
			lines += "\t<item id=\"" + std::to_string(i) + "\">text of line " + std::to_string(i) + "</item>\n";
		size_t offset = 0;
		while (offset < lines.size()) {
			const size_t end = lines.find('\n', offset) + 1;
			pieces.push_back({offset, end - offset});
			offset = end;
		}
	}

	std::string LinuxPath(const char* name) const { return machine.DriveC(std::string("bench/") + name); }

	// Calls write(bytes, n) for lines until TotalBytes have gone.
	template <typename Write>
	void ForEachLine(Write write) const
	{
		size_t done = 0;
		for (;;) {
			for (const auto& piece : pieces) {
				const size_t n = piece.second < TotalBytes - done ? piece.second : TotalBytes - done;
				write(lines.data() + piece.first, n);
				done += n;
				if (done == TotalBytes)
					return;
			}
		}
	}

	IO::TemporaryMachineFolder machine;
	std::string lines;
	std::vector<std::pair<size_t, size_t>> pieces;
};

const Data& TheData()
{
	static const Data data;
	return data;
}

void WriteWithFwrite(const char* name)
{
	std::FILE* file = std::fopen(TheData().LinuxPath(name).c_str(), "wb");
	TheData().ForEachLine([&](const char* bytes, size_t n) { std::fwrite(bytes, 1, n, file); });
	std::fclose(file);
}

void BM_Write_DataBufferOut(benchmark::State& state)
{
	const Data& data = TheData();
	for (auto _ : state) {
		morvanix::DataFile file(morvanix::String("C:\\bench\\out.bin"), morvanix::DataFile::ReadWriteMode, true);
		file.SetLength(0);
		morvanix::DataBufferOut out(file);
		data.ForEachLine([&](const char* bytes, size_t n) { out.Write(bytes, static_cast<Int32>(n)); });
		out.Flush();
		if (!out.IsGood())
			state.SkipWithError("write failed");
	}
	state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalBytes));
}

// The same bytes, laid out once in a buffer of blockSize bytes, handed to write(2) a block at a time.
void WriteBlocks(benchmark::State& state, size_t blockSize)
{
	std::string block;
	block.reserve(blockSize);
	TheData().ForEachLine([&](const char* bytes, size_t n) {
		if (block.size() < blockSize)
			block.append(bytes, std::min(n, blockSize - block.size()));
	});
	const std::string path = TheData().LinuxPath("syscall.bin");
	for (auto _ : state) {
		const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
		size_t done = 0;
		while (done < TotalBytes) {
			const size_t n = std::min(blockSize, TotalBytes - done);
			if (::write(file, block.data(), n) != static_cast<ssize_t>(n)) {
				state.SkipWithError("write failed");
				break;
			}
			done += n;
		}
		::close(file);
	}
	state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalBytes));
}

// The floor: 1 MiB blocks.
void BM_Write_syscall(benchmark::State& state)
{
	WriteBlocks(state, 1024u * 1024u);
}

// The floor at the out buffer's own block size (the writer hands the file 61440 bytes at a time),
// which many kernels take more slowly per byte than 1 MiB blocks.
void BM_Write_syscall_61440(benchmark::State& state)
{
	WriteBlocks(state, static_cast<size_t>(morvanix::DataBufferOut::BufferSize));
}

void BM_Write_fwrite(benchmark::State& state)
{
	for (auto _ : state)
		WriteWithFwrite("fwrite.bin");
	state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalBytes));
}

// Line by line, each line into a String (the way the XML reader takes text and tags).
void BM_Read_DataBufferIn_Lines(benchmark::State& state)
{
	WriteWithFwrite("in.bin");
	for (auto _ : state) {
		morvanix::DataFile file(morvanix::String("C:\\bench\\in.bin"), morvanix::DataFile::ReadWriteMode, false);
		morvanix::DataBufferIn in(&file, CHUTF8Code);
		morvanix::String line;
		size_t bytes = 0;
		for (;;) {
			line.Clear();
			const Int32 result = in.ReadUntil("\n", &line, true, false);
			bytes += std::strlen(line.CStr()) + (result == 0 ? 1 : 0);
			if (result != 0)
				break;
		}
		if (bytes != TotalBytes)
			state.SkipWithError("short read");
	}
	state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalBytes));
}

// One scan over every character, the bytes dropped: the cost of measuring and counting.
void BM_Read_DataBufferIn_Scan(benchmark::State& state)
{
	WriteWithFwrite("in.bin");
	for (auto _ : state) {
		morvanix::DataFile file(morvanix::String("C:\\bench\\in.bin"), morvanix::DataFile::ReadWriteMode, false);
		morvanix::DataBufferIn in(&file, CHUTF8Code);
		if (in.ReadUntil("\x01", nullptr, false, false) != 1)
			state.SkipWithError("read failed");
		benchmark::DoNotOptimize(in.GetLine());
	}
	state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalBytes));
}

void BM_Read_fgets_Lines(benchmark::State& state)
{
	WriteWithFwrite("in.bin");
	for (auto _ : state) {
		std::FILE* file = std::fopen(TheData().LinuxPath("in.bin").c_str(), "rb");
		char line[4096];
		size_t bytes = 0;
		while (std::fgets(line, sizeof line, file) != nullptr)
			bytes += std::strlen(line);
		std::fclose(file);
		if (bytes != TotalBytes)
			state.SkipWithError("short read");
	}
	state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalBytes));
}

// The floor: the bytes in 61440-byte blocks with nothing done to them.
void BM_Read_fread(benchmark::State& state)
{
	WriteWithFwrite("in.bin");
	std::unique_ptr<char[]> block(new char[61440]);
	for (auto _ : state) {
		std::FILE* file = std::fopen(TheData().LinuxPath("in.bin").c_str(), "rb");
		size_t bytes = 0;
		size_t n;
		while ((n = std::fread(block.get(), 1, 61440, file)) > 0)
			bytes += n;
		std::fclose(file);
		if (bytes != TotalBytes)
			state.SkipWithError("short read");
	}
	state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalBytes));
}

BENCHMARK(BM_Write_DataBufferOut)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Write_syscall)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Write_syscall_61440)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Write_fwrite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Read_DataBufferIn_Lines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Read_DataBufferIn_Scan)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Read_fgets_Lines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Read_fread)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
