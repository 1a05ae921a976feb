/*
 * Exercises morvanix::String on UTF-8 text, from character measures through searching, editing and
 * conversion to failing allocations and a host call. Tests that hold many inputs are tables of
 * rows, and the failure message names the row. Positions and counts are in characters, while byte
 * lengths, capacities and buffer sizes are in bytes, so the sample texts mix characters of one to
 * four bytes to tell the two apart. BMTest supplies the allocation counts and the forced failures,
 * which stay on until a test turns them off. The host tests at the end swap an entry of the
 * simulated host's table for a function that leaves what it was given in two globals, and then put
 * the table back.
 */
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/text/String.h"
#include "platform/api/HostApi.h"
#include "platform/api/TextLineLengthRecord.h"
#include "platform/gsroot/BM.h"
#include "platform/gsroot/UniString.h"
#include "platform/io/Name.h"
#include "sim/host/session/SimHostFixture.h"
#include "tests/core/text/StringTestSupport.h"

namespace {
namespace string_test {

using morvanix::String;

namespace {

// One character each of 1, 2, 3 and 4 bytes.
const char* const Mixed = "aé€😀";

class StringTest : public sim::MemoryCheckedTest {};

// ---- Character routines and measures ----

TEST_F(StringTest, CharacterRoutinesCountCharactersNotBytes)
{
	struct Case {
		const char* text;
		Int32 count;
		Int32 bytes;
	};
	// The characters of Mixed start at bytes 0, 1, 3 and 6 and the text ends at 10, so a count of
	// 2 gives 1 + 2 = 3 bytes. A count past the end (9) or a negative one gives the whole length,
	// and a null text measures 0 whatever the count.
	for (const Case& c : {Case{Mixed, 0, 0}, Case{Mixed, 1, 1}, Case{Mixed, 2, 3}, Case{Mixed, 3, 6},
						  Case{Mixed, 4, 10}, Case{Mixed, 9, 10}, Case{Mixed, -1, 10}, Case{nullptr, 3, 0},
						  Case{"", -1, 0}})
		EXPECT_EQ(String::CharsToBytes(c.text, c.count), c.bytes) << (c.text ? c.text : "null") << " " << c.count;

	struct Index {
		const char* text;
		Int32 pos;
		Int32 offset;
	};
	// Position 4, just past the last character of Mixed, is refused with -1. Position 0 of an
	// empty or null text is accepted as offset 0, so a caller cannot take 0 to mean that a
	// character is there.
	for (const Index& c : {Index{Mixed, 0, 0}, Index{Mixed, 2, 3}, Index{Mixed, 3, 6}, Index{Mixed, 4, -1},
						   Index{Mixed, -1, -1}, Index{nullptr, 0, 0}, Index{nullptr, 1, -1}, Index{"", 0, 0},
						   Index{"", 1, -1}})
		EXPECT_EQ(String::CharIndex(c.text, c.pos), c.offset) << (c.text ? c.text : "null") << " " << c.pos;

	// The count limits how far the texts are compared: the first two characters agree, the third
	// does not. When both texts end together before the count is used up they are equal ("ab" for
	// 5), but one ending earlier makes them differ.
	EXPECT_TRUE(String::EqualChars("a€b", "a€c", 2));
	EXPECT_FALSE(String::EqualChars("a€b", "a€c", 3));
	EXPECT_FALSE(String::EqualChars("ab", "abc", 3));
	EXPECT_TRUE(String::EqualChars("ab", "ab", 5));
	EXPECT_FALSE(String::EqualChars("é", "\xC3", 1)) << "a lone lead byte is not the whole character";

	EXPECT_TRUE(String::IsAlphaNumeric("_"));
	EXPECT_TRUE(String::IsAlphaNumeric("é"));
	EXPECT_TRUE(String::IsAlphaNumeric("7"));
	EXPECT_FALSE(String::IsAlphaNumeric("-"));
	EXPECT_FALSE(String::IsAlphaNumeric(""));
}

TEST_F(StringTest, MeasuresOfAMultiByteText)
{
	const String text(Mixed);
	EXPECT_EQ(text.Length(), 4);
	EXPECT_EQ(text.ByteLength(), 10);
	// An argument to ByteLength is a number of characters, one to CharCount a number of bytes. €
	// starts at byte 3, so four bytes already count it as the third character although it ends at
	// byte 6.
	EXPECT_EQ(text.ByteLength(3), 6);
	EXPECT_EQ(text.CharCount(), 4);
	EXPECT_EQ(text.CharCount(2), 2) << "é begins within the first two bytes";
	EXPECT_EQ(text.CharCount(4), 3);
	EXPECT_EQ(text.CharCount(0), 0);

	const String empty;
	EXPECT_TRUE(empty.IsEmpty());
	EXPECT_EQ(empty.Length(), 0);
	EXPECT_EQ(empty.Capacity(), 0);
	EXPECT_STREQ(empty.CStr(), "");
	EXPECT_EQ(empty.CStr(), String::EmptyText);
	EXPECT_STREQ(String::LineEnd, "\r\n");
	EXPECT_STREQ(String::WhiteSpace, " \t\r\n");
}

// ---- Construction and access ----

TEST_F(StringTest, ConstructorsTakeCharactersAndClip)
{
	EXPECT_EQ(String::FromChars(Mixed, 2), "aé");
	EXPECT_EQ(String::FromChars(Mixed, 0), "");
	EXPECT_EQ(String::FromChars(Mixed, 99), Mixed);
	EXPECT_EQ(String::FromChars(Mixed, -1), Mixed);
	EXPECT_EQ(String(nullptr), "");

	const String text(Mixed);
	struct Case {
		Int32 pos;
		Int32 count;
		const char* expected;
	};
	// A count of -1 or one too large runs to the end of the text. A start at or past the end, or a
	// negative start, gives an empty text and no exception, unlike At, which throws.
	for (const Case& c : {Case{1, 2, "é€"}, Case{2, -1, "€😀"}, Case{3, 9, "😀"}, Case{0, 0, ""}, Case{4, 1, ""},
						  Case{9, 1, ""}, Case{-1, 2, ""}}) {
		EXPECT_EQ(String(text, c.pos, c.count), c.expected) << c.pos << " " << c.count;
		EXPECT_EQ(text.SubString(c.pos, c.count), c.expected) << c.pos << " " << c.count;
	}

	EXPECT_EQ(String(3, '\t'), "\t\t\t");
	EXPECT_TRUE(String(0, 'x').IsEmpty());
	EXPECT_TRUE(String(-4, 'x').IsEmpty());
}

// A byte range of a text, or a fixed field that need not be terminated, cut after every byte:
// texts of 1-, 2-, 3- and 4-byte characters give the whole characters within the bytes and never
// a byte past them (the field is a block of exactly its size, so a read past it is caught).
TEST_F(StringTest, FromBytesKeepsTheWholeCharactersWithinTheBytes)
{
	struct Case {
		const char* text;
		std::vector<std::size_t> starts;  // byte offsets where characters start, then the end
	};
	// The offsets are running sums of the character sizes: "€木鉄°x" has sizes 3, 3, 3, 2 and 1,
	// hence 0, 3, 6, 9, 11, 12. The last entry has to be the byte length, or the uncut text would
	// be expected to lose its last character.
	const Case cases[] = {
		{"abcd", {0, 1, 2, 3, 4}},
		{"éèüß", {0, 2, 4, 6, 8}},
		{"€木鉄°x", {0, 3, 6, 9, 11, 12}},
		{"😀🎉a𝄞", {0, 4, 8, 9, 13}},
		{"aé€😀", {0, 1, 3, 6, 10}},
	};
	for (const Case& c : cases) {
		const std::string text = c.text;
		for (std::size_t bytes = 0; bytes <= text.size(); ++bytes) {
			SCOPED_TRACE(text + " cut at " + std::to_string(bytes));
			// Ends as the largest character start not beyond the cut. For "aé€😀" cut at 5 the
			// starts 0, 1 and 3 qualify, so 3 bytes, "aé", are expected and the two loose bytes of
			// € are dropped.
			std::size_t whole = 0;
			for (std::size_t start : c.starts)
				if (start <= bytes)
					whole = start;
			// Full and unterminated: a block of exactly the field's bytes.
			std::vector<char> field(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(bytes));
			// An empty vector may give a null data(), which would test the null case instead of a
			// length of zero, so the text itself is passed with 0 bytes.
			const char* at = field.empty() ? text.c_str() : field.data();
			const String cut = String::FromBytes(at, static_cast<Int32>(bytes));
			EXPECT_EQ(std::string(cut.CStr()), text.substr(0, whole));
			String assigned("old");
			assigned.AssignBytes(at, static_cast<Int32>(bytes));
			EXPECT_EQ(assigned, cut);
			// Terminated inside the field: the text ends at its zero byte.
			std::vector<char> terminated(field);
			// The bytes after the zero are filled with 'x' up to one more than the text's length.
			// A read that went on past the terminator would bring those letters into the result.
			// At the full length the zero is the last byte and no filler follows.
			terminated.push_back('\0');
			terminated.resize(text.size() + 1, 'x');
			EXPECT_EQ(String::FromBytes(terminated.data(), static_cast<Int32>(terminated.size())), cut);
		}
	}
	// Bytes that start no character are taken one by one, as every walk takes them; a field of
	// none or a null text gives an empty text.
	EXPECT_EQ(String::FromBytes("a\x80" "b", 3), "a\x80" "b");
	EXPECT_EQ(String::FromBytes("\xC0\xAF", 2), "\xC0\xAF");
	EXPECT_TRUE(String::FromBytes(nullptr, 4).IsEmpty());
	EXPECT_TRUE(String::FromBytes("abc", 0).IsEmpty());
	EXPECT_TRUE(String::FromBytes("abc", -1).IsEmpty());
}

TEST_F(StringTest, AssignmentKeepsTheBlockAndSurvivesItsOwnText)
{
	String text("abcdef");
	const Int32 capacity = text.Capacity();
	text = "xy";
	EXPECT_EQ(text, "xy");
	EXPECT_EQ(text.Capacity(), capacity) << "a block never shrinks";

	text = text;
	EXPECT_EQ(text, "xy");
	// The source now lies in the block being assigned to, and in the next call it starts one byte
	// into it. Freeing or overwriting the block before the source is read would lose the text;
	// "xy" read from its second byte has to leave "y".
	text = text.CStr();
	EXPECT_EQ(text, "xy");
	text.Assign(text.CStr() + 1);
	EXPECT_EQ(text, "y");
	text.AssignBytes("€€€", 7);
	EXPECT_EQ(text, "€€") << "six bytes are two characters, the seventh starts a third";

	String moved(std::move(text));
	EXPECT_EQ(moved, "€€");
	String copy(moved);
	EXPECT_EQ(copy, moved);
	EXPECT_NE(copy.CStr(), moved.CStr()) << "a copy owns a block of its own";
}

TEST_F(StringTest, AtGivesTheFirstByteOfACharacterOrThrows)
{
	String text(Mixed);
	EXPECT_EQ(text.At(0), text.CStr());
	EXPECT_EQ(text.At(2), text.CStr() + 3);
	EXPECT_EQ(text.At(3), text.CStr() + 6);
	// Position 4 equals the length and is refused like 5 and -1. Both the plain and the const
	// overload are checked, and the exception's message is expected to be empty.
	for (Int32 pos : {4, 5, -1}) {
		try {
			(void)text.At(pos);
			ADD_FAILURE() << "no throw at " << pos;
		} catch (const std::out_of_range& e) {
			EXPECT_STREQ(e.what(), "") << pos;
		}
		const String& constant = text;
		EXPECT_THROW((void)constant.At(pos), std::out_of_range);
	}
	*text.At(0) = 'b';
	EXPECT_EQ(text, "bé€😀");

	// Position 0 of an empty text is its terminator.
	const String empty;
	EXPECT_STREQ(empty.At(0), "");
	EXPECT_THROW((void)empty.At(1), std::out_of_range);
}

TEST_F(StringTest, WritingThroughAtThenShorteningIsSeenByLaterEdits)
{
	// The zero written at byte 3 shortens "abcdefg" to "abc" without any call that changes the
	// length. The next append has to find the end afresh: one that relied on a remembered length
	// of 7 would put "x" behind the zero, where it could not be seen.
	String text("abcdef");
	text += "g";
	*text.At(3) = 0;
	text += "x";
	EXPECT_EQ(text, "abcx");
}

// ---- Capacity and growth ----

TEST_F(StringTest, AppendingOneCharacterAtATimeGrowsGeometrically)
{
	String text;
	const Int64 before = BMTest::AllocationCount();
	for (int i = 0; i < 100000; ++i)
		text += static_cast<char>('a' + i % 26);
	const Int64 allocations = BMTest::AllocationCount() - before;
	EXPECT_EQ(text.ByteLength(), 100000);
	// Doubling from a single byte takes 18 blocks to reach 131072, the first power of two that
	// holds 100000 bytes, so 20 leaves a little slack. Growing by a fixed amount would need far
	// more.
	EXPECT_LE(allocations, 20) << "the block at least doubles when it grows";
	// The letters repeat every 26, and 99998 is 26 * 3846 + 2, so the last two are the third and
	// fourth letters.
	EXPECT_EQ(text.SubString(99998), "cd");
}

TEST_F(StringTest, ReserveAndSetByteLengthGiveAtLeastWhatIsAsked)
{
	String text("ab");
	text.Reserve(100);
	EXPECT_GE(text.Capacity(), 100);
	EXPECT_EQ(text, "ab");
	const Int32 capacity = text.Capacity();
	text.Reserve(10);
	EXPECT_EQ(text.Capacity(), capacity) << "a block never shrinks";

	text.SetByteLength(1);
	EXPECT_EQ(text, "a");
	text.SetByteLength(300);
	EXPECT_GE(text.Capacity(), 300);
	EXPECT_EQ(text, "a") << "bytes past the old end are the block's cleared bytes";

	// Writes straight into the block, which is allowed here because the call above gave it room
	// for at least 300 bytes. Setting the length to 5 afterwards cuts the seven letters and ends
	// the text there.
	std::strcpy(text.At(0), "written");
	text.SetByteLength(5);
	EXPECT_EQ(text, "writt");

	text.Clear();
	EXPECT_TRUE(text.IsEmpty());
	EXPECT_GE(text.Capacity(), 300) << "clearing keeps the block";
}

TEST_F(StringTest, ResizeFillsOrCuts)
{
	String text("ab");
	text.Resize(5, '-');
	EXPECT_EQ(text, "ab---");
	text.Resize(1, '-');
	EXPECT_EQ(text, "a");
	// Appending after the cut shows that the text really ends after "a": the new letter has to
	// follow it directly, not stand behind the old dashes.
	text += "z";
	EXPECT_EQ(text, "az");
}

TEST_F(StringTest, EmptyingAStringWithoutABlockAllocatesNothing)
{
	// Taken before the String is built, so an allocation by the default constructor would count as
	// well. The calls that follow ask for no room or have nothing to change, and the capacity has
	// to stay 0 after all of them.
	const Int64 before = BMTest::AllocationCount();
	String text;
	text.Clear();
	text.SetByteLength(0);
	text.Resize(0, 'x');
	text.Reserve(0);
	text.Append("");
	text.Erase(0);
	text.Replace(0, 3, String());
	text.Reverse();
	text.Trim();
	EXPECT_TRUE(text.IsEmpty());
	EXPECT_EQ(text.Capacity(), 0);
	EXPECT_EQ(BMTest::AllocationCount(), before);
}

// ---- Comparison ----

TEST_F(StringTest, CompareSigns)
{
	struct Case {
		const char* a;
		const char* b;
		int sign;
	};
	// The order goes by unsigned byte values: 'Z' (0x5A) comes before 'a' (0x61), and é, whose
	// first byte is 0xC3, after 'z' (0x7A). Comparing plain char where it is signed would turn the
	// é row round. A text that is the start of another sorts before it.
	for (const Case& c : {Case{"", "", 0}, Case{"", "a", -1}, Case{"a", "", 1}, Case{"", " ", -1},
						  Case{"abc", "abc", 0}, Case{"abc", "abd", -1}, Case{"ab", "abc", -1}, Case{"b", "abc", 1},
						  Case{"Z", "a", -1}, Case{"é", "z", 1}}) {
		const Int32 result = String(c.a).Compare(String(c.b));
		// Reduces the result to -1, 0 or 1, because the test relies on the sign of Compare and not
		// on its size.
		EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " vs " << c.b;
		EXPECT_EQ(String(c.a) == String(c.b), c.sign == 0);
		EXPECT_EQ(String(c.a) != c.b, c.sign != 0);
		EXPECT_EQ(String(c.a) < String(c.b), c.sign < 0);
		EXPECT_EQ(String(c.a) > String(c.b), c.sign > 0);
	}
	String cleared("x");
	cleared.Clear();
	EXPECT_EQ(cleared.Compare(String()), 0) << "a cleared block equals no block";
	EXPECT_TRUE(String() == nullptr);
}

// ---- Appending ----

TEST_F(StringTest, AppendForms)
{
	String text("a");
	// The count is in characters: 2 takes € and 😀, seven bytes, and leaves the x.
	text.AppendChars("€😀x", 2);
	EXPECT_EQ(text, "a€😀");
	text.AppendChars("zz", 0);
	text.Append(nullptr);
	text += String("b");
	text += "c";
	text += 'd';
	EXPECT_EQ(text, "a€😀bcd");

	// One character from the low byte of the argument up.
	String chars;
	chars.AppendChar('q');
	chars.AppendChar(0xA9C3);  // bytes C3 A9: é
	chars.AppendChar(0x41);
	chars.AppendChar(0);
	EXPECT_EQ(chars, "qéA");
	String bytes;
	bytes += '\xE2';
	bytes += '\x82';
	bytes += '\xAC';
	EXPECT_EQ(bytes, "€") << "a character can be put together byte by byte";

	String self("ab");
	// Source and target share one block, which may have to grow during the append. The source must
	// still be readable after that: "ab" becomes "abab", and adding its tail "bab" gives
	// "ababbab".
	self += self;
	self += self.CStr() + 1;
	EXPECT_EQ(self, "ababbab");

	EXPECT_EQ(String("x") + String("y"), "xy");
	EXPECT_EQ(String("x") + "é", "xé");
	EXPECT_EQ("é" + String("x"), "éx");
}

// ---- Searches ----

TEST_F(StringTest, EverySearchOnTheEmptyStringGivesMinusOne)
{
	// Runs once for a String with no text given and once for one made from "", so both ways to be
	// empty answer alike.
	for (const String& empty : {String(), String("")}) {
		Int32 pos = 0, end = 0;
		EXPECT_EQ(empty.Find("a"), -1);
		EXPECT_EQ(empty.Find(String("a")), -1);
		EXPECT_EQ(empty.Find(""), -1);
		EXPECT_EQ(empty.FindChar('a'), -1);
		EXPECT_EQ(empty.FindFirstOf("a "), -1);
		EXPECT_EQ(empty.FindFirstNotOf("a "), -1);
		EXPECT_EQ(empty.FindLastOf("a "), -1);
		EXPECT_EQ(empty.FindLastNotOf("a "), -1);
		EXPECT_EQ(empty.FindLast("a"), -1);
		EXPECT_EQ(empty.FindWord("a"), -1);
		EXPECT_FALSE(empty.FindDelimited(pos, end, ","));
	}
}

TEST_F(StringTest, FindCountsCharactersAndNeverMatchesInsideACharacter)
{
	const String text("aé€😀a€b");
	struct Case {
		const char* find;
		Int32 pos;
		Int32 count;
		Int32 expected;
	};
	// The text's characters are a, é, €, 😀, a, €, b at positions 0 to 6. The third value limits
	// the characters taken from the search text: "€bzz" with 2 looks for "€b" and finds it at 5.
	// An empty search text or a count of 0 is not found, and bytes from within é or € match
	// nothing.
	for (const Case& c : {Case{"€", 0, -1, 2}, Case{"€", 3, -1, 5}, Case{"€", 6, -1, -1}, Case{"a", 1, -1, 4},
						  Case{"😀a", 0, -1, 3}, Case{"€bzz", 0, 2, 5}, Case{"b", 6, -1, 6}, Case{"b", 7, -1, -1},
						  Case{"b", 99, -1, -1}, Case{"", 0, -1, -1}, Case{"€", 0, 0, -1}, Case{"\xA9", 0, -1, -1},
						  Case{"\xE2\x82", 0, -1, -1}, Case{"aé€😀a€bc", 0, -1, -1}})
		EXPECT_EQ(text.Find(c.find, c.pos, c.count), c.expected) << c.find << " from " << c.pos;

	EXPECT_EQ(text.Find(String("€b")), 5);
	EXPECT_EQ(text.FindChar('b'), 6);
	EXPECT_EQ(text.FindChar('\xC3'), -1) << "a lead byte alone is not é";
}

TEST_F(StringTest, SetSearchesForwardAndBackward)
{
	// The characters stand at 0 to 8: two spaces, a, é, a space, b, € and two spaces. For the
	// backward searches pos is where the search starts, so from 5 the € at 6 is out of reach and é
	// at 3 is found. A start at the length, 9, is not pulled back to the last character.
	const String text("  aé b€  ");
	EXPECT_EQ(text.FindFirstOf("é€"), 3);
	EXPECT_EQ(text.FindFirstOf("é€", 4), 6);
	EXPECT_EQ(text.FindFirstOf("é€", 9), -1) << "pos not below the length";
	EXPECT_EQ(text.FindFirstOf(""), -1);
	EXPECT_EQ(text.FindFirstNotOf(" "), 2);
	EXPECT_EQ(text.FindFirstNotOf(" aé", 2), 5);
	EXPECT_EQ(text.FindLastOf("é€"), 6);
	EXPECT_EQ(text.FindLastOf("é€", 5), 3);
	EXPECT_EQ(text.FindLastOf("é€", 2), -1);
	EXPECT_EQ(text.FindLastOf("é€", 9), -1) << "pos not below the length";
	EXPECT_EQ(text.FindLastNotOf(" "), 6);
	EXPECT_EQ(text.FindLastNotOf(" ", 1), -1);
	EXPECT_EQ(text.FindLastNotOf(String(" €")), 5);
	EXPECT_EQ(String("€").FindFirstOf("\xE2"), -1) << "a set's lone lead byte is not the character";
}

TEST_F(StringTest, FindLastAndFindWord)
{
	const String text("ab€ab€ab");
	struct Case {
		const char* find;
		Int32 pos;
		Int32 expected;
	};
	// "ab" starts at 0, 3 and 6. The position is the last place a match may start, not where it
	// must end, so 3 still finds the match covering 3 and 4, while 2 falls back to 0. A value of
	// -1 sets no limit.
	for (const Case& c : {Case{"ab", -1, 6}, Case{"ab", 5, 3}, Case{"ab", 3, 3}, Case{"ab", 2, 0}, Case{"ab", 7, 6},
						  Case{"b€a", -1, 4}, Case{"ab€ab€abc", -1, -1}, Case{"x", -1, -1}})
		EXPECT_EQ(text.FindLast(c.find, c.pos), c.expected) << c.find << " at or before " << c.pos;
	EXPECT_EQ(text.FindLast("abz", -1, 2), 6);

	// A match counts when neither neighbour is alphanumeric in the sense of IsAlphaNumeric, which
	// includes '_' and é. So "cat_cat", "scat" and "caté" are passed over, while the full stop and
	// the hyphen let the matches at 13 and 20 stand.
	const String words("cat_cat scat cat. é-cat caté cat");
	EXPECT_EQ(words.FindWord("cat"), 13);
	EXPECT_EQ(words.FindWord("cat", 14), 20);
	EXPECT_EQ(words.FindWord("cat", 21), 29);
	EXPECT_EQ(words.FindWord("cat", 30), -1);
	EXPECT_EQ(String("cat").FindWord("cat"), 0);
}

TEST_F(StringTest, FindDelimitedFindsAPairOfTheSameDelimiter)
{
	const String text("x'é'y\"z\"");
	Int32 pos = 0, end = 0;
	ASSERT_TRUE(text.FindDelimited(pos, end, "'\""));
	// On success pos is the first character inside the pair and end is the closing delimiter
	// itself.
	EXPECT_EQ(pos, 2);
	EXPECT_EQ(end, 3);
	// The next search has to start behind the closing quote, or that quote would be considered as
	// the opening of another pair.
	pos = end + 1;
	ASSERT_TRUE(text.FindDelimited(pos, end, "'\""));
	EXPECT_EQ(pos, 6);
	EXPECT_EQ(end, 7);

	// An opening delimiter without its partner gives false and sets end to -1. With no delimiter
	// in the text at all, pos keeps its value.
	pos = 0;
	EXPECT_FALSE(String("a'b").FindDelimited(pos, end, "'"));
	EXPECT_EQ(end, -1);
	pos = 0;
	EXPECT_FALSE(String("ab").FindDelimited(pos, end, "'"));
	EXPECT_EQ(pos, 0);
}

// ---- Editing ----

TEST_F(StringTest, ReplaceInsertAndEraseKeepCharactersWhole)
{
	struct Case {
		Int32 pos;
		Int32 count;
		const char* other;
		Int32 otherPos;
		Int32 otherCount;
		const char* expected;
	};
	// A start past the end or a negative one appends, as the rows with 4, 9 and -1 show; this
	// differs from SubString, where a negative start gives nothing. The last two numbers choose
	// the part of the other text: in the final row 1 and 5 pick the 😀 alone, since the count is
	// clipped.
	for (const Case& c : {
			 Case{1, 2, "xy", 0, -1, "axy😀"},
			 Case{0, 0, "😀", 0, -1, "😀aé€😀"},
			 Case{3, -1, "é€", 1, -1, "aé€€"},
			 Case{2, 99, "", 0, -1, "aé"},
			 Case{4, 1, "z", 0, -1, "aé€😀z"},
			 Case{9, 1, "z", 0, -1, "aé€😀z"},
			 Case{-1, 0, "€z", 1, 1, "aé€😀z"},
			 Case{1, 1, "€😀", 1, 5, "a😀€😀"},
		 }) {
		String text(Mixed);
		text.Replace(c.pos, c.count, String(c.other), c.otherPos, c.otherCount);
		EXPECT_EQ(text, c.expected) << c.pos << " " << c.count << " " << c.other;
	}

	String text(Mixed);
	text.Insert(2, String("--"));
	EXPECT_EQ(text, "aé--€😀");
	text.Erase(1, 3);
	EXPECT_EQ(text, "a€😀");
	text.Erase(9);
	EXPECT_EQ(text, "a€😀") << "erasing past the end changes nothing";
	text.Erase(1);
	EXPECT_EQ(text, "a");

	String self("abc");
	// The text is its own replacement, so it has to be read as it was before the edit: a, then the
	// whole "abc", then c. The insert below takes the characters from position 3 on, "cc", and
	// puts them in front.
	self.Replace(1, 1, self);
	EXPECT_EQ(self, "aabcc");
	self.Insert(0, self, 3);
	EXPECT_EQ(self, "ccaabcc");
}

TEST_F(StringTest, ReplaceAllAndReplaceEach)
{
	struct Case {
		const char* text;
		const char* find;
		const char* with;
		Int32 count;
		const char* expected;
	};
	// The search goes on behind the text it put in, so replacing "a" by "aa" ends after three
	// replacements. Matches do not overlap: "aaaa" holds "aa" twice. The last byte of € is no
	// match, since it lies inside a character.
	for (const Case& c : {Case{"$1 and $1", "$1", "layer €", 2, "layer € and layer €"},
						  Case{"aaa", "a", "aa", 3, "aaaaaa"}, Case{"aaaa", "aa", "b", 2, "bb"},
						  Case{"abc", "x", "y", 0, "abc"}, Case{"abc", "", "y", 0, "abc"}, Case{"", "a", "b", 0, ""},
						  Case{"é€é", "é", "", 2, "€"}, Case{"€", "\xAC", "x", 0, "€"}}) {
		String text(c.text);
		EXPECT_EQ(text.ReplaceAll(String(c.find), String(c.with)), c.count) << c.text;
		EXPECT_EQ(text, c.expected) << c.text;
	}

	String self("ab");
	self.ReplaceAll(String("b"), self);
	EXPECT_EQ(self, "aab");

	// The search text is a set here: each character found in it is replaced by itself, so the
	// neighbouring ';' and '€' give two replacements, four in all with the two commas.
	String each("a,b;€,");
	EXPECT_EQ(each.ReplaceEach(",;€", String("--")), 4);
	EXPECT_EQ(each, "a--b------");
	String none("abc");
	EXPECT_EQ(none.ReplaceEach("", String("x")), 0);
	EXPECT_EQ(none.ReplaceEach("é", String("x")), 0);
	EXPECT_EQ(none, "abc");
	String shrink("é.é.é");
	EXPECT_EQ(shrink.ReplaceEach("é", String()), 3);
	EXPECT_EQ(shrink, "..");
}

TEST_F(StringTest, ReverseKeepsMultiByteCharactersWhole)
{
	for (const auto& c : std::vector<std::pair<const char*, const char*>>{
			 {"aé€😀", "😀€éa"}, {"é", "é"}, {"ab", "ba"}, {"😀😀x", "x😀😀"}, {"", ""}}) {
		String text(c.first);
		text.Reverse();
		EXPECT_EQ(text, c.second) << c.first;
	}
}

TEST_F(StringTest, TrimRemovesSetCharactersFromEitherEnd)
{
	struct Case {
		const char* text;
		const char* set;
		bool leading;
		bool trailing;
		const char* expected;
	};
	// With both flags off or an empty set the text stays as it is. The set is matched by whole
	// characters, so "€" removes the three bytes of each € together.
	for (const Case& c : {Case{" \t a b \r\n", String::WhiteSpace, true, true, "a b"},
						  Case{"  a  ", " ", true, false, "a  "}, Case{"  a  ", " ", false, true, "  a"},
						  Case{"  a  ", " ", false, false, "  a  "}, Case{"    ", " ", true, true, ""},
						  Case{"    ", " ", false, true, ""}, Case{"€€é€€", "€", true, true, "é"},
						  Case{"abc", "", true, true, "abc"}}) {
		String text(c.text);
		text.Trim(c.set, c.leading, c.trailing);
		EXPECT_EQ(text, c.expected) << "'" << c.text << "'";
	}
	String around("  a ");
	// The last argument takes the place of what was trimmed, once at each end: the two leading
	// spaces become one quote, as does the single trailing one.
	around.Trim(String::WhiteSpace, true, true, String("\""));
	EXPECT_EQ(around, "\"a\"");
}

TEST_F(StringTest, PadLeftAndPadRight)
{
	struct Case {
		const char* text;
		Int32 width;
		const char* pad;
		bool left;
		bool result;
		const char* expected;
	};
	// The padding is a repeated pattern that is whole next to the text and cut at its far end:
	// three places filled from "ab" give "bab" on the left and "aba" on the right. A width equal
	// to the length succeeds with no change; a smaller width, or an empty pattern when places are
	// missing, answers false and leaves the text alone.
	for (const Case& c : {Case{"x", 5, "ab", true, true, "ababx"}, Case{"x", 4, "ab", true, true, "babx"},
						  Case{"x", 4, "ab", false, true, "xaba"}, Case{"x", 5, "ab", false, true, "xabab"},
						  Case{"ab", 1, " ", true, false, "ab"}, Case{"ab", 1, " ", false, false, "ab"},
						  Case{"ab", 2, " ", true, true, "ab"}, Case{"", 3, "é€", true, true, "€é€"},
						  Case{"", 3, "é€", false, true, "é€é"}, Case{"x", 5, "", true, false, "x"},
						  Case{"x", 5, "", false, false, "x"}, Case{"x", -2, "a", true, false, "x"}}) {
		String text(c.text);
		const bool result = c.left ? text.PadLeft(c.width, String(c.pad)) : text.PadRight(c.width, String(c.pad));
		EXPECT_EQ(result, c.result) << c.text << " " << c.width << " " << c.pad << " " << c.left;
		EXPECT_EQ(text, c.expected) << c.text << " " << c.width << " " << c.pad << " " << c.left;
	}
	String self("ab");
	// Three places are filled from the text's own old value, "bab" before "ab", so the pattern
	// must be kept until the padding is done.
	EXPECT_TRUE(self.PadLeft(5, self));
	EXPECT_EQ(self, "babab");
}

TEST_F(StringTest, CaseConversionReturnsACopy)
{
	const String text("Grüße, Ωmega!");
	EXPECT_EQ(text.ToUpper(), "GRÜßE, ΩMEGA!") << "ß has no one-character upper case";
	EXPECT_EQ(text.ToLower(), "grüße, ωmega!");
	EXPECT_EQ(text, "Grüße, Ωmega!");
	EXPECT_TRUE(String().ToUpper().IsEmpty());
}

TEST_F(StringTest, SplitKeepsEmptyPieces)
{
	struct Case {
		const char* text;
		const char* separator;
		std::vector<std::string> pieces;
	};
	// There is one piece more than there are separators, so a separator at the end adds an empty
	// piece and an empty text gives one empty piece. An empty separator splits nothing. Separators
	// match whole characters, so the second byte of é does not split it.
	for (const Case& c : {Case{"a,b,", ",", {"a", "b", ""}}, Case{",", ",", {"", ""}}, Case{"", ",", {""}},
						  Case{"a,b", "", {"a,b"}}, Case{"a€€b€€", "€€", {"a", "b", ""}}, Case{"é", "\xA9", {"é"}},
						  Case{"a::b:c", "::", {"a", "b:c"}}}) {
		// The vector starts with an entry of its own, which must be gone from the result.
		std::vector<String> out{String("stale")};
		String(c.text).Split(String(c.separator), out);
		ASSERT_EQ(out.size(), c.pieces.size()) << c.text;
		for (std::size_t i = 0; i < out.size(); ++i)
			EXPECT_EQ(out[i], c.pieces[i].c_str()) << c.text << " piece " << i;
	}
	// The text being split is itself an element of the output vector. It must not be overwritten
	// or moved away before all of its pieces are taken.
	std::vector<String> out{String("a-b")};
	out[0].Split(String("-"), out);
	ASSERT_EQ(out.size(), 2u);
	EXPECT_EQ(out[1], "b");
}

// ---- Conversions ----

TEST_F(StringTest, CopyToACharBufferNeverCutsACharacter)
{
	struct Case {
		const char* text;
		Int32 size;
		const char* expected;
	};
	// The size includes the terminator: "aé…" has 1 + 2 + 3 = 6 bytes and needs 7, so with 6 the
	// whole "…" is left out. A size of -1 sets no limit.
	for (const Case& c : {Case{"aé…", 4, "aé"}, Case{"aé…", 3, "a"}, Case{"aé…", 7, "aé…"}, Case{"aé…", 6, "aé"},
						  Case{"aé…", 1, ""}, Case{"aé…", -1, "aé…"}, Case{"😀", 4, ""}, Case{"😀", 5, "😀"},
						  Case{"", 8, ""}}) {
		char buffer[16];
		std::memset(buffer, '#', sizeof buffer);
		String(c.text).CopyTo(buffer, c.size);
		EXPECT_STREQ(buffer, c.expected) << c.text << " into " << c.size;
		// Index of the first byte behind the terminator, which must still hold the '#' from the
		// fill.
		const std::size_t written = std::strlen(buffer) + 1;
		EXPECT_EQ(buffer[written], '#') << "nothing written past the terminator";
	}
	char untouched[4] = {'#', '#', '#', 0};
	// With a size of 0 there is no room even for a terminator, so nothing is written. The null
	// buffer below has to be ignored; that call has no result to check.
	String("abc").CopyTo(untouched, 0);
	EXPECT_STREQ(untouched, "###");
	String("abc").CopyTo(nullptr, 8);
}

TEST_F(StringTest, UnicodeRoundTrips)
{
	for (const char* text : {"", "plain", Mixed, "Ωμέγα — 漢字 😀!"}) {
		const String narrow(text);
		const GS::UniString unicode = narrow.ToUniString();
		EXPECT_EQ(String(unicode), narrow) << text;
		EXPECT_EQ(unicode, GS::UniString(text));
		String assigned("old");
		assigned = unicode;
		EXPECT_EQ(assigned, text);
	}
	const GS::UniString unicode(u"aé€😀b");
	EXPECT_EQ(String(unicode).Length(), 5);
	// In UTF-16 😀 takes units 3 and 4, so counting units would give the pair alone and leave out
	// the b.
	EXPECT_EQ(String(unicode, 3, 2), "😀b") << "positions count narrow characters";

	GS::UniString part;
	String(Mixed).CopyTo(part, 3);
	EXPECT_EQ(part, GS::UniString(u"aé€"));
	String(Mixed).CopyTo(part);
	EXPECT_EQ(part, GS::UniString(u"aé€😀"));

	EXPECT_EQ(String("dir.txt").ToName(), IO::Name(GS::UniString(u"dir.txt")));
}

TEST_F(StringTest, CopyToUnicodeTerminatesAndNeverSplitsAPair)
{
	struct Case {
		Int32 bytes;
		std::u16string expected;
	};
	// "a😀b": units a, high, low, b.
	for (const Case& c : {Case{2, u""}, Case{3, u""}, Case{4, u"a"}, Case{6, u"a"}, Case{8, u"a😀"}, Case{10, u"a😀b"},
						  Case{64, u"a😀b"}}) {
		UniChar buffer[40];
		std::fill(std::begin(buffer), std::end(buffer), u'#');
		// The room is in bytes, two to a unit, with one unit kept for the terminator. 6 bytes are
		// 3 units: after a and the terminator one is left, too little for the pair, so "a"
		// remains. 8 bytes hold a, the pair and the terminator. An odd byte is unused, so 3 acts
		// like 2.
		String("a😀b").CopyToUnicode(buffer, c.bytes);
		EXPECT_EQ(std::u16string(buffer), c.expected) << c.bytes;
	}
	UniChar untouched[2] = {u'#', 0};
	String("a").CopyToUnicode(untouched, 1);
	EXPECT_EQ(untouched[0], u'#');
	String("a").CopyToUnicode(nullptr, 10);
}

// ---- Allocation failure ----

TEST_F(StringTest, AllocationFailureThrowsBadAllocationAndKeepsTheText)
{
	struct Step {
		const char* name;
		// A plain function pointer is enough because the steps capture nothing and get all they
		// work on as arguments.
		void (*run)(String& text, const String& big, const String& small);
	};
	const Step steps[] = {
		{"append", [](String& s, const String& big, const String&) { s.Append(big.CStr()); }},
		{"append string", [](String& s, const String& big, const String&) { s += big; }},
		{"assign", [](String& s, const String& big, const String&) { s = big; }},
		{"replace", [](String& s, const String& big, const String&) { s.Replace(1, 1, big); }},
		{"replace all", [](String& s, const String& big, const String& b) { s.ReplaceAll(b, big); }},
		{"replace each", [](String& s, const String& big, const String&) { s.ReplaceEach("ab", big); }},
		{"reserve", [](String& s, const String&, const String&) { s.Reserve(1000); }},
		{"set byte length", [](String& s, const String&, const String&) { s.SetByteLength(1000); }},
		{"resize", [](String& s, const String&, const String&) { s.Resize(1000, 'x'); }},
		{"pad", [](String& s, const String&, const String& b) { s.PadLeft(100, b); }},
		{"trim", [](String& s, const String& big, const String&) { s.Trim(" ", true, true, big); }},
		{"trim a character", [](String& s, const String& big, const String&) { s.Trim("a", true, true, big); }},
		{"unicode", [](String& s, const String& big, const String&) { s = big.ToUniString(); }},
	};
	// Both are built before failures are switched on, since they need blocks of their own. At 200
	// bytes the large one cannot fit into the block of "abc".
	const String big(200, 'x');
	const String small("b");
	for (const Step& step : steps) {
		String text("abc");
		const char* const before = text.CStr();
		BMTest::FailAllAllocations(true);
		try {
			step.run(text, big, small);
			ADD_FAILURE() << step.name << " did not throw";
		} catch (const std::bad_alloc& e) {
			// The C++ standard leaves the wording of what() to the implementation, so this pins
			// one exact text.
			EXPECT_STREQ(e.what(), "bad allocation") << step.name;
		}
		// Has to come before the next round, whose text needs a block of its own. Comparing the
		// address afterwards shows that the failed step neither replaced nor freed the old block.
		BMTest::FailAllAllocations(false);
		EXPECT_EQ(text, "abc") << step.name;
		EXPECT_EQ(text.CStr(), before) << step.name << ": the old block stays";
	}

	// Each allocation of a split failing in turn throws and leaves nothing behind (the fixture
	// counts the live blocks).
	const String csv("a,b,c,d");
	for (Int64 n = 1; n <= 4; ++n) {
		std::vector<String> out{String("old")};
		// Armed after the output vector is filled, so that the old entry's block is not counted.
		// The separator is built afterwards, and its allocation is among those that can fail.
		BMTest::FailNthAllocation(n);
		EXPECT_THROW(csv.Split(String(","), out), std::bad_alloc) << n;
		BMTest::ClearFailures();
	}
	BMTest::FailNextAllocation();
	EXPECT_THROW(String("abc"), std::bad_alloc);
}

// ---- Text line length ----

class StringHostTest : public sim::SimHostTest {};

// The replacement entry is a plain function without a fixture to store into, so what it receives
// is kept here for the test to read.
TextLineLengthRecord lastRecord;
double lastLength;

GSErrCode RecordingEnvironment(UInt32 selector, void* record, void* second)
{
	EXPECT_EQ(selector, FourCharCode("GTLL"));
	// Copied, not kept as a pointer, because the test looks at it after the call has returned. The
	// length is likewise saved before the answer overwrites it.
	lastRecord = *static_cast<TextLineLengthRecord*>(record);
	lastLength = *static_cast<double*>(second);
	*static_cast<double*>(second) = 12.5;
	return NoError;
}

TEST_F(StringHostTest, TextLineLengthAsksTheHost)
{
	const test::FakeTextElement element(7, 3, 2.0, 0.25);
	const String text("aé€");
	// Three characters at 0.25 each, times the simulated host's factor; the text's six bytes do
	// not enter into it.
	EXPECT_DOUBLE_EQ(text.GetTextLineLength(element, 1), 3 * 0.25 * sim::SimHost::TextLineLengthFactor);
	EXPECT_EQ(host_.CountCalls("Environment GTLL"), 1u);

	EXPECT_EQ(String().GetTextLineLength(element, 1), 0.0);
	EXPECT_EQ(host_.CountCalls("Environment GTLL"), 1u) << "an empty text is not measured";

	// An error from the host gives a length of 0.0, the same answer as for an empty text.
	host_.FailEnvironment(FourCharCode("GTLL"), HostErrBadParameters);
	EXPECT_EQ(text.GetTextLineLength(element, 1), 0.0);
	host_.ClearFailures();

	host_.Table().Environment = RecordingEnvironment;
	// The two bytes of the flag differ, so the record's full value, 0x0102, can be told from its
	// low byte, 0x02. The 12.5 is the recording function's answer passed back unchanged.
	EXPECT_EQ(text.GetTextLineLength(element, 0x0102), 12.5);
	EXPECT_EQ(lastLength, 0.0) << "the host is given a cleared result";
	EXPECT_EQ(lastRecord.flag, 0x0102);
	EXPECT_EQ(lastRecord.flagByte, 0x02);
	EXPECT_EQ(lastRecord.fontIndex, 7);
	EXPECT_EQ(lastRecord.style, 3);
	EXPECT_EQ(lastRecord.measure1, 2.0);
	EXPECT_EQ(lastRecord.measure2, 0.25);
	// Both sides are pointers, so this compares addresses: the host is handed the String's own
	// characters and not a copy.
	EXPECT_EQ(lastRecord.text, text.CStr());

	host_.Table().Environment = nullptr;
	EXPECT_EQ(text.GetTextLineLength(element, 1), 0.0) << "a missing entry answers an error";
	host_.RestoreTable();
}

}  // namespace

}  // namespace string_test
}  // namespace
