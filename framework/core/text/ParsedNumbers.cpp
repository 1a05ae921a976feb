#include "framework/core/text/ParsedNumbers.h"

#include <charconv>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <type_traits>

#include "framework/core/text/String.h"
#include "platform/dg/NumberText.h"

namespace morvanix {

namespace {

// White space as the classic locale classifies it.
bool IsStreamSpace(char c)
{
	return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
	return c >= '0' && c <= '9';
}

const char* SkipSpace(const char* p)
{
	while (IsStreamSpace(*p))
		++p;
	return p;
}

// Reads an integer of type T the way a stream's extraction does: optional sign, then decimal
// digits up to the first other character. A value out of range fails; for unsigned types a minus
// wraps the magnitude, as the standard's extraction of unsigned values does.
template <typename T>
bool ReadInteger(const char* p, T& out)
{
	using Magnitude = std::make_unsigned_t<T>;
	p = SkipSpace(p);
	bool negative = false;
	if (*p == '+' || *p == '-') {
		negative = *p == '-';
		++p;
	}
	if (!IsDigit(*p))
		return false;

	Magnitude limit = std::numeric_limits<Magnitude>::max();
	if (std::is_signed_v<T>)
		limit = negative ? static_cast<Magnitude>(std::numeric_limits<T>::max()) + 1u
						 : static_cast<Magnitude>(std::numeric_limits<T>::max());
	Magnitude magnitude = 0;
	for (; IsDigit(*p); ++p) {
		const Magnitude digit = static_cast<Magnitude>(*p - '0');
		if (magnitude > (limit - digit) / 10u)
			return false;
		magnitude = static_cast<Magnitude>(magnitude * 10u + digit);
	}
	if (negative)
		magnitude = static_cast<Magnitude>(0u - magnitude);
	// Two's complement: the wrapped magnitude is the signed value's bit pattern.
	out = static_cast<T>(magnitude);
	return true;
}

template <typename Record, typename T>
void ParseInteger(const String& text, Record& record)
{
	if (text.IsEmpty())
		return;
	T value = 0;
	if (ReadInteger(text.CStr(), value)) {
		record.value = value;
		record.ok = true;
	}
}

// The rare texts whose magnitude is out of a double's range: the stream itself decides, so that
// underflow and overflow come out exactly as a stream reads them.
bool StreamDouble(const std::string& number, double& out)
{
	std::istringstream stream(number);
	stream.imbue(std::locale::classic());
	double value = 0.0;
	stream >> value;
	if (stream.fail())
		return false;
	out = value;
	return true;
}

// Takes what a stream's extraction of a double collects (sign, digits, one point, an exponent
// that follows digits), which is always a run of the text itself, and converts that run; a run
// that is not a whole number fails, as "5e" or "." do in a stream.
bool ReadDouble(const char* p, double& out)
{
	const char* const start = SkipSpace(p);
	p = start;
	if (*p == '+' || *p == '-')
		++p;
	bool digits = false;
	bool point = false;
	for (;; ++p) {
		if (IsDigit(*p))
			digits = true;
		else if (*p == '.' && !point)
			point = true;
		else
			break;
	}
	if (digits && (*p == 'e' || *p == 'E')) {
		++p;
		if (*p == '+' || *p == '-')
			++p;
		while (IsDigit(*p))
			++p;
	}

	// from_chars takes no plus sign.
	const char* const first = *start == '+' ? start + 1 : start;
	double value = 0.0;
	const auto result = std::from_chars(first, p, value, std::chars_format::general);
	if (result.ec == std::errc::result_out_of_range)
		return StreamDouble(std::string(start, p), out);
	if (result.ec != std::errc() || result.ptr != p)
		return false;
	out = value;
	return true;
}

}  // namespace

ParsedDouble::ParsedDouble(const String& text)
{
	if (!text.IsEmpty())
		ok = ReadDouble(text.CStr(), value);
}

ParsedLong::ParsedLong(const String& text)
{
	ParseInteger<ParsedLong, Int32>(text, *this);
}

ParsedULong::ParsedULong(const String& text)
{
	ParseInteger<ParsedULong, UInt32>(text, *this);
}

ParsedInt64::ParsedInt64(const String& text)
{
	ParseInteger<ParsedInt64, Int64>(text, *this);
}

ParsedUInt64::ParsedUInt64(const String& text)
{
	ParseInteger<ParsedUInt64, UInt64>(text, *this);
}

ParsedHex::ParsedHex(const String& text)
{
	if (text.IsEmpty())
		return;
	static const char Digits[] = "0123456789ABCDEF";
	ok = true;
	for (const char* p = text.CStr(); *p != 0; ++p) {
		UInt64 digit = 0;
		while (digit < 16 && Digits[digit] != *p)
			++digit;
		if (digit == 16) {
			ok = false;
			return;
		}
		value = value * 16u + digit;
	}
}

ParseDialogDouble::ParseDialogDouble(const String& text, Int16 format)
{
	double read = 0.0;
	ok = DGStringToDouble(text.CStr(), format, &read);
	if (ok)
		value = read;
}

}  // namespace morvanix
