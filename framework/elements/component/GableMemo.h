// The memo part of an element's gables (memo bit 2): the host's gable records as a list, read from
// and written to the memo's gable handle. Every getter first makes sure the gables are loaded, so
// that a wrapper's gables come from the host on first use. Its owner supplies LoadFrom.
#pragma once

#include <cstddef>

#include "framework/elements/component/GableList.h"
#include "framework/model/memos/Memo.h"

namespace morvanix {

class GableMemo : public Memo {
public:
	static constexpr UInt32 MemoMask = 2;
	// The memo store's slots of the gable handle (memo byte 20).
	static constexpr Int32 GablesGet = 11, GablesAddress = 12;

	GableMemo();
	// The loaded flag and a deep copy of the gables.
	GableMemo(const GableMemo& other);
	GableMemo& operator=(const GableMemo& other);
	~GableMemo() override;

	// Gables count as data even when there are none, so a loaded part is not asked again.
	bool HasData() const override { return true; }
	// Reads the gables not yet read, then writes them all into a new gable handle; true when there
	// were none or all were written.
	bool Store(MemoStore& store) override;
	// The gables of the store's gable handle (floor(size / 88) of them; none without a handle).
	void Load(MemoStore& store) override;
	UInt32 GetMemoMask() const { return MemoMask; }

	std::size_t GetGableCount();
	// Null when the gables could not be loaded or there are none; std::out_of_range past the end.
	Gable* GetGable(std::size_t index);
	// Each takes the gable: in the place of the one at the index, else appended.
	void SetGable(Gable* gable, std::size_t index);
	// Each takes the gable: before the one at the index, else appended.
	void InsertGable(Gable* gable, std::size_t index);
	void RemoveGable(std::size_t index);
	void ClearGables();

private:
	GableList* gables;
};

}  // namespace morvanix
