// The memo part of a profiled element: its profile polygon, read from and written to the host
// memo's polygon fields (part 0x1) by the polygon part it is. The profiled element's record keeps
// no polygon counts: they are taken from the handles.
#pragma once

#include "framework/model/memos/PolygonMemo.h"

namespace morvanix {

class ProfileMemo : public PolygonMemo {
public:
	static constexpr UInt32 MemoMask = 0x1;

	ProfileMemo() = default;
	// The copy holds a copy of the profile polygon.
	ProfileMemo(const ProfileMemo& other) = default;
	ProfileMemo& operator=(const ProfileMemo& other) = default;
	~ProfileMemo() override = default;

	// True without a profile polygon (a profile may have none); else the polygon's own check.
	bool HasData() const override;
	// The polygon into the store's polygon handles; nothing, and true, without one.
	bool Store(MemoStore& store) override;
	// The polygon from the store's polygon handles; a store without them leaves none. The part
	// counts as loaded either way.
	void Load(MemoStore& store) override;
	UInt32 GetMaskBit() const override { return MemoMask; }
	// From the sizes of the store's coordinate, contour-end and arc handles.
	PolygonCounts GetStoredCounts(MemoStore& store) override;

	// Takes the polygon (the held one deleted unless it is that one); the part counts as loaded.
	virtual void AdoptProfilePolygon(CadPolygon* polygon);
	// Holds a copy of the polygon instead.
	virtual void SetProfilePolygon(const CadPolygon& polygon);

	// After EnsureLoaded; owned by the memo, null when none.
	CadPolygon* GetProfilePolygon();
	const CadPolygon* GetProfilePolygon() const;
};

}  // namespace morvanix
