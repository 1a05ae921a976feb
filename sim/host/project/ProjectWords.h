// Words of the stand-in host's project files that several statement readers and writers share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace sim {

// A quoted word as the tokenizer unquotes it: quotes and backslashes escaped, a line break as \n,
// other control bytes as \xHH.
std::string Quote(const std::string& text);

// A number as every statement of the file writes it: the shortest text that reads back to the
// same double; a whole number below 1e15 without a point, "-0" for negative zero, "inf" and "-inf",
// a quiet NaN as "nan" or "nan(0xPAYLOAD)" and a signalling one as "snan(0xPAYLOAD)", with its sign.
std::string NumberText(double value);

// Whether NumberText reads back to the very bits of value. Every double does; the writers that
// have a raw form still ask, so that a value no text makes would keep its bytes.
bool NumberReadsBack(double value);

// A number as every statement of the file reads it: all of the text is a number strtod takes, or a
// signalling NaN as NumberText writes it (so all NumberText writes, to the bit); false for empty
// text, anything after the number, or a value too large for a double.
bool ParseNumber(const std::string& text, double& value);

// A word of a statement as the tokenizer reads it back: the text itself when it is a plain word
// (no blank, control byte, quote or "=", not starting with "#" or "<<", not empty),
// else quoted.
std::string Word(const std::string& text);

// A whole number as the statements that answer with a reason read it: all of the text is a decimal
// integer from low to high (no leading space); false for anything else, out of range included.
bool ParseWhole(const std::string& text, long long low, long long high, long long& value);

// A hex digit's value; -1 for any other character.
int HexDigit(char c);

// Bytes as upper-case hex digits, two per byte.
std::string Hex(const unsigned char* bytes, std::size_t size);
std::string Hex(const std::string& bytes);

// The bytes of a run of hex digits; false, with why, for an odd count or a character that is none.
bool FromHex(const std::string& text, std::string& bytes, std::string& why);

}  // namespace sim
