// morvanix::Time: the exact bit packing, comparisons, differences and the conversions to and from
// the C library's times, with summer time under a fixed zone rule and the fake clock.
#include "framework/core/time/Time.h"
#include "platform/win/Clock.h"
#include "tests/support/TimeZoneScope.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>

namespace {
namespace time_test {

using morvanix::Time;
using zelwin::FakeClock;
using zeltest::BerlinZone;
using zeltest::TimeZoneScope;

namespace {

// Members stand in the order of the Time constructor's arguments, so one brace list can serve as a
// test's input and as its expected result.
struct Fields {
	UInt32 year, month, day, hour, minute, second;
};

// Uses EXPECT, not ASSERT, so one wrong field does not hide the others. Weekday, microseconds and
// zone offset are not looked at here; a test that cares about them checks them itself.
void ExpectFields(const Time& time, const Fields& f)
{
	EXPECT_EQ(time.GetYear(), f.year);
	EXPECT_EQ(time.GetMonth(), f.month);
	EXPECT_EQ(time.GetDay(), f.day);
	EXPECT_EQ(time.GetHour(), f.hour);
	EXPECT_EQ(time.GetMinute(), f.minute);
	EXPECT_EQ(time.GetSecond(), f.second);
}

// Takes a calendar year and a month from 1 and shifts them to what std::tm holds: February 2012
// becomes tm_year 112, tm_mon 1. The weekday and the summer time flag stay 0 unless the caller
// sets them.
std::tm Broken(int year, int month, int day, int hour, int minute, int second)
{
	std::tm broken{};
	broken.tm_year = year - 1900;
	broken.tm_mon = month - 1;
	broken.tm_mday = day;
	broken.tm_hour = hour;
	broken.tm_min = minute;
	broken.tm_sec = second;
	return broken;
}

} // namespace

TEST(Time, PackingIsBitExact)
{
	const Time defaultTime;
	// The default is 1 January of year 0, not all zero bits: 1 << 15 is 0x8000 for the month and 1
	// << 22 is 0x400000 for the day, together 0x408000.
	EXPECT_EQ(defaultTime.GetDateWord(), 0x408000u);
	EXPECT_EQ(defaultTime.GetTimeWord(), 0u);
	EXPECT_EQ(defaultTime.GetZoneOffset(), 0);
	ExpectFields(defaultTime, {0, 1, 1, 0, 0, 0});

	struct Case {
		Fields in;
		UInt32 dateWord, timeWord;
	};
	// The second row fills each field to its limit: 15 bits of year, 4 of month, 5 of day and 5 of
	// hour leave just the three weekday bits, 19 to 21, clear. In the masked row each value
	// carries one bit above its field, so 16 | 3 must come out as month 3.
	const Case cases[] = {
		// year | month << 15 | day << 22 | hour << 27; minute | second << 6
		{{2012, 2, 29, 23, 59, 59}, 2012u | 2u << 15 | 29u << 22 | 23u << 27, 59u | 59u << 6},
		{{32767, 15, 31, 31, 63, 63}, 0xFFFFFFFFu & ~Time::WeekdayMask, 0xFFFu},
		{{1970, 1, 1, 0, 0, 0}, 1970u | 1u << 15 | 1u << 22, 0u},
		// Too wide values are masked to their field and never reach a neighbour.
		{{0x8000 | 5, 16 | 3, 32 | 7, 32 | 9, 64 | 10, 64 | 11}, 5u | 3u << 15 | 7u << 22 | 9u << 27,
		 10u | 11u << 6},
	};
	for (const Case& c : cases) {
		const Time time(c.in.year, c.in.month, c.in.day, c.in.hour, c.in.minute, c.in.second);
		EXPECT_EQ(time.GetDateWord(), c.dateWord) << std::hex << time.GetDateWord();
		EXPECT_EQ(time.GetTimeWord(), c.timeWord) << std::hex << time.GetTimeWord();
		EXPECT_EQ(time.GetWeekday(), 0u);
		EXPECT_EQ(time.GetZoneOffset(), 0);
	}

	// Microseconds take the top twenty bits; the largest value leaves minute and second alone.
	Time time(2012, 2, 29, 23, 59, 59);
	// 999999 is below 1 << 20 (1048576), so it fits the field above the twelve bits of minute and
	// second.
	time.SetMicroseconds(999999);
	EXPECT_EQ(time.GetTimeWord(), (999999u << 12) | 59u | 59u << 6);
	time.SetWeekday(3);
	EXPECT_EQ(time.GetDateWord(), (2012u | 2u << 15 | 3u << 19 | 29u << 22 | 23u << 27));
	// 9 & 7 is 1. The weekday was 3 before, so this also shows that the setter clears the old
	// bits: 1 merged into 3 would still read 3.
	time.SetWeekday(9); // masked to 1
	EXPECT_EQ(time.GetWeekday(), 1u);
	ExpectFields(time, {2012, 2, 29, 23, 59, 59});
	EXPECT_EQ(time.GetMicroseconds(), 999999u);
}

TEST(Time, ClearingKeepsTheOtherHalf)
{
	Time time(2012, 2, 29, 23, 59, 59);
	time.SetWeekday(3);
	time.SetMicroseconds(123456);
	// A non-zero offset is needed here, or the check below that ClearTimeOfDay resets it would
	// prove nothing.
	time.SetZoneOffset(1, 0);

	Time day = time;
	// The hour lives in the date word beside the day, so clearing cannot simply zero the time
	// word. Microseconds and zone offset go too, while the weekday stays with the date.
	day.ClearTimeOfDay();
	ExpectFields(day, {2012, 2, 29, 0, 0, 0});
	EXPECT_EQ(day.GetWeekday(), 3u);
	EXPECT_EQ(day.GetMicroseconds(), 0u);
	EXPECT_EQ(day.GetZoneOffset(), 0);

	Time clock = time;
	// Year, month and day become 0, not the 1 January of a default Time. The weekday survives
	// although it shares their word.
	clock.ClearDate();
	ExpectFields(clock, {0, 0, 0, 23, 59, 59});
	EXPECT_EQ(clock.GetWeekday(), 3u);
	EXPECT_EQ(clock.GetMicroseconds(), 123456u);
}

TEST(Time, ZoneOffsetInHoursAndMinutes)
{
	struct Case {
		Int32 hours, minutes;
		Int16 stored;
		Int32 backHours, backMinutes;
	};
	// The minutes take the sign of the hours: -5 and 30 are stored as -(5 * 60 + 30) = -330. In
	// the last row 1093 * 60 = 65580, which less 65536 leaves 44.
	const Case cases[] = {
		{-5, 30, -330, -5, 30}, {5, 30, 330, 5, 30}, {1, 0, 60, 1, 0}, {0, 45, 45, 0, 45},
		{-12, 0, -720, -12, 0}, {14, 0, 840, 14, 0}, {0, 0, 0, 0, 0},
		// Arguments far outside any zone: no overflow, the field keeps the low 16 bits.
		{INT32_MAX, 0, -60, -1, 0}, {INT32_MIN, INT32_MAX, 1, 0, 1}, {1093, 0, 44, 0, 44},
	};
	for (const Case& c : cases) {
		Time time;
		time.SetZoneOffset(c.hours, c.minutes);
		EXPECT_EQ(time.GetZoneOffset(), c.stored) << c.hours << ":" << c.minutes;
		// Start values that no row expects, so a getter that leaves an argument unwritten is
		// caught.
		Int32 hours = 99, minutes = 99;
		time.GetZoneOffset(hours, minutes);
		EXPECT_EQ(hours, c.backHours);
		EXPECT_EQ(minutes, c.backMinutes);
	}
}

TEST(Time, ComparisonsIgnoreWeekdayAndOffset)
{
	const Time defaultTime;
	EXPECT_EQ(defaultTime, Time());
	EXPECT_LT(defaultTime, Time(1, 1, 1, 0, 0, 0));
	EXPECT_LT(defaultTime, Time(2012, 3, 5, 9, 7, 3));

	Time a(2012, 3, 5, 9, 7, 3);
	Time b = a;
	// The weekday bits lie inside the date word, so a comparison of raw words would call these two
	// times different.
	b.SetWeekday(1);
	b.SetZoneOffset(-5, 30);
	EXPECT_TRUE(a == b);
	EXPECT_FALSE(a < b);
	EXPECT_FALSE(b < a);
	EXPECT_TRUE(a <= b && a >= b);

	// The year sits in the low bits, so word order is not time order: compare field by field.
	const Time ordered[] = {
		Time(0, 0, 0, 0, 0, 0),       Time(2011, 12, 31, 23, 59, 59), Time(2012, 1, 1, 0, 0, 0),
		Time(2012, 1, 1, 0, 0, 1),    Time(2012, 1, 1, 0, 1, 0),      Time(2012, 1, 1, 1, 0, 0),
		Time(2012, 1, 2, 0, 0, 0),    Time(2012, 2, 1, 0, 0, 0),      Time(2013, 1, 1, 0, 0, 0),
	};
	const size_t count = sizeof(ordered) / sizeof(ordered[0]);
	// The index is the expected answer, so the list must stay strictly ascending. Comparing all
	// pairs covers both directions and each time with itself. Raw words would fail: hour 23 in the
	// top bits puts the last second of 2011 above the first of 2012.
	for (size_t i = 0; i < count; ++i) {
		for (size_t j = 0; j < count; ++j) {
			EXPECT_EQ(ordered[i] < ordered[j], i < j) << i << " " << j;
			EXPECT_EQ(ordered[i] == ordered[j], i == j) << i << " " << j;
			EXPECT_EQ(ordered[i] <= ordered[j], i <= j) << i << " " << j;
			EXPECT_EQ(ordered[i] > ordered[j], i > j) << i << " " << j;
			EXPECT_EQ(ordered[i] >= ordered[j], i >= j) << i << " " << j;
		}
	}

	Time micro = a;
	// Unlike weekday and offset, microseconds do take part in ordering and equality.
	micro.SetMicroseconds(1);
	EXPECT_LT(a, micro);
	EXPECT_NE(a, micro);
}

TEST(Time, SystemTimeRecordBothWays)
{
	// SYSTEMTIME puts the weekday before the day, so 3 is Wednesday and 29 the day of the month.
	// The last member is milliseconds: 999 becomes 999000 microseconds.
	const SYSTEMTIME record{2012, 2, 3, 29, 23, 59, 58, 999};
	const Time time(record);
	ExpectFields(time, {2012, 2, 29, 23, 59, 58});
	EXPECT_EQ(time.GetWeekday(), 3u);
	EXPECT_EQ(time.GetMicroseconds(), 999000u);
	EXPECT_EQ(time.GetZoneOffset(), 0);

	const SYSTEMTIME back = time.ToSystemTime();
	EXPECT_EQ(std::memcmp(&back, &record, sizeof record), 0);

	Time set(2000, 1, 1, 1, 1, 1);
	// Gives Set an old offset to wipe out, since the record carries none.
	set.SetZoneOffset(2, 0);
	set.Set(record);
	EXPECT_EQ(set.GetZoneOffset(), 0);
	EXPECT_EQ(set.GetMicroseconds(), 999000u);
}

TEST(Time, BrokenDownTimeBothWays)
{
	TimeZoneScope zone(BerlinZone);
	FakeClock::Scope clock(2012, 7, 1, 12, 0, 0);

	std::tm broken = Broken(2012, 2, 29, 23, 59, 59);
	broken.tm_wday = 3;
	broken.tm_isdst = 1; // ignored
	const Time time(broken);
	ExpectFields(time, {2012, 2, 29, 23, 59, 59});
	EXPECT_EQ(time.GetWeekday(), 3u);
	EXPECT_EQ(time.GetMicroseconds(), 0u);

	const std::tm back = time.ToTm();
	EXPECT_EQ(back.tm_year, 112);
	EXPECT_EQ(back.tm_mon, 1);
	EXPECT_EQ(back.tm_mday, 29);
	EXPECT_EQ(back.tm_wday, 3);
	EXPECT_EQ(back.tm_hour, 23);
	EXPECT_EQ(back.tm_min, 59);
	EXPECT_EQ(back.tm_sec, 59);
	// The day of the year is not worked out (29 February would be 59), and the flag set to 1 above
	// comes back as 0.
	EXPECT_EQ(back.tm_yday, 0);
	EXPECT_EQ(back.tm_isdst, 0);

	// Wild fields are masked, never overflowed.
	std::tm wild{};
	wild.tm_year = INT_MAX;
	wild.tm_mon = -1;
	wild.tm_mday = INT_MIN;
	wild.tm_hour = -5;
	// Only the field widths are checked, four bits of month and five of hour. Adding 1900 to
	// INT_MAX in plain int would overflow, so the conversion has to avoid that.
	const Time masked(wild);
	EXPECT_LE(masked.GetMonth(), 15u);
	EXPECT_LE(masked.GetHour(), 31u);
}

TEST(Time, OffsetIsTheOneInForceNow)
{
	TimeZoneScope zone(BerlinZone);
	const std::tm broken = Broken(2012, 1, 10, 8, 0, 0);
	struct Case {
		Int32 month;
		Int16 offset;
	};
	// The date converted is in January both times; only the clock's month changes. The offset
	// therefore follows the current moment, not the date: 120 minutes in July, 60 in January.
	for (const Case& c : {Case{7, 120}, Case{1, 60}}) {
		FakeClock::Scope clock(2012, c.month, 15, 12, 0, 0);
		EXPECT_EQ(Time(broken).GetZoneOffset(), c.offset) << "month " << c.month;
		Time set;
		set.Set(broken);
		EXPECT_EQ(set.GetZoneOffset(), c.offset);
	}
	{
		// POSIX zone strings count westward as positive, so "IST-5:30" lies east of UTC and gives
		// +330, while "NST3:30" below gives -3 hours 30.
		TimeZoneScope india("IST-5:30");
		FakeClock::Scope clock(2012, 7, 1, 12, 0, 0);
		EXPECT_EQ(Time(broken).GetZoneOffset(), 330);
	}
	{
		TimeZoneScope newfoundland("NST3:30");
		FakeClock::Scope clock(2012, 7, 1, 12, 0, 0);
		Int32 hours = 0, minutes = 0;
		Time(broken).GetZoneOffset(hours, minutes);
		EXPECT_EQ(hours, -3);
		EXPECT_EQ(minutes, 30);
	}
}

TEST(Time, SummerDatesSurviveTheLocalTimeRoundTrip)
{
	TimeZoneScope zone(BerlinZone);
	// The two March rows stand on either side of the skipped hour from 02:00 to 03:00. The October
	// row lies after the repeated hour, whose local times would each name two moments.
	const Fields cases[] = {
		{2012, 7, 1, 14, 0, 0},  {2012, 1, 15, 14, 0, 0}, {2012, 3, 25, 1, 59, 59}, {2012, 3, 25, 3, 0, 0},
		{2012, 10, 28, 4, 0, 0}, {2038, 7, 1, 12, 0, 0},  {2100, 6, 30, 23, 30, 0},
	};
	for (const Fields& f : cases) {
		const Time time(f.year, f.month, f.day, f.hour, f.minute, f.second);
		const Time64 seconds = time.ToTimeT();
		std::tm local{};
		ASSERT_EQ(_localtime64_s(&local, &seconds), 0);
		// Equality passes over weekday and offset, which the conversion from std::tm fills in and
		// the six-argument constructor leaves at 0.
		EXPECT_EQ(Time(local), time) << f.year << "-" << f.month << "-" << f.day << " " << f.hour;
	}
	// 1 July 2012 14:00 in Berlin is 12:00 UTC.
	EXPECT_EQ(Time(2012, 7, 1, 14, 0, 0).ToTimeT(), 1341144000);
	EXPECT_EQ(Time(2012, 1, 15, 14, 0, 0).ToTimeT(), 1326632400);
}

TEST(Time, AddDaysKeepsTheHourAcrossSummerTime)
{
	TimeZoneScope zone(BerlinZone);
	struct Case {
		Fields from;
		Int32 days;
		Fields to;
		UInt32 weekday;
	};
	// Adding 86400 seconds per day would miss the hour: noon on 24 March would land on 13:00, and
	// midnight on 28 October on 23:00 of the same day.
	const Case cases[] = {
		{{2012, 7, 1, 14, 0, 0}, 0, {2012, 7, 1, 14, 0, 0}, 0},
		{{2012, 3, 24, 12, 0, 0}, 1, {2012, 3, 25, 12, 0, 0}, 0},
		{{2012, 10, 28, 0, 0, 0}, 1, {2012, 10, 29, 0, 0, 0}, 1},
		{{2012, 3, 26, 12, 0, 0}, -2, {2012, 3, 24, 12, 0, 0}, 6},
		{{2012, 2, 28, 8, 30, 15}, 1, {2012, 2, 29, 8, 30, 15}, 3},
		{{2012, 12, 31, 23, 0, 0}, 1, {2013, 1, 1, 23, 0, 0}, 2},
		{{2012, 1, 1, 6, 0, 0}, 366, {2013, 1, 1, 6, 0, 0}, 2},
		{{2037, 12, 31, 12, 0, 0}, 1, {2038, 1, 1, 12, 0, 0}, 5}, // past 32-bit seconds
	};
	for (const Case& c : cases) {
		Time time(c.from.year, c.from.month, c.from.day, c.from.hour, c.from.minute, c.from.second);
		time.AddDays(c.days);
		SCOPED_TRACE(testing::Message() << c.from.year << "-" << c.from.month << "-" << c.from.day << " + "
										<< c.days);
		ExpectFields(time, c.to);
		// The constructor leaves the weekday at 0, so a non-zero value here was worked out by
		// AddDays.
		EXPECT_EQ(time.GetWeekday(), c.weekday);
	}

	// A day count that no calendar can hold leaves the time as it was.
	Time time(2012, 7, 1, 14, 0, 0);
	time.AddDays(INT32_MAX);
	ExpectFields(time, {2012, 7, 1, 14, 0, 0});
	time.AddDays(INT32_MIN);
	ExpectFields(time, {2012, 7, 1, 14, 0, 0});
}

TEST(Time, DifferencesAreTheSameBothWays)
{
	TimeZoneScope zone(BerlinZone);
	struct Case {
		Time a, b;
		double seconds;
	};
	Time withMicroseconds(2012, 3, 5, 9, 7, 3);
	withMicroseconds.SetMicroseconds(900000);
	const Case cases[] = {
		{Time(2012, 3, 5, 9, 7, 3), Time(2012, 3, 5, 9, 7, 3), 0},
		{Time(2012, 3, 5, 9, 7, 3), Time(2012, 3, 5, 10, 8, 4), 3661},
		{Time(2012, 2, 28, 0, 0, 0), Time(2012, 3, 1, 0, 0, 0), 2 * 86400},
		// The spring night is an hour short, the autumn night an hour long.
		{Time(2012, 3, 24, 12, 0, 0), Time(2012, 3, 25, 12, 0, 0), 23 * 3600},
		{Time(2012, 10, 28, 0, 0, 0), Time(2012, 10, 29, 0, 0, 0), 25 * 3600},
		{Time(2012, 3, 5, 9, 7, 3), withMicroseconds, 0}, // microseconds ignored
	};
	// The result is a distance without sign, so swapping the operands must not change it.
	for (const Case& c : cases) {
		EXPECT_EQ(c.a.SecondsBetween(c.b), c.seconds);
		EXPECT_EQ(c.b.SecondsBetween(c.a), c.seconds);
	}
	// One day and six hours in winter, with no clock change between: 30 hours, 1800 minutes, 1.25
	// days.
	const Time a(2012, 1, 1, 0, 0, 0), b(2012, 1, 2, 6, 0, 0);
	EXPECT_DOUBLE_EQ(a.MinutesBetween(b), 1800.0);
	EXPECT_DOUBLE_EQ(b.HoursBetween(a), 30.0);
	EXPECT_DOUBLE_EQ(a.DaysBetween(b), 1.25);
}

TEST(Time, NowReadsTheClock)
{
	TimeZoneScope zone(BerlinZone);
	FakeClock::Scope clock(0);
	// The clock is set in UTC and Now gives Berlin time, so 12:34 reads as 14:34 with an offset of
	// 120.
	FakeClock::SetUtc(2012, 7, 1, 12, 34, 56, 654321);

	Time now;
	now.Now();
	ExpectFields(now, {2012, 7, 1, 14, 34, 56});
	EXPECT_EQ(now.GetWeekday(), 0u);
	EXPECT_EQ(now.GetMicroseconds(), 654321u);
	EXPECT_EQ(now.GetZoneOffset(), 120);

	// Half past eleven at night in UTC is already the next day in Berlin, so date and weekday must
	// both come from local time: Monday the 16th.
	FakeClock::SetUtc(2012, 1, 15, 23, 30, 0, 1);
	now.Now();
	ExpectFields(now, {2012, 1, 16, 0, 30, 0});
	EXPECT_EQ(now.GetWeekday(), 1u);
	EXPECT_EQ(now.GetMicroseconds(), 1u);
	EXPECT_EQ(now.GetZoneOffset(), 60);

	// Sleep moves the fake clock by exactly 100 ms, so 1 + 100000 microseconds can be compared for
	// equality.
	Sleep(100);
	now.Now();
	EXPECT_EQ(now.GetMicroseconds(), 100001u);
}

}  // namespace time_test
}  // namespace
