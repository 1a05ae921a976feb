// Whole-entry operations of the file system, through the one object IO::fileSystem.
#pragma once

#include "platform/gsroot/GSTypes.h"

namespace IO {

class Location;
class Name;

class FileSystem {
public:
	// Special locations (Windows folders of the machine, created when first asked for).
	static constexpr Int32 TemporaryFolder = 3;	 // C:\Users\<user>\AppData\Local\Temp
	static constexpr Int32 UserDocumentsFolder = 5; // C:\Users\<user>\Documents
	static constexpr Int32 UserDesktopFolder = 16;	 // C:\Users\<user>\Desktop

	// Deletes a file, or a folder with all it holds (symbolic links are removed, never followed).
	// Drive roots are refused (ErrAccessDenied). The data-safety and denied-access arguments are
	// accepted and not used.
	GSErrCode Delete(const Location& location, Int32 dataSafety = 0, Int32 accessDenied = 0) const;
	// Gives the file or folder a new name in the same folder. An existing file of that name is
	// replaced (so a finished temporary file can take the place of the old one), and the file
	// taking its place gets its owner and group where it may and its mode, never a wider one
	// (ErrAccessDenied where it cannot be narrowed so); an existing folder is not replaced
	// (ErrAlreadyExists).
	// The rename is written through: the folder's entries reach the disk before it answers.
	GSErrCode Rename(const Location& location, const Name& newName, Int32 accessDenied = 0) const;
	// The place a location names once its symbolic links are followed (relative ones from their
	// own folder): the location itself when it is no link, the place the last link names when
	// nothing is there yet. ErrBadLocation when that place has no location.
	GSErrCode GetLinkTarget(const Location& location, Location* target) const;
	// When the file or folder (a link itself, not followed) was last written, in seconds of the
	// file system's clock since 1970.
	GSErrCode GetModificationTime(const Location& location, Int64* seconds) const;
	enum EntryType { NoEntry, FolderEntry, FileEntry };
	// What the location names now (symbolic links followed); NoEntry for the empty location too.
	EntryType GetEntryType(const Location& location) const;

	// ErrBadParameter for a kind not listed above.
	GSErrCode GetSpecialLocation(Int32 kind, Location* location) const;
};

extern const FileSystem fileSystem;

} // namespace IO
