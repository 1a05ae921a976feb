/*
 * Gives the framework free functions for testing, clearing, parsing, hashing and printing GUIDs,
 * each working on a GUID the caller owns. The header only forward-declares the host's class, so
 * its full definition is needed here alone.
 */
#include "framework/model/elements/GuidOperations.h"

#include <cstring>

#include "framework/core/text/String.h"
#include "platform/gsroot/Guid.h"

namespace morvanix {

static_assert(GuidTextSize == GS::Guid::TextLength + 1, "the text form and its terminator");

bool IsGuidSet(const GS::Guid& guid)
{
	// Copied out with memcpy because reading the object through a cast UInt32 pointer would break
	// the aliasing rules.
	UInt32 words[4];
	static_assert(sizeof words == sizeof guid, "a GUID is four 32-bit words");
	std::memcpy(words, &guid, sizeof words);
	return (words[0] | words[1] | words[2] | words[3]) != 0;
}

void ClearGuid(GS::Guid& guid)
{
	guid = GS::Guid();
}

bool GuidFromString(GS::Guid& guid, const String& text)
{
	ClearGuid(guid);
	return guid.ConvertFromString(text.CStr()) == NoError;
}

void GenerateGuid(GS::Guid& guid)
{
	guid.Generate();
}

UInt32 GuidHash(const GS::Guid& guid)
{
	return guid.GetHashValue();
}

bool GuidToText(const GS::Guid& guid, char* buffer, Int32 size)
{
	if (buffer == nullptr || size < GuidTextSize)
		return false;
	guid.ConvertToString(buffer);
	return true;
}

String GuidToString(const GS::Guid& guid)
{
	char text[GuidTextSize];
	guid.ConvertToString(text);
	return String(text);
}

}  // namespace morvanix
