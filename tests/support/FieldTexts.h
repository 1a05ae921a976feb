// Texts that fill a fixed text field with characters of every width, for tests that a text cut
// from a field's bytes is read within the field and in whole characters.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace fieldtexts {

// Texts of 1-, 2-, 3- and 4-byte characters, long enough to fill any field, led by 0 to 3 ASCII
// letters so that a field's end falls on every byte of a character; and one shorter than every
// field (terminated within it).
inline std::vector<std::string> FieldTexts()
{
	std::vector<std::string> texts;
	for (const char* unit : {"a", "\xC3\xA9", "\xE6\x9C\xA8", "\xF0\x9F\x98\x80"}) {
		for (std::size_t lead = 0; lead < 4; ++lead) {
			std::string text(lead, 'x');
			while (text.size() < 300)
				text += unit;
			texts.push_back(text);
		}
	}
	texts.push_back("B\xC3\xA9ton \xE6\x9C\xA8 45\xC2\xB0 \xF0\x9F\x98\x80");
	return texts;
}

// The field full of the text's first bytes, unterminated when the text is longer.
inline void Fill(char* field, std::size_t size, const std::string& text)
{
	std::memset(field, 0, size);
	std::memcpy(field, text.data(), std::min(size, text.size()));
}

// The whole characters of the text within size bytes.
inline std::string WholeWithin(const std::string& text, std::size_t size)
{
	std::size_t kept = 0;
	for (std::size_t at = 0; at < text.size();) {
		const unsigned char c = static_cast<unsigned char>(text[at]);
		const std::size_t bytes = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
		if (at + bytes > size)
			break;
		at += bytes;
		kept = at;
	}
	return text.substr(0, kept);
}

}  // namespace fieldtexts
