// The host's memo blocks: the variable-size data of an element (57 handle or pointer fields) and
// of an attribute (34 fields). The host's 32-bit layout names a field by its byte position b; here
// the field is the pointer-sized word b / 4.
#pragma once

#include "platform/gsroot/GSTypes.h"

struct ElementMemoRecord {
	static constexpr UInt32 FieldCount = 57;
	void* fields[FieldCount];
};
static_assert(sizeof(ElementMemoRecord) == ElementMemoRecord::FieldCount * sizeof(void*), "");

struct AttributeMemoRecord {
	static constexpr UInt32 FieldCount = 34;
	void* fields[FieldCount];
};
static_assert(sizeof(AttributeMemoRecord) == AttributeMemoRecord::FieldCount * sizeof(void*), "");

// The pointer block of the element memo's field at byte 124: 16 bytes of values, then four handles.
struct ElementMemoBlock124 {
	static constexpr UInt32 HandleCount = 4;
	char values[16];
	GSHandle handles[HandleCount];
};
static_assert(sizeof(ElementMemoBlock124) == 16 + 4 * sizeof(GSHandle), "");

// The field index of a host byte position.
constexpr UInt32 MemoField(UInt32 bytePosition)
{
	return bytePosition / 4;
}
