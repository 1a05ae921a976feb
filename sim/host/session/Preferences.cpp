/*
 * Answers two host queries from the stored preferences: one unit block chosen by number, or the
 * state of the open project. Both fill a zeroed local record and copy it whole to the caller's
 * memory, which must have room for it, and an error return leaves that memory untouched.
 */
#include "sim/host/session/Preferences.h"

#include "platform/api/HostApi.h"
#include "platform/api/PreferenceRecords.h"
#include "platform/api/ProjectInfoRecord.h"
#include "platform/io/Location.h"

#include <cstdint>
#include <cstring>

namespace sim {

GSErrCode HostPreferencesBlock(const HostPreferences& preferences, void* record, void* second)
{
	if (record == nullptr)
		return HostErrBadParameters;
	// The pointer argument carries the block number itself and is never dereferenced.
	switch (reinterpret_cast<std::intptr_t>(second)) {
		case LengthPreferencesBlock: {
			LengthPreferences block{};
			block.lengthUnit = preferences.lengthUnit;
			std::memcpy(record, &block, sizeof block);
			return NoError;
		}
		case AreaPreferencesBlock: {
			AreaPreferences block{};
			block.areaUnit = preferences.areaUnit;
			std::memcpy(record, &block, sizeof block);
			return NoError;
		}
		case VolumePreferencesBlock: {
			VolumePreferences block{};
			block.volumeUnit = preferences.volumeUnit;
			std::memcpy(record, &block, sizeof block);
			return NoError;
		}
		default:
			return HostErrBadParameters;
	}
}

GSErrCode HostProjectInfo(const HostPreferences& preferences, void* record)
{
	if (record == nullptr)
		return HostErrBadParameters;
	if (!preferences.projectOpen)
		return HostErrNoOpenProject;
	// Zeroing makes both location pointers null, which is what an empty path leaves behind.
	ProjectInfoRecord info{};
	info.projectFlag = preferences.projectFlag;
	info.sharedFlag = preferences.sharedProject ? 1 : 0;
	info.userId = preferences.teamworkUserId;
	info.infoWord = preferences.projectInfoWord;
	if (!preferences.projectPath.empty())
		info.location = new IO::Location(preferences.projectPath);
	if (!preferences.sharedPath.empty())
		info.sharedLocation = new IO::Location(preferences.sharedPath);
	// The copy hands over the pointers to the new locations, so the caller's record becomes their
	// only holder.
	std::memcpy(record, &info, sizeof info);
	return NoError;
}

}  // namespace sim
