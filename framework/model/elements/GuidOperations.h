// The framework's operations on the host's GUIDs.
#pragma once

#include "platform/gsroot/GSTypes.h"

namespace GS {
class Guid;
}

namespace morvanix {

class String;

// Characters of a GUID's text form, terminator included.
constexpr Int32 GuidTextSize = 37;

// True when any of the GUID's four words is non-zero.
bool IsGuidSet(const GS::Guid& guid);
// Zeroes all 16 bytes.
void ClearGuid(GS::Guid& guid);
// Zeroes the GUID, then reads it from the text form; false (and the GUID zero) when the text is
// not a GUID.
bool GuidFromString(GS::Guid& guid, const String& text);
// A new GUID from the host's generator.
void GenerateGuid(GS::Guid& guid);
UInt32 GuidHash(const GS::Guid& guid);
// Writes the text form and a terminator into buffer; false, with nothing written, for a null
// buffer or one of fewer than GuidTextSize bytes.
bool GuidToText(const GS::Guid& guid, char* buffer, Int32 size);
String GuidToString(const GS::Guid& guid);

}  // namespace morvanix
