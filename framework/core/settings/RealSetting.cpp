/*
 * Holds a double and converts it on request, with a temporary TimeSetting doing the work for
 * times. Equality and order share one tolerance, so close values count as equal and neither is
 * less.
 */
#include "framework/core/settings/RealSetting.h"

#include <cmath>

#include "framework/core/text/ParsedNumbers.h"
#include "framework/core/settings/SettingNumbers.h"
#include "framework/core/text/String.h"
#include "framework/core/settings/TimeSetting.h"
#include "platform/dg/NumberText.h"

namespace morvanix {

RealSetting& RealSetting::operator=(const RealSetting& other)
{
	value_ = other.value_;
	return *this;
}

Setting& RealSetting::operator=(const Setting& other)
{
	if (const auto* same = dynamic_cast<const RealSetting*>(&other))
		value_ = same->value_;
	else
		Setting::operator=(other);
	return *this;
}

RealSetting* RealSetting::Clone() const
{
	return new RealSetting(*this);
}

Int64& RealSetting::GetInt64(Int64& value) const
{
	return value = TruncateToInt64(value_);
}

Time& RealSetting::GetTime(Time& value) const
{
	TimeSetting time;
	time.SetReal(value_);
	return time.GetTime(value);
}

Int32& RealSetting::GetInt32(Int32& value) const
{
	return value = TruncateToInt32(value_);
}

double& RealSetting::GetReal(double& value) const
{
	return value = value_;
}

String& RealSetting::GetText(String& text) const
{
	return text = String(value_, DGRealFormat);
}

bool RealSetting::IsEqual(const Setting& other) const
{
	const auto* same = dynamic_cast<const RealSetting*>(&other);
	// Not transitive: 0 equals 0.00008 and that equals 0.00016, yet 0 does not equal 0.00016. NaN
	// equals nothing, not even itself.
	return same != nullptr && std::fabs(value_ - same->value_) <= EqualTolerance;
}

bool RealSetting::IsLess(const Setting& other) const
{
	const auto* same = dynamic_cast<const RealSetting*>(&other);
	// 1.0 is less than 1.001 but not less than 1.00005, which IsEqual takes as the same.
	return same != nullptr && same->value_ - value_ > EqualTolerance;
}

bool RealSetting::IsEmpty() const
{
	// Narrower than the tolerance of IsEqual: 0.00005 equals 0.0 but is not empty.
	return std::fabs(value_) <= EmptyTolerance;
}

void RealSetting::SetTime(const Time& value)
{
	TimeSetting(value).GetReal(value_);
}

void RealSetting::SetFromText(const String& text)
{
	value_ = ParsedDouble(text).value;
}

}  // namespace morvanix
