/*
 * Runs a folder walk by lending itself to a GSTreeWalker, which calls back into the virtual
 * operations here. The default operations do nothing or give a fixed answer, so a derived class
 * overrides just those it needs. Stopping is only a flag, which the enumerator side polls after
 * its callbacks.
 */
#include "framework/core/files/FileWalker.h"

#include "framework/core/files/Directory.h"
#include "framework/core/files/GSTreeWalker.h"
#include "platform/io/TreeEnumerator.h"

namespace morvanix {

FileWalker::FileWalker() : stopped(false) {}

FileWalker::~FileWalker() = default;

bool FileWalker::OnName(const String&, Int32)
{
	return true;
}

bool FileWalker::OnNameInFolder(const String&, const Directory&)
{
	return false;
}

void FileWalker::OnFile(DataFile&) {}

bool FileWalker::OnFolder(Directory&)
{
	return true;
}

void FileWalker::OnFolderNotice(Directory&) {}

void FileWalker::OnFolderNotice2(Directory&) {}

void FileWalker::Stop()
{
	stopped = true;
}

bool FileWalker::IsStopped() const
{
	return stopped;
}

bool FileWalker::Walk(const Directory& directory, bool recursive, bool restrictLinks)
{
	// Clearing the flag first lets the same walker be used again after a stopped walk.
	stopped = false;
	const IO::Folder* folder = directory.GetFolder();
	if (folder == nullptr)
		return false;
	if (restrictLinks)
		IO::RestrictRoveExtensions();
	GSTreeWalker enumerator(*folder, *this, recursive);
	return enumerator.Do() == NoError;
}

} // namespace morvanix
