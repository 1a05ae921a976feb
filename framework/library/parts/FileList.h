// The library folders and container files the host has loaded: an owning vector of files.
#pragma once

#include "framework/core/files/File.h"
#include "framework/geometry/basics/Vector.h"

namespace morvanix {

class FileList : public Vector<File> {
public:
	FileList() = default;
	FileList(const FileList& other) = default;
	FileList* Clone() const override { return new FileList(*this); }

	// The position of the first folder whose location holds the file's (whole path components:
	// C:\Lib holds C:\Lib\a.gsm, not C:\Library\a.gsm); the count when none does.
	UInt32 FindContaining(const File& file) const;
	// True when a member is at the file's location.
	bool Contains(const File& file) const;
	// The same number of members, each of this list at the location of one of the other's.
	bool operator==(const FileList& other) const;
	bool operator!=(const FileList& other) const { return !(*this == other); }

	// True when the folder location holds the other location below it.
	static bool IsAncestor(const IO::Location& folder, const IO::Location& location);
};

}  // namespace morvanix
