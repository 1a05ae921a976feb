// The stand-in host's element changes (each call logged as "<entry> <arguments>" with the store's
// armed failures; the current database's elements, sim/host/HostElements.h):
// - GetElementMemo (GUID, memo, mask): new handles of the element's memo fields; a curtain wall's
//   part blocks and a segment's contour as sim/host/HostCurtainWalls.h says.
// - CreateElement (record, memo or null): a new element of the head's type with the next index and
//   a new GUID (NewHostGuid, sim/host/HostGuids.h); the identity is written back into the head.
//   A record naming an owner the drawing does not hold (NamesHeldOwner, sim/host/HostElementParts.h)
//   is refused with HostErrBadParameters, by the changes below too.
//   Curtain-wall parts (types 38-42) cannot be created; a new curtain wall's come from its memo
//   (sim/host/HostCurtainWalls.h).
// - ChangeElement (record, mask or null, memo, memo mask, withDelete): the record's bytes after the
//   head's identity where the mask's are not 0 (all without a mask); memo fields of the mask (0 or
//   0xEFFFFFFF: all; bit 0x1 the polygon's fields), a null field removed with withDelete. The
//   record gets the element's bytes. A curtain wall's part blocks and polygon headers are checked
//   first (sim/host/HostCurtainWalls.h); a refused change changes nothing. A wall's outline
//   follows its changed reference line (KeepOutlineWithRecord, sim/host/HostWalls.h).
// - ChangeElementMore (heads, count, record, memo, mask): the same for each head; every head and
//   owner is checked before any element changes.
// - DeleteElements (heads, count): removes each with its parts (sim/host/HostElementParts.h); a
//   head naming no element answers HostErrMissing, the others go anyway. The heads are looked up
//   before anything goes: a part listed with its owner, or an element listed twice, goes once.
// - EditElements (neighbours, count, edit): 'DRAG' by end - begin (z too), 'ROTZ' about the origin by the
//   angle from begin to end, 'MIRR' across the line begin -> end: each element with its parts
//   moves as MoveElement says.
// - GetCurrentOperation (HostEditOperation*): the operation of the batch of element notifications
//   in progress (HostServices::currentOperation); HostErrMissing outside one.
// - SelectElements (neighbours, count, add): adds in order or removes by GUID (a proxy's GUID
//   selects the proxy); none with add false deselects everything.
// - GetElementDefaults (record, memo): HostServices::toolDefaults of (type, variation), else of
//   (type, 0), else zero; the head keeps the type and variation asked, names no element and has
//   the current storey. The memo is the tool's (FillToolMemo).
// - ChangeElementDefaults (record, memo or null, mask or null): the defaults of the head's (type,
//   variation) take the record's bytes after the head where the mask's are not 0; the memo's
//   handle fields go to toolMemos, its parameters to the library's tool parameters.
// - Tool 'GRUP' (a new group GUID for all), 'UGRP', 'LOCK', 'ULCK', 'OFR1', 'OFR0', 'OBA1', 'OBA0'
//   (draw order: to the front 255, one step forward up to 255, to the back 0, one step backward
//   down to 0) on a handle of heads, each head updated.
// Every call that makes, changes, moves, deletes, tools or sets the add-on data of an element on a
// locked layer (LayerLocked, sim/host/HostElements.h), or would put one there, answers
// HostErrLockedLayer: a list call changes nothing, a delete goes on past it.
// Heads name elements as FindByHead says (sim/host/HostElements.h). A list call (change-more,
// edit, select, tool) finds every listed element before it changes any: one missing answers
// HostErrMissing and nothing changes. An element listed twice changes once.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "platform/api/GeometryRecords.h"
#include "platform/api/HostFunctionTable.h"
#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/Guid.h"
#include "sim/host/HostGuids.h"

namespace sim {

class SimHost;
struct HostElement;

// How an edit moves what an element holds: each point (z null for a point in plan), and each
// direction its record keeps as an angle (turned with a rotation, reflected with a mirror).
struct PointMove {
	using Points = std::function<void(double& x, double& y, double* z)>;

	PointMove() = default;
	// A move of points alone: directions stay.
	template <typename Move, typename = std::enable_if_t<!std::is_same<std::decay_t<Move>, PointMove>::value &&
													   std::is_convertible<Move, Points>::value>>
	PointMove(Move move) : points(std::move(move))
	{
	}

	explicit operator bool() const { return static_cast<bool>(points); }
	void operator()(double& x, double& y, double* z) const { points(x, y, z); }
	// The direction an angle (radians) gives after the edit.
	double Direction(double angle) const { return mirrors ? 2.0 * axis - angle : angle + turn; }

	Points points;
	double turn = 0.0;     // radians a rotation adds
	bool mirrors = false;  // a mirror across a line of direction axis
	double axis = 0.0;
	// The points move by one map of the plane (an edit's, with a height of its own), so that the
	// boxes and 3D bodies of an element can follow.
	bool affine = false;
};

void InstallHostElementChanges(HostFunctionTable& table);

// The point move of an edit ('DRAG', 'ROTZ', 'MIRR'); empty for another kind or a mirror line
// of no length.
PointMove EditMove(const HostEditRecord& edit);
// Moves the element's memo polygon (a wall's outline, a roof's pivot polygon, a marker's cut line
// too) and the points of its record's field table, and turns the directions its record keeps (an
// object's or lamp's angle, a column's axis, an arc's angles, a symbol label's angle); a mirror
// also reflects the arc edges of its polygons, a curved wall's arc and an object's mirrored flag.
// An edit's move also takes the element's 3D bodies (their matrices) along, and makes its boxes
// (the record's plan boxes, its 'CABO' box, its bodies' boxes) hold what they held, moved.
void MoveElement(HostElement& element, const PointMove& move);

// The memo of a tool's defaults for the record's (type, variation), as new handles in the zeroed
// memo: HostServices::toolMemos, the tool's library parameters, and for a tool that draws an
// outline in the memo (slab, roof, mesh, zone, hatch, polyline) a unit square (a polyline: a
// two-point line) when none was given, the record's polygon counts and memo flag set to match.
GSErrCode FillToolMemo(SimHost& host, ElementRecord& record, ElementMemoRecord& memo);

// The element tool codes; handled false for another code.
GSErrCode HostElementTool(SimHost& host, GSHandle heads, Int32 count, UInt32 selector, bool& handled);

}  // namespace sim
