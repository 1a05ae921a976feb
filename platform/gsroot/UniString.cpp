/*
 * Converts between narrow text and UTF-16 and provides the terminated-string helpers. Both
 * directions call the CH converter twice, first to measure and then to fill a string of that size.
 * Null or empty input and failed conversions give an empty string, not an error.
 */
#include "platform/gsroot/UniString.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace GS {

namespace {

std::u16string Convert(const char* text, std::size_t bytes, GSCharCode charCode)
{
	std::u16string result;
	if (text == nullptr || bytes == 0)
		return result;
	// The converter counts in Int32, so longer input is cut to the largest length it can be told.
	const Int32 length = bytes > static_cast<std::size_t>(std::numeric_limits<Int32>::max())
							 ? std::numeric_limits<Int32>::max()
							 : static_cast<Int32>(bytes);
	// With no output buffer the call only answers how many units the text needs.
	const Int32 units = CHANSI2Unicode(text, length, nullptr, 0, charCode);
	if (units <= 0)
		return result;
	result.resize(static_cast<std::size_t>(units));
	const Int32 written = CHANSI2Unicode(text, length, &result[0], units, charCode);
	// The second call's count is final; a failure there leaves an empty string, not a run of zero
	// units.
	result.resize(static_cast<std::size_t>(written > 0 ? written : 0));
	return result;
}

}  // namespace

UniString::UniString(const char* text, GSCharCode charCode)
	: text_(Convert(text, text != nullptr ? std::strlen(text) : 0, charCode))
{
}

UniString::UniString(const char* text, USize bytes, GSCharCode charCode) : text_(Convert(text, bytes, charCode))
{
}

// ucslen answers 0 for null, and the constructor called here skips null, so null text is handled
// without a test.
UniString::UniString(const UniChar* text) : UniString(text, ucslen(text))
{
}

UniString::UniString(const UniChar* text, USize units)
{
	if (text != nullptr)
		text_.assign(text, units);
}

std::string UniString::ToCStr(GSCharCode charCode) const
{
	return ToCStr(0, MaxUSize, charCode);
}

std::string UniString::ToCStr(UIndex from, USize range, GSCharCode charCode) const
{
	std::string result;
	if (from >= text_.size())
		return result;
	// Clips by subtraction, so from + range is never formed and MaxUSize can mean "to the end":
	// from 2 in a text of 5 units gives 3.
	const std::size_t units = std::min<std::size_t>(range, text_.size() - from);
	if (units > static_cast<std::size_t>(std::numeric_limits<Int32>::max()))
		return result;
	const UniChar* start = text_.data() + from;
	const Int32 bytes = CHUnicode2ANSI(start, static_cast<Int32>(units), nullptr, 0, charCode);
	if (bytes <= 0)
		return result;
	result.resize(static_cast<std::size_t>(bytes));
	const Int32 written = CHUnicode2ANSI(start, static_cast<Int32>(units), &result[0], bytes, charCode);
	result.resize(static_cast<std::size_t>(written > 0 ? written : 0));
	return result;
}

UniString UniString::GetSubstring(UIndex from, USize range) const
{
	// substr throws when from lies past the end, so that case is answered here as empty.
	if (from >= text_.size())
		return UniString();
	return UniString(text_.substr(from, range));
}

UniChar* ucsncpy(UniChar* destination, const UniChar* source, USize count)
{
	if (destination == nullptr)
		return destination;
	USize i = 0;
	if (source != nullptr) {
		for (; i < count && source[i] != 0; ++i)
			destination[i] = source[i];
	}
	// When source has count units or more, nothing is left to fill and the result has no
	// terminator.
	for (; i < count; ++i)
		destination[i] = 0;
	return destination;
}

USize ucslen(const UniChar* text)
{
	USize length = 0;
	if (text != nullptr) {
		while (text[length] != 0)
			++length;
	}
	return length;
}

}  // namespace GS
