// The Windows clocks and Sleep, and the one clock every time function of the stand-ins reads.
#pragma once

#include "platform/gsroot/GSTypes.h"

#include <functional>

// The same names as the other Windows stand-ins use (a repeated identical typedef is allowed).
typedef UInt16 WORD;
typedef UInt32 DWORD;

// 100-nanosecond intervals since 1 January 1601 UTC, split in two 32-bit halves.
struct FILETIME {
	DWORD dwLowDateTime;
	DWORD dwHighDateTime;
};

// The operating system's date-time record: eight 16-bit fields, weekday 0 = Sunday.
struct SYSTEMTIME {
	WORD wYear;
	WORD wMonth;
	WORD wDayOfWeek;
	WORD wDay;
	WORD wHour;
	WORD wMinute;
	WORD wSecond;
	WORD wMilliseconds;
};
static_assert(sizeof(SYSTEMTIME) == 16, "the date-time record is 16 bytes");

void GetSystemTimeAsFileTime(FILETIME* fileTime);
void GetLocalTime(SYSTEMTIME* localTime);
// Waits; with the fake clock set it advances the clock instead and returns at once.
void Sleep(DWORD milliseconds);

namespace zelwin {

// Real time by default. A test sets it to a fixed instant; from then on every clock reads that
// instant and Sleep moves it forward, so polling loops run without waiting.
class FakeClock {
public:
	static constexpr Int64 MicrosecondsPerSecond = 1000000;

	static bool IsSet();
	// Microseconds since 1 January 1970 UTC.
	static void Set(Int64 unixMicroseconds);
	// A UTC calendar instant (month 1-12, day 1-31).
	static void SetUtc(Int32 year, Int32 month, Int32 day, Int32 hour, Int32 minute, Int32 second,
					   Int32 microseconds = 0);
	// Moves a set clock forward (or back, given a negative amount); no effect on real time.
	static void Advance(Int64 microseconds);
	// Back to real time; the sleep counters and the hook stay.
	static void Release();

	// What the clock reads now: the fake instant when set, else the real time.
	static Int64 NowMicroseconds();
	static Int64 NowSeconds(); // rounded toward the past

	// Every Sleep call is counted, and calls the hook (after the fake clock moved) when one is set.
	static UInt64 GetSleepCount();
	static Int64 GetSleptMilliseconds();
	static void ResetSleepCounters();
	static void SetSleepHook(std::function<void(DWORD milliseconds)> hook);

	// Days since 1 January 1970 of a proleptic Gregorian date.
	static Int64 DaysFromCivil(Int64 year, Int32 month, Int32 day);

	// Sets the clock for its lifetime, then restores the clock, counters and hook as they were.
	class Scope {
	public:
		explicit Scope(Int64 unixMicroseconds);
		Scope(Int32 year, Int32 month, Int32 day, Int32 hour, Int32 minute, Int32 second);
		~Scope();
		Scope(const Scope&) = delete;
		Scope& operator=(const Scope&) = delete;

	private:
		void Save();

		bool wasSet_ = false;
		Int64 savedMicroseconds_ = 0;
		UInt64 savedSleepCount_ = 0;
		Int64 savedSleptMilliseconds_ = 0;
		std::function<void(DWORD)> savedHook_;
	};
};

} // namespace zelwin
