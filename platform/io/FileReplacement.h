// Replaces a file of the machine with a new text so that the file is always either the old one or
// the whole new one, also while other processes replace the same file:
// - each replacement writes a temporary of its own beside the file, "<name>.<8 hex digits><tail>",
//   made by it alone (O_EXCL, no link followed) and locked (flock) from its making until it has
//   taken the file's place, and renames only that one;
// - the temporary takes the replaced file's owner and group where the user may give them, and its
//   mode, never a wider one (where the group cannot be kept, the group's rights are dropped); a
//   file that was not there is made with newMode less the umask;
// - its bytes are on the disk before it takes the file's place, and the rename is written through
//   (a folder that cannot be flushed is told, FolderNotFlushed, and the replacement kept);
// - temporaries of the file whose maker is gone are removed before the text is written, so that
//   a killed replacement's bytes never take the room the new one needs. A temporary is stale when nobody holds
//   its lock: the kernel drops a lock with its process however that ends (a kill, a crash), and
//   holds it for a live one however slow, so no clock (a file's age, clocks of two machines
//   sharing a folder) has to be trusted. A temporary that cannot be opened to try its lock, or is
//   no regular file, is left; one that is a link is no temporary a replacement made, and goes.
// Works on Linux paths whose links the caller has followed.
#pragma once

#include <string>
#include <sys/types.h>

struct stat;

namespace IO {

class FileReplacement {
public:
	FileReplacement(std::string path, std::string tail, mode_t newMode);
	// A temporary that has not taken the file's place is removed.
	~FileReplacement();
	FileReplacement(const FileReplacement&) = delete;
	FileReplacement& operator=(const FileReplacement&) = delete;

	// Removes the stale temporaries of the file, makes the temporary, writes text into it and
	// flushes it to the disk; false with the reason (an errno value).
	bool Write(const std::string& text, int& reason);
	// The bytes now in the temporary, read back from the file system.
	bool ReadBack(std::string& text, int& reason) const;
	// The temporary takes the file's place; false with the reason (the temporary is then removed).
	// When the folder's entries then cannot be flushed to the disk, the file is in place all the
	// same, but a power loss may still bring the old one back: FolderNotFlushed tells why.
	bool Commit(int& reason);
	// The errno value of the failed flush of the folder after Commit, 0 when it was flushed.
	int FolderNotFlushed() const { return folderReason; }
	const std::string& TemporaryPath() const { return temporary; }

	// Whether candidate is the name of a temporary of the file named file (names without folders).
	static bool IsTemporaryName(const std::string& candidate, const std::string& file, const std::string& tail);
	// Gives the open file the owner and group of replaced where it may, and the mode of replaced
	// (without the group's rights when the group could not be given); false with the reason when
	// the mode cannot be set.
	static bool TakeAccessOf(int file, const struct stat& replaced, int& reason);

private:
	bool MakeTemporary(int& reason);
	void RemoveStaleTemporaries() const;
	void Drop();

	std::string path;
	std::string tail;
	mode_t newMode;
	std::string temporary;
	int file = -1;
	int folderReason = 0;
};

}  // namespace IO
