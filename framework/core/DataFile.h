// A data file: owns one host file and reads and writes its bytes. Created closed; the first read
// or write opens it (mode 3: read and write without truncating) and it stays open until Close.
// Host failures never throw: the host's error code becomes the status.
#pragma once

#include "platform/gsroot/GSTypes.h"

namespace IO {
class File;
class Location;
}

namespace morvanix {

class String;

class DataFile {
public:
	static constexpr Int32 ReadWriteMode = 3;

	// No file.
	DataFile();
	// The file at a location (or Windows path text); with create set a missing file is made.
	DataFile(const IO::Location& location, Int32 mode, bool create);
	DataFile(const String& pathText, Int32 mode, bool create);
	virtual ~DataFile();
	DataFile(const DataFile&) = delete;
	DataFile& operator=(const DataFile&) = delete;

	GSErrCode GetStatus() const { return status; }
	// False without a file; true when open; else whether the host file was found.
	bool IsValid() const;

	bool Open(Int32 mode);
	bool Close();
	bool IsFileOpen() const;
	// 0 on failure.
	UInt32 GetLength();
	// count in and out: bytes asked (0: the pointer block's size), then bytes read.
	bool Read(GSPtr buffer, UInt32& count);
	// count 0: the pointer block's size.
	bool Write(GSConstPtr buffer, UInt32 count);
	bool WriteString(const String& text);
	// The bytes skipped (low 32 bits).
	UInt32 Skip(UInt64 count);
	bool SetPosition(UInt64 position);
	bool SetLength(UInt64 length);

private:
	GSErrCode status;
	IO::File* file;
	Int32 mode;
};

} // namespace morvanix
