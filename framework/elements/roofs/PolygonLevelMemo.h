// The outline part of a mesh: the polygon part with the per-vertex level (z) part beside it
// (memo bits 0x1 and 0x10). Its outlines are always closed.
#pragma once

#include "framework/model/memos/PolygonMemo.h"

namespace morvanix {

class PolygonLevelMemo : public PolygonMemo {
public:
	static constexpr UInt32 MemoMask = 0x11;

	UInt32 GetMaskBit() const override { return MemoMask; }
	// An empty level handle first, so that the outline's z values are written beside it.
	bool Store(MemoStore& store) override;
	void SetPolygon(CadPolygon* polygon) override;
};

}  // namespace morvanix
