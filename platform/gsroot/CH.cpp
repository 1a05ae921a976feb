/*
 * Classifies, steps through, case-maps, compares and converts text whose encoding is given by a
 * char code: UTF-16 in host order, a page found by CodePage::Find, or UTF-8 for whatever remains.
 * Stepping and classification rest on CHCharBytes, while conversions write through a
 * ConversionSink whose Finish supplies the result. Case-insensitive comparison turns both texts
 * into lowered UTF-16 units first. Character-level calls take no length and need terminated text.
 * The one piece of shared state is the locale, made on first use.
 */
#include "platform/gsroot/CH.h"

#include <clocale>
#include <cstring>
#include <cwctype>
#include <locale.h>
#include <string>

#include "platform/gsroot/CodePage.h"

using GS::CodePage;
using GS::ConversionSink;

namespace {

constexpr UInt32 Replacement = 0xFFFD;

bool IsUtf16(GSCharCode code)
{
	return code == CHUTF16Code;
}

bool IsHighSurrogate(UInt32 unit)
{
	return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(UInt32 unit)
{
	return unit >= 0xDC00 && unit <= 0xDFFF;
}

bool IsContinuation(unsigned char byte)
{
	return (byte & 0xC0) == 0x80;
}

// Length of the valid UTF-8 sequence at p within available bytes; 0 when none starts there (or at
// a 0 byte). A 0 byte is never a continuation, so a terminated text is never read past its end.
int Utf8Length(const unsigned char* p, std::size_t available)
{
	if (available == 0 || p[0] == 0)
		return 0;
	const unsigned char c = p[0];
	if (c < 0x80)
		return 1;
	// C0 and C1 could only start overlong forms of ASCII, and anything above F4 would pass
	// U+10FFFF.
	if (c < 0xC2 || c > 0xF4)
		return 0;
	if (c < 0xE0)
		return available >= 2 && IsContinuation(p[1]) ? 2 : 0;
	// The second byte's range narrows after some leads: E0 and F0 would otherwise admit overlong
	// forms, F4 values above U+10FFFF. E0 80 80 therefore fails here.
	unsigned char low = 0x80, high = 0xBF;
	if (c == 0xE0)
		low = 0xA0;
	else if (c == 0xED)
		high = 0x9F;  // no surrogates
	else if (c == 0xF0)
		low = 0x90;
	else if (c == 0xF4)
		high = 0x8F;
	if (available < 2 || p[1] < low || p[1] > high)
		return 0;
	if (available < 3 || !IsContinuation(p[2]))
		return 0;
	if (c < 0xF0)
		return 3;
	return available >= 4 && IsContinuation(p[3]) ? 4 : 0;
}

// Needs a length from Utf8Length other than 0, as nothing is checked again. C3 A9 gives (3 << 6) |
// 0x29 = 0xE9.
UInt32 Utf8Decode(const unsigned char* p, int length)
{
	switch (length) {
		case 1: return p[0];
		case 2: return (UInt32(p[0] & 0x1F) << 6) | (p[1] & 0x3F);
		case 3: return (UInt32(p[0] & 0x0F) << 12) | (UInt32(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
		default:
			return (UInt32(p[0] & 0x07) << 18) | (UInt32(p[1] & 0x3F) << 12) | (UInt32(p[2] & 0x3F) << 6) |
				   (p[3] & 0x3F);
	}
}

// Writes no terminator and does not reject surrogates, so callers filter them; out needs room for
// 4 bytes. 0x20AC becomes E2 82 AC.
int Utf8Encode(UInt32 cp, char* out)
{
	if (cp < 0x80) {
		out[0] = static_cast<char>(cp);
		return 1;
	}
	if (cp < 0x800) {
		out[0] = static_cast<char>(0xC0 | (cp >> 6));
		out[1] = static_cast<char>(0x80 | (cp & 0x3F));
		return 2;
	}
	if (cp < 0x10000) {
		out[0] = static_cast<char>(0xE0 | (cp >> 12));
		out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
		out[2] = static_cast<char>(0x80 | (cp & 0x3F));
		return 3;
	}
	out[0] = static_cast<char>(0xF0 | (cp >> 18));
	out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
	out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
	out[3] = static_cast<char>(0x80 | (cp & 0x3F));
	return 4;
}

UInt32 ReadUnit(const char* p)
{
	// Copied rather than dereferenced, because a char pointer need not be aligned for a 16-bit
	// unit.
	UniChar unit;
	std::memcpy(&unit, p, sizeof unit);
	return unit;
}

// Bytes of the UTF-16 character at p (units in host order); 0 at a 0 unit.
int Utf16Bytes(const char* p)
{
	const UInt32 unit = ReadUnit(p);
	if (unit == 0)
		return 0;
	// Reading the next unit stays inside the text: a high surrogate is not the terminator, so at
	// least that follows. An unpaired surrogate counts as a 2-byte character.
	if (IsHighSurrogate(unit) && IsLowSurrogate(ReadUnit(p + 2)))
		return 4;
	return 2;
}

// Letter and digit classes and case mapping come from the C library's UTF-8 locale; without it a
// small table of the common scripts stands in.
locale_t Utf8Locale()
{
	// Initialised once and kept for the life of the process; null when neither locale name is
	// available, which sends callers to their tables.
	static locale_t locale = [] {
		locale_t made = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
		if (made == static_cast<locale_t>(nullptr))
			made = newlocale(LC_CTYPE_MASK, "C.utf8", static_cast<locale_t>(nullptr));
		return made;
	}();
	return locale;
}

bool IsLatin1Letter(UInt32 cp)
{
	// D7 and F7 are the multiplication and division signs, sitting among the letters.
	return cp >= 0xC0 && cp <= 0xFF && cp != 0xD7 && cp != 0xF7;
}

bool IsAlnumCodePoint(UInt32 cp)
{
	if (cp < 0x80)
		return (cp >= '0' && cp <= '9') || (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z');
	if (locale_t locale = Utf8Locale())
		return iswalnum_l(static_cast<wint_t>(cp), locale) != 0;
	return IsLatin1Letter(cp) || (cp >= 0x100 && cp <= 0x24F) || (cp >= 0x386 && cp <= 0x3FF && cp != 0x387) ||
		   (cp >= 0x400 && cp <= 0x481) || (cp >= 0x48A && cp <= 0x52F) || (cp >= 0x4E00 && cp <= 0x9FFF) ||
		   (cp >= 0x3041 && cp <= 0x30FF) || (cp >= 0xAC00 && cp <= 0xD7A3);
}

UInt32 MapCase(UInt32 cp, bool upper)
{
	if (cp < 0x80) {
		if (upper && cp >= 'a' && cp <= 'z')
			return cp - 32;
		if (!upper && cp >= 'A' && cp <= 'Z')
			return cp + 32;
		return cp;
	}
	// With a locale the tables below are not reached, so the set of mapped characters depends on
	// the system.
	if (locale_t locale = Utf8Locale())
		return static_cast<UInt32>(upper ? towupper_l(static_cast<wint_t>(cp), locale)
										 : towlower_l(static_cast<wint_t>(cp), locale));
	// Latin-1, basic Greek and Cyrillic: the cases sit at fixed distances.
	if ((IsLatin1Letter(cp) && cp != 0xDF && cp != 0xFF) || (cp >= 0x391 && cp <= 0x3AB && cp != 0x3A2) ||
		(cp >= 0x3B1 && cp <= 0x3CB && cp != 0x3C2) ||
		(cp >= 0x410 && cp <= 0x44F)) {
		// The threshold is the first small letter of the script. For 0xE9 it is 0xE0, so the
		// letter is small and upper gives 0xC9.
		const bool isUpper = cp < (cp < 0x100 ? 0xE0u : cp < 0x400 ? 0x3B1u : 0x430u);
		if (upper != isUpper)
			return upper ? cp - 32 : cp + 32;
		return cp;
	}
	// What remains here is 400-40F and 450-45F, whose cases lie 80 apart: 0x451 maps up to 0x401.
	if (cp >= 0x400 && cp <= 0x45F) {
		const bool isUpper = cp < 0x450;
		if (upper != isUpper)
			return upper ? cp - 80 : cp + 80;
	}
	return cp;
}

// The code point of the character at text (Replacement when there is no valid one).
UInt32 CodePointAt(const char* text, GSCharCode code)
{
	if (IsUtf16(code)) {
		const UInt32 unit = ReadUnit(text);
		if (IsHighSurrogate(unit)) {
			const UInt32 low = ReadUnit(text + 2);
			// Each surrogate carries 10 bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
			return IsLowSurrogate(low) ? 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00) : Replacement;
		}
		return IsLowSurrogate(unit) ? Replacement : unit;
	}
	if (CodePage* page = CodePage::Find(code)) {
		const int bytes = CHCharBytes(text, code);
		if (bytes <= 1)
			return page->ByteToUnicode(static_cast<unsigned char>(text[0]));
		// A multi-byte character goes through the page's converter; a result other than exactly
		// one unit counts as Replacement.
		UniChar units[2];
		ConversionSink<UniChar> sink(units, 2);
		page->ToUnicode(text, static_cast<std::size_t>(bytes), sink);
		return sink.Finish(0) == 1 ? units[0] : Replacement;
	}
	const auto* p = reinterpret_cast<const unsigned char*>(text);
	// The 4 is the longest possible sequence, not a promise of readable bytes; the terminator
	// stops the check earlier.
	const int length = Utf8Length(p, 4);
	return length == 0 ? Replacement : Utf8Decode(p, length);
}

void ChangeCase(char* text, GSCharCode code, bool upper)
{
	if (text == nullptr)
		return;
	if (IsUtf16(code)) {
		for (char* p = text; ReadUnit(p) != 0; p += Utf16Bytes(p)) {
			const UInt32 unit = ReadUnit(p);
			// Characters above U+FFFF keep their case; the loop step passes a whole pair at once.
			if (IsHighSurrogate(unit) || IsLowSurrogate(unit))
				continue;
			const UInt32 mapped = MapCase(unit, upper);
			if (mapped < 0x10000 && !IsHighSurrogate(mapped) && !IsLowSurrogate(mapped)) {
				const UniChar out = static_cast<UniChar>(mapped);
				std::memcpy(p, &out, sizeof out);
			}
		}
		return;
	}
	if (CodePage* page = CodePage::Find(code)) {
		for (char* p = text; *p != 0; p = CHGetNextCharPtr(p, code)) {
			// Double-byte characters are stepped over unchanged, so their trail bytes are not
			// mistaken for letters.
			if (CHCharBytes(p, code) != 1)
				continue;
			const UInt32 mapped = MapCase(page->ByteToUnicode(static_cast<unsigned char>(*p)), upper);
			const int byte = mapped < 0x10000 ? page->UnicodeToByte(static_cast<UniChar>(mapped)) : -1;
			// A negative answer means there is no mapped byte, and 0 would end the text early;
			// both leave the character alone.
			if (byte > 0)
				*p = static_cast<char>(byte);
		}
		return;
	}
	auto* p = reinterpret_cast<unsigned char*>(text);
	while (*p != 0) {
		const int length = Utf8Length(p, 4);
		// An invalid byte stays as it is, and the scan tries again at the next one.
		if (length == 0) {
			++p;
			continue;
		}
		const UInt32 mapped = MapCase(Utf8Decode(p, length), upper);
		char encoded[4];
		// The range tests come first because Utf8Encode would encode a surrogate or an oversized
		// value without complaint.
		if (mapped <= 0x10FFFF && !IsHighSurrogate(mapped) && !IsLowSurrogate(mapped) &&
			Utf8Encode(mapped, encoded) == length)
			std::memcpy(p, encoded, static_cast<std::size_t>(length));
		p += length;
	}
}

std::size_t Utf16TextBytes(const char* text)
{
	std::size_t bytes = 0;
	while (ReadUnit(text + bytes) != 0)
		bytes += 2;
	return bytes;
}

void PutCodePoint(UInt32 cp, ConversionSink<UniChar>& sink)
{
	if (cp < 0x10000) {
		sink.Put(static_cast<UniChar>(cp));
	} else {
		// Taking off 0x10000 leaves 20 bits, split in halves: 0x1F600 leaves 0xF600, giving D83D
		// and DE00.
		const UniChar pair[2] = {static_cast<UniChar>(0xD800 + ((cp - 0x10000) >> 10)),
								 static_cast<UniChar>(0xDC00 + ((cp - 0x10000) & 0x3FF))};
		sink.Put(pair, 2);
	}
}

// Converts twice: without a buffer to learn the unit count, then into a string of that size. A
// null or empty source gives an empty string, and surrogates keep their values.
std::u16string LowerUnits(const char* text, Int32 length, GSCharCode code)
{
	std::u16string units;
	const Int32 needed = CHANSI2Unicode(text, length, nullptr, 0, code);
	if (needed <= 0)
		return units;
	units.resize(static_cast<std::size_t>(needed));
	CHANSI2Unicode(text, length, &units[0], needed, code);
	for (char16_t& unit : units) {
		if (!IsHighSurrogate(unit) && !IsLowSurrogate(unit)) {
			const UInt32 mapped = MapCase(unit, false);
			if (mapped < 0x10000 && !IsHighSurrogate(mapped) && !IsLowSurrogate(mapped))
				unit = static_cast<char16_t>(mapped);
		}
	}
	return units;
}

}  // namespace

// Answers 0 for null and at the terminator, but in UTF-8 also at an invalid byte, so 0 alone does
// not prove the end of the text.
Int32 CHCharBytes(const char* text, GSCharCode charCode)
{
	if (text == nullptr)
		return 0;
	if (IsUtf16(charCode))
		return Utf16Bytes(text);
	if (CodePage* page = CodePage::Find(charCode)) {
		if (text[0] == 0)
			return 0;
		return page->CharBytes(text);
	}
	return Utf8Length(reinterpret_cast<const unsigned char*>(text), 4);
}

// At the end of the text the same pointer comes back, which is how the walks in CHGetLastCharPtr
// know to stop.
const char* CHGetNextCharPtr(const char* text, GSCharCode charCode)
{
	if (text == nullptr)
		return text;
	if (IsUtf16(charCode))
		return text + Utf16Bytes(text);
	if (text[0] == 0)
		return text;
	const Int32 bytes = CHCharBytes(text, charCode);
	// An invalid UTF-8 byte counts as one step; without this a walk would stop there as if the
	// text had ended.
	return text + (bytes > 0 ? bytes : 1);
}

char* CHGetNextCharPtr(char* text, GSCharCode charCode)
{
	// The cast removes only the const added for the call; the result points into the caller's own
	// writable text.
	return const_cast<char*>(CHGetNextCharPtr(static_cast<const char*>(text), charCode));
}

const char* CHGetLastCharPtr(const char* text, GSCharCode charCode)
{
	if (text == nullptr || CHGetNextCharPtr(text, charCode) == text)
		return text;  // empty
	const CodePage* page = CodePage::Find(charCode);
	if (IsUtf16(charCode) || (page != nullptr && page->IsDoubleByte())) {
		// Trail bytes of these sets look like lead bytes: only a walk from the start is sure.
		const char* last = text;
		for (const char* p = text; CHGetNextCharPtr(p, charCode) != p; p = CHGetNextCharPtr(p, charCode))
			last = p;
		return last;
	}
	const std::size_t length = std::strlen(text);
	const char* end = text + length;
	// In a single-byte page each byte is a character.
	if (page != nullptr)
		return end - 1;
	// UTF-8: the last character is a valid sequence ending at the end, else the last byte alone
	// (exactly where a walk from the start arrives).
	const char* start = end - 1;
	// Backs up over at most three continuation bytes. For 61 C3 A9 it stops at C3, whose length 2
	// reaches the end; for 61 80 it stops at 61, whose length 1 does not, so the stray 80 is the
	// answer.
	while (start > text && end - start < 4 && IsContinuation(static_cast<unsigned char>(*start)))
		--start;
	const int bytes = Utf8Length(reinterpret_cast<const unsigned char*>(start), static_cast<std::size_t>(end - start));
	return bytes == end - start ? start : end - 1;
}

char* CHGetLastCharPtr(char* text, GSCharCode charCode)
{
	return const_cast<char*>(CHGetLastCharPtr(static_cast<const char*>(text), charCode));
}

bool CHisAlnum(const char* text, GSCharCode charCode)
{
	if (text == nullptr || CHCharBytes(text, charCode) == 0)
		return false;
	return IsAlnumCodePoint(CodePointAt(text, charCode));
}

bool CHisAlnum(char c)
{
	// A byte from 0x80 up means nothing without an encoding, so it is classified as Replacement,
	// which is neither letter nor digit.
	return IsAlnumCodePoint(static_cast<unsigned char>(c) < 0x80 ? static_cast<unsigned char>(c) : Replacement);
}

void CHtoUpper(char* text, GSCharCode charCode)
{
	ChangeCase(text, charCode, true);
}

void CHtoLower(char* text, GSCharCode charCode)
{
	ChangeCase(text, charCode, false);
}

// Answers exactly -1, 0 or 1. The case-insensitive order is that of lowered UTF-16 units, the
// other one that of raw bytes, so the two may sort the same texts differently.
Int32 CHCompareTexts(const char* a, Int32 lengthA, const char* b, Int32 lengthB, Int32 caseType,
					 GSCharCode charCode)
{
	// The length is zeroed too, so that the one-byte literal is not searched for a two-byte UTF-16
	// terminator.
	if (a == nullptr)
		a = "", lengthA = 0;
	if (b == nullptr)
		b = "", lengthB = 0;
	if (caseType == CHCaseInsensitive) {
		const std::u16string lowerA = LowerUnits(a, lengthA, charCode);
		const std::u16string lowerB = LowerUnits(b, lengthB, charCode);
		const int order = lowerA.compare(lowerB);
		return order < 0 ? -1 : (order > 0 ? 1 : 0);
	}
	const std::size_t sizeA = lengthA < 0 ? std::strlen(a) : static_cast<std::size_t>(lengthA);
	const std::size_t sizeB = lengthB < 0 ? std::strlen(b) : static_cast<std::size_t>(lengthB);
	const std::size_t common = sizeA < sizeB ? sizeA : sizeB;
	const int order = common == 0 ? 0 : std::memcmp(a, b, common);  // memcmp compares unsigned bytes
	if (order != 0)
		return order < 0 ? -1 : 1;
	// With equal leading bytes the shorter text sorts first: "ab" before "abc".
	return sizeA < sizeB ? -1 : (sizeA > sizeB ? 1 : 0);
}

Int32 CHCompareTexts(const char* a, const char* b, Int32 caseType, GSCharCode charCode)
{
	return CHCompareTexts(a, -1, b, -1, caseType, charCode);
}

// A negative sourceBytes means text up to its terminator; a given length is taken as is, zeros
// included. Null source answers -1. Malformed UTF-16 and UTF-8 input turns into Replacement rather
// than failing.
Int32 CHANSI2Unicode(const char* source, Int32 sourceBytes, UniChar* dest, Int32 destUnits, GSCharCode charCode)
{
	if (source == nullptr)
		return -1;
	ConversionSink<UniChar> sink(dest, destUnits);
	if (IsUtf16(charCode)) {
		const std::size_t bytes = sourceBytes < 0 ? Utf16TextBytes(source) : static_cast<std::size_t>(sourceBytes);
		const std::size_t units = bytes / 2;
		for (std::size_t i = 0; i < units && !sink.Full(); ++i) {
			const UInt32 unit = ReadUnit(source + 2 * i);
			// The index test precedes the second read, so a high surrogate ending a counted source
			// is not paired with memory beyond it.
			if (IsHighSurrogate(unit) && i + 1 < units && IsLowSurrogate(ReadUnit(source + 2 * i + 2))) {
				const UniChar pair[2] = {static_cast<UniChar>(unit), static_cast<UniChar>(ReadUnit(source + 2 * i + 2))};
				sink.Put(pair, 2);
				++i;
			} else {
				sink.Put(static_cast<UniChar>(IsHighSurrogate(unit) || IsLowSurrogate(unit) ? Replacement : unit));
			}
		}
		// A leftover half unit still shows in the result: 5 bytes give two units and one
		// Replacement.
		if (bytes % 2 != 0)
			sink.Put(static_cast<UniChar>(Replacement));
		return sink.Finish();
	}
	const std::size_t bytes = sourceBytes < 0 ? std::strlen(source) : static_cast<std::size_t>(sourceBytes);
	if (CodePage* page = CodePage::Find(charCode)) {
		page->ToUnicode(source, bytes, sink);
		return sink.Finish();
	}
	const auto* p = reinterpret_cast<const unsigned char*>(source);
	std::size_t i = 0;
	while (i < bytes && !sink.Full()) {
		// Zeros inside a counted source must pass here, since Utf8Length answers 0 for them and
		// they would become Replacement.
		if (p[i] < 0x80) {
			sink.Put(static_cast<UniChar>(p[i]));
			++i;
			continue;
		}
		// The remaining byte count keeps a cut-off sequence from being read past the end. E2 82 at
		// the end gives two Replacements, one for each byte.
		const int length = Utf8Length(p + i, bytes - i);
		if (length == 0) {
			sink.Put(static_cast<UniChar>(Replacement));
			++i;
			continue;
		}
		PutCodePoint(Utf8Decode(p + i, length), sink);
		i += static_cast<std::size_t>(length);
	}
	return sink.Finish();
}

Int32 CHUnicode2ANSI(const UniChar* source, Int32 sourceUnits, char* dest, Int32 destBytes, GSCharCode charCode,
					 bool replaceUnmappable)
{
	if (source == nullptr)
		return -1;
	std::size_t units = 0;
	if (sourceUnits < 0) {
		while (source[units] != 0)
			++units;
	} else {
		units = static_cast<std::size_t>(sourceUnits);
	}
	ConversionSink<char> sink(dest, destBytes);
	// The page takes over the whole conversion, including what replaceUnmappable means; the loop
	// below serves UTF-16 and UTF-8.
	if (CodePage* page = CodePage::Find(charCode)) {
		page->FromUnicode(source, units, sink, replaceUnmappable);
		return sink.Finish();
	}
	const bool utf16 = IsUtf16(charCode);
	for (std::size_t i = 0; i < units && !sink.Full(); ++i) {
		UInt32 cp = source[i];
		int consumed = 1;
		if (IsHighSurrogate(cp) && i + 1 < units && IsLowSurrogate(source[i + 1])) {
			cp = 0x10000 + ((cp - 0xD800) << 10) + (source[i + 1] - 0xDC00);
			consumed = 2;
		} else if (IsHighSurrogate(cp) || IsLowSurrogate(cp)) {
			// Without replacement an unpaired surrogate is dropped from the output, so the result
			// may be shorter than the source suggests.
			if (!replaceUnmappable)
				continue;
			cp = Replacement;
		}
		if (utf16) {
			UniChar out[2] = {static_cast<UniChar>(cp), 0};
			// For a pair, cp no longer fits one unit, so the two source units are copied instead
			// of the truncated value.
			if (consumed == 2) {
				out[0] = source[i];
				out[1] = source[i + 1];
			}
			char bytes[4];
			std::memcpy(bytes, out, static_cast<std::size_t>(2 * consumed));
			sink.Put(bytes, 2 * consumed);
		} else {
			char bytes[4];
			// Utf8Encode fills the buffer while the arguments are evaluated, before Put reads it.
			sink.Put(bytes, Utf8Encode(cp, bytes));
		}
		// The loop itself advances by one, so only the second unit of a pair is added here.
		i += static_cast<std::size_t>(consumed - 1);
	}
	// Finish is given the width of one output unit in bytes, 2 for UTF-16.
	return sink.Finish(utf16 ? 2 : 1);
}
