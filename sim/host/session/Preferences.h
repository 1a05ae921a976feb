// The stand-in host's preferences and project state, and its answers to 'GPRF' (preference blocks
// 0, 2 and 3; platform/api/PreferenceRecords.h) and 'PROJ' (platform/api/ProjectInfoRecord.h).
#pragma once

#include "platform/gsroot/GSTypes.h"

#include <string>

namespace sim {

// Kept in the host's store (HostStore::Preferences); tests set the fields directly.
struct HostPreferences {
	// Unit numbers as the host keeps them: length 0 metre, 1 centimetre, 2 millimetre, 3-5 feet,
	// 6-7 inches; area 1 square metre, 2 square centimetre, 3 square millimetre, 5 square inch,
	// 9 square foot; volume 0 cubic metre, 1 cubic centimetre, 2 cubic millimetre, 3-5 cubic feet,
	// 6-7 cubic inches, 9 cubic yards, 10 gallons.
	Int32 lengthUnit = 0;
	Int16 areaUnit = 1;
	Int32 volumeUnit = 0;

	// The host always has a project open unless a test closes it.
	bool projectOpen = true;
	UInt8 projectFlag = 0;
	bool sharedProject = false;
	Int16 teamworkUserId = 0;
	UInt32 projectInfoWord = 0;
	// The project file's and the shared project's Windows paths; empty: untitled, not shared.
	std::string projectPath;
	std::string sharedPath;
};

// 'GPRF': the block numbered by the second argument (0, 2 or 3) into record, every other byte zero.
// HostErrBadParameters for a null record or another block.
GSErrCode HostPreferencesBlock(const HostPreferences& preferences, void* record, void* second);

// 'PROJ': HostErrNoOpenProject without a project; otherwise the record with the flags, the user id
// and the word, and a new IO::Location for each path that is set (the caller deletes them; null
// when untitled or not shared). HostErrBadParameters for a null record.
GSErrCode HostProjectInfo(const HostPreferences& preferences, void* record);

}  // namespace sim
