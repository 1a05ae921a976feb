/*
 * Gathers written bytes in a fixed-size buffer, or passes them straight on when opened unbuffered,
 * and hands them to one target: a file, a memory block, a text or a pointer block. The operators
 * turn values into text and go through Write or WriteChar, which flush a full buffer; Flush passes
 * the bytes to Deliver, which picks the target. Once the state is not 0, writes and flushes do
 * nothing until a target is set or opened anew. That switch flushes to the old target first, so
 * the old target must still exist then, as the last one must at destruction.
 */
#include "framework/core/files/DataBufferOut.h"

#include "framework/core/files/DataFile.h"
#include "framework/core/memory/Memory.h"
#include "framework/core/memory/MemoryBlock.h"
#include "framework/core/text/String.h"

#include <charconv>
#include <cstring>

namespace morvanix {

namespace {

// Appends raw bytes to a String: the text may end inside a multi-byte character that a later move
// completes, so the bytes go in as they are, through the String's own appending (which grows its
// block geometrically). A String cannot hold a zero byte: those are left out.
void AppendRawBytes(String& text, const char* bytes, Int32 n)
{
	constexpr Int32 PieceSize = 4096;
	char piece[PieceSize + 1];
	while (n > 0) {
		const Int32 k = n < PieceSize ? n : PieceSize;
		std::memcpy(piece, bytes, static_cast<size_t>(k));
		piece[k] = 0;
		// Each pass appends up to the next zero byte and steps over it: the bytes a, 0, b go in as
		// "a" and then "b". The zero set behind the piece ends the last run.
		for (const char* p = piece; p < piece + k;) {
			const void* zero = std::memchr(p, 0, static_cast<size_t>(piece + k - p));
			text.Append(p);
			p = zero != nullptr ? static_cast<const char*>(zero) + 1 : piece + k;
		}
		bytes += k;
		n -= k;
	}
}

// The 32-bit integer's decimal digits, a minus first when negative.
template <typename Integer>
void WriteDecimal(DataBufferOut& out, Integer value)
{
	// The longest result, -2147483648, takes 11 characters. std::to_chars writes no ending zero,
	// so the length comes from its end pointer.
	char digits[16];
	const std::to_chars_result result = std::to_chars(digits, digits + sizeof digits, value);
	out.Write(digits, static_cast<Int32>(result.ptr - digits));
}

} // namespace

DataBufferOut::DataBufferOut()
	: file(nullptr), block(nullptr), text(nullptr), pointerTarget(nullptr), buffer(nullptr), count(0), written(0)
{
	Open(nullptr, nullptr, nullptr, nullptr, true);
}

DataBufferOut::DataBufferOut(DataFile& target)
	: file(nullptr), block(nullptr), text(nullptr), pointerTarget(nullptr), buffer(nullptr), count(0), written(0)
{
	Open(nullptr, &target, nullptr, nullptr, true);
}

DataBufferOut::DataBufferOut(MemoryBlock& target)
	: file(nullptr), block(nullptr), text(nullptr), pointerTarget(nullptr), buffer(nullptr), count(0), written(0)
{
	Open(&target, nullptr, nullptr, nullptr, true);
}

DataBufferOut::DataBufferOut(String& target, bool buffered)
	: file(nullptr), block(nullptr), text(nullptr), pointerTarget(nullptr), buffer(nullptr), count(0), written(0)
{
	Open(nullptr, nullptr, &target, nullptr, buffered);
}

DataBufferOut::~DataBufferOut()
{
	try {
		Flush();
	} catch (...) {
		// A destructor cannot report: the bytes that could not be stored are lost.
	}
	MemFreePtr(buffer);
}

void DataBufferOut::Open(MemoryBlock* newBlock, DataFile* newFile, String* newText, GSPtr* newPointerTarget, bool buffered)
{
	// Waiting bytes belong to the old target, so they go out before the state and the targets
	// change.
	Flush();
	state = 0;
	if (buffered && buffer == nullptr)
		buffer = MemAllocPtr(BufferSize);
	else if (!buffered)
		MemFreePtr(buffer);
	block = newBlock;
	file = newFile;
	text = newText;
	pointerTarget = newPointerTarget;
	count = 0;
	written = 0;
	// Comes after the state is cleared and the file is set, since it may mark the new file as
	// failed.
	MoveToFileEnd();
}

void DataBufferOut::MoveToFileEnd()
{
	if (file == nullptr)
		return;
	// Output is appended: a file whose end cannot be found (or reached) takes no bytes at all,
	// rather than having its first bytes overwritten.
	UInt64 length = 0;
	if (!file->GetLength64(length) || !file->SetPosition(length))
		state |= StateFailed;
}

// Keeps the buffer and the flags, so a stream opened unbuffered stays unbuffered with its next
// target.
void DataBufferOut::Retarget()
{
	Flush();
	state = 0;
	count = 0;
	written = 0;
	file = nullptr;
	block = nullptr;
	text = nullptr;
	pointerTarget = nullptr;
}

void DataBufferOut::SetFile(DataFile* newFile)
{
	Retarget();
	file = newFile;
	MoveToFileEnd();
}

void DataBufferOut::SetMemoryBlock(MemoryBlock* newBlock)
{
	Retarget();
	block = newBlock;
}

void DataBufferOut::SetText(String* newText)
{
	Retarget();
	text = newText;
}

void DataBufferOut::SetPointerTarget(GSPtr* newPointerTarget)
{
	Retarget();
	pointerTarget = newPointerTarget;
}

GSErrCode DataBufferOut::GetError() const
{
	if (file != nullptr)
		return file->GetStatus();
	if (block != nullptr)
		return MemError();
	return NoError;
}

void DataBufferOut::Write(const void* bytes, Int32 n)
{
	if (state != 0 || n < 1)
		return;
	const char* from = static_cast<const char*>(bytes);
	if (buffer == nullptr) {
		Deliver(from, n);
		return;
	}
	for (;;) {
		// With 10 bytes free and 25 to write, 10 are copied, the buffer is flushed and the other
		// 15 start at its front. An exact fill is not flushed yet; the next Write then copies 0
		// bytes first and flushes.
		const Int32 chunk = n < BufferSize - count ? n : BufferSize - count;
		std::memcpy(buffer + count, from, static_cast<size_t>(chunk));
		count += chunk;
		from += chunk;
		n -= chunk;
		if (n < 1)
			return;
		Flush();
		// After a failed delivery the rest of the bytes is dropped.
		if ((state & (StateFault | StateFailed)) != 0)
			return;
	}
}

void DataBufferOut::WriteChar(char c)
{
	if (state != 0)
		return;
	if (buffer == nullptr) {
		Deliver(&c, 1);
		return;
	}
	if (count > BufferSize - 1) {
		Flush();
		if ((state & (StateFault | StateFailed)) != 0)
			return;
	}
	buffer[count++] = c;
}

void DataBufferOut::WriteString(const String& value)
{
	const char* bytes = value.CStr();
	Write(bytes, static_cast<Int32>(std::strlen(bytes)));
}

void DataBufferOut::Flush()
{
	if (state != 0 || count < 1)
		return;
	// Clearing the count before delivery also means that an exception from the target cannot make
	// a later Flush send the same bytes twice.
	const Int32 n = count;
	// The waiting bytes leave the buffer whatever happens to them.
	count = 0;
	Deliver(buffer, n);
}

// Without a target the bytes are dropped and the state stays good.
void DataBufferOut::Deliver(const char* bytes, Int32 n)
{
	if (file != nullptr) {
		if (!file->Write(bytes, static_cast<UInt32>(n)))
			state |= StateFailed;
	} else if (block != nullptr) {
		block->Append(bytes, n);
	} else if (text != nullptr) {
		AppendRawBytes(*text, bytes, n);
	} else if (pointerTarget != nullptr) {
		// With 100 bytes written and 50 to come, the block must hold 150. A larger block keeps its
		// size, and an existing one is overwritten from its start, because written begins at 0.
		const GSSize needed = static_cast<GSSize>(written) + n;
		if (*pointerTarget == nullptr)
			*pointerTarget = MemAllocPtr(needed);
		else if (MemPtrSize(*pointerTarget) < needed)
			MemResizePtr(*pointerTarget, needed);
		std::memcpy(*pointerTarget + written, bytes, static_cast<size_t>(n));
		written += n;
	}
}

DataBufferOut& DataBufferOut::operator<<(Int32 value)
{
	WriteDecimal(*this, value);
	return *this;
}

DataBufferOut& DataBufferOut::operator<<(Int16 value)
{
	return *this << static_cast<Int32>(value);
}

DataBufferOut& DataBufferOut::operator<<(UInt16 value)
{
	return *this << static_cast<Int32>(value);
}

DataBufferOut& DataBufferOut::operator<<(UInt32 value)
{
	WriteDecimal(*this, value);
	return *this;
}

DataBufferOut& DataBufferOut::operator<<(double value)
{
	char digits[40];
	// Six significant digits at most: 0.5 gives 0.5 and 1234567 gives 1.23457e+06.
	const std::to_chars_result result =
		std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 6);
	Write(digits, static_cast<Int32>(result.ptr - digits));
	return *this;
}

DataBufferOut& DataBufferOut::operator<<(bool value)
{
	if ((flags & FlagBoolWords) != 0)
		return *this << (value ? "true" : "false");
	WriteChar(value ? '1' : '0');
	return *this;
}

DataBufferOut& DataBufferOut::operator<<(const char* value)
{
	// A null text writes nothing.
	if (value != nullptr)
		Write(value, static_cast<Int32>(std::strlen(value)));
	return *this;
}

DataBufferOut& DataBufferOut::operator<<(const String& value)
{
	WriteString(value);
	return *this;
}

DataBufferOut& DataBufferOut::operator<<(char c)
{
	WriteChar(c);
	return *this;
}

} // namespace morvanix
