/*
 * Searches a directory for a matching file name: Find stores the query and calls Walk, and OnFile
 * records the first match and calls Stop.
 */
#include "framework/core/files/FileNameFinder.h"

#include "framework/core/files/DataFile.h"

namespace morvanix {

FileNameFinder::FileNameFinder() : matchFiles(false), secondFlag(false), found(false) {}

void FileNameFinder::OnFile(DataFile& file)
{
	if (matchFiles && pattern.Matches(file.GetName())) {
		found = true;
		Stop();
	}
}

bool FileNameFinder::Find(const Directory& directory, const FileNamePattern& namePattern, bool files, bool folders,
						  bool recursive)
{
	pattern = namePattern;
	matchFiles = files;
	secondFlag = folders;
	// Clears the last search's result, so a finder can be reused.
	found = false;
	Walk(directory, recursive, false);
	return found;
}

} // namespace morvanix
