/*
 * Turns a location into a Linux path at construction and records in a status whether a folder is
 * there, creating it on request. The child constructor reaches Open only when its name could be
 * appended and its parent's status is good. The status is a snapshot: no later call looks at the
 * disk again.
 */
#include "platform/io/Folder.h"

#include "platform/io/IOErrors.h"
#include "platform/io/MachineFolder.h"
#include "platform/io/Name.h"

#include <cerrno>
#include <sys/stat.h>

namespace IO {

Folder::Folder(const Location& location, Int32 onNotFound) : location_(location)
{
	Open(onNotFound);
}

Folder::Folder(const Folder& parent, const Name& name, Int32 onNotFound) : location_(parent.location_)
{
	status_ = location_.AppendToLocal(name);
	if (status_ != NoError) {
		location_ = Location();
		return;
	}
	// A child of a folder that failed names the right place but is not opened.
	if (parent.status_ != NoError)
		status_ = parent.status_;
	else
		Open(onNotFound);
}

GSErrCode Folder::New(Folder*& folder, const Location& location, Int32 onNotFound)
{
	folder = new Folder(location, onNotFound);
	return folder->GetStatus();
}

GSErrCode Folder::New(Folder*& folder, const Folder& parent, const Name& name, Int32 onNotFound)
{
	folder = new Folder(parent, name, onNotFound);
	return folder->GetStatus();
}

void Folder::Open(Int32 onNotFound)
{
	if (onNotFound != Fail && onNotFound != Create) {
		status_ = ErrBadParameter;
		return;
	}
	std::string path;
	status_ = location_.ToLinuxPath(&path);
	if (status_ != NoError)
		return;
	struct stat st;
	// stat follows links, so a link to a folder passes as a folder.
	if (stat(path.c_str(), &st) == 0) {
		status_ = S_ISDIR(st.st_mode) ? NoError : ErrNotAFolder;
		return;
	}
	// Only a missing entry may lead to creation; an error such as EACCES or ENOTDIR is reported
	// even with Create.
	if (errno != ENOENT || onNotFound == Fail) {
		status_ = ErrorFromErrno(errno);
		return;
	}
	status_ = MachineFolder::MakeLinuxFolders(path) ? NoError : ErrAccessDenied;
}

GSErrCode Folder::GetLocation(Location* location) const
{
	if (location == nullptr)
		return ErrBadParameter;
	*location = location_;
	// A folder that failed to open still tells its place, unless its location is empty.
	return location_.IsEmpty() ? ErrBadLocation : NoError;
}

} // namespace IO
