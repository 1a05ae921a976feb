// Words of the stand-in host's project files that several statement readers and writers share.
#pragma once

#include <cstddef>
#include <string>

namespace sim {

// A quoted word as the tokenizer unquotes it: quotes and backslashes escaped, a line break as \n,
// other control bytes as \xHH.
std::string Quote(const std::string& text);

// A hex digit's value; -1 for any other character.
int HexDigit(char c);

// Bytes as upper-case hex digits, two per byte.
std::string Hex(const unsigned char* bytes, std::size_t size);
std::string Hex(const std::string& bytes);

// The bytes of a run of hex digits; false, with why, for an odd count or a character that is none.
bool FromHex(const std::string& text, std::string& bytes, std::string& why);

}  // namespace sim
