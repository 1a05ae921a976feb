// The C runtime's 64-bit time functions, over the C library and the stand-in clock.
#pragma once

#include "platform/gsroot/GSTypes.h"

#include <ctime>

// Seconds since 1 January 1970 UTC, 64-bit.
typedef Int64 Time64;

// The clock's current second; also stored through timer when it is given.
Time64 _time64(Time64* timer);
// Local breakdown into one shared structure, null when the time cannot be broken down.
std::tm* _localtime64(const Time64* timer);
// 0 on success; EINVAL (and every field -1) for a null argument or a time that cannot be broken down.
int _localtime64_s(std::tm* result, const Time64* timer);
int _gmtime64_s(std::tm* result, const Time64* timer);
// Local broken-down time to seconds, normalising the structure; -1 when it cannot be represented.
Time64 _mktime64(std::tm* timeptr);
double _difftime64(Time64 later, Time64 earlier);
