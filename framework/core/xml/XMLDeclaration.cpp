/*
 * Presents the declaration's two texts as child nodes by index or by name, and derives the
 * character set from the encoding once reading ends.
 */
#include "framework/core/xml/XMLDeclaration.h"

#include "framework/core/xml/XMLEncodingTable.h"
#include "framework/core/xml/XMLTypeProxy.h"
#include "platform/gsroot/CH.h"

namespace morvanix {

namespace {

// The order must match the cases in GetChild, since CreateChild uses the index found here.
const char* const Tags[] = {"version", "encoding"};

} // namespace

XMLDeclaration::XMLDeclaration() : version("1.0"), encoding("utf-8"), characterSet(CHUTF8Code)
{
}

void XMLDeclaration::Clear()
{
	version.Clear();
	encoding.Clear();
	characterSet = 0;
}

bool XMLDeclaration::EndRead()
{
	// Without an encoding the character set keeps its value, 0 after Clear.
	if (!encoding.IsEmpty())
		characterSet = XMLEncodingTable::Find(encoding);
	return true;
}

const char* XMLDeclaration::GetTag() const
{
	return "xml";
}

UInt32 XMLDeclaration::GetCount() const
{
	return 2;
}

Shipping* XMLDeclaration::GetChild(UInt32 index, bool)
{
	switch (index) {
	case 0:
		// The new node points at the member, so the declaration must outlive it.
		return new XMLTypeProxy<String>(&version, Tags[0], true);
	case 1:
		return new XMLTypeProxy<String>(&encoding, Tags[1], true);
	default:
		return nullptr;
	}
}

Shipping* XMLDeclaration::CreateChild(const String& name, const String&)
{
	for (UInt32 i = 0; i < GetCount(); ++i) {
		if (name == Tags[i])
			return GetChild(i, true);
	}
	return nullptr;
}

} // namespace morvanix
