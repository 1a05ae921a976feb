// The Windows registry, kept in the machine folder (file "registry.zreg"), so values survive the
// process. Two hives (local machine, current user), each with its 32-bit and its native 64-bit
// view kept apart. Only string values are used; the bytes are stored exactly as given.
#pragma once

#include "platform/win/WinTypes.h"

struct HKEY__;
typedef HKEY__* HKEY;
typedef HKEY* PHKEY;

// The predefined roots; every other HKEY comes from RegCreateKeyExA/RegOpenKeyExA and is
// released with RegCloseKey.
extern HKEY const HKEY_CURRENT_USER;
extern HKEY const HKEY_LOCAL_MACHINE;

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_WOW64_64KEY = 0x0100;
constexpr REGSAM KEY_WOW64_32KEY = 0x0200;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

struct SECURITY_ATTRIBUTES;

// Key paths are '\'-separated, case-insensitive; a key opened with KEY_WOW64_32KEY (or below a
// key so opened) lives in the 32-bit view, every other in the 64-bit view.
LONG RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options, REGSAM access,
					 const SECURITY_ATTRIBUTES* security, PHKEY result, LPDWORD disposition);
LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result);
// Stores size bytes of data as they are (a string's terminator only when it is counted).
LONG RegSetValueExA(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
// With data null: *size = the stored byte count. With a buffer of *size bytes too small:
// ERROR_MORE_DATA, *size = the stored count, the buffer untouched. Otherwise the stored bytes
// are copied (no terminator added) and *size = their count.
LONG RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
LONG RegCloseKey(HKEY key);

namespace zelwin {

// Number of keys opened or created and not yet closed (tests check that none is left).
Int32 OpenRegistryKeyCount();

} // namespace zelwin
