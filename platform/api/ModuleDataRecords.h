// The module-data record (56 bytes with a 32-bit handle) of StoreModuleData, GetModuleData and
// the merge handler, and the module id of CallAddonCommand.
#pragma once

#include "platform/gsroot/GSTypes.h"

#include <cstddef>

// The handle has grown to 64 bits; the fields keep their order.
struct ModuleDataRecord {
	Int32 dataVersion;
	Int32 platformSign;
	GSHandle dataHandle;  // GetModuleData: a new handle, the caller's
	char hostFields[44];
};
static_assert(offsetof(ModuleDataRecord, dataVersion) == 0, "");
static_assert(offsetof(ModuleDataRecord, platformSign) == 4, "");
static_assert(offsetof(ModuleDataRecord, dataHandle) == 8, "");

// An add-on's module id: developer id and local id.
struct ModuleIdRecord {
	UInt32 developerId;
	UInt32 localId;
};
static_assert(sizeof(ModuleIdRecord) == 8, "");
