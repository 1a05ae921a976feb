#include "framework/model/attributes/AttributeDefinitions.h"

#include <cstring>

#include "framework/model/attributes/Attribute.h"
#include "framework/model/memos/AttributeMemoStore.h"
#include "framework/model/memos/Memo.h"
#include "framework/model/attributes/Specification.h"
#include "platform/api/MemoRecords.h"
#include "platform/gsroot/BM.h"

namespace morvanix {

AttributeMemoStore* WrapDefinitions(AttributeMemoRecord* definitions)
{
	if (definitions == nullptr)
		return nullptr;
	AttributeMemoStore* store = nullptr;
	try {
		store = new AttributeMemoStore;
	} catch (...) {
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
	return WrapDefinitions(owner->GetDefinitions(link));
}

UInt32 ForceFlags(UInt32 flags, bool loaded, bool hasData)
{
	if (!Memo::KeepsParts() && (!loaded || !hasData))
		flags |= ForceLoadFlag;
	return flags;
}

}  // namespace morvanix
