// The host's object record (element type 6; the lamp, type 7, shares it), the first 336 bytes of
// its element record: pens, line type, material and fill, flags, the auxiliary value and point,
// placement (angle, elevation, reference point), nominal sizes A and B, visibility flags, the
// owner and linked elements, the library-part index and the ID.
#pragma once

#include <cstddef>

#include "platform/api/ElementRecords.h"
#include "platform/api/GeometryRecords.h"
#include "platform/api/MemoRecords.h"
#include "platform/gsroot/GSTypes.h"

struct ObjectElementRecord {
	static constexpr std::size_t Size = 336;
	ElementHeadRecord head;
	Int16 pen;          // roles 0, 1
	Int16 ninthPen;
	Int16 tenthPen;
	Int16 eleventhPen;
	UInt16 lineType;
	UInt16 material;
	Int16 fill;
	UInt8 flags[6];     // flag 3: C, 4: mirrored, 5: sizes absolute
	Int16 auxValue;
	UInt8 hostField134[2];
	double angle;       // radians
	double elevation;   // above the home storey's level
	double a;
	double b;
	HostCoord2D auxPoint;
	UInt8 visible[3];
	UInt8 hostField187;
	UInt8 ownerGuid[16];
	Int32 libIndex;
	UInt8 linkedGuid[16];
	HostCoord2D position;
	UInt8 flag7;
	char id[16];
	UInt8 hostField257[79];
};
static_assert(offsetof(ObjectElementRecord, pen) == 112, "");
static_assert(offsetof(ObjectElementRecord, fill) == 124, "");
static_assert(offsetof(ObjectElementRecord, flags) == 126, "");
static_assert(offsetof(ObjectElementRecord, auxValue) == 132, "");
static_assert(offsetof(ObjectElementRecord, angle) == 136, "");
static_assert(offsetof(ObjectElementRecord, a) == 152, "");
static_assert(offsetof(ObjectElementRecord, auxPoint) == 168, "");
static_assert(offsetof(ObjectElementRecord, visible) == 184, "");
static_assert(offsetof(ObjectElementRecord, ownerGuid) == 188, "");
static_assert(offsetof(ObjectElementRecord, libIndex) == 204, "");
static_assert(offsetof(ObjectElementRecord, linkedGuid) == 208, "");
static_assert(offsetof(ObjectElementRecord, position) == 224, "");
static_assert(offsetof(ObjectElementRecord, flag7) == 240, "");
static_assert(offsetof(ObjectElementRecord, id) == 241, "");
static_assert(sizeof(ObjectElementRecord) == ObjectElementRecord::Size, "");

// What the host's object settings dialog (interface 'OBJS') is handed: the element's full record
// and memo, which it changes when the user confirms, a mask record of what may change, and back
// whether the user confirmed and the library part chosen.
struct ObjectSettingsRecord {
	ElementRecord* record;
	const ElementRecord* mask;
	ElementMemoRecord* memo;
	Int32 libIndex;   // out: the part chosen
	UInt8 confirmed;  // out
	UInt8 hostFields[3];
};
static_assert(offsetof(ObjectSettingsRecord, libIndex) == 3 * sizeof(void*), "");
