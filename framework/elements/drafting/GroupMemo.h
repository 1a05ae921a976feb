// The memo part of a group: the host memo's group handle (byte 56), owned.
#pragma once

#include "framework/model/memos/Memo.h"

namespace morvanix {

class GroupMemo : public Memo {
public:
	static constexpr UInt32 MemoMask = 0xEFFFFFFFu;

	GroupMemo() = default;
	// Duplicates the handle.
	GroupMemo(const GroupMemo& other);
	GroupMemo& operator=(const GroupMemo&) = delete;
	~GroupMemo() override;

	bool HasData() const override { return true; }
	// A duplicate of the held handle into the store; true.
	bool Store(MemoStore& store) override;
	// A duplicate of the store's group handle, or none; true.
	void Load(MemoStore& store) override;

	GSHandle GetHandle();
	// Takes the handle (the held one freed); the part counts as loaded.
	void SetHandle(GSHandle handle);
	bool HoldsHandle() const { return handle != nullptr; }

private:
	GSHandle handle = nullptr;
};

}  // namespace morvanix
