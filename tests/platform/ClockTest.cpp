// The stand-in clocks: the fake clock behind every time function, Sleep, the C runtime's 64-bit
// time functions and the host's time record.
#include "platform/gsroot/TimeRecord.h"
#include "platform/win/Clock.h"
#include "platform/win/CrtTime.h"
#include "tests/support/TimeZoneScope.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

namespace {
namespace clock_test {

using zelwin::FakeClock;
using zeltest::BerlinZone;
using zeltest::TimeZoneScope;

namespace {

constexpr Int64 July1Noon2012 = 1341144000; // 2012-07-01 12:00:00 UTC, a Sunday

// Joins the halves into one count of 100 ns steps since 1601. The high half is widened before the
// shift, since shifting a 32-bit value by 32 is undefined.
UInt64 Ticks(const FILETIME& fileTime)
{
	return (UInt64(fileTime.dwHighDateTime) << 32) | fileTime.dwLowDateTime;
}

} // namespace

TEST(FakeClock, EveryClockReadsTheSameInstant)
{
	TimeZoneScope zone(BerlinZone);
	// The scope puts the clock back when the test ends; SetUtc then moves the time inside it. Its
	// last argument is in microseconds, here a quarter of a second.
	FakeClock::Scope clock(0);
	FakeClock::SetUtc(2012, 7, 1, 12, 0, 0, 250000);

	Time64 stored = 0;
	EXPECT_EQ(_time64(&stored), July1Noon2012);
	EXPECT_EQ(stored, July1Noon2012);
	EXPECT_EQ(_time64(nullptr), July1Noon2012);

	FILETIME fileTime{};
	GetSystemTimeAsFileTime(&fileTime);
	// 1341144000 s plus the 11644473600 s from 1601 to 1970 is 12985617600 s; times ten million,
	// plus 2500000 for the quarter second.
	EXPECT_EQ(Ticks(fileTime), 129856176002500000ull);

	// Summer time in Berlin: two hours ahead of UTC.
	SYSTEMTIME local{};
	GetLocalTime(&local);
	// The weekday stands between month and day, and 0 is Sunday. The structure is eight 16-bit
	// fields without padding, so comparing raw memory is exact.
	const SYSTEMTIME expected{2012, 7, 0, 1, 14, 0, 0, 250};
	EXPECT_EQ(std::memcmp(&local, &expected, sizeof local), 0)
		<< local.wYear << "-" << local.wMonth << "-" << local.wDay << " " << local.wHour << ":" << local.wMinute
		<< ":" << local.wSecond << "." << local.wMilliseconds << " weekday " << local.wDayOfWeek;

	GSTimeRecord record{};
	ASSERT_EQ(TIGetTimeRecord(TILocalTimeRecord, &record), NoError);
	// The host's record must match the system structure byte for byte, so the same expected value
	// serves for both.
	EXPECT_EQ(std::memcmp(&record, &expected, sizeof record), 0);
}

TEST(FakeClock, InstantsBeforeTheEpochBreakDownCorrectly)
{
	TimeZoneScope zone("UTC0");
	FakeClock::Scope clock(-500000); // half a second before 1970

	// Rounds down, not towards zero: -0.5 s is second -1, with 500 ms left over in the broken-down
	// time.
	EXPECT_EQ(_time64(nullptr), -1);
	SYSTEMTIME local{};
	GetLocalTime(&local);
	const SYSTEMTIME expected{1969, 12, 3, 31, 23, 59, 59, 500};
	EXPECT_EQ(std::memcmp(&local, &expected, sizeof local), 0);

	// No file time before 1601.
	FakeClock::SetUtc(1600, 12, 31, 0, 0, 0);
	// Filled with ones first, so that the zero expected below has to be written by the call.
	FILETIME fileTime{1, 1};
	GetSystemTimeAsFileTime(&fileTime);
	EXPECT_EQ(Ticks(fileTime), 0u);
	FakeClock::SetUtc(1601, 1, 1, 0, 0, 1);
	GetSystemTimeAsFileTime(&fileTime);
	EXPECT_EQ(Ticks(fileTime), 10000000u);
}

TEST(FakeClock, DaysFromCivilMatchesTheCLibrary)
{
	struct Case {
		int year, month, day;
	};
	const Case cases[] = {{1970, 1, 1}, {1969, 12, 31}, {2000, 2, 29}, {2000, 3, 1}, {1900, 3, 1},
						  {2100, 2, 28}, {1601, 1, 1}, {2038, 1, 19}, {2400, 12, 31}, {1, 1, 1}};
	for (const Case& c : cases) {
		std::tm broken{};
		broken.tm_year = c.year - 1900;
		broken.tm_mon = c.month - 1;
		broken.tm_mday = c.day;
		// The division is exact for days before 1970 too, because each time is a midnight. The
		// dates include 2000, a leap year, and 1900 and 2100, which are not.
		const Int64 expected = Int64(timegm(&broken)) / 86400;
		EXPECT_EQ(FakeClock::DaysFromCivil(c.year, c.month, c.day), expected)
			<< c.year << "-" << c.month << "-" << c.day;
	}
}

TEST(FakeClock, SleepAdvancesTheFakeClockWithoutWaiting)
{
	FakeClock::Scope clock(2012, 7, 1, 12, 0, 0);
	// The totals checked below are absolute, so they have to start from zero.
	FakeClock::ResetSleepCounters();
	std::vector<DWORD> seen;
	FakeClock::SetSleepHook([&seen](DWORD ms) {
		seen.push_back(ms);
		// The hook sees the clock already moved.
		EXPECT_EQ(FakeClock::NowMicroseconds() % 1000000, Int64(seen.size() % 10) * 100000);
	});

	const auto realStart = std::chrono::steady_clock::now();
	for (int i = 0; i < 600; ++i) // a minute of 100 ms polls
		Sleep(100);
	const auto realElapsed = std::chrono::steady_clock::now() - realStart;

	EXPECT_EQ(_time64(nullptr), July1Noon2012 + 60);
	EXPECT_EQ(FakeClock::GetSleepCount(), 600u);
	EXPECT_EQ(FakeClock::GetSleptMilliseconds(), 60000);
	EXPECT_EQ(seen.size(), 600u);
	// Measured on the real steady clock, which the fake one does not touch. Waiting for real would
	// take a minute.
	EXPECT_LT(realElapsed, std::chrono::seconds(5));

	FakeClock::Advance(-60 * FakeClock::MicrosecondsPerSecond);
	EXPECT_EQ(_time64(nullptr), July1Noon2012);
}

TEST(FakeClock, ScopeRestoresTheClockCountersAndHook)
{
	// The rest only makes sense if no earlier test left the fake clock set.
	ASSERT_FALSE(FakeClock::IsSet());
	const UInt64 sleepsBefore = FakeClock::GetSleepCount();
	int hookCalls = 0;
	{
		FakeClock::Scope outer(1000 * FakeClock::MicrosecondsPerSecond);
		{
			FakeClock::Scope inner(2000 * FakeClock::MicrosecondsPerSecond);
			FakeClock::SetSleepHook([&hookCalls](DWORD) { ++hookCalls; });
			Sleep(5);
			// The clock has moved by the 5 ms slept, while the outer scope's time is untouched, as
			// the check after the block shows.
			EXPECT_EQ(FakeClock::NowMicroseconds(), 2000 * FakeClock::MicrosecondsPerSecond + 5000);
		}
		EXPECT_EQ(FakeClock::NowSeconds(), 1000);
		// The inner Sleep was counted, but leaving the scope takes the counter back as well.
		EXPECT_EQ(FakeClock::GetSleepCount(), sleepsBefore);
		// A zero sleep leaves the time alone, but would still call a hook that had stayed
		// installed.
		Sleep(0);
		EXPECT_EQ(hookCalls, 1); // the inner hook is gone
	}
	EXPECT_FALSE(FakeClock::IsSet());
	EXPECT_EQ(FakeClock::GetSleepCount(), sleepsBefore);
}

TEST(FakeClock, RealTimeWhenNotSet)
{
	ASSERT_FALSE(FakeClock::IsSet());
	const Int64 system = std::time(nullptr);
	const Int64 clock = _time64(nullptr);
	// Both read real time a moment apart, so a few seconds are allowed; the hour passed to Advance
	// would be far outside that.
	EXPECT_LE(std::llabs(clock - system), 5);

	// Advancing real time is not possible; the call is ignored.
	FakeClock::Advance(3600 * FakeClock::MicrosecondsPerSecond);
	EXPECT_LE(std::llabs(_time64(nullptr) - system), 5);

	FILETIME fileTime{};
	GetSystemTimeAsFileTime(&fileTime);
	const Int64 fileSeconds = Int64(Ticks(fileTime) / 10000000u) - 11644473600LL;
	EXPECT_LE(std::llabs(fileSeconds - system), 5);
}

TEST(TimeRecord, RefusesOtherKindsAndAMissingRecord)
{
	FakeClock::Scope clock(2012, 7, 1, 12, 0, 0);
	GSTimeRecord record{};
	for (Int32 kind : {0, 1, 3, -1})
		EXPECT_NE(TIGetTimeRecord(kind, &record), NoError) << kind;
	// A refused kind leaves the record as it was; otherwise the year would be 2012.
	EXPECT_EQ(record.wYear, 0);
	EXPECT_NE(TIGetTimeRecord(TILocalTimeRecord, nullptr), NoError);
}

TEST(CrtTime, BreakDownAndBackUnderSummerTime)
{
	TimeZoneScope zone(BerlinZone);
	struct Case {
		Time64 seconds;
		int year, month, day, hour, minute, second, weekday, isdst;
		long gmtoff;
	};
	// At 0 Berlin shows 01:00 on a Thursday, weekday 4, one hour ahead of UTC. Second -1 is
	// 23:59:59 UTC and still falls on 1 January there.
	const Case cases[] = {
		{July1Noon2012, 2012, 7, 1, 14, 0, 0, 0, 1, 7200},
		{1326628800, 2012, 1, 15, 13, 0, 0, 0, 0, 3600},
		{0, 1970, 1, 1, 1, 0, 0, 4, 0, 3600},
		{-1, 1970, 1, 1, 0, 59, 59, 4, 0, 3600},
		{4102444800LL, 2100, 1, 1, 1, 0, 0, 5, 0, 3600}, // beyond 32 bits
	};
	for (const Case& c : cases) {
		std::tm local{};
		ASSERT_EQ(_localtime64_s(&local, &c.seconds), 0);
		EXPECT_EQ(local.tm_year + 1900, c.year);
		EXPECT_EQ(local.tm_mon + 1, c.month);
		EXPECT_EQ(local.tm_mday, c.day);
		EXPECT_EQ(local.tm_hour, c.hour);
		EXPECT_EQ(local.tm_min, c.minute);
		EXPECT_EQ(local.tm_sec, c.second);
		EXPECT_EQ(local.tm_wday, c.weekday);
		EXPECT_EQ(local.tm_isdst, c.isdst);
		EXPECT_EQ(local.tm_gmtoff, c.gmtoff);

		std::tm again = local;
		// Converted from a copy, since the call may rewrite its argument. In the row for -1 the
		// result is a valid time, although -1 is also what a failure returns.
		EXPECT_EQ(_mktime64(&again), c.seconds);

		const std::tm* shared = _localtime64(&c.seconds);
		ASSERT_NE(shared, nullptr);
		EXPECT_EQ(shared->tm_hour, c.hour);

		std::tm utc{};
		ASSERT_EQ(_gmtime64_s(&utc, &c.seconds), 0);
		EXPECT_EQ(utc.tm_gmtoff, 0);
		// The modulo carries over midnight: for -1 it is (23 + 1) % 24 = 0.
		EXPECT_EQ((utc.tm_hour + c.gmtoff / 3600) % 24, c.hour);
	}
}

TEST(CrtTime, MktimeNormalisesAndLetsTheCallerChooseSummerTime)
{
	TimeZoneScope zone(BerlinZone);
	std::tm broken{};
	broken.tm_year = 112;
	broken.tm_mon = 1;
	broken.tm_mday = 30; // 30 February 2012
	broken.tm_hour = 12;
	// -1 lets the zone's rules decide on summer time.
	broken.tm_isdst = -1;
	// February 2012 has 29 days, so day 30 becomes 1 March, and the structure is corrected in
	// place, weekday included.
	const Time64 seconds = _mktime64(&broken);
	EXPECT_EQ(broken.tm_mon, 2);
	EXPECT_EQ(broken.tm_mday, 1);
	EXPECT_EQ(broken.tm_wday, 4);
	EXPECT_EQ(seconds, 1330599600); // 2012-03-01 11:00 UTC

	// A July time read as standard time comes out an hour later than one left to the rules.
	std::tm july{};
	july.tm_year = 112;
	july.tm_mon = 6;
	july.tm_mday = 1;
	july.tm_hour = 14;
	july.tm_isdst = -1;
	// Copied before the conversion, which may fill in tm_isdst. Read as standard time, 14:00 is
	// 13:00 UTC instead of 12:00, hence the 3600 s.
	std::tm julyStandard = july;
	julyStandard.tm_isdst = 0;
	EXPECT_EQ(_mktime64(&july), July1Noon2012);
	EXPECT_EQ(_mktime64(&julyStandard), July1Noon2012 + 3600);

	EXPECT_EQ(_mktime64(nullptr), -1);
}

TEST(CrtTime, BadArgumentsAreRefused)
{
	std::tm broken{};
	const Time64 zero = 0;
	EXPECT_EQ(_localtime64_s(&broken, nullptr), EINVAL);
	// A failed call marks the fields with -1, so stale values cannot pass for a date.
	EXPECT_EQ(broken.tm_year, -1);
	EXPECT_EQ(broken.tm_mday, -1);
	EXPECT_EQ(_gmtime64_s(nullptr, &zero), EINVAL);
	EXPECT_EQ(_localtime64_s(nullptr, &zero), EINVAL);
	EXPECT_EQ(_localtime64(nullptr), nullptr);

	// A time whose year does not fit the structure cannot be broken down.
	const Time64 huge = INT64_MAX;
	// Cleared again, so that the -1 checked below comes from this call and not from the one
	// before.
	broken = std::tm{};
	EXPECT_EQ(_gmtime64_s(&broken, &huge), EINVAL);
	EXPECT_EQ(broken.tm_hour, -1);
	EXPECT_EQ(_localtime64(&huge), nullptr);
}

TEST(CrtTime, DifftimeIsExactForLargeValues)
{
	EXPECT_EQ(_difftime64(10, 3), 7.0);
	EXPECT_EQ(_difftime64(3, 10), -7.0);
	// Two times far from zero still differ by an exact small amount.
	const Time64 far = (Time64(1) << 60) + 1;
	// Above 2^53 a double cannot hold every whole number: converted first, both times would become
	// 2^60 and the difference 0. The subtraction has to come before the conversion.
	EXPECT_EQ(_difftime64(far, far - 1), 1.0);
	// This difference does not fit a signed 64-bit number, so only a finite result is required.
	EXPECT_TRUE(std::isfinite(_difftime64(INT64_MAX, INT64_MIN)));
}

}  // namespace clock_test
}  // namespace
