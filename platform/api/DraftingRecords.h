// The host's records of the 2D drafting elements, each the head and then the type's own fields
// (its view of the 2832-byte element record): line (19), polyline (20), arc and circle (21, 22),
// fill (18), dimension (11), hotspot (24), placed drawing (30), picture (31), and the markers of
// sections (25) and elevations (33). Groups and proxies are in ElementRecords.h.
//
// A record whose shape lives in the element memo carries the counts of its polygon (coordinates,
// contour ends, arcs and a word of its own): the memo's polygon fields (bytes 0-12) hold that many.
#pragma once

#include <cstddef>

#include "platform/api/AttributeRecords.h"
#include "platform/api/DatabaseInfoRecord.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/GeometryRecords.h"
#include "platform/api/PolygonCountsRecord.h"
#include "platform/api/TextRecords.h"
#include "platform/gsroot/GSTypes.h"

struct LineElementRecord {
	static constexpr std::size_t Size = 168;
	ElementHeadRecord head;
	Int16 pen;
	UInt16 lineType;
	UInt8 lineFlag;
	UInt8 hostField117[3];
	HostArrowRecord arrow;
	HostCoord2D begin;
	HostCoord2D end;
};
static_assert(offsetof(LineElementRecord, lineType) == 114, "");
static_assert(offsetof(LineElementRecord, lineFlag) == 116, "");
static_assert(offsetof(LineElementRecord, arrow) == 120, "");
static_assert(offsetof(LineElementRecord, begin) == 136, "");
static_assert(offsetof(LineElementRecord, end) == 152, "");
static_assert(sizeof(LineElementRecord) == LineElementRecord::Size, "");

struct PolyLineElementRecord {
	static constexpr std::size_t Size = 136;
	ElementHeadRecord head;
	Int16 pen;
	UInt16 lineType;
	UInt8 lineFlag;
	UInt8 hostField117[3];
	PolygonCountsRecord polygon;
};
static_assert(offsetof(PolyLineElementRecord, polygon) == 120, "");
static_assert(sizeof(PolyLineElementRecord) == PolyLineElementRecord::Size, "");

// Arcs and full circles alike.
struct ArcElementRecord {
	static constexpr std::size_t Size = 200;
	ElementHeadRecord head;
	Int16 pen;
	UInt16 lineType;
	UInt8 lineFlag;
	char id[16];
	UInt8 hostField133[3];
	HostCoord2D centre;
	double radius;
	double furtherAngle;
	double ratio;
	double beginAngle;
	double endAngle;
	UInt8 reflected;
	UInt8 hostField193[7];
};
static_assert(offsetof(ArcElementRecord, id) == 117, "");
static_assert(offsetof(ArcElementRecord, centre) == 136, "");
static_assert(offsetof(ArcElementRecord, radius) == 152, "");
static_assert(offsetof(ArcElementRecord, ratio) == 168, "");
static_assert(offsetof(ArcElementRecord, beginAngle) == 176, "");
static_assert(offsetof(ArcElementRecord, endAngle) == 184, "");
static_assert(offsetof(ArcElementRecord, reflected) == 192, "");
static_assert(sizeof(ArcElementRecord) == ArcElementRecord::Size, "");

struct HatchElementRecord {
	static constexpr std::size_t Size = 176;
	ElementHeadRecord head;
	Int16 contourPen;  // roles 0 and 1
	Int16 pen5;
	Int16 pen7;
	Int16 fill;  // 0: none
	UInt16 lineType;
	UInt8 hatchFlag;
	char id[16];
	UInt8 hostField139[5];
	TextNoteRecord note;
	PolygonCountsRecord polygon;
};
static_assert(offsetof(HatchElementRecord, fill) == 118, "");
static_assert(offsetof(HatchElementRecord, hatchFlag) == 122, "");
static_assert(offsetof(HatchElementRecord, id) == 123, "");
static_assert(offsetof(HatchElementRecord, note) == 144, "");
static_assert(offsetof(HatchElementRecord, polygon) == 160, "");
static_assert(sizeof(HatchElementRecord) == HatchElementRecord::Size, "");

// A dimension's marker: the first 16 bytes are the arrow record (type, pen, size).
struct DimensionMarkerRecord {
	HostArrowRecord arrow;
	UInt8 options[3];
	UInt8 hostField19[5];
};
static_assert(sizeof(DimensionMarkerRecord) == 24, "");

struct DimensionElementRecord {
	static constexpr std::size_t Size = 200;
	ElementHeadRecord head;
	Int16 linePen;
	UInt8 hostField114[2];
	Int32 settingB;
	Int32 settingA;
	Int32 settingC;
	UInt8 flag1;
	UInt8 flag2;
	UInt8 flag3;
	UInt8 flag4;
	Int32 settingD;
	double realSetting;
	TextNoteRecord text;
	DimensionMarkerRecord marker;
	HostCoord2D reference;
};
static_assert(offsetof(DimensionElementRecord, settingB) == 116, "");
static_assert(offsetof(DimensionElementRecord, flag1) == 128, "");
static_assert(offsetof(DimensionElementRecord, settingD) == 132, "");
static_assert(offsetof(DimensionElementRecord, realSetting) == 136, "");
static_assert(offsetof(DimensionElementRecord, text) == 144, "");
static_assert(offsetof(DimensionElementRecord, marker) == 160, "");
static_assert(offsetof(DimensionElementRecord, reference) == 184, "");
static_assert(sizeof(DimensionElementRecord) == DimensionElementRecord::Size, "");

struct HotspotElementRecord {
	static constexpr std::size_t Size = 136;
	ElementHeadRecord head;
	Int16 pen;
	UInt8 hostField114[6];
	HostCoord2D position;
};
static_assert(offsetof(HotspotElementRecord, position) == 120, "");
static_assert(sizeof(HotspotElementRecord) == HotspotElementRecord::Size, "");

constexpr std::size_t DrawingTextSize = 256;

struct DrawingElementRecord {
	static constexpr std::size_t Size = 752;
	ElementHeadRecord head;
	Int16 pen;
	char textB[DrawingTextSize];
	UInt8 hostField370[2];
	Int32 textBMode;  // 2: the text is in use
	char textA[DrawingTextSize];
	Int32 textAMode;
	UInt8 drawingFlag;
	UInt8 hostField637[3];
	double factor;
	Int32 setting;
	Int32 libIndex;
	HostBox2D box;
	HostCoord2D position;
	UInt8 sourceId[16];
	HostCoord2D secondPoint;
	PolygonCountsRecord polygon;  // the clip polygon
};
static_assert(offsetof(DrawingElementRecord, textB) == 114, "");
static_assert(offsetof(DrawingElementRecord, textBMode) == 372, "");
static_assert(offsetof(DrawingElementRecord, textA) == 376, "");
static_assert(offsetof(DrawingElementRecord, textAMode) == 632, "");
static_assert(offsetof(DrawingElementRecord, drawingFlag) == 636, "");
static_assert(offsetof(DrawingElementRecord, factor) == 640, "");
static_assert(offsetof(DrawingElementRecord, libIndex) == 652, "");
static_assert(offsetof(DrawingElementRecord, box) == 656, "");
static_assert(offsetof(DrawingElementRecord, position) == 688, "");
static_assert(offsetof(DrawingElementRecord, sourceId) == 704, "");
static_assert(offsetof(DrawingElementRecord, secondPoint) == 720, "");
static_assert(offsetof(DrawingElementRecord, polygon) == 736, "");
static_assert(sizeof(DrawingElementRecord) == DrawingElementRecord::Size, "");

struct PictureElementRecord {
	static constexpr std::size_t Size = 152;
	ElementHeadRecord head;
	HostBox2D box;
	Int32 setting;
	UInt8 hostField148[4];
};
static_assert(offsetof(PictureElementRecord, box) == 112, "");
static_assert(offsetof(PictureElementRecord, setting) == 144, "");
static_assert(sizeof(PictureElementRecord) == PictureElementRecord::Size, "");

// The plan's marker of a section (type 25) or elevation (type 33): its cut line's point count (the
// points themselves are the memo's field at byte 96), levels, pen, direction, the object it is
// linked to and the cut-plane database it stands for.
struct CutPlaneMarkerRecord {
	static constexpr std::size_t Size = 152;
	ElementHeadRecord head;
	Int16 pen;
	UInt8 hostField114[6];
	double bottom;  // absolute
	double top;
	Int32 linkedIndex;  // an object (type 6) of the marker's drawing
	Int16 pointCount;
	UInt8 directionKept;
	UInt8 hostField143;
	DatabaseUnitId cutPlane;
};
static_assert(offsetof(CutPlaneMarkerRecord, bottom) == 120, "");
static_assert(offsetof(CutPlaneMarkerRecord, top) == 128, "");
static_assert(offsetof(CutPlaneMarkerRecord, linkedIndex) == 136, "");
static_assert(offsetof(CutPlaneMarkerRecord, pointCount) == 140, "");
static_assert(offsetof(CutPlaneMarkerRecord, directionKept) == 142, "");
static_assert(offsetof(CutPlaneMarkerRecord, cutPlane) == 144, "");
static_assert(sizeof(CutPlaneMarkerRecord) == CutPlaneMarkerRecord::Size, "");

// The memo fields of the drafting elements, by byte position: the group's bytes, the picture's
// encoded image, the placed drawing's data (a pointer block) and a marker's cut line (one x, y
// pair of doubles per point, from entry 0).
constexpr UInt32 GroupMemoByte = 56;
constexpr UInt32 PictureMemoByte = 68;
constexpr UInt32 DrawingDataMemoByte = 76;
constexpr UInt32 SectionLineMemoByte = 96;
