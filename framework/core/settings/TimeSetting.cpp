/*
 * Converts a date and time value to and from the other kinds of setting value: seconds, reals and
 * day/month/year text. The number getters all start from Time::ToTimeT, and SetReal feeds
 * SetInt64, so numbers share one path through local time. The two parsing setters reset the value
 * before reading, so input they reject leaves the default Time, which IsEmpty reports as empty.
 */
#include "framework/core/settings/TimeSetting.h"

#include <ctime>

#include "framework/core/text/ParsedNumbers.h"
#include "framework/core/settings/SettingNumbers.h"
#include "framework/core/text/String.h"

namespace morvanix {

namespace {

// The decimal text of a date field padded with blanks; false when it is wider than width.
bool AppendField(String& text, UInt32 value, Int32 width)
{
	String field(value);
	if (!field.PadLeft(width, String(" ")) && field.Length() != width)
		return false;
	text += field;
	return true;
}

// The number read from the characters [first, first + count) of text when it lies in [low, high];
// else 0.
Int32 FieldIn(const String& text, Int32 first, Int32 count, Int32 low, Int32 high)
{
	// Leading blanks are skipped, so the padded " 5" reads as 5. 0 can stand for failure because
	// each caller's low bound is at least 1.
	const Int32 value = ParsedLong(text.SubString(first, count)).value;
	return value >= low && value <= high ? value : 0;
}

}  // namespace

TimeSetting& TimeSetting::operator=(const TimeSetting& other)
{
	value_ = other.value_;
	return *this;
}

Setting& TimeSetting::operator=(const Setting& other)
{
	// Setting is a virtual base, so only dynamic_cast can go down to TimeSetting.
	if (const auto* same = dynamic_cast<const TimeSetting*>(&other))
		value_ = same->value_;
	else
		Setting::operator=(other);
	return *this;
}

TimeSetting* TimeSetting::Clone() const
{
	return new TimeSetting(*this);
}

Int64& TimeSetting::GetInt64(Int64& value) const
{
	return value = value_.ToTimeT();
}

Time& TimeSetting::GetTime(Time& value) const
{
	return value = value_;
}

Int32& TimeSetting::GetInt32(Int32& value) const
{
	return value = Low32(value_.ToTimeT());
}

double& TimeSetting::GetReal(double& value) const
{
	return value = static_cast<double>(value_.ToTimeT());
}

String& TimeSetting::GetText(String& text) const
{
	text.Clear();
	if (!AppendField(text, value_.GetDay(), 2))
		return text;
	text += "/";
	if (!AppendField(text, value_.GetMonth(), 2))
		return text;
	text += "/";
	if (!AppendField(text, value_.GetYear(), 4))
		text.Clear();
	return text;
}

bool TimeSetting::IsEqual(const Setting& other) const
{
	const auto* same = dynamic_cast<const TimeSetting*>(&other);
	return same != nullptr && value_ == same->value_;
}

bool TimeSetting::IsLess(const Setting& other) const
{
	const auto* same = dynamic_cast<const TimeSetting*>(&other);
	// Another type of setting gives false here and in IsEqual, so two false results do not mean
	// the values are equal.
	return same != nullptr && value_ < same->value_;
}

bool TimeSetting::IsEmpty() const
{
	return value_ == Time();
}

void TimeSetting::SetInt64(Int64 seconds)
{
	value_ = Time();
	const Time64 time = seconds;
	std::tm local{};
	if (_localtime64_s(&local, &time) != 0)
		return;
	// tm_year counts from 1900; the sum is checked before Set because the year must fit
	// Time::YearMask.
	const Int64 year = static_cast<Int64>(local.tm_year) + 1900;
	if (year < 0 || year > static_cast<Int64>(Time::YearMask))
		return;
	value_.Set(local);
}

void TimeSetting::SetReal(double seconds)
{
	SetInt64(TruncateToInt64(seconds));
}

void TimeSetting::SetFromText(const String& text)
{
	value_ = Time();
	const Int32 first = text.FindChar('/');
	// Rejects both a missing slash (-1) and an empty day (0).
	if (first < 1)
		return;
	const Int32 day = FieldIn(text, 0, first, 1, 31);
	if (day == 0)
		return;
	const Int32 second = text.FindChar('/', first + 1);
	if (second < 0)
		return;
	// For " 5/ 3/2012" the slashes are at 2 and 5, so the month is the 2 characters from 3.
	const Int32 month = FieldIn(text, first + 1, second - first - 1, 1, 12);
	if (month == 0)
		return;
	// A count of -1 takes the rest of the text, and reading stops at the first non-digit, so "2012
	// x" gives 2012.
	const Int32 year = FieldIn(text, second + 1, -1, 1900, 9999);
	if (year == 0)
		return;
	value_ = Time(static_cast<UInt32>(year), static_cast<UInt32>(month), static_cast<UInt32>(day), 0, 0, 0);
}

}  // namespace morvanix
