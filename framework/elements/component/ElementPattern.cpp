#include "framework/elements/component/ElementPattern.h"

#include <cstring>
#include <memory>

#include "framework/model/drawings/Drawing.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "framework/model/memos/Memo.h"
#include "framework/model/memos/PolygonMemo.h"
#include "platform/api/MemoRecords.h"

namespace morvanix {

ElementRecord* ElementPattern::NewHostRecord(const Element& element, const ElementRecord& embedded,
											 PolygonMemo* polygon)
{
	std::unique_ptr<ElementRecord> made(new ElementRecord);
	std::memcpy(static_cast<void*>(made.get()), &embedded, sizeof embedded);
	element.GetRove().GetElemHeadPart(made->head);
	if (polygon != nullptr)
		polygon->Read(*made);
	return made.release();
}

void ElementPattern::LoadMemo(Element& element, UInt32 mask, ElementMemoStore*& store, Parts parts)
{
	if (!Element::creatingFromMemo) {
		for (const Part& part : parts) {
			if (!part.memo->IsLoaded() || !part.memo->HasData())
				mask |= part.bit;
		}
	}
	if (store == nullptr) {
		if (Drawing* drawing = element.GetDrawing()) {
			std::unique_ptr<ElementMemoRecord> memo(drawing->GetElementMemo(element.GetRove(), mask));
			if (memo != nullptr) {
				store = new ElementMemoStore;
				// The handles move into the store's own block, which frees them.
				*store->GetMemo() = *memo;
			}
		}
	}
	if (store == nullptr) {
		// Nothing to read: the parts count as loaded, so they are not asked for again.
		for (const Part& part : parts) {
			if ((mask & part.bit) != 0)
				part.memo->SetLoaded(true);
		}
		return;
	}
	for (const Part& part : parts) {
		if ((mask & part.bit) != 0)
			part.memo->Load(*store);
	}
}

ElementMemoRecord* ElementPattern::StoreMemo(UInt32& mask, Parts parts)
{
	mask = 0;
	std::unique_ptr<ElementMemoRecord> block(new ElementMemoRecord);
	std::memset(static_cast<void*>(block.get()), 0, sizeof *block);
	ElementMemoStore store(block.get());
	UInt32 written = 0;
	for (const Part& part : parts) {
		if (!part.memo->Store(store))
			return nullptr;
		if (part.memo->HasData())
			written |= part.bit;
	}
	// The block and its handles go to the caller.
	store.SetShared(true);
	mask = written;
	return block.release();
}

}  // namespace morvanix
