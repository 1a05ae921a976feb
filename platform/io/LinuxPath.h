// What the stand-ins do with a machine path at the operating system's level, shared by the file
// system and the host program's project shelf.
#pragma once

#include <cstddef>
#include <string>

#include <fcntl.h>
#include <sys/types.h>

struct stat;

namespace IO {

struct LinuxPath {
	// The file path names once its links are followed (relative ones from their own folder): the
	// path itself when it is no link, or when the last link names nothing yet. False with the
	// reason (an errno value) for a link that cannot be read, one too long, one link too many, or
	// one that MayFollow refuses (EACCES).
	static bool FollowLinks(const std::string& path, std::string& target, int& reason);
	// The rule the kernel applies to open(2) where fs.protected_symlinks is set, applied here to
	// links followed by hand, in any folder: a link in a sticky folder that everyone may write is
	// followed only by its owner or when it belongs to the folder's owner, so that no other user
	// can lead one's writes to a file of their choosing.
	static bool MayFollow(const struct stat& link, const struct stat& folder, uid_t follower);
	// Writes the entries of the folder that holds path to the disk, so that a rename into it holds
	// after a crash. False with the reason when the folder cannot be opened or flushed.
	static bool SyncFolderOf(const std::string& path, int& reason);
	// Opens path (flags of open(2); a file made by O_CREAT gets mode less the umask) only when it
	// is a regular file, never waiting for a FIFO's other end or a device: -1 with the reason
	// otherwise (EISDIR for a folder, EINVAL for anything else that is no regular file). The
	// descriptor blocks as usual once open.
	static int OpenRegular(const std::string& path, int flags, int& reason, mode_t mode = 0666);
	// The whole regular file at path; false with the reason (ENOENT when there is none, EFBIG for
	// one longer than limit bytes).
	static bool ReadRegular(const std::string& path, std::string& text, int& reason,
							std::size_t limit = static_cast<std::size_t>(-1));
	// Makes or empties the regular file at path (mode 0666 less the umask when made) and writes
	// bytes into it; false with the reason, never waiting on a FIFO or a device of that name.
	static bool WriteRegular(const std::string& path, const std::string& bytes, int& reason, int flags = O_TRUNC);
};

}  // namespace IO
