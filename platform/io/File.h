// A data file of the file system. Constructing it finds (or creates) the file; Open gives access
// in one of four modes; reads and writes go straight to the operating system from the current
// position.
#pragma once

#include "platform/gsroot/GSTypes.h"
#include "platform/io/Location.h"

namespace IO {

class Folder;
class Name;

class File {
public:
	// What to do when the file does not exist.
	static constexpr Int32 Fail = 0;
	static constexpr Int32 Create = 1; // an empty file; the folder holding it must exist
	// Always a new empty file, made by this call alone: ErrAlreadyExists when anything of that
	// name is there (two processes asking for one name never both succeed).
	static constexpr Int32 CreateNew = 2;

	// Open modes. None truncates except WriteEmptyMode; every mode starts at position 0.
	static constexpr Int32 ReadMode = 0;
	static constexpr Int32 WriteMode = 1;
	static constexpr Int32 WriteEmptyMode = 2;
	static constexpr Int32 ReadWriteMode = 3;

	explicit File(const Location& location, Int32 onNotFound = Fail);
	File(const Folder& parent, const Name& name, Int32 onNotFound = Fail);
	virtual ~File(); // closes an open file
	File(const File&) = delete;
	File& operator=(const File&) = delete;

	// A new file object in *file (the caller owns it, even when it failed); answers its status.
	static GSErrCode New(File*& file, const Location& location, Int32 onNotFound);
	static GSErrCode New(File*& file, const Folder& parent, const Name& name, Int32 onNotFound);

	// 0 when the file existed (or was created) at construction; else why not.
	GSErrCode GetStatus() const { return status_; }
	GSErrCode GetLocation(Location* location) const;

	// ErrAlreadyOpen when open. A write mode creates the file again when it vanished meanwhile.
	// The second argument (the treatment of a denied access) is accepted and not used.
	GSErrCode Open(Int32 mode, Int32 accessDenied = 0);
	GSErrCode Close();
	bool IsOpen() const { return fd_ >= 0; }

	// Reads up to count bytes; *read tells how many came. Fewer than asked (0 at the end) is
	// no error.
	GSErrCode ReadBin(char* buffer, UInt32 count, UInt32* read = nullptr);
	// Writes all count bytes or answers an error; *written tells how many went out.
	GSErrCode WriteBin(const char* buffer, UInt32 count, UInt32* written = nullptr);
	// The file's bytes reach the disk (nothing waits in this process itself).
	GSErrCode Flush();

	// Work on a closed file too. The 32-bit form answers ErrTooLarge beyond 4 GB - 1.
	GSErrCode GetDataLength(UInt32* length) const;
	GSErrCode GetDataLength(UInt64* length) const;
	// Need an open file; SetDataLength needs a write mode.
	GSErrCode SetDataLength(UInt64 length);
	GSErrCode GetPosition(UInt64* position) const;
	GSErrCode SetPosition(UInt64 position); // beyond the end is allowed; a write there fills with 0
	// Moves forward by count, at most to the end; *skipped tells how far.
	GSErrCode Skip(UInt64 count, UInt64* skipped = nullptr);

	// Files opened by this process and not yet closed.
	static Int32 OpenCount();

private:
	void Find(Int32 onNotFound);

	Location location_;
	std::string linuxPath_;
	GSErrCode status_ = NoError;
	int fd_ = -1;
	Int32 mode_ = ReadMode;
};

// Test switch: the n-th WriteBin from now on (1 = the next) fails with ErrWriteFailed and writes
// nothing; 0 disarms. A process-wide count over every file.
void FailNthWrite(Int32 n);
inline void FailNextWrite()
{
	FailNthWrite(1);
}
// Test switch: the next Flush of any file fails with ErrWriteFailed (a disk that did not take the
// bytes).
void FailNextFlush();
// Writes left until the armed failure (1: the next one fails); 0 when disarmed.
Int32 PendingWriteFailure();

} // namespace IO
