// The host's text records: the text block's element record (type 15, its first 280 bytes), the
// paragraph records of the element memo's paragraph handle (byte 72) with their tab and run
// records, and the note record a style is read from. The memo's text-content handle (byte 48)
// holds the content's bytes and a terminating zero.
//
// The paragraph record keeps its 96 bytes: the tab and run pointers of the host's 32-bit layout
// sit at 48 and 52, here at 48 and 56 as two 64-bit pointers, which the record has room for.
#pragma once

#include <cstddef>

#include "platform/api/ElementRecords.h"
#include "platform/gsroot/GSTypes.h"

// Element type 15.
struct TextElementRecord {
	static constexpr std::size_t Size = 280;
	ElementHeadRecord head;
	Int16 pen;
	UInt16 styleBits;
	Int16 font;
	UInt8 hostField118[2];
	Int32 anchor;  // 0-8: left-top, middle-top, right-top, left-middle, centre, ..., right-bottom
	Int32 justification;
	double size;     // paper millimetres
	double spacing;  // the style's second size value
	UInt8 hostField144[48];
	double x;  // location
	double y;
	double width;
	double height;
	Int32 flag;
	Int32 value;
	UInt8 hostField232[48];
};
static_assert(offsetof(TextElementRecord, pen) == 112, "");
static_assert(offsetof(TextElementRecord, styleBits) == 114, "");
static_assert(offsetof(TextElementRecord, font) == 116, "");
static_assert(offsetof(TextElementRecord, anchor) == 120, "");
static_assert(offsetof(TextElementRecord, justification) == 124, "");
static_assert(offsetof(TextElementRecord, size) == 128, "");
static_assert(offsetof(TextElementRecord, spacing) == 136, "");
static_assert(offsetof(TextElementRecord, x) == 192, "");
static_assert(offsetof(TextElementRecord, y) == 200, "");
static_assert(offsetof(TextElementRecord, width) == 208, "");
static_assert(offsetof(TextElementRecord, height) == 216, "");
static_assert(offsetof(TextElementRecord, flag) == 224, "");
static_assert(offsetof(TextElementRecord, value) == 228, "");
static_assert(sizeof(TextElementRecord) == TextElementRecord::Size, "");

struct TextTabRecord {
	Int32 kind;
	UInt8 hostField4[4];
	double position;
	UInt8 hostField16[24];
};
static_assert(offsetof(TextTabRecord, position) == 8, "");
static_assert(sizeof(TextTabRecord) == 40, "");

struct TextRunRecord {
	Int32 from;  // byte offset of the run's first character
	UInt8 hostField4[4];
	Int16 pen;
	UInt16 styleBits;
	Int16 font;
	UInt16 extraBits;
	double size;
	UInt8 hostField24[24];
};
static_assert(offsetof(TextRunRecord, pen) == 8, "");
static_assert(offsetof(TextRunRecord, styleBits) == 10, "");
static_assert(offsetof(TextRunRecord, font) == 12, "");
static_assert(offsetof(TextRunRecord, extraBits) == 14, "");
static_assert(offsetof(TextRunRecord, size) == 16, "");
static_assert(sizeof(TextRunRecord) == 48, "");

struct TextParagraphRecord {
	Int32 from;   // byte offset of the paragraph's first character
	Int32 range;  // its bytes
	Int32 justification;
	UInt8 hostField12[4];
	double value2;
	double value1;
	double value3;
	double value4;
	TextTabRecord* tabs;  // a pointer block of tab records, or null
	TextRunRecord* runs;  // a pointer block of run records, or null
	double value5;
	double value6;
	UInt8 hostField80[16];
};
static_assert(offsetof(TextParagraphRecord, justification) == 8, "");
static_assert(offsetof(TextParagraphRecord, value2) == 16, "");
static_assert(offsetof(TextParagraphRecord, value1) == 24, "");
static_assert(offsetof(TextParagraphRecord, value3) == 32, "");
static_assert(offsetof(TextParagraphRecord, value4) == 40, "");
static_assert(offsetof(TextParagraphRecord, tabs) == 48, "");
static_assert(offsetof(TextParagraphRecord, runs) == 56, "");
static_assert(offsetof(TextParagraphRecord, value5) == 64, "");
static_assert(offsetof(TextParagraphRecord, value6) == 72, "");
static_assert(sizeof(TextParagraphRecord) == 96, "");

// The memo fields of a text's content and paragraphs, by byte position.
constexpr UInt32 TextContentMemoByte = 48;
constexpr UInt32 TextParagraphsMemoByte = 72;

// A note's pen, font and size.
struct TextNoteRecord {
	Int32 pen;
	Int32 font;
	double size;
};
static_assert(offsetof(TextNoteRecord, size) == 8, "");
