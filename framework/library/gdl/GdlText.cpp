#include "framework/library/gdl/GdlText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "framework/core/files/DataBufferOut.h"

namespace morvanix {

namespace GdlText {

void AppendNumber(std::string& line, double value)
{
	// No "nan" or "inf", which a script cannot read.
	if (!std::isfinite(value)) {
		line += '0';
		return;
	}
	// Rounded to 0.00001 where the count of steps is a whole number a double holds exactly; a
	// value beyond that (or whose count overflows) is coarser than a step already and is written
	// as it is.
	const double steps = value / 0.00001;
	double rounded = std::fabs(steps) < 9007199254740992.0 ? std::floor(steps + 0.5) / 100000.0 : value;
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
