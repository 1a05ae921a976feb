// Visits the entries of a folder tree and hands each file and folder to overridable operations.
// Stop ends a walk at the next entry.
#pragma once

#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class DataFile;
class Directory;
class String;

class FileWalker {
public:
	FileWalker();
	virtual ~FileWalker();

	// A name notice with the host's value; the answer goes back to the host.
	virtual bool OnName(const String& name, Int32 value);
	virtual bool OnNameInFolder(const String& name, const Directory& parent);
	// One call per file, as a closed DataFile.
	virtual void OnFile(DataFile& file);
	// One call per sub-folder; true enters it when the walk is recursive.
	virtual bool OnFolder(Directory& directory);
	// Before and after the entries of a folder that is entered.
	virtual void OnFolderNotice(Directory& directory);
	virtual void OnFolderNotice2(Directory& directory);
	virtual void Stop();
	virtual bool IsStopped() const;

	// Walks the folder; restrictLinks leaves symbolic links out. True when the walk ran (to the end
	// or until stopped); false for a directory without a readable folder.
	bool Walk(const Directory& directory, bool recursive, bool restrictLinks);

private:
	FileWalker(const FileWalker&) = delete;
	FileWalker& operator=(const FileWalker&) = delete;

	bool stopped;
};

} // namespace morvanix
