// Arbitrary text as a stand-in host project file. The reader takes it or refuses it with the line
// named (never a crash); a project it takes, written, must open again as the same project and
// write the same text again: whatever the reader makes, the writer keeps.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "sim/host/project/HostStore.h"
#include "sim/host/project/ProjectDifference.h"
#include "sim/host/project/ProjectFile.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	// A section's file= reads a file of the machine folder, which the fuzzer must not reach.
	const std::string text(reinterpret_cast<const char*>(data), size);
	if (size > 65536)
		return 0;
	for (std::size_t at = 0; at < text.size();) {
		const std::size_t end = std::min(text.find('\n', at), text.size());
		const std::string line = text.substr(at, end - at);
		if (line.find("section") != std::string::npos && line.find("file=") != std::string::npos)
			return 0;
		at = end + 1;
	}
	sim::HostStore store;
	std::string error;
	if (!sim::ReadProjectFile(text, store, error)) {
		zelfuzz::Check(error.compare(0, 5, "line ") == 0);
		return 0;
	}
	const std::string written = sim::WriteProjectFile(store);
	sim::HostStore opened;
	zelfuzz::Check(sim::ReadProjectFile(written, opened, error));
	zelfuzz::Check(sim::ProjectDifference(store, opened).empty());
	zelfuzz::Check(sim::WriteProjectFile(opened) == written);
	return 0;
}
