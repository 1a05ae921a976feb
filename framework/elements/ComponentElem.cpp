/*
 * Moves an element's gables and parameters between their memo parts and one host memo block.
 * Reading runs from LoadFrom to LoadMemo, which picks the source: the store given, else the
 * drawing's memo, else the library part's defaults. Writing runs through StoreMemo, which fills a
 * fresh block and reports in mask which handles it holds.
 */
#include "framework/elements/ComponentElem.h"

#include <cstring>
#include <memory>

#include "framework/model/drawings/Drawing.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/MemoRecords.h"

namespace morvanix {

ComponentElem::ComponentElem(const ElementRove& rove, const ComponentRove& component)
	: Element(rove), component(component)
{
}

ComponentElem::ComponentElem(const ComponentElem& other)
	: Element(other), ComponentParameterMemo(other), GableMemo(other), component(other.component)
{
}

ComponentElem::~ComponentElem() = default;

bool ComponentElem::SetComponent(const ComponentRove& part, bool, bool)
{
	component = part;
	return true;
}

void ComponentElem::LoadMemo(UInt32 mask, ElementMemoStore*& store)
{
	// GableMemo::HasData answers false in every state, so gables are asked for on each call: a
	// mask of 0 becomes at least 2.
	if (!GableMemo::IsLoaded() || !GableMemo::HasData())
		mask |= GableMask;
	if (!ComponentParameterMemo::IsLoaded() || !ComponentParameterMemo::HasData())
		mask |= ParameterMask;
	if (store == nullptr) {
		if (Drawing* drawing = GetDrawing()) {
			std::unique_ptr<ElementMemoRecord> memo(drawing->GetElementMemo(rove, mask));
			if (memo != nullptr) {
				store = new ElementMemoStore;
				// The handles move into the store's own block, which frees them.
				*store->GetMemo() = *memo;
			}
		}
	}
	if (store == nullptr && (mask & ParameterMask) != 0) {
		store = new ElementMemoStore;
		LoadLibraryDefaults(*store, false);
	}
	if (store == nullptr) {
		if ((mask & GableMask) != 0)
			GableMemo::SetLoaded(true);
		if ((mask & ParameterMask) != 0)
			ComponentParameterMemo::SetLoaded(true);
		return;
	}
	if ((mask & GableMask) != 0)
		GableMemo::Load(*store);
	if ((mask & ParameterMask) != 0)
		ComponentParameterMemo::Load(*store);
}

void ComponentElem::LoadFrom(UInt32 mask, MemoStore*& temporary)
{
	// Starts from null whatever temporary holds. The caller's pointer changes only after LoadMemo
	// returns; a throw frees the store made so far.
	ElementMemoStore* store = nullptr;
	try {
		LoadMemo(mask, store);
	} catch (...) {
		delete store;
		throw;
	}
	temporary = store;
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
	// The block and its handles go to the caller.
	store.SetShared(true);
	// The block was zeroed, so a null handle means nothing was written: an empty parameter list
	// can give a valid block with mask 0.
	if (block->fields[MemoField(ParameterMemoByte)] != nullptr)
		mask |= ParameterMask;
	if (block->fields[MemoField(GableMemoByte)] != nullptr)
		mask |= GableMask;
	return block.release();
}

}  // namespace morvanix
