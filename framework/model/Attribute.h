// Base of the wrappers of host attributes (pens, layers, line types, materials...). Each attribute
// class holds its host record, whose fixed header carries the attribute's name.
#pragma once

#include "framework/core/text/String.h"
#include "platform/api/AttributeRecords.h"
#include "platform/gsroot/HostNew.h"

namespace morvanix {

class Attribute : public GS::HostAllocated {
public:
	virtual ~Attribute();

	// The name held in the header, up to its terminator and never past the name field; empty
	// when the attribute has no record.
	virtual String GetName() const;

	// The attribute's host record, header first; null when there is none.
	virtual const HostAttributeHeader* GetHeader() const = 0;
};

}  // namespace morvanix
