// The leading part of the host's window and door records (element types 4 and 5): the head, the
// part every opening shares (pens, line type, material, fill, flags, size, ID, library part,
// a linked element), then the window/door values (five lengths, the owner wall, the position along
// its reference line and the lower height).
#pragma once

#include <cstddef>

#include "platform/api/ElementRecords.h"
#include "platform/api/GeometryRecords.h"
#include "platform/gsroot/GSTypes.h"

// The part of an opening's record that follows its head.
struct OpeningRecord {
	Int16 pen;         // roles 0, 1
	Int16 lineType;
	Int16 material;
	Int16 fill;        // 0: none
	Int16 penRole10;
	Int16 penRole11;
	Int16 penRole9;
	UInt8 flagA;
	UInt8 flagB;
	UInt8 flagC;
	UInt8 filler15[7];
	double width;      // along its host element
	double height;
	char id[16];
	Int32 libIndex;    // the library part it places
	UInt8 filler60[4];
	UInt8 linked[16];  // GUID of a second element
	UInt8 flagD;
	UInt8 flagE;
	UInt8 flagF;
	UInt8 flagG;
	UInt8 filler84[4];
};
static_assert(offsetof(OpeningRecord, width) == 24, "");
static_assert(offsetof(OpeningRecord, id) == 40, "");
static_assert(offsetof(OpeningRecord, linked) == 64, "");
static_assert(offsetof(OpeningRecord, flagD) == 80, "");
static_assert(sizeof(OpeningRecord) == 88, "");

struct JoineryElementRecord {
	static constexpr std::size_t Size = 272;
	static constexpr std::size_t DepthCount = 5;
	ElementHeadRecord head;
	OpeningRecord opening;
	double depths[DepthCount];
	UInt8 owner[16];  // GUID of the wall it sits in
	double position;  // of its centre along the wall's reference line
	double lower;     // its lower edge above the wall's base
};
static_assert(offsetof(JoineryElementRecord, opening) == 112, "");
static_assert(offsetof(JoineryElementRecord, depths) == 200, "");
static_assert(offsetof(JoineryElementRecord, owner) == 240, "");
static_assert(offsetof(JoineryElementRecord, position) == 256, "");
static_assert(sizeof(JoineryElementRecord) == JoineryElementRecord::Size, "");

// A skylight's record: the head, the opening's part, then the roof it sits in, three values, the
// anchor point and two lengths.
struct SkylightElementRecord {
	static constexpr std::size_t Size = 272;
	ElementHeadRecord head;
	OpeningRecord opening;
	UInt8 owner[16];  // GUID of the roof it sits in
	Int32 values[3];
	UInt8 filler228[4];
	HostCoord3D anchor;
	double lengths[2];
};
static_assert(offsetof(SkylightElementRecord, opening) == 112, "");
static_assert(offsetof(SkylightElementRecord, owner) == 200, "");
static_assert(offsetof(SkylightElementRecord, values) == 216, "");
static_assert(offsetof(SkylightElementRecord, anchor) == 232, "");
static_assert(offsetof(SkylightElementRecord, lengths) == 256, "");
static_assert(sizeof(SkylightElementRecord) == SkylightElementRecord::Size, "");
