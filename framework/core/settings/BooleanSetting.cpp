/*
 * Converts a bool to and from the value forms that Setting offers. Assignment takes the bool
 * straight from another BooleanSetting; any other setting goes through the base class, which hands
 * its text to SetFromText.
 */
#include "framework/core/settings/BooleanSetting.h"

#include <cmath>

#include "framework/core/text/String.h"
#include "framework/core/time/Time.h"

namespace morvanix {

BooleanSetting& BooleanSetting::operator=(const BooleanSetting& other)
{
	value_ = other.value_;
	return *this;
}

Setting& BooleanSetting::operator=(const Setting& other)
{
	if (const auto* same = dynamic_cast<const BooleanSetting*>(&other))
		value_ = same->value_;
	else
		Setting::operator=(other);
	return *this;
}

BooleanSetting* BooleanSetting::Clone() const
{
	return new BooleanSetting(*this);
}

Int64& BooleanSetting::GetInt64(Int64& value) const
{
	return value = value_ ? 1 : 0;
}

Time& BooleanSetting::GetTime(Time& value) const
{
	// Reset first, so that false answers the default Time whatever the caller's variable held
	// before.
	value = Time();
	if (value_) {
		value.Now();
		value.ClearTimeOfDay();
	}
	return value;
}

Int32& BooleanSetting::GetInt32(Int32& value) const
{
	return value = value_ ? 1 : 0;
}

double& BooleanSetting::GetReal(double& value) const
{
	return value = value_ ? 1.0 : 0.0;
}

String& BooleanSetting::GetText(String& text) const
{
	return text = value_ ? "1" : "0";
}

bool BooleanSetting::IsEqual(const Setting& other) const
{
	const auto* same = dynamic_cast<const BooleanSetting*>(&other);
	return same != nullptr && same->value_ == value_;
}

bool BooleanSetting::IsLess(const Setting& other) const
{
	const auto* same = dynamic_cast<const BooleanSetting*>(&other);
	return same != nullptr && !value_ && same->value_;
}

void BooleanSetting::SetTime(const Time& value)
{
	value_ = value != Time();
}

void BooleanSetting::SetReal(double value)
{
	// 0.000001 gives false and -0.5 gives true; NaN fails the comparison and gives false.
	value_ = std::fabs(value) > 0.00001;
}

void BooleanSetting::SetFromText(const String& text)
{
	// The text is not read as a number: "0.0" gives true, although SetReal(0.0) gives false.
	value_ = !(text.IsEmpty() || text == "0" || text.ToLower() == "false");
}

}  // namespace morvanix
