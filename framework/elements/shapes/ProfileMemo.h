// The memo part of a profiled element: its profile polygon, held in memory only (the host memo
// carries none of it), and its own polygon counts.
#pragma once

#include "framework/model/memos/PolygonMemo.h"

namespace morvanix {

class ProfileMemo : public PolygonMemo {
public:
	static constexpr UInt32 MemoMask = 0xEFFFFFFF;

	ProfileMemo() = default;
	// The copy owns a copy of the profile polygon.
	ProfileMemo(const ProfileMemo& other);
	ProfileMemo& operator=(const ProfileMemo& other);
	~ProfileMemo() override;

	// True without a profile polygon; else the polygon's own check.
	bool HasData() const override;
	// Writes nothing; answers HasData.
	bool Store(MemoStore& store) override;
	// Reads nothing; the part counts as not loaded.
	void Load(MemoStore& store) override;
	UInt32 GetMaskBit() const override { return MemoMask; }
	PolygonCounts GetStoredCounts(MemoStore&) override { return ownCounts; }
	PolygonCounts* GetCounts() override { return &ownCounts; }

	// Takes the polygon (the held one deleted unless it is that one); the part counts as loaded.
	virtual void AdoptProfilePolygon(CadPolygon* polygon);
	// Holds a copy of the polygon instead.
	virtual void SetProfilePolygon(const CadPolygon& polygon);

	// After EnsureLoaded; owned by the memo, null when none.
	CadPolygon* GetProfilePolygon();
	const CadPolygon* GetProfilePolygon() const;

private:
	CadPolygon* profile = nullptr;
	PolygonCounts ownCounts;
};

}  // namespace morvanix
