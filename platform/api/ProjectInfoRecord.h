// The record of the host's project query (Environment 'PROJ', no second argument).
#pragma once

#include "platform/gsroot/GSTypes.h"

#include <cstddef>

namespace IO {
class Location;
}

// The host's answer to 'PROJ' when no project is open.
constexpr GSErrCode HostErrNoOpenProject = static_cast<GSErrCode>(0x810600CBu);

// The two objects are created by the host for the caller, who deletes those present. The two
// pointers have grown to 64 bits, which moves the second one and the host's fields after them.
struct ProjectInfoRecord {
	UInt8 projectFlag;
	UInt8 sharedFlag; // a shared (teamwork) project
	Int16 userId;     // the teamwork user
	UInt32 infoWord;
	IO::Location* location;
	IO::Location* sharedLocation;
	char hostFields[40];
};
static_assert(offsetof(ProjectInfoRecord, projectFlag) == 0, "");
static_assert(offsetof(ProjectInfoRecord, sharedFlag) == 1, "");
static_assert(offsetof(ProjectInfoRecord, userId) == 2, "");
static_assert(offsetof(ProjectInfoRecord, infoWord) == 4, "");
static_assert(offsetof(ProjectInfoRecord, location) == 8, "");
static_assert(offsetof(ProjectInfoRecord, sharedLocation) == 8 + sizeof(void*), "");
static_assert(sizeof(ProjectInfoRecord) == 56 + 2 * (sizeof(void*) - 4), "56 bytes with 32-bit pointers");
