/*
 * Stores and fetches one registry text value per call. Both functions build the key path with
 * KeyPath, choose the hive with Root and the registry view with Access, then open the key, do
 * their one transfer and close it. The key is closed before the outcome is examined, so no path
 * leaves it open.
 */
#include "framework/core/os/RegistryString.h"

#include "framework/core/text/String.h"
#include "platform/win/Registry.h"

#include <cstring>

namespace morvanix {

namespace {

// The buffer is larger than the size offered to the registry, which leaves room for a terminator
// after a full 1024-byte read.
constexpr DWORD ReadBufferBytes = 2048;
constexpr DWORD ReadOfferedBytes = 1024;

String KeyPath(const String& company, const String& key)
{
	return "SOFTWARE\\" + company + "\\" + key;
}

HKEY Root(bool perUser)
{
	return perUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}

REGSAM Access(REGSAM access, Int32 view)
{
	return view == Registry32BitView ? (access | KEY_WOW64_32KEY) : access;
}

} // namespace

bool WriteRegistryString(const String& company, const String& key, const String& valueName, const String& value,
						 bool perUser, Int32 view)
{
	// An array, not a literal, because the call takes a pointer to non-const characters.
	char keyClass[] = "REG_SZ";
	HKEY opened = nullptr;
	DWORD disposition = 0;
	// The temporary path lives until the call returns, so its CStr stays valid throughout.
	if (RegCreateKeyExA(Root(perUser), KeyPath(company, key).CStr(), 0, keyClass, REG_OPTION_NON_VOLATILE,
						Access(KEY_ALL_ACCESS, view), nullptr, &opened, &disposition) != ERROR_SUCCESS)
		return false;
	// The text "abc" is stored as 4 bytes.
	const DWORD bytes = static_cast<DWORD>(value.ByteLength()) + 1; // the terminator too
	const bool stored = RegSetValueExA(opened, valueName.CStr(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.CStr()),
									   bytes) == ERROR_SUCCESS;
	RegCloseKey(opened);
	return stored;
}

bool ReadRegistryString(const String& company, const String& key, const String& valueName, String& value,
						bool perUser, Int32 view)
{
	HKEY opened = nullptr;
	if (RegOpenKeyExA(Root(perUser), KeyPath(company, key).CStr(), 0, Access(KEY_READ, view), &opened) !=
		ERROR_SUCCESS)
		return false;
	char buffer[ReadBufferBytes] = {};
	DWORD type = 0;
	// In: the bytes offered; out: the bytes the value has. A longer value makes the query fail
	// instead of being cut.
	DWORD size = ReadOfferedBytes;
	const bool read = RegQueryValueExA(opened, valueName.CStr(), nullptr, &type, reinterpret_cast<BYTE*>(buffer),
									   &size) == ERROR_SUCCESS;
	RegCloseKey(opened);
	if (!read)
		return false;
	// At most the bytes reported, up to the first zero, terminated even when the value has none.
	const size_t bytes = size < ReadOfferedBytes ? size : ReadOfferedBytes;
	const void* zero = std::memchr(buffer, 0, bytes);
	// Bytes "ab", 0, "c" give length 2; 1024 bytes without a zero give 1024, an index still inside
	// the buffer.
	const size_t length = zero != nullptr ? static_cast<const char*>(zero) - buffer : bytes;
	buffer[length] = 0;
	value = buffer;
	return true;
}

} // namespace morvanix
