// The number and text forms of GDL script lines: lengths and angles to 0.00001 with every digit
// the rounding keeps, points, tabs and quoted texts.
#pragma once

#include <string>

#include "framework/geometry/basics/CadPoint.h"
#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class DataBufferOut;

namespace GdlText {

constexpr double Degrees = 57.29577951308232;

// Rounded to the multiple of 0.00001 nearest to its exact value (a half upward), as the double
// nearest to that multiple, then written with the fewest digits, fifteen at least, that keep it
// ("%.15g" to "%.17g"); a number that is not finite is written as 0.
void AppendNumber(std::string& line, double value);
void AppendInteger(std::string& line, Int64 value);
void AppendTabs(std::string& line, UInt32 count);
// "x, y" or "x, y, z" of the point moved by the offset.
void AppendPoint2(std::string& line, const CadPoint& point, const CadPoint& offset);
void AppendPoint3(std::string& line, const CadPoint& point, const CadPoint& offset);
// The text between double quotes; between single quotes when it holds a double one; when it
// holds both, quoted pieces joined with "+". A line break in the text is written as a blank.
void AppendQuoted(std::string& line, const std::string& text);
void Write(DataBufferOut& out, const std::string& text);

}  // namespace GdlText

}  // namespace morvanix
