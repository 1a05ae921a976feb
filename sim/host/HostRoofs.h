// The stand-in host's roofs and objects:
// - DecomposeElementParts (GUID, decomposer), logged with the GUID's text: a multi-plane roof
//   (type 9, kind 1) of the current database whose pivot polygon (memo bytes 148-164) is one
//   closed convex contour and whose roof polygon (bytes 0-8) is one contour, neither with arcs
//   (else HostErrBadParameters), becomes one single-plane roof per edge of the pivot polygon that
//   is not a gable. Pivot record k belongs to the edge ending at coordinate k: a 32-bit 1 at its
//   byte 0 makes the edge a gable, the double at byte 4 is the slope s of its plane. The plane of
//   edge k stands at h(p) = elevation + tan(s) * (inward distance of p from the edge) and covers
//   the part of the roof polygon where it is the lowest plane (ties to the lower edge). In edge
//   order the decomposer gets each plane's record (the roof's common part, kind 0, a GUID made
//   from the roof's and k, the slope, the edge as pivot line, the side byte set when the inside
//   lies left) and a memo of its outline; both are freed after the call, and a non-zero answer
//   stops the decomposition and is its answer.
// - Interface 'OBJS' (ObjectSettingsRecord*): the object settings dialog, answered by the scripted
//   user's next act (objs PART: confirmed with the library part, also written into the record's
//   part index; objs cancel: not confirmed, nothing changed). Without an act it is cancelled and
//   counted as unscripted.
#pragma once

#include <deque>

#include "platform/api/HostFunctionTable.h"
#include "platform/gsroot/GSTypes.h"

namespace sim {

class SimHost;

struct HostObjectSettings {
	static constexpr Int32 Cancel = -1;
	// The user's answers in order: a library part index, or Cancel.
	std::deque<Int32> answers;
	// Dialogs shown with no answer queued.
	Int32 unscripted = 0;
};

// Fills the decomposition entry into the table.
void InstallHostRoofs(HostFunctionTable& table);

// The interface calls of objects: true when the selector is one of theirs (the answer in error).
bool HostRoofsInterface(SimHost& host, UInt32 selector, void* record, GSErrCode& error);

}  // namespace sim
