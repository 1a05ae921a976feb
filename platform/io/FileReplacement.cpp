#include "platform/io/FileReplacement.h"

#include <cerrno>
#include <cstdio>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/io/LinuxPath.h"

namespace IO {

namespace {

constexpr std::size_t HexDigits = 8;

bool SameFile(const struct stat& a, const struct stat& b)
{
	return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The folder part of path with its "/" ("" for a bare name) and the name after it.
std::string FolderOf(const std::string& path)
{
	const std::size_t slash = path.rfind('/');
	return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path)
{
	const std::size_t slash = path.rfind('/');
	return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

FileReplacement::FileReplacement(std::string path, std::string tail, mode_t newMode)
	: path(std::move(path)), tail(std::move(tail)), newMode(newMode)
{
}

FileReplacement::~FileReplacement()
{
	Drop();
}

bool FileReplacement::IsTemporaryName(const std::string& candidate, const std::string& file, const std::string& tail)
{
	if (candidate.size() != file.size() + 1 + HexDigits + tail.size() || candidate.compare(0, file.size(), file) != 0 ||
		candidate[file.size()] != '.' || candidate.compare(candidate.size() - tail.size(), tail.size(), tail) != 0)
		return false;
	for (std::size_t i = file.size() + 1; i < file.size() + 1 + HexDigits; ++i) {
		const char digit = candidate[i];
		if ((digit < '0' || digit > '9') && (digit < 'a' || digit > 'f'))
			return false;
	}
	return true;
}

bool FileReplacement::TakeAccessOf(int file, const struct stat& replaced, int& reason)
{
	// The owner where this user may give it (a saving administrator); another owner is not an
	// unprivileged user's to give, so the file stays theirs, in the old group when it may.
	if (::fchown(file, replaced.st_uid, replaced.st_gid) != 0) {
		const int ignored = ::fchown(file, static_cast<uid_t>(-1), replaced.st_gid);
		(void)ignored;
	}
	mode_t mode = replaced.st_mode & 0777;
	struct stat now;
	if (::fstat(file, &now) != 0) {
		reason = errno;
		return false;
	}
	// Rights given to the old group are not given to another.
	if (now.st_gid != replaced.st_gid)
		mode &= static_cast<mode_t>(~0070);
	if (::fchmod(file, mode) != 0) {
		reason = errno;
		return false;
	}
	return true;
}

bool FileReplacement::MakeTemporary(int& reason)
{
	struct stat old;
	const bool replacing = ::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
	constexpr int Attempts = 16;
	std::random_device random;
	for (int attempt = 0; attempt < Attempts; ++attempt) {
		char digits[HexDigits + 2];
		std::snprintf(digits, sizeof digits, ".%08x", static_cast<unsigned>(random()));
		const std::string candidate = path + digits + tail;
		// Private until it has the replaced file's access: its text is that file's next.
		const int made = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
								replacing ? 0600 : newMode);
		if (made < 0 && errno == EEXIST)
			continue;
		if (made < 0) {
			reason = errno;
			return false;
		}
		// Held by someone else already: another replacement found it unlocked in the moment
		// between its making and this lock, and removes it. A file system without locks leaves
		// every temporary unlocked, and its temporaries are never taken for stale ones.
		if (::flock(made, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
			::close(made);
			continue;
		}
		// Removed in that moment: the name may lead to nothing, or to another's file by now.
		struct stat own, named;
		if (::fstat(made, &own) != 0 || ::lstat(candidate.c_str(), &named) != 0 || !SameFile(own, named)) {
			::close(made);
			continue;
		}
		file = made;
		temporary = candidate;
		if (replacing && !TakeAccessOf(file, old, reason)) {
			Drop();
			return false;
		}
		return true;
	}
	reason = EEXIST;
	return false;
}

void FileReplacement::RemoveStaleTemporaries() const
{
	const std::string folder = FolderOf(path);
	const std::string name = NameOf(path);
	const std::string own = NameOf(temporary);
	DIR* entries = ::opendir(folder.empty() ? "." : folder.c_str());
	if (entries == nullptr)
		return;
	while (const dirent* entry = ::readdir(entries)) {
		const std::string candidate = entry->d_name;
		if (candidate == own || !IsTemporaryName(candidate, name, tail))
			continue;
		const std::string other = folder + candidate;
		const int found = ::open(other.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
		if (found < 0) {
			// A link: no replacement makes one.
			if (errno == ELOOP)
				::unlink(other.c_str());
			continue;
		}
		struct stat held, named;
		if (::fstat(found, &held) == 0 && S_ISREG(held.st_mode) && ::flock(found, LOCK_EX | LOCK_NB) == 0 &&
			::lstat(other.c_str(), &named) == 0 && SameFile(held, named))
			::unlink(other.c_str());
		::close(found);
	}
	::closedir(entries);
}

bool FileReplacement::Write(const std::string& text, int& reason)
{
	// One text a replacement.
	if (file >= 0) {
		reason = EEXIST;
		return false;
	}
	RemoveStaleTemporaries();
	if (!MakeTemporary(reason))
		return false;
	std::size_t done = 0;
	while (done < text.size()) {
		const ssize_t wrote = ::write(file, text.data() + done, text.size() - done);
		if (wrote < 0 && errno == EINTR)
			continue;
		if (wrote <= 0) {
			reason = wrote < 0 ? errno : EIO;
			Drop();
			return false;
		}
		done += static_cast<std::size_t>(wrote);
	}
	if (::fsync(file) != 0) {
		reason = errno;
		Drop();
		return false;
	}
	return true;
}

bool FileReplacement::ReadBack(std::string& text, int& reason) const
{
	text.clear();
	if (file < 0) {
		reason = EBADF;
		return false;
	}
	char buffer[65536];
	for (off_t at = 0;;) {
		const ssize_t got = ::pread(file, buffer, sizeof buffer, at);
		if (got < 0 && errno == EINTR)
			continue;
		if (got < 0) {
			reason = errno;
			text.clear();
			return false;
		}
		if (got == 0)
			return true;
		text.append(buffer, static_cast<std::size_t>(got));
		at += got;
	}
}

bool FileReplacement::Commit(int& reason)
{
	if (file < 0) {
		reason = EBADF;
		return false;
	}
	// Still locked: no other replacement takes this temporary for a stale one meanwhile.
	if (std::rename(temporary.c_str(), path.c_str()) != 0) {
		reason = errno;
		Drop();
		return false;
	}
	folderReason = 0;
	LinuxPath::SyncFolderOf(path, folderReason);
	::close(file);
	file = -1;
	return true;
}

void FileReplacement::Drop()
{
	if (file < 0)
		return;
	::unlink(temporary.c_str());
	::close(file);
	file = -1;
}

}  // namespace IO
