// The 2D shape primitives the host hands, one at a time, to the handler given to its decompose
// call: each record starts with the common head (kind 1 to 13, header word, pen, line type), and
// the extra data of the kind comes beside it. The 144-byte hatch record opens a hatch (kind 10).
#pragma once

#include <cstddef>

#include "platform/api/GeometryRecords.h"
#include "platform/gsroot/GSTypes.h"

enum PrimitiveKind : Int32 {
	PrimitiveKindPoint = 1,
	PrimitiveKindLine = 2,
	PrimitiveKindArc = 3,
	PrimitiveKindText = 4,
	PrimitiveKindPolyline = 5,
	PrimitiveKindTriangle = 6,
	PrimitiveKindPolygon = 7,
	PrimitiveKindPicture = 8,
	PrimitiveKindCoordinates = 9,
	PrimitiveKindHatchBegin = 10,
	PrimitiveKindHatchEnd = 11,
	PrimitiveKindObjectBegin = 12,
	PrimitiveKindObjectEnd = 13
};

struct PrimitiveHeadRecord {
	Int32 kind;
	UInt16 headerWord;
	UInt16 hostField;
	Int32 pen;
	Int32 lineType;
};
static_assert(sizeof(PrimitiveHeadRecord) == 16, "");

struct PrimitivePointRecord {
	PrimitiveHeadRecord head;
	HostCoord2D coord;
};

struct PrimitiveLineRecord {
	PrimitiveHeadRecord head;
	HostCoord2D begin;
	HostCoord2D end;
};

struct PrimitiveArcRecord {
	PrimitiveHeadRecord head;
	HostCoord2D origin;
	double radius;
	double beginAngle;
	double endAngle;
	double ratio;          // axis ratio of an elliptic arc
	double mainAxisAngle;
};

struct PrimitiveTextRecord {
	PrimitiveHeadRecord head;
	HostCoord2D location;
	double size;
	double angle;
};

// The points come as extra data.
struct PrimitivePolylineRecord {
	PrimitiveHeadRecord head;
	Int32 pointCount;
	Int32 hostField;
};

struct PrimitiveTriangleRecord {
	PrimitiveHeadRecord head;
	Int32 filled;
	Int32 hostField;
	HostCoord2D coords[3];
};

// The contours come as extra data: coordinate, contour-end and arc handles in the element memo's
// polygon layout (MemoRecords.h) with these counts.
struct PrimitivePolygonRecord {
	PrimitiveHeadRecord head;
	Int32 fillPen;
	UInt8 filled;
	UInt8 fillIsRGB;       // the fill colour is given as an RGB value
	UInt8 hostFields[2];
	HostRGB fillRGB;
	double colourTolerance;
	Int32 coordinateCount;
	Int32 contourCount;
	Int32 arcCount;
	Int32 hostField;
};

// The hatch that the polygons after it fill, up to the hatch end.
struct PrimitiveHatchRecord {
	Int32 fillPen;
	Int32 backgroundPen;
	Int32 fillIndex;
	UInt8 contour;
	UInt8 gradient;
	UInt8 linearGradient;
	UInt8 hostField;
	HostCoord2D origin;
	double matrix[4];
	double innerRadius;
	Int32 distortion;  // not 0: the fill is distorted
	UInt8 hostFields[68];
};
static_assert(offsetof(PrimitiveHatchRecord, origin) == 16, "");
static_assert(offsetof(PrimitiveHatchRecord, matrix) == 32, "");
static_assert(offsetof(PrimitiveHatchRecord, innerRadius) == 64, "");
static_assert(offsetof(PrimitiveHatchRecord, distortion) == 72, "");
static_assert(sizeof(PrimitiveHatchRecord) == 144, "");

// What comes beside a record: the polyline's points, a text's 8-bit and Unicode strings (either
// may be null), a polygon's handles (the host's, not the handler's), the opening hatch's record
// (null when the host gives none).
struct PrimitiveExtraRecord {
	const HostCoord2D* points;
	const char* text;
	const UniChar* unicodeText;
	GSHandle coordinates;
	GSHandle contourEnds;
	GSHandle arcs;
	const PrimitiveHatchRecord* hatch;
};

// Called once per primitive; a non-zero answer stops the decomposition and is its answer.
typedef GSErrCode (*PrimitiveHandler)(const PrimitiveHeadRecord* record, const PrimitiveExtraRecord* extra);
