// The contour of a curtain-wall segment: a polygon memo whose handles are not the memo's ordinary
// polygon fields but the four of its separate segment-contour record (the pointer block at memo
// byte 124: a 16-byte header with the counts, then the coordinates, contour-end, arc and
// vertex-id handles). Its own memo-part bit is 0x00400000.
#pragma once

#include "framework/model/memos/PolygonMemo.h"

struct ElementMemoBlock124;

namespace morvanix {

class CurtainWallSegmentContour : public PolygonMemo {
public:
	static constexpr UInt32 MemoMask = 0x00400000;
	// The store's slots of the segment-contour record.
	static constexpr Int32 ContourGet = 57, ContourAddress = 58;

	// Marks the polygon closed first.
	void SetPolygon(CadPolygon* polygon) override;
	UInt32 GetMaskBit() const override { return MemoMask; }
	// The contour record's header; zeros without one.
	PolygonCounts GetStoredCounts(MemoStore& store) override;
	// Makes the contour record and writes the counts into its header.
	bool PrepareStore(MemoStore& store, PolygonCounts& counts) override;
	// New handles in the contour record (a replaced one freed; no arc handle without arcs), then
	// LockHandles, whose answer it gives.
	bool AllocateHandles(MemoStore& store, const PolygonCounts& counts, PolygonData& data) override;
	// Locks the contour record's handles; false for fewer than one coordinate or contour, no record,
	// a missing coordinate or contour-end handle, arcs without an arc handle, or a handle smaller
	// than the counts need.
	bool LockHandles(MemoStore& store, const PolygonCounts& counts, PolygonData& data) override;
	void UnlockHandles(MemoStore& store) override;

	// The header of the store's contour record (16 zero bytes without a store or a record).
	static PolygonCounts ContourHeader(MemoStore* store);
	// The store's contour record; null when it has none.
	static ElementMemoBlock124* ContourRecord(MemoStore& store);
};

}  // namespace morvanix
