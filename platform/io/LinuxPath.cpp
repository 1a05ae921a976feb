/*
 * Wraps the system calls that follow links, flush folders and read or write whole regular files,
 * handing a failure back as an errno value in reason. FollowLinks walks a chain of links by hand
 * and asks MayFollow before each step. ReadRegular and WriteRegular get their descriptor from
 * OpenRegular and close it on every way out.
 */
#include "platform/io/LinuxPath.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace IO {

bool LinuxPath::MayFollow(const struct stat& link, const struct stat& folder, uid_t follower)
{
	// Mode 1777, usual for /tmp, sets both bits: there user 1001 follows a link owned by user 1000
	// only if user 1000 owns the folder too.
	const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
	return !shared || link.st_uid == follower || link.st_uid == folder.st_uid;
}

bool LinuxPath::FollowLinks(const std::string& path, std::string& target, int& reason)
{
	constexpr int MaxLinks = 40;
	target = path;
	// One pass more than MaxLinks: after 40 links the 41st pass can still find a plain file and
	// succeed, while a 41st link, or a loop, ends in ELOOP.
	for (int followed = 0; followed <= MaxLinks; ++followed) {
		struct stat status;
		if (::lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
			return true;
		const std::size_t slash = target.rfind('/');
		const std::string folderPath = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
		struct stat folder;
		if (::stat(folderPath.empty() ? "." : folderPath.c_str(), &folder) != 0) {
			reason = errno;
			return false;
		}
		if (!MayFollow(status, folder, ::geteuid())) {
			reason = EACCES;
			return false;
		}
		// Some links, such as those in /proc, report a size of 0, hence the 256 spare bytes.
		std::string text(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 0) + 256, '\0');
		const ssize_t length = ::readlink(target.c_str(), &text[0], text.size());
		// readlink cuts a long text without an error, so a full buffer counts as cut.
		if (length < 0 || static_cast<std::size_t>(length) >= text.size()) {
			reason = length < 0 ? errno : ENAMETOOLONG;
			return false;
		}
		text.resize(static_cast<std::size_t>(length));
		// A link /a/b/l that reads "../c" gives "/a/b/../c"; the ".." is left for the kernel to
		// resolve, which stays right when b is itself a link.
		if (text.empty() || text[0] != '/')
			text = folderPath + text;
		target = text;
	}
	reason = ELOOP;
	return false;
}

bool LinuxPath::SyncFolderOf(const std::string& path, int& reason)
{
	const std::size_t slash = path.rfind('/');
	// Keeping the slash makes "/x" give "/" and not an empty path.
	const int folder = ::open(slash == std::string::npos ? "." : path.substr(0, slash + 1).c_str(),
							  O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (folder < 0) {
		reason = errno;
		return false;
	}
	const bool synced = ::fsync(folder) == 0;
	if (!synced)
		reason = errno;
	::close(folder);
	return synced;
}

int LinuxPath::OpenRegular(const std::string& path, int flags, int& reason, mode_t mode)
{
	// O_NONBLOCK keeps the open from waiting on a FIFO. The type is then checked on the
	// descriptor, so it is that of the very file opened, even if the path is replaced meanwhile.
	const int file = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
	if (file < 0) {
		reason = errno;
		return -1;
	}
	struct stat status;
	reason = ::fstat(file, &status) != 0 ? errno : S_ISDIR(status.st_mode) ? EISDIR : !S_ISREG(status.st_mode) ? EINVAL : 0;
	// The flag served the open alone, so it is taken off again unless the caller asked for it.
	if (reason == 0 && (flags & O_NONBLOCK) == 0) {
		const int now = ::fcntl(file, F_GETFL);
		if (now < 0 || ::fcntl(file, F_SETFL, now & ~O_NONBLOCK) != 0)
			reason = errno;
	}
	if (reason != 0) {
		::close(file);
		return -1;
	}
	return file;
}

bool LinuxPath::ReadRegular(const std::string& path, std::string& text, int& reason, std::size_t limit)
{
	text.clear();
	const int file = OpenRegular(path, O_RDONLY, reason);
	if (file < 0)
		return false;
	char buffer[65536];
	for (;;) {
		const ssize_t got = ::read(file, buffer, sizeof buffer);
		if (got < 0 && errno == EINTR)
			continue;
		if (got < 0) {
			// A read that fails midway would hand the caller a cut text.
			reason = errno;
			::close(file);
			text.clear();
			return false;
		}
		if (got == 0)
			break;
		text.append(buffer, static_cast<std::size_t>(got));
		// Tested after the append: exactly limit bytes pass, and text may briefly exceed the limit
		// by up to one buffer.
		if (text.size() > limit) {
			reason = EFBIG;
			::close(file);
			text.clear();
			return false;
		}
	}
	::close(file);
	return true;
}

bool LinuxPath::WriteRegular(const std::string& path, const std::string& bytes, int& reason, int flags)
{
	// Flags given by the caller replace the default O_TRUNC; without it an existing file is not
	// emptied.
	const int file = OpenRegular(path, O_WRONLY | O_CREAT | flags, reason);
	if (file < 0)
		return false;
	std::size_t done = 0;
	while (done < bytes.size()) {
		const ssize_t wrote = ::write(file, bytes.data() + done, bytes.size() - done);
		if (wrote < 0 && errno == EINTR)
			continue;
		// A write may take only part of the bytes, and the loop goes on from done; a result of 0
		// becomes EIO, as retrying might never end.
		if (wrote <= 0) {
			reason = wrote < 0 ? errno : EIO;
			::close(file);
			return false;
		}
		done += static_cast<std::size_t>(wrote);
	}
	// Some file systems report a failed write only at close, so its result counts too.
	if (::close(file) != 0) {
		reason = errno;
		return false;
	}
	return true;
}

}  // namespace IO
