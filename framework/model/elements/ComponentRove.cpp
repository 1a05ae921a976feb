/*
 * Builds a library part's identity from its numbers or from a file name looked up in a library.
 */
#include "framework/model/elements/ComponentRove.h"

#include "framework/core/host/Host.h"
#include "framework/library/parts/Library.h"

namespace morvanix {

ComponentRove::ComponentRove(const ComponentId& id, Library* library) : ComponentRove(id.index, id.typeID, library)
{
}

ComponentRove::ComponentRove(Int32 index, UInt32 typeID, Library* library)
	: typeID(typeID), index(index), library(library)
{
	// Index 0 names no part, so the host is not asked for its library.
	if (this->library == nullptr && index != 0)
		this->library = theHost.GetLibrary();
}

ComponentRove::ComponentRove(const String& key, UInt32 typeID, Library* library)
	: typeID(typeID), library(library != nullptr ? library : theHost.GetLibrary())
{
	if (this->library == nullptr)
		return;
	// The lookup may overwrite the member type; the parameter, which hides it, still holds the
	// caller's type for the fallback below.
	index = this->library->FindPartByFileName(key, this->typeID);
	if (this->typeID == 0)
		this->typeID = typeID;
}

ComponentRove& ComponentRove::operator=(const ComponentId& id)
{
	typeID = id.typeID;
	index = id.index;
	library = nullptr;
	return *this;
}

}  // namespace morvanix
