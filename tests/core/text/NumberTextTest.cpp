// Numbers as text and back: String's number constructors, the parse records (checked against a
// real string stream), the working units and the area and volume texts in feet.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <sstream>
#include <string>

#include "framework/core/text/ParsedNumbers.h"
#include "framework/core/text/String.h"
#include "framework/core/host/WorkingUnits.h"
#include "framework/model/elements/GuidOperations.h"
#include "platform/api/HostApi.h"
#include "platform/api/ProjectInfoRecord.h"
#include "platform/gsroot/Guid.h"
#include "sim/host/session/SimHostFixture.h"
#include "tests/core/text/StringTestSupport.h"

namespace {
namespace number_text_test {

using morvanix::String;

namespace {

// ---------------------------------------------------------------------------------------------
// Number to text

struct TextCase {
	const char* what;
	// Built while the table is initialised, so each row runs one constructor and the loop has only
	// to compare.
	String text;
	const char* expected;
};

TEST(NumberText, ConstructorsWriteTheNumbers)
{
	// The casts choose the constructor: a double as second argument is a rounding step, an Int16 a
	// dialog format. For 2.46 to 0.1, 24.6 + 0.5 is floored to 25 and gives 2.5. For -2.46, -24.6
	// + 0.5 is floored to -25 and gives -2.5. A step of 0 leaves the number unrounded.
	const TextCase cases[] = {
		{"true", String(true), "1"},
		{"false", String(false), "0"},
		{"short", String(Int16(-32768)), "-32768"},
		{"unsigned short", String(UInt16(65535)), "65535"},
		{"long", String(Int32(INT32_MIN)), "-2147483648"},
		{"unsigned long", String(UInt32(4294967295u)), "4294967295"},
		{"int64", String(Int64(INT64_MIN)), "-9223372036854775808"},
		{"uint64", String(UInt64(UINT64_MAX)), "18446744073709551615"},
		{"zero", String(Int32(0)), "0"},
		// Rounded to a step: floor(value / step + 0.5) x step.
		{"2.46 to 0.1", String(2.46, 0.1), "2.5"},
		{"2.46 unrounded", String(2.46, 0.0), "2.46"},
		{"-2.46 to 0.1", String(-2.46, 0.1), "-2.5"},
		{"-2.45 to 0.5", String(-2.45, 0.5), "-2.5"},
		{"17 to 5", String(17.0, 5.0), "15"},
		{"17.5 to 5", String(17.5, 5.0), "20"},
		// The stream's general format: six significant digits.
		{"many digits", String(3.14159265358979, 0.0), "3.14159"},
		{"large", String(1234567.0, 0.0), "1.23457e+06"},
		{"small", String(0.0000125, 0.0), "1.25e-05"},
		{"infinite", String(std::numeric_limits<double>::infinity(), 0.0), "inf"},
		// The dialog manager's formats.
		{"real format", String(2.75, Int16(3)), "2.75"},
		{"length format", String(-1.5, Int16(6)), "-1.5"},
		{"integer format rounds", String(2.5, Int16(8)), "3"},
		{"integer format clamps", String(1e12, Int16(8)), "2147483647"},
		{"unknown format", String(2.5, Int16(99)), ""},
		{"long in integer format", String(Int32(-42), Int16(8)), "-42"},
		{"long in unknown format", String(Int32(42), Int16(1)), ""},
	};
	for (const TextCase& c : cases)
		EXPECT_STREQ(c.text.CStr(), c.expected) << c.what;
}

TEST(NumberText, GuidText)
{
	GS::Guid guid;
	morvanix::GenerateGuid(guid);
	const String text(guid);
	EXPECT_EQ(text, morvanix::GuidToString(guid));
	// GuidTextSize is one more than the length of the text, which leaves room for the terminating
	// zero.
	EXPECT_EQ(text.Length(), morvanix::GuidTextSize - 1);
}

// ---------------------------------------------------------------------------------------------
// Area and volume texts

class AreaVolumeText : public sim::SimHostTest {};

TEST_F(AreaVolumeText, InFeetOnlyWithAnOpenProjectInImperialUnits)
{
	struct Case {
		bool projectOpen;
		Int32 lengthUnit;
		double value;
		// Chooses between cubic and square feet when the text is converted.
		bool volume;
		// The rounding step in metric units; 0 means no rounding.
		double step;
		const char* expected;
	};
	// The order of rounding and converting shows in the row with 2.46 and 0.1: it becomes 2.5
	// first, and 2.5 x 10.76391 gives 26.9098. Converting first would give 26.4792 and then 26.5.
	const Case cases[] = {
		{true, 3, 1.0, false, 0.0, "10.7639"},
		{true, 3, 1.0, true, 0.0, "35.3147"},
		{true, 5, 1.0, false, 0.0, "10.7639"},
		{true, 6, 1.0, false, 0.0, "10.7639"},  // inches: still square feet
		{true, 7, 2.0, true, 0.0, "70.6293"},
		{true, 0, 1.0, false, 0.0, "1"},
		{true, 1, 1.0, true, 0.0, "1"},
		{true, 2, 2.5, false, 0.0, "2.5"},
		{true, 9, 1.0, false, 0.0, "10.7639"},  // unknown units count as not metric
		{false, 3, 1.0, false, 0.0, "1"},
		{false, 3, 1.0, true, 0.0, "1"},
		// Rounded in metric units, then converted.
		{true, 3, 2.46, false, 0.1, "26.9098"},
		{true, 0, 2.46, true, 0.1, "2.5"},
	};
	for (const Case& c : cases) {
		// Both preferences are set before the String is built, because its constructor is what
		// asks the host. Every row sets both, so none depends on the row before it.
		host_.Store().Preferences().projectOpen = c.projectOpen;
		host_.Store().Preferences().lengthUnit = c.lengthUnit;
		EXPECT_STREQ(String(c.value, c.volume, c.step).CStr(), c.expected)
			<< "open " << c.projectOpen << ", unit " << c.lengthUnit << ", value " << c.value;
	}
}

TEST_F(AreaVolumeText, HostFailures)
{
	// A unit in feet, so a text of "1" below can only come from the metric fallback.
	host_.Store().Preferences().lengthUnit = 3;
	// Only the host's "no open project" answer means no project.
	host_.FailEnvironment(FourCharCode("PROJ"), HostErrMissing);
	EXPECT_STREQ(String(1.0, false, 0.0).CStr(), "10.7639");
	host_.ClearFailures();
	host_.FailEnvironment(FourCharCode("PROJ"), HostErrNoOpenProject);
	// Emptied here so that the count below covers only the one conversion that follows.
	host_.ClearCallLog();
	EXPECT_STREQ(String(1.0, false, 0.0).CStr(), "1");
	// Without a project the answer is settled, and the unit preferences are not read at all.
	EXPECT_EQ(host_.CountCalls("Environment GPRF"), 0u);
	host_.ClearFailures();
	// Preferences the host cannot give count as metric.
	host_.FailEnvironment(FourCharCode("GPRF"), HostErrMissing);
	EXPECT_STREQ(String(1.0, true, 0.0).CStr(), "1");
	host_.ClearFailures();
}

// A plain test without the host fixture, so no simulated host is set up for it and the calls must
// fall back to metric.
TEST(AreaVolumeTextWithoutHost, MetricWhenNoHostAnswers)
{
	EXPECT_STREQ(String(1.0, false, 0.0).CStr(), "1");
	EXPECT_TRUE(morvanix::IsMetricWorkingUnit());
}

// ---------------------------------------------------------------------------------------------
// Text to number

// What a classic-locale string stream extracts: the value and whether it succeeded.
template <typename T>
bool StreamRead(const char* text, T& value)
{
	std::istringstream stream{std::string(text)};
	// Pins the decimal point and digit grouping, which would otherwise follow the global locale
	// and change what "1,5" reads as.
	stream.imbue(std::locale::classic());
	// Read into a local first, because a failed extraction can still store zero or a limit. The
	// caller's value changes only on success.
	T read{};
	stream >> read;
	if (stream.fail())
		return false;
	value = read;
	return true;
}

template <typename Record, typename T>
void ExpectLikeStream(const char* text)
{
	// The braces matter: with round brackets this line would declare a function taking a String
	// named text.
	const Record parsed{String(text)};
	T expected{};
	const bool ok = *text != 0 && StreamRead(text, expected);
	// The record has to agree with the stream on success and on the value, but on failure it must
	// hold zero. For 2147483648 as Int32 the stream itself would store the limit 2147483647.
	EXPECT_EQ(parsed.ok, ok) << '"' << text << '"';
	if (ok)
		EXPECT_EQ(parsed.value, expected) << '"' << text << '"';
	else
		EXPECT_EQ(parsed.value, T{}) << '"' << text << '"';
}

// Gathers the limits of the integer types and the values just past them, doubled signs, unfinished
// exponents and words such as "nan". The expected results come from the stream at run time, so a
// new text needs no answers beside it and is tried on all five records.
const char* const StreamTexts[] = {
	"", " ", "x", " 42", "12abc", "+7", "-7", "+", "-", "--1", "+-1", " \t\r\n\v\f5", "007", "3.7", "0x1A",
	"2147483647", "2147483648", "-2147483648", "-2147483649", "4294967295", "4294967296", "-4294967295",
	"-4294967296", "-1", "9223372036854775807", "9223372036854775808", "-9223372036854775808",
	"-9223372036854775809", "18446744073709551615", "18446744073709551616", "-18446744073709551615",
	"99999999999999999999999", "1e3", "1e", "1e+", "1e-2x", ".", ".5", "5.", "-.5", "5.e3", "1.2.3",
	"e5", "1E5", "-0", "1e400", "-1e400", "1e-400", "4.9e-324", "nan", "inf", "0.1", "123456789012345678901234567890",
	"1,5", "\xC3\xA9", "2 3",
};

TEST(ParsedNumbers, ReadLikeAStringStream)
{
	for (const char* text : StreamTexts) {
		ExpectLikeStream<morvanix::ParsedLong, Int32>(text);
		ExpectLikeStream<morvanix::ParsedULong, UInt32>(text);
		ExpectLikeStream<morvanix::ParsedInt64, Int64>(text);
		ExpectLikeStream<morvanix::ParsedUInt64, UInt64>(text);
		ExpectLikeStream<morvanix::ParsedDouble, double>(text);
	}
}

TEST(ParsedNumbers, Examples)
{
	struct Case {
		const char* text;
		Int32 value;
		bool ok;
	};
	const Case cases[] = {
		{" 42", 42, true}, {"12abc", 12, true}, {"x", 0, false}, {"", 0, false},
		{"-2147483648", INT32_MIN, true}, {"2147483648", 0, false},
	};
	for (const Case& c : cases) {
		const morvanix::ParsedLong parsed{String(c.text)};
		EXPECT_EQ(parsed.value, c.value) << c.text;
		EXPECT_EQ(parsed.ok, c.ok) << c.text;
	}
	// A minus sign is accepted for unsigned numbers and wraps: 4294967296 - 1 = 4294967295.
	EXPECT_EQ(morvanix::ParsedULong(String("-1")).value, 4294967295u);
	// The exponent belongs to the number and the x ends it: -2.5 x 10 = -25.
	EXPECT_EQ(morvanix::ParsedDouble(String(" -2.5e1x")).value, -25.0);
	// Above the largest double, so the result is a failure with zero and not infinity.
	const morvanix::ParsedDouble huge{String("1e400")};
	EXPECT_FALSE(huge.ok);
	EXPECT_EQ(huge.value, 0.0);
}

TEST(ParsedNumbers, Hex)
{
	struct Case {
		const char* text;
		UInt64 value;
		bool ok;
	};
	// Unlike the other records, a failed hex parse keeps what it has read: "1f" stops at the f and
	// leaves 1 with ok false. Neither blanks nor a 0x prefix are skipped. Too many digits are no
	// failure: in the 17-digit row the leading 1 is shifted out of the 64 bits, which leaves the
	// last 1.
	const Case cases[] = {
		{"1F", 31, true},
		{"1f", 1, false},  // upper case only; stops at the first other character
		{"", 0, false},
		{"0", 0, true},
		{"G1", 0, false},
		{" 1", 0, false},
		{"0x1F", 0, false},
		{"ABCDEF", 0xABCDEF, true},
		{"FFFFFFFFFFFFFFFF", UINT64_MAX, true},
		{"10000000000000001", 1, true},  // past 16 digits the value wraps
		{"12\xC3\xA9", 0x12, false},
	};
	for (const Case& c : cases) {
		const morvanix::ParsedHex parsed{String(c.text)};
		EXPECT_EQ(parsed.value, c.value) << c.text;
		EXPECT_EQ(parsed.ok, c.ok) << c.text;
	}
}

TEST(ParsedNumbers, DialogNumbers)
{
	struct Case {
		const char* text;
		Int16 format;
		double value;
		bool ok;
	};
	// The whole text has to be a number, with blanks allowed around it, so "12abc" gives nothing
	// here although ParsedDouble would read 12. Format 8 takes whole numbers only, and an unknown
	// format refuses every text.
	const Case cases[] = {
		{"2.5", 3, 2.5, true},
		{" -1.25 ", 6, -1.25, true},
		{"7", 8, 7.0, true},
		{"7.5", 8, 0.0, false},
		{"12abc", 3, 0.0, false},
		{"", 6, 0.0, false},
		{"2.5", 99, 0.0, false},
	};
	for (const Case& c : cases) {
		const morvanix::ParseDialogDouble parsed(String(c.text), c.format);
		EXPECT_EQ(parsed.value, c.value) << c.text << " format " << c.format;
		EXPECT_EQ(parsed.ok, c.ok) << c.text << " format " << c.format;
	}
	// Text written in a format reads back in it.
	for (const double value : {0.1, -123.456, 1e-7, 6.02214076e23}) {
		for (const Int16 format : {Int16(3), Int16(6)}) {
			const morvanix::ParseDialogDouble parsed(String(value, format), format);
			EXPECT_TRUE(parsed.ok);
			// Compared exactly. 6.02214076e23 has nine significant digits, so these formats must
			// write more than the six that the rounding constructor gives.
			EXPECT_EQ(parsed.value, value);
		}
	}
}

// ---------------------------------------------------------------------------------------------
// Working units

class WorkingUnitsTest : public sim::SimHostTest {};

using morvanix::WorkingUnits;

// The factors as the host's tables give them.
constexpr double Feet = 3.28083989501312;
// These are the units in one metre, and below in one square or cubic metre. They fit together:
// inches are 12 times the feet, and cubic yards are the cubic feet divided by 27.
constexpr double Inches = 39.3700787401575;
constexpr double SquareInches = 1550.0031000062;
constexpr double SquareFeet = 10.7639104167097;
constexpr double CubicFeet = 35.3146667214886;
constexpr double CubicInches = 61023.7440947323;
constexpr double CubicYards = 1.30795061931439;

void ExpectFactor(double actual, double expected, const std::string& what)
{
	// The allowance grows with the factor, about 1e-13 for 1.0 but 1e-4 for 1000000000, since a
	// double's own precision is relative. The expected factor must be positive.
	EXPECT_NEAR(actual, expected, expected * 1e-13) << what;
}

TEST_F(WorkingUnitsTest, UnitTables)
{
	struct Case {
		Int32 hostUnit;
		double factor;
		UInt32 unit;
	};
	// Several host units share one result: 3 to 5 are all feet, 6 and 7 both inches. Numbers
	// outside the table, here 8 and -1, fall back to a factor of 1.0 and unit 0.
	const Case lengths[] = {{0, 1.0, 0}, {1, 100.0, 1}, {2, 1000.0, 2}, {3, Feet, 3}, {4, Feet, 3},
							{5, Feet, 3}, {6, Inches, 4}, {7, Inches, 4}, {8, 1.0, 0}, {-1, 1.0, 0}};
	for (const Case& c : lengths) {
		// Set before the WorkingUnits object is built, because it takes its factors from the host
		// at that point.
		host_.Store().Preferences().lengthUnit = c.hostUnit;
		const WorkingUnits units;
		ExpectFactor(units.lengthFactor, c.factor, "length unit " + std::to_string(c.hostUnit));
		EXPECT_EQ(units.lengthUnit, c.unit) << "length unit " << c.hostUnit;
		// The fallback factor does not make a unit metric: host unit 8 has a factor of 1.0 and
		// unit 0, yet IsMetricWorkingUnit is false for it.
		EXPECT_EQ(morvanix::IsMetricWorkingUnit(), c.hostUnit >= 0 && c.hostUnit <= 2) << c.hostUnit;
	}
	// Area units are numbered from 1 in the host, so here 0 is an unknown unit and takes the
	// fallback.
	const Case areas[] = {{1, 1.0, 0}, {2, 10000.0, 1}, {3, 1000000.0, 2}, {4, 1.0, 0},
						  {5, SquareInches, 4}, {9, SquareFeet, 3}, {0, 1.0, 0}};
	for (const Case& c : areas) {
		host_.Store().Preferences().areaUnit = static_cast<Int16>(c.hostUnit);
		const WorkingUnits units;
		ExpectFactor(units.areaFactor, c.factor, "area unit " + std::to_string(c.hostUnit));
		EXPECT_EQ(units.areaUnit, c.unit) << "area unit " << c.hostUnit;
	}
	// The result numbers are not those of lengths and areas: cubic yards take 3, which moves cubic
	// feet to 4 and cubic inches to 5, while feet are 3 and inches 4 in the other two tables.
	const Case volumes[] = {{0, 1.0, 0}, {1, 1000000.0, 1}, {2, 1000000000.0, 2}, {3, CubicFeet, 4},
							{4, CubicFeet, 4}, {5, CubicFeet, 4}, {6, CubicInches, 5}, {7, CubicInches, 5},
							{8, 1.0, 0}, {9, CubicYards, 3}, {10, 264.172051, 6}, {11, 1.0, 0}};
	for (const Case& c : volumes) {
		host_.Store().Preferences().volumeUnit = c.hostUnit;
		const WorkingUnits units;
		ExpectFactor(units.volumeFactor, c.factor, "volume unit " + std::to_string(c.hostUnit));
		EXPECT_EQ(units.volumeUnit, c.unit) << "volume unit " << c.hostUnit;
	}
}

TEST_F(WorkingUnitsTest, EachPartReadsItsOwnBlock)
{
	// The three units belong to different rows of their tables, so a part that used another part's
	// preference would give a wrong unit.
	host_.Store().Preferences().lengthUnit = 6;
	host_.Store().Preferences().areaUnit = 9;
	host_.Store().Preferences().volumeUnit = 2;
	host_.ClearCallLog();
	const WorkingUnits units;
	EXPECT_EQ(units.lengthUnit, WorkingUnits::Inch);
	ExpectFactor(units.lengthFactor, Inches, "length");
	EXPECT_EQ(units.areaUnit, WorkingUnits::SquareFoot);
	EXPECT_EQ(units.volumeUnit, WorkingUnits::CubicMillimetre);
	// One read for each of length, area and volume; the log was emptied just before the object was
	// built.
	EXPECT_EQ(host_.CountCalls("Environment GPRF"), 3u);
}

TEST_F(WorkingUnitsTest, AFailingHostGivesUnitFactors)
{
	// Units with factors other than 1.0, so the values below can only come from the fallback and
	// not from the preferences.
	host_.Store().Preferences().lengthUnit = 6;
	host_.Store().Preferences().areaUnit = 9;
	host_.Store().Preferences().volumeUnit = 2;
	host_.FailEnvironment(FourCharCode("GPRF"), HostErrMissing);
	const WorkingUnits units;
	EXPECT_EQ(units.lengthFactor, 1.0);
	EXPECT_EQ(units.areaFactor, 1.0);
	EXPECT_EQ(units.volumeFactor, 1.0);
	EXPECT_EQ(units.lengthUnit, 0u);
	EXPECT_EQ(units.areaUnit, 0u);
	EXPECT_EQ(units.volumeUnit, 0u);
	// Inches are set, so a true answer here shows that a failed read counts as metric, unlike an
	// unknown unit.
	EXPECT_TRUE(morvanix::IsMetricWorkingUnit());
	host_.ClearFailures();
}

}  // namespace

}  // namespace number_text_test
}  // namespace
