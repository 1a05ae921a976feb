#include "framework/elements/component/ComponentElem.h"

#include <cstring>
#include <memory>

#include "framework/elements/component/ElementPattern.h"
#include "framework/library/parts/ComponentSource.h"
#include "framework/library/parts/Library.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/HostApi.h"
#include "platform/api/LibPartParameterRecord.h"
#include "platform/api/MemoRecords.h"
#include "platform/gsroot/UniString.h"

namespace morvanix {

ComponentElem::ComponentElem(const ElementRove& rove, const ComponentRove& component)
	: Element(rove), component(component)
{
}

ComponentElem::ComponentElem(const ComponentElem& other)
	: Element(other), ComponentParameterMemo(other), GableMemo(other), component(other.component)
{
}

ComponentElem::~ComponentElem()
{
	delete source;
}

bool ComponentElem::SetComponent(const ComponentRove& part, bool full, bool reload)
{
	component = part;
	// The cache belongs to the part it was made for.
	delete source;
	source = nullptr;
	ReloadFromLibrary(full, reload, false);
	return ReportResult(NoError);
}

void ComponentElem::LoadMemo(UInt32 mask, ElementMemoStore*& store)
{
	// While a new wrapper reads the memo it was made with, only the asked parts are read.
	if (!Element::creatingFromMemo) {
		if (!GableMemo::IsLoaded() || !GableMemo::HasData())
			mask |= GableMask;
		if (!ComponentParameterMemo::IsLoaded() || !ComponentParameterMemo::HasData())
			mask |= ParameterMask;
	}
	if (store == nullptr)
		store = ElementPattern::FetchMemo(*this, mask);
	// Only an element not in the host database yet takes its part's defaults: a placed one whose
	// memo could not be read has its own parameters, which are read when the host answers again.
	if (store == nullptr && (mask & ParameterMask) != 0 && !ElementPattern::IsPlaced(*this)) {
		store = new ElementMemoStore;
		LoadLibraryDefaults(*store, false);
	}
	if (store == nullptr) {
		ElementPattern::NoMemo(*this, mask,
							   {{static_cast<GableMemo*>(this), GableMask}, {static_cast<ComponentParameterMemo*>(this), ParameterMask}});
		return;
	}
	ElementPattern::ReadParts(mask, *store,
							  {{static_cast<GableMemo*>(this), GableMask}, {static_cast<ComponentParameterMemo*>(this), ParameterMask}});
}

void ComponentElem::LoadFrom(UInt32 mask, MemoStore*& temporary)
{
	ElementPattern::LoadThrough(*this, mask, temporary);
}

ElementMemoRecord* ComponentElem::StoreMemo(UInt32& mask)
{
	mask = 0;
	std::unique_ptr<ElementMemoRecord> block(new ElementMemoRecord);
	std::memset(block.get(), 0, sizeof *block);
	ElementMemoStore store(block.get());
	if (!GableMemo::Store(store))
		return nullptr;
	// An empty parameter list writes nothing, which is no failure.
	if (!ComponentParameterMemo::Store(store) && ParameterList::GetCount() != 0)
		return nullptr;
	if (ElementPattern::AnyUnread({{static_cast<GableMemo*>(this), GableMask}, {static_cast<ComponentParameterMemo*>(this), ParameterMask}}))
		return nullptr;
	// The block and its handles go to the caller.
	store.SetShared(true);
	if (block->fields[MemoField(ParameterMemoByte)] != nullptr)
		mask |= ParameterMask;
	if (block->fields[MemoField(GableMemoByte)] != nullptr)
		mask |= GableMask;
	return block.release();
}

bool ComponentElem::ChangeDefaults()
{
	std::unique_ptr<ElementRecord> record(NewHostRecord());
	if (record == nullptr)
		return ReportResult(Drawing::NoRecordError);
	UInt32 memoMask = 0;
	std::unique_ptr<ElementMemoRecord> memo(StoreMemo(memoMask));
	// A record that needs a memo the wrapper could not write is not sent.
	GSErrCode answer = Drawing::MemoNotWrittenError;
	if (memo != nullptr || record->head.memoFlag == 0) {
		record->head.variation = rove.GetVariation();
		std::unique_ptr<ElementRecord> all(new ElementRecord);
		std::memset(all.get(), 0xFF, sizeof *all);
		answer = HostApi::ChangeElementDefaults(record.get(), memo.get(), all.get());
	}
	if (memo != nullptr)
		HostApi::DisposeElementMemo(memo.get());
	return ReportResult(answer);
}

void ComponentElem::FillOpenRecord(ParameterOpenRecord& record, bool& forDefaults)
{
	record.typeID = GetTypeID().typeID;
	if (!Exists()) {
		forDefaults = true;
		record.variation = GetVariation();
	} else if (forDefaults) {
		record.variation = GetVariation();
	} else {
		record.index = GetRove().GetIndex();
		// The host opens the parameters of the element its current database holds at the index.
		MakeDrawingCurrent();
	}
}

bool ComponentElem::HasComponent() const
{
	return component.GetIndex() != 0 && component.GetLibrary() != nullptr;
}

ComponentSource* ComponentElem::GetSource()
{
	if (source == nullptr && component.GetLibrary() != nullptr)
		source = component.GetLibrary()->GetSource(component);
	return source;
}

String& ComponentElem::GetName(String& out)
{
	if (ComponentSource* found = GetSource()) {
		out = found->GetName();
		return out;
	}
	GS::Guid guid = GetGuid();
	GS::UniString name;
	if (MakeDrawingCurrent() && HostApi::Goodies(FourCharCode("GULN"), &guid, &name) == NoError)
		out = String(name);
	else
		out = String();
	return out;
}

bool ComponentElem::Refresh()
{
	ElementHeadRecord head;
	std::memset(&head, 0, sizeof head);
	rove.GetElemHeadPart(head);
	if (!MakeDrawingCurrent())
		return ReportResult(Drawing::NotCurrentError);
	return ReportResult(HostApi::Database(FourCharCode("RFSH"), &head, nullptr));
}

}  // namespace morvanix
