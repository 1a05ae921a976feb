/*
 * Checks the functions that measure, step through, classify, change, compare and convert text in
 * many character sets, mostly by running tables of byte strings against expected results. A set is
 * chosen by a number: 0, 2 and 99 read as UTF-8, 11 as windows-1252, 32 to 35 as double-byte East
 * Asian sets and 100 as UTF-16. Conversions go through two helpers that first ask for the length,
 * then write, and check that both calls agree. Where a table cannot cover enough, random bytes
 * from fixed seeds are compared with a simple forward walk or with size limits. The tests share no
 * state and can run in any order.
 */
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gsroot/CH.h"

namespace {
namespace character_test {

namespace {

// The first call has no destination and only returns the length in UTF-16 units. The buffer is
// then one unit longer and filled with '#', so a terminator that was not written shows up. For
// empty input the length is 0 and the buffer holds just the terminator.
std::u16string ToUnicode(const std::string& bytes, GSCharCode code)
{
	const Int32 units = CHANSI2Unicode(bytes.data(), static_cast<Int32>(bytes.size()), nullptr, 0, code);
	std::u16string result(static_cast<std::size_t>(units) + 1, u'#');
	const Int32 written =
		CHANSI2Unicode(bytes.data(), static_cast<Int32>(bytes.size()), &result[0], units + 1, code);
	// EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
	EXPECT_EQ(written, units) << "the length asked first is the length written";
	EXPECT_EQ(result[static_cast<std::size_t>(units)], u'\0') << "terminated when room is left";
	result.resize(static_cast<std::size_t>(written));
	return result;
}

// Measures and writes like ToUnicode, with room for the terminator in bytes. For é in UTF-8 the
// length is 2 and the buffer 3, ending as C3 A9 00. With replace false, characters the set lacks
// are dropped instead of becoming a question mark.
std::string FromUnicode(const std::u16string& units, GSCharCode code, bool replace = true)
{
	const Int32 bytes = CHUnicode2ANSI(units.data(), static_cast<Int32>(units.size()), nullptr, 0, code, replace);
	// A UTF-16 terminator is a whole unit, so two zero bytes must follow the text.
	const Int32 terminator = code == CHUTF16Code ? 2 : 1;
	std::string result(static_cast<std::size_t>(bytes + terminator), '#');
	const Int32 written =
		CHUnicode2ANSI(units.data(), static_cast<Int32>(units.size()), &result[0], bytes + terminator, code, replace);
	EXPECT_EQ(written, bytes);
	EXPECT_EQ(result.substr(static_cast<std::size_t>(bytes)), std::string(static_cast<std::size_t>(terminator), '\0'));
	result.resize(static_cast<std::size_t>(written));
	return result;
}

struct CharBytesCase {
	const char* text;
	GSCharCode code;
	// Length of the first character only; 0 means that no valid character starts there, which
	// includes the empty text.
	Int32 bytes;
};

TEST(CharacterTest, CharBytesPerCharacterSet)
{
	// UTF-8 and the other sets treat a cut character differently: C3 before the terminator gives
	// 0, while the lead byte 95 in set 32 gives 1. A byte that is unassigned in windows-1252, 81,
	// still counts as one, although converting it yields a replacement character.
	const CharBytesCase cases[] = {
		{"", 0, 0},
		{"a", 0, 1},
		{"\xC3\xA9", 0, 2},          // é
		{"\xE2\x82\xAC", 99, 3},     // €
		{"\xF0\x9F\x98\x80", 2, 4},  // 😀
		{"\x80", 0, 0},              // a lone continuation byte
		{"\xC3", 0, 0},              // cut before the terminator
		{"\xE2\x82", 0, 0},
		{"\xC0\x80", 0, 0},          // overlong
		{"\xED\xA0\x80", 0, 0},      // an encoded surrogate
		{"\xF4\x90\x80\x80", 0, 0},  // above U+10FFFF
		{"\xE9", 11, 1},
		{"\x81", 11, 1},
		{"", 11, 0},
		{"\x95\x5C", 32, 2},  // 表
		{"\xB1", 32, 1},      // a half-width katakana is one byte
		{"\x95", 32, 1},      // a lead byte before the terminator stands alone
		{"\xC4\xE3", 34, 2},
		{"\xA4\xA4", 33, 2},
		{"\xC7\xD1", 35, 2},
		{"A", 35, 1},
	};
	for (const CharBytesCase& c : cases)
		EXPECT_EQ(CHCharBytes(c.text, c.code), c.bytes) << "code " << c.code << " text " << c.text;
	EXPECT_EQ(CHCharBytes(nullptr), 0);
}

// The sets an XML declaration may name beside the Windows pages are each their own encoding: an
// ISO set keeps its C1 controls and its own letters where the Windows page of its script has
// others, EUC-JP has characters of three bytes, Shift-JIS is not page 932.
TEST(CharacterTest, TheDeclaredSetsAreTheirOwnEncodings)
{
	// Each row is read to Unicode and back, and the bytes must return exactly. In the Big5-HKSCS
	// row one character of two bytes becomes two units, a letter and a combining mark, which have
	// to be joined again on the way back. The ISO-2022-JP row begins with an escape sequence, so
	// its first "character" is the single escape byte, and the closing sequence back to ASCII must
	// be written too.
	const struct {
		const char* bytes;
		GSCharCode code;
		Int32 firstBytes;
		std::u16string units;
	} cases[] = {
		{"\x85\xE9", CHISO8859Code + 1, 1, u"\u0085\u00E9"},
		{"\xBC\xD8\xE0", CHISO8859Code + 5, 1, u"\u041C\u0438\u0440"},
		{"\xA1", CHISO8859Code + 7, 1, u"\u2018"},
		{"\xA4", CHISO8859Code + 15, 1, u"\u20AC"},
		{"\xC6\xFC", CHEUCJPCode, 2, u"\u65E5"},
		{"\x8F\xB0\xA1", CHEUCJPCode, 3, u"\u4E02"},
		{"\x8E\xB1", CHEUCJPCode, 2, u"\uFF71"},
		{"\x5C\x93\xFA", CHShiftJISCode, 1, u"\u00A5\u65E5"},
		{"\x88\x62", CHBig5HKSCSCode, 2, u"\u00CA\u0304"},
		{"\xD6\xD0", CHGB2312Code, 2, u"\u4E2D"},
		{"\x1B$B&!\x1B(B", CHISO2022JPCode, 1, u"\u0391"},
		{"\xA1", CHTIS620Code, 1, u"\u0E01"},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.code);
		EXPECT_EQ(c.firstBytes, CHCharBytes(c.bytes, c.code));
		EXPECT_EQ(c.units, ToUnicode(c.bytes, c.code));
		EXPECT_EQ(std::string(c.bytes), FromUnicode(c.units, c.code));
	}
	// What the Windows page of the same script reads there.
	EXPECT_EQ(u"\u2026\u00E9", ToUnicode("\x85\xE9", 11));
	EXPECT_EQ(u"\u0458\u0428\u0430", ToUnicode("\xBC\xD8\xE0", 14));
}

TEST(CharacterTest, NextStepsOverInvalidBytesButNeverOverTheTerminator)
{
	// Starts are 0 for a, 1 for the stray 80, 2 for é, then 4 and 5: a cut character is passed one
	// byte at a time.
	const char text[] = "a\x80\xC3\xA9\xE2\x82";  // a, invalid, é, a cut €
	std::vector<std::ptrdiff_t> starts;
	for (const char* p = text; *p != 0; p = CHGetNextCharPtr(p))
		starts.push_back(p - text);
	EXPECT_EQ(starts, (std::vector<std::ptrdiff_t>{0, 1, 2, 4, 5}));
	// sizeof counts the terminator, so this points at it. The step must return the same pointer
	// there, or a loop over the text could run past its end.
	const char* end = text + sizeof text - 1;
	EXPECT_EQ(CHGetNextCharPtr(end), end);
	EXPECT_EQ(CHGetNextCharPtr(static_cast<const char*>(nullptr)), nullptr);
	// The literal is split because a hex escape takes in every hex digit that follows, and the
	// letter a is one.
	const char dbcs[] = "\x95\x5C" "a\x95";
	EXPECT_EQ(CHGetNextCharPtr(dbcs, 32), dbcs + 2);
	// Offset 3 is a lead byte with only the terminator behind it. Stepping two bytes would land
	// beyond the text, so the step is one.
	EXPECT_EQ(CHGetNextCharPtr(dbcs + 3, 32), dbcs + 4);
}

// The last character must be the one a walk from the start reaches last.
const char* WalkToLast(const char* text, GSCharCode code)
{
	const char* last = text;
	for (const char* p = text; *p != 0; p = CHGetNextCharPtr(p, code))
		last = p;
	return last;
}

TEST(CharacterTest, LastCharacterAgreesWithTheForwardWalk)
{
	const struct {
		const char* text;
		GSCharCode code;
		// Byte offset of the last character. For "A\x95\x5C" it is 1, since 5C belongs to the
		// character begun by 95; for a cut character it is the last byte, here again each byte
		// counting alone.
		std::ptrdiff_t last;
	} cases[] = {
		{"", 0, 0},
		{"a\xC3\xA9\xE2\x82\xAC", 0, 3},
		{"ab\x80", 0, 2},
		{"a\xE2\x82", 0, 2},
		{"\x80\x80\x80\x80\x80", 0, 4},
		{"\xF0\x9F\x98\x80", 0, 0},
		{"caf\xE9", 11, 3},
		{"A\x95\x5C", 32, 1},  // the trail byte 0x5C looks like ASCII
		{"\xC4\xE3\xC4\xE3", 34, 2},
	};
	for (const auto& c : cases) {
		EXPECT_EQ(CHGetLastCharPtr(c.text, c.code) - c.text, c.last) << c.text;
		EXPECT_EQ(CHGetLastCharPtr(c.text, c.code), WalkToLast(c.text, c.code));
	}
	// Random bytes, weighted towards UTF-8 lead and continuation bytes.
	std::mt19937 random(7);
	// No zero byte, so the text is as long as drawn, 0 to 8 bytes. The same bytes are read in one
	// UTF-8, one single-byte and two double-byte sets.
	const unsigned char alphabet[] = {'a', 0x80, 0x9F, 0xBF, 0xC3, 0xE2, 0xED, 0xF0, 0xF4, 0xFF, 0x82, 0xAC};
	for (int round = 0; round < 2000; ++round) {
		std::string text;
		const int length = static_cast<int>(random() % 9);
		for (int i = 0; i < length; ++i)
			text += static_cast<char>(alphabet[random() % sizeof alphabet]);
		for (GSCharCode code : {0, 11, 32, 34})
			ASSERT_EQ(CHGetLastCharPtr(text.c_str(), code), WalkToLast(text.c_str(), code)) << code << " " << text;
	}
}

TEST(CharacterTest, LettersAndDigits)
{
	const struct {
		const char* text;
		GSCharCode code;
		bool alnum;
	} cases[] = {
		{"a", 0, true},   {"Z", 0, true},         {"7", 0, true},          {"_", 0, false},
		{" ", 0, false},  {"-", 0, false},        {"\xC3\xA9", 0, true},   {"\xE2\x82\xAC", 0, false},
		{"\xD0\xB6", 0, true},                    {"\xE4\xB8\xAD", 0, true},
		{"\x80", 0, false}, {"", 0, false},       {"\xE9", 11, true},      {"\x80", 11, false},
		{"\xC6", 14, true}, {"\x95\x5C", 32, true},
	};
	for (const auto& c : cases)
		EXPECT_EQ(CHisAlnum(c.text, c.code), c.alnum) << c.code << " " << c.text;
	EXPECT_TRUE(CHisAlnum('q'));
	// The overload for a single char has no following bytes to look at, so a UTF-8 lead byte alone
	// is no letter.
	EXPECT_FALSE(CHisAlnum('\xC3'));
	EXPECT_FALSE(CHisAlnum(static_cast<const char*>(nullptr)));
}

TEST(CharacterTest, CaseChangesInPlace)
{
	const struct {
		const char* text;
		GSCharCode code;
		const char* upper;
		const char* lower;
	} cases[] = {
		{"abc XYZ 1_", 0, "ABC XYZ 1_", "abc xyz 1_"},
		{"\xC3\xA9\xC3\x89", 0, "\xC3\x89\xC3\x89", "\xC3\xA9\xC3\xA9"},              // éÉ
		{"\xD0\xB6\xD0\x96", 0, "\xD0\x96\xD0\x96", "\xD0\xB6\xD0\xB6"},              // жЖ
		{"\xC4\xB1i", 0, "\xC4\xB1I", "\xC4\xB1i"},                                   // ı keeps: I is shorter
		{"a\x80z", 0, "A\x80Z", "a\x80z"},                                            // invalid bytes stay
		{"caf\xE9", 11, "CAF\xC9", "caf\xE9"},
		{"\x82\x61" "a", 32, "\x82\x61" "A", "\x82\x61" "a"},                          // a trail byte 'a' stays
	};
	for (const auto& c : cases) {
		// Copies, because the functions write into the text and literals must not be modified.
		std::string upper = c.text;
		std::string lower = c.text;
		CHtoUpper(&upper[0], c.code);
		CHtoLower(&lower[0], c.code);
		EXPECT_EQ(upper, c.upper) << c.text;
		EXPECT_EQ(lower, c.lower) << c.text;
	}
	CHtoUpper(nullptr);
}

TEST(CharacterTest, CompareTexts)
{
	const struct {
		const char* a;
		const char* b;
		Int32 caseType;
		// The result is exactly -1, 0 or 1, not just a sign. "a" against "B" gives 1 by bytes, 61
		// over 42, but -1 when case is ignored.
		Int32 sign;
	} cases[] = {
		{"abc", "abc", CHCaseSensitive, 0},
		{"a", "B", CHCaseSensitive, 1},                // byte order, not alphabetical
		{"\xC3\xA9", "z", CHCaseSensitive, 1},         // bytes compare unsigned
		{"ab", "abc", CHCaseSensitive, -1},
		{"", "a", CHCaseSensitive, -1},
		{"ABC", "abc", CHCaseSensitive, -1},
		{"ABC", "abc", CHCaseInsensitive, 0},
		{"\xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89", CHCaseInsensitive, 0},
		{"a", "B", CHCaseInsensitive, -1},
	};
	for (const auto& c : cases) {
		EXPECT_EQ(CHCompareTexts(c.a, c.b, c.caseType), c.sign) << c.a << " " << c.b;
		// Swapping the texts has to flip the sign, which a sort needs to work.
		EXPECT_EQ(CHCompareTexts(c.b, c.a, c.caseType), -c.sign) << c.b << " " << c.a;
	}
	// With lengths given, only the first two bytes of each count, so both sides are "ab".
	EXPECT_EQ(CHCompareTexts("abc", 2, "abd", 2, CHCaseSensitive), 0);
	EXPECT_EQ(CHCompareTexts("a\0b", 3, "a\0c", 3, CHCaseSensitive), -1) << "explicit lengths cover zero bytes";
	EXPECT_EQ(CHCompareTexts(nullptr, "", CHCaseSensitive), 0);
}

struct ConversionCase {
	GSCharCode code;
	std::string bytes;
	std::u16string units;
};

TEST(CharacterTest, ConversionsRoundTripPerCharacterSet)
{
	// In the first row 1 + 2 + 3 + 4 bytes become 1 + 1 + 1 + 2 units, as the last character needs
	// a surrogate pair.
	const ConversionCase cases[] = {
		{0, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", u"a\u00E9\u20AC\U0001F600"},
		{2, "x", u"x"},
		{99, "\xE8\xA1\xA8", u"\u8868"},
		{11, "caf\xE9 \x80", u"caf\u00E9 \u20AC"},
		{12, "\x8A", u"\u0160"},
		{13, "\xE0", u"\u0105"},
		{14, "\xC6", u"\u0416"},
		{15, "\xE1", u"\u03B1"},
		{16, "\xF0", u"\u011F"},
		{21, "\xE0", u"\u05D0"},
		{22, "\xC7", u"\u0627"},
		{31, "\xA1", u"\u0E01"},
		{32, "\x95\x5C" "a", u"\u8868a"},
		{33, "\xA4\xA4", u"\u4E2D"},
		{34, "\xC4\xE3\xBA\xC3", u"\u4F60\u597D"},
		{35, "\xC7\xD1", u"\uD55C"},
	};
	for (const ConversionCase& c : cases) {
		EXPECT_EQ(ToUnicode(c.bytes, c.code), c.units) << "code " << c.code;
		EXPECT_EQ(FromUnicode(c.units, c.code), c.bytes) << "code " << c.code;
	}
	// UTF-16 as the narrow side: the bytes are the units themselves.
	const std::u16string units = u"h\u00E9\U0001F600";
	// Four units give eight bytes, in the byte order of the machine. The length is passed
	// explicitly because some of those bytes are zero.
	const std::string bytes(reinterpret_cast<const char*>(units.data()), units.size() * 2);
	EXPECT_EQ(ToUnicode(bytes, 100), units);
	EXPECT_EQ(FromUnicode(units, 100), bytes);
}

TEST(CharacterTest, BadInputBecomesReplacementCharacters)
{
	EXPECT_EQ(ToUnicode("a\x80z", 0), u"a\uFFFDz");
	// One replacement for each invalid byte, in line with CHGetNextCharPtr, which also passes such
	// bytes singly.
	EXPECT_EQ(ToUnicode("\xE2\x82", 0), u"\uFFFD\uFFFD") << "a cut character";
	EXPECT_EQ(ToUnicode("\xED\xA0\x80", 0), u"\uFFFD\uFFFD\uFFFD");
	EXPECT_EQ(ToUnicode("\x81", 11), u"\uFFFD") << "unassigned in windows-1252";
	EXPECT_EQ(ToUnicode("a\x95", 32), u"a\uFFFD") << "a lead byte without its trail byte";
	// Windows-1255 is read by a converter that holds back each letter for the marks that may follow.
	EXPECT_EQ(ToUnicode("\xE0\xFF", 21), u"\u05D0\uFFFD") << "the held letter comes before the replacement";
	EXPECT_EQ(ToUnicode("a\xE0\x81\xE0", 21), u"a\u05D0\uFFFD\u05D0");
	const std::u16string lone = u"a\xD800z";
	EXPECT_EQ(FromUnicode(lone, 0), "a\xEF\xBF\xBDz");
	EXPECT_EQ(FromUnicode(lone, 11), "a?z");
	EXPECT_EQ(FromUnicode(u"\u4E2D\u00E9", 11), "?\xE9") << "unmappable in windows-1252";
	EXPECT_EQ(FromUnicode(u"\u4E2D\u00E9", 11, false), "\xE9");
	EXPECT_EQ(FromUnicode(u"\U0001F600", 32), "?") << "a surrogate pair is one character";
	// A missing source with a length gives -1, which cannot be mistaken for the length 0 of an
	// empty text.
	EXPECT_EQ(CHANSI2Unicode(nullptr, 3, nullptr, 0), -1);
	EXPECT_EQ(CHUnicode2ANSI(nullptr, 3, nullptr, 0), -1);
}

TEST(CharacterTest, DestinationsTakeWholeCharactersOnly)
{
	char narrow[8];
	std::fill(std::begin(narrow), std::end(narrow), '#');
	const std::u16string text = u"a\u00E9\u20AC";  // 1 + 2 + 3 bytes
	// Room for five bytes: a and é take three, € would need six in all and is left out whole. The
	// fourth byte is the terminator, which is why four bytes are compared next.
	EXPECT_EQ(CHUnicode2ANSI(text.data(), 3, narrow, 5, 0), 3);
	EXPECT_EQ(std::string(narrow, 4), std::string("a\xC3\xA9\0", 4));
	UniChar wide[4] = {u'#', u'#', u'#', u'#'};
	// A length of -1 reads up to the terminator. The capacity of two units holds a and one more,
	// but the emoji needs two.
	EXPECT_EQ(CHANSI2Unicode("a\xF0\x9F\x98\x80", -1, wide, 2, 0), 1) << "the pair does not fit";
	EXPECT_EQ(wide[1], u'\0');
	EXPECT_EQ(CHANSI2Unicode("abc", -1, wide, 3, 0), 3);
	EXPECT_EQ(wide[3], u'#') << "no room for a terminator, none written past the end";
	// The second character is left out because the single unit is used up by the first.
	EXPECT_EQ(CHANSI2Unicode("\xC4\xE3\xBA\xC3", -1, wide, 1, 34), 1);
	EXPECT_EQ(wide[0], u'\u4F60');
}

TEST(CharacterTest, RandomInputNeverBreaksAConversion)
{
	std::mt19937 random(11);
	const GSCharCode codes[] = {0, 11, 12, 13, 14, 15, 16, 21, 22, 31, 32, 33, 34, 35, 100, 57};
	for (GSCharCode code : codes) {
		for (int round = 0; round < 150; ++round) {
			std::string bytes(random() % 24, '\0');
			for (char& b : bytes)
				b = static_cast<char>(random() % 255 + 1);
			std::u16string units(random() % 12, u'\0');
			for (char16_t& u : units)
				u = static_cast<char16_t>(random() % 3 == 0 ? 0xD800 + random() % 0x800 : random() % 0xFFFF + 1);
			const std::u16string wide = ToUnicode(bytes, code);
			EXPECT_GE(wide.size(), bytes.size() / 2) << "every byte or pair of bytes gives a character";
			const std::string narrow = FromUnicode(units, code);
			// Four bytes per unit is the upper bound for the sets listed, replacements included.
			EXPECT_LE(narrow.size(), units.size() * 4);
		}
	}
}

}  // namespace

}  // namespace character_test
}  // namespace
