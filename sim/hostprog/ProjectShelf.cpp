#include "sim/hostprog/ProjectShelf.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/io/FileReplacement.h"
#include "platform/io/LinuxPath.h"
#include "platform/io/MachineFolder.h"
#include "sim/host/project/ProjectFile.h"
#include "sim/host/project/ProjectReadBack.h"

namespace hostprog {

namespace {

enum class ReadOutcome { Read, Absent, Failed };

// The whole file at path. Absent only when there is no such file (or no such folder on its way):
// a file that is there but cannot be read is never taken for a missing one, so that it is not
// replaced by a new project. Anything but a regular file (a folder, a FIFO, a device) is refused at
// once, never waited on. Failed sets reason (errno).
ReadOutcome ReadWhole(const std::string& path, std::string& text, int& reason)
{
	if (IO::LinuxPath::ReadRegular(path, text, reason))
		return ReadOutcome::Read;
	return reason == ENOENT || reason == ENOTDIR ? ReadOutcome::Absent : ReadOutcome::Failed;
}

// Whether text can be a project a save wrote. Every saved project holds statements (at least its
// plan and its 3D model) and ends its last line: an empty file, or one of blank and comment lines
// alone, holds no project (a copy that never came, a disk that filled), and a last line without its
// end was cut short. Neither opens as the empty or partial project it would read as.
bool CanBeSavedProject(const std::string& text, std::string& why)
{
	if (text.empty()) {
		why = "the file is empty (0 bytes); no saved project is";
		return false;
	}
	if (text.back() != '\n') {
		const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
		why = "line " + std::to_string(lines) + ": the file ends inside this line, which was cut short";
		return false;
	}
	for (std::size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
		const std::size_t first = text.find_first_not_of(" \t\r", at);
		if (first != std::string::npos && text[first] != '\n' && text[first] != '#')
			return true;
	}
	why = "the file holds no project, only blank and comment lines";
	return false;
}

std::string Reason(const std::string& file, int reason)
{
	return file + ": " + (reason == EINVAL ? "it is no regular file (a FIFO, a device or a socket)" : std::strerror(reason));
}

}  // namespace

std::string ProjectShelf::PathOf(const std::string& name)
{
	return "C:\\Projects\\" + name + ".zrp";
}

bool ProjectShelf::Open(const std::string& name, sim::HostStore& store, std::string& from, std::string& error)
{
	std::string text;
	from.clear();
	int reason = 0;
	std::string machinePath;
	ReadOutcome outcome = ReadOutcome::Absent;
	if (IO::MachineFolder::ToLinuxPath(PathOf(name), &machinePath)) {
		outcome = ReadWhole(machinePath, text, reason);
		from = PathOf(name);
	}
	if (outcome == ReadOutcome::Absent && !projectsFolder.empty() && name.find('/') == std::string::npos) {
		outcome = ReadWhole(projectsFolder + "/" + name + ".zrp", text, reason);
		from = name + ".zrp of the projects folder";
	}
	// Nothing is open after a refusal, so no later save can put an empty or partial project over a
	// file the host could not read.
	if (outcome == ReadOutcome::Failed) {
		error = Reason(from, reason);
		sim::ClearProject(store);
		return false;
	}
	if (outcome == ReadOutcome::Absent) {
		from.clear();
		sim::ClearProject(store);
	} else if (!CanBeSavedProject(text, error) || !sim::ReadProjectFile(text, store, error)) {
		error = from + ": " + error;
		sim::ClearProject(store);
		return false;
	}
	store.Preferences().projectOpen = true;
	store.Preferences().projectPath = PathOf(name);
	openName = name;
	open = true;
	return true;
}

bool ProjectShelf::Save(const sim::HostStore& store, std::string& error)
{
	notes.clear();
	if (!open)
		return true;
	std::string machinePath;
	if (!IO::MachineFolder::MakeWindowsFolders("C:\\Projects\\") ||
		!IO::MachineFolder::ToLinuxPath(PathOf(openName), &machinePath)) {
		error = "cannot make C:\\Projects\\";
		return false;
	}
	std::string refused = "cannot write " + PathOf(openName);
	// A project file that is a link is saved through it, as editors do: the file it leads to is
	// replaced, and the link stays a link to it.
	// A link another user put in a folder everyone may write (the kernel's protected_symlinks
	// rule) is not followed: it would lead this user's save to a file of their choosing.
	std::string linkPath = machinePath;
	int reason = 0;
	if (!IO::LinuxPath::FollowLinks(linkPath, machinePath, reason)) {
		error = reason == EACCES ? refused + ": it is a link another user put in a shared folder; it is not followed"
								 : Reason(refused, reason);
		return false;
	}
	std::string throughLink;
	if (machinePath != linkPath) {
		if (!IO::MachineFolder::ToWindowsPath(machinePath, &throughLink))
			throughLink = machinePath;
		refused += " (a link to " + throughLink + ")";
	}
	// The project file the save replaces: one the user may not write (read-only for everyone, or
	// not the user's to write) is refused as it stands; the new file keeps its mode.
	struct stat old;
	const bool replacing = ::lstat(machinePath.c_str(), &old) == 0 && S_ISREG(old.st_mode);
	if (replacing) {
		const int probe = ::open(machinePath.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
		const int why = probe < 0 ? errno : (old.st_mode & 0222) == 0 ? EACCES : 0;
		if (probe >= 0)
			::close(probe);
		if (why != 0) {
			error = Reason(refused, why);
			return false;
		}
	}
	// The new text goes to a temporary of this save's own beside the old file, and takes its place
	// only once it is all on the disk and reads back as the project the host holds: a save that
	// fails halfway, or whose file would open changed, keeps the project as it was last saved.
	std::string text = sim::WriteProjectFile(store);
	IO::FileReplacement replacement(machinePath, ".saving", 0644);
	std::string onDisk;
	if (!replacement.Write(text, reason) || !replacement.ReadBack(onDisk, reason)) {
		error = Reason(refused, reason);
		return false;
	}
	std::string why;
	if (onDisk != text) {
		why = "the file holds other bytes than were written: " + sim::FirstDifference(text, onDisk);
	} else {
		// The file's bytes are the text: it goes before the file is read into a second store.
		std::string().swap(text);
		if (!sim::ReadsBackAsWritten(onDisk, why))
			why = "the saved file would not open as the project: " + why;
	}
	if (!why.empty()) {
		error = refused + ": " + why + "; the old file is kept";
		return false;
	}
	if (!replacement.Commit(reason)) {
		error = Reason(refused, reason);
		return false;
	}
	if (!throughLink.empty())
		notes.push_back("through a link to " + throughLink);
	if (replacement.FolderNotFlushed() != 0) {
		std::string folder = machinePath.substr(0, machinePath.rfind('/') + 1);
		std::string shown;
		if (IO::MachineFolder::ToWindowsPath(folder, &shown))
			folder = shown;
		notes.push_back("warning: the folder " + folder + " could not be written to the disk (" +
						std::strerror(replacement.FolderNotFlushed()) +
						"): the saved project is in place, but a power loss may bring the old one back");
	}
	return true;
}

void ProjectShelf::Close(sim::HostStore& store)
{
	sim::ClearProject(store);
	store.Preferences().projectOpen = false;
	store.Preferences().projectPath.clear();
	openName.clear();
	open = false;
}

}  // namespace hostprog
