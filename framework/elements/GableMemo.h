// The memo part of an element's gables (memo bit 2). It carries no gables yet: it writes nothing
// and counts as loaded once asked to read. Its owner supplies LoadFrom.
#pragma once

#include "framework/model/memos/Memo.h"

namespace morvanix {

class GableMemo : public Memo {
public:
	static constexpr UInt32 MemoMask = 2;

	GableMemo() = default;
	GableMemo(const GableMemo& other) = default;
	GableMemo& operator=(const GableMemo& other) = default;
	~GableMemo() override = default;

	bool HasData() const override { return false; }
	// Nothing to write, which succeeds.
	bool Store(MemoStore& store) override;
	void Load(MemoStore& store) override;
};

}  // namespace morvanix
