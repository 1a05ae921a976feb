// A byte stream that collects output in a 61440-byte buffer and moves it to one target: the end
// of a DataFile, a MemoryBlock, a String (raw bytes: a move may end inside a multi-byte character)
// or a caller's host pointer block. Numbers are written as decimal text, never in machine form.
// Bytes reach the target when the buffer is full and more come, at Flush, at a change of target
// and at destruction. Targets are never owned.
#pragma once

#include "framework/core/files/CadIO.h"

namespace morvanix {

class DataFile;
class MemoryBlock;
class String;

class DataBufferOut : public virtual CadIO {
public:
	static constexpr Int32 BufferSize = 61440;

	// No target: the bytes are dropped when they would move.
	DataBufferOut();
	// Buffered output appended to what the file holds.
	explicit DataBufferOut(DataFile& file);
	// Buffered output appended to the block.
	explicit DataBufferOut(MemoryBlock& block);
	// Output appended to the text, buffered or straight.
	explicit DataBufferOut(String& text, bool buffered = true);
	~DataBufferOut() override;
	DataBufferOut(const DataBufferOut&) = delete;
	DataBufferOut& operator=(const DataBufferOut&) = delete;

	// Waiting bytes go to the old target first. At most one target should be given. Without
	// buffering every write goes straight to the target.
	void Open(MemoryBlock* block, DataFile* file, String* text, GSPtr* pointerTarget, bool buffered);
	void SetFile(DataFile* file);
	void SetMemoryBlock(MemoryBlock* block);
	void SetText(String* text);
	void SetPointerTarget(GSPtr* pointerTarget);

	// The file's status with a file, the memory manager's last error with a memory block, else 0.
	GSErrCode GetError() const override;

	void Write(const void* bytes, Int32 count);
	void WriteChar(char c);
	// The text's bytes, no terminator.
	void WriteString(const String& text);
	void Flush();

	// Bytes waiting in the buffer.
	Int32 GetCount() const { return count; }

	// Text forms: decimal numbers; a double in the default 6-significant-digit stream form;
	// a bool as "1"/"0", or "true"/"false" with FlagBoolWords.
	DataBufferOut& operator<<(Int32 value);
	DataBufferOut& operator<<(Int16 value);
	DataBufferOut& operator<<(UInt16 value);
	DataBufferOut& operator<<(UInt32 value);
	DataBufferOut& operator<<(double value);
	DataBufferOut& operator<<(bool value);
	// Text as it is (without these a text would be taken for a bool).
	DataBufferOut& operator<<(const char* text);
	DataBufferOut& operator<<(const String& text);
	DataBufferOut& operator<<(char c);

private:
	void Retarget();
	// Places the file (if any) at its end; StateFailed when that cannot be done.
	void MoveToFileEnd();
	// Moves bytes to the target; failures set StateFailed.
	void Deliver(const char* bytes, Int32 n);

	DataFile* file;
	MemoryBlock* block;
	String* text;
	GSPtr* pointerTarget;
	GSPtr buffer;  // null when unbuffered
	Int32 count;
	Int32 written;  // bytes already moved to the pointer target
};

} // namespace morvanix
