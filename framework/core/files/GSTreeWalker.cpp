/*
 * Adapts the host's folder enumeration to a FileWalker. Each callback wraps the bare entry name in
 * framework objects, with the enumerator's current folder as parent, passes them to the walker and
 * then checks for a stop request. The walker is held by reference and must outlive the
 * enumeration.
 */
#include "framework/core/files/GSTreeWalker.h"

#include "framework/core/files/DataFile.h"
#include "framework/core/files/Directory.h"
#include "framework/core/files/FileWalker.h"
#include "framework/core/text/String.h"
#include "platform/io/Name.h"

namespace morvanix {

GSTreeWalker::GSTreeWalker(const IO::Folder& root, FileWalker& fileWalker, bool walkRecursive)
	: IO::TreeEnumerator(root), walker(fileWalker), recursive(walkRecursive)
{
}

// Has to follow each call into the walker, since that call may have set the stop flag. The Stop
// called here is the enumerator's own, not the walker's.
void GSTreeWalker::FollowStop()
{
	if (walker.IsStopped())
		Stop();
}

bool GSTreeWalker::NameFound(const IO::Name& name, Int32 value)
{
	const bool answer = walker.OnName(String(name.ToString()), value);
	FollowStop();
	return answer;
}

bool GSTreeWalker::FileFound(const IO::Name& name)
{
	// The file and its parent are locals, so a walker must not keep a reference to them after
	// OnFile returns.
	Directory parent(GetCurrentFolder());
	DataFile file(parent, String(name.ToString()), DataFile::ReadWriteMode, false);
	walker.OnFile(file);
	FollowStop();
	return true;
}

bool GSTreeWalker::FolderFound(const IO::Name& name)
{
	Directory parent(GetCurrentFolder());
	Directory sub(parent, String(name.ToString()), false);
	// The walker is asked first, so OnFolder still sees each reported sub-folder in a walk that is
	// not recursive; only entering it depends on the flag.
	const bool enter = walker.OnFolder(sub) && recursive;
	FollowStop();
	return enter;
}

bool GSTreeWalker::NameInFolderFound(const IO::Name& name)
{
	Directory parent(GetCurrentFolder());
	const bool answer = walker.OnNameInFolder(String(name.ToString()), parent);
	FollowStop();
	return answer;
}

void GSTreeWalker::FolderEntered(const IO::Name& name, Int32)
{
	Directory parent(GetCurrentFolder());
	Directory sub(parent, String(name.ToString()), false);
	walker.OnFolderNotice(sub);
	FollowStop();
}

void GSTreeWalker::FolderLeft(const IO::Name& name, Int32)
{
	Directory parent(GetCurrentFolder());
	Directory sub(parent, String(name.ToString()), false);
	walker.OnFolderNotice2(sub);
	FollowStop();
}

} // namespace morvanix
