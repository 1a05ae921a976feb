// The shell's special folders, inside the machine folder and created when first asked for.
#pragma once

#include "platform/win/WinTypes.h"

constexpr INT CSIDL_APPDATA = 0x1A;		   // C:\Users\<user>\AppData\Roaming
constexpr INT CSIDL_COMMON_APPDATA = 0x23; // C:\ProgramData
constexpr INT CSIDL_FLAG_CREATE = 0x8000;
constexpr DWORD SHGFP_TYPE_CURRENT = 0;
constexpr DWORD SHGFP_TYPE_DEFAULT = 1;

// Writes the folder's Windows path (no trailing '\', at most MAX_PATH bytes with the terminator)
// into path. E_INVALIDARG for another folder or a null path, E_FAIL when it cannot be made.
HRESULT SHGetFolderPathA(HWND owner, INT folder, HANDLE token, DWORD flags, LPSTR path);
