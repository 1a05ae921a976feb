// A data file: owns one host file and reads and writes its bytes. Created closed; the first read
// or write opens it (mode 3: read and write without truncating; a read of a file the user may not
// write opens it for reading alone) and it stays open, reading and writing on from the current
// position, until Close. Host failures never throw: the host's error
// code becomes the status.
#pragma once

#include "framework/core/files/File.h"

#include <vector>

namespace IO {
class File;
}

namespace morvanix {

class Directory;

class DataFile : public File {
public:
	static constexpr Int32 ReadWriteMode = 3;
	// The status Create gives a name without a base (empty, or dots only).
	static constexpr GSErrCode ErrNoBaseName = static_cast<GSErrCode>(0x81060067u);

	// No file.
	DataFile();
	// A file object of its own at the place of a host file.
	DataFile(const IO::File& file, Int32 mode);
	// The file at a location (or Windows path text); with create set a missing file is made.
	DataFile(const IO::Location& location, Int32 mode, bool create);
	DataFile(const String& pathText, Int32 mode, bool create);
	// The file name inside directory.
	DataFile(const Directory& directory, const String& name, Int32 mode, bool create);
	DataFile(const DataFile& other);
	DataFile& operator=(const DataFile& other);
	~DataFile() override;

	// Makes (or finds) name + "." + extension in directory, trailing dots of name dropped; the new
	// object is closed. Null, with statusOut telling why, when it cannot be had. The type and
	// creator codes are accepted for the caller's sake only.
	static DataFile* Create(const Directory& directory, const String& name, Int32 mode, GSErrCode& statusOut,
							const String& extension, UInt32 fileType, UInt32 creator);
	// Makes (or finds) the file at location; null when it cannot be had.
	static DataFile* CreateAt(const IO::Location& location);
	// Makes the file name in directory, which must not exist yet: the new, empty file is this
	// caller's alone. Null, with statusOut telling why (ErrAlreadyExists when the name is taken).
	static DataFile* CreateNew(const Directory& directory, const String& name, GSErrCode& statusOut);

	// File dialogs: the user picks a file to open (AskForFile) or to write (AskForNewFile) under
	// filters of the given texts and extensions (as many as both lists hold). selectedFilter names
	// the pre-selected filter and comes back as the one in use. Null when the user cancelled.
	static DataFile* AskForFile(Int32& selectedFilter, const Directory* initialFolder,
								const std::vector<String>& filterTexts, const std::vector<String>& extensions,
								const String& title);
	static DataFile* AskForNewFile(Int32& selectedFilter, const Directory* initialFolder,
								   const std::vector<String>& filterTexts, const std::vector<String>& extensions,
								   const String& title);
	// The same with one filter.
	static DataFile* AskForFile(const Directory* initialFolder, const String& filterText, const String& extension,
								const String& title);
	static DataFile* AskForNewFile(const Directory* initialFolder, const String& filterText,
								   const String& extension, const String& title);
	// The host's own location request ('SLPD'); null when the host names no location.
	static DataFile* AskHostForLocation();

	DataFile* Clone() const override;
	// False without a file; true when open; else whether the host file was found.
	bool IsValid() const override;
	bool IsDirectory() const override { return false; }
	IO::Location GetLocation() const override;
	using File::SetLocation;
	bool SetLocation(const IO::Location& location) override;

	virtual bool Open(Int32 mode);
	virtual bool Close();
	virtual bool IsFileOpen() const;
	// Opens the file; 1 when it is open, 0 when it cannot be opened.
	virtual UInt32 GetFileState();
	// 0 on failure, a file of 4 GiB or more included (the status tells).
	virtual UInt32 GetLength();
	// The whole length, however large; false (length 0) when it cannot be had.
	virtual bool GetLength64(UInt64& length);
	// count in and out: bytes asked (0: the pointer block's size), then bytes read.
	virtual bool Read(GSPtr buffer, UInt32& count);
	// count in and out: bytes asked, then read. text holds exactly the bytes read; a count of 0
	// reads nothing and empties text.
	virtual bool ReadString(String& text, UInt32& count);
	// The bytes skipped (low 32 bits).
	virtual UInt32 Skip(UInt64 count);
	// A new Directory of the folder holding the file; null when the path names none.
	virtual Directory* GetParentDirectory() const;
	virtual bool SetPosition(UInt64 position);
	virtual bool SetLength(UInt64 length);
	// Appends the source's bytes from its current position to its end at this file's position.
	virtual bool CopyFrom(DataFile& source);
	// count 0: the pointer block's size.
	virtual bool Write(GSConstPtr buffer, UInt32 count);
	virtual bool WriteString(const String& text);
	virtual bool Delete();
	// 0 without a file.
	virtual GSErrCode Flush();

	// Same path text.
	bool operator==(const DataFile& other) const;
	bool operator!=(const DataFile& other) const { return !(*this == other); }

private:
	// Opens the file for a read: with reading and writing, or with reading alone where the user may
	// not write it (then kept open so until a write asks for more).
	bool OpenToRead();
	// Closes and deletes the file object.
	void Drop();
	// Takes a new file object at location (onNotFound fail) and its status.
	void Reopen(const IO::Location& location);
	// A new closed object over name in directory with the host's onNotFound treatment; null when
	// the file cannot be had.
	static DataFile* MakeIn(const Directory& directory, const String& name, Int32 openMode, Int32 onNotFound,
							GSErrCode& statusOut);
	static DataFile* Ask(Int32 dialogType, Int32& selectedFilter, const Directory* initialFolder,
						 const std::vector<String>& filterTexts, const std::vector<String>& extensions,
						 const String& title);

	IO::File* file;
	Int32 mode;
	// The mode the host file is open with now: the object's own mode need not be the one of its
	// reads and writes (3), and a read must go on from where the last one ended.
	Int32 openedMode = -1;
};

} // namespace morvanix
