// The host's label record (element type 16, the first 560 bytes of its element record). A text
// label keeps its text style at 112-136 as a text block does; a symbol label keeps its library
// part's index, sizes and angle, and its own text style at 378-406. Both have a pointer of three
// points. Some fields share bytes between the two kinds (see the accessors of the label wrapper).
#pragma once

#include <cstddef>

#include "platform/api/AttributeRecords.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/GeometryRecords.h"
#include "platform/gsroot/GSTypes.h"

struct LabelElementRecord {
	static constexpr std::size_t Size = 560;
	ElementHeadRecord head;
	Int16 pen;  // text label: text style
	UInt16 styleBits;
	Int16 font;
	UInt8 hostField118[2];
	Int32 anchor;
	Int32 justification;
	double size;     // symbol label: byte 128 the symbol flag, byte 132 the size flag
	double spacing;  // symbol label: the angle in radians
	UInt8 hostField144[8];
	double symbolA;
	double symbolB;
	UInt8 hostField168[40];
	double width;
	double height;
	UInt8 hostField224[44];
	Int32 symbolIndex;  // library part of a symbol label
	UInt8 hostField272[72];
	UInt32 kind;  // 'TEXT' or 'SYMB'
	UInt8 hostField348[28];
	UInt8 flag;
	UInt8 hostField377;
	Int16 symbolFont;
	UInt16 symbolStyleBits;
	UInt8 hostField382[2];
	double symbolSize;
	UInt8 hostField392[8];
	Int16 linePen;
	Int16 lineStyle;
	UInt8 hostField404[2];
	UInt8 anchorRow;  // symbol label: anchor / 3
	UInt8 hostField407;
	HostArrowRecord arrow;
	UInt8 hostField424[56];
	HostCoord2D begin;  // the pointer's three points
	HostCoord2D middle;
	HostCoord2D end;
	UInt8 hostField528[32];
};
static_assert(offsetof(LabelElementRecord, pen) == 112, "");
static_assert(offsetof(LabelElementRecord, styleBits) == 114, "");
static_assert(offsetof(LabelElementRecord, font) == 116, "");
static_assert(offsetof(LabelElementRecord, anchor) == 120, "");
static_assert(offsetof(LabelElementRecord, justification) == 124, "");
static_assert(offsetof(LabelElementRecord, size) == 128, "");
static_assert(offsetof(LabelElementRecord, spacing) == 136, "");
static_assert(offsetof(LabelElementRecord, symbolA) == 152, "");
static_assert(offsetof(LabelElementRecord, symbolB) == 160, "");
static_assert(offsetof(LabelElementRecord, width) == 208, "");
static_assert(offsetof(LabelElementRecord, height) == 216, "");
static_assert(offsetof(LabelElementRecord, symbolIndex) == 268, "");
static_assert(offsetof(LabelElementRecord, kind) == 344, "");
static_assert(offsetof(LabelElementRecord, flag) == 376, "");
static_assert(offsetof(LabelElementRecord, symbolFont) == 378, "");
static_assert(offsetof(LabelElementRecord, symbolStyleBits) == 380, "");
static_assert(offsetof(LabelElementRecord, symbolSize) == 384, "");
static_assert(offsetof(LabelElementRecord, linePen) == 400, "");
static_assert(offsetof(LabelElementRecord, lineStyle) == 402, "");
static_assert(offsetof(LabelElementRecord, anchorRow) == 406, "");
static_assert(offsetof(LabelElementRecord, arrow) == 408, "");
static_assert(offsetof(LabelElementRecord, begin) == 480, "");
static_assert(offsetof(LabelElementRecord, middle) == 496, "");
static_assert(offsetof(LabelElementRecord, end) == 512, "");
static_assert(sizeof(LabelElementRecord) == LabelElementRecord::Size, "");

// The label's symbol and size flags, in the bytes of a text label's size.
constexpr std::size_t LabelSymbolFlagByte = 128;
constexpr std::size_t LabelSizeFlagByte = 132;
