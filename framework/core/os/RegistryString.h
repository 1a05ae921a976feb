// String values of the registry under "SOFTWARE\<company>\<key>", of the local machine or, with
// perUser set, of the current user. View 1 is the 32-bit registry view; any other value the
// native one.
#pragma once

#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class String;

constexpr Int32 RegistryNativeView = 0;
constexpr Int32 Registry32BitView = 1;

// Creates the key when missing and stores the text with its terminator. False when the key cannot
// be created or the value not stored.
bool WriteRegistryString(const String& company, const String& key, const String& valueName, const String& value,
						 bool perUser, Int32 view);
// Reads a value of at most 1024 bytes (terminator included); the text ends at the first zero.
// False, leaving value unchanged, when the key or value is missing or the value is longer.
bool ReadRegistryString(const String& company, const String& key, const String& valueName, String& value,
						bool perUser, Int32 view);

} // namespace morvanix
