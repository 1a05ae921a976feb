#include "sim/hostprog/ProjectShelf.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/io/LinuxPath.h"
#include "platform/io/MachineFolder.h"
#include "sim/host/project/ProjectFile.h"

namespace hostprog {

namespace {

enum class ReadOutcome { Read, Absent, Failed };

// The whole file at path. Absent only when there is no such file (or no such folder on its way):
// a file that is there but cannot be read is never taken for a missing one, so that it is not
// replaced by a new project. Failed sets reason (errno).
ReadOutcome ReadWhole(const std::string& path, std::string& text, int& reason)
{
	const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
	if (file < 0) {
		reason = errno;
		return reason == ENOENT || reason == ENOTDIR ? ReadOutcome::Absent : ReadOutcome::Failed;
	}
	struct stat status;
	const int statReason = ::fstat(file, &status) != 0 ? errno
						   : S_ISDIR(status.st_mode)  ? EISDIR
						   : !S_ISREG(status.st_mode) ? EINVAL
													  : 0;
	if (statReason != 0) {
		reason = statReason;
		::close(file);
		return ReadOutcome::Failed;
	}
	text.clear();
	char buffer[65536];
	for (;;) {
		const ssize_t got = ::read(file, buffer, sizeof buffer);
		if (got < 0 && errno == EINTR)
			continue;
		if (got < 0) {
			// A read that fails midway would hand the reader a cut text.
			reason = errno;
			::close(file);
			text.clear();
			return ReadOutcome::Failed;
		}
		if (got == 0)
			break;
		text.append(buffer, static_cast<std::size_t>(got));
	}
	::close(file);
	return ReadOutcome::Read;
}

std::string Reason(const std::string& file, int reason)
{
	return file + ": " + std::strerror(reason);
}

// Writes text to a new file at path, made by this call alone (a stale file or link of that name is
// removed first; a link is never followed) and flushes it to the disk; false with the reason (errno).
// The file takes the owner, group and mode of replaced where it may (a new project file: 0644 less
// the umask).
bool WriteFlushed(const std::string& path, const std::string& text, const struct stat* replaced, int& reason)
{
	if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
		reason = errno;
		return false;
	}
	const int file =
		::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, replaced != nullptr ? 0600 : 0644);
	if (file < 0) {
		reason = errno;
		return false;
	}
	auto fail = [&](int why) {
		reason = why;
		::close(file);
		return false;
	};
	if (replaced != nullptr) {
		// The owner where this user may give it (a saving administrator); another owner is not an
		// unprivileged user's to give, so the file stays theirs, in the old group when it may.
		if (::fchown(file, replaced->st_uid, replaced->st_gid) != 0) {
			const int ignored = ::fchown(file, static_cast<uid_t>(-1), replaced->st_gid);
			(void)ignored;
		}
		// Exactly the old mode: the creation mode went through the umask.
		if (::fchmod(file, replaced->st_mode & 0777) != 0)
			return fail(errno);
	}
	std::size_t done = 0;
	while (done < text.size()) {
		const ssize_t wrote = ::write(file, text.data() + done, text.size() - done);
		if (wrote < 0 && errno == EINTR)
			continue;
		if (wrote <= 0)
			return fail(wrote < 0 ? errno : EIO);
		done += static_cast<std::size_t>(wrote);
	}
	if (::fsync(file) != 0)
		return fail(errno);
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
	} else if (!sim::ReadProjectFile(text, store, error)) {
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
	std::string linkPath = machinePath;
	int reason = 0;
	if (!IO::LinuxPath::FollowLinks(linkPath, machinePath, reason)) {
		error = Reason(refused, reason);
		return false;
	}
	if (machinePath != linkPath) {
		std::string shown;
		if (!IO::MachineFolder::ToWindowsPath(machinePath, &shown))
			shown = machinePath;
		refused += " (a link to " + shown + ")";
	}
	// The project file the save replaces: one the user may not write (read-only for everyone, or
	// not the user's to write) is refused as it stands; the new file keeps its mode.
	struct stat old;
	const bool replacing = ::lstat(machinePath.c_str(), &old) == 0 && S_ISREG(old.st_mode);
	if (replacing) {
		const int probe = ::open(machinePath.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
		const int why = probe < 0 ? errno : (old.st_mode & 0222) == 0 ? EACCES : 0;
		if (probe >= 0)
			::close(probe);
		if (why != 0) {
			error = Reason(refused, why);
			return false;
		}
	}
	// The new text goes beside the old file and takes its place only once it is all on the disk:
	// a save that fails halfway keeps the project as it was last saved.
	const std::string beside = machinePath + ".saving";
	if (!WriteFlushed(beside, sim::WriteProjectFile(store), replacing ? &old : nullptr, reason)) {
		::unlink(beside.c_str());
		error = Reason(refused, reason);
		return false;
	}
	if (std::rename(beside.c_str(), machinePath.c_str()) != 0) {
		reason = errno;
		::unlink(beside.c_str());
		error = Reason(refused, reason);
		return false;
	}
	IO::LinuxPath::SyncFolderOf(machinePath);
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
