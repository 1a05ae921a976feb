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

// A Time holds years up to 32767: five digits.
constexpr size_t YearDigits = 5;
constexpr UInt32 MaxYear = 32767;
constexpr Int32 MaxZoneMinutes = 23 * 60 + 59;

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

// A real date, or the empty date (year, month and day all 0) that ClearDate and a time-only text
// leave: written as "0000-00-00", it reads back as itself.
bool IsDateWritable(UInt32 year, UInt32 month, UInt32 day)
{
	if (year == 0 && month == 0 && day == 0)
		return true;
	return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

bool IsTimeWritable(UInt32 hour, UInt32 minute, UInt32 second)
{
	return hour <= 23 && minute <= 59 && second <= 59;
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
		// Years past 9999 are written with a fifth digit, as ISO 8601's expanded form (whose "+"
		// is taken too): the year runs to the first "-", up to the most a Time holds.
		size_t first = p[0] == '+' ? 1 : 0;
		size_t end = first;
		while (end < length && end - first <= YearDigits && IsDigit(p[end]))
			++end;
		if (end - first < 4 || end - first > YearDigits)
			return false;
		for (size_t i = first; i < end; ++i)
			year = year * 10 + static_cast<UInt32>(p[i] - '0');
		if (year > MaxYear || end + 6 > length || p[end] != '-' || !ReadTwo(p, length, end + 1, month) ||
			p[end + 3] != '-' || !ReadTwo(p, length, end + 4, day))
			return false;
		if (!IsDateWritable(year, month, day))
			return false;
		at = end + 6;
	}
	if (HasTime(form)) {
		if (HasDate(form)) {
			if (at >= length || p[at] != 'T')
				return false;
			++at;
		}
		if (at + 8 > length || !ReadTwo(p, length, at, hour) || p[at + 2] != ':' ||
			!ReadTwo(p, length, at + 3, minute) || p[at + 5] != ':' || !ReadTwo(p, length, at + 6, second))
			return false;
		if (!IsTimeWritable(hour, minute, second))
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
	// Fields a Time can hold but no text of the form carries (a month 13, an hour 24) would be
	// written as a text that the reader refuses: no text is given for them.
	if (HasDate(form) && !IsDateWritable(time.GetYear(), time.GetMonth(), time.GetDay()))
		return false;
	if (HasTime(form) && form <= TimeAndZone && !IsTimeWritable(time.GetHour(), time.GetMinute(), time.GetSecond()))
		return false;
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
		// A zone is at most 23:59 from UTC; a wider offset would be written as a text that no
		// reader, this one included, takes back.
		if (offset > MaxZoneMinutes || offset < -MaxZoneMinutes)
			return false;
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
