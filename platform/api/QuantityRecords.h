// The records of the host's measured-value query (GetElementQuantities): the value record and the
// mask of the same layout, the head that points the host at the value record, and the query's
// parameter record. The value record's layout is the host's and differs by element type; its
// fields are mostly doubles at 8-byte positions.
#pragma once

#include <cstddef>

#include "platform/gsroot/GSTypes.h"

constexpr std::size_t ElementQuantityRecordSize = 1160;

// Measured values of one element (or, as a mask, the values wanted: a field is asked for when its
// first byte is 255).
struct ElementQuantityRecord {
	unsigned char bytes[ElementQuantityRecordSize];
};
static_assert(sizeof(ElementQuantityRecord) == 1160, "");

// The head handed to the host instead of the value record: four 32-bit words, the first the value
// record's address. The address has grown to 64 bits here, and the head with it.
struct ElementQuantityHead {
	ElementQuantityRecord* values;
	UInt32 zero[3];
};
static_assert(offsetof(ElementQuantityHead, values) == 0, "");
static_assert(offsetof(ElementQuantityHead, zero) == sizeof(void*), "");

// The query's parameters: the first a double (the precision the host computes to), the rest zero.
struct QuantityParameterRecord {
	double precision;
	unsigned char hostFields[56];
};
static_assert(offsetof(QuantityParameterRecord, hostFields) == 8, "");
static_assert(sizeof(QuantityParameterRecord) == 64, "");

// Two of the host's small id records: three flags and two 16-bit ids in 8 bytes, and one 16-bit id
// with a flag in 4 bytes.
struct HostFlagIdsRecord {
	UInt8 flags[3];
	UInt8 filler;
	UInt16 id1;
	UInt16 id2;
};
static_assert(offsetof(HostFlagIdsRecord, id1) == 4, "");
static_assert(offsetof(HostFlagIdsRecord, id2) == 6, "");
static_assert(sizeof(HostFlagIdsRecord) == 8, "");

struct HostFlaggedIdRecord {
	UInt16 id;
	UInt8 flag;
	UInt8 filler;
};
static_assert(offsetof(HostFlaggedIdRecord, flag) == 2, "");
static_assert(sizeof(HostFlaggedIdRecord) == 4, "");
