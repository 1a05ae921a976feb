/*
 * Holds a 32-bit integer and converts it on request. Numbers convert directly and times pass
 * through a temporary TimeSetting. Text is written in the dialog manager's format but read back by
 * ParsedLong.
 */
#include "framework/core/settings/Int32Setting.h"

#include "framework/core/text/ParsedNumbers.h"
#include "framework/core/settings/SettingNumbers.h"
#include "framework/core/text/String.h"
#include "framework/core/settings/TimeSetting.h"
#include "platform/dg/NumberText.h"

namespace morvanix {

Int32Setting& Int32Setting::operator=(const Int32Setting& other)
{
	value_ = other.value_;
	return *this;
}

Setting& Int32Setting::operator=(const Setting& other)
{
	// An Int64Setting fails this cast, so its value arrives as text and not through Low32.
	if (const auto* same = dynamic_cast<const Int32Setting*>(&other))
		value_ = same->value_;
	else
		Setting::operator=(other);
	return *this;
}

Int32Setting* Int32Setting::Clone() const
{
	return new Int32Setting(*this);
}

Int64& Int32Setting::GetInt64(Int64& value) const
{
	return value = value_;
}

Time& Int32Setting::GetTime(Time& value) const
{
	TimeSetting time;
	time.SetInt32(value_);
	return time.GetTime(value);
}

Int32& Int32Setting::GetInt32(Int32& value) const
{
	return value = value_;
}

double& Int32Setting::GetReal(double& value) const
{
	return value = value_;
}

String& Int32Setting::GetText(String& text) const
{
	return text = String(value_, DGLongFormat);
}

bool Int32Setting::IsEqual(const Setting& other) const
{
	const auto* same = dynamic_cast<const Int32Setting*>(&other);
	// The class counts as well as the number: an Int64Setting holding 5 does not equal an
	// Int32Setting holding 5.
	return same != nullptr && same->value_ == value_;
}

bool Int32Setting::IsLess(const Setting& other) const
{
	const auto* same = dynamic_cast<const Int32Setting*>(&other);
	return same != nullptr && value_ < same->value_;
}

void Int32Setting::SetInt64(Int64 value)
{
	// Wraps where SetReal clamps: 4294967301 is stored as 5.
	value_ = Low32(value);
}

void Int32Setting::SetTime(const Time& value)
{
	TimeSetting(value).GetInt32(value_);
}

void Int32Setting::SetReal(double value)
{
	// 3.9 becomes 3, -3.9 becomes -3 and 1e10 becomes 2147483647.
	value_ = TruncateToInt32(value);
}

void Int32Setting::SetFromText(const String& text)
{
	value_ = ParsedLong(text).value;
}

}  // namespace morvanix
