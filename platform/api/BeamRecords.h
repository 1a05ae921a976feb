// The host's beam record (element type 3, the first 344 bytes of its element record): pens, two
// line types, five materials and a fill, the straight reference line, height, bottom offset, a
// further double and the 16-byte ID.
#pragma once

#include <cstddef>

#include "platform/api/ElementRecords.h"
#include "platform/api/GeometryRecords.h"
#include "platform/gsroot/GSTypes.h"

struct BeamElementRecord {
	static constexpr std::size_t Size = 344;
	static constexpr std::size_t MaterialCount = 5;
	ElementHeadRecord head;
	Int16 pen;
	Int16 secondPen;
	Int16 thirdPen;
	Int16 fourthPen;
	Int16 lineType;
	Int16 secondLineType;
	Int16 materials[MaterialCount];
	Int16 fill;
	HostCoord2D begin;
	HostCoord2D end;
	double height;
	double bottom;  // offset from the home storey's level
	double measureA;
	char id[16];
	UInt8 hostField208[136];
};
static_assert(offsetof(BeamElementRecord, lineType) == 120, "");
static_assert(offsetof(BeamElementRecord, materials) == 124, "");
static_assert(offsetof(BeamElementRecord, fill) == 134, "");
static_assert(offsetof(BeamElementRecord, begin) == 136, "");
static_assert(offsetof(BeamElementRecord, height) == 168, "");
static_assert(offsetof(BeamElementRecord, bottom) == 176, "");
static_assert(offsetof(BeamElementRecord, id) == 192, "");
static_assert(sizeof(BeamElementRecord) == BeamElementRecord::Size, "");
