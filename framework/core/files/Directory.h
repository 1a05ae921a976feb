// A folder of the file system, backed by one owned host folder object. A Directory whose folder
// could not be opened still exists and answers IsValid false.
#pragma once

#include "framework/core/files/File.h"

namespace IO {
class Folder;
}

namespace morvanix {

class FileNamePattern;

class Directory : public File {
public:
	// No folder.
	Directory();
	// The folder at a location (or Windows path text); with create set a missing folder is made.
	Directory(const IO::Location& location, bool create);
	Directory(const String& pathText, bool create);
	// The folder name inside parent.
	Directory(const Directory& parent, const String& name, bool create);
	// A folder object of its own at the place of a host folder.
	explicit Directory(const IO::Folder& folder);
	Directory(const Directory& other);
	Directory& operator=(const Directory& other);
	~Directory() override;

	// The sub-folder name of parent, created when missing; null when it cannot be had.
	static Directory* NewSubDirectory(const Directory& parent, const String& name);

	Directory* Clone() const override;
	// False without a folder; else takes the folder's own status and answers whether it is 0.
	bool IsValid() const override;
	bool IsDirectory() const override { return true; }
	// The empty location without a folder.
	IO::Location GetLocation() const override;
	using File::SetLocation;
	bool SetLocation(const IO::Location& location) override;

	// Whether the folder (with its sub-folders when recursive) holds a file whose name matches
	// the pattern. Folders themselves are never tested; secondFlag is kept for callers only.
	virtual bool Contains(const FileNamePattern& pattern, bool matchFiles, bool secondFlag, bool recursive) const;
	// Deletes the folder with everything in it.
	virtual bool Delete();
	virtual IO::Folder* GetFolder() const;
	virtual bool HasFolder() const;
	// Nothing to release: a host folder holds no open resource.
	virtual bool Close();

	// The host folder's status word (0 without a folder).
	UInt32 GetFolderState() const;

	// Same path text.
	bool operator==(const Directory& other) const;
	bool operator!=(const Directory& other) const { return !(*this == other); }

private:
	// Deletes the folder object and opens a new one at location (onNotFound fail).
	void Reopen(const IO::Location& location);

	IO::Folder* folder;
};

} // namespace morvanix
