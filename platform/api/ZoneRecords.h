// The host's zone record (element type 17, the first 592 bytes of its element record): pens,
// finish, category, ID, number and name texts, levels, two stored values, three flags, two stored
// positions, the stamp's library-part index and the zone polygon's header.
#pragma once

#include <cstddef>

#include "platform/api/CurtainWallRecords.h"

struct ZoneElementRecord {
	static constexpr std::size_t Size = 592;
	ElementHeadRecord head;
	Int16 pen;        // roles 0, 1
	Int16 secondPen;  // role 2
	Int16 thirdPen;   // role 5
	Int16 fourthPen;  // role 7
	Int16 finish;
	Int16 category;
	char id[16];
	char number[32];
	char name[256];
	UInt8 hostField428[4];
	double bottom;  // offset from the home storey's level
	double height;
	double valueA;
	double valueB;
	UInt8 flagA;
	UInt8 flagB;
	UInt8 flagC;
	UInt8 hostField467[5];
	HostCoord2D firstPosition;
	HostCoord2D secondPosition;
	Int32 stampIndex;
	PolygonCountsRecord polygon;
	UInt8 hostField524[68];
};
static_assert(offsetof(ZoneElementRecord, finish) == 120, "");
static_assert(offsetof(ZoneElementRecord, category) == 122, "");
static_assert(offsetof(ZoneElementRecord, id) == 124, "");
static_assert(offsetof(ZoneElementRecord, number) == 140, "");
static_assert(offsetof(ZoneElementRecord, name) == 172, "");
static_assert(offsetof(ZoneElementRecord, bottom) == 432, "");
static_assert(offsetof(ZoneElementRecord, flagA) == 464, "");
static_assert(offsetof(ZoneElementRecord, firstPosition) == 472, "");
static_assert(offsetof(ZoneElementRecord, secondPosition) == 488, "");
static_assert(offsetof(ZoneElementRecord, stampIndex) == 504, "");
static_assert(offsetof(ZoneElementRecord, polygon) == 508, "");
static_assert(sizeof(ZoneElementRecord) == ZoneElementRecord::Size, "");
