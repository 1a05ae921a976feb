/*
 * Does screen point arithmetic and lays out a rectangle for output.
 */
#include "framework/ui/input/ScreenPoint.h"

namespace morvanix {

ScreenPoint ScreenPoint::operator+(const ScreenPoint& other) const
{
	// The sum is formed as int and narrowed to 16 bits, so it must fit; the operands' mode is not
	// passed on.
	return ScreenPoint(static_cast<Int16>(h + other.h), static_cast<Int16>(v + other.v));
}

ScreenPoint ScreenPoint::operator-(const ScreenPoint& other) const
{
	return ScreenPoint(static_cast<Int16>(h - other.h), static_cast<Int16>(v - other.v));
}

void ScreenRect::Write(Int32 out[4]) const
{
	// Vertical comes before horizontal: corners (h 10, v 20) and (h 110, v 70) give 20, 10, 70,
	// 110.
	out[0] = first.v;
	out[1] = first.h;
	out[2] = second.v;
	out[3] = second.h;
}

}  // namespace morvanix
