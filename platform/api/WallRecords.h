// The host's wall record (element type 1, the first 408 bytes of its element record): pens, line
// type, structure and materials, the reference line with its arc angle, thickness, location and
// offset, the bottom offset from the home storey and the height, and the 16-byte ID.
#pragma once

#include <cstddef>

#include "platform/api/ElementRecords.h"
#include "platform/api/GeometryRecords.h"
#include "platform/gsroot/GSTypes.h"

struct WallElementRecord {
	static constexpr std::size_t Size = 408;
	ElementHeadRecord head;
	Int16 pen;
	Int16 secondPen;
	Int16 thirdPen;
	Int16 fourthPen;
	Int16 lineType;
	Int16 structure;  // < 0: composite (absolute value), > 0: fill, 0: none
	Int16 materialA;  // roles 0, 1, 4
	Int16 materialB;  // role 2
	Int16 materialC;  // role 3
	UInt8 flagA;
	UInt8 flagB;
	UInt8 span;  // spans storeys by its levels rather than its home storey
	UInt8 hostField133[3];
	Int32 kindA;
	Int32 kindB;
	Int32 kindC;
	Int32 referenceLine;  // 0, 1, 2 or 3 (3: centre, reversed)
	HostCoord2D begin;
	HostCoord2D end;
	double arcAngle;
	double thickness;
	double referenceOffset;
	double height;
	double bottom;  // offset from the home storey's level
	double measureA;
	char id[16];
	UInt8 hostField248[160];
};
static_assert(offsetof(WallElementRecord, pen) == 112, "");
static_assert(offsetof(WallElementRecord, structure) == 122, "");
static_assert(offsetof(WallElementRecord, materialC) == 128, "");
static_assert(offsetof(WallElementRecord, span) == 132, "");
static_assert(offsetof(WallElementRecord, kindA) == 136, "");
static_assert(offsetof(WallElementRecord, referenceLine) == 148, "");
static_assert(offsetof(WallElementRecord, begin) == 152, "");
static_assert(offsetof(WallElementRecord, end) == 168, "");
static_assert(offsetof(WallElementRecord, arcAngle) == 184, "");
static_assert(offsetof(WallElementRecord, height) == 208, "");
static_assert(offsetof(WallElementRecord, bottom) == 216, "");
static_assert(offsetof(WallElementRecord, id) == 232, "");
static_assert(sizeof(WallElementRecord) == WallElementRecord::Size, "");

// One connection of a wall in its relation data: the other element and a flag byte (which end of
// the other element, where the list leaves it open).
struct WallConnectionRecord {
	UInt8 guid[16];
	UInt8 flag;
	UInt8 filler[7];
};
static_assert(sizeof(WallConnectionRecord) == 24, "");

// The wall relation data the host answers for a wall: its outline as three polygon handles (the
// element memo's layout for coordinates, contour ends and arcs) with their four counts, and five
// lists of connected elements (at its beginning, at its end, others' ends on it, its ends on
// others, crossings) with their counts. The caller frees it through the host's free call.
struct WallRelationRecord {
	static constexpr std::size_t ListCount = 5;
	GSHandle coordinates;
	GSHandle contourEnds;
	GSHandle arcs;
	Int32 coordinateCount;
	Int32 contourCount;
	Int32 arcCount;
	Int32 countWord;
	GSHandle lists[ListCount];  // WallConnectionRecord entries
	Int32 listCounts[ListCount];
	UInt8 filler[12];
};
static_assert(offsetof(WallRelationRecord, coordinateCount) == 24, "");
static_assert(offsetof(WallRelationRecord, lists) == 40, "");
static_assert(offsetof(WallRelationRecord, listCounts) == 80, "");
static_assert(sizeof(WallRelationRecord) == 112, "");
