/*
 * Turns a recursive directory listing into callbacks for a derived class. Do checks the root and
 * starts Walk, which reads a folder completely before it reports the entries. folders_ and
 * visiting_ grow and shrink together as Walk goes down and up, and Do resets both around a run, so
 * one object can walk again. Unless FolderFound is overridden, it refuses each folder and only the
 * root's own entries are reported.
 */
#include "platform/io/TreeEnumerator.h"

#include "platform/io/IOErrors.h"
#include "platform/io/Name.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>

namespace IO {

namespace {

bool restrictNext = false;

// Device and inode together identify a folder whatever path led to it; Walk compares them to
// notice cycles.
struct Entry {
	std::string name;
	bool folder;
	UInt64 device;
	UInt64 inode;
};

// The entries of a folder sorted by name; false when it cannot be read.
bool ReadFolder(const std::string& linuxPath, bool skipLinks, std::vector<Entry>* entries, int* error)
{
	DIR* dir = opendir(linuxPath.c_str());
	if (dir == nullptr) {
		*error = errno;
		return false;
	}
	while (struct dirent* item = readdir(dir)) {
		std::string name = item->d_name;
		if (!Location::IsLegalComponent(name))
			continue; // "." and "..", and names no Windows path can hold
		std::string full = linuxPath + "/" + name;
		struct stat st;
		// An entry that disappears between the listing and this call is passed over.
		if (lstat(full.c_str(), &st) != 0)
			continue;
		// For a link that is followed, stat overwrites st with the target's data, so the type test
		// and the stored device and inode below are the target's.
		if (S_ISLNK(st.st_mode) && (skipLinks || stat(full.c_str(), &st) != 0))
			continue; // left out, or a dangling link
		if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode))
			continue; // devices, pipes and sockets are no files of the host
		entries->push_back(Entry{name, S_ISDIR(st.st_mode) != 0, static_cast<UInt64>(st.st_dev),
								 static_cast<UInt64>(st.st_ino)});
	}
	closedir(dir);
	// readdir promises no order; sorting makes repeated walks report in the same sequence.
	std::sort(entries->begin(), entries->end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
	return true;
}

GS::UniString Utf8(const std::string& text)
{
	return GS::UniString(text.c_str(), static_cast<USize>(text.size()), CHUTF8Code);
}

} // namespace

void RestrictRoveExtensions()
{
	restrictNext = true;
}

TreeEnumerator::TreeEnumerator(const Folder& root) : skipLinks_(restrictNext)
{
	// The request is used up here, so enumerators constructed later follow links again.
	restrictNext = false;
	folders_.push_back(std::make_unique<Folder>(root));
}

TreeEnumerator::~TreeEnumerator() = default;

const Folder& TreeEnumerator::GetCurrentFolder() const
{
	return *folders_.back();
}

GSErrCode TreeEnumerator::Do()
{
	stopped_ = false;
	folders_.resize(1);
	visiting_.clear();
	const Folder& root = *folders_.front();
	if (root.GetStatus() != NoError)
		return root.GetStatus();
	Location location;
	std::string path;
	GSErrCode err = root.GetLocation(&location);
	if (err == NoError)
		err = location.ToLinuxPath(&path);
	if (err != NoError)
		return err;
	struct stat st;
	if (stat(path.c_str(), &st) != 0)
		return ErrorFromErrno(errno);
	// The root is recorded too, so a link leading back to it is not entered.
	visiting_.push_back({static_cast<UInt64>(st.st_dev), static_cast<UInt64>(st.st_ino)});
	int error = 0;
	bool read = Walk(path, 1, &error);
	folders_.resize(1);
	visiting_.clear();
	return read ? NoError : ErrorFromErrno(error);
}

bool TreeEnumerator::Walk(const std::string& linuxPath, Int32 depth, int* error)
{
	std::vector<Entry> entries;
	if (!ReadFolder(linuxPath, skipLinks_, &entries, error))
		return false;
	for (const Entry& entry : entries) {
		// Stop merely sets a flag, so the flag is tested again after callbacks and after each
		// return from a sub-folder.
		if (stopped_)
			return true;
		Name name(Utf8(entry.name));
		if (!entry.folder) {
			FileFound(name);
			continue;
		}
		// The question comes before the cycle test, so a link back up the tree is still reported
		// through FolderFound, though never entered.
		if (!FolderFound(name) || stopped_)
			continue;
		std::pair<UInt64, UInt64> id{entry.device, entry.inode};
		if (std::find(visiting_.begin(), visiting_.end(), id) != visiting_.end())
			continue; // a link back up the tree
		FolderEntered(name, depth);
		if (stopped_)
			return true;
		// Pushed only after FolderEntered and popped before FolderLeft, so both callbacks see the
		// parent as the current folder.
		folders_.push_back(std::make_unique<Folder>(*folders_.back(), name));
		visiting_.push_back(id);
		// The error of an unreadable sub-folder ends here; its FolderLeft still follows, and Do
		// returns only the root's error.
		int ignored = 0;
		Walk(linuxPath + "/" + entry.name, depth + 1, &ignored);
		visiting_.pop_back();
		folders_.pop_back();
		// A stop inside the sub-folder skips its FolderLeft, so entered and left calls pair up
		// only in a walk that is not stopped.
		if (stopped_)
			return true;
		FolderLeft(name, depth);
	}
	return true;
}

bool TreeEnumerator::NameFound(const Name&, Int32)
{
	return true;
}

bool TreeEnumerator::FileFound(const Name&)
{
	return true;
}

bool TreeEnumerator::FolderFound(const Name&)
{
	return false;
}

bool TreeEnumerator::NameInFolderFound(const Name&)
{
	return false;
}

void TreeEnumerator::FolderEntered(const Name&, Int32) {}

void TreeEnumerator::FolderLeft(const Name&, Int32) {}

} // namespace IO
