// The host's database-info record (1600 bytes) of the database calls 'GDAT', 'GWIN', 'CDAT',
// 'GDBI', 'NDAT', 'DDAT' and the automation call 'CHWD', and the database types.
#pragma once

#include "platform/gsroot/GSTypes.h"

#include <cstddef>

// Database types.
constexpr Int32 DatabaseTypePlan = 1;
constexpr Int32 DatabaseTypeSection = 2;
constexpr Int32 DatabaseTypeDetail = 3;
constexpr Int32 DatabaseType3DModel = 4;
constexpr Int32 DatabaseTypeLayout = 5;
constexpr Int32 DatabaseTypeMasterLayout = 9;
constexpr Int32 DatabaseTypeElevation = 10;
constexpr Int32 DatabaseTypeInteriorElevation = 11;
constexpr Int32 DatabaseTypeWorksheet = 12;
constexpr Int32 DatabaseTypeDocument3D = 13;

// The host's 8-byte database id: bytes 0-1 unused, the 16-bit part at 2, the 32-bit part at 4.
struct DatabaseUnitId {
	Int16 unused;
	Int16 index;
	Int32 id;
};
static_assert(sizeof(DatabaseUnitId) == 8, "");

struct DatabaseInfoRecord {
	Int32 typeID;
	Int32 hostField;
	DatabaseUnitId databaseUnId;
	DatabaseUnitId linkedUnId;  // a new layout's master
	UniChar title[256];
	UniChar name[256];
	char hostFields[552];
};
static_assert(offsetof(DatabaseInfoRecord, typeID) == 0, "");
static_assert(offsetof(DatabaseInfoRecord, databaseUnId) == 8, "");
static_assert(offsetof(DatabaseInfoRecord, linkedUnId) == 16, "");
static_assert(offsetof(DatabaseInfoRecord, title) == 24, "");
static_assert(offsetof(DatabaseInfoRecord, name) == 536, "");
static_assert(sizeof(DatabaseInfoRecord) == 1600, "");
