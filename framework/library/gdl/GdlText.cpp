#include "framework/library/gdl/GdlText.h"

#include <cmath>
#include <cstdio>

#include "framework/core/files/DataBufferOut.h"

namespace morvanix {

namespace GdlText {

void AppendNumber(std::string& line, double value)
{
	double rounded = std::floor(value / 0.00001 + 0.5) * 0.00001;
	// No "-0" for values that round to nothing; no "nan" or "inf", which a script cannot read.
	if (rounded == 0.0 || !std::isfinite(rounded))
		rounded = 0.0;
	// Every digit the rounding kept: six significant digits would move a point of a site plan
	// by millimetres.
	char text[32];
	const int length = std::snprintf(text, sizeof text, "%.15g", rounded);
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
