/*
 * Looks up special folders through three sources: the Windows shell, the host's file system and
 * the host's environment call. Each source has one helper that makes a Directory only after its
 * lookup succeeds, so a failure returns null with nothing to release. The public functions just
 * pass a fixed folder number to one of the helpers.
 */
#include "framework/core/os/SpecialFolder.h"

#include "framework/core/files/Directory.h"
#include "framework/core/text/String.h"
#include "platform/api/HostApi.h"
#include "platform/io/FileSystem.h"
#include "platform/io/Location.h"
#include "platform/win/ShellFolders.h"

namespace morvanix {

namespace {

Directory* ShellFolder(INT folder)
{
	char path[MAX_PATH] = {};
	// The result is an HRESULT, where negative values are failures.
	if (SHGetFolderPathA(nullptr, folder, nullptr, SHGFP_TYPE_CURRENT, path) < 0)
		return nullptr;
	// The shell's path comes without a closing backslash, which is added to mark it as a folder.
	return new Directory(String(path) + "\\", false);
}

Directory* FileSystemLocation(Int32 kind)
{
	IO::Location location;
	if (IO::fileSystem.GetSpecialLocation(kind, &location) != NoError)
		return nullptr;
	return new Directory(location, false);
}

Directory* HostFolder(Int32 kind)
{
	IO::Location location;
	// The kind goes in by address and the location comes back through the last argument.
	if (HostApi::Environment(FourCharCode("GSPF"), &kind, &location) != NoError)
		return nullptr;
	return new Directory(location, false);
}

} // namespace

Directory* GetSpecialFolder()
{
	return ShellFolder(CSIDL_APPDATA);
}

Directory* GetSharedSpecialFolder()
{
	return ShellFolder(CSIDL_COMMON_APPDATA);
}

Directory* GetSpecialLocation()
{
	return FileSystemLocation(16);
}

Directory* GetSpecialLocation3()
{
	return FileSystemLocation(3);
}

Directory* GetSpecialLocation5()
{
	return FileSystemLocation(5);
}

Directory* GetHostFolder5()
{
	return HostFolder(5);
}

Directory* GetHostFolder6()
{
	return HostFolder(6);
}

} // namespace morvanix
