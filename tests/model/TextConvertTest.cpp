/*
 * Checks how integers, booleans and doubles turn into text, and how a text table looks up its
 * columns and search keys. The conversion tests go through the helper Text, which hands ToText a
 * string that already has content, so an expected value matches only when the old content is
 * replaced. One test swaps the process locale and puts it back, because later tests in the same
 * process share it.
 */
#include <cmath>
#include <limits>
#include <locale>

#include <gtest/gtest.h>

#include "framework/core/text/String.h"
#include "framework/model/text/TextConvert.h"
#include "framework/model/text/TextDatabase.h"
#include "sim/host/session/SimHostFixture.h"

namespace {
namespace text_convert_test {

using morvanix::String;
using morvanix::TextConvert;

namespace {

class TextConvertTest : public sim::MemoryCheckedTest {};

template <typename T>
std::string Text(T value)
{
	String text("previous text");
	TextConvert::ToText(value, text);
	return text.CStr();
}

TEST_F(TextConvertTest, IntegersAndBooleansAreDecimal)
{
	EXPECT_EQ(Text(true), "1");
	EXPECT_EQ(Text(false), "0");
	EXPECT_EQ(Text(Int32(0)), "0");
	EXPECT_EQ(Text(Int32(-42)), "-42");
	EXPECT_EQ(Text(std::numeric_limits<Int32>::min()), "-2147483648");
	EXPECT_EQ(Text(std::numeric_limits<Int32>::max()), "2147483647");
	EXPECT_EQ(Text(UInt32(4294967295u)), "4294967295");
}

TEST_F(TextConvertTest, DoublesInTheStreamsDefaultFormat)
{
	struct Case {
		double value;
		const char* text;
	};
	// Six significant digits are kept and trailing zeros dropped: 1.0 / 3.0 gives 0.333333, and
	// 1234567 rounds to 1.23457e+06. The exponent form starts at 1000000 and again below 0.0001.
	for (const Case& c : {Case{2.5, "2.5"}, Case{3.0, "3"}, Case{-0.125, "-0.125"}, Case{1.0 / 3.0, "0.333333"},
						  Case{0.0001, "0.0001"}, Case{0.00001, "1e-05"}, Case{999999.0, "999999"},
						  Case{1000000.0, "1e+06"}, Case{1234567.0, "1.23457e+06"}, Case{0.0, "0"}})
		EXPECT_EQ(Text(c.value), c.text) << c.value;
	EXPECT_EQ(Text(std::numeric_limits<double>::infinity()), "inf");
	EXPECT_EQ(Text(std::nan("")), "nan");
}

// A process locale with a decimal comma and grouped thousands.
struct GroupingPunctuation : std::numpunct<char> {
	char do_decimal_point() const override { return ','; }
	char do_thousands_sep() const override { return '.'; }
	// Groups of three digits: a stream using this locale would write 1234567 as 1.234.567.
	std::string do_grouping() const override { return "\3"; }
};

TEST_F(TextConvertTest, TheProcessLocaleDoesNotChangeTheText)
{
	// The new locale owns the facet and deletes it with its last copy, so no delete is needed.
	const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new GroupingPunctuation));
	const std::string integer = Text(Int32(1234567));
	const std::string real = Text(2.5);
	std::locale::global(previous);
	EXPECT_EQ(integer, "1234567");
	EXPECT_EQ(real, "2.5");
}

}  // namespace

TEST(TextTableKeyTest, KeyFieldsMatchWithOrWithoutCase)
{
	auto* key = new morvanix::TextRecord;
	for (const char* name : {"Code", "Title", "NOTE"})
		key->Append(new morvanix::TextField(morvanix::String(name)));
	morvanix::TextDatabase table;
	table.SetHeader(key);
	EXPECT_EQ(table.FindColumn(morvanix::String("title"), false), 1);
	EXPECT_EQ(table.FindColumn(morvanix::String("title"), true), -1);
	EXPECT_EQ(table.FindColumn(morvanix::String("NOTE"), true), 2);
	EXPECT_EQ(morvanix::TextDatabase().FindColumn(morvanix::String("Code"), false), -1);

	Int32 counter = 9;
	// The counter starts at 9 to show that the constructor sets it to 0; the match then raises it
	// to 1, with ABC and abc taken as equal.
	morvanix::TextDatabase::SearchKey search(morvanix::String("ABC"), &counter, 0);
	EXPECT_EQ(counter, 0);
	EXPECT_TRUE(search.Matches(morvanix::TextField(morvanix::String("abc"))));
	EXPECT_EQ(counter, 1);
}

}  // namespace text_convert_test
}  // namespace
