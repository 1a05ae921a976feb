// Sets the TZ variable for a test's lifetime and puts the previous value back afterwards.
#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

namespace zeltest {

// A POSIX rule, so that no time-zone database is needed: Central European time with summer time
// from the last Sunday of March, 02:00, to the last Sunday of October, 03:00.
constexpr const char* BerlinZone = "CET-1CEST,M3.5.0,M10.5.0/3";

class TimeZoneScope {
public:
	explicit TimeZoneScope(const char* zone)
	{
		const char* old = std::getenv("TZ");
		hadZone_ = old != nullptr;
		if (hadZone_)
			oldZone_ = old;
		setenv("TZ", zone, 1);
		tzset();
	}
	~TimeZoneScope()
	{
		if (hadZone_)
			setenv("TZ", oldZone_.c_str(), 1);
		else
			unsetenv("TZ");
		tzset();
	}
	TimeZoneScope(const TimeZoneScope&) = delete;
	TimeZoneScope& operator=(const TimeZoneScope&) = delete;

private:
	bool hadZone_ = false;
	std::string oldZone_;
};

} // namespace zeltest
