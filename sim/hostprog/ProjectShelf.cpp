#include "sim/hostprog/ProjectShelf.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include "platform/io/MachineFolder.h"
#include "sim/host/project/ProjectFile.h"

namespace hostprog {

namespace {

bool ReadWhole(const std::string& path, std::string& text)
{
	std::ifstream in(path, std::ios::binary);
	if (!in)
		return false;
	std::ostringstream bytes;
	bytes << in.rdbuf();
	text = bytes.str();
	return true;
}

// Writes text to a new file at path and flushes it to the disk; false with the reason (errno).
bool WriteFlushed(const std::string& path, const std::string& text, int& reason)
{
	const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
	if (file < 0) {
		reason = errno;
		return false;
	}
	std::size_t done = 0;
	while (done < text.size()) {
		const ssize_t wrote = ::write(file, text.data() + done, text.size() - done);
		if (wrote < 0 && errno == EINTR)
			continue;
		if (wrote <= 0) {
			reason = wrote < 0 ? errno : EIO;
			::close(file);
			return false;
		}
		done += static_cast<std::size_t>(wrote);
	}
	if (::fsync(file) != 0) {
		reason = errno;
		::close(file);
		return false;
	}
	if (::close(file) != 0) {
		reason = errno;
		return false;
	}
	return true;
}

}  // namespace

std::string ProjectShelf::PathOf(const std::string& name)
{
	return "C:\\Projects\\" + name + ".zrp";
}

bool ProjectShelf::Open(const std::string& name, sim::HostStore& store, std::string& from, std::string& error)
{
	std::string machinePath;
	std::string text;
	from.clear();
	bool found = false;
	if (IO::MachineFolder::ToLinuxPath(PathOf(name), &machinePath) && ReadWhole(machinePath, text)) {
		from = PathOf(name);
		found = true;
	} else if (!projectsFolder.empty() && name.find('/') == std::string::npos &&
			   ReadWhole(projectsFolder + "/" + name + ".zrp", text)) {
		from = name + ".zrp of the projects folder";
		found = true;
	}
	if (found && !sim::ReadProjectFile(text, store, error)) {
		// Nothing is open then, so no later save can put an empty or partial project over a file
		// the host could not read.
		sim::ClearProject(store);
		return false;
	}
	if (!found)
		sim::ClearProject(store);
	store.Preferences().projectOpen = true;
	store.Preferences().projectPath = PathOf(name);
	openName = name;
	open = true;
	return true;
}

bool ProjectShelf::Save(const sim::HostStore& store, std::string& error)
{
	if (!open)
		return true;
	std::string machinePath;
	if (!IO::MachineFolder::MakeWindowsFolders("C:\\Projects\\") ||
		!IO::MachineFolder::ToLinuxPath(PathOf(openName), &machinePath)) {
		error = "cannot make C:\\Projects\\";
		return false;
	}
	// The new text goes beside the old file and takes its place only once it is all on the disk:
	// a save that fails halfway keeps the project as it was last saved.
	const std::string beside = machinePath + ".saving";
	int reason = 0;
	if (!WriteFlushed(beside, sim::WriteProjectFile(store), reason)) {
		std::remove(beside.c_str());
		error = "cannot write " + PathOf(openName) + ": " + std::strerror(reason);
		return false;
	}
	if (std::rename(beside.c_str(), machinePath.c_str()) != 0) {
		reason = errno;
		std::remove(beside.c_str());
		error = "cannot write " + PathOf(openName) + ": " + std::strerror(reason);
		return false;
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
