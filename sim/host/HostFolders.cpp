/*
 * Answers one folder query by turning an Int32 kind into a fixed Windows path, having the machine
 * folder make that path, and writing it to the caller's location.
 */
#include "sim/host/HostFolders.h"

#include "platform/api/HostApi.h"
#include "platform/api/SpecialFolderRecord.h"
#include "platform/io/Location.h"
#include "platform/io/MachineFolder.h"

#include <string>

namespace sim {

GSErrCode HostSpecialFolder(void* record, void* second)
{
	const auto* kind = static_cast<const Int32*>(record);
	auto* location = static_cast<IO::Location*>(second);
	if (kind == nullptr || location == nullptr)
		return HostErrBadParameters;
	const std::string profile = "C:\\Users\\" + IO::MachineFolder::GetUserName() + "\\AppData\\";
	std::string path;
	switch (*kind) {
		case HostFolderUserData:
			path = profile + "Roaming\\ArchiCAD 16";
			break;
		case HostFolderTemporary:
			path = profile + "Local\\Temp\\ArchiCAD 16";
			break;
		case HostFolderApplication:
			path = "C:\\Program Files\\GRAPHISOFT\\ArchiCAD 16";
			break;
		default:
			return HostErrBadParameters;
	}
	// The location is written after the folder is made, so an unknown kind or a failed folder
	// leaves the caller's value as it was.
	if (!IO::MachineFolder::MakeWindowsFolders(path))
		return HostErrMissing;
	*location = IO::Location(path);
	return NoError;
}

}  // namespace sim
