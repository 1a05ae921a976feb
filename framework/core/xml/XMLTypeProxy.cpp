#include "framework/core/xml/XMLTypeProxy.h"

#include <charconv>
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

template <typename N>
void FormatNumber(N value, String& out)
{
	char digits[40];
	const std::to_chars_result result = std::to_chars(digits, digits + sizeof digits, value);
	out.Assign(digits, static_cast<Int32>(result.ptr - digits));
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
	*value = ParseNumber<double>(text);
	return true;
}

template class XMLTypeProxy<String>;
template class XMLTypeProxy<bool>;
template class XMLTypeProxy<UInt32>;
template class XMLTypeProxy<Int16>;
template class XMLTypeProxy<double>;

} // namespace morvanix
