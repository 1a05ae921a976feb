// A test's hold on a save in another process, preloaded into zelrove-host (LD_PRELOAD): where the
// environment names two descriptors, ZEL_SAVE_GATE="REACHED,GO", the first rename of a project
// save's temporary (a name ending ".saving") writes one byte to REACHED and waits until GO reaches
// its end (the test closes it) before it renames. The save is then held whole on the disk, locked
// and not yet in place, for as long as the test wants, with no clock involved.
// With ZEL_SAVE_GATE_LSTAT=TAIL the hold comes earlier instead: at the first lstat of a path ending
// in TAIL (a save looking at its project file, before it has followed a link or written anything).
// With ZEL_FAIL_FOLDER_FSYNC set, every fsync of a folder fails with EIO (a disk that did not take
// the folder's new entries).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <cerrno>

#include <dlfcn.h>
#include <sys/stat.h>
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
	if (from != nullptr && IsSaveTemporary(from) && std::getenv("ZEL_SAVE_GATE_LSTAT") == nullptr)
		Hold();
	return next(from, to);
}

extern "C" int lstat(const char* path, struct stat* status)
{
	using Lstat = int (*)(const char*, struct stat*);
	static const Lstat next = reinterpret_cast<Lstat>(::dlsym(RTLD_NEXT, "lstat"));
	const char* tail = std::getenv("ZEL_SAVE_GATE_LSTAT");
	if (tail != nullptr) {
		const std::size_t length = std::strlen(path);
		const std::size_t tailLength = std::strlen(tail);
		if (length >= tailLength && std::strcmp(path + length - tailLength, tail) == 0)
			Hold();
	}
	return next(path, status);
}

extern "C" int fsync(int descriptor)
{
	using Fsync = int (*)(int);
	static const Fsync next = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
	struct stat status;
	if (std::getenv("ZEL_FAIL_FOLDER_FSYNC") != nullptr && ::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
		errno = EIO;
		return -1;
	}
	return next(descriptor);
}
