/*
 * Resolves a material index by asking the host for the attribute record of that index and wrapping
 * its material part in a Finish.
 */
#include "framework/library/model3d/FinishLookup.h"

#include <cstring>

#include "platform/api/AttributeRecords.h"
#include "platform/api/HostApi.h"

namespace morvanix {

Finish FinishLookup::GetFinish(Int16 attributeIndex) const
{
	HostAttributeRecord record;
	std::memset(static_cast<void*>(&record), 0, sizeof record);
	record.header.typeID = AttributeType::Material;
	record.header.index = attributeIndex;
	if (HostApi::GetAttribute(&record) != NoError)
		return Finish();
	return Finish(record.material);
}

Finish FinishLookup::GetFinish(Int32 modelIndex) const
{
	// The cast selects the Int16 overload; without it this method would call itself without end.
	// That call is virtual, so an override of it is honoured.
	return GetFinish(static_cast<Int16>(modelIndex));
}

const FinishLookup& FinishLookup::Attributes()
{
	static const FinishLookup attributes;
	return attributes;
}

}  // namespace morvanix
