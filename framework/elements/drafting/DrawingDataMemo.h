// The memo part of a placed drawing's data: one pointer block of the host memo (byte 76), owned.
#pragma once

#include "framework/model/memos/Memo.h"

namespace morvanix {

class DrawingDataMemo : public Memo {
public:
	static constexpr UInt32 MemoMask = 0x800;

	DrawingDataMemo() = default;
	// Duplicates the block.
	DrawingDataMemo(const DrawingDataMemo& other);
	DrawingDataMemo& operator=(const DrawingDataMemo&) = delete;
	~DrawingDataMemo() override;

	// Always: an empty part is still a part to write.
	bool HasData() const override { return true; }
	// A duplicate of the held block into the store; true.
	bool Store(MemoStore& store) override;
	// A duplicate of the store's block, or none; true.
	void Load(MemoStore& store) override;

	// The held block after loading; null for none.
	GSPtr GetData();
	// Takes the block (the held one freed); the part counts as loaded.
	void SetData(GSPtr block);
	bool HoldsData() const { return data != nullptr; }

private:
	GSPtr data = nullptr;
};

}  // namespace morvanix
