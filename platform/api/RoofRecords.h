// The host's roof records (element type 9, the first 400 bytes of its element record), in both of
// its kinds: the common part (kind word, pens, line type, fill or composite, flags, ID, materials,
// side flags, elevation, thickness, roof value and the roof polygon's counts), then a single-plane
// roof's slope, pivot line and side byte, or a multi-plane roof's pivot polygon counts. Also the
// per-vertex records of the roof memo and of the pivot polygon.
#pragma once

#include <cstddef>

#include "platform/api/ElementRecords.h"
#include "platform/api/GeometryRecords.h"
#include "platform/api/PolygonCountsRecord.h"
#include "platform/gsroot/GSTypes.h"

// The fields both roof kinds share; a view of the record's first 200 bytes.
struct ShelterElementRecord {
	static constexpr std::size_t Size = 400;
	ElementHeadRecord head;
	Int32 kind;  // 0 single-plane, 1 multi-plane
	Int16 pen;
	Int16 lineType;
	Int16 structure;  // < 0: composite (absolute value), > 0: fill, 0: none
	Int16 tenthPen;
	Int16 eleventhPen;
	Int16 ninthPen;
	UInt8 flagB;
	UInt8 flagA;
	char id[16];
	Int16 materialA;  // roles 0, 1
	Int16 materialB;  // role 5
	Int16 materialC;  // role 7
	UInt8 sideOne[3];
	UInt8 sideFive[3];
	UInt8 hostField158[2];
	double elevation;  // above the home storey's level
	double thickness;
	Int32 roofValue;
	PolygonCountsRecord roofCounts;
	UInt8 hostField196[4];
	UInt8 kindPart[200];
};
static_assert(offsetof(ShelterElementRecord, kind) == 112, "");
static_assert(offsetof(ShelterElementRecord, pen) == 116, "");
static_assert(offsetof(ShelterElementRecord, structure) == 120, "");
static_assert(offsetof(ShelterElementRecord, flagB) == 128, "");
static_assert(offsetof(ShelterElementRecord, id) == 130, "");
static_assert(offsetof(ShelterElementRecord, materialA) == 146, "");
static_assert(offsetof(ShelterElementRecord, sideOne) == 152, "");
static_assert(offsetof(ShelterElementRecord, sideFive) == 155, "");
static_assert(offsetof(ShelterElementRecord, elevation) == 160, "");
static_assert(offsetof(ShelterElementRecord, thickness) == 168, "");
static_assert(offsetof(ShelterElementRecord, roofValue) == 176, "");
static_assert(offsetof(ShelterElementRecord, roofCounts) == 180, "");
static_assert(offsetof(ShelterElementRecord, kindPart) == 200, "");
static_assert(sizeof(ShelterElementRecord) == ShelterElementRecord::Size, "");

// A single-plane roof (kind 0): its plane rises from the pivot line at the slope, to the side the
// side byte selects.
struct RoofElementRecord {
	static constexpr std::size_t Size = 400;
	ElementHeadRecord head;
	Int32 kind;
	Int16 pen;
	Int16 lineType;
	Int16 structure;
	Int16 tenthPen;
	Int16 eleventhPen;
	Int16 ninthPen;
	UInt8 flagB;
	UInt8 flagA;
	char id[16];
	Int16 materialA;
	Int16 materialB;
	Int16 materialC;
	UInt8 sideOne[3];
	UInt8 sideFive[3];
	UInt8 hostField158[2];
	double elevation;
	double thickness;
	Int32 roofValue;
	PolygonCountsRecord roofCounts;
	UInt8 hostField196[4];
	double slope;  // radians
	HostCoord2D pivotBegin;
	HostCoord2D pivotEnd;
	UInt8 side;
	UInt8 hostField241[159];
};
static_assert(offsetof(RoofElementRecord, roofCounts) == offsetof(ShelterElementRecord, roofCounts), "");
static_assert(offsetof(RoofElementRecord, slope) == 200, "");
static_assert(offsetof(RoofElementRecord, pivotBegin) == 208, "");
static_assert(offsetof(RoofElementRecord, pivotEnd) == 224, "");
static_assert(offsetof(RoofElementRecord, side) == 240, "");
static_assert(sizeof(RoofElementRecord) == RoofElementRecord::Size, "");

// A multi-plane roof (kind 1): the counts of its pivot polygon, from which the host derives the
// planes.
struct PolyRoofElementRecord {
	static constexpr std::size_t Size = 400;
	ElementHeadRecord head;
	Int32 kind;
	Int16 pen;
	Int16 lineType;
	Int16 structure;
	Int16 tenthPen;
	Int16 eleventhPen;
	Int16 ninthPen;
	UInt8 flagB;
	UInt8 flagA;
	char id[16];
	Int16 materialA;
	Int16 materialB;
	Int16 materialC;
	UInt8 sideOne[3];
	UInt8 sideFive[3];
	UInt8 hostField158[2];
	double elevation;
	double thickness;
	Int32 roofValue;
	PolygonCountsRecord roofCounts;
	UInt8 hostField196[4];
	PolygonCountsRecord pivotCounts;
	UInt8 hostField216[184];
};
static_assert(offsetof(PolyRoofElementRecord, roofCounts) == offsetof(ShelterElementRecord, roofCounts), "");
static_assert(offsetof(PolyRoofElementRecord, pivotCounts) == 200, "");
static_assert(sizeof(PolyRoofElementRecord) == PolyRoofElementRecord::Size, "");

// One per-vertex edge record of the roof memo (byte 108): bytes 0-3 the host's, then the edge kind
// and angle.
struct RoofEdgeRecord {
	Int32 hostWord;
	Int32 edgeKind;
	double edgeAngle;  // radians
};
static_assert(offsetof(RoofEdgeRecord, edgeKind) == 4, "");
static_assert(offsetof(RoofEdgeRecord, edgeAngle) == 8, "");
static_assert(sizeof(RoofEdgeRecord) == 16, "");

// One 28-byte pivot record of the pivot polygon (byte 164): kept whole by the framework. The host
// reads the first word as a gable flag (1: the edge raises no plane) and the double at byte 4 as
// the slope of the plane over the edge.
struct PivotRecord {
	Int32 gable;
	UInt8 slope[8];  // a double, unaligned in the host's layout
	Int32 hostWords[4];
};
static_assert(offsetof(PivotRecord, slope) == 4, "");
static_assert(sizeof(PivotRecord) == 28, "");
