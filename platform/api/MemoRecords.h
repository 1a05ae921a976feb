// The host's memo blocks: the variable-size data of an element (57 handle or pointer fields) and
// of an attribute (34 fields), and the entries of the polygon handles. The host's 32-bit layout
// names a field by its byte position b; here the field is the pointer-sized word b / 4. A field
// that holds a pointer block keeps it in the handle's place.
#pragma once

#include "platform/gsroot/GSTypes.h"

struct ElementMemoRecord {
	static constexpr UInt32 FieldCount = 57;
	GSHandle fields[FieldCount];
};
static_assert(sizeof(ElementMemoRecord) == ElementMemoRecord::FieldCount * sizeof(GSHandle), "");

struct AttributeMemoRecord {
	static constexpr UInt32 FieldCount = 34;
	GSHandle fields[FieldCount];
};
static_assert(sizeof(AttributeMemoRecord) == AttributeMemoRecord::FieldCount * sizeof(GSHandle), "");

// The pointer block of the element memo's field at byte 124: 16 bytes of values, then four handles.
struct ElementMemoBlock124 {
	static constexpr UInt32 HandleCount = 4;
	char values[16];
	GSHandle handles[HandleCount];
};
static_assert(sizeof(ElementMemoBlock124) == 16 + 4 * sizeof(GSHandle), "");

// An entry of the polygon's coordinate handle (element memo byte 0).
struct PolygonCoordRecord {
	double x;
	double y;
};
static_assert(sizeof(PolygonCoordRecord) == 16, "");

// An entry of the polygon's arc handle (byte 8): the arc edge from coordinate begin to end.
struct PolygonArcRecord {
	Int32 begin;
	Int32 end;
	double angle;
};
static_assert(sizeof(PolygonArcRecord) == 16, "");

// The field index of a host byte position.
constexpr UInt32 MemoField(UInt32 bytePosition)
{
	return bytePosition / 4;
}
