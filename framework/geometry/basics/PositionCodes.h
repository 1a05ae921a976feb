// Position codes of the classifications. Each is a single bit, so that a set of acceptable positions
// is a mask.
#pragma once

#include "platform/gsroot/GSTypes.h"

namespace morvanix {

// A point against a segment (a line, an edge).
namespace Position {
constexpr UInt32 Off = 0;  // not on the carrier, or the segment is degenerate
constexpr UInt32 Beyond = 1;
constexpr UInt32 AtStart = 2;
constexpr UInt32 Between = 4;
constexpr UInt32 AtEnd = 8;
constexpr UInt32 Before = 16;

// Masks.
constexpr UInt32 OnSegment = AtStart | Between | AtEnd;  // 14
constexpr UInt32 AtEndPoint = AtStart | AtEnd;           // 10
constexpr UInt32 FromStart = AtStart | Between;          // 6: the end excluded
constexpr UInt32 ToEnd = Between | AtEnd;                // 12: the start excluded
constexpr UInt32 Any = 63;
}  // namespace Position

// A point against an equation (left / right of its direction) or a plane (negative / positive side).
namespace Side {
constexpr UInt32 Degenerate = 0;
constexpr UInt32 Negative = 1;
constexpr UInt32 Left = 1;
constexpr UInt32 On = 4;
constexpr UInt32 Positive = 16;
constexpr UInt32 Right = 16;
}  // namespace Side

// A point against a box (or a polygon: 4 is then the boundary).
namespace Containment {
constexpr UInt32 Outside = 1;
constexpr UInt32 Boundary = 4;  // for a box: at a corner
constexpr UInt32 Inside = 16;
}  // namespace Containment

}  // namespace morvanix
