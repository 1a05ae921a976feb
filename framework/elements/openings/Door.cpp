/*
 * Builds doors from the host tool's defaults or from an existing host record, and ties each to a
 * door part. The default paths fill the embedded record first, since the part index is then read
 * from it or stamped into it. Later changes of part go through SetComponent, which settles the
 * kind before Joinery touches the record.
 */
#include "framework/elements/openings/Door.h"

#include <cstring>
#include <memory>

#include "framework/core/host/Host.h"
#include "framework/elements/component/ElementPattern.h"
#include "framework/elements/openings/JoineryDefaults.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/HostApi.h"
#include "platform/api/MemoRecords.h"

namespace morvanix {

namespace {

Int32 PartIndexOf(const ElementRecord& record)
{
	return reinterpret_cast<const JoineryElementRecord&>(record).opening.libIndex;
}

}  // namespace

Door::Door(bool withMemo) : Joinery(ElementRove(0, element_id(TypeID), nullptr), ComponentRove())
{
	std::unique_ptr<ElementMemoRecord> memo;
	if (withMemo) {
		memo.reset(new ElementMemoRecord);
		// Zeroed so that, after a failed read, the disposal below meets either zeros or handles
		// the host wrote.
		std::memset(static_cast<void*>(memo.get()), 0, sizeof *memo);
	}
	const bool got = openings::TakeDefaultRecord(*this, memo.get());
	if (memo != nullptr) {
		if (got) {
			// The store frees the memo's handles once the parts have read it, whatever they do.
			std::unique_ptr<ElementMemoStore> owned(new ElementMemoStore(memo.get()));
			ElementMemoStore* store = owned.get();
			ComponentElem::LoadMemo(allMemoParts, store);
		} else {
			// A failing host may still have handed out handles.
			HostApi::DisposeElementMemo(memo.get());
		}
	}
	// After a failed read the record is still zeroed, so the part index passed here is 0.
	SetComponent(ComponentRove(GetOpeningRecord().libIndex, PartKind, nullptr), withMemo, false);
}

Door::Door(Drawing* drawing) : Joinery(ElementRove(0, element_id(TypeID), drawing), ComponentRove())
{
	if (!LoadDefaults())
		openings::StampDefaultRecord(*this);
}

Door::Door(const String& key, Library* library, Drawing* drawing)
	: Joinery(ElementRove(0, element_id(TypeID), drawing), ComponentRove(key, PartKind, library))
{
	// Either way the record ends up with the index of the part link built from the key, not the
	// one the defaults named.
	if (!LoadDefaults())
		openings::StampDefaultRecord(*this);
}

Door::Door(const ElementRecord& source, const ElementRove& rove)
	: Joinery(source, rove, ComponentRove(PartIndexOf(source), PartKind, theHost.GetLibrary()))
{
}

Door::Door(const Door& other) = default;

Door::~Door() = default;

Element* Door::Create(const ElementRecord& source, const ElementRove& rove)
{
	return ElementPattern::Create<Door>(source, rove, TypeID);
}

bool Door::SetComponent(const ComponentRove& part, bool full, bool reload)
{
	if (part.GetTypeID() == PartKind)
		return Joinery::SetComponent(part, full, reload);
	// Refused before Opening::SetComponent can write the index: kind 13 stops here, while index 12
	// of kind 0 goes on as index 12 of kind 3.
	if (part.GetTypeID() != 0)
		return ReportResult(WrongPartError);
	return Joinery::SetComponent(ComponentRove(part.GetIndex(), PartKind, part.GetLibrary()), full, reload);
}

bool Door::LoadDefaults()
{
	return openings::LoadDefaultRecord(*this);
}

}  // namespace morvanix
