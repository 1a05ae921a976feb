// One place in the file system (a file or a folder) named by a host location. Keeps the host's
// answer to its last file-system call as its status; failures never throw.
#pragma once

#include "platform/gsroot/GSTypes.h"
#include "platform/io/Location.h"

namespace morvanix {

class String;

class File {
public:
	File();
	File(const File& other);
	File& operator=(const File& other);
	virtual ~File();

	virtual File* Clone() const = 0;
	// The last component of the location with its extension; a last component "rfs" is passed
	// over. Empty when the location has no name.
	virtual String GetName() const;
	// The extension of the last component itself (that of "rfs" is empty).
	virtual String GetExtension() const;
	// No kind of place has a description here: always empty.
	virtual String GetDescription() const;
	// A folder's texts end with its separator ("\" for the path, "/" for the URL).
	virtual String GetPathText() const;
	virtual String GetURLText() const;
	virtual GSErrCode GetStatus() const;
	virtual bool IsValid() const = 0;
	virtual bool IsDirectory() const = 0;
	virtual IO::Location GetLocation() const = 0;
	// Renames the place in its folder. The object keeps naming the old place.
	virtual bool Rename(const String& newName);
	virtual bool SetLocation(const String& pathText);
	virtual bool SetLocation(const IO::Location& location) = 0;

	// True when both locations give the same URL text.
	static bool IsSameLocation(const IO::Location& a, const IO::Location& b);

protected:
	// Queries of the host state store their answer too, hence mutable.
	mutable GSErrCode status;
};

} // namespace morvanix
