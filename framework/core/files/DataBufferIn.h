// A byte stream read from a DataFile through a buffer of at most 61440 bytes, or in place from
// memory (a pointer block, a byte range, a MemoryBlock or a String), counting lines and columns as
// ReadUntil goes. Sources are never owned.
//
// The end flag (StateEnd) means only that nothing more can be loaded: bytes already loaded stay
// readable. No read ever looks at or past the end of the data.
#pragma once

#include "framework/core/files/CadIO.h"

namespace morvanix {

class DataFile;
class MemoryBlock;
class String;

class DataBufferIn : public virtual CadIO {
public:
	static constexpr Int32 BufferSize = 61440;

	// Answers of ReadUntil.
	static constexpr Int32 StopFound = 0;
	static constexpr Int32 EndOfData = 1;
	static constexpr Int32 ReadFailed = 2;  // a failed load, or an invalid or cut character

	// Empty.
	DataBufferIn();
	explicit DataBufferIn(DataFile* file, Int32 encoding = 0);
	// A host pointer block (a char* is taken for one).
	explicit DataBufferIn(GSPtr pointerBlock, Int32 encoding = 0);
	// A byte range; the encoding is asked for, so that (pointer, size) cannot pass for a block.
	DataBufferIn(const char* bytes, Int32 size, Int32 encoding);
	explicit DataBufferIn(const MemoryBlock& block, Int32 encoding = 0);
	explicit DataBufferIn(const String& text, Int32 encoding = 0);
	~DataBufferIn() override;
	DataBufferIn(const DataBufferIn&) = delete;
	DataBufferIn& operator=(const DataBufferIn&) = delete;

	// Each re-opens the buffer: position 0, line 1, column 0, state 0. A null file gives an empty
	// buffer. A memory source is read in place and must outlive its use here.
	void Open(DataFile* file, Int32 encoding);
	void Open(GSPtr pointerBlock, Int32 encoding);
	void Open(const char* bytes, Int32 size, Int32 encoding);
	void Open(const MemoryBlock& block, Int32 encoding);
	void Open(const String& text, Int32 encoding);

	// The file's status with a file, else the memory manager's last error.
	GSErrCode GetError() const override;

	// Moves the unread bytes to the start and loads file bytes after them. Without more to load it
	// sets StateEnd and answers true; false only when the file read failed (StateFailed).
	bool Refill();
	// One byte, lines and columns not counted; false when there is none.
	bool ReadChar(char& c);
	// Reads characters (of the buffer's encoding) up to one of stopCharacters (a text in that
	// encoding too; a UTF-16 one ends with a zero unit), appending them to
	// out (which may be null). The stop character is appended only with includeStop and consumed
	// only with consumeStop. Answers StopFound, EndOfData or ReadFailed.
	Int32 ReadUntil(const char* stopCharacters, String* out, bool consumeStop, bool includeStop);
	// Skips n bytes (lines and columns not counted); running past the end sets StateEnd.
	void Skip(Int32 n);
	// The loaded bytes not yet read, loading more first when none are left; nothing is read (Skip
	// reads them). available is 0 at the end of the data and after a failed load.
	const char* Peek(Int32& available);

	virtual Int32 GetLine() const;
	virtual Int32 GetColumn() const;

	// The host character-code number that measures multi-byte characters (0: the default code).
	Int32 GetEncoding() const { return encoding; }
	void SetEncoding(Int32 value) { encoding = value; }

	// Bytes loaded and not yet read.
	Int32 GetWaiting() const { return end - position; }

private:
	void Reset(Int32 newEncoding);
	void FreeOwned();
	// Bytes of the character at offset at, 0 when it is invalid or would run past the end.
	Int32 CharBytesAt(Int32 at) const;

	DataFile* file;
	const char* data;
	char* owned;  // data, when it is the buffer of a file source
	Int32 capacity;  // size of the owned buffer
	Int32 position;
	Int32 end;
	Int64 remaining;  // file bytes not yet loaded
	Int32 line;
	Int32 column;
	Int32 encoding;
	bool afterCR;
	class StopSet;
	StopSet* stops;  // owned: the stop characters of the last ReadUntil
};

} // namespace morvanix
