#include "sim/host/project/ProjectWords.h"

#include <cstdio>

namespace sim {

int HexDigit(char c)
{
	if (c >= '0' && c <= '9')
		return c - '0';
	if (c >= 'a' && c <= 'f')
		return c - 'a' + 10;
	if (c >= 'A' && c <= 'F')
		return c - 'A' + 10;
	return -1;
}

std::string Quote(const std::string& text)
{
	std::string out = "\"";
	for (char c : text) {
		const unsigned char u = static_cast<unsigned char>(c);
		if (c == '"' || c == '\\') {
			out += '\\';
			out += c;
		} else if (c == '\n') {
			out += "\\n";
		} else if (u < 0x20 || u == 0x7F) {
			char buffer[8];
			std::snprintf(buffer, sizeof buffer, "\\x%02X", u);
			out += buffer;
		} else {
			out += c;
		}
	}
	return out + "\"";
}

std::string Hex(const unsigned char* bytes, std::size_t size)
{
	static const char digits[] = "0123456789ABCDEF";
	std::string out;
	out.reserve(size * 2);
	for (std::size_t i = 0; i < size; ++i) {
		out += digits[bytes[i] >> 4];
		out += digits[bytes[i] & 15];
	}
	return out;
}

std::string Hex(const std::string& bytes)
{
	return Hex(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

bool FromHex(const std::string& text, std::string& bytes, std::string& why)
{
	if (text.size() % 2 != 0) {
		why = "odd number of hex digits";
		return false;
	}
	std::string out;
	out.reserve(text.size() / 2);
	for (std::size_t i = 0; i < text.size(); i += 2) {
		const int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
		if (high < 0 || low < 0) {
			why = "bad hex digit in \"" + text + "\"";
			return false;
		}
		out += static_cast<char>(high * 16 + low);
	}
	bytes.swap(out);
	return true;
}

}  // namespace sim
