// Points, extents and rectangles in dialog coordinates. The two mode words go to the host as the
// kind of a size or position and a position's second mode argument; they stay 0 unless set.
#pragma once

#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class ScreenPoint {
public:
	ScreenPoint() = default;
	ScreenPoint(Int16 h, Int16 v) : h(h), v(v) {}
	ScreenPoint(const ScreenPoint& other) = default;
	ScreenPoint& operator=(const ScreenPoint& other) = default;
	virtual ~ScreenPoint() = default;

	// Sums and differences of h and v; their mode words are 0.
	virtual ScreenPoint operator+(const ScreenPoint& other) const;
	virtual ScreenPoint operator-(const ScreenPoint& other) const;

	Int16 h = 0;
	Int16 v = 0;
	Int32 mode = 0;
	Int32 secondMode = 0;
};

// Two corners as the host gives an item's rectangle: (left, top) and (right, bottom).
class ScreenRect {
public:
	ScreenRect() = default;
	ScreenRect(const ScreenPoint& first, const ScreenPoint& second) : first(first), second(second) {}
	ScreenRect(const ScreenRect& other) = default;
	ScreenRect& operator=(const ScreenRect& other) = default;
	virtual ~ScreenRect() = default;

	// Top, left, bottom, right.
	virtual void Write(Int32 out[4]) const;

	ScreenPoint first;
	ScreenPoint second;
};

}  // namespace morvanix
