// The stand-in host's curtain walls and zones. A curtain wall's parts are elements of types 38-42
// in its drawing (own index and GUID), each naming its owner by GUID in its record: a segment the
// wall, a frame the wall or one of its segments (then it is the segment's and the wall's), a panel,
// junction or accessory the wall.
//
// Answers:
// - Get-memo of a curtain wall: its memo fields as any element's, and per mask bit 0x00800000
//   (segments), 0x01000000 (frames), 0x02000000 (panels), 0x04000000 (junctions), 0x08000000
//   (accessories) a pointer block at byte 128, 132, 136, 140, 144 of its parts' record prefixes
//   (336, 360, 224, 208, 208 bytes) in the order of their indexes.
// - Get-memo of a segment: for 0x1 or 0x00400000 its contour as the pointer block at byte 124 (the
//   header n, m, k, 0, then new coordinate, contour-end, arc and vertex-id handles of its polygon
//   fields, which it gives nowhere else); for 0x01000000 the block of its own frames.
// - Change of a curtain wall: each part block the memo holds rewrites the record of each of its
//   parts, found by the head's GUID (the identity bytes and the owner stay the host's); a size
//   that is no multiple of the record, or a GUID that is none of the wall's parts of that kind,
//   fails the change with HostErrBadParameters and nothing is changed. Kinds without a block stay.
// - Change of a curtain wall or zone with a polygon: the record's polygon header must fit the
//   handles (n + 1 coordinates, m + 1 contour ends, k arcs), else HostErrBadParameters.
// - Creating an element of types 38-42 fails (HostErrBadParameters): parts come with their wall.
// - Creating a curtain wall makes its parts from the part blocks of the memo given, each record a
//   new part of the new wall with an identity of its own (index, GUID); a frame of one of the
//   block's segments becomes the new segment's. A new segment takes the contour of the segment its
//   record names when the database holds that one. A block that is no multiple of its record size
//   fails the create with HostErrBadParameters before anything is made.
#pragma once

#include <functional>
#include <map>
#include <utility>

#include "platform/api/ElementRecords.h"
#include "platform/api/MemoRecords.h"
#include "platform/gsroot/GSTypes.h"
#include "sim/host/HostServices.h"

namespace sim {

struct HostElement;
struct HostElements;

// The part types' record sizes; 0 for other types.
std::size_t CurtainWallPartSize(Int32 typeID);
// Fields of the element memo that only these rows answer (bytes 124 to 144).
bool IsCurtainWallMemoField(UInt32 field);
// A curtain wall's or segment's polygon fields the segment hands in its contour block instead.
bool HandsPolygonInContour(const HostElement& element, UInt32 field);
// A segment's polygon as a change hands it: the contour block's handles (byte 124) into the polygon
// fields when the mask names the contour (0: every part); with delete, a field the block leaves
// empty goes. Nothing for other types.
void TakeSegmentContour(HostElement& element, const ElementMemoRecord& memo, UInt32 mask, bool withDelete);
// Adds the part blocks and the contour of the element for the mask; BMErrMemoryFull when a block
// cannot be had (what was added stays in memo, for the caller to dispose of).
GSErrCode AddCurtainWallMemo(const HostElements& elements, const HostDatabase& database, const HostElement& element,
							 ElementMemoRecord& memo, UInt32 mask);
// Checks a change's memo for the element; on NoError applies its part blocks.
GSErrCode ChangeCurtainWallParts(HostElements& elements, const HostDatabase& database, HostElement& element,
								 const ElementRecord& record, const ElementMemoRecord& memo);
// The host's type id of a curtain wall.
constexpr Int32 CurtainWallTypeID = 37;
// Checks the part blocks of a memo that creates a curtain wall.
GSErrCode CheckCreatedCurtainWallParts(const ElementMemoRecord& memo);
// Makes the new wall's parts from the memo's part blocks (checked first), each GUID from newGuid.
void CreateCurtainWallParts(HostElements& elements, const HostDatabase& database, const HostElement& wall,
							const ElementMemoRecord& memo, const std::function<GS::Guid()>& newGuid);
// The tool defaults of zones (17), curtain walls (37) and segments (38).
void AddCurtainWallDefaults(std::map<std::pair<UInt8, UInt32>, ElementRecord>& defaults);

}  // namespace sim
