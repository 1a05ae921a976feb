/*
 * Keeps the value as text. Numbers are parsed from it again at each reading and times pass through
 * a temporary TimeSetting, while the setters turn their value into text at once.
 */
#include "framework/core/settings/StringSetting.h"

#include "framework/core/text/ParsedNumbers.h"
#include "framework/core/settings/TimeSetting.h"

namespace morvanix {

StringSetting& StringSetting::operator=(const StringSetting& other)
{
	text_ = other.text_;
	return *this;
}

StringSetting* StringSetting::Clone() const
{
	return new StringSetting(*this);
}

Int64& StringSetting::GetInt64(Int64& value) const
{
	return value = ParsedInt64(text_).value;
}

Time& StringSetting::GetTime(Time& value) const
{
	TimeSetting time;
	time.SetFromText(text_);
	return time.GetTime(value);
}

Int32& StringSetting::GetInt32(Int32& value) const
{
	// A text with no readable number gives 0, so the result alone does not tell "0" from "abc".
	return value = ParsedLong(text_).value;
}

double& StringSetting::GetReal(double& value) const
{
	return value = ParsedDouble(text_).value;
}

String& StringSetting::GetText(String& text) const
{
	return text = text_;
}

bool StringSetting::IsEqual(const Setting& other) const
{
	const auto* same = dynamic_cast<const StringSetting*>(&other);
	// Compares texts, not the numbers in them: "1" and "1.0" differ. An IDSetting passes the cast
	// and can be equal here, though SettingKeyLess keeps the two classes apart.
	return same != nullptr && text_.Compare(same->text_) == 0;
}

bool StringSetting::IsLess(const Setting& other) const
{
	const auto* same = dynamic_cast<const StringSetting*>(&other);
	return same != nullptr && text_.Compare(same->text_) < 0;
}

void StringSetting::SetInt64(Int64 value)
{
	text_ = String(value);
}

void StringSetting::SetTime(const Time& value)
{
	TimeSetting(value).GetText(text_);
}

void StringSetting::SetInt32(Int32 value)
{
	text_ = String(value);
}

void StringSetting::SetReal(double value)
{
	text_ = String(value, 0.0);
}

}  // namespace morvanix
