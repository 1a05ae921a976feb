// Replays seed files through a fuzz entry in an ordinary build: each argument is a seed file or a
// folder of them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Expands the arguments into seed files and passes each one's bytes to the linked fuzz entry,
// stopping at the first that won't open.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// False means only that the file didn't open; the entry's own result is ignored.
bool Replay(const std::filesystem::path& path)
{
	std::ifstream in(path, std::ios::binary);
	if (!in)
		return false;
	// The extra parentheses keep this from parsing as a function declaration.
	const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
	return true;
}

} // namespace

int main(int argc, char** argv)
{
	size_t replayed = 0;
	for (int i = 1; i < argc; ++i) {
		const std::filesystem::path path(argv[i]);
		std::vector<std::filesystem::path> seeds;
		if (std::filesystem::is_directory(path)) {
			// Subfolders are not entered, and the order is unspecified.
			for (const auto& entry : std::filesystem::directory_iterator(path)) {
				if (entry.is_regular_file())
					seeds.push_back(entry.path());
			}
		} else {
			// A missing path also lands here and fails in Replay.
			seeds.push_back(path);
		}
		for (const auto& seed : seeds) {
			if (!Replay(seed)) {
				std::fprintf(stderr, "cannot read %s\n", seed.string().c_str());
				return 1;
			}
			++replayed;
		}
	}
	std::printf("%zu seeds replayed\n", replayed);
	// Replaying nothing, as with an empty folder, counts as failure.
	return replayed > 0 ? 0 : 1;
}
