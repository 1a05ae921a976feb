// A polygon memo that carries the counts of the host polygon it reads, for polygon data that
// comes with its counts rather than from an element (a host primitive's polygon).
#pragma once

#include "framework/model/memos/PolygonMemo.h"

namespace morvanix {

class PolygonConstructor : public PolygonMemo {
public:
	explicit PolygonConstructor(const PolygonCounts& counts) : ownCounts(counts) {}

	// There is no element to load from: loads nothing.
	void LoadFrom(UInt32 mask, MemoStore*& temporary) override;
	// Its own counts.
	PolygonCounts GetStoredCounts(MemoStore& store) override;

private:
	PolygonCounts ownCounts;
};

}  // namespace morvanix
