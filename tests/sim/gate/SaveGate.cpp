// A test's hold on a save in another process, preloaded into zelrove-host (LD_PRELOAD): where the
// environment names two descriptors, ZEL_SAVE_GATE="REACHED,GO", the first rename of a project
// save's temporary (a name ending ".saving") writes one byte to REACHED and waits until GO reaches
// its end (the test closes it) before it renames. The save is then held whole on the disk, locked
// and not yet in place, for as long as the test wants, with no clock involved.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <unistd.h>

namespace {

bool IsSaveTemporary(const char* path)
{
	static const char tail[] = ".saving";
	const std::size_t length = std::strlen(path);
	return length >= sizeof tail - 1 && std::strcmp(path + length - (sizeof tail - 1), tail) == 0;
}

void Hold()
{
	static bool held = false;
	const char* gate = std::getenv("ZEL_SAVE_GATE");
	int reached = -1;
	int go = -1;
	if (held || gate == nullptr || std::sscanf(gate, "%d,%d", &reached, &go) != 2)
		return;
	held = true;
	const char byte = 1;
	if (::write(reached, &byte, 1) != 1)
		std::abort();
	::close(reached);
	char sink[16];
	while (::read(go, sink, sizeof sink) > 0) {
	}
	::close(go);
}

}  // namespace

extern "C" int rename(const char* from, const char* to)
{
	using Rename = int (*)(const char*, const char*);
	static const Rename next = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "rename"));
	if (from != nullptr && IsSaveTemporary(from))
		Hold();
	return next(from, to);
}
