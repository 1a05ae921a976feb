#include "framework/library/gdl/GdlText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "framework/core/files/DataBufferOut.h"

namespace morvanix {

namespace GdlText {

namespace {

// The value rounded to the nearest multiple of 0.00001 (halves upward), as the nearest double to
// that multiple. The count of steps is taken from the value's exact binary form, so that no
// inexact division (value / 0.00001 is off by a step at 3.4e10 and beyond) picks a neighbour.
double RoundedToStep(double value)
{
	// Beyond 2^53 every double is a whole number, a multiple of the step already.
	if (std::fabs(value) >= 9007199254740992.0)
		return value;
	int exponent = 0;
	const double fraction = std::frexp(value, &exponent);
	// value = mantissa * 2^shift exactly, with |mantissa| < 2^53.
	const Int64 mantissa = static_cast<Int64>(std::ldexp(fraction, 53));
	const int shift = exponent - 53;
	const unsigned __int128 magnitude = static_cast<unsigned __int128>(mantissa < 0 ? -mantissa : mantissa);
	unsigned __int128 steps = 0;  // |value| / 0.00001, rounded as floor(x + 0.5) rounds the signed x
	if (shift >= 0) {
		steps = (magnitude << shift) * 100000u;
	} else if (-shift < 120) {
		const unsigned __int128 scaled = magnitude * 100000u;  // below 2^70
		const int right = -shift;
		steps = scaled >> right;
		const unsigned __int128 rest = scaled - (steps << right);
		const unsigned __int128 half = static_cast<unsigned __int128>(1) << (right - 1);
		// A half rounds up: away from zero above it, toward zero below it.
		if (rest > half || (rest == half && mantissa > 0))
			++steps;
	}
	// Below 2^53 steps the count is exact as a double and one division gives the nearest double;
	// more steps mean a value beyond 9.0e10 (past 2^36), where doubles lie more than two steps
	// apart and the nearest double to the nearest step is the value itself.
	if (steps >= (static_cast<unsigned __int128>(1) << 53))
		return value;
	const double magnitudeRounded = static_cast<double>(static_cast<Int64>(steps)) / 100000.0;
	return mantissa < 0 ? -magnitudeRounded : magnitudeRounded;
}

}  // namespace

void AppendNumber(std::string& line, double value)
{
	// No "nan" or "inf", which a script cannot read.
	if (!std::isfinite(value)) {
		line += '0';
		return;
	}
	double rounded = RoundedToStep(value);
	// No "-0" for values that round to nothing.
	if (rounded == 0.0)
		rounded = 0.0;
	// The fewest significant digits, fifteen at least, that read back as the rounded value: every
	// digit the rounding kept, and none of the binary form's noise.
	char text[40];
	int length = 0;
	for (int digits = 15; digits <= 17; ++digits) {
		length = std::snprintf(text, sizeof text, "%.*g", digits, rounded);
		if (std::strtod(text, nullptr) == rounded)
			break;
	}
	line.append(text, static_cast<std::size_t>(length));
}

void AppendInteger(std::string& line, Int64 value)
{
	line += std::to_string(value);
}

void AppendTabs(std::string& line, UInt32 count)
{
	line.append(count, '\t');
}

void AppendPoint2(std::string& line, const CadPoint& point, const CadPoint& offset)
{
	AppendNumber(line, point.GetX() + offset.GetX());
	line += ", ";
	AppendNumber(line, point.GetY() + offset.GetY());
}

void AppendPoint3(std::string& line, const CadPoint& point, const CadPoint& offset)
{
	AppendPoint2(line, point, offset);
	line += ", ";
	AppendNumber(line, point.GetZ() + offset.GetZ());
}

void AppendQuoted(std::string& line, const std::string& text)
{
	std::string piece;
	bool hasDouble = false;
	bool hasSingle = false;
	bool first = true;
	auto close = [&]() {
		if (!first)
			line += '+';
		const char quote = hasDouble ? '\'' : '"';
		line += quote;
		line += piece;
		line += quote;
		first = false;
		piece.clear();
		hasDouble = hasSingle = false;
	};
	for (std::size_t i = 0; i < text.size(); ++i) {
		char c = text[i];
		// A GDL string cannot hold a line break, which would end the script line: a break ("\r\n",
		// "\r" or "\n") stands as one blank.
		if (c == '\r' || c == '\n') {
			if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
				++i;
			c = ' ';
		}
		// A piece can hold one kind of quote only: the other kind delimits it.
		if ((c == '"' && hasSingle) || (c == '\'' && hasDouble))
			close();
		hasDouble = hasDouble || c == '"';
		hasSingle = hasSingle || c == '\'';
		piece += c;
	}
	if (!piece.empty() || first)
		close();
}

void Write(DataBufferOut& out, const std::string& text)
{
	out.Write(text.data(), static_cast<Int32>(text.size()));
}

}  // namespace GdlText

}  // namespace morvanix
