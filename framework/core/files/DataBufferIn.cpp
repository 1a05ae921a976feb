#include "framework/core/files/DataBufferIn.h"

#include "framework/core/files/DataBufferOut.h"
#include "framework/core/files/DataFile.h"
#include "framework/core/memory/Memory.h"
#include "framework/core/memory/MemoryBlock.h"
#include "framework/core/text/String.h"
#include "platform/gsroot/CH.h"

#include <cstring>
#include <string>
#include <vector>

namespace morvanix {

namespace {

constexpr UInt16 Failure = CadIO::StateFault | CadIO::StateFailed;

// No character of any supported code needs more bytes than this to be measured.
constexpr Int32 MeasureBytes = 8;

// A ReadUntil may split no character at the end of the loaded bytes, so it loads more while fewer
// than this many wait.
constexpr Int32 RefillBelow = 6;

// What a byte means to the scan of ReadUntil: a one-byte character with nothing to note, a line
// end, a stop character, or a byte that needs the full measure (zero, and every byte of 0x80 up).
enum ByteKind : unsigned char { Plain, CarriageReturn, LineFeed, Stop, Measure };

struct BaseKinds {
	unsigned char kinds[256];

	BaseKinds()
	{
		for (int byte = 0; byte < 256; ++byte)
			kinds[byte] = byte == 0 || byte >= 0x80 ? Measure : Plain;
		kinds[static_cast<unsigned char>('\r')] = CarriageReturn;
		kinds[static_cast<unsigned char>('\n')] = LineFeed;
	}
};

// The stop characters of one ReadUntil: one-byte ones marked in the byte table, longer ones as
// byte runs.
class StopSet {
public:
	StopSet(const char* text, Int32 encoding)
	{
		static const BaseKinds base;
		std::memcpy(kinds, base.kinds, sizeof kinds);
		if (text == nullptr)
			return;
		// A UTF-16 text ends at a zero unit, not at the zero byte half of a unit such as U+0100.
		const bool units = encoding == CHUTF16Code;
		for (const char* p = text; units ? (p[0] != 0 || p[1] != 0) : *p != 0;) {
			Int32 n = CHCharBytes(p, encoding);
			if (n <= 0)
				n = 1;  // a stray byte stops as itself
			if (n == 1)
				kinds[static_cast<unsigned char>(*p)] = Stop;
			else
				multi.push_back(std::string(p, static_cast<size_t>(n)));
			p += n;
		}
	}

	unsigned char Kind(char byte) const { return kinds[static_cast<unsigned char>(byte)]; }

	bool Contains(const char* bytes, Int32 n) const
	{
		if (n == 1)
			return Kind(*bytes) == Stop;
		for (const std::string& stop : multi) {
			if (static_cast<Int32>(stop.size()) == n && std::memcmp(stop.data(), bytes, static_cast<size_t>(n)) == 0)
				return true;
		}
		return false;
	}

private:
	unsigned char kinds[256];
	std::vector<std::string> multi;
};

} // namespace

DataBufferIn::DataBufferIn()
	: file(nullptr), data(nullptr), owned(nullptr), capacity(0), position(0), end(0), remaining(0), line(1),
	  column(0), encoding(0), afterCR(false)
{
}

DataBufferIn::DataBufferIn(DataFile* source, Int32 sourceEncoding) : DataBufferIn()
{
	Open(source, sourceEncoding);
}

DataBufferIn::DataBufferIn(GSPtr pointerBlock, Int32 sourceEncoding) : DataBufferIn()
{
	Open(pointerBlock, sourceEncoding);
}

DataBufferIn::DataBufferIn(const char* bytes, Int32 size, Int32 sourceEncoding) : DataBufferIn()
{
	Open(bytes, size, sourceEncoding);
}

DataBufferIn::DataBufferIn(const MemoryBlock& block, Int32 sourceEncoding) : DataBufferIn()
{
	Open(block, sourceEncoding);
}

DataBufferIn::DataBufferIn(const String& text, Int32 sourceEncoding) : DataBufferIn()
{
	Open(text, sourceEncoding);
}

DataBufferIn::~DataBufferIn()
{
	FreeOwned();
}

void DataBufferIn::FreeOwned()
{
	MemFreePtr(owned);
	capacity = 0;
}

void DataBufferIn::Reset(Int32 newEncoding)
{
	FreeOwned();
	file = nullptr;
	data = nullptr;
	position = 0;
	end = 0;
	remaining = 0;
	line = 1;
	column = 0;
	afterCR = false;
	state = 0;
	encoding = newEncoding;
}

void DataBufferIn::Open(DataFile* source, Int32 sourceEncoding)
{
	Reset(sourceEncoding);
	if (source == nullptr)
		return;
	file = source;
	const UInt32 length = source->GetLength();
	capacity = length < static_cast<UInt32>(BufferSize) ? static_cast<Int32>(length) : BufferSize;
	if (capacity > 0)
		owned = MemAllocPtr(capacity);
	data = owned;
	remaining = length;
}

void DataBufferIn::Open(GSPtr pointerBlock, Int32 sourceEncoding)
{
	Reset(sourceEncoding);
	data = pointerBlock;
	end = pointerBlock != nullptr ? static_cast<Int32>(MemPtrSize(pointerBlock)) : 0;
}

void DataBufferIn::Open(const char* bytes, Int32 size, Int32 sourceEncoding)
{
	Reset(sourceEncoding);
	if (bytes == nullptr || size <= 0)
		return;
	data = bytes;
	end = size;
}

void DataBufferIn::Open(const MemoryBlock& block, Int32 sourceEncoding)
{
	Reset(sourceEncoding);
	const GSHandle handle = block.GetHandle();
	if (handle == nullptr || *handle == nullptr)
		return;
	data = *handle;
	end = static_cast<Int32>(block.Size());
}

void DataBufferIn::Open(const String& text, Int32 sourceEncoding)
{
	Reset(sourceEncoding);
	data = text.CStr();
	end = static_cast<Int32>(std::strlen(data));
}

GSErrCode DataBufferIn::GetError() const
{
	return file != nullptr ? file->GetStatus() : MemError();
}

bool DataBufferIn::Refill()
{
	if (file == nullptr || remaining <= 0) {
		state |= StateEnd;
		return true;
	}
	if ((state & Failure) != 0)
		return false;
	const Int32 keep = end - position > 0 ? end - position : 0;
	if (keep > 0 && position > 0)
		std::memmove(owned, owned + position, static_cast<size_t>(keep));
	position = 0;
	end = keep;
	const Int64 room = capacity - keep;
	const UInt32 wanted = static_cast<UInt32>(remaining < room ? remaining : room);
	if (wanted == 0)
		return true;
	UInt32 read = wanted;
	if (!file->Read(owned + keep, read)) {
		state |= StateFailed;
		remaining = 0;
		return false;
	}
	if (read == 0 || read > wanted) {
		// The file is shorter than it was when opened: the data ends here.
		remaining = 0;
		state |= StateEnd;
		return true;
	}
	remaining -= read;
	end = keep + static_cast<Int32>(read);
	return true;
}

bool DataBufferIn::ReadChar(char& c)
{
	if ((state & Failure) != 0)
		return false;
	if (position >= end && (!Refill() || position >= end))
		return false;
	c = data[position++];
	return true;
}

Int32 DataBufferIn::CharBytesAt(Int32 at) const
{
	const Int32 available = end - at;
	Int32 n;
	if (available >= MeasureBytes) {
		n = CHCharBytes(data + at, encoding);
	} else {
		// Measured on a copy padded with a byte that continues no character, so that a character
		// cut by the end of the data shows as running past it.
		char tail[MeasureBytes + 1];
		std::memset(tail, 0xFF, sizeof tail);
		std::memcpy(tail, data + at, static_cast<size_t>(available));
		n = CHCharBytes(tail, encoding);
	}
	return n > 0 && n <= available ? n : 0;
}

Int32 DataBufferIn::ReadUntil(const char* stopCharacters, String* out, bool consumeStop, bool includeStop)
{
	if ((state & Failure) != 0)
		return ReadFailed;
	const StopSet stops(stopCharacters, encoding);
	// Appends straight to the String (when there is one), run by run.
	String dropped;
	DataBufferOut sink(out != nullptr ? *out : dropped, false);
	const bool unitsOfTwo = encoding == CHUTF16Code;

	Int32 runStart = position;
	auto emitRun = [&]() {
		if (out != nullptr && position > runStart)
			sink.Write(data + runStart, position - runStart);
	};

	for (;;) {
		if (end - position < RefillBelow && (state & StateEnd) == 0) {
			emitRun();
			const bool loaded = Refill();
			runStart = position;
			if (!loaded)
				return ReadFailed;
		}
		if (position >= end) {
			emitRun();
			return EndOfData;
		}

		// Runs of one-byte characters that are no stop, as far as no refill is due; the full
		// measure below takes the rest, one character at a time.
		const Int32 fastEnd = unitsOfTwo ? position : (state & StateEnd) != 0 ? end : end - RefillBelow + 1;
		if (position < fastEnd) {
			Int32 p = position;
			Int32 lineAt = line;
			Int32 columnAt = column;
			bool cr = afterCR;
			for (; p < fastEnd; ++p) {
				const unsigned char kind = stops.Kind(data[p]);
				if (kind == Plain) {
					cr = false;
				} else if (kind == LineFeed) {
					if (!cr) {
						++lineAt;
						columnAt = 0;
					}
					cr = false;
				} else if (kind == CarriageReturn) {
					++lineAt;
					columnAt = 0;
					cr = true;
				} else {
					break;
				}
				++columnAt;
			}
			position = p;
			line = lineAt;
			column = columnAt;
			afterCR = cr;
			if (position >= fastEnd)
				continue;
		}

		const char* at = data + position;
		const unsigned char first = static_cast<unsigned char>(*at);
		const Int32 n = (first != 0 && first < 0x80 && !unitsOfTwo) ? 1 : CharBytesAt(position);
		if (n == 0) {
			emitRun();
			return ReadFailed;
		}
		const bool isStop = stops.Contains(at, n);
		if (isStop) {
			emitRun();
			if (includeStop && out != nullptr)
				sink.Write(at, n);
			if (!consumeStop)
				return StopFound;
		}
		// Lines and columns count the characters consumed.
		if (n == 1 && first == '\r') {
			++line;
			column = 0;
			afterCR = true;
		} else if (n == 1 && first == '\n') {
			if (!afterCR) {
				++line;
				column = 0;
			}
			afterCR = false;
		} else {
			afterCR = false;
		}
		++column;
		position += n;
		if (isStop)
			return StopFound;
	}
}

void DataBufferIn::Skip(Int32 n)
{
	if (n <= 0 || (state & Failure) != 0)
		return;
	const Int32 waiting = end - position;
	if (n <= waiting) {
		position += n;
		return;
	}
	const Int64 rest = static_cast<Int64>(n) - waiting;
	position = end;
	if (file != nullptr && rest <= remaining) {
		const UInt32 skipped = file->Skip(static_cast<UInt64>(rest));
		remaining -= skipped;
		if (skipped < rest) {
			remaining = 0;
			state |= StateEnd;
		}
		return;
	}
	remaining = 0;
	state |= StateEnd;
}

Int32 DataBufferIn::GetLine() const
{
	return line;
}

Int32 DataBufferIn::GetColumn() const
{
	return column;
}

} // namespace morvanix
