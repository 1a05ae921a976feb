/*
 * Maps two folder codes to Windows paths, has the folders made, and copies the path out only once
 * that succeeded.
 */
#include "platform/win/ShellFolders.h"

#include "platform/io/MachineFolder.h"

#include <cstring>
#include <string>

HRESULT SHGetFolderPathA(HWND, INT folder, HANDLE, DWORD, LPSTR path)
{
	if (path == nullptr)
		return E_INVALIDARG;
	path[0] = '\0';
	std::string windows;
	switch (folder & ~CSIDL_FLAG_CREATE) {
		case CSIDL_APPDATA:
			windows = "C:\\Users\\" + IO::MachineFolder::GetUserName() + "\\AppData\\Roaming";
			break;
		case CSIDL_COMMON_APPDATA:
			windows = "C:\\ProgramData";
			break;
		default:
			return E_INVALIDARG;
	}
	// At most 259 characters pass, leaving one byte for the terminator.
	if (windows.size() >= MAX_PATH || !IO::MachineFolder::MakeWindowsFolders(windows))
		return E_FAIL;
	std::memcpy(path, windows.c_str(), windows.size() + 1);
	return S_OK;
}
