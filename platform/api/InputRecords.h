// The host's interactive input records (Interface 'IPOI', 'ILIN', 'IARC', 'IPOL'), the cursor
// record its point callbacks receive, the polygon it hands back in host-polygon mode, and the
// rubber-line record ('DRLI'). Plain C layouts; the offsets are fixed by the host.
#pragma once

#include <cstddef>

#include "platform/api/ElementRecords.h"
#include "platform/api/GeometryRecords.h"
#include "platform/gsroot/GSTypes.h"

// Prompt texts fill the first bytes of every input record, terminator included.
constexpr Int32 HostInputPromptSize = 256;
// The type block's values, in the host's key order 1, 3, 4, 5, 6, 7, 8, 9, 2, 10, 11, 13, 12, 14.
constexpr Int32 HostInputTypeBlockCount = 14;

// Point input ('IPOI').
struct PointInputRecord {
	char prompt[HostInputPromptSize];
	UInt8 reserved1;
	bool typeBlockFlag;                      // 257
	UInt8 reserved2[22];
	Int32 typeBlock[HostInputTypeBlockCount];  // 280
	UInt8 reserved3[48];
	HostCoord3D picked;                      // 384
	ElementNeigRecord element;               // 408: the element at the picked point
	UInt8 reserved4[32];
};
static_assert(offsetof(PointInputRecord, typeBlockFlag) == 257, "");
static_assert(offsetof(PointInputRecord, typeBlock) == 280, "");
static_assert(offsetof(PointInputRecord, picked) == 384, "");
static_assert(offsetof(PointInputRecord, element) == 408, "");
static_assert(sizeof(PointInputRecord) == 472, "");

// Line input ('ILIN').
struct LineInputRecord {
	char prompt[HostInputPromptSize];
	UInt8 reserved1;
	bool typeBlockFlag;                      // 257
	UInt8 reserved2[22];
	Int32 typeBlock[HostInputTypeBlockCount];  // 280
	UInt8 reserved3[24];
	HostCoord3D start;                       // 360
	HostCoord3D picked;                      // 384: the end point
	UInt8 reserved4[32];
};
static_assert(offsetof(LineInputRecord, typeBlockFlag) == 257, "");
static_assert(offsetof(LineInputRecord, typeBlock) == 280, "");
static_assert(offsetof(LineInputRecord, start) == 360, "");
static_assert(offsetof(LineInputRecord, picked) == 384, "");
static_assert(sizeof(LineInputRecord) == 440, "");

// Arc input ('IARC'). The host puts the end point at 344 (over the start) when it sets the byte at
// 257, else at 368.
struct ArcInputRecord {
	char prompt[HostInputPromptSize];
	UInt8 arcInput;                          // 256: set to 1
	UInt8 endAtStart;                        // 257: the host's
	bool typeBlockFlag;                      // 258
	UInt8 reserved1[5];
	Int32 typeBlock[HostInputTypeBlockCount];  // 264
	HostCoord3D origin;                      // 320
	HostCoord3D start;                       // 344
	HostCoord3D end;                         // 368
	UInt8 reserved2[32];
};
static_assert(offsetof(ArcInputRecord, arcInput) == 256, "");
static_assert(offsetof(ArcInputRecord, endAtStart) == 257, "");
static_assert(offsetof(ArcInputRecord, typeBlockFlag) == 258, "");
static_assert(offsetof(ArcInputRecord, typeBlock) == 264, "");
static_assert(offsetof(ArcInputRecord, origin) == 320, "");
static_assert(offsetof(ArcInputRecord, start) == 344, "");
static_assert(offsetof(ArcInputRecord, end) == 368, "");
static_assert(sizeof(ArcInputRecord) == 424, "");

// Polygon input ('IPOL').
struct PolygonInputRecord {
	char prompt[HostInputPromptSize];
	bool typeBlockFlag;                      // 256
	UInt8 reserved1[3];
	Int32 method;                            // 260: host-polygon mode, 0 closed, 3 open
	Int32 typeBlock[HostInputTypeBlockCount];  // 264
	UInt8 reserved2[24];
	HostCoord3D start;                       // 344
	UInt8 reserved3[57];
	UInt8 hostPolygon;                       // 425: set to 1 in host-polygon mode
	UInt8 reserved4[6];
};
static_assert(offsetof(PolygonInputRecord, typeBlockFlag) == 256, "");
static_assert(offsetof(PolygonInputRecord, method) == 260, "");
static_assert(offsetof(PolygonInputRecord, typeBlock) == 264, "");
static_assert(offsetof(PolygonInputRecord, start) == 344, "");
static_assert(offsetof(PolygonInputRecord, hostPolygon) == 425, "");
static_assert(sizeof(PolygonInputRecord) == 432, "");

// The cursor record a point callback receives; the callback may move the position, which the
// host then shows and uses.
struct InputCursorRecord {
	HostCoord3D position;
	Int32 track;  // 24: non-zero while the cursor is only tracked
	Int32 reserved;
};
static_assert(offsetof(InputCursorRecord, track) == 24, "");
static_assert(sizeof(InputCursorRecord) == 32, "");

// The point callback (second argument of 'IPOI', 'ILIN', 'IARC') and the block of polygon
// callbacks (second argument of 'IPOL' without host-polygon mode).
using InputPointCallback = void (*)(InputCursorRecord* cursor);
using InputRemoveCallback = void (*)();
struct PolygonInputCallbacks {
	InputPointCallback point;
	InputPointCallback addPoint;
	InputRemoveCallback removePoint;
};

// One arc of a returned polygon: the indices of the coordinates it runs between and its angle.
struct InputPolyArcRecord {
	Int32 begIndex;
	Int32 endIndex;  // 4
	double angle;    // 8
};
static_assert(offsetof(InputPolyArcRecord, endIndex) == 4, "");
static_assert(offsetof(InputPolyArcRecord, angle) == 8, "");
static_assert(sizeof(InputPolyArcRecord) == 16, "");

// The polygon the host hands back in host-polygon mode (second argument of 'IPOL'): coordinates
// 1 to coordCount (entry 0 unused) and arcCount arcs; both handles are the caller's.
struct ReturnedPolygonRecord {
	GSHandle coords;  // HostCoord2D entries
	Int32 coordCount;
	GSHandle arcs;  // InputPolyArcRecord entries
	Int32 arcCount;
};

// A rubber line ('DRLI').
struct RubberLineRecord {
	HostCoord3D start;
	HostCoord3D end;  // 24
	Int32 mode;       // 48
	UInt8 reserved[12];
};
static_assert(offsetof(RubberLineRecord, end) == 24, "");
static_assert(offsetof(RubberLineRecord, mode) == 48, "");
static_assert(sizeof(RubberLineRecord) == 64, "");
