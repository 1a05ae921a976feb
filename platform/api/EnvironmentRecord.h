// The record the host hands to the add-on's CheckEnvironment entry, where the add-on writes its
// name and description for the host to show.
#pragma once

#include "platform/gsroot/GSTypes.h"

#include <cstddef>

constexpr Int32 EnvironmentNameSize = 256;
constexpr Int32 EnvironmentDescriptionSize = 1024;

struct EnvironmentRecord {
	// The add-on describes itself only when the host leaves this 0.
	Int32 request;
	char hostFields[124];
	char addonName[EnvironmentNameSize];                // terminated within the field
	char addonDescription[EnvironmentDescriptionSize];  // terminated within the field
};
static_assert(offsetof(EnvironmentRecord, request) == 0, "");
static_assert(offsetof(EnvironmentRecord, addonName) == 128, "");
static_assert(offsetof(EnvironmentRecord, addonDescription) == 384, "");
static_assert(sizeof(EnvironmentRecord) == 1408, "");
