// The host's column record (element type 2, the first 336 bytes of its element record): pens, line
// type, material and fill, the origin, core sizes, veneer, height, bottom offset, two angles, the
// circular flag and the 16-byte ID.
#pragma once

#include <cstddef>

#include "platform/api/ElementRecords.h"
#include "platform/api/GeometryRecords.h"
#include "platform/gsroot/GSTypes.h"

struct ColumnElementRecord {
	static constexpr std::size_t Size = 336;
	ElementHeadRecord head;
	Int16 pen;
	Int16 secondPen;
	Int16 thirdPen;
	Int16 fourthPen;
	Int16 lineType;
	Int16 material;
	Int16 fill;
	Int16 kindA;
	UInt8 circular;
	UInt8 flagA;
	UInt8 span;
	UInt8 hostField131[5];
	HostCoord2D origin;
	double width;
	double depth;
	double veneer;
	double height;
	double bottom;  // offset from the home storey's level
	double axisAngle;
	double secondAngle;
	double measureA;
	char id[16];
	UInt8 hostField232[104];
};
static_assert(offsetof(ColumnElementRecord, pen) == 112, "");
static_assert(offsetof(ColumnElementRecord, fill) == 124, "");
static_assert(offsetof(ColumnElementRecord, circular) == 128, "");
static_assert(offsetof(ColumnElementRecord, span) == 130, "");
static_assert(offsetof(ColumnElementRecord, origin) == 136, "");
static_assert(offsetof(ColumnElementRecord, width) == 152, "");
static_assert(offsetof(ColumnElementRecord, veneer) == 168, "");
static_assert(offsetof(ColumnElementRecord, bottom) == 184, "");
static_assert(offsetof(ColumnElementRecord, measureA) == 208, "");
static_assert(offsetof(ColumnElementRecord, id) == 216, "");
static_assert(sizeof(ColumnElementRecord) == ColumnElementRecord::Size, "");
