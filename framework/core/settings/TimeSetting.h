// A setting holding a Time (type code 6). As a number a Time is its seconds since 1970 UTC, read
// and written as local time, so a time copied into a number setting and back keeps its fields
// (microseconds aside). As text it is the date " 5/ 3/2012" (day/month/year).
#pragma once

#include "framework/core/settings/Setting.h"
#include "framework/core/time/Time.h"

namespace morvanix {

class TimeSetting : public virtual Setting {
public:
	// The default Time.
	TimeSetting() = default;
	explicit TimeSetting(const Time& value) : value_(value) {}
	TimeSetting(const TimeSetting& other) : Setting(other), value_(other.value_) {}
	TimeSetting& operator=(const TimeSetting& other);
	Setting& operator=(const Setting& other) override;

	const Time& GetValue() const { return value_; }
	void SetValue(const Time& value) { value_ = value; }

	TimeSetting* Clone() const override;

	// Seconds since 1970 UTC of the Time read as local time (Time::ToTimeT).
	Int64& GetInt64(Int64& value) const override;
	Time& GetTime(Time& value) const override;
	// The low 32 bits of GetInt64.
	Int32& GetInt32(Int32& value) const override;
	double& GetReal(double& value) const override;
	// Day and month padded with blanks to 2 characters, the year to 4: " 1/ 2/2013". Empty for a
	// year above 9999.
	String& GetText(String& text) const override;

	bool IsEqual(const Setting& other) const override;
	bool IsLess(const Setting& other) const override;
	bool IsEmpty() const override;
	Int32 GetTypeCode() const override { return TimeType; }
	void Clear() override { value_ = Time(); }

	// Seconds since 1970 UTC broken down as local time. A number whose date the Time cannot hold
	// gives the default Time.
	void SetInt64(Int64 seconds) override;
	void SetTime(const Time& value) override { value_ = value; }
	void SetInt32(Int32 seconds) override { SetInt64(seconds); }
	// Truncated toward zero to 64-bit seconds (clamped; NaN: 0), then as SetInt64.
	void SetReal(double seconds) override;
	// "day/month/year" with day 1-31, month 1-12 and year 1900-9999 gives that date at 00:00:00;
	// any other text gives the default Time.
	void SetFromText(const String& text) override;

private:
	Time value_;
};

}  // namespace morvanix
