// Walks a folder tree depth first, entries of each folder in byte order of their names, and
// reports them through overridable callbacks. Symbolic links are followed, except after
// RestrictRoveExtensions; a folder already on the current path is never entered twice.
#pragma once

#include "platform/gsroot/GSTypes.h"
#include "platform/io/Folder.h"

#include <memory>
#include <string>
#include <vector>

namespace IO {

class Name;

// Makes the next TreeEnumerator constructed leave symbolic links out: they are neither reported
// nor entered.
void RestrictRoveExtensions();

class TreeEnumerator {
public:
	explicit TreeEnumerator(const Folder& root);
	virtual ~TreeEnumerator();
	TreeEnumerator(const TreeEnumerator&) = delete;
	TreeEnumerator& operator=(const TreeEnumerator&) = delete;

	// Runs the walk: 0 when it ran to the end or was stopped; the root's error when the root is no
	// readable folder. Sub-folders that cannot be read are passed over.
	GSErrCode Do();
	// Ends the walk before the next callback.
	void Stop() { stopped_ = true; }
	bool IsStopped() const { return stopped_; }
	// The folder whose entries are being reported (the root outside a walk).
	const Folder& GetCurrentFolder() const;

protected:
	// The six callbacks, in this order. The first and the fourth have no counterpart here and are
	// never issued. depth is 1 for a folder of the root, 2 for one below it, and so on.
	virtual bool NameFound(const Name& name, Int32 value);
	virtual bool FileFound(const Name& name);
	// Answer true to enter the folder.
	virtual bool FolderFound(const Name& name);
	virtual bool NameInFolderFound(const Name& name);
	// Around a folder's entries; the current folder is the one holding it in both.
	virtual void FolderEntered(const Name& name, Int32 depth);
	virtual void FolderLeft(const Name& name, Int32 depth);

private:
	// False, with the error, when the folder cannot be read.
	bool Walk(const std::string& linuxPath, Int32 depth, int* error);

	std::vector<std::unique_ptr<Folder>> folders_; // the current path from the root down
	std::vector<std::pair<UInt64, UInt64>> visiting_; // device and inode of each folder on the path
	bool skipLinks_ = false;
	bool stopped_ = false;
};

} // namespace IO
