/*
 * Converts between numbers and dialog field text with to_chars and from_chars, which ignore the
 * locale. The format code picks real or 32-bit integer handling, and both real formats are treated
 * alike. Writers share Finish for the terminator, and the reader sets its output only after the
 * whole text has parsed.
 */
#include "platform/dg/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

bool IsRealFormat(Int16 format)
{
	return format == DGRealFormat || format == DGLengthFormat;
}

bool Finish(char* text, const std::to_chars_result& result, char* end)
{
	// The terminator needs a byte of its own: "12345" in 5 bytes ends exactly at end and is
	// refused, while 6 bytes are enough.
	if (result.ec != std::errc() || result.ptr >= end) {
		text[0] = '\0';
		return false;
	}
	*result.ptr = '\0';
	return true;
}

bool IsBlank(char c)
{
	return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

bool DGDoubleToString(double value, Int16 format, char* text, Int32 size)
{
	if (text == nullptr || size <= 0)
		return false;
	char* const end = text + size;
	if (IsRealFormat(format)) {
		// -0.0 reads as 0 in a dialog field.
		if (value == 0.0)
			value = 0.0;
		return Finish(text, std::to_chars(text, end, value), end);
	}
	if (format == DGLongFormat) {
		// Rounded and clamped first: casting an out-of-range double is undefined.
		Int32 whole = 0;
		if (!std::isnan(value)) {
			// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. NaN skips this and is
			// written as 0.
			const double rounded = std::round(value);
			if (rounded <= -2147483648.0)
				whole = INT32_MIN;
			else if (rounded >= 2147483647.0)
				whole = INT32_MAX;
			else
				whole = static_cast<Int32>(rounded);
		}
		return Finish(text, std::to_chars(text, end, whole), end);
	}
	text[0] = '\0';
	return false;
}

bool DGLongToString(Int32 value, Int16 format, char* text, Int32 size)
{
	if (text == nullptr || size <= 0)
		return false;
	char* const end = text + size;
	if (IsRealFormat(format) || format == DGLongFormat)
		return Finish(text, std::to_chars(text, end, value), end);
	text[0] = '\0';
	return false;
}

bool DGStringToDouble(const char* text, Int16 format, double* value)
{
	if (text == nullptr || value == nullptr)
		return false;
	const char* first = text;
	const char* last = text + std::strlen(text);
	while (first < last && IsBlank(*first))
		++first;
	while (last > first && IsBlank(last[-1]))
		--last;
	// from_chars takes a minus but no plus sign.
	if (first < last && *first == '+' && last - first > 1 && first[1] != '-')
		++first;
	// Empty or blank text ends here. A lone "+" and "+-5" keep their plus, so the parse below
	// rejects them.
	if (first == last)
		return false;

	if (IsRealFormat(format)) {
		double parsed = 0.0;
		const auto result = std::from_chars(first, last, parsed, std::chars_format::general);
		// Parsing has to reach the end of the trimmed text, so "12abc" fails although 12 was read.
		if (result.ec != std::errc() || result.ptr != last)
			return false;
		*value = parsed;
		return true;
	}
	if (format == DGLongFormat) {
		Int32 parsed = 0;
		const auto result = std::from_chars(first, last, parsed);
		// "2.5" stops at the dot and "2147483648" is out of range; both fail.
		if (result.ec != std::errc() || result.ptr != last)
			return false;
		*value = parsed;
		return true;
	}
	return false;
}
