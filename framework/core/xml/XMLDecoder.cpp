#include "framework/core/xml/XMLDecoder.h"

#include "framework/core/xml/XMLEncodingTable.h"
#include "platform/gsroot/CH.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <map>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace morvanix {

namespace {

const iconv_t NoConverter = reinterpret_cast<iconv_t>(-1);

// What a declaration and markup are written in: an encoding that does not read these as
// themselves cannot be the one of a document whose declaration was read. (Shift_JIS reads the
// backslash and the tilde as other characters, and is such an encoding all the same.)
const char Declarable[] = "\t\n\r !\"#&'-./0123456789:;<=>?ABCDEFGHIJKLMNOPQRSTUVWXYZ[]_abcdefghijklmnopqrstuvwxyz";

bool IsAllowedControl(unsigned char byte)
{
	return byte == '\t' || byte == '\n' || byte == '\r';
}

// An encoding name as XML writes one: a letter, then letters, digits, ".", "_" and "-". Nothing
// else is handed to the converter (a name of its own syntax such as "//" suffixes is no encoding).
bool IsEncodingName(const char* name)
{
	auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
	if (name == nullptr || !letter(name[0]))
		return false;
	for (const char* c = name + 1; *c != 0; ++c) {
		if (!letter(*c) && !(*c >= '0' && *c <= '9') && *c != '.' && *c != '_' && *c != '-')
			return false;
	}
	return true;
}

bool EqualWithoutCase(const char* a, const char* b)
{
	auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
	for (; *a != 0 && *b != 0; ++a, ++b) {
		if (lower(*a) != lower(*b))
			return false;
	}
	return *a == 0 && *b == 0;
}

// Offset of the first byte from at on that is a C0 control but tab, line feed and carriage
// return (bytes of characters past 7 bits are all 0x80 up); size when none.
size_t FirstControl(const char* bytes, size_t at, size_t size)
{
#if defined(__SSE2__)
	const __m128i limit = _mm_set1_epi8(0x1F);
	for (; at + 16 <= size; at += 16) {
		const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
		unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(chunk, limit), chunk)));
		for (; mask != 0; mask &= mask - 1) {
			const size_t i = at + static_cast<size_t>(__builtin_ctz(mask));
			if (!IsAllowedControl(static_cast<unsigned char>(bytes[i])))
				return i;
		}
	}
#endif
	for (; at < size; ++at) {
		const unsigned char byte = static_cast<unsigned char>(bytes[at]);
		if (byte < 0x20 && !IsAllowedControl(byte))
			return at;
	}
	return size;
}

bool IsKnown(const char* name)
{
	const iconv_t cd = iconv_open("UTF-8", name);
	if (cd == NoConverter)
		return false;
	iconv_close(cd);
	return true;
}

void Reserve(std::vector<char>& out, size_t needed)
{
	if (out.size() < needed)
		out.resize(needed > 2 * out.size() ? needed : 2 * out.size());
}

} // namespace

XMLDecoder::XMLDecoder() : converter(NoConverter), table()
{
}

XMLDecoder::~XMLDecoder()
{
	Close();
}

void XMLDecoder::Close()
{
	if (converter != NoConverter)
		iconv_close(static_cast<iconv_t>(converter));
	converter = NoConverter;
	kind = Kind::Closed;
	openedSet = 0;
	openedName.clear();
	carried.clear();
}

bool XMLDecoder::Open(Int32 characterSet, const char* name)
{
	Close();
	if (characterSet != 0) {
		const char* converterName = XMLEncodingTable::ConverterName(characterSet);
		if (converterName == nullptr)
			return false;
		if (XMLEncodingTable::IsByteWise(characterSet) ? !BuildTable(converterName) : !OpenConverter(converterName, false))
			return false;
	} else if (IsEncodingName(name) && IsKnown(name)) {
		if (!OpenConverter(name, true))
			return false;
	} else {
		// No converter knows the name: the bytes are taken as they are, as long as they are 7-bit,
		// so that no byte is read as a letter it may not be.
		for (int byte = 0; byte < 256; ++byte) {
			table[byte].bytes[0] = static_cast<char>(byte);
			table[byte].length = byte > 0 && byte < 0x80 ? 1 : 0;
		}
		kind = Kind::Table;
	}
	openedSet = characterSet;
	openedName = name != nullptr ? name : "";
	return true;
}

void XMLDecoder::OpenUtf16(bool inBigEndian)
{
	Close();
	kind = Kind::Utf16;
	bigEndian = inBigEndian;
	openedSet = CHUTF16Code;
}

bool XMLDecoder::Decodes(Int32 characterSet, const char* name) const
{
	if (characterSet != 0 || openedSet != 0)
		return characterSet == openedSet;
	return name != nullptr && EqualWithoutCase(name, openedName.c_str());
}

bool XMLDecoder::OpenConverter(const char* converterName, bool probe)
{
	iconv_t cd = iconv_open("UTF-8", converterName);
	if (cd == NoConverter)
		return false;
	if (probe) {
		char out[4 * sizeof Declarable];
		char* in = const_cast<char*>(Declarable);
		size_t inLeft = sizeof Declarable - 1;
		char* to = out;
		size_t toLeft = sizeof out;
		const bool converted = iconv(cd, &in, &inLeft, &to, &toLeft) != static_cast<size_t>(-1) &&
							   iconv(cd, nullptr, nullptr, &to, &toLeft) != static_cast<size_t>(-1);
		if (!converted || static_cast<size_t>(to - out) != sizeof Declarable - 1 ||
			std::memcmp(out, Declarable, sizeof Declarable - 1) != 0) {
			iconv_close(cd);
			return false;
		}
		iconv(cd, nullptr, nullptr, nullptr, nullptr);
	}
	converter = cd;
	kind = Kind::Converter;
	return true;
}

bool XMLDecoder::BuildTable(const char* converterName)
{
	// Each page's table is made once: a document of a few bytes does not pay 256 conversions.
	static std::map<std::string, std::unique_ptr<ByteCharacter[]>> built;
	std::unique_ptr<ByteCharacter[]>& cached = built[converterName];
	if (cached == nullptr) {
		iconv_t cd = iconv_open("UTF-8", converterName);
		if (cd == NoConverter)
			return false;
		std::unique_ptr<ByteCharacter[]> made(new ByteCharacter[256]());
		for (int byte = 1; byte < 256; ++byte) {
			if (byte < 0x20 && !IsAllowedControl(static_cast<unsigned char>(byte)))
				continue;  // never text once decoded
			char single = static_cast<char>(byte);
			char* in = &single;
			size_t inLeft = 1;
			char out[8];
			char* to = out;
			size_t toLeft = sizeof out;
			iconv(cd, nullptr, nullptr, nullptr, nullptr);
			const bool converted = iconv(cd, &in, &inLeft, &to, &toLeft) != static_cast<size_t>(-1) &&
								   iconv(cd, nullptr, nullptr, &to, &toLeft) != static_cast<size_t>(-1);
			const size_t length = static_cast<size_t>(to - out);
			if (converted && length >= 1 && length <= 3) {
				std::memcpy(made[byte].bytes, out, length);
				made[byte].length = static_cast<unsigned char>(length);
			}
		}
		iconv_close(cd);
		cached = std::move(made);
	}
	std::memcpy(table, cached.get(), sizeof table);
	kind = Kind::Table;
	return true;
}

bool XMLDecoder::Decode(const char* bytes, size_t count, std::vector<char>& out, size_t& size, size_t room)
{
	if (kind == Kind::Table)
		return DecodeTable(bytes, count, out, size, room);
	if (kind == Kind::Closed)
		return false;
	if (!carried.empty()) {
		// The cut character goes on in this piece.
		std::string joined;
		joined.swap(carried);
		joined.append(bytes, count);
		return kind == Kind::Utf16 ? DecodeUtf16(joined.data(), joined.size(), out, size, room)
								   : Convert(joined.data(), joined.size(), out, size, room);
	}
	return kind == Kind::Utf16 ? DecodeUtf16(bytes, count, out, size, room) : Convert(bytes, count, out, size, room);
}

bool XMLDecoder::DecodeUtf16(const char* bytes, size_t count, std::vector<char>& out, size_t& size, size_t room)
{
	// Two bytes give at most three of UTF-8, a pair of units four.
	Reserve(out, size + count / 2 * 3 + 4 + room);
	char* to = out.data() + size;
	const unsigned char* from = reinterpret_cast<const unsigned char*>(bytes);
	const unsigned char* const end = from + count;
	const unsigned high = bigEndian ? 0 : 1;
	auto unitAt = [high](const unsigned char* at) { return static_cast<UInt32>(at[high] << 8 | at[1 - high]); };
	bool good = true;
	while (end - from >= 2) {
		const UInt32 unit = unitAt(from);
		if (unit < 0x80 && unit != 0) {
			*to++ = static_cast<char>(unit);
			from += 2;
			continue;
		}
		if (unit == 0 || (unit >= 0xDC00 && unit <= 0xDFFF)) {
			good = false;
			break;
		}
		if (unit < 0x800) {
			*to++ = static_cast<char>(0xC0 | (unit >> 6));
			*to++ = static_cast<char>(0x80 | (unit & 0x3F));
			from += 2;
		} else if (unit < 0xD800 || unit > 0xDBFF) {
			*to++ = static_cast<char>(0xE0 | (unit >> 12));
			*to++ = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
			*to++ = static_cast<char>(0x80 | (unit & 0x3F));
			from += 2;
		} else {
			if (end - from < 4)
				break;  // the pair goes on in the next piece
			const UInt32 low = unitAt(from + 2);
			if (low < 0xDC00 || low > 0xDFFF) {
				good = false;
				break;
			}
			const UInt32 code = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
			*to++ = static_cast<char>(0xF0 | (code >> 18));
			*to++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
			*to++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
			*to++ = static_cast<char>(0x80 | (code & 0x3F));
			from += 4;
		}
	}
	size = static_cast<size_t>(to - out.data());
	if (good && from < end)
		carried.assign(reinterpret_cast<const char*>(from), static_cast<size_t>(end - from));
	return good;
}

bool XMLDecoder::DecodeTable(const char* bytes, size_t count, std::vector<char>& out, size_t& size, size_t room)
{
	Reserve(out, size + 3 * count + room);
	char* to = out.data() + size;
	const unsigned char* from = reinterpret_cast<const unsigned char*>(bytes);
	const unsigned char* const end = from + count;
	while (from < end) {
#if defined(__SSE2__)
		// Sixteen bytes a time while they are 7-bit and no control but tab and line ends: each is
		// its own character.
		if (end - from >= 16) {
			const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
			const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(chunk, _mm_set1_epi8(0x1F)), chunk);
			const __m128i allowed = _mm_or_si128(
				_mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\t')), _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\n'))),
				_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\r')));
			const unsigned mask =
				static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_andnot_si128(allowed, control), chunk)));
			const size_t plain = mask == 0 ? 16 : static_cast<size_t>(__builtin_ctz(mask));
			std::memcpy(to, from, 16);
			to += plain;
			from += plain;
			if (plain == 16)
				continue;
		}
#endif
		const ByteCharacter& character = table[*from];
		if (character.length == 0) {
			size = static_cast<size_t>(to - out.data());
			return false;
		}
		std::memcpy(to, character.bytes, sizeof character.bytes);
		to += character.length;
		++from;
	}
	size = static_cast<size_t>(to - out.data());
	return true;
}

bool XMLDecoder::Convert(const char* bytes, size_t count, std::vector<char>& out, size_t& size, size_t room)
{
	iconv_t cd = static_cast<iconv_t>(converter);
	const size_t start = size;
	char* in = const_cast<char*>(bytes);
	size_t inLeft = count;
	size_t ask = 4 * count + 16;
	for (;;) {
		Reserve(out, size + ask + room);
		char* to = out.data() + size;
		size_t toLeft = out.size() - size - room;
		const size_t result = iconv(cd, &in, &inLeft, &to, &toLeft);
		const int error = result == static_cast<size_t>(-1) ? errno : 0;
		size = static_cast<size_t>(to - out.data());
		if (error == 0)
			break;
		if (error == E2BIG) {
			ask *= 2;
			continue;
		}
		if (error == EINVAL) {
			carried.assign(in, inLeft);
			break;
		}
		// What the converter held back came before the byte that is none.
		Reserve(out, size + 64 + room);
		to = out.data() + size;
		toLeft = out.size() - size - room;
		iconv(cd, nullptr, nullptr, &to, &toLeft);
		size = static_cast<size_t>(to - out.data());
		CutAtControl(out, start, size);
		return false;
	}
	return CutAtControl(out, start, size);
}

bool XMLDecoder::Finish(std::vector<char>& out, size_t& size, size_t room)
{
	if (kind == Kind::Utf16)
		return carried.empty();
	if (kind != Kind::Converter)
		return kind == Kind::Table;
	const size_t start = size;
	Reserve(out, size + 64 + room);
	char* to = out.data() + size;
	size_t toLeft = out.size() - size - room;
	iconv(static_cast<iconv_t>(converter), nullptr, nullptr, &to, &toLeft);
	size = static_cast<size_t>(to - out.data());
	return CutAtControl(out, start, size) && carried.empty();
}

bool XMLDecoder::CutAtControl(const std::vector<char>& out, size_t start, size_t& size)
{
	const size_t at = FirstControl(out.data(), start, size);
	if (at == size)
		return true;
	size = at;
	return false;
}

} // namespace morvanix
