// Typed settings: each class's conversions, assignment and comparison across every pair of
// classes, times through numbers under a zone with summer time, and the ordering of shared keys.
#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "framework/core/settings/BooleanSetting.h"
#include "framework/core/settings/IDSetting.h"
#include "framework/core/settings/Int32Setting.h"
#include "framework/core/settings/Int64Setting.h"
#include "framework/core/settings/LengthSetting.h"
#include "framework/core/settings/RealSetting.h"
#include "framework/core/settings/SettingKeyLess.h"
#include "framework/core/settings/StringSetting.h"
#include "framework/core/settings/TimeSetting.h"
#include "platform/gsroot/BM.h"
#include "platform/gsroot/GSException.h"
#include "platform/win/Clock.h"
#include "sim/host/session/SimHostFixture.h"
#include "tests/core/text/StringTestSupport.h"
#include "tests/support/TimeZoneScope.h"

namespace {
namespace setting_test {

using namespace morvanix;

namespace {

// Checks eight setting classes mostly through their common base, so that one loop can serve them
// all. Factories build a fresh setting for each check, tables pair an action with its expected
// results, and small readers fetch the value in each form. Conversions come first, then assignment
// and comparison across pairs of classes, where the order of the rows has to follow the type
// codes. The last tests put settings behind shared pointers and check that the key ordering is
// exact where the settings' own comparison is tolerant.
const double NaN = std::numeric_limits<double>::quiet_NaN();

// The std::string copy is made before the local String is destroyed, so the result never refers to
// its characters.
std::string TextOf(const Setting& setting)
{
	String text;
	return setting.GetText(text).CStr();
}

Int64 Int64Of(const Setting& setting)
{
	// Starts at a value that no row expects, so a getter that hands its argument back unwritten
	// shows up as a mismatch.
	Int64 value = -99;
	return setting.GetInt64(value);
}

Int32 Int32Of(const Setting& setting)
{
	Int32 value = -99;
	return setting.GetInt32(value);
}

double RealOf(const Setting& setting)
{
	double value = -99.0;
	return setting.GetReal(value);
}

Time TimeOf(const Setting& setting)
{
	// A date that no test expects, for the same reason as the -99 of the number readers.
	Time value(1999, 9, 9, 9, 9, 9);
	return setting.GetTime(value);
}

// Compares the calendar fields only. Weekday and microseconds are left out, and tests that depend
// on them check them separately. Leaving out the time arguments demands midnight.
void ExpectDate(const Time& time, UInt32 year, UInt32 month, UInt32 day, UInt32 hour = 0, UInt32 minute = 0,
				UInt32 second = 0)
{
	EXPECT_EQ(time.GetYear(), year);
	EXPECT_EQ(time.GetMonth(), month);
	EXPECT_EQ(time.GetDay(), day);
	EXPECT_EQ(time.GetHour(), hour);
	EXPECT_EQ(time.GetMinute(), minute);
	EXPECT_EQ(time.GetSecond(), second);
}

using Factory = std::function<std::unique_ptr<Setting>()>;

// The caller names S and the argument types are deduced. The arguments are copied into the
// closure, so every call builds a new setting from the same values and no two tests share an
// object.
template <typename S, typename... Args>
Factory Make(Args... args)
{
	return [=] { return std::unique_ptr<Setting>(new S(args...)); };
}

// Berlin time for every test that turns times into numbers, so that summer time is exercised.
class SettingTest : public sim::MemoryCheckedTest {
protected:
	// Lives as long as the fixture object, which is one test, so the zone is in place before the
	// test body starts.
	zeltest::TimeZoneScope zone_{zeltest::BerlinZone};
};

// ---------------------------------------------------------------------------------------------
// The cases the settings are known by

TEST_F(SettingTest, RealToleranceAndEmptiness)
{
	// Equality allows a gap of about 0.0001, and IsLess has to agree with it: 1.0001 equals 1.0
	// and is therefore not less, while 1.0002 is outside the gap and is ordered in one direction
	// only.
	const RealSetting one(1.0);
	EXPECT_TRUE(one.IsEqual(RealSetting(1.0001)));
	EXPECT_FALSE(one.IsLess(RealSetting(1.0001)));
	EXPECT_FALSE(one.IsEqual(RealSetting(1.0002)));
	EXPECT_TRUE(one.IsLess(RealSetting(1.0002)));
	EXPECT_FALSE(RealSetting(1.0002).IsLess(one));
	// Emptiness uses a narrower band than equality, around zero and on both sides: 0.00001 is
	// still empty, 0.00002 is not.
	EXPECT_TRUE(RealSetting(0.00001).IsEmpty());
	EXPECT_TRUE(RealSetting(-0.00001).IsEmpty());
	EXPECT_FALSE(RealSetting(0.00002).IsEmpty());
	// NaN is not equal even to itself, so IsEqual alone cannot tell whether two keys hold the same
	// value.
	EXPECT_FALSE(RealSetting(NaN).IsEqual(RealSetting(NaN)));
	// A length is a real: the two compare with each other both ways.
	EXPECT_TRUE(LengthSetting(1.0).IsEqual(RealSetting(1.00005)));
	EXPECT_TRUE(RealSetting(1.0).IsLess(LengthSetting(2.0)));
}

TEST_F(SettingTest, BooleanFromText)
{
	// In these rows the empty text, "0" and "false" in any casing read as false. The whole text is
	// matched without trimming or reading it as a number, so " false" and "00" are both true.
	const struct {
		const char* text;
		bool value;
	} cases[] = {{"FALSE", false}, {"no", true}, {"", false}, {"0", false}, {"false", false},
				 {"fAlSe", false}, {" false", true}, {"00", true}, {"1", true}, {"true", true}};
	for (const auto& c : cases) {
		// Starts from the opposite value, so a setter that did nothing would fail the row.
		BooleanSetting setting(!c.value);
		setting.SetFromText(String(c.text));
		EXPECT_EQ(setting.GetValue(), c.value) << '"' << c.text << '"';
	}
	BooleanSetting setting(true);
	// The same narrow band as for an empty real decides here: 0.000005 is false, and -0.00002 is
	// true despite its sign.
	setting.SetReal(0.000005);
	EXPECT_FALSE(setting.GetValue());
	setting.SetReal(-0.00002);
	EXPECT_TRUE(setting.GetValue());
	// NaN has to be caught on its own, since a plain test against zero would call it different and
	// so true.
	setting.SetReal(NaN);
	EXPECT_FALSE(setting.GetValue());
}

TEST_F(SettingTest, TimeText)
{
	// Texts are day/month/year. The rows sit on the edges of the accepted ranges: years 1900 and
	// 9999 pass, 1899 and 10000 fail, and a day or month of 0 fails like one that is too high.
	// Blanks before a field are skipped, but an empty field rejects the whole text.
	const struct {
		const char* text;
		bool isDate;
		UInt32 year, month, day;
	} cases[] = {
		{"1/2/2013", true, 2013, 2, 1},
		{" 1/ 2/2013", true, 2013, 2, 1},
		{"31/12/9999", true, 9999, 12, 31},
		{"1/1/1900", true, 1900, 1, 1},
		{"31/12/1899", false, 0, 0, 0},
		{"1/1/10000", false, 0, 0, 0},
		{"32/1/2013", false, 0, 0, 0},
		{"0/1/2013", false, 0, 0, 0},
		{"1/13/2013", false, 0, 0, 0},
		{"1/0/2013", false, 0, 0, 0},
		{"/1/2013", false, 0, 0, 0},
		{"1//2013", false, 0, 0, 0},
		{"1/2", false, 0, 0, 0},
		{"1/2/", false, 0, 0, 0},
		{"x/2/2013", false, 0, 0, 0},
		{"2013-02-01", false, 0, 0, 0},
		{"", false, 0, 0, 0},
		{"1/2/2013 trailing", true, 2013, 2, 1},  // fields read as a stream reads them
	};
	for (const auto& c : cases) {
		// Starts from a real date, so a rejected text is seen to empty the setting instead of
		// leaving the old date behind.
		TimeSetting setting(Time(2001, 5, 5, 5, 5, 5));
		setting.SetFromText(String(c.text));
		if (c.isDate) {
			ExpectDate(setting.GetValue(), c.year, c.month, c.day);
			// Parsing text leaves the weekday at 0, whereas a time made from a number has it
			// filled in.
			EXPECT_EQ(setting.GetValue().GetWeekday(), 0u);
		} else {
			EXPECT_TRUE(setting.IsEmpty()) << c.text;
			EXPECT_EQ(setting.GetValue().GetDateWord(), 0x408000u) << c.text;
		}
	}

	TimeSetting date;
	date.SetFromText(String("1/2/2013"));
	// Day and month are padded with blanks to two places and the year to four, which is why the
	// default Time prints as " 1/ 1/   0". The time of day does not appear.
	EXPECT_EQ(TextOf(date), " 1/ 2/2013");
	EXPECT_EQ(TextOf(TimeSetting(Time(2012, 3, 5, 10, 0, 0))), " 5/ 3/2012");
	EXPECT_EQ(TextOf(TimeSetting(Time(2012, 12, 25, 0, 0, 0))), "25/12/2012");
	EXPECT_EQ(TextOf(TimeSetting()), " 1/ 1/   0");
	// A year of five digits has no text at all, which matches the parser's refusal of 1/1/10000.
	EXPECT_EQ(TextOf(TimeSetting(Time(10000, 1, 1, 0, 0, 0))), "");
}

TEST_F(SettingTest, Int32Conversions)
{
	Int32Setting setting;
	// Fractions are cut towards zero, so -2.7 gives -2 and not -3.
	setting.SetReal(-2.7);
	EXPECT_EQ(setting.GetValue(), -2);
	setting.SetReal(2.7);
	EXPECT_EQ(setting.GetValue(), 2);
	// A real outside the range stops at the nearest limit, and NaN gives 0. The integer setter
	// below behaves differently.
	setting.SetReal(1e20);
	EXPECT_EQ(setting.GetValue(), INT32_MAX);
	setting.SetReal(-1e20);
	EXPECT_EQ(setting.GetValue(), INT32_MIN);
	setting.SetReal(NaN);
	EXPECT_EQ(setting.GetValue(), 0);
	// A wide integer keeps its low 32 bits instead of stopping at a limit: 0x1FFFFFFFF leaves
	// 0xFFFFFFFF, which is -1 when signed.
	setting.SetInt64(0x1FFFFFFFFLL);
	EXPECT_EQ(setting.GetValue(), -1);
}

// ---------------------------------------------------------------------------------------------
// Every class written through each setter and read through each getter

struct ConversionCase {
	const char* what;
	Factory make;
	// Takes the base class, so one row type can drive every setting class.
	std::function<void(Setting&)> set;
	// This and the next three fields are what the getters must return after the setter has run.
	// The real is compared exactly, without the settings' tolerance.
	Int64 int64;
	Int32 int32;
	double real;
	const char* text;
};

TEST_F(SettingTest, SettersAndGettersOfEveryClass)
{
	// Each of these helpers binds a value and returns a function that passes it to one setter, so
	// a table row can name the setter and its input together.
	const auto setInt64 = [](Int64 v) { return [v](Setting& s) { s.SetInt64(v); }; };
	const auto setInt32 = [](Int32 v) { return [v](Setting& s) { s.SetInt32(v); }; };
	const auto setReal = [](double v) { return [v](Setting& s) { s.SetReal(v); }; };
	// Captures the pointer alone, so the text must outlive the row, as a string literal does.
	const auto setText = [](const char* v) { return [v](Setting& s) { s.SetFromText(String(v)); }; };
	const Int64 big = 5000000000LL;           // 2128-06-11 08:53:20 UTC
	// 5000000000 - 4294967296 = 705032704.
	const Int32 bigLow = 705032704;           // its low 32 bits
	// Berlin is one hour ahead of UTC in winter, so this moment is 31 January 23:00 UTC.
	const Int64 february = 1359673200LL;      // 1 February 2013 00:00 in Berlin

	// The classes disagree on purpose when a value does not fit. Given 5000000000 and read as
	// Int32, an integer or a time yields the low 32 bits, a real stops at INT32_MAX, and a string
	// yields 0 because its text is out of range. INT64_MIN read as Int32 is 0, since its low 32
	// bits are all zero. For "12abc" an integer or a string reads the leading 12, but a length
	// wants the whole text to be a number and becomes 0.
	const ConversionCase cases[] = {
		{"bool int64", Make<BooleanSetting>(), setInt64(big), 1, 1, 1.0, "1"},
		{"bool int32", Make<BooleanSetting>(), setInt32(-7), 1, 1, 1.0, "1"},
		{"bool zero", Make<BooleanSetting>(true), setInt64(0), 0, 0, 0.0, "0"},
		{"bool real", Make<BooleanSetting>(), setReal(-2.7), 1, 1, 1.0, "1"},
		{"bool text", Make<BooleanSetting>(), setText("12abc"), 1, 1, 1.0, "1"},

		{"int32 int64", Make<Int32Setting>(), setInt64(big), bigLow, bigLow, bigLow, "705032704"},
		{"int32 int32", Make<Int32Setting>(), setInt32(-7), -7, -7, -7.0, "-7"},
		{"int32 real", Make<Int32Setting>(), setReal(-2.7), -2, -2, -2.0, "-2"},
		{"int32 text", Make<Int32Setting>(), setText("12abc"), 12, 12, 12.0, "12"},
		{"int32 text too big", Make<Int32Setting>(5), setText("3000000000"), 0, 0, 0.0, "0"},

		{"int64 int64", Make<Int64Setting>(), setInt64(big), big, bigLow, 5e9, "5000000000"},
		{"int64 int32", Make<Int64Setting>(), setInt32(-7), -7, -7, -7.0, "-7"},
		{"int64 real", Make<Int64Setting>(), setReal(-2.7), -2, -2, -2.0, "-2"},
		{"int64 real clamped", Make<Int64Setting>(), setReal(-1e30), INT64_MIN, 0, -9223372036854775808.0,
		 "-9223372036854775808"},
		{"int64 text", Make<Int64Setting>(), setText(" 12abc"), 12, 12, 12.0, "12"},

		{"real int64", Make<RealSetting>(), setInt64(big), big, INT32_MAX, 5e9, "5e+09"},
		{"real int32", Make<RealSetting>(), setInt32(-7), -7, -7, -7.0, "-7"},
		{"real real", Make<RealSetting>(), setReal(-2.7), -2, -2, -2.7, "-2.7"},
		{"real text", Make<RealSetting>(), setText("12.5abc"), 12, 12, 12.5, "12.5"},
		{"real text overflow", Make<RealSetting>(3.0), setText("1e400"), 0, 0, 0.0, "0"},

		{"length real", Make<LengthSetting>(), setReal(-2.7), -2, -2, -2.7, "-2.7"},
		{"length text", Make<LengthSetting>(), setText(" 2.5 "), 2, 2, 2.5, "2.5"},
		{"length partial text", Make<LengthSetting>(3.0), setText("12abc"), 0, 0, 0.0, "0"},

		{"string int64", Make<StringSetting>(), setInt64(big), big, 0, 5e9, "5000000000"},
		{"string int32", Make<StringSetting>(), setInt32(-7), -7, -7, -7.0, "-7"},
		{"string real", Make<StringSetting>(), setReal(-2.7), -2, -2, -2.7, "-2.7"},
		{"string real digits", Make<StringSetting>(), setReal(1234567.0), 1, 1, 1234570.0, "1.23457e+06"},
		{"string text", Make<StringSetting>(), setText("12abc"), 12, 12, 12.0, "12abc"},
		{"id text", Make<IDSetting>(), setText("-3.5e1"), -3, -3, -35.0, "-3.5e1"},

		{"time int64", Make<TimeSetting>(), setInt64(big), big, bigLow, 5e9, "11/ 6/2128"},
		{"time int32", Make<TimeSetting>(), setInt32(0), 0, 0, 0.0, " 1/ 1/1970"},
		{"time real", Make<TimeSetting>(), setReal(-2.7), -2, -2, -2.0, " 1/ 1/1970"},
		{"time text", Make<TimeSetting>(), setText("1/2/2013"), february, static_cast<Int32>(february),
		 static_cast<double>(february), " 1/ 2/2013"},
	};
	for (const ConversionCase& c : cases) {
		// A new setting for every row, so nothing left by an earlier setter can reach this one.
		const std::unique_ptr<Setting> setting = c.make();
		c.set(*setting);
		EXPECT_EQ(Int64Of(*setting), c.int64) << c.what;
		EXPECT_EQ(Int32Of(*setting), c.int32) << c.what;
		// A string is read afresh by each getter, so its answers may differ: "-3.5e1" is -3 as an
		// integer, because reading stops at the dot, but -35 as a real.
		EXPECT_EQ(RealOf(*setting), c.real) << c.what;
		// A real's text has six significant digits. A string given 1234567.0 stores "1.23457e+06",
		// so the lost digits are gone for good: it reads back as 1234570 as a real and as 1 as an
		// integer.
		EXPECT_EQ(TextOf(*setting), c.text) << c.what;
	}
}

TEST_F(SettingTest, ClearAndEmptiness)
{
	// Listed in the order of the type codes, 1 to 8, because the loop counts the codes along with
	// the rows. A row in another place would fail the type check.
	const Factory full[] = {Make<BooleanSetting>(true), Make<Int32Setting>(3), Make<Int64Setting>(-3),
							Make<RealSetting>(0.5), Make<LengthSetting>(0.5), Make<TimeSetting>(Time(2013, 2, 1, 0, 0, 0)),
							Make<StringSetting>(String("a")), Make<IDSetting>(String("a"))};
	Int32 code = 1;
	for (const Factory& make : full) {
		const std::unique_ptr<Setting> setting = make();
		EXPECT_EQ(setting->GetTypeCode(), code++);
		EXPECT_FALSE(setting->IsEmpty()) << setting->GetTypeCode();
		setting->Clear();
		EXPECT_TRUE(setting->IsEmpty()) << setting->GetTypeCode();
	}
}

// ---------------------------------------------------------------------------------------------
// Times through numbers

TEST_F(SettingTest, TimesThroughNumbersKeepTheirFields)
{
	// Each entry lies on a different side of a boundary: standard or summer time, the 32-bit
	// limit, and the start of the count in 1970, before which the numbers are negative.
	const Time times[] = {
		Time(2013, 2, 1, 0, 0, 0),     // winter
		Time(2012, 7, 1, 14, 0, 0),    // summer
		Time(2012, 3, 25, 12, 30, 15), // the day summer time begins
		Time(2100, 7, 1, 12, 34, 56),  // past 2038
		Time(1901, 1, 1, 8, 0, 0),     // before 1970
	};
	for (const Time& time : times) {
		const TimeSetting source(time);
		const std::string what = TextOf(source);

		// Copied into a number setting and back through the numbers...
		Int64Setting wide;
		// The time passes through two settings as a plain number, so both directions of the
		// conversion must use the same offset for that date.
		wide.SetInt64(Int64Of(source));
		TimeSetting back;
		back.SetInt64(Int64Of(wide));
		EXPECT_EQ(back.GetValue(), time) << what;
		EXPECT_TRUE(back.IsEqual(source)) << what;

		RealSetting real;
		real.SetReal(RealOf(source));
		// Emptied first, so that a SetReal that did nothing could not pass on the value left by
		// the integer trip.
		back.Clear();
		// A double holds whole seconds of this size exactly, so the trip through reals must not
		// shift the time at all.
		back.SetReal(RealOf(real));
		EXPECT_EQ(back.GetValue(), time) << what;

		// ...and through the number settings' own time conversions.
		wide.Clear();
		// Now the number setting does both conversions itself, with no TimeSetting in between.
		wide.SetTime(time);
		EXPECT_EQ(TimeOf(wide), time) << what;
		real.Clear();
		real.SetTime(time);
		EXPECT_EQ(TimeOf(real), time) << what;
	}

	// A 32-bit integer holds times up to 2038.
	const Time inRange(2013, 7, 1, 9, 15, 0);
	Int32Setting narrow;
	// In Berlin this is 07:15 UTC, or 1372662900 seconds, which is below the limit of 2147483647.
	narrow.SetTime(inRange);
	EXPECT_EQ(TimeOf(narrow), inRange);
	TimeSetting back;
	back.SetInt32(Int32Of(TimeSetting(inRange)));
	EXPECT_EQ(back.GetValue(), inRange);
}

TEST_F(SettingTest, NumbersAreLocalTime)
{
	TimeSetting time;
	time.SetInt64(0);
	ExpectDate(time.GetValue(), 1970, 1, 1, 1, 0, 0);  // CET is UTC + 1
	EXPECT_EQ(time.GetValue().GetWeekday(), 4u);       // a Thursday
	time.SetInt64(1341144000);                          // 2012-07-01 12:00 UTC
	// Summer time puts Berlin two hours ahead, so noon UTC reads as 14:00.
	ExpectDate(time.GetValue(), 2012, 7, 1, 14, 0, 0);

	// A number whose year the Time cannot hold gives the default Time.
	time.SetInt64(INT64_MAX);
	EXPECT_TRUE(time.IsEmpty());
	// A real date in between, so the next check cannot pass on the emptiness left by INT64_MAX.
	time.SetTime(Time(2013, 2, 1, 0, 0, 0));
	time.SetReal(-1e300);
	EXPECT_TRUE(time.IsEmpty());
	time.SetReal(NaN);  // as 0
	ExpectDate(time.GetValue(), 1970, 1, 1, 1, 0, 0);
}

TEST_F(SettingTest, TimeConversionsOfTheOtherClasses)
{
	// Today at midnight from a true boolean: 1 February 2013 16:30 in Berlin.
	const zelwin::FakeClock::Scope clock(2013, 2, 1, 15, 30, 0);
	// The boolean takes its date from the clock, so the fake clock must be in place before this
	// call.
	const Time today = TimeOf(BooleanSetting(true));
	ExpectDate(today, 2013, 2, 1);
	EXPECT_EQ(today.GetMicroseconds(), 0u);
	// 1 February 2013 was a Friday. Unlike a date parsed from text, this one carries its weekday.
	EXPECT_EQ(today.GetWeekday(), 5u);
	EXPECT_EQ(TimeOf(BooleanSetting(false)).GetDateWord(), 0x408000u);

	BooleanSetting flag(true);
	// A time counts as true when it differs from the default Time; a weekday alone does not make
	// it differ.
	flag.SetTime(Time());
	EXPECT_FALSE(flag.GetValue());
	Time weekdayOnly;
	weekdayOnly.SetWeekday(3);
	flag.SetTime(weekdayOnly);  // still the default Time
	EXPECT_FALSE(flag.GetValue());
	flag.SetTime(today);
	EXPECT_TRUE(flag.GetValue());

	StringSetting text;
	// The text keeps the date only, so 18:00 is lost and the time read back is midnight.
	text.SetTime(Time(2013, 2, 1, 18, 0, 0));
	EXPECT_EQ(TextOf(text), " 1/ 2/2013");
	ExpectDate(TimeOf(text), 2013, 2, 1);
	EXPECT_EQ(TimeOf(StringSetting(String("no date"))).GetDateWord(), 0x408000u);

	ExpectDate(TimeOf(Int32Setting(0)), 1970, 1, 1, 1, 0, 0);
	// 08:53:20 UTC, plus two hours of summer time.
	ExpectDate(TimeOf(Int64Setting(5000000000LL)), 2128, 6, 11, 10, 53, 20);
	// The real is cut to -2 seconds, which is 23:59:58 UTC on the last day of 1969 and 00:59:58 on
	// 1 January in Berlin.
	ExpectDate(TimeOf(RealSetting(-2.7)), 1970, 1, 1, 0, 59, 58);
}

// ---------------------------------------------------------------------------------------------
// Assignment and comparison between every pair of classes

const Factory Sources[] = {
	Make<BooleanSetting>(true),
	Make<Int32Setting>(42),
	Make<Int64Setting>(-5000000000LL),
	Make<RealSetting>(2.75),
	Make<LengthSetting>(1.5),
	Make<TimeSetting>(Time(2013, 2, 1, 0, 0, 0)),
	Make<StringSetting>(String("7")),
	Make<IDSetting>(String("12abc")),
};

// Each target starts with a value that no expected result for its class has, so an assignment that
// did nothing would be noticed. Sources and targets both follow the order of the type codes, which
// the test relies on when it uses the index as a code.
const Factory Targets[] = {
	Make<BooleanSetting>(false), Make<Int32Setting>(-1), Make<Int64Setting>(-1), Make<RealSetting>(-1.0),
	Make<LengthSetting>(-1.0), Make<TimeSetting>(Time(2000, 6, 6, 6, 6, 6)), Make<StringSetting>(String("old")),
	Make<IDSetting>(String("old")),
};

TEST_F(SettingTest, AssignmentBetweenEveryPair)
{
	// The target's text after `target = source`, a row per target class, a column per source
	// (bool, int32, int64, real, length, time, string, id). A target takes the value of its own
	// class (a real and a length, a string and an id, take each other's) and any other's text.
	const char* const expected[8][8] = {
		{"1", "1", "1", "1", "1", "1", "1", "1"},
		{"1", "42", "0", "2", "1", "1", "7", "12"},
		{"1", "42", "-5000000000", "2", "1", "1", "7", "12"},
		{"1", "42", "-5e+09", "2.75", "1.5", "1", "7", "12"},
		{"1", "42", "-5e+09", "2.75", "1.5", "0", "7", "0"},
		{" 1/ 1/   0", " 1/ 1/   0", " 1/ 1/   0", " 1/ 1/   0", " 1/ 1/   0", " 1/ 2/2013", " 1/ 1/   0", " 1/ 1/   0"},
		{"1", "42", "-5000000000", "2.75", "1.5", " 1/ 2/2013", "7", "12abc"},
		{"1", "42", "-5000000000", "2.75", "1.5", " 1/ 2/2013", "7", "12abc"},
	};
	// Several results follow from going through text. -5000000000 does not fit an Int32 and gives
	// 0, while a real turns it into "-5e+09". A time's text " 1/ 2/2013" read as a number stops at
	// the slash and gives 1, but a length, which wants the whole text, gives 0. A time target
	// becomes the default Time for every source whose text is not a date.
	for (int t = 0; t < 8; ++t) {
		for (int s = 0; s < 8; ++s) {
			const std::unique_ptr<Setting> source = Sources[s]();
			// Built anew for each pair, as the previous assignment has changed the last target.
			const std::unique_ptr<Setting> target = Targets[t]();
			*target = *source;
			EXPECT_EQ(TextOf(*target), expected[t][s]) << "target " << t + 1 << ", source " << s + 1;
			// Assignment moves a value and never the class: the target keeps its own type code.
			EXPECT_EQ(target->GetTypeCode(), t + 1);
		}
	}
}

TEST_F(SettingTest, AssignmentKeepsExactValues)
{
	// Taken directly, not through the text.
	RealSetting real;
	// The cast hides the source's class from overload resolution, so it has to be recognised at
	// run time. Through text the value would shrink to 0.333333, which the exact comparison would
	// catch.
	real = static_cast<const Setting&>(LengthSetting(1.0 / 3.0));
	EXPECT_EQ(real.GetValue(), 1.0 / 3.0);
	LengthSetting length;
	length = static_cast<const Setting&>(RealSetting(0.1 + 0.2));
	EXPECT_EQ(length.GetValue(), 0.1 + 0.2);
	// The same without the cast, where the compiler sees the source's own class.
	length = RealSetting(2.0 / 3.0);
	EXPECT_EQ(length.GetValue(), 2.0 / 3.0);
	TimeSetting time;
	Time withMicroseconds(2013, 2, 1, 10, 11, 12);
	withMicroseconds.SetMicroseconds(123456);
	// A time's text holds only the date, so going through it would lose 10:11:12 along with the
	// microseconds.
	time = static_cast<const Setting&>(TimeSetting(withMicroseconds));
	EXPECT_EQ(time.GetValue(), withMicroseconds);
	IDSetting id;
	id = StringSetting(String("text"));
	EXPECT_EQ(TextOf(id), "text");
	// The id takes over the string's text but stays an id.
	EXPECT_EQ(id.GetTypeCode(), Setting::IDType);

	// Assigning a setting to itself changes nothing, whichever form is called.
	StringSetting self(String("same"));
	Setting& asSetting = self;
	asSetting = asSetting;
	EXPECT_EQ(TextOf(self), "same");
	RealSetting selfReal(1.0 / 7.0);
	static_cast<Setting&>(selfReal) = static_cast<const Setting&>(selfReal);
	EXPECT_EQ(selfReal.GetValue(), 1.0 / 7.0);

	// An integer's host text into a string, a string's number into an integer.
	StringSetting fromInt;
	fromInt = Int32Setting(42);
	EXPECT_EQ(TextOf(fromInt), "42");
	Int32Setting fromText;
	fromText = StringSetting(String("7"));
	EXPECT_EQ(fromText.GetValue(), 7);
}

TEST_F(SettingTest, ComparisonBetweenEveryPair)
{
	// A low and a high value of each class, and the family each class compares within.
	const Factory low[] = {Make<BooleanSetting>(false), Make<Int32Setting>(1), Make<Int64Setting>(1),
						   Make<RealSetting>(1.0), Make<LengthSetting>(1.0),
						   Make<TimeSetting>(Time(2013, 1, 1, 0, 0, 0)), Make<StringSetting>(String("1")),
						   Make<IDSetting>(String("1"))};
	const Factory high[] = {Make<BooleanSetting>(true), Make<Int32Setting>(2), Make<Int64Setting>(2),
							Make<RealSetting>(2.0), Make<LengthSetting>(2.0),
							Make<TimeSetting>(Time(2013, 1, 2, 0, 0, 0)), Make<StringSetting>(String("2")),
							Make<IDSetting>(String("2"))};
	// Classes with the same number compare with each other: real and length share 3, string and id
	// share 5. The two integer classes have separate numbers, so an Int32 of 1 and an Int64 of 1
	// are not equal.
	const int family[] = {0, 1, 2, 3, 3, 4, 5, 5};
	for (int a = 0; a < 8; ++a) {
		for (int b = 0; b < 8; ++b) {
			// Across families both IsEqual and IsLess are false in either direction. Unrelated
			// settings are thus neither equal nor ordered, which is why keys need an ordering of
			// their own.
			const bool compares = family[a] == family[b];
			const std::unique_ptr<Setting> lowA = low[a]();
			const std::unique_ptr<Setting> lowB = low[b]();
			const std::unique_ptr<Setting> highB = high[b]();
			EXPECT_EQ(lowA->IsEqual(*lowB), compares) << a + 1 << " = " << b + 1;
			EXPECT_FALSE(lowA->IsEqual(*highB)) << a + 1 << " = " << b + 1;
			EXPECT_EQ(lowA->IsLess(*highB), compares) << a + 1 << " < " << b + 1;
			EXPECT_FALSE(highB->IsLess(*lowA)) << b + 1 << " < " << a + 1;
			EXPECT_FALSE(lowA->IsLess(*lowB)) << a + 1 << " < " << b + 1;
		}
	}
	// Time comparisons ignore weekday and offset; integers compare signed.
	Time weekday(2013, 1, 1, 0, 0, 0);
	weekday.SetWeekday(2);
	weekday.SetZoneOffset(1, 0);
	EXPECT_TRUE(TimeSetting(weekday).IsEqual(TimeSetting(Time(2013, 1, 1, 0, 0, 0))));
	EXPECT_TRUE(Int32Setting(-1).IsLess(Int32Setting(1)));
	// Compared as unsigned, INT64_MIN would come after 0 and this would fail.
	EXPECT_TRUE(Int64Setting(INT64_MIN).IsLess(Int64Setting(0)));
	EXPECT_TRUE(StringSetting(String("")).IsLess(StringSetting(String("a"))));
	// Texts compare by character code, so "B" (66) comes before "a" (97); ignoring case would
	// reverse them.
	EXPECT_TRUE(StringSetting(String("B")).IsLess(StringSetting(String("a"))));
}

TEST_F(SettingTest, ClonesKeepClassAndValue)
{
	for (const Factory& make : Sources) {
		const std::unique_ptr<Setting> setting = make();
		// The caller owns the clone, so it goes straight into a unique_ptr.
		const std::unique_ptr<Setting> clone(setting->Clone());
		EXPECT_EQ(clone->GetTypeCode(), setting->GetTypeCode());
		EXPECT_TRUE(clone->IsEqual(*setting)) << setting->GetTypeCode();
		EXPECT_EQ(TextOf(*clone), TextOf(*setting));
	}
	// A clone comes from the host's memory manager, which may refuse.
	const LengthSetting length(2.0);
	BMTest::FailNextAllocation();
	// The delete only runs if the clone succeeds after all; then the copy is freed and the missing
	// exception is what fails the test.
	EXPECT_THROW(delete length.Clone(), GS::OutOfMemoryException);
	// Keeps a refusal that was not used up from reaching later allocations.
	BMTest::ClearFailures();
}

// ---------------------------------------------------------------------------------------------
// Settings as shared keys

using Key = boost::shared_ptr<Setting>;

// Every call makes a new setting owned by its key. A lookup with another K(...) can therefore
// succeed only by comparing values, not pointers.
template <typename S, typename V>
Key K(V value)
{
	return Key(new S(value));
}

TEST_F(SettingTest, KeyOrderKeepsClassesAndValuesApart)
{
	std::map<Key, int, SettingKeyLess> pool;
	// Seven of these nine print as "1", and 1.0 and 1.00005 are equal under IsEqual, yet each must
	// get an entry of its own.
	const Key keys[] = {K<Int32Setting>(1), K<StringSetting>(String("1")), K<IDSetting>(String("1")),
						K<Int64Setting>(Int64(1)), K<RealSetting>(1.0), K<LengthSetting>(1.0),
						K<BooleanSetting>(true), K<RealSetting>(1.00005), K<TimeSetting>(Time())};
	// Stores each key's position in the array, so a lookup shows which entry it found: 0 is the
	// Int32 and 7 the real 1.00005.
	int n = 0;
	for (const Key& key : keys)
		EXPECT_TRUE(pool.emplace(key, n++).second) << TextOf(*key);
	// The pool hands back the setting of the class asked for.
	const auto found = pool.find(K<StringSetting>(String("1")));
	// Asserted rather than expected, because the next line dereferences the iterator.
	ASSERT_NE(found, pool.end());
	EXPECT_EQ(found->first->GetTypeCode(), Setting::StringType);
	EXPECT_EQ(pool.find(K<Int32Setting>(1))->second, 0);
	EXPECT_EQ(pool.find(K<RealSetting>(1.00005))->second, 7);
	// While IsEqual keeps its tolerance for everyone else.
	EXPECT_TRUE(keys[4]->IsEqual(*keys[7]));

	// An empty pointer comes before every setting.
	const SettingKeyLess less;
	EXPECT_TRUE(less(Key(), keys[0]));
	EXPECT_FALSE(less(keys[0], Key()));
	EXPECT_FALSE(less(Key(), Key()));
	// Pointers to const settings can be compared too, and a key is not less than itself.
	const boost::shared_ptr<const Setting> constKey = keys[1];
	EXPECT_FALSE(less(constKey, constKey));
}

// Random settings with few distinct values, reals spaced inside the comparison tolerance, NaN and
// times that differ only in weekday or offset, so that ties and near-ties are common.
std::vector<Key> RandomKeys(std::mt19937& random, int count)
{
	std::vector<Key> keys;
	// One number per setting class, in the order of the switch below.
	std::uniform_int_distribution<int> kind(0, 7);
	std::uniform_int_distribution<int> small(0, 3);
	for (int i = 0; i < count; ++i) {
		// Drawn for every class, including those that map several of the four numbers to one
		// value, so duplicates turn up often.
		const int v = small(random);
		switch (kind(random)) {
			case 0: keys.push_back(K<BooleanSetting>(v % 2 == 0)); break;
			case 1: keys.push_back(K<Int32Setting>(v - 1)); break;
			case 2: keys.push_back(K<Int64Setting>(Int64(v - 1))); break;
			// 1.0, 1.00006 and 1.00012 are the awkward case: each is within the tolerance of its
			// neighbour, but the outer two are not within it of each other. An ordering that
			// reused the tolerance would break here.
			case 3: keys.push_back(K<RealSetting>(v == 3 ? NaN : 1.0 + v * 0.00006)); break;
			// Gives both 0.0 and -0.0, which compare equal as doubles although their bits differ.
			case 4: keys.push_back(K<LengthSetting>(v == 3 ? -0.0 : v * 0.00006)); break;
			case 5: {
				// v / 2 is 0 or 1, so there are only two dates, and many times differ in nothing
				// but the weekday or offset set below.
				Time time(2013, 1, 1 + v / 2, 0, 0, 0);
				time.SetWeekday(static_cast<UInt32>(small(random)));
				time.SetZoneOffset(small(random), 0);
				keys.push_back(K<TimeSetting>(time));
				break;
			}
			case 6: keys.push_back(K<StringSetting>(String(v == 0 ? "" : (v == 1 ? "a" : "B")))); break;
			default: keys.push_back(K<IDSetting>(String(v == 0 ? "" : "a"))); break;
		}
	}
	return keys;
}

TEST_F(SettingTest, KeyOrderIsAStrictWeakOrdering)
{
	// A fixed seed makes a failing round repeat with the same standard library; another library
	// may turn the same random numbers into different choices.
	std::mt19937 random(20130201);
	const SettingKeyLess less;
	// This is how a map or a sort sees sameness: neither key comes before the other. IsEqual plays
	// no part in it.
	const auto equivalent = [&](const Key& a, const Key& b) { return !less(a, b) && !less(b, a); };
	for (int round = 0; round < 20; ++round) {
		std::vector<Key> keys = RandomKeys(random, 30);
		// The empty pointer takes part in every rule as well, hence the null checks before the
		// type codes are read.
		keys.push_back(Key());
		for (const Key& a : keys) {
			// Must hold for NaN too, although NaN is not equal to itself.
			ASSERT_FALSE(less(a, a));
			for (const Key& b : keys) {
				ASSERT_FALSE(less(a, b) && less(b, a));
				// Different classes are never equivalent.
				if (a && b && a->GetTypeCode() != b->GetTypeCode()) {
					ASSERT_FALSE(equivalent(a, b)) << TextOf(*a) << " ~ " << TextOf(*b);
				}
				// With 31 keys this visits 29791 triples a round, since the two rules below can
				// only be broken by three keys together.
				for (const Key& c : keys) {
					if (less(a, b) && less(b, c)) {
						ASSERT_TRUE(less(a, c));
					}
					if (equivalent(a, b) && equivalent(b, c)) {
						// The rule a tolerance would break: 1.0 would match 1.00006, and that
						// would match 1.00012, but 1.0 would not match 1.00012.
						ASSERT_TRUE(equivalent(a, c));
					}
				}
			}
		}
		// std::sort needs a strict weak ordering. A failed assertion above leaves the test, so the
		// sort is not reached with an ordering that broke a rule.
		std::sort(keys.begin(), keys.end(), less);
		ASSERT_TRUE(std::is_sorted(keys.begin(), keys.end(), less));
	}
}

}  // namespace

}  // namespace setting_test
}  // namespace
