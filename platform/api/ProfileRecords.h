// The host's profiled element record (type 43: extrusion, sweep or morph by its kind word, the
// first 320 bytes) and free-form record (type 45, the first 256 bytes): pens, line types, fill,
// the ID, materials, the two side flag triples, and the free form's elevation.
#pragma once

#include <cstddef>

#include "platform/api/ElementRecords.h"
#include "platform/gsroot/GSTypes.h"

struct ProfileElementRecord {
	static constexpr std::size_t Size = 320;
	ElementHeadRecord head;
	Int32 kind;  // 0 extrusion, 1 sweep, 2 morph
	Int16 pen;
	Int16 lineType;
	Int16 fill;
	Int16 tenthPen;
	Int16 eleventhPen;
	Int16 ninthPen;
	Int16 thirdLineType;
	Int16 fifthPen;
	Int16 seventhPen;
	char id[16];
	Int16 materialA;  // roles 0, 1, 6
	Int16 materialB;  // role 5
	Int16 materialC;  // role 7
	UInt8 sideOne[3];
	UInt8 sideFive[3];
	UInt8 hostField162[158];
};
static_assert(offsetof(ProfileElementRecord, kind) == 112, "");
static_assert(offsetof(ProfileElementRecord, pen) == 116, "");
static_assert(offsetof(ProfileElementRecord, seventhPen) == 132, "");
static_assert(offsetof(ProfileElementRecord, id) == 134, "");
static_assert(offsetof(ProfileElementRecord, materialA) == 150, "");
static_assert(offsetof(ProfileElementRecord, sideOne) == 156, "");
static_assert(offsetof(ProfileElementRecord, sideFive) == 159, "");
static_assert(sizeof(ProfileElementRecord) == ProfileElementRecord::Size, "");

struct FreeFormElementRecord {
	static constexpr std::size_t Size = 256;
	ElementHeadRecord head;
	char id[16];
	UInt8 sideOne[3];
	UInt8 sideFive[3];
	Int16 fill;
	Int16 tenthPen;
	Int16 eleventhPen;
	Int16 thirdLineType;
	Int16 ninthPen;
	Int16 lineType;
	Int16 pen;
	Int16 fifthPen;
	Int16 seventhPen;
	Int16 material;
	UInt8 hostField154[6];
	double elevation;  // above the home storey's level
	UInt8 hostField168[88];
};
static_assert(offsetof(FreeFormElementRecord, id) == 112, "");
static_assert(offsetof(FreeFormElementRecord, sideOne) == 128, "");
static_assert(offsetof(FreeFormElementRecord, fill) == 134, "");
static_assert(offsetof(FreeFormElementRecord, material) == 152, "");
static_assert(offsetof(FreeFormElementRecord, elevation) == 160, "");
static_assert(sizeof(FreeFormElementRecord) == FreeFormElementRecord::Size, "");
