// Draws feedback lines through the host while it tracks the cursor ('DRLI'): single lines, arcs
// as 36 chords, and the edges of a polygon. Each call answers whether the host drew everything.
#pragma once

#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class CadArc;
class CadPolygon;
class Line;
class PolyPoint;

class RubberLine {
public:
	// The host's rubber-line mode 2 when set, 0 when clear.
	explicit RubberLine(bool mode = false) : mode(mode ? 1 : 0) {}

	// The edges from the last down to the first (a closed polygon's closing edge first); stops at
	// the first edge that fails.
	bool DrawPolygon(const CadPolygon& polygon);
	// An arc when the end vertex's edge value says so, else a straight line.
	bool DrawEdge(const PolyPoint& start, const PolyPoint& end);
	// 36 chords from the start angle; stops at the first that fails.
	bool DrawArc(const CadArc& arc);
	bool DrawLine(const Line& line);

	static constexpr Int32 ArcChords = 36;

private:
	UInt8 mode;
};

}  // namespace morvanix
