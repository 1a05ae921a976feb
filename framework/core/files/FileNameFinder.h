// A folder walker that answers whether a folder tree holds a file whose name matches a pattern;
// the walk stops at the first match.
#pragma once

#include "framework/core/files/FileNamePattern.h"
#include "framework/core/files/FileWalker.h"

namespace morvanix {

class FileNameFinder : public FileWalker {
public:
	FileNameFinder();

	void OnFile(DataFile& file) override;
	// secondFlag is kept without effect: folders are never tested against the pattern.
	virtual bool Find(const Directory& directory, const FileNamePattern& pattern, bool matchFiles, bool secondFlag,
					  bool recursive);

private:
	FileNamePattern pattern;
	bool matchFiles;
	bool secondFlag;
	bool found;
};

} // namespace morvanix
