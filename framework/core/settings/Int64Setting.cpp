/*
 * Holds a 64-bit integer and converts it on request, with a temporary TimeSetting doing the work
 * for times. Narrowing to 32 bits drops the high half, while a double coming in is clamped to the
 * range.
 */
#include "framework/core/settings/Int64Setting.h"

#include "framework/core/text/ParsedNumbers.h"
#include "framework/core/settings/SettingNumbers.h"
#include "framework/core/text/String.h"
#include "framework/core/settings/TimeSetting.h"

namespace morvanix {

Int64Setting& Int64Setting::operator=(const Int64Setting& other)
{
	value_ = other.value_;
	return *this;
}

Setting& Int64Setting::operator=(const Setting& other)
{
	if (const auto* same = dynamic_cast<const Int64Setting*>(&other))
		value_ = same->value_;
	else
		Setting::operator=(other);
	return *this;
}

Int64Setting* Int64Setting::Clone() const
{
	return new Int64Setting(*this);
}

Int64& Int64Setting::GetInt64(Int64& value) const
{
	return value = value_;
}

Time& Int64Setting::GetTime(Time& value) const
{
	TimeSetting time;
	time.SetInt64(value_);
	return time.GetTime(value);
}

Int32& Int64Setting::GetInt32(Int32& value) const
{
	// 4294967303 answers 7, and 2147483648 answers -2147483648, so large values can change sign.
	return value = Low32(value_);
}

double& Int64Setting::GetReal(double& value) const
{
	// A double holds whole numbers exactly only up to 2^53: 9007199254740993 answers
	// 9007199254740992.
	return value = static_cast<double>(value_);
}

String& Int64Setting::GetText(String& text) const
{
	return text = String(value_);
}

bool Int64Setting::IsEqual(const Setting& other) const
{
	const auto* same = dynamic_cast<const Int64Setting*>(&other);
	return same != nullptr && same->value_ == value_;
}

bool Int64Setting::IsLess(const Setting& other) const
{
	const auto* same = dynamic_cast<const Int64Setting*>(&other);
	// False in both directions against a setting of an unrelated class, so it cannot order mixed
	// settings.
	return same != nullptr && value_ < same->value_;
}

void Int64Setting::SetTime(const Time& value)
{
	TimeSetting(value).GetInt64(value_);
}

void Int64Setting::SetReal(double value)
{
	value_ = TruncateToInt64(value);
}

void Int64Setting::SetFromText(const String& text)
{
	value_ = ParsedInt64(text).value;
}

}  // namespace morvanix
