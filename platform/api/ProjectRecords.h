// Records of the environment calls 'GPLA' (project place), 'GPRN' (project notes) and 'SHAR'
// (teamwork users), and of the automation call 'OPEN'.
#pragma once

#include "platform/gsroot/GSTypes.h"

#include <cstddef>

namespace IO {
class Location;
}

// 'GPLA' (record, no second argument).
struct PlaceRecord {
	double hostValue;
	double longitude;
	double latitude;
	double altitude;
	double northAngle;  // the place angle, radians
	char hostFields[20];
	Int32 timeZone;
	char hostFields2[16];
};
static_assert(offsetof(PlaceRecord, longitude) == 8, "");
static_assert(offsetof(PlaceRecord, latitude) == 16, "");
static_assert(offsetof(PlaceRecord, northAngle) == 32, "");
static_assert(offsetof(PlaceRecord, timeZone) == 60, "");
static_assert(sizeof(PlaceRecord) == 80, "");

// 'GPRN' (record, no second argument): terminated texts in the host's multi-byte set.
constexpr Int32 ProjectNotesNameOffset = 256;
constexpr Int32 ProjectNotesField1024Offset = 1024;
constexpr Int32 ProjectNotesField1536Offset = 1536;
constexpr Int32 ProjectNotesField1792Offset = 1792;
struct ProjectNotesRecord {
	char bytes[4096];
};

// 'SHAR' (record, no second argument): the users of a shared project. The handle holds userCount
// entries and belongs to the caller. The handle has grown to 64 bits, which moves it to byte 8.
struct SharingInfoRecord {
	Int32 userCount;
	Int32 hostField;
	GSHandle users;  // TeamworkUserRecord entries
	char hostFields[32];
};
static_assert(offsetof(SharingInfoRecord, userCount) == 0, "");
static_assert(offsetof(SharingInfoRecord, users) == 8, "");

// One user of a shared project.
struct TeamworkUserRecord {
	char hostFields[512];
	UniChar name[264];  // terminated within the field, when shorter
	Int16 userId;
	char hostFields2[30];
};
static_assert(offsetof(TeamworkUserRecord, name) == 512, "");
static_assert(offsetof(TeamworkUserRecord, userId) == 1040, "");
static_assert(sizeof(TeamworkUserRecord) == 1072, "");

// Automation 'OPEN' (record, no second argument); the caller owns the location.
struct OpenProjectRecord {
	Int32 fileTypeId;  // 1: a project file
	UInt8 hostFlag;
	UInt8 useStoredLibrary;
	Int16 hostField;
	IO::Location* file;
};
static_assert(offsetof(OpenProjectRecord, useStoredLibrary) == 5, "");
static_assert(offsetof(OpenProjectRecord, file) == 8, "");
static_assert(sizeof(OpenProjectRecord) == 16, "");
