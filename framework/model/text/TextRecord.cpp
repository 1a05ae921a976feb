/*
 * Splits delimited text into owned fields and joins them back, matching separators byte for byte.
 */
#include "framework/model/text/TextRecord.h"

#include <cstring>
#include <utility>

namespace morvanix {

void TextRecord::Parse(const String& text, const String& separator)
{
	const char* bytes = text.CStr();
	const char* end = bytes + text.ByteLength();
	const std::size_t width = static_cast<std::size_t>(separator.ByteLength());
	const char* from = bytes;
	for (;;) {
		// This stays at end only when no separator is left, since a found one takes at least one
		// byte. So "a;" gives "a" and then an empty field.
		const char* at = end;
		if (width > 0) {
			for (const char* p = from; p + width <= end; ++p) {
				if (std::memcmp(p, separator.CStr(), width) == 0) {
					at = p;
					break;
				}
			}
		}
		String value;
		value.AppendBytes(from, at - from);
		TextField* field = new TextField(std::move(value));
		try {
			Append(field);
		} catch (...) {
			delete field;
			throw;
		}
		if (at == end)
			return;
		from = at + width;
	}
}

String TextRecord::ToText(const String& separator) const
{
	String text;
	for (UInt32 i = 0; i < GetCount(); ++i) {
		if (i > 0)
			text += separator;
		const TextField* field = (*this)[i];
		// A null field adds no text but keeps its separator, so later columns stay in place.
		if (field != nullptr)
			text += field->GetText();
	}
	return text;
}

}  // namespace morvanix
