/*
 * Turns the host definitions of an attribute into a memo store that owns them. LoadDefinitions
 * asks the link's database and hands the answer to WrapDefinitions; DefinitionsRequestFailed then
 * reads that database's last error, so it must be asked before another request replaces it.
 */
#include "framework/model/attributes/AttributeDefinitions.h"

#include <cstring>

#include "framework/model/attributes/Attribute.h"
#include "framework/model/memos/AttributeMemoStore.h"
#include "framework/model/memos/Memo.h"
#include "framework/model/attributes/Specification.h"
#include "platform/api/HostApi.h"
#include "platform/api/MemoRecords.h"
#include "platform/gsroot/BM.h"
#include "platform/gsroot/GSException.h"

namespace morvanix {

AttributeMemoStore* WrapDefinitions(AttributeMemoRecord* definitions)
{
	if (definitions == nullptr)
		return nullptr;
	AttributeMemoStore* store = nullptr;
	try {
		store = new AttributeMemoStore;
	} catch (...) {
		// Ownership was taken on entry, so the definitions are freed here before the exception
		// goes on to the caller.
		Attribute::FreeDefinitions(definitions);
		throw;
	}
	// The handles move into the store's own block; the emptied block is freed.
	std::memcpy(store->GetMemo(), definitions, sizeof *definitions);
	GSPtr block = reinterpret_cast<GSPtr>(definitions);
	BMKillPtr(&block);
	return store;
}

AttributeMemoStore* LoadDefinitions(const AttributeRove& link)
{
	Specification* owner = link.GetOwner();
	if (owner == nullptr)
		return nullptr;
	AttributeMemoRecord* definitions = owner->GetDefinitions(link);
	// Only a memory failure throws; other errors come back as a null store, which
	// DefinitionsRequestFailed can tell from an attribute that has no definitions.
	if (definitions == nullptr && owner->GetLastError() == BMErrMemoryFull)
		throw GS::OutOfMemoryException();
	return WrapDefinitions(definitions);
}

bool DefinitionsRequestFailed(const AttributeRove& link)
{
	const Specification* owner = link.GetOwner();
	if (owner == nullptr)
		return false;
	const GSErrCode error = owner->GetLastError();
	return error != NoError && error != HostErrMissing;
}

UInt32 ForceFlags(UInt32 flags, bool loaded, bool hasData)
{
	// With parts not kept, flags 0 for a loaded part without content become 4; for a loaded part
	// with content they stay 0. A force flag already set by the caller is never removed.
	if (!Memo::KeepsParts() && (!loaded || !hasData))
		flags |= ForceLoadFlag;
	return flags;
}

}  // namespace morvanix
