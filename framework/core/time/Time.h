// A date and time of day down to microseconds with a time-zone offset, packed in two 32-bit words
// and one 16-bit word.
#pragma once

#include "platform/gsroot/GSTypes.h"
#include "platform/win/Clock.h"
#include "platform/win/CrtTime.h"

#include <ctime>

namespace morvanix {

class Time {
public:
	// Year 0, 1 January, weekday 0, 00:00:00.000000, offset 0.
	Time();
	Time(const Time& other);
	Time& operator=(const Time& other);
	// Each value is masked to its field's width; weekday, microseconds and offset are 0.
	Time(UInt32 year, UInt32 month, UInt32 day, UInt32 hour, UInt32 minute, UInt32 second);
	// Takes the zone offset in force on the machine now.
	explicit Time(const std::tm& broken);
	// Offset 0.
	explicit Time(const SYSTEMTIME& record);

	void Set(const std::tm& broken);
	void Set(const SYSTEMTIME& record);

	virtual SYSTEMTIME ToSystemTime() const;
	// A zeroed structure (tm_isdst 0) with the date and time fields.
	virtual std::tm ToTm() const;

	// Seconds since 1970 UTC, reading this time as local time.
	Time64 ToTimeT() const;
	// Becomes the current local time with the system clock's microseconds.
	void Now();
	// Same hour on the day n days later (earlier when negative), across changes of summer time.
	void AddDays(Int32 days);

	void SetZoneOffset(Int32 hours, Int32 minutes);
	void GetZoneOffset(Int32& hours, Int32& minutes) const;
	Int16 GetZoneOffset() const { return zoneOffset_; }

	void ClearTimeOfDay();
	void ClearDate();

	bool operator==(const Time& other) const;
	bool operator!=(const Time& other) const { return !(*this == other); }
	bool operator<(const Time& other) const;
	bool operator<=(const Time& other) const { return *this < other || *this == other; }
	bool operator>(const Time& other) const { return !(*this <= other); }
	bool operator>=(const Time& other) const { return !(*this < other); }

	// Absolute difference in whole seconds of the two times read as local times; microseconds ignored.
	double SecondsBetween(const Time& other) const;
	double MinutesBetween(const Time& other) const { return SecondsBetween(other) / 60.0; }
	double HoursBetween(const Time& other) const { return SecondsBetween(other) / 3600.0; }
	double DaysBetween(const Time& other) const { return SecondsBetween(other) / 86400.0; }

	UInt32 GetYear() const { return date_ & YearMask; }
	UInt32 GetMonth() const { return (date_ & MonthMask) >> MonthShift; }
	UInt32 GetWeekday() const { return (date_ & WeekdayMask) >> WeekdayShift; }
	UInt32 GetDay() const { return (date_ & DayMask) >> DayShift; }
	UInt32 GetHour() const { return (date_ & HourMask) >> HourShift; }
	UInt32 GetMinute() const { return time_ & MinuteMask; }
	UInt32 GetSecond() const { return (time_ & SecondMask) >> SecondShift; }
	UInt32 GetMicroseconds() const { return (time_ & MicrosecondMask) >> MicrosecondShift; }

	// Each setter masks the value to its field and leaves every other bit as it was.
	void SetYear(UInt32 year) { date_ = Put(date_, year, YearMask, 0); }
	void SetMonth(UInt32 month) { date_ = Put(date_, month, MonthMask, MonthShift); }
	void SetWeekday(UInt32 weekday) { date_ = Put(date_, weekday, WeekdayMask, WeekdayShift); }
	void SetDay(UInt32 day) { date_ = Put(date_, day, DayMask, DayShift); }
	void SetHour(UInt32 hour) { date_ = Put(date_, hour, HourMask, HourShift); }
	void SetMinute(UInt32 minute) { time_ = Put(time_, minute, MinuteMask, 0); }
	void SetSecond(UInt32 second) { time_ = Put(time_, second, SecondMask, SecondShift); }
	void SetMicroseconds(UInt32 microseconds) { time_ = Put(time_, microseconds, MicrosecondMask, MicrosecondShift); }

	UInt32 GetDateWord() const { return date_; }
	UInt32 GetTimeWord() const { return time_; }

	static constexpr UInt32 YearMask = 0x7FFFu;
	static constexpr UInt32 MonthMask = 0x78000u;
	static constexpr UInt32 WeekdayMask = 0x380000u;
	static constexpr UInt32 DayMask = 0x7C00000u;
	static constexpr UInt32 HourMask = 0xF8000000u;
	static constexpr UInt32 MinuteMask = 0x3Fu;
	static constexpr UInt32 SecondMask = 0xFC0u;
	static constexpr UInt32 MicrosecondMask = 0xFFFFF000u;

private:
	static constexpr unsigned MonthShift = 15;
	static constexpr unsigned WeekdayShift = 19;
	static constexpr unsigned DayShift = 22;
	static constexpr unsigned HourShift = 27;
	static constexpr unsigned SecondShift = 6;
	static constexpr unsigned MicrosecondShift = 12;

	static UInt32 Put(UInt32 word, UInt32 value, UInt32 mask, unsigned shift)
	{
		return (word & ~mask) | ((value << shift) & mask);
	}

	// ToTm with summer time left for mktime to decide, so that a summer date is not read an hour late.
	std::tm ToMktimeInput() const;

	UInt32 date_;
	UInt32 time_;
	Int16 zoneOffset_;
};

} // namespace morvanix
