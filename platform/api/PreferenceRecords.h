// The records of the host's preference query (Environment 'GPRF'); the block number is the second
// argument, given as a pointer-sized integer. Only the unit fields are the framework's concern; the
// rest of each block is the host's.
#pragma once

#include "platform/gsroot/GSTypes.h"

#include <cstddef>
#include <cstdint>

constexpr Int32 LengthPreferencesBlock = 0;
constexpr Int32 AreaPreferencesBlock = 2;
constexpr Int32 VolumePreferencesBlock = 3;

// The second argument of 'GPRF' for a block.
inline void* PreferencesBlockArgument(Int32 block)
{
	return reinterpret_cast<void*>(static_cast<std::intptr_t>(block));
}

// Block 0: working units.
struct LengthPreferences {
	Int32 lengthUnit; // the working length unit
	char hostFields[60];
};
static_assert(sizeof(LengthPreferences) == 64, "block 0 is 64 bytes");
static_assert(offsetof(LengthPreferences, lengthUnit) == 0, "length unit at byte 0");

// Block 2: calculation units of areas.
struct AreaPreferences {
	char hostFields[104];
	Int16 areaUnit;
	char moreHostFields[22];
};
static_assert(sizeof(AreaPreferences) == 128, "block 2 is 128 bytes");
static_assert(offsetof(AreaPreferences, areaUnit) == 104, "area unit at byte 104");

// Block 3: calculation units of volumes.
struct VolumePreferences {
	char hostFields[32];
	Int32 volumeUnit;
	char moreHostFields[44];
};
static_assert(sizeof(VolumePreferences) == 80, "block 3 is 80 bytes");
static_assert(offsetof(VolumePreferences, volumeUnit) == 32, "volume unit at byte 32");
