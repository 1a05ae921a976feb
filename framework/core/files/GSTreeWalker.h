// The host tree enumerator that serves a FileWalker: turns each callback into framework objects,
// calls the walker, and stops the enumeration as soon as the walker is stopped.
#pragma once

#include "platform/io/TreeEnumerator.h"

namespace morvanix {

class FileWalker;

class GSTreeWalker : public IO::TreeEnumerator {
public:
	GSTreeWalker(const IO::Folder& root, FileWalker& walker, bool recursive);

protected:
	bool NameFound(const IO::Name& name, Int32 value) override;
	bool FileFound(const IO::Name& name) override;
	bool FolderFound(const IO::Name& name) override;
	bool NameInFolderFound(const IO::Name& name) override;
	void FolderEntered(const IO::Name& name, Int32 depth) override;
	void FolderLeft(const IO::Name& name, Int32 depth) override;

private:
	// Stops the enumeration when the walker was stopped.
	void FollowStop();

	FileWalker& walker;
	bool recursive;
};

} // namespace morvanix
