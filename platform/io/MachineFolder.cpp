/*
 * Keeps one process-wide record of the machine folder and user name, and translates paths between
 * Windows and Linux form by their text. Both directions clean the path first, so the later steps
 * can rely on an absolute path without "." or ".." in it. The folder is settled lazily: the first
 * Get without a successful Set before it takes the default and creates it, so a mere translation
 * can make folders on disk. TemporaryMachineFolder swaps values in the same record and puts them
 * back, so nested fixtures must end in the reverse order of their creation.
 */
#include "platform/io/MachineFolder.h"

#include <cerrno>
#include <cstdlib>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace IO {

namespace {

// folder has a meaning only while set is true; the flag tells Get whether it still has to settle
// on the default.
struct MachineState {
	std::string folder;
	bool set = false;
	std::string user = "user";
};

MachineState& State()
{
	// Being local, the record is built on the first call, so initialisers of other static objects
	// can already use it.
	static MachineState state;
	return state;
}

bool IsSeparator(char c)
{
	return c == '\\' || c == '/';
}

bool IsDriveLetter(char c)
{
	return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char UpperDrive(char c)
{
	return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsSlash(char c)
{
	return c == '/';
}

// The names of the path from position from on, with "." dropped and ".." taking the name before it
// (none at the root).
std::vector<std::string> ResolvedParts(const std::string& path, size_t from, bool (*isSeparator)(char))
{
	// Works as a stack: "/a/./b/../c" pushes a and b, takes b off again and pushes c, leaving a
	// and c.
	std::vector<std::string> parts;
	size_t i = from;
	while (i < path.size()) {
		while (i < path.size() && isSeparator(path[i]))
			++i;
		size_t start = i;
		while (i < path.size() && !isSeparator(path[i]))
			++i;
		std::string part = path.substr(start, i - start);
		// A trailing separator leaves an empty last part, which is dropped here like ".".
		if (part.empty() || part == ".")
			continue;
		if (part == "..") {
			if (!parts.empty())
				parts.pop_back();
			continue;
		}
		parts.push_back(part);
	}
	return parts;
}

// Collapses "." and ".." of an absolute Linux path; no trailing '/' except for the root.
std::string CleanLinuxPath(const std::string& path)
{
	const std::vector<std::string> parts = ResolvedParts(path, 0, IsSlash);
	std::string out;
	for (const std::string& p : parts)
		out += "/" + p;
	return out.empty() ? std::string("/") : out;
}

std::string Absolute(const std::string& linuxPath)
{
	if (!linuxPath.empty() && linuxPath[0] == '/')
		return CleanLinuxPath(linuxPath);
	// A relative path is joined to the working folder, or to the root when getcwd fails, for
	// example because the folder's path does not fit the buffer.
	std::vector<char> buffer(4096);
	const char* cwd = getcwd(buffer.data(), buffer.size());
	return CleanLinuxPath(std::string(cwd != nullptr ? cwd : "/") + "/" + linuxPath);
}

bool IsLinuxFolder(const std::string& path)
{
	struct stat st;
	return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Callback for nftw: a value other than 0 ends the walk, so the first entry that cannot be removed
// stops the removal.
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
{
	return remove(path) == 0 ? 0 : -1;
}

} // namespace

std::string MachineFolder::DefaultPath()
{
	const char* data = std::getenv("XDG_DATA_HOME");
	// A variable that is empty or holds a relative path counts as not set, so the result never
	// depends on the working folder.
	if (data != nullptr && data[0] == '/')
		return CleanLinuxPath(std::string(data) + "/zelrove/machine");
	const char* home = std::getenv("HOME");
	if (home != nullptr && home[0] == '/')
		return CleanLinuxPath(std::string(home) + "/.local/share/zelrove/machine");
	return "/tmp/zelrove-machine";
}

const std::string& MachineFolder::Get()
{
	MachineState& state = State();
	if (!state.set) {
		state.folder = DefaultPath();
		state.set = true;
		MakeLinuxFolders(state.folder);
	}
	// The reference leads into the shared record, so a caller that keeps it sees the new text
	// after a later Set.
	return state.folder;
}

bool MachineFolder::Set(const std::string& linuxFolder)
{
	if (linuxFolder.empty())
		return false;
	// Made absolute at once, so a later change of the working folder does not move the machine.
	std::string path = Absolute(linuxFolder);
	// The folder is created before the record is touched; on failure the earlier choice stays in
	// force.
	if (!MakeLinuxFolders(path))
		return false;
	MachineState& state = State();
	state.folder = path;
	state.set = true;
	return true;
}

const std::string& MachineFolder::GetUserName()
{
	return State().user;
}

void MachineFolder::SetUserName(const std::string& name)
{
	// The name has to serve as a single path component. An unusable one resets the user to "user"
	// rather than keeping the name set before.
	bool usable = !name.empty() && name != "." && name != "..";
	for (char c : name)
		if (IsSeparator(c) || c == ':' || c == '\0')
			usable = false;
	State().user = usable ? name : std::string("user");
}

bool MachineFolder::NormalizeWindowsPath(const std::string& text, std::string* normalized)
{
	// The drive stays C for a path such as "\Temp". For "c:/a/../b//" the drive becomes C, reading
	// starts at index 3 and only b remains, which gives "C:\b".
	char drive = 'C';
	size_t i = 0;
	if (text.size() >= 2 && IsDriveLetter(text[0]) && text[1] == ':') {
		// "C:" alone or "C:dir" is relative to a per-drive working folder we do not have.
		if (text.size() < 3 || !IsSeparator(text[2]))
			return false;
		drive = UpperDrive(text[0]);
		i = 3;
	} else if (!text.empty() && IsSeparator(text[0])) {
		if (text.size() >= 2 && IsSeparator(text[1]))
			return false; // UNC or device path
		i = 1;
	} else {
		return false;
	}
	// A NUL can only sit in a name that is kept (never "." or ".."), so any NUL fails.
	if (text.find('\0') != std::string::npos)
		return false;
	const std::vector<std::string> parts = ResolvedParts(text, i, IsSeparator);
	std::string out;
	out += drive;
	out += ":\\";
	// Separators go only between names, so a path without names keeps the bare root "C:\".
	for (size_t p = 0; p < parts.size(); ++p) {
		if (p > 0)
			out += '\\';
		out += parts[p];
	}
	*normalized = out;
	return true;
}

bool MachineFolder::ToLinuxPath(const std::string& windowsPath, std::string* linuxPath)
{
	std::string normal;
	if (!NormalizeWindowsPath(windowsPath, &normal))
		return false;
	// A normalised text starts with letter, colon and backslash, so "C:\Temp\x" leaves "Temp\x".
	std::string rest = normal.substr(3);
	for (char& c : rest)
		if (c == '\\')
			c = '/';
	// Drive Z: needs no machine folder, so this branch answers without calling Get and creates
	// nothing.
	if (normal[0] == 'Z') {
		*linuxPath = "/" + rest;
		return true;
	}
	std::string out = Get() + "/drive_" + static_cast<char>(normal[0] - 'A' + 'a');
	if (!rest.empty())
		out += "/" + rest;
	*linuxPath = out;
	return true;
}

bool MachineFolder::ToWindowsPath(const std::string& linuxPath, std::string* windowsPath)
{
	if (linuxPath.empty() || linuxPath[0] != '/')
		return false;
	std::string path = CleanLinuxPath(linuxPath);
	const std::string prefix = Get() + "/drive_";
	// Z: with the whole path is the answer unless the test below finds one of the machine's drive
	// folders.
	std::string drive = "Z";
	std::string rest = path.substr(1);
	if (path.compare(0, prefix.size(), prefix) == 0 && path.size() > prefix.size()) {
		char letter = path[prefix.size()];
		size_t after = prefix.size() + 1;
		// z is left out because ToLinuxPath sends Z: to the Linux root, not to a drive folder. The
		// letter must also end its component: "drive_c/x" is "C:\x", but "drive_cx" stays on Z:.
		if (letter >= 'a' && letter <= 'y' && (after == path.size() || path[after] == '/')) {
			drive = std::string(1, static_cast<char>(letter - 'a' + 'A'));
			rest = after < path.size() ? path.substr(after + 1) : std::string();
		}
	}
	for (char& c : rest)
		if (c == '/')
			c = '\\';
	*windowsPath = drive + ":\\" + rest;
	return true;
}

bool MachineFolder::MakeLinuxFolders(const std::string& linuxFolder)
{
	if (linuxFolder.empty())
		return false;
	std::string path = Absolute(linuxFolder);
	// Creates one level at a time: "/a/b" tries "/a", then "/a/b". The search starts at 1 so that
	// the leading '/' does not yield an empty first head.
	for (size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
		std::string head = slash == std::string::npos ? path : path.substr(0, slash);
		if (mkdir(head.c_str(), 0777) != 0 && errno != EEXIST)
			return false;
		if (slash == std::string::npos)
			break;
	}
	// EEXIST is also reported when a plain file has the name, so only this check proves that the
	// end result is a folder.
	return IsLinuxFolder(path);
}

bool MachineFolder::MakeWindowsFolders(const std::string& windowsFolder)
{
	std::string target;
	return ToLinuxPath(windowsFolder, &target) && MakeLinuxFolders(target);
}

bool RemoveLinuxTree(const std::string& linuxPath)
{
	struct stat st;
	// lstat looks at a link itself, so a link to a folder is removed below as a single entry. A
	// path that does not exist counts as success.
	if (lstat(linuxPath.c_str(), &st) != 0)
		return errno == ENOENT;
	if (!S_ISDIR(st.st_mode))
		return remove(linuxPath.c_str()) == 0;
	// FTW_DEPTH reports the contents before their folder, which remove needs because it deletes
	// only empty folders. FTW_PHYS keeps the walk from passing through links.
	nftw(linuxPath.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
	return lstat(linuxPath.c_str(), &st) != 0;
}

TemporaryMachineFolder::TemporaryMachineFolder()
{
	const char* tmp = std::getenv("TMPDIR");
	std::string pattern = std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/zel-machine-XXXXXX";
	// mkdtemp writes the chosen name over the X characters, so it needs a writable buffer that
	// ends in a NUL.
	std::vector<char> name(pattern.begin(), pattern.end());
	name.push_back('\0');
	if (mkdtemp(name.data()) == nullptr)
		std::abort(); // a test cannot run without its machine
	path = CleanLinuxPath(name.data());
	MachineState& state = State();
	// Reads the record directly because Get would settle on the default folder and create it. An
	// empty text stands for "none chosen yet", and the destructor turns it back into that state.
	previous = state.set ? state.folder : std::string();
	previousUser = state.user;
	MachineFolder::Set(path);
}

TemporaryMachineFolder::~TemporaryMachineFolder()
{
	MachineState& state = State();
	state.folder = previous;
	state.set = !previous.empty();
	state.user = previousUser;
	RemoveLinuxTree(path);
}

std::string TemporaryMachineFolder::DriveC(const std::string& relative) const
{
	return path + "/drive_c/" + relative;
}

} // namespace IO
