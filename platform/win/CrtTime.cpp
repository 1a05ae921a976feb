/*
 * Builds the C runtime's 64-bit time calls on the C library's conversions. Only _time64 reads the
 * clock; the others work on the values they are given. Both _s conversions go through BreakDown,
 * and _localtime64 wraps one of them.
 */
#include "platform/win/CrtTime.h"

#include "platform/win/Clock.h"

#include <cerrno>

namespace {

void MarkInvalid(std::tm* result)
{
	result->tm_sec = result->tm_min = result->tm_hour = -1;
	result->tm_mday = result->tm_mon = result->tm_year = -1;
	result->tm_wday = result->tm_yday = result->tm_isdst = -1;
}

// The checks and failure marks the CRT's _s conversions share; breakDown is localtime_r or gmtime_r.
int BreakDown(std::tm* result, const Time64* timer, std::tm* (*breakDown)(const std::time_t*, std::tm*))
{
	if (result == nullptr)
		return EINVAL;
	if (timer == nullptr) {
		// The result exists here, so it is marked and keeps no stale date.
		MarkInvalid(result);
		return EINVAL;
	}
	const std::time_t seconds = std::time_t(*timer);
	if (breakDown(&seconds, result) == nullptr) {
		MarkInvalid(result);
		return EINVAL;
	}
	return 0;
}

} // namespace

Time64 _time64(Time64* timer)
{
	const Time64 now = zelwin::FakeClock::NowSeconds();
	if (timer != nullptr)
		*timer = now;
	return now;
}

std::tm* _localtime64(const Time64* timer)
{
	// Shared by all callers: the next call overwrites what an earlier pointer shows.
	static std::tm shared;
	return _localtime64_s(&shared, timer) == 0 ? &shared : nullptr;
}

int _localtime64_s(std::tm* result, const Time64* timer)
{
	return BreakDown(result, timer, localtime_r);
}

int _gmtime64_s(std::tm* result, const Time64* timer)
{
	return BreakDown(result, timer, gmtime_r);
}

Time64 _mktime64(std::tm* timeptr)
{
	if (timeptr == nullptr)
		return -1;
	return Time64(std::mktime(timeptr));
}

double _difftime64(Time64 later, Time64 earlier)
{
	Int64 difference = 0;
	// Subtracting as integers first keeps small gaps between huge times: 2^53 + 1 less 2^53 gives
	// 1, where doubles would give 0. Only an overflowing difference is taken in doubles.
	if (!__builtin_sub_overflow(later, earlier, &difference))
		return double(difference);
	return double(later) - double(earlier);
}
