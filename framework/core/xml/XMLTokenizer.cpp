#include "framework/core/xml/XMLTokenizer.h"

#include "framework/core/files/DataBufferIn.h"
#include "platform/gsroot/CH.h"

#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace morvanix {

namespace {

// The five predefined entities.
struct Entity {
	const char* name;
	size_t length;
	char character;
};
const Entity Entities[] = {{"lt", 2, '<'}, {"amp", 3, '&'}, {"gt", 2, '>'}, {"quot", 4, '"'}, {"apos", 4, '\''}};

const char CDataOpener[] = "![CDATA[";
const char CommentOpener[] = "!--";

bool IsWhite(char c)
{
	return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsUnicodeSet(Int32 characterSet)
{
	return characterSet == CHDefaultCode || characterSet == CHSystemCode || characterSet == CHUTF8Code;
}

// The code pages whose characters may take two bytes; their trail bytes reach down to 0x40.
bool IsDoubleByteSet(Int32 characterSet)
{
	return characterSet >= 32 && characterSet <= 35;
}

bool IsSevenBit(const char* bytes, size_t count)
{
	for (size_t i = 0; i < count; ++i) {
		if (static_cast<unsigned char>(bytes[i]) >= 0x80)
			return false;
	}
	return true;
}

template <size_t N>
bool StartsWith(const std::string& text, const char (&prefix)[N])
{
	return text.size() >= N - 1 && std::memcmp(text.data(), prefix, N - 1) == 0;
}

// bytes must not lie inside out and hold no zero byte. The String keeps its block and knows its
// length, so the text is not measured again when it is handed on.
void AssignBytes(String& out, const char* bytes, size_t count)
{
	out.Clear();
	out.AppendBytes(bytes, static_cast<GSSize>(count));
}

// Names, prefixes and values are short: a plain loop beats a library call there.
bool HasAmpersand(const char* text, size_t length)
{
	if (length > 32)
		return std::memchr(text, '&', length) != nullptr;
	for (size_t i = 0; i < length; ++i) {
		if (text[i] == '&')
			return true;
	}
	return false;
}

// The character a reference's number stands for, in the host's character set: a tab, a line end
// or one of 20-127 as that byte, and from 128 up the character of that code point. Other numbers,
// surrogates and numbers past the last code point stand for no character.
bool AppendNumber(UInt64 value, std::string& out)
{
	if (value < 0x80) {
		if (!(value == 9 || value == 10 || value == 13 || value >= 20))
			return false;
		out += static_cast<char>(value);
		return true;
	}
	if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
		return false;
	UniChar units[2];
	Int32 count = 1;
	if (value >= 0x10000) {
		units[0] = static_cast<UniChar>(0xD800 + ((value - 0x10000) >> 10));
		units[1] = static_cast<UniChar>(0xDC00 + ((value - 0x10000) & 0x3FF));
		count = 2;
	} else {
		units[0] = static_cast<UniChar>(value);
	}
	char bytes[16];
	const Int32 written = CHUnicode2ANSI(units, count, bytes, static_cast<Int32>(sizeof bytes), CHDefaultCode, true);
	if (written <= 0)
		return false;
	out.append(bytes, static_cast<size_t>(written));
	return true;
}

// Reads digits of the given base from text while they last; false when the value outgrows 64 bits.
bool ParseDigits(const char* text, size_t length, unsigned base, UInt64& value)
{
	value = 0;
	for (size_t i = 0; i < length; ++i) {
		unsigned digit;
		const char c = text[i];
		if (c >= '0' && c <= '9')
			digit = static_cast<unsigned>(c - '0');
		else if (base == 16 && c >= 'A' && c <= 'F')
			digit = static_cast<unsigned>(c - 'A') + 10;
		else if (base == 16 && c >= 'a' && c <= 'f')
			digit = static_cast<unsigned>(c - 'a') + 10;
		else
			break;
		if (value > (~UInt64(0) - digit) / base)
			return false;
		value = value * base + digit;
	}
	return true;
}

} // namespace

const char XMLTokenizer::Fallback[] = "?";

XMLTokenizer::XMLTokenizer(DataBufferIn* in) : input(in)
{
}

void XMLTokenizer::SetInput(DataBufferIn* in)
{
	input = in;
	windowSize = 0;
	position = 0;
	checked = 0;
	inputLeft = true;
	inputFailed = false;
	atStart = true;
	decoded = false;
	decoder.Close();
	measuredSet = -1;
}

bool XMLTokenizer::SwitchCharacterSet(Int32 characterSet, const char* name)
{
	const Int32 current = input->GetEncoding();
	if (decoded)
		return decoder.IsOpen() ? decoder.Decodes(characterSet, name) : characterSet == current;
	// Number 0 with a name: a name outside the table, decoded too.
	const bool outsideTable = characterSet == 0 && name != nullptr && *name != 0;
	if (IsUnicodeSet(characterSet) && !outsideTable) {
		input->SetEncoding(characterSet);
		return true;
	}
	if (characterSet == CHUTF16Code || !decoder.Open(characterSet, name))
		return false;
	input->SetEncoding(characterSet);
	decoded = true;
	measuredSet = -1;
	// The unread bytes of the window are the new set's: decoded in their place, and the rest of the
	// input as it is taken.
	const std::string rest(window.data() + position, windowSize - position);
	windowSize = position;
	checked = position;
	if (!decoder.Decode(rest.data(), rest.size(), window, windowSize, ScanWidth + 1)) {
		inputLeft = false;
		inputFailed = true;
	} else if (!inputLeft && !decoder.Finish(window, windowSize, ScanWidth + 1)) {
		inputFailed = true;
	}
	window[windowSize] = 0;
	return true;
}

bool XMLTokenizer::FetchDecoded()
{
	while (inputLeft) {
		DropRead();
		const size_t before = windowSize;
		Int32 available = 0;
		const char* bytes = input->Peek(available);
		if (available <= 0) {
			inputLeft = false;
			inputFailed = !input->IsGood();
			if (!decoder.Finish(window, windowSize, ScanWidth + 1))
				inputFailed = true;
		} else {
			// A zero byte is no character of an 8-bit set, nor a zero unit one of UTF-16: the
			// decoder fails there.
			const size_t count = static_cast<size_t>(available) < FetchBytes ? static_cast<size_t>(available) : FetchBytes;
			const bool decodes = decoder.Decode(bytes, count, window, windowSize, ScanWidth + 1);
			input->Skip(static_cast<Int32>(count));
			if (!decodes) {
				inputLeft = false;
				inputFailed = true;
			}
		}
		window[windowSize] = 0;
		// A piece may hold only the start of a character, or an escape.
		if (windowSize > before)
			return true;
	}
	return false;
}

void XMLTokenizer::DropRead()
{
	if (position == 0)
		return;
	const size_t rest = windowSize - position;
	std::memmove(window.data(), window.data() + position, rest);
	checked = checked > position ? checked - position : 0;
	windowSize = rest;
	position = 0;
}

bool XMLTokenizer::StartUtf16Input()
{
	atStart = false;
	Int32 available = 0;
	const char* bytes = input->Peek(available);
	if (available < 2)
		return false;
	const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes);
	bool bigEndian;
	Int32 mark = 0;
	if (b[0] == 0xFF && b[1] == 0xFE) {
		bigEndian = false;
		mark = 2;
	} else if (b[0] == 0xFE && b[1] == 0xFF) {
		bigEndian = true;
		mark = 2;
	} else if (available >= 4 && b[0] == '<' && b[1] == 0 && b[2] == '?' && b[3] == 0) {
		bigEndian = false;
	} else if (available >= 4 && b[0] == 0 && b[1] == '<' && b[2] == 0 && b[3] == '?') {
		bigEndian = true;
	} else {
		return false;
	}
	input->Skip(mark);
	input->SetEncoding(CHUTF16Code);
	decoder.OpenUtf16(bigEndian);
	decoded = true;
	measuredSet = -1;
	return true;
}

void XMLTokenizer::UpdateMeasure()
{
	const Int32 characterSet = GetCharacterSet();
	if (characterSet == measuredSet)
		return;
	measuredSet = characterSet;
	// What a decoder gives is whole UTF-8 characters, none of whose bytes is 7-bit: a byte at a
	// time finds every stop.
	if (decoder.IsOpen()) {
		measure = Measure::OneByte;
		return;
	}
	// Asked of the character functions themselves, so that the window is cut as DataBufferIn
	// would cut it: a byte that no UTF-8 character starts with tells a code page, and a code page
	// with two-byte characters is walked one character at a time.
	if (characterSet == CHUTF16Code) {
		measure = Measure::Stepped;
	} else if (CHCharBytes("\xFF\x41", characterSet) == 0) {
		measure = Measure::Utf8;
	} else {
		measure = Measure::OneByte;
		for (int byte = 0x80; byte < 0x100; ++byte) {
			const char pair[3] = {static_cast<char>(byte), 'A', 0};
			if (CHCharBytes(pair, characterSet) != 1) {
				measure = Measure::Stepped;
				break;
			}
		}
	}
}

bool XMLTokenizer::Fetch()
{
	if (atStart && StartUtf16Input())
		return FetchDecoded();
	atStart = false;
	if (decoder.IsOpen())
		return FetchDecoded();
	if (!inputLeft)
		return false;
	Int32 available = 0;
	const char* bytes = input->Peek(available);
	if (available <= 0) {
		inputLeft = false;
		inputFailed = !input->IsGood();
		return false;
	}
	// A piece at a time, so that the window stays small (in the cache) whatever the input's size.
	// A zero byte is no character of any set the reader reads: the input ends in a failure there.
	size_t count = static_cast<size_t>(available) < FetchBytes ? static_cast<size_t>(available) : FetchBytes;
	if (const void* zero = std::memchr(bytes, 0, count)) {
		count = static_cast<size_t>(static_cast<const char*>(zero) - bytes);
		inputLeft = false;
		inputFailed = true;
	}
	// What has been read goes; the token being cut moves to the front.
	DropRead();
	// Room for ScanFor's loads past the end, and a terminator.
	const size_t needed = windowSize + count + ScanWidth + 1;
	if (window.size() < needed)
		window.resize(needed);
	std::memcpy(window.data() + windowSize, bytes, count);
	windowSize += count;
	window[windowSize] = 0;
	input->Skip(static_cast<Int32>(count));
	return true;
}

Int32 XMLTokenizer::CharBytesAt(size_t at) const
{
	constexpr size_t MeasureBytes = 8;
	const size_t available = windowSize - at;
	Int32 n;
	if (available >= MeasureBytes) {
		n = CHCharBytes(window.data() + at, measuredSet);
	} else {
		// Padded with a byte that continues no character, so that a character cut by the end of
		// the data shows as running past it.
		char tail[MeasureBytes + 1];
		std::memset(tail, 0xFF, sizeof tail);
		std::memcpy(tail, window.data() + at, available);
		n = CHCharBytes(tail, measuredSet);
	}
	return n > 0 && static_cast<size_t>(n) <= available ? n : 0;
}

__attribute__((always_inline)) inline size_t XMLTokenizer::ScanFor(size_t at, char a, char b) const
{
	const char* data = window.data();
#if defined(__SSE2__)
	// Sixteen bytes a time; the window has room for a load that starts before its end.
	const __m128i first = _mm_set1_epi8(a);
	const __m128i second = _mm_set1_epi8(b);
	while (at < windowSize) {
		const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
		// A byte of 0x80 up has its top bit set already.
		const __m128i hits =
			_mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, first), _mm_cmpeq_epi8(bytes, second)), bytes);
		const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
		if (mask != 0) {
			const size_t hit = at + static_cast<size_t>(__builtin_ctz(mask));
			return hit < windowSize ? hit : windowSize;
		}
		at += ScanWidth;
	}
#endif
	for (; at < windowSize; ++at) {
		const char c = data[at];
		if (c == a || c == b || static_cast<unsigned char>(c) >= 0x80)
			return at;
	}
	return windowSize;
}

bool XMLTokenizer::HasTagMark(size_t from, size_t to) const
{
	const char* data = window.data();
#if defined(__SSE2__)
	// The window has room for a load that starts before its end; hits past to are not counted.
	const __m128i doubleQuote = _mm_set1_epi8('"');
	const __m128i singleQuote = _mm_set1_epi8('\'');
	const __m128i question = _mm_set1_epi8('?');
	const __m128i exclamation = _mm_set1_epi8('!');
	for (size_t at = from; at < to; at += ScanWidth) {
		const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
		const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, doubleQuote), _mm_cmpeq_epi8(bytes, singleQuote)),
										  _mm_or_si128(_mm_cmpeq_epi8(bytes, question), _mm_cmpeq_epi8(bytes, exclamation)));
		unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
		if (to - at < ScanWidth)
			mask &= (1u << (to - at)) - 1;
		if (mask != 0)
			return true;
	}
	return false;
#else
	for (size_t at = from; at < to; ++at) {
		const char c = data[at];
		if (c == '"' || c == '\'' || c == '?' || c == '!')
			return true;
	}
	return false;
#endif
}

bool XMLTokenizer::MayBeCut(size_t at) const
{
	return inputLeft && windowSize - at < MaxCharBytes;
}

Int32 XMLTokenizer::FindStop(char stop, size_t& stopAt, bool* ampersand)
{
	if (GetCharacterSet() != measuredSet)
		UpdateMeasure();
	for (;;) {
		size_t from = checked > position ? checked : position;
		if (measure == Measure::Stepped) {
			// Two-byte characters may end in any byte, a stop byte too.
			while (from < windowSize) {
				const unsigned char first = static_cast<unsigned char>(window.data()[from]);
				const Int32 n = first < 0x80 && measuredSet != CHUTF16Code ? 1 : CharBytesAt(from);
				if (n == 0 && MayBeCut(from))
					break;
				if (n == 0) {
					checked = from;
					return ReadFailed;
				}
				if (n == 1 && window.data()[from] == stop) {
					checked = from;
					stopAt = from;
					return StopFound;
				}
				from += static_cast<size_t>(n);
			}
			checked = from;
		} else {
			// One pass finds the stop and checks every character before it: only bytes of 0x80
			// up need a look, and no character of these sets hides a 7-bit byte.
			const char also = ampersand != nullptr ? '&' : stop;
			size_t at = from;
			for (;;) {
				at = ScanFor(at, stop, also);
				if (at == windowSize)
					break;
				const char c = window.data()[at];
				if (c == stop) {
					checked = at;
					stopAt = at;
					return StopFound;
				}
				if (c == also) {
					*ampersand = true;
					++at;
				} else if (measure == Measure::OneByte) {
					++at;
				} else {
					const Int32 n = CharBytesAt(at);
					if (n == 0 && MayBeCut(at))
						break;
					if (n == 0) {
						checked = from;  // where exactly does not matter: the token fails
						return ReadFailed;
					}
					at += static_cast<size_t>(n);
				}
			}
			checked = at;
		}
		if (!Fetch()) {
			// A character left for more input that never came is decided now.
			if (checked < windowSize)
				continue;
			return inputFailed ? ReadFailed : EndOfData;
		}
	}
}

template <char Stop>
__attribute__((always_inline)) inline Int32 XMLTokenizer::FindStopNoting(size_t& stopAt, bool& ampersand)
{
#if defined(__SSE2__)
	// The common case in one inlined scan: the stop in the window with only 7-bit bytes before
	// it. Anything else (a byte of 0x80 up, the window's end, a set that needs stepping) goes to
	// FindStop from the same start, which sees the same ampersands again.
	if (measure != Measure::Stepped && GetCharacterSet() == measuredSet) {
		const char* data = window.data();
		const __m128i stop = _mm_set1_epi8(Stop);
		const __m128i amp = _mm_set1_epi8('&');
		size_t at = checked > position ? checked : position;
		while (at < windowSize) {
			const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
			const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, stop), _mm_cmpeq_epi8(bytes, amp)), bytes);
			const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
			if (mask == 0) {
				at += ScanWidth;
				continue;
			}
			const size_t hit = at + static_cast<size_t>(__builtin_ctz(mask));
			if (hit >= windowSize)
				break;
			if (data[hit] == Stop) {
				checked = hit;
				stopAt = hit;
				return StopFound;
			}
			if (data[hit] != '&')
				break;
			ampersand = true;
			at = hit + 1;
		}
	}
#endif
	return FindStop(Stop, stopAt, &ampersand);
}

Int32 XMLTokenizer::ReadUntil(char stop, std::string* out, bool consumeStop)
{
	size_t stopAt = 0;
	const Int32 answer = FindStop(stop, stopAt);
	const size_t end = answer == StopFound ? stopAt : checked;
	if (out != nullptr)
		out->append(window.data() + position, end - position);
	position = end;
	if (answer == StopFound && consumeStop)
		++position;
	if (checked < position)
		checked = position;
	return answer;
}

bool XMLTokenizer::ReadText(String& out)
{
	size_t stopAt = 0;
	bool ampersand = false;
	// Bytes checked before are not scanned again, so their "&" is looked for here.
	const bool checkedBefore = checked > position;
	const Int32 answer = FindStopNoting<'<'>(stopAt, ampersand);
	if (answer == ReadFailed)
		return false;
	const size_t end = answer == StopFound ? stopAt : windowSize;
	const char* bytes = window.data() + position;
	const size_t count = end - position;
	position = end;
	if (checkedBefore || measure == Measure::Stepped)
		ampersand = std::memchr(bytes, '&', count) != nullptr;
	return ConvertAndResolve(bytes, count, GetCharacterSet(), ampersand, out);
}

XMLTokenizer::Token XMLTokenizer::NextToken(std::string& body, std::string& prefix)
{
	body.clear();
	prefix.clear();
	tagAmpersand = true;
	// Text reading stops at the "<": taken at once when the character set needs no stepping.
	if (position < windowSize && checked <= position && window.data()[position] == '<' &&
		GetCharacterSet() == measuredSet && measure != Measure::Stepped) {
		++position;
		if (checked < position)
			checked = position;
	} else {
		const Int32 skipped = ReadUntil('<', nullptr, true);
		if (skipped == EndOfData)
			return EndOfInput;
		if (skipped != StopFound)
			return Error;
	}

	const bool checkedBefore = checked > position;
	bool ampersand = false;
	size_t stopAt = 0;
	const Int32 found = FindStopNoting<'>'>(stopAt, ampersand);
	if (found != StopFound) {
		body.assign(window.data() + position, checked - position);
		position = checked;
		return Error;
	}
	// The markup is cut from the window where it stands; only what is handed out is copied.
	const char* text = window.data();
	size_t first = position;
	const size_t last = stopAt;
	position = stopAt + 1;
	if (checked < position)
		checked = position;
	while (first < last && IsWhite(text[first]))
		++first;

	if (first < last && (text[first] == '?' || text[first] == '!'))
		return NextSection(body, text + first, last - first);

	// A tag ends at the first ">" outside its quoted values, which may hold ">" and "?".
	bool markup = false;
	char quote = HasTagMark(first, last) ? ScanTag(text, first, last, 0, markup) : 0;
	if (quote == 0) {
		// The whole tag lies in the window: its kind, prefix and name are cut from there, and
		// the body and prefix are written once.
		size_t end = last;
		while (end > first && IsWhite(text[end - 1]))
			--end;
		tagAmpersand = checkedBefore || measure == Measure::Stepped
						   ? std::memchr(text + first, '&', end - first) != nullptr
						   : ampersand;
		return CutTag(text, first, end, markup, body, prefix);
	}
	body.assign(text + first, last - first);
	if (!ReadTagRest(body, markup))
		return Error;
	size_t end = body.size();
	while (end > 0 && IsWhite(body[end - 1]))
		--end;
	body.resize(end);
	// Declarations (DOCTYPE and the like) are not read: no entity can be declared.
	if (body.empty() || body[0] == '!' || markup)
		return Error;

	Token kind = StartTag;
	if (body.back() == '/') {
		body.pop_back();
		if (body.empty())
			return Error;
		kind = EmptyElement;
	} else if (body[0] == '/') {
		body.erase(0, 1);
		kind = EndTag;
	}

	// A ":" before the first white space ends a prefix.
	for (size_t i = 0; i < body.size() && !IsWhite(body[i]); ++i) {
		if (body[i] == ':') {
			prefix.assign(body, 0, i);
			body.erase(0, i + 1);
			break;
		}
	}
	return kind;
}

XMLTokenizer::Token XMLTokenizer::CutTag(const char* text, size_t first, size_t end, bool markup, std::string& body,
										  std::string& prefix)
{
	// Declarations (DOCTYPE and the like) are not read: no entity can be declared.
	if (first == end || text[first] == '!' || markup) {
		body.assign(text + first, end - first);
		return Error;
	}
	Token kind = StartTag;
	if (text[end - 1] == '/') {
		if (--end == first) {
			body.clear();
			return Error;
		}
		kind = EmptyElement;
	} else if (text[first] == '/') {
		++first;
		kind = EndTag;
	}
	// A ":" before the first white space ends a prefix.
	for (size_t i = first; i < end && !IsWhite(text[i]); ++i) {
		if (text[i] == ':') {
			prefix.assign(text + first, i - first);
			first = i + 1;
			break;
		}
	}
	body.assign(text + first, end - first);
	return kind;
}

XMLTokenizer::Token XMLTokenizer::NextSection(std::string& body, const char* text, size_t length)
{
	body.assign(text, length);
	if (body[0] == '?') {
		body.erase(0, 1);
		return ReadSectionTo(body, "?") ? ProcessingInstruction : Error;
	}
	if (StartsWith(body, CommentOpener)) {
		body.erase(0, sizeof CommentOpener - 1);
		return ReadSection(body, "--") ? Comment : Error;
	}
	if (StartsWith(body, CDataOpener)) {
		body.erase(0, sizeof CDataOpener - 1);
		return ReadSectionTo(body, "]]") ? CData : Error;
	}
	// Any other "<!" is a declaration: the tag is read to its end, then refused.
	bool markup = false;
	ReadTagRest(body, markup);
	return Error;
}

char XMLTokenizer::ScanTag(const char* text, size_t from, size_t to, char quote, bool& markup)
{
	// Follows the quotes and notes a "?", "!--" or "![CDATA[" outside them; none of those holds
	// white space, so trimming the body afterwards changes nothing.
	for (size_t i = from; i < to; ++i) {
		const char c = text[i];
		if (quote != 0) {
			if (c == quote)
				quote = 0;
		} else if (c == '"' || c == '\'') {
			quote = c;
		} else if (c == '?') {
			markup = true;
		} else if (c == '!' && ((to - i >= sizeof CommentOpener - 1 &&
								 std::memcmp(text + i, CommentOpener, sizeof CommentOpener - 1) == 0) ||
								(to - i >= sizeof CDataOpener - 1 &&
								 std::memcmp(text + i, CDataOpener, sizeof CDataOpener - 1) == 0))) {
			markup = true;
		}
	}
	return quote;
}

bool XMLTokenizer::ReadSection(std::string& body, const char* terminator)
{
	const size_t terminatorLength = std::strlen(terminator);
	const Int32 characterSet = GetCharacterSet();
	size_t from = 0;
	for (;;) {
		// The terminator holds no ">", so it cannot straddle a piece boundary: each piece is
		// searched once.
		const size_t at = Find(body, terminator, from, characterSet);
		if (at != std::string::npos)
			return at + terminatorLength == body.size();
		from = body.size();
		body += '>';
		if (ReadUntil('>', &body, true) != StopFound)
			return false;
	}
}

bool XMLTokenizer::ReadSectionTo(std::string& body, const char* terminator)
{
	const size_t terminatorLength = std::strlen(terminator);
	const Int32 characterSet = GetCharacterSet();
	size_t pieceStart = 0;
	for (;;) {
		// The section ends at the first ">" right after the terminator. A piece stops just before
		// a ">", and the terminator holds none, so only the last piece can end in it; it is
		// searched from its start, a character boundary.
		for (size_t at = Find(body, terminator, pieceStart, characterSet); at != std::string::npos;
			 at = Find(body, terminator, at + 1, characterSet)) {
			if (at + terminatorLength == body.size())
				return true;
		}
		body += '>';
		pieceStart = body.size();
		if (ReadUntil('>', &body, true) != StopFound)
			return false;
	}
}

bool XMLTokenizer::ReadTagRest(std::string& body, bool& markup)
{
	char quote = 0;
	size_t from = 0;
	for (;;) {
		quote = ScanTag(body.data(), from, body.size(), quote, markup);
		if (quote == 0)
			return true;
		from = body.size();
		body += '>';
		if (ReadUntil('>', &body, true) != StopFound)
			return false;
	}
}

size_t XMLTokenizer::Find(const std::string& text, const char* pattern, size_t from, Int32 characterSet)
{
	const size_t length = std::strlen(pattern);
	if (!IsDoubleByteSet(characterSet))
		return text.find(pattern, from, length);
	const char* data = text.c_str();
	for (size_t at = from; at + length <= text.size();) {
		if (std::memcmp(data + at, pattern, length) == 0)
			return at;
		const Int32 step = CHCharBytes(data + at, characterSet);
		at += step > 0 ? static_cast<size_t>(step) : 1;
	}
	return std::string::npos;
}

void XMLTokenizer::ConvertToHost(const char* bytes, size_t count, Int32 characterSet, String& out)
{
	if (count == 0 || IsUnicodeSet(characterSet) || IsSevenBit(bytes, count)) {
		AssignBytes(out, bytes, count);
		return;
	}
	const Int32 sourceBytes = static_cast<Int32>(count);
	const Int32 units = CHANSI2Unicode(bytes, sourceBytes, nullptr, 0, characterSet);
	if (units <= 0) {
		out.Clear();
		return;
	}
	std::vector<UniChar> wide(static_cast<size_t>(units));
	const Int32 wideUnits = CHANSI2Unicode(bytes, sourceBytes, wide.data(), units, characterSet);
	const Int32 length = wideUnits > 0 ? CHUnicode2ANSI(wide.data(), wideUnits, nullptr, 0, CHDefaultCode, true) : 0;
	if (length <= 0) {
		out.Clear();
		return;
	}
	std::string converted(static_cast<size_t>(length), '\0');
	const Int32 written = CHUnicode2ANSI(wide.data(), wideUnits, &converted[0], length, CHDefaultCode, true);
	AssignBytes(out, converted.data(), written > 0 ? static_cast<size_t>(written) : 0);
}

namespace {

const char ReplacementCharacter[] = "\xEF\xBF\xBD";

// The places among sixteen bytes that may start what the writer replaces: a byte below 0x20, or
// 0xEF, the lead byte of U+FFFE and U+FFFF. Each place is then looked at closely.
unsigned SuspectPlaces(const char* sixteen)
{
	const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sixteen));
	const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(chunk, _mm_set1_epi8(0x1F)), chunk);
	const __m128i lead = _mm_cmpeq_epi8(chunk, _mm_set1_epi8(static_cast<char>(0xEF)));
	return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(control, lead)));
}

}  // namespace

void XMLTokenizer::ReplaceUnwritable(String& text)
{
	const char* bytes = text.CStr();
	const size_t count = static_cast<size_t>(text.ByteLength());
	// The length of what the writer replaces at a place: a C0 control but tab, line feed and
	// carriage return, or U+FFFE and U+FFFF; 0 for anything else.
	auto unwritableAt = [&](size_t i) -> size_t {
		const unsigned char byte = static_cast<unsigned char>(bytes[i]);
		if (byte < 0x20)
			return byte != '\t' && byte != '\n' && byte != '\r' && byte != 0 ? 1 : 0;
		if (byte != 0xEF)
			return 0;
		return i + 2 < count && static_cast<unsigned char>(bytes[i + 1]) == 0xBF &&
					   (static_cast<unsigned char>(bytes[i + 2]) & 0xFE) == 0xBE
				   ? 3
				   : 0;
	};
	// Sixteen bytes at a time, the last few one by one: plain text passes with one look.
	size_t first = count;
	size_t at = 0;
	for (; at + 16 <= count && first == count; at += 16) {
		for (unsigned mask = SuspectPlaces(bytes + at); mask != 0 && first == count; mask &= mask - 1) {
			const size_t i = at + static_cast<size_t>(__builtin_ctz(mask));
			if (unwritableAt(i) != 0)
				first = i;
		}
	}
	for (; at < count && first == count; ++at) {
		const unsigned char byte = static_cast<unsigned char>(bytes[at]);
		if ((byte < 0x20 || byte == 0xEF) && unwritableAt(at) != 0)
			first = at;
	}
	if (first == count)
		return;
	std::string replaced(bytes, first);
	size_t runStart = first;
	for (size_t i = first; i < count; ++i) {
		const size_t length = unwritableAt(i);
		if (length == 0)
			continue;
		replaced.append(bytes + runStart, i - runStart);
		replaced.append(ReplacementCharacter);
		i += length - 1;
		runStart = i + 1;
	}
	replaced.append(bytes + runStart, count - runStart);
	AssignBytes(text, replaced.data(), replaced.size());
}

bool XMLTokenizer::ConvertAndResolve(const char* bytes, size_t count, Int32 characterSet, bool ampersand, String& out)
{
	const bool resolved = ConvertAndResolveAsRead(bytes, count, characterSet, ampersand, out);
	ReplaceUnwritable(out);
	return resolved;
}

bool XMLTokenizer::ConvertAndResolveAsRead(const char* bytes, size_t count, Int32 characterSet, bool ampersand,
										   String& out)
{
	if (!ampersand) {
		ConvertToHost(bytes, count, characterSet, out);
		return true;
	}
	if (!IsUnicodeSet(characterSet) && !IsSevenBit(bytes, count)) {
		ConvertToHost(bytes, count, characterSet, out);
		return ResolveEntities(out);
	}
	// The same pass as ResolveEntities, reading the bytes in place: no copy of the text is made.
	const char* const end = bytes + count;
	const char* done = bytes;
	const char* found = static_cast<const char*>(std::memchr(bytes, '&', count));
	out.Clear();
	if (found != nullptr)
		out.Reserve(static_cast<Int32>(count));
	std::string entity;  // a few bytes at most: no allocation
	while (found != nullptr) {
		const char* semicolon = static_cast<const char*>(std::memchr(found + 1, ';', static_cast<size_t>(end - found - 1)));
		if (semicolon == nullptr) {
			AssignBytes(out, bytes, count);
			return false;
		}
		out.AppendBytes(done, found - done);
		entity.clear();
		AppendEntity(found + 1, static_cast<size_t>(semicolon - found - 1), entity);
		out.AppendBytes(entity.data(), static_cast<GSSize>(entity.size()));
		done = semicolon + 1;
		found = static_cast<const char*>(std::memchr(done, '&', static_cast<size_t>(end - done)));
	}
	out.AppendBytes(done, end - done);
	return true;
}

void XMLTokenizer::ConvertToHost(String& text, Int32 characterSet)
{
	const char* bytes = text.CStr();
	const size_t count = std::strlen(bytes);
	if (IsUnicodeSet(characterSet) || IsSevenBit(bytes, count))
		return;
	String converted;
	ConvertToHost(bytes, count, characterSet, converted);
	text = std::move(converted);
}

bool XMLTokenizer::ResolveEntities(std::string& text)
{
	if (!HasAmpersand(text.data(), text.size()))
		return true;
	size_t ampersand = text.find('&');
	std::string resolved;
	resolved.reserve(text.size());
	size_t done = 0;
	while (ampersand != std::string::npos) {
		const size_t semicolon = text.find(';', ampersand + 1);
		if (semicolon == std::string::npos)
			return false;
		resolved.append(text, done, ampersand - done);
		AppendEntity(text.data() + ampersand + 1, semicolon - ampersand - 1, resolved);
		done = semicolon + 1;
		ampersand = text.find('&', done);
	}
	resolved.append(text, done, std::string::npos);
	text.swap(resolved);
	return true;
}

bool XMLTokenizer::ResolveEntities(String& text)
{
	const char* bytes = text.CStr();
	if (std::strchr(bytes, '&') == nullptr)
		return true;
	std::string resolved(bytes);
	if (!ResolveEntities(resolved))
		return false;
	AssignBytes(text, resolved.data(), resolved.size());
	return true;
}

void XMLTokenizer::AppendEntity(const char* name, size_t length, std::string& out)
{
	for (const Entity& entity : Entities) {
		if (entity.length == length && std::memcmp(entity.name, name, length) == 0) {
			out += entity.character;
			return;
		}
	}
	UInt64 value = 0;
	bool parsed = false;
	if (length >= 2 && name[0] == '#' && name[1] == 'x')
		parsed = ParseDigits(name + 2, length - 2, 16, value);
	else if (length >= 1 && name[0] == '#')
		parsed = ParseDigits(name + 1, length - 1, 10, value);
	if (!parsed || !AppendNumber(value, out))
		out += Fallback;
}

} // namespace morvanix
