// The host's curtain-wall records: the curtain wall's variant of the 2832-byte element record and
// the records of its parts (segment 336, frame 360, panel 224, junction and accessory 208 bytes),
// each beginning with the element head. The memo's part blocks hold these records one after the
// other; a polygon header holds the counts of the element's polygon (coordinates, contours, arcs,
// and the host's own word).
#pragma once

#include <cstddef>

#include "platform/api/ElementRecords.h"
#include "platform/api/GeometryRecords.h"
#include "platform/api/PolygonCountsRecord.h"
#include "platform/gsroot/GSTypes.h"

struct CurtainWallElementRecord {
	ElementHeadRecord head;
	Int16 pen;        // roles 0, 1
	Int16 secondPen;  // role 5
	Int16 thirdPen;   // role 7
	Int16 lineType;
	Int16 fill;
	UInt8 hostField122[6];
	char id[16];
	HostCoord3D begin;
	HostCoord3D end;
	double storedLength;
	PolygonCountsRecord polygon;
	UInt8 editState;  // 0: editable
	UInt8 hostField217[2607];
	Int32 tailWord;
	UInt8 hostField2828[4];
};
static_assert(offsetof(CurtainWallElementRecord, pen) == 112, "");
static_assert(offsetof(CurtainWallElementRecord, fill) == 120, "");
static_assert(offsetof(CurtainWallElementRecord, id) == 128, "");
static_assert(offsetof(CurtainWallElementRecord, begin) == 144, "");
static_assert(offsetof(CurtainWallElementRecord, end) == 168, "");
static_assert(offsetof(CurtainWallElementRecord, storedLength) == 192, "");
static_assert(offsetof(CurtainWallElementRecord, polygon) == 200, "");
static_assert(offsetof(CurtainWallElementRecord, editState) == 216, "");
static_assert(offsetof(CurtainWallElementRecord, tailWord) == 2824, "");
static_assert(sizeof(CurtainWallElementRecord) == sizeof(ElementRecord), "");

// The fields every part record begins with: its head, ID and the GUID of the element it belongs to.
struct CurtainWallPartHead {
	ElementHeadRecord head;
	char id[16];
	UInt8 ownerGuid[16];
};
static_assert(offsetof(CurtainWallPartHead, id) == 112, "");
static_assert(offsetof(CurtainWallPartHead, ownerGuid) == 128, "");
static_assert(sizeof(CurtainWallPartHead) == 144, "");

struct CurtainWallSegmentRecord {
	static constexpr std::size_t Size = 336;
	ElementHeadRecord head;
	char id[16];
	UInt8 ownerGuid[16];
	HostCoord3D begin;
	HostCoord3D end;
	PolygonCountsRecord polygon;
	UInt8 hostField208[128];
};
static_assert(offsetof(CurtainWallSegmentRecord, begin) == 144, "");
static_assert(offsetof(CurtainWallSegmentRecord, end) == 168, "");
static_assert(offsetof(CurtainWallSegmentRecord, polygon) == 192, "");
static_assert(sizeof(CurtainWallSegmentRecord) == CurtainWallSegmentRecord::Size, "");

struct CurtainWallFrameRecord {
	static constexpr std::size_t Size = 360;
	ElementHeadRecord head;
	char id[16];
	UInt8 ownerGuid[16];
	HostCoord3D begin;
	HostCoord3D end;
	UInt8 hostField192[168];
};
static_assert(offsetof(CurtainWallFrameRecord, begin) == 144, "");
static_assert(offsetof(CurtainWallFrameRecord, end) == 168, "");
static_assert(sizeof(CurtainWallFrameRecord) == CurtainWallFrameRecord::Size, "");

struct CurtainWallPanelRecord {
	static constexpr std::size_t Size = 224;
	ElementHeadRecord head;
	char id[16];
	UInt8 ownerGuid[16];
	double value;
	UInt8 hostField152[72];
};
static_assert(offsetof(CurtainWallPanelRecord, value) == 144, "");
static_assert(sizeof(CurtainWallPanelRecord) == CurtainWallPanelRecord::Size, "");

struct CurtainWallJunctionRecord {
	static constexpr std::size_t Size = 208;
	ElementHeadRecord head;
	char id[16];
	UInt8 ownerGuid[16];
	UInt8 hostField144[64];
};
static_assert(sizeof(CurtainWallJunctionRecord) == CurtainWallJunctionRecord::Size, "");

struct CurtainWallAccessoryRecord {
	static constexpr std::size_t Size = 208;
	ElementHeadRecord head;
	char id[16];
	UInt8 ownerGuid[16];
	UInt8 hostField144[64];
};
static_assert(sizeof(CurtainWallAccessoryRecord) == CurtainWallAccessoryRecord::Size, "");
