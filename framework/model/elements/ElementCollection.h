// What the Drawing's operations on many elements take: something that lists its elements and, after
// an element tool operation, takes back the host's heads of them.
#pragma once

#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/HostNew.h"

namespace morvanix {

class ElemRefList;

class ElementCollection : public GS::HostAllocated {
public:
	virtual ~ElementCollection() = default;
	// A new list of the elements (the caller's), or null.
	virtual ElemRefList* NewRefList() const = 0;
	// The number of elements.
	virtual UInt32 GetCount() const = 0;
	// The host's heads of the elements after a tool operation, in list order (not taken over).
	virtual void UpdateFromHeads(GSConstHandle heads, Int32 count) = 0;
};

}  // namespace morvanix
