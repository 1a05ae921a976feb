#include "framework/model/text/TextConvert.h"

#include <locale>
#include <sstream>
#include <string>

#include "framework/core/text/String.h"

namespace morvanix {

namespace {

template <typename T>
void Write(T value, String& text)
{
	// The classic locale keeps the text free of digit grouping whatever the process's locale is.
	std::ostringstream stream;
	stream.imbue(std::locale::classic());
	stream << value;
	const std::string written = stream.str();
	text.Assign(written.c_str());
}

}  // namespace

void TextConvert::ToText(bool value, String& text)
{
	Write(value, text);
}

void TextConvert::ToText(Int32 value, String& text)
{
	Write(value, text);
}

void TextConvert::ToText(UInt32 value, String& text)
{
	Write(value, text);
}

void TextConvert::ToText(double value, String& text)
{
	Write(value, text);
}

}  // namespace morvanix
