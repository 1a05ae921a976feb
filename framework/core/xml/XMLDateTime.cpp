#include "framework/core/xml/XMLDateTime.h"

#include "framework/core/text/String.h"

#include <cstring>
#include <string>

namespace morvanix {

namespace {

bool HasDate(UInt32 form)
{
	return form == XMLDateTime::DateAndTime || form == XMLDateTime::DateOnly || form == XMLDateTime::DateTimeAndZone;
}

bool HasTime(UInt32 form)
{
	return form != XMLDateTime::DateOnly;
}

bool HasZone(UInt32 form)
{
	return form == XMLDateTime::DateTimeAndZone || form == XMLDateTime::TimeAndZone;
}

bool IsDigit(char c)
{
	return c >= '0' && c <= '9';
}

// Two digits at text[at], within length.
bool ReadTwo(const char* text, size_t length, size_t at, UInt32& value)
{
	if (at + 2 > length || !IsDigit(text[at]) || !IsDigit(text[at + 1]))
		return false;
	value = static_cast<UInt32>(text[at] - '0') * 10 + static_cast<UInt32>(text[at + 1] - '0');
	return true;
}

// At least two digits, padded on the left with "0".
void AppendTwo(UInt32 value, std::string& out)
{
	if (value < 10)
		out += '0';
	out += std::to_string(value);
}

// Reads the zone after the seconds (an optional fraction first) into time; false when it is cut or
// out of range.
bool ReadZone(const char* text, size_t length, size_t at, Time& time)
{
	if (text[at] == '.') {
		++at;
		if (at >= length || !IsDigit(text[at]))
			return false;
		UInt32 microseconds = 0;
		UInt32 scale = 100000;
		for (; at < length && IsDigit(text[at]); ++at) {
			microseconds += static_cast<UInt32>(text[at] - '0') * scale;
			scale /= 10;
		}
		time.SetMicroseconds(microseconds);
		if (at >= length)
			return true;  // no designator after the fraction
	}
	const char designator = text[at];
	if (designator == 'z' || designator == 'Z') {
		time.SetZoneOffset(0, 0);
		return true;
	}
	UInt32 hours = 0;
	UInt32 minutes = 0;
	if (!ReadTwo(text, length, at + 1, hours))
		return false;
	if (at + 3 < length && !ReadTwo(text, length, at + 4, minutes))
		return false;
	if (hours > 23 || minutes > 59)
		return false;
	const Int32 h = static_cast<Int32>(hours);
	const Int32 m = static_cast<Int32>(minutes);
	if (designator != '-')
		time.SetZoneOffset(h, m);
	else if (h == 0)
		time.SetZoneOffset(0, -m);  // -00:30: the hours carry no sign
	else
		time.SetZoneOffset(-h, m);
	return true;
}

} // namespace

XMLDateTime::XMLDateTime(Time* target, const char* tag, bool isAttribute, const char* prefix)
	: target(target), tag(tag), prefix(prefix), form(DateAndTime), read(false), holdsDefault(true)
{
	SetAttribute(isAttribute);
}

void XMLDateTime::Clear()
{
	if (target != nullptr) {
		target->Now();
		if (form == DateOnly)
			target->ClearTimeOfDay();
		else if (form == TimeOnly)
			target->ClearDate();
	}
	read = false;
	holdsDefault = true;
}

bool XMLDateTime::SetText(const String& text)
{
	if (target == nullptr || form > TimeAndZone)
		return false;
	const char* p = text.CStr();
	const size_t length = std::strlen(p);
	const size_t minimum = form == DateOnly ? 10 : (form == TimeOnly || form == TimeAndZone) ? 8 : 19;
	if (length < minimum)
		return false;

	UInt32 year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
	size_t at = 0;
	if (HasDate(form)) {
		UInt32 century = 0, yearInCentury = 0;
		if (!ReadTwo(p, length, 0, century) || !ReadTwo(p, length, 2, yearInCentury) || p[4] != '-' ||
			!ReadTwo(p, length, 5, month) || p[7] != '-' || !ReadTwo(p, length, 8, day))
			return false;
		if (month < 1 || month > 12 || day < 1 || day > 31)
			return false;
		year = century * 100 + yearInCentury;
		at = 10;
	}
	if (HasTime(form)) {
		if (HasDate(form)) {
			if (p[at] != 'T')
				return false;
			++at;
		}
		if (!ReadTwo(p, length, at, hour) || p[at + 2] != ':' || !ReadTwo(p, length, at + 3, minute) ||
			p[at + 5] != ':' || !ReadTwo(p, length, at + 6, second))
			return false;
		if (hour > 23 || minute > 59 || second > 59)
			return false;
		at += 8;
	}

	Time parsed(year, month, day, hour, minute, second);
	if (HasZone(form) && length - at > 1 && !ReadZone(p, length, at, parsed))
		return false;
	*target = parsed;
	value = parsed;
	read = true;
	holdsDefault = false;
	return true;
}

bool XMLDateTime::GetText(String& out) const
{
	const Time time = target != nullptr ? *target : Time();
	std::string text;
	if (HasDate(form)) {
		AppendTwo(time.GetYear() / 100, text);
		AppendTwo(time.GetYear() % 100, text);
		text += '-';
		AppendTwo(time.GetMonth(), text);
		text += '-';
		AppendTwo(time.GetDay(), text);
	}
	if (HasTime(form) && form <= TimeAndZone) {
		if (HasDate(form))
			text += 'T';
		AppendTwo(time.GetHour(), text);
		text += ':';
		AppendTwo(time.GetMinute(), text);
		text += ':';
		AppendTwo(time.GetSecond(), text);
	}
	if (HasZone(form)) {
		const Int32 offset = time.GetZoneOffset();
		if (offset == 0) {
			text += 'Z';
		} else {
			const UInt32 magnitude = static_cast<UInt32>(offset < 0 ? -offset : offset);
			text += offset < 0 ? '-' : '+';
			AppendTwo(magnitude / 60, text);
			text += ':';
			AppendTwo(magnitude % 60, text);
		}
	}
	out = text.c_str();
	return true;
}

const char* XMLDateTime::GetTag() const
{
	return tag != nullptr ? tag : "";
}

const char* XMLDateTime::GetPrefix() const
{
	return prefix != nullptr ? prefix : "";
}

void XMLDateTime::SetPrefix(const char* newPrefix)
{
	prefix = newPrefix;
}

UInt32 XMLDateTime::SetForm(UInt32 newForm)
{
	form = newForm;
	return form;
}

bool XMLDateTime::WasRead() const
{
	return read;
}

UInt32 XMLDateTime::GetForm() const
{
	return form;
}

bool XMLDateTime::HoldsDefault() const
{
	return holdsDefault;
}

} // namespace morvanix
