// The stand-in host's wall relation data and the joinery memo parts of a wall. A wall keeps its
// outline and connections in its HostElement (outline, joins), seeded by project files.
//
// Answers (each logged as "<entry> <guid>" with the store's armed failures):
// - GetWallRelation (wall GUID, related type, WallRelationRecord* out): the wall of the GUID in the
//   current database; its outline's coordinate, contour-end and arc bytes as new handles with their
//   counts (none without an outline), and per list (1 to 5) a new handle of its connections in
//   order with the list's count (null and 0 for an empty list). HostErrBadParameters for a null
//   record or a related type other than 1; HostErrMissing when the GUID names no wall.
// - FreeWallRelation (record): frees every handle of the record and zeroes it.
// - The element memo of a wall asked with part 0x10000 (0x20000) gets at byte 80 (84) a new handle
//   of the GUIDs of the windows (doors) of the current database whose owner wall is that wall, in
//   index order; none when there are none.
#pragma once

#include "platform/api/ElementRecords.h"
#include "platform/api/HostFunctionTable.h"
#include "platform/api/MemoRecords.h"
#include "platform/gsroot/GSTypes.h"

namespace sim {

class SimHost;
struct HostElement;

constexpr UInt32 WindowsMemoPart = 0x10000;
constexpr UInt32 DoorsMemoPart = 0x20000;
constexpr UInt32 WindowsMemoByte = 80;
constexpr UInt32 DoorsMemoByte = 84;

// Adds the joinery memo parts the mask asks for to a wall's memo; false when memory fails (the
// memo's other fields stay for the caller to dispose).
bool AddJoineryMemo(SimHost& host, const HostElement& element, UInt32 mask, ElementMemoRecord& memo);

// After a change of a wall's record: when its reference line, thickness, offset or arc moved, the
// outline follows as the host draws it anew, so that record and outline agree again. Each point
// keeps its place along the line (stretched with it between the ends, beyond them scaled as across
// it) and across it, scaled with the wall's reach (thickness, offset and the bulge of its arc).
// Nothing for another type, a wall without an outline, or a record that is no place.
void KeepOutlineWithRecord(HostElement& wall, const ElementRecord& before);

void InstallHostWalls(HostFunctionTable& table);

}  // namespace sim
