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

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The bytes of a stop text up to its end: a UTF-16 text ends at a zero unit, not at the zero
// byte half of a unit such as U+0100.
std::string StopBytes(const char* text, Int32 encoding)
{
	if (text == nullptr)
		return std::string();
	const char* p = text;
	if (encoding == CHUTF16Code) {
		while (p[0] != 0 || p[1] != 0)
			p += 2;
	} else {
		p += std::strlen(p);
	}
	return std::string(text, static_cast<size_t>(p - text));
}

// Appends read characters to a String. Only UTF-16 characters hold zero bytes, which a String
// cannot: those are left out.
void AppendToText(String& text, const char* bytes, Int32 n, bool unitsOfTwo)
{
	if (!unitsOfTwo) {
		text.AppendBytes(bytes, n);
		return;
	}
	for (const char* p = bytes; p < bytes + n;) {
		const void* zero = std::memchr(p, 0, static_cast<size_t>(bytes + n - p));
		const char* stop = zero != nullptr ? static_cast<const char*>(zero) : bytes + n;
		text.AppendBytes(p, stop - p);
		p = stop + (zero != nullptr ? 1 : 0);
	}
}

}  // namespace

// The stop characters of a ReadUntil: one-byte ones marked in the byte table, longer ones as
// byte runs. A buffer keeps the last one it made, since a reader asks for the same stops again
// and again.
class DataBufferIn::StopSet {
public:
	StopSet(const std::string& text, Int32 encoding) : source(text), encoding(encoding)
	{
		static const BaseKinds base;
		std::memcpy(kinds, base.kinds, sizeof kinds);
		for (size_t i = 0; i < text.size();) {
			const char* p = text.c_str() + i;
			Int32 n = CHCharBytes(p, encoding);
			if (n <= 0)
				n = 1;  // a stray byte stops as itself
			if (i + static_cast<size_t>(n) > text.size())
				n = static_cast<Int32>(text.size() - i);
			if (n == 1) {
				kinds[static_cast<unsigned char>(*p)] = Stop;
				if (singleCount < MaxSingles)
					singles[singleCount] = *p;
				++singleCount;
			} else {
				multi.push_back(std::string(p, static_cast<size_t>(n)));
			}
			i += static_cast<size_t>(n);
		}
	}

	bool Matches(const std::string& text, Int32 textEncoding) const
	{
		return textEncoding == encoding && text == source;
	}

	unsigned char Kind(char byte) const { return kinds[static_cast<unsigned char>(byte)]; }

	// How many bytes from p on (up to limit) are one-byte characters that ReadUntil has nothing to
	// do with but count: no stop, no line end, nothing that needs measuring.
	Int32 PlainRun(const char* p, const char* limit) const
	{
		const char* q = p;
#if defined(__SSE2__)
		if (singleCount <= MaxSingles) {
			const __m128i zero = _mm_setzero_si128();
			const __m128i cr = _mm_set1_epi8('\r');
			const __m128i lf = _mm_set1_epi8('\n');
			__m128i stop[MaxSingles];
			for (Int32 k = 0; k < MaxSingles; ++k)
				stop[k] = _mm_set1_epi8(k < singleCount ? singles[k] : '\n');
			for (; limit - q >= 16; q += 16) {
				const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
				__m128i special = _mm_or_si128(_mm_cmpeq_epi8(bytes, zero),
											   _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
				for (Int32 k = 0; k < MaxSingles; ++k)
					special = _mm_or_si128(special, _mm_cmpeq_epi8(bytes, stop[k]));
				// The sign bit marks every byte of 0x80 up.
				const int mask = _mm_movemask_epi8(_mm_or_si128(special, bytes));
				if (mask != 0)
					return static_cast<Int32>(q - p) + __builtin_ctz(static_cast<unsigned>(mask));
			}
		}
#endif
		while (q < limit && Kind(*q) == Plain)
			++q;
		return static_cast<Int32>(q - p);
	}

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
	static constexpr Int32 MaxSingles = 4;

	std::string source;
	Int32 encoding;
	unsigned char kinds[256];
	char singles[MaxSingles] = {};
	Int32 singleCount = 0;
	std::vector<std::string> multi;
};

DataBufferIn::DataBufferIn()
	: file(nullptr), data(nullptr), owned(nullptr), capacity(0), position(0), end(0), remaining(0), line(1),
	  column(0), encoding(0), afterCR(false), stops(nullptr)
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
	delete stops;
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
	UInt64 length = 0;
	if (!source->GetLength64(length))
		state |= StateFailed;
	capacity = length < static_cast<UInt64>(BufferSize) ? static_cast<Int32>(length) : BufferSize;
	if (capacity > 0)
		owned = MemAllocPtr(capacity);
	data = owned;
	remaining = static_cast<Int64>(length);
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
	const std::string stopText = StopBytes(stopCharacters, encoding);
	if (this->stops == nullptr || !this->stops->Matches(stopText, encoding)) {
		StopSet* made = new StopSet(stopText, encoding);
		delete this->stops;
		this->stops = made;
	}
	const StopSet& stops = *this->stops;
	const bool unitsOfTwo = encoding == CHUTF16Code;

	// Characters read go straight to the String (when there is one), run by run.
	Int32 runStart = position;
	auto emitRun = [&]() {
		if (out != nullptr && position > runStart)
			AppendToText(*out, data + runStart, position - runStart, unitsOfTwo);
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
				const Int32 run = stops.PlainRun(data + p, data + fastEnd);
				if (run > 0) {
					p += run;
					columnAt += run;
					cr = false;
					if (p >= fastEnd)
						break;
				}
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
				AppendToText(*out, at, n, unitsOfTwo);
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

const char* DataBufferIn::Peek(Int32& available)
{
	available = 0;
	if ((state & Failure) != 0)
		return nullptr;
	if (position >= end && (!Refill() || position >= end))
		return nullptr;
	available = end - position;
	return data + position;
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
