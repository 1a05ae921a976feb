// The identity of one library part of the loaded library: the host's library-part type code, its
// index, and the library object that holds it. A small value, copied freely.
#pragma once

#include "framework/core/text/String.h"
#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/HostNew.h"

namespace morvanix {

class Library;

// The host's two numbers of a library part.
struct ComponentId {
	UInt32 typeID = 0;
	Int32 index = 0;
};

class ComponentRove : public GS::HostAllocated {
public:
	ComponentRove() = default;
	// Both numbers; the library given, else the host's when the index is not 0, else none.
	ComponentRove(const ComponentId& id, Library* library);
	ComponentRove(Int32 index, UInt32 typeID, Library* library);
	// The part the library (the given one, else the host's) finds for the key, which may replace
	// the type; a lookup that leaves no type keeps the given one. Without a library the index is 0.
	ComponentRove(const String& key, UInt32 typeID, Library* library);
	ComponentRove(const ComponentRove& other) = default;
	virtual ~ComponentRove() = default;
	// A new copy (GS::OutOfMemoryException when there is no memory).
	virtual ComponentRove* Clone() const { return new ComponentRove(*this); }

	ComponentRove& operator=(const ComponentRove& other) = default;
	// Both numbers; the library is dropped.
	ComponentRove& operator=(const ComponentId& id);

	bool operator==(const ComponentRove& other) const
	{
		return index == other.index && typeID == other.typeID && library == other.library;
	}
	bool operator!=(const ComponentRove& other) const { return !(*this == other); }
	bool IsValid() const { return typeID != 0 && index != 0; }

	UInt32 GetTypeID() const { return typeID; }
	Int32 GetIndex() const { return index; }
	Library* GetLibrary() const { return library; }

private:
	UInt32 typeID = 0;
	Int32 index = 0;
	Library* library = nullptr;  // not owned
};

}  // namespace morvanix
