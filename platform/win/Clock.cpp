/*
 * Keeps one shared clock state that is either real time or a fixed instant in microseconds since
 * 1970. The Windows time functions read it through NowMicroseconds and NowSeconds, while Sleep
 * either moves the fixed instant or really waits. Scope saves the whole state before setting the
 * clock and puts it back when destroyed. Nothing here locks the state.
 */
#include "platform/win/Clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace zelwin {

namespace {

struct ClockState {
	bool set = false;
	Int64 microseconds = 0;
	UInt64 sleepCount = 0;
	Int64 sleptMilliseconds = 0;
	std::function<void(DWORD)> hook;
};

ClockState& State()
{
	// Built on first use, so static initialisers elsewhere can already call the clock.
	static ClockState state;
	return state;
}

Int64 RealMicroseconds()
{
	using namespace std::chrono;
	return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

Int64 FloorDiv(Int64 a, Int64 b)
{
	// C++ division cuts toward zero, so a negative inexact quotient is lowered by one: -1 /
	// 1000000 gives 0, then -1, which keeps instants before 1970 in the right second.
	Int64 q = a / b;
	if ((a % b != 0) && ((a < 0) != (b < 0)))
		--q;
	return q;
}

// Seconds from 1601 to 1970, the distance between the two epochs.
constexpr Int64 FileTimeEpochSeconds = 11644473600LL;

} // namespace

bool FakeClock::IsSet()
{
	return State().set;
}

void FakeClock::Set(Int64 unixMicroseconds)
{
	State().set = true;
	State().microseconds = unixMicroseconds;
}

Int64 FakeClock::DaysFromCivil(Int64 year, Int32 month, Int32 day)
{
	// Shifts the year to start in March so that the leap day comes last.
	year -= month <= 2 ? 1 : 0;
	// The Gregorian calendar repeats every 400 years, or 146097 days; flooring keeps yearOfEra
	// within 0..399 for negative years too.
	const Int64 era = FloorDiv(year, 400);
	const Int64 yearOfEra = year - era * 400;
	const Int64 shiftedMonth = month > 2 ? month - 3 : month + 9;
	// Days before the shifted month, counted from 1 March: January is month 10, so (1530 + 2) / 5
	// = 306.
	const Int64 dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
	const Int64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
	// 719468 moves the zero from 1 March of year 0 to 1 January 1970. That date has era 4,
	// yearOfEra 369 and dayOfEra 135080, so 584388 + 135080 - 719468 = 0.
	return era * 146097 + dayOfEra - 719468;
}

void FakeClock::SetUtc(Int32 year, Int32 month, Int32 day, Int32 hour, Int32 minute, Int32 second,
					   Int32 microseconds)
{
	const Int64 seconds = DaysFromCivil(year, month, day) * 86400 + Int64(hour) * 3600 + Int64(minute) * 60 + second;
	Set(seconds * MicrosecondsPerSecond + microseconds);
}

void FakeClock::Advance(Int64 microseconds)
{
	if (State().set)
		State().microseconds += microseconds;
}

void FakeClock::Release()
{
	State().set = false;
	State().microseconds = 0;
}

Int64 FakeClock::NowMicroseconds()
{
	return State().set ? State().microseconds : RealMicroseconds();
}

Int64 FakeClock::NowSeconds()
{
	return FloorDiv(NowMicroseconds(), MicrosecondsPerSecond);
}

UInt64 FakeClock::GetSleepCount()
{
	return State().sleepCount;
}

Int64 FakeClock::GetSleptMilliseconds()
{
	return State().sleptMilliseconds;
}

void FakeClock::ResetSleepCounters()
{
	State().sleepCount = 0;
	State().sleptMilliseconds = 0;
}

void FakeClock::SetSleepHook(std::function<void(DWORD)> hook)
{
	State().hook = std::move(hook);
}

FakeClock::Scope::Scope(Int64 unixMicroseconds)
{
	// Saved before the clock is set, else the destructor would restore this scope's own instant.
	Save();
	FakeClock::Set(unixMicroseconds);
}

FakeClock::Scope::Scope(Int32 year, Int32 month, Int32 day, Int32 hour, Int32 minute, Int32 second)
{
	Save();
	FakeClock::SetUtc(year, month, day, hour, minute, second);
}

void FakeClock::Scope::Save()
{
	wasSet_ = State().set;
	savedMicroseconds_ = State().microseconds;
	savedSleepCount_ = State().sleepCount;
	savedSleptMilliseconds_ = State().sleptMilliseconds;
	savedHook_ = State().hook;
}

FakeClock::Scope::~Scope()
{
	// Written straight into the state, as Set would always mark the clock set; nested scopes thus
	// hand back the outer one's instant or real time.
	State().set = wasSet_;
	State().microseconds = savedMicroseconds_;
	State().sleepCount = savedSleepCount_;
	State().sleptMilliseconds = savedSleptMilliseconds_;
	State().hook = std::move(savedHook_);
}

} // namespace zelwin

using zelwin::FakeClock;

void GetSystemTimeAsFileTime(FILETIME* fileTime)
{
	if (fileTime == nullptr)
		return;
	const Int64 micro = FakeClock::NowMicroseconds();
	const Int64 sinceEpochMicro = micro + zelwin::FileTimeEpochSeconds * FakeClock::MicrosecondsPerSecond;
	// Before 1601 there is no file time; such an instant reads as the epoch itself.
	const UInt64 ticks = sinceEpochMicro > 0 ? UInt64(sinceEpochMicro) * 10u : 0u;
	// One tick is 100 nanoseconds, ten to the microsecond; the 64-bit count is split into its two
	// halves.
	fileTime->dwLowDateTime = DWORD(ticks & 0xFFFFFFFFu);
	fileTime->dwHighDateTime = DWORD(ticks >> 32);
}

void GetLocalTime(SYSTEMTIME* localTime)
{
	if (localTime == nullptr)
		return;
	const Int64 micro = FakeClock::NowMicroseconds();
	const std::time_t seconds = std::time_t(FakeClock::NowSeconds());
	const Int64 subsecond = micro - Int64(seconds) * FakeClock::MicrosecondsPerSecond;
	std::tm broken{};
	if (localtime_r(&seconds, &broken) == nullptr) {
		*localTime = SYSTEMTIME{};
		return;
	}
	localTime->wYear = WORD(broken.tm_year + 1900);
	localTime->wMonth = WORD(broken.tm_mon + 1);
	localTime->wDayOfWeek = WORD(broken.tm_wday);
	localTime->wDay = WORD(broken.tm_mday);
	localTime->wHour = WORD(broken.tm_hour);
	localTime->wMinute = WORD(broken.tm_min);
	localTime->wSecond = WORD(broken.tm_sec);
	localTime->wMilliseconds = WORD(subsecond / 1000);
}

void Sleep(DWORD milliseconds)
{
	auto& state = zelwin::State();
	++state.sleepCount;
	state.sleptMilliseconds += milliseconds;
	// A fixed clock moves by the full wait, 250 ms adding 250000 microseconds, before the hook
	// runs, so the hook reads the time after the sleep.
	if (state.set)
		state.microseconds += Int64(milliseconds) * 1000;
	else
		std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
	if (state.hook) {
		// A copy, so that a hook may replace itself.
		auto hook = state.hook;
		hook(milliseconds);
	}
}
