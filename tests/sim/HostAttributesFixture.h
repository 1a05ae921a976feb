// The stand-in host with its attributes at hand, and attribute records as a caller fills them.
#pragma once

#include <cstring>

#include "platform/api/AttributeRecords.h"
#include "sim/host/session/SimHostFixture.h"

namespace hostattributestest {

class HostAttributesFixture : public sim::SimHostTest {
protected:
	sim::HostAttributes& Attributes() { return host_.Store().Attributes(); }

	// A cleared record of the type and index, with the name.
	static HostAttributeRecord Record(Int32 type, Int16 index, const char* name = "")
	{
		HostAttributeRecord record;
		std::memset(&record, 0, sizeof record);
		record.header.typeID = type;
		record.header.index = index;
		std::strcpy(record.header.name, name);
		return record;
	}
};

}  // namespace hostattributestest
