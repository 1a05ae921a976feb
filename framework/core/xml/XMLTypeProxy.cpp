#include "framework/core/xml/XMLTypeProxy.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

namespace morvanix {

namespace {

// A string stream's extraction: leading white space skipped, reading stops at the first character
// that does not fit, and a failed read gives 0.
template <typename N>
N ParseNumber(const String& text)
{
	if (text.IsEmpty())
		return N();
	std::istringstream stream(text.CStr());
	stream.imbue(std::locale::classic());
	N value = N();
	stream >> value;
	return stream.fail() ? N() : value;
}

// The texts the writer gives a double that is not finite ("inf", "-inf", "nan", "-nan"), in any
// case and so XML Schema's "INF" and "NaN" too, after leading white space; false for any other.
bool ParseNonFinite(const String& text, double& value)
{
	const char* p = text.CStr();
	while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
		++p;
	const bool negative = *p == '-';
	if (negative || *p == '+')
		++p;
	auto is = [p](const char* word) {
		for (size_t i = 0; word[i] != 0; ++i) {
			if ((p[i] | 0x20) != word[i])
				return false;
		}
		return true;
	};
	if (is("inf"))
		value = std::numeric_limits<double>::infinity();
	else if (is("nan"))
		value = std::numeric_limits<double>::quiet_NaN();
	else
		return false;
	if (negative)
		value = -value;
	return true;
}

template <typename N>
void FormatNumber(N value, String& out)
{
	char digits[40];
	const std::to_chars_result result = std::to_chars(digits, digits + sizeof digits, value);
	out.AssignBytes(digits, static_cast<Int32>(result.ptr - digits));
}

} // namespace

template <>
bool XMLTypeProxy<String>::GetText(String& out) const
{
	out = *value;
	return true;
}

template <>
bool XMLTypeProxy<String>::SetText(const String& text)
{
	*value = text;
	return true;
}

template <>
bool XMLTypeProxy<bool>::GetText(String& out) const
{
	if (wordForm)
		out = *value ? "true" : "false";
	else
		out = *value ? "1" : "0";
	return true;
}

template <>
bool XMLTypeProxy<bool>::SetText(const String& text)
{
	if (text == "true" || text == "1") {
		*value = true;
		return true;
	}
	if (text == "false" || text == "0") {
		*value = false;
		return true;
	}
	return false;
}

template <>
bool XMLTypeProxy<UInt32>::GetText(String& out) const
{
	FormatNumber(*value, out);
	return true;
}

template <>
bool XMLTypeProxy<UInt32>::SetText(const String& text)
{
	*value = ParseNumber<UInt32>(text);
	return true;
}

template <>
bool XMLTypeProxy<Int16>::GetText(String& out) const
{
	FormatNumber(*value, out);
	return true;
}

template <>
bool XMLTypeProxy<Int16>::SetText(const String& text)
{
	*value = ParseNumber<Int16>(text);
	return true;
}

// The shortest text that reads back to the same double (123456789 stays 123456789).
template <>
bool XMLTypeProxy<double>::GetText(String& out) const
{
	FormatNumber(*value, out);
	return true;
}

template <>
bool XMLTypeProxy<double>::SetText(const String& text)
{
	// What the writer wrote for a value that is not finite reads back as that value, not as 0.
	double nonFinite = 0;
	*value = ParseNonFinite(text, nonFinite) ? nonFinite : ParseNumber<double>(text);
	return true;
}

template class XMLTypeProxy<String>;
template class XMLTypeProxy<bool>;
template class XMLTypeProxy<UInt32>;
template class XMLTypeProxy<Int16>;
template class XMLTypeProxy<double>;

} // namespace morvanix
