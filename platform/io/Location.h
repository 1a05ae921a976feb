// A place in the file system, named by its Windows path ("C:\Users\user\file.txt"); see
// MachineFolder for how it maps onto Linux. The path is kept normalised: '\' separators, an upper
// case drive letter, no trailing separator except after a drive root ("C:\").
#pragma once

#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/UniString.h"

#include <string>

namespace IO {

class Name;

class Location {
public:
	// The empty location: names no place; every query answers ErrBadLocation.
	Location() = default;
	// From a Windows path text ('/' is accepted as a separator too). A text that names no absolute
	// local path (relative, UNC, empty) gives the empty location.
	explicit Location(const GS::UniString& pathText);
	// The same from UTF-8 text (the host's multi-byte set); a text that is no UTF-8 gives the empty
	// location, since as Unicode it could not be told apart from others.
	explicit Location(const char* pathText);
	explicit Location(const std::string& pathText);
	// A location of the Linux path (on Z:, or on the drive of the machine folder it lies in); the
	// empty location for a path that is no UTF-8.
	static Location FromLinuxPath(const std::string& linuxPath);

	bool IsEmpty() const { return path_.empty(); }

	// The last component; ErrNoLocalName for a drive root, ErrBadLocation for the empty location.
	GSErrCode GetLastLocalName(Name* name) const;
	// Removes the last component ("C:\a\b" becomes "C:\a"); the same errors.
	GSErrCode DeleteLastLocalName();
	// Adds a component; ErrBadName for an empty name, "." or "..", or a name holding a separator or
	// one of : * ? " < > | or a control character.
	GSErrCode AppendToLocal(const Name& name);

	// The Windows path text ("C:\a\b", "C:\").
	GSErrCode ToPath(GS::UniString* path) const;
	// A file URL: "file:///C:/a/b", bytes outside the unreserved set percent-encoded.
	GSErrCode ToURL(GS::UniString* url) const;
	// The Linux path the location maps to in the current machine folder.
	GSErrCode ToLinuxPath(std::string* linuxPath) const;

	// The normalised Windows path in UTF-8 (empty for the empty location).
	const std::string& GetPathText() const { return path_; }

	// Same normalised path. Letter case counts, as it does for the Linux files behind the paths.
	bool operator==(const Location& other) const { return path_ == other.path_; }
	bool operator!=(const Location& other) const { return !(*this == other); }

	// True for a component that AppendToLocal accepts; a folder walk passes over other names
	// (among them those that are no UTF-8).
	static bool IsLegalComponent(const std::string& component);
	// Whether text is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
	static bool IsUtf8(const std::string& text);

private:
	void SetFromText(const std::string& text);

	std::string path_;
};

// Locations that one side makes for the other, as the host does for a record that carries one:
// the receiver frees each with DeleteLocationCopy. The count of live ones lets tests find a leak.
Location* NewLocationCopy(const Location& source);
// Null does nothing.
void DeleteLocationCopy(Location* location);
Int64 LiveLocationCopies();

} // namespace IO
