#include "platform/io/FileSystem.h"

#include "platform/io/FileReplacement.h"
#include "platform/io/IOErrors.h"
#include "platform/io/LinuxPath.h"
#include "platform/io/Location.h"
#include "platform/io/MachineFolder.h"
#include "platform/io/Name.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace IO {

const FileSystem fileSystem;

namespace {

// Whether two paths name one entry of one folder: the same name in the same folder.
bool SameEntry(const std::string& a, const std::string& b)
{
	const std::size_t slashA = a.rfind('/');
	const std::size_t slashB = b.rfind('/');
	if (a.substr(slashA + 1) != b.substr(slashB + 1))
		return false;
	struct stat folderA, folderB;
	const std::string pathA = slashA == std::string::npos ? "." : a.substr(0, slashA + 1);
	const std::string pathB = slashB == std::string::npos ? "." : b.substr(0, slashB + 1);
	return ::stat(pathA.c_str(), &folderA) == 0 && ::stat(pathB.c_str(), &folderB) == 0 &&
		   folderA.st_dev == folderB.st_dev && folderA.st_ino == folderB.st_ino;
}

}  // namespace

FileSystem::EntryType FileSystem::GetEntryType(const Location& location) const
{
	std::string path;
	if (location.ToLinuxPath(&path) != NoError)
		return NoEntry;
	struct stat st;
	if (stat(path.c_str(), &st) != 0)
		return NoEntry;
	return S_ISDIR(st.st_mode) ? FolderEntry : FileEntry;
}

GSErrCode FileSystem::Delete(const Location& location, Int32, Int32) const
{
	std::string path;
	GSErrCode err = location.ToLinuxPath(&path);
	if (err != NoError)
		return err;
	if (location.GetPathText().size() <= 3)
		return ErrAccessDenied;
	struct stat st;
	if (lstat(path.c_str(), &st) != 0)
		return ErrorFromErrno(errno);
	return RemoveLinuxTree(path) ? NoError : ErrAccessDenied;
}

GSErrCode FileSystem::Rename(const Location& location, const Name& newName, Int32) const
{
	std::string from;
	GSErrCode err = location.ToLinuxPath(&from);
	if (err != NoError)
		return err;
	Location target = location;
	err = target.DeleteLastLocalName();
	if (err == ErrNoLocalName)
		return ErrAccessDenied;
	if (err == NoError)
		err = target.AppendToLocal(newName);
	std::string to;
	if (err == NoError)
		err = target.ToLinuxPath(&to);
	if (err != NoError)
		return err;
	struct stat st;
	if (lstat(from.c_str(), &st) != 0)
		return ErrorFromErrno(errno);
	struct stat existing;
	const bool replacing = from != to && lstat(to.c_str(), &existing) == 0;
	if (replacing && (S_ISDIR(existing.st_mode) || S_ISDIR(st.st_mode)))
		return ErrAlreadyExists;
	// A file that takes another's place takes its owner and mode too, as a replacement on the host
	// keeps the replaced file's rights: a private store stays private. Never wider: a file whose
	// mode cannot be narrowed to the old one's does not replace it.
	if (replacing && S_ISREG(existing.st_mode) && S_ISREG(st.st_mode)) {
		int reason = 0;
		const int moved = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
		const bool kept = moved >= 0 && FileReplacement::TakeAccessOf(moved, existing, reason);
		if (moved >= 0)
			::close(moved);
		if (!kept && (st.st_mode & 0777 & ~existing.st_mode) != 0)
			return ErrAccessDenied;
	}
	// rename(2) onto another name of the same file (a hard link) does nothing and answers success,
	// leaving the old name: here the old name goes, as after any rename. The same entry reached
	// through two paths (a folder and a link to it) is the rename of a file onto itself.
	if (replacing && st.st_dev == existing.st_dev && st.st_ino == existing.st_ino) {
		if (SameEntry(from, to))
			return NoError;
		if (::unlink(from.c_str()) != 0)
			return ErrorFromErrno(errno);
	} else if (std::rename(from.c_str(), to.c_str()) != 0) {
		return ErrorFromErrno(errno);
	}
	// Written through: the folder's new entry is on the disk when the rename answers, so a file
	// renamed over another after its bytes were flushed is the one found after a crash.
	int unflushed = 0;
	LinuxPath::SyncFolderOf(to, unflushed);
	return NoError;
}

GSErrCode FileSystem::GetLinkTarget(const Location& location, Location* target) const
{
	if (target == nullptr)
		return ErrBadParameter;
	*target = Location();
	std::string path;
	GSErrCode err = location.ToLinuxPath(&path);
	if (err != NoError)
		return err;
	std::string followed;
	int reason = 0;
	if (!LinuxPath::FollowLinks(path, followed, reason))
		return reason == ENAMETOOLONG ? ErrBadName : ErrorFromErrno(reason);
	*target = followed.empty() ? location : Location::FromLinuxPath(followed);
	return target->IsEmpty() ? ErrBadLocation : NoError;
}

GSErrCode FileSystem::GetModificationTime(const Location& location, Int64* seconds) const
{
	if (seconds == nullptr)
		return ErrBadParameter;
	*seconds = 0;
	std::string path;
	GSErrCode err = location.ToLinuxPath(&path);
	if (err != NoError)
		return err;
	struct stat st;
	if (lstat(path.c_str(), &st) != 0)
		return ErrorFromErrno(errno);
	*seconds = static_cast<Int64>(st.st_mtime);
	return NoError;
}

GSErrCode FileSystem::GetSpecialLocation(Int32 kind, Location* location) const
{
	if (location == nullptr)
		return ErrBadParameter;
	std::string profile = "C:\\Users\\" + MachineFolder::GetUserName();
	std::string path;
	switch (kind) {
		case TemporaryFolder:
			path = profile + "\\AppData\\Local\\Temp";
			break;
		case UserDocumentsFolder:
			path = profile + "\\Documents";
			break;
		case UserDesktopFolder:
			path = profile + "\\Desktop";
			break;
		default:
			return ErrBadParameter;
	}
	if (!MachineFolder::MakeWindowsFolders(path))
		return ErrAccessDenied;
	*location = Location(path);
	return NoError;
}

} // namespace IO
