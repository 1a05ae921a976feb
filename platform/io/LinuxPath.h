// What the stand-ins do with a machine path at the operating system's level, shared by the file
// system and the host program's project shelf.
#pragma once

#include <string>

namespace IO {

struct LinuxPath {
	// The file path names once its links are followed (relative ones from their own folder): the
	// path itself when it is no link, or when the last link names nothing yet. False with the
	// reason (an errno value) for a link that cannot be read, one too long, or one link too many.
	static bool FollowLinks(const std::string& path, std::string& target, int& reason);
	// Writes the entries of the folder that holds path to the disk, so that a rename into it holds
	// after a crash. Best effort: a folder that cannot be opened is passed over.
	static void SyncFolderOf(const std::string& path);
};

}  // namespace IO
