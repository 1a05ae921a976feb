// The fixed header at the start of every host attribute record.
#pragma once

#include <cstddef>

#include "platform/gsroot/GSTypes.h"

constexpr std::size_t HostAttributeHeaderSize = 288;
constexpr std::size_t HostAttributeNameSize = HostAttributeHeaderSize - 8;

struct HostAttributeHeader {
	Int32 typeID;
	Int16 index;
	UInt16 flags;
	char name[HostAttributeNameSize];
};

static_assert(offsetof(HostAttributeHeader, typeID) == 0, "");
static_assert(offsetof(HostAttributeHeader, index) == 4, "");
static_assert(offsetof(HostAttributeHeader, flags) == 6, "");
static_assert(offsetof(HostAttributeHeader, name) == 8, "");
static_assert(sizeof(HostAttributeHeader) == HostAttributeHeaderSize, "");
