// The Windows type names the registry, shell and folder stand-ins use, at their Windows widths.
#pragma once

#include "platform/gsroot/GSTypes.h"

#include <cstdint>

typedef UInt8 BYTE;
typedef UInt16 WORD;
typedef UInt32 DWORD;
// Fixed at 32 bits, unlike the C++ long, which has 64 on 64-bit Linux.
typedef Int32 LONG;
typedef Int32 INT;
typedef Int32 HRESULT;
typedef LONG LSTATUS;
typedef DWORD REGSAM;
typedef const char* LPCSTR;
typedef char* LPSTR;
typedef BYTE* LPBYTE;
typedef DWORD* LPDWORD;
typedef void* HANDLE;

// A distinct struct per handle kind keeps the compiler from mixing up HWND and HINSTANCE.
struct HWND__;
typedef HWND__* HWND;
struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;

constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_PATH_NOT_FOUND = 3;
constexpr LONG ERROR_ACCESS_DENIED = 5;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_OUTOFMEMORY = 14;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_MORE_DATA = 234;

constexpr HRESULT S_OK = 0;
// The code exceeds the signed 32-bit range, hence the cast; it becomes -2147467259, so failures
// are negative.
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);

constexpr DWORD MAX_PATH = 260;
