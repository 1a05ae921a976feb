// The one design of a curtain wall's five part memos: the host memo holds each kind of part as a
// pointer block of whole part records (its size counts them); the memo turns that block into a
// list of part wrappers and back. The holding element supplies LoadFrom and GetElementRove; one
// override of each in the element serves all its memo parts.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>

#include "framework/core/memory/Memory.h"
#include "framework/elements/curtainwall/PartList.h"
#include "framework/model/elements/ElementRove.h"
#include "framework/model/memos/MemoStore.h"
#include "framework/model/memos/Memo.h"
#include "platform/api/ElementRecords.h"

namespace morvanix {

// W: the part wrapper (its Record, RecordSize); List: its list class; Bit: the memo-part bit;
// GetSlot, AddressSlot: the store's slots of the part's block.
template <class W, class List, UInt32 Bit, Int32 GetSlot, Int32 AddressSlot>
class CurtainWallPartMemo : public Memo {
public:
	static constexpr UInt32 MemoMask = Bit;

	CurtainWallPartMemo() = default;
	// A new list of clones of the other's wrappers; a clone that is not a W is deleted and its entry
	// left empty.
	CurtainWallPartMemo(const CurtainWallPartMemo& other) : Memo(other)
	{
		if (other.list == nullptr)
			return;
		std::unique_ptr<List> copy(new List);
		copy->Reserve(other.list->GetCount());
		for (std::size_t i = 0; i < other.list->GetCount(); ++i) {
			const W* source = other.list->GetAt(i);
			if (source == nullptr) {
				copy->Add(nullptr);
				continue;
			}
			Element* clone = source->Clone();
			W* kept = dynamic_cast<W*>(clone);
			if (kept == nullptr)
				delete clone;
			copy->Add(kept);
		}
		list = copy.release();
	}
	CurtainWallPartMemo& operator=(const CurtainWallPartMemo&) = delete;
	~CurtainWallPartMemo() override { delete list; }

	// Loaded parts always count as data, so they are not asked for again.
	bool HasData() const override { return true; }
	// A new block of the wrappers' part records into the store; none for an empty or absent list.
	// False when the list holds wrappers but no block could be made (an empty entry or a wrapper
	// without a record).
	bool Store(MemoStore& store) override
	{
		EnsureLoaded(Bit);
		GSPtr block = nullptr;
		const std::size_t count = list != nullptr ? list->GetCount() : 0;
		if (count > 0) {
			block = MemAllocPtr(static_cast<GSSize>(count) * static_cast<GSSize>(W::RecordSize));
			for (std::size_t i = 0; i < count && block != nullptr; ++i) {
				const W* part = list->GetAt(i);
				std::unique_ptr<ElementRecord> made(part != nullptr ? part->NewHostRecord() : nullptr);
				if (made == nullptr) {
					MemFreePtr(block);
					break;
				}
				std::memcpy(block + i * W::RecordSize, made.get(), W::RecordSize);
			}
		}
		GSHandle* field = store.Address(AddressSlot);
		GSPtr old = reinterpret_cast<GSPtr>(*field);
		MemFreePtr(old);
		*field = reinterpret_cast<GSHandle>(block);
		return count == 0 || block != nullptr;
	}
	// Rebuilds the list from the store's block: floor(size / record size) wrappers, the rest of the
	// block ignored. The part counts as loaded.
	void Load(MemoStore& store) override
	{
		if (list == nullptr)
			list = new List;
		else
			list->Clear();
		const GSPtr block = reinterpret_cast<GSPtr>(store.Get(GetSlot));
		const Drawing* drawing = GetElementRove().GetDrawing();
		if (block != nullptr) {
			const std::size_t count = static_cast<std::size_t>(MemPtrSize(block)) / W::RecordSize;
			list->Reserve(count);
			for (std::size_t i = 0; i < count; ++i) {
				const auto* source = reinterpret_cast<const typename W::Record*>(block + i * W::RecordSize);
				list->Add(new W(*source, drawing));
			}
		}
		SetLoaded(true);
	}
	// The link of the element holding the part.
	virtual const ElementRove& GetElementRove() const = 0;
	virtual UInt32 GetMaskBit() const { return Bit; }

	// After making sure the part is loaded: the number of wrappers, 0 without a list.
	std::size_t GetCount()
	{
		EnsureLoaded(Bit);
		return list != nullptr ? list->GetCount() : 0;
	}
	// After making sure the part is loaded: the wrapper at the index (the list's); null when it
	// could not be loaded or the list is empty; std::out_of_range past the end.
	W* GetAt(std::size_t index)
	{
		if (!EnsureLoaded(Bit) || list == nullptr || list->GetCount() == 0)
			return nullptr;
		return list->GetAt(index);
	}
	// The list itself (null before the first load).
	List* GetList() const { return list; }

private:
	List* list = nullptr;
};

}  // namespace morvanix
