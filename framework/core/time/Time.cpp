/*
 * Packs calendar fields into two words and does calendar arithmetic by a round trip through the C
 * runtime. The Set overloads fill the words field by field; ToTm unpacks them, ToMktimeInput
 * readies the result for _mktime64, and ToTimeT, AddDays and SecondsBetween build on that. The
 * hour shares date_ with the calendar date, which shapes the clearing and comparing methods. The
 * zone offset is stored beside the fields and takes no part in comparisons or conversions.
 */
#include "framework/core/time/Time.h"

#include <climits>
#include <cmath>

namespace morvanix {

namespace {

constexpr UInt32 DefaultDateWord = 0x408000u; // month 1, day 1

// The offset of local time from UTC in force now, in whole minutes (east positive).
Int16 CurrentZoneOffset()
{
	const Time64 now = _time64(nullptr);
	std::tm local{};
	if (_localtime64_s(&local, &now) != 0)
		return 0;
	// tm_gmtoff is in seconds: 19800 becomes 330, which is 5 hours 30 minutes east.
	return static_cast<Int16>(local.tm_gmtoff / 60);
}

} // namespace

Time::Time() : date_(DefaultDateWord), time_(0), zoneOffset_(0) {}

Time::Time(const Time& other) = default;

Time& Time::operator=(const Time& other) = default;

Time::Time(UInt32 year, UInt32 month, UInt32 day, UInt32 hour, UInt32 minute, UInt32 second)
	: date_(0), time_(0), zoneOffset_(0)
{
	SetYear(year);
	SetMonth(month);
	SetDay(day);
	SetHour(hour);
	SetMinute(minute);
	SetSecond(second);
}

Time::Time(const std::tm& broken) : date_(0), time_(0), zoneOffset_(0)
{
	Set(broken);
}

Time::Time(const SYSTEMTIME& record) : date_(0), time_(0), zoneOffset_(0)
{
	Set(record);
}

void Time::Set(const std::tm& broken)
{
	// Unsigned arithmetic: a wild field wraps and is masked instead of overflowing.
	date_ = 0;
	// A tm has no microseconds, so this clearing is what leaves them 0; a caller that knows them
	// sets them after Set, as Now does.
	time_ = 0;
	SetYear(static_cast<UInt32>(broken.tm_year) + 1900u);
	SetMonth(static_cast<UInt32>(broken.tm_mon) + 1u);
	SetWeekday(static_cast<UInt32>(broken.tm_wday));
	SetDay(static_cast<UInt32>(broken.tm_mday));
	SetHour(static_cast<UInt32>(broken.tm_hour));
	SetMinute(static_cast<UInt32>(broken.tm_min));
	SetSecond(static_cast<UInt32>(broken.tm_sec));
	zoneOffset_ = CurrentZoneOffset();
}

void Time::Set(const SYSTEMTIME& record)
{
	date_ = 0;
	time_ = 0;
	SetYear(record.wYear);
	SetMonth(record.wMonth);
	SetWeekday(record.wDayOfWeek);
	SetDay(record.wDay);
	SetHour(record.wHour);
	SetMinute(record.wMinute);
	SetSecond(record.wSecond);
	// At most 999 becomes 999000, which fits the 20-bit field.
	SetMicroseconds(static_cast<UInt32>(record.wMilliseconds) * 1000u);
	zoneOffset_ = 0;
}

SYSTEMTIME Time::ToSystemTime() const
{
	SYSTEMTIME record;
	record.wYear = static_cast<WORD>(GetYear());
	record.wMonth = static_cast<WORD>(GetMonth());
	record.wDayOfWeek = static_cast<WORD>(GetWeekday());
	record.wDay = static_cast<WORD>(GetDay());
	record.wHour = static_cast<WORD>(GetHour());
	record.wMinute = static_cast<WORD>(GetMinute());
	record.wSecond = static_cast<WORD>(GetSecond());
	// Division drops what a SYSTEMTIME cannot hold: 123456 microseconds become 123 milliseconds.
	record.wMilliseconds = static_cast<WORD>(GetMicroseconds() / 1000u);
	return record;
}

std::tm Time::ToTm() const
{
	std::tm broken{};
	broken.tm_year = static_cast<int>(GetYear()) - 1900;
	broken.tm_mon = static_cast<int>(GetMonth()) - 1;
	broken.tm_wday = static_cast<int>(GetWeekday());
	broken.tm_mday = static_cast<int>(GetDay());
	broken.tm_hour = static_cast<int>(GetHour());
	broken.tm_min = static_cast<int>(GetMinute());
	broken.tm_sec = static_cast<int>(GetSecond());
	return broken;
}

std::tm Time::ToMktimeInput() const
{
	// ToTm is virtual, so a subclass's override also reaches ToTimeT, AddDays and SecondsBetween.
	std::tm broken = ToTm();
	broken.tm_isdst = -1;
	return broken;
}

Time64 Time::ToTimeT() const
{
	std::tm broken = ToMktimeInput();
	return _mktime64(&broken);
}

void Time::Now()
{
	const Time64 now = _time64(nullptr);
	const std::tm* shared = _localtime64(&now);
	if (shared == nullptr)
		return;
	// Copied at once because the C runtime reuses this buffer, and Set makes a further local-time
	// call while it holds a reference to its argument.
	const std::tm local = *shared;
	Set(local);

	FILETIME fileTime{};
	GetSystemTimeAsFileTime(&fileTime);
	UInt32 microseconds;
	if (fileTime.dwLowDateTime == 0 || fileTime.dwHighDateTime == 0) {
		SYSTEMTIME record{};
		GetLocalTime(&record);
		microseconds = static_cast<UInt32>(record.wMilliseconds) * 1000u;
	} else {
		const UInt64 ticks = (static_cast<UInt64>(fileTime.dwHighDateTime) << 32) | fileTime.dwLowDateTime;
		// Ticks are 100 ns long, so ten make a microsecond, and the remainder keeps the part
		// within the second: 12345678 ticks give 1234567, then 234567.
		microseconds = static_cast<UInt32>((ticks / 10u) % 1000000u);
	}
	// Must follow Set, which zeroes the microseconds.
	SetMicroseconds(microseconds);
}

void Time::AddDays(Int32 days)
{
	std::tm broken = ToMktimeInput();
	// Added in 64 bits so that a large day count cannot overflow int; a sum outside int leaves the
	// time as it was.
	const Int64 day = static_cast<Int64>(broken.tm_mday) + days;
	if (day < INT_MIN || day > INT_MAX)
		return;
	broken.tm_mday = static_cast<int>(day);
	// mktime fills the weekday only when it succeeds.
	broken.tm_wday = -1;
	// _mktime64 normalises the day in place: 31 January plus 1 goes in as day 32 and comes back as
	// 1 February.
	const Time64 seconds = _mktime64(&broken);
	// A date the year field cannot hold leaves the time as it was.
	if (broken.tm_wday < 0 || broken.tm_year < -1900 || broken.tm_year > static_cast<int>(YearMask) - 1900)
		return;
	const std::tm* shared = _localtime64(&seconds);
	if (shared == nullptr)
		return;
	const std::tm local = *shared;
	Set(local);
}

void Time::SetZoneOffset(Int32 hours, Int32 minutes)
{
	// In 64 bits: wild arguments must not overflow; the field keeps the low 16 bits.
	const Int64 offset = hours >= 0 ? Int64{hours} * 60 + minutes : Int64{hours} * 60 - minutes;
	zoneOffset_ = static_cast<Int16>(static_cast<UInt16>(static_cast<UInt64>(offset)));
}

void Time::GetZoneOffset(Int32& hours, Int32& minutes) const
{
	const Int32 offset = zoneOffset_;
	// Division truncates toward zero: -330 gives hours -5 and minutes 330 - 300 = 30. The minutes
	// come out as a magnitude from 0 to 59.
	hours = offset / 60;
	minutes = std::abs(offset) - std::abs(hours) * 60;
}

void Time::ClearTimeOfDay()
{
	// The hour lies in date_, so zeroing time_ alone would leave it standing.
	SetHour(0);
	time_ = 0;
	zoneOffset_ = 0;
}

void Time::ClearDate()
{
	// Cleared field by field because zeroing date_ would also wipe the hour; the weekday bits
	// stay.
	SetYear(0);
	SetMonth(0);
	SetDay(0);
}

bool Time::operator==(const Time& other) const
{
	// The weekday is masked out because a Time built from six numbers holds weekday 0, while the
	// same moment taken from a SYSTEMTIME holds the real one.
	return (date_ & ~WeekdayMask) == (other.date_ & ~WeekdayMask) && time_ == other.time_;
}

bool Time::operator<(const Time& other) const
{
	// Compared from the most to the least significant field; the packed words cannot be compared
	// whole, as the year sits in the lowest bits of date_. The weekday is left out here as in
	// operator==, which keeps <= and > consistent.
	const UInt32 mine[] = {GetYear(), GetMonth(), GetDay(), GetHour(), GetMinute(), GetSecond(), GetMicroseconds()};
	const UInt32 theirs[] = {other.GetYear(), other.GetMonth(), other.GetDay(), other.GetHour(),
							 other.GetMinute(), other.GetSecond(), other.GetMicroseconds()};
	for (size_t i = 0; i < sizeof(mine) / sizeof(mine[0]); ++i) {
		if (mine[i] != theirs[i])
			return mine[i] < theirs[i];
	}
	return false;
}

double Time::SecondsBetween(const Time& other) const
{
	const bool thisFirst = *this < other;
	// _mktime64 writes to its argument, hence the local structures. Going through it counts real
	// elapsed time: noon to noon over a 23-hour day gives 82800.
	std::tm earlier = (thisFirst ? *this : other).ToMktimeInput();
	std::tm later = (thisFirst ? other : *this).ToMktimeInput();
	const Time64 from = _mktime64(&earlier);
	const Time64 to = _mktime64(&later);
	return std::fabs(_difftime64(to, from));
}

} // namespace morvanix
