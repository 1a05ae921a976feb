// The host's slab and mesh records (element types 8 and 10, the first 328 and 288 bytes of their
// element records): pens, line type, structure or fill, materials by side, flags, the side flag
// triples, the outline polygon's counts, the bottom offset from the home storey and the ID; the
// mesh ends with a 60-byte block of the host's.
#pragma once

#include <cstddef>

#include "platform/api/ElementRecords.h"
#include "platform/api/RoofRecords.h"
#include "platform/gsroot/GSTypes.h"

struct SlabElementRecord {
	static constexpr std::size_t Size = 328;
	ElementHeadRecord head;
	Int16 pen;          // roles 0, 1
	Int16 secondPen;    // role 9
	Int16 thirdPen;     // role 10 (5 when written)
	Int16 fourthPen;    // role 11 (7 when written)
	Int16 lineType;
	Int16 structure;    // < 0: composite (absolute value), > 0: fill, 0: none
	Int16 materialA;    // roles 0, 1, 6
	Int16 materialB;    // role 5
	Int16 materialC;    // role 7
	UInt8 flagA;
	UInt8 flagB;
	UInt8 sideOne[3];
	UInt8 sideFive[3];
	UInt8 hostField138[2];
	PolygonCountsRecord counts;
	UInt8 hostField156[4];
	double bottom;      // offset from the home storey's level
	double measureA;
	char id[16];
	UInt8 hostField192[136];
};
static_assert(offsetof(SlabElementRecord, pen) == 112, "");
static_assert(offsetof(SlabElementRecord, structure) == 122, "");
static_assert(offsetof(SlabElementRecord, flagA) == 130, "");
static_assert(offsetof(SlabElementRecord, sideOne) == 132, "");
static_assert(offsetof(SlabElementRecord, sideFive) == 135, "");
static_assert(offsetof(SlabElementRecord, counts) == 140, "");
static_assert(offsetof(SlabElementRecord, bottom) == 160, "");
static_assert(offsetof(SlabElementRecord, measureA) == 168, "");
static_assert(offsetof(SlabElementRecord, id) == 176, "");
static_assert(sizeof(SlabElementRecord) == SlabElementRecord::Size, "");

struct MeshElementRecord {
	static constexpr std::size_t Size = 288;
	static constexpr std::size_t TailSize = 60;
	ElementHeadRecord head;
	Int16 pen;          // roles 0, 1
	Int16 secondPen;    // role 2
	Int16 thirdPen;     // role 9
	Int16 fourthPen;    // role 10 (5 when written)
	Int16 fifthPen;     // role 11 (7 when written)
	Int16 lineType;
	Int16 fill;
	Int16 materialA;    // roles 0, 1, 6
	Int16 materialB;    // role 5
	Int16 materialC;    // role 7
	UInt8 flagA;
	UInt8 sideOne[3];
	UInt8 sideFive[3];
	UInt8 hostField139;
	PolygonCountsRecord counts;
	UInt8 hostField156[4];
	double bottom;      // offset from the home storey's level
	char id[16];
	UInt8 hostField184[44];
	UInt8 tail[TailSize];
};
static_assert(offsetof(MeshElementRecord, pen) == 112, "");
static_assert(offsetof(MeshElementRecord, fill) == 124, "");
static_assert(offsetof(MeshElementRecord, flagA) == 132, "");
static_assert(offsetof(MeshElementRecord, sideOne) == 133, "");
static_assert(offsetof(MeshElementRecord, counts) == 140, "");
static_assert(offsetof(MeshElementRecord, bottom) == 160, "");
static_assert(offsetof(MeshElementRecord, id) == 168, "");
static_assert(offsetof(MeshElementRecord, tail) == 228, "");
static_assert(sizeof(MeshElementRecord) == MeshElementRecord::Size, "");

// One record of the mesh-level coordinate handle (element memo byte 32).
struct MeshLevelCoordRecord {
	double x;
	double y;
	double z;
	Int32 vertexId;
	Int32 zero;
};
static_assert(offsetof(MeshLevelCoordRecord, vertexId) == 24, "");
static_assert(sizeof(MeshLevelCoordRecord) == 32, "");
