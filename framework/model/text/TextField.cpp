/*
 * Turns a cell's text into numbers and booleans and back. Getters parse the text anew on each call
 * through Read, and setters replace it through TextConvert.
 */
#include "framework/model/text/TextField.h"

#include <locale>
#include <sstream>
#include <string>

#include "framework/model/text/TextConvert.h"

namespace morvanix {

namespace {

template <typename T>
T Read(const String& text)
{
	std::istringstream stream(std::string(text.CStr()));
	stream.imbue(std::locale::classic());
	T value{};
	// A number out of range gives the type's nearest limit: "70000" read as UInt16 becomes 65535.
	stream >> value;
	return value;
}

}  // namespace

UInt16 TextField::GetUInt16() const
{
	return Read<UInt16>(text);
}

double TextField::GetDouble() const
{
	return Read<double>(text);
}

UInt32 TextField::GetUInt32() const
{
	return Read<UInt32>(text);
}

Int32 TextField::GetInt32() const
{
	return Read<Int32>(text);
}

Int16 TextField::GetInt16() const
{
	return Read<Int16>(text);
}

bool TextField::GetBool() const
{
	return Read<bool>(text);
}

void TextField::SetDouble(double value)
{
	// Six significant digits survive: 1234567.0 is written as 1.23457e+06 and reads back as
	// 1234570.
	TextConvert::ToText(value, text);
}

void TextField::SetUInt32(UInt32 value)
{
	TextConvert::ToText(value, text);
}

void TextField::SetInt32(Int32 value)
{
	TextConvert::ToText(value, text);
}

void TextField::SetInt16(Int16 value)
{
	// TextConvert has no 16-bit overload; widening to Int32 keeps the value.
	TextConvert::ToText(static_cast<Int32>(value), text);
}

void TextField::SetBool(bool value)
{
	TextConvert::ToText(value, text);
}

}  // namespace morvanix
