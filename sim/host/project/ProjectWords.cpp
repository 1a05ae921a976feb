/*
 * Turns doubles, whole numbers, words and raw bytes into the text of a project file and back. The
 * functions mostly come in pairs, so a change to one side needs its match: NumberText with
 * ParseNumber, Hex with FromHex. NumberReadsBack runs the first pair over one value and compares
 * bits. Nothing is kept between calls, and the parsers set their result only when they return
 * true.
 */
#include "sim/host/project/ProjectWords.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sim {

namespace {

// glibc's strtod keeps the low 51 bits of "nan(0xN)" and always sets the quiet bit; a signalling
// NaN (quiet bit clear, payload not 0) is written "snan(0xN)", which this reader alone makes.
constexpr std::uint64_t NaNPayloadBits = (std::uint64_t(1) << 51) - 1;
constexpr std::uint64_t QuietBit = std::uint64_t(1) << 51;
constexpr std::uint64_t SignBit = std::uint64_t(1) << 63;
constexpr std::uint64_t ExponentBits = std::uint64_t(0x7FF) << 52;

std::uint64_t Bits(double value)
{
	// Bits are compared because == would call a NaN unequal to itself and -0 equal to 0.
	std::uint64_t bits = 0;
	std::memcpy(&bits, &value, sizeof bits);
	return bits;
}

// "snan(0xN)" or "-snan(0xN)" with N from 1 to 2^51 - 1, as NumberText writes a signalling NaN.
bool ParseSignallingNaN(const std::string& text, double& value)
{
	const bool negative = !text.empty() && text[0] == '-';
	const std::string prefix = "snan(0x";
	const std::size_t from = (negative ? 1 : 0) + prefix.size();
	// The start position is at most the text's length, even for "" or "-", so compare cannot
	// throw. The size check asks for at least one digit before the closing parenthesis.
	if (text.compare(negative ? 1 : 0, prefix.size(), prefix) != 0 || text.size() < from + 2 || text.back() != ')')
		return false;
	std::uint64_t payload = 0;
	for (std::size_t i = from; i + 1 < text.size(); ++i) {
		const int digit = HexDigit(text[i]);
		// Thirteen hex digits are 52 bits, so the payload cannot overflow before its range is
		// checked.
		if (digit < 0 || i - from >= 13)
			return false;
		payload = payload * 16 + static_cast<std::uint64_t>(digit);
	}
	// With these exponent bits a payload of 0 would be an infinity, and one above 51 bits would
	// set the quiet bit.
	if (payload == 0 || payload > NaNPayloadBits)
		return false;
	const std::uint64_t bits = (negative ? SignBit : 0) | ExponentBits | payload;
	std::memcpy(&value, &bits, sizeof value);
	return true;
}

}  // namespace

std::string NumberText(double value)
{
	char buffer[48];
	if (std::isnan(value)) {
		const std::uint64_t payload = Bits(value) & NaNPayloadBits;
		const char* sign = std::signbit(value) ? "-" : "";
		const char* quiet = (Bits(value) & QuietBit) != 0 ? "" : "s";
		// A NaN without payload must have its quiet bit set, or it would be an infinity, so plain
		// "nan" loses nothing.
		if (payload == 0)
			std::snprintf(buffer, sizeof buffer, "%snan", sign);
		else
			std::snprintf(buffer, sizeof buffer, "%s%snan(0x%llx)", sign, quiet, static_cast<unsigned long long>(payload));
		return buffer;
	}
	if (std::isinf(value))
		return value < 0 ? "-inf" : "inf";
	// Whether it fits is asked before the conversion: a double past long long's range has none.
	if (std::fabs(value) < 1e15 && value == std::trunc(value) && !(value == 0.0 && std::signbit(value))) {
		std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(value));
		return buffer;
	}
	// Seventeen significant digits tell any two doubles apart, so the loop ends with a text that
	// reads back. 0.1 stops at one digit, 0.25 at two ("0.2" reads back as another value).
	for (int precision = 1; precision <= 17; ++precision) {
		std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
		if (std::strtod(buffer, nullptr) == value)
			break;
	}
	return buffer;
}

bool NumberReadsBack(double value)
{
	double again = 0.0;
	return ParseNumber(NumberText(value), again) && Bits(again) == Bits(value);
}

bool ParseNumber(const std::string& text, double& value)
{
	// strtod would skip leading white space and take " 5".
	if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])))
		return false;
	if (ParseSignallingNaN(text, value))
		return true;
	// strtod leaves errno alone on success, so an old ERANGE would otherwise be taken for this
	// call's.
	errno = 0;
	char* end = nullptr;
	const double read = std::strtod(text.c_str(), &end);
	// Comparing with the string's full size also refuses a text with a zero byte inside, where
	// strtod stops early.
	if (end != text.c_str() + text.size())
		return false;
	// strtod sets ERANGE on every subnormal (and on what rounds to zero) though the value is the
	// nearest there is; only a text past the largest double is out of range.
	if (errno == ERANGE && std::isinf(read))
		return false;
	value = read;
	return true;
}

bool ParseWhole(const std::string& text, long long low, long long high, long long& value)
{
	if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])))
		return false;
	errno = 0;
	char* end = nullptr;
	const long long read = std::strtoll(text.c_str(), &end, 10);
	// Overflow shows in errno, and a lone "-" leaves end at the start of the text.
	if (errno != 0 || end != text.c_str() + text.size() || read < low || read > high)
		return false;
	value = read;
	return true;
}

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
		// As a signed char, a UTF-8 byte from 0x80 up would be negative and pass for a control
		// byte.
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

std::string Word(const std::string& text)
{
	bool plain = !text.empty() && text[0] != '#' && text.compare(0, 2, "<<") != 0;
	for (std::size_t i = 0; plain && i < text.size(); ++i) {
		const unsigned char u = static_cast<unsigned char>(text[i]);
		// A backslash alone does not force quotes: a\b stays as it is, while Quote would double
		// it.
		plain = u > 0x20 && u != 0x7F && u != '"' && u != '=';
	}
	return plain ? text : Quote(text);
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
	// Built aside and swapped in at the end, so a bad digit halfway leaves the caller's bytes as
	// they were.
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
