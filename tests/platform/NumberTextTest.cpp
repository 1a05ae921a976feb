// The dialog manager's number text: what each format writes, what it reads, and that every text
// written with a format reads back to the same number with it.
#include "platform/dg/NumberText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {
namespace number_text_test {

namespace {

// Returns a std::string because the buffer ends with the call. A refused write is reported with
// EXPECT_TRUE, since gtest's ASSERT macros cannot be used in a function that returns a value.
std::string Write(double value, Int16 format)
{
	char text[DGNumberTextSize];
	EXPECT_TRUE(DGDoubleToString(value, format, text, sizeof text)) << value << " format " << format;
	return text;
}

std::string WriteLong(Int32 value, Int16 format)
{
	char text[DGNumberTextSize];
	EXPECT_TRUE(DGLongToString(value, format, text, sizeof text)) << value << " format " << format;
	return text;
}

} // namespace

TEST(NumberText, WritesPlainCLocaleText)
{
	struct Case {
		double value;
		Int16 format;
		const char* text;
	};
	// -0.0 and 0.0 both give "0", so the sign of a zero is lost. In the long format 1e20 lies
	// above INT32_MAX and ends at that limit, while NaN has no nearer limit and gives "0".
	const Case cases[] = {
		{2.5, DGRealFormat, "2.5"},
		{0.1, DGRealFormat, "0.1"},
		{-123.456, DGRealFormat, "-123.456"},
		{1234567.0, DGRealFormat, "1234567"}, // no digit grouping
		{0.0, DGRealFormat, "0"},
		{-0.0, DGRealFormat, "0"},
		{42.0, DGRealFormat, "42"},
		{3.05, DGLengthFormat, "3.05"},
		{2.5, DGLongFormat, "3"}, // rounded half away from zero
		{-2.5, DGLongFormat, "-3"},
		{-2.4, DGLongFormat, "-2"},
		{1e20, DGLongFormat, "2147483647"}, // clamped, never an out-of-range cast
		{-1e20, DGLongFormat, "-2147483648"},
		{std::numeric_limits<double>::quiet_NaN(), DGLongFormat, "0"},
	};
	for (const Case& c : cases)
		EXPECT_EQ(Write(c.value, c.format), c.text) << c.value << " format " << c.format;

	// An integer has the same digits in all three formats. INT32_MIN is included because its
	// magnitude does not fit an Int32, so its digits cannot be made by simply negating the value.
	for (Int16 format : {DGRealFormat, DGLengthFormat, DGLongFormat}) {
		EXPECT_EQ(WriteLong(42, format), "42");
		EXPECT_EQ(WriteLong(-7, format), "-7");
		EXPECT_EQ(WriteLong(INT32_MIN, format), "-2147483648");
	}
}

TEST(NumberText, EveryRealTextReadsBackToTheSameDouble)
{
	// The list strains digit count and range: 0.30000000000000004 needs all its 17 digits.
	// 9007199254740993 is 2^53 + 1, which a double cannot hold, so the literal is already rounded
	// to 9007199254740992 and that is what must come back.
	const double values[] = {0.0, 1.0, -1.0, 0.1, 2.46, 1.0 / 3.0, -2.0 / 3.0, 1e-300, 1e300, DBL_MAX, -DBL_MAX,
							 DBL_MIN, std::numeric_limits<double>::denorm_min(), 123456789.125, 1e15 + 0.5,
							 9007199254740993.0, 0.30000000000000004, 3.28083989501312, 39.37007874015748};
	for (Int16 format : {DGRealFormat, DGLengthFormat}) {
		for (double value : values) {
			const std::string text = Write(value, format);
			// No value in the list is -99, so a reader that reports success without storing a
			// number is caught.
			double back = -99.0;
			ASSERT_TRUE(DGStringToDouble(text.c_str(), format, &back)) << text;
			EXPECT_EQ(back, value) << text; // bit for bit, not within a tolerance
		}
	}
	for (Int32 value : {0, 1, -1, 42, 1000000, INT32_MAX, INT32_MIN}) {
		for (Int16 format : {DGRealFormat, DGLengthFormat, DGLongFormat}) {
			const std::string text = WriteLong(value, format);
			double back = -99.0;
			ASSERT_TRUE(DGStringToDouble(text.c_str(), format, &back)) << text;
			EXPECT_EQ(back, double(value)) << text;
		}
	}
}

TEST(NumberText, ReadsWholeTextsOnly)
{
	struct Case {
		const char* text;
		Int16 format;
		bool ok;
		double value;
	};
	// The long format takes whole numbers within Int32 only: 2147483647 passes, 2147483648 is one
	// too many, and "1e3" is refused although the real format reads it as 1000.
	const Case cases[] = {
		{"2.5", DGRealFormat, true, 2.5},
		{"  2.5\t", DGRealFormat, true, 2.5},
		{"+3", DGRealFormat, true, 3.0},
		{"-0.125", DGLengthFormat, true, -0.125},
		{"1e3", DGRealFormat, true, 1000.0},
		{".5", DGRealFormat, true, 0.5},
		{"2,5", DGRealFormat, false, 0},   // C locale: a comma is no decimal mark
		{"1 000", DGRealFormat, false, 0}, // no digit grouping
		{"12abc", DGRealFormat, false, 0},
		{"abc", DGRealFormat, false, 0},
		{"", DGRealFormat, false, 0},
		{"   ", DGRealFormat, false, 0},
		{"+", DGRealFormat, false, 0},
		{"+-1", DGRealFormat, false, 0},
		{"--1", DGRealFormat, false, 0},
		{"1e999", DGRealFormat, false, 0}, // out of range
		{"42", DGLongFormat, true, 42.0},
		{" -2147483648 ", DGLongFormat, true, -2147483648.0},
		{"2147483647", DGLongFormat, true, 2147483647.0},
		{"2147483648", DGLongFormat, false, 0},
		{"2.5", DGLongFormat, false, 0},
		{"1e3", DGLongFormat, false, 0},
		{"42", 99, false, 0}, // unknown format
	};
	for (const Case& c : cases) {
		// A refused text must leave the caller's number untouched, so -99 has to survive each
		// failing case.
		double value = -99.0;
		EXPECT_EQ(DGStringToDouble(c.text, c.format, &value), c.ok) << '"' << c.text << '"';
		EXPECT_EQ(value, c.ok ? c.value : -99.0) << '"' << c.text << '"';
	}
	double value = 0;
	EXPECT_FALSE(DGStringToDouble(nullptr, DGRealFormat, &value));
	EXPECT_FALSE(DGStringToDouble("1", DGRealFormat, nullptr));
}

TEST(NumberText, RefusesUnknownFormatsAndShortBuffers)
{
	// The junk shows that a refusal really empties the buffer.
	char text[DGNumberTextSize] = "junk";
	EXPECT_FALSE(DGDoubleToString(1.0, 99, text, sizeof text));
	EXPECT_STREQ(text, "");
	std::strcpy(text, "junk");
	EXPECT_FALSE(DGLongToString(1, 0, text, sizeof text));
	EXPECT_STREQ(text, "");

	// "-123.456" needs 9 bytes with its terminator.
	char small[9];
	EXPECT_TRUE(DGDoubleToString(-123.456, DGRealFormat, small, 9));
	EXPECT_STREQ(small, "-123.456");
	// The eight characters leave no room for the terminator. The array itself has 9 bytes; only
	// the size passed is smaller.
	EXPECT_FALSE(DGDoubleToString(-123.456, DGRealFormat, small, 8));
	EXPECT_STREQ(small, "");
	// Written as a subtraction because 2147483648 does not fit a 32-bit int. The text has 11
	// characters and needs 12 bytes, more than the 9 given.
	EXPECT_FALSE(DGLongToString(-2147483647 - 1, DGLongFormat, small, 9));
	EXPECT_STREQ(small, "");

	// With no buffer, or no room for even a terminator, nothing can be emptied and only the result
	// tells of the refusal.
	EXPECT_FALSE(DGDoubleToString(1.0, DGRealFormat, nullptr, 10));
	EXPECT_FALSE(DGLongToString(1, DGLongFormat, text, 0));

	// The longest texts the formats write fit the advertised size.
	for (double value : {-DBL_MAX, -DBL_MIN, -std::numeric_limits<double>::denorm_min(), -1.0 / 3.0})
		EXPECT_LT(Write(value, DGRealFormat).size(), size_t(DGNumberTextSize));
}

}  // namespace number_text_test
}  // namespace
