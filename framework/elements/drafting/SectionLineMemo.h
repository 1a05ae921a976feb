// The memo part of a section or elevation marker's cut line: one open polygon, owned. The host
// memo keeps its points as x, y pairs of doubles from entry 0 (byte 96); the owner's record keeps
// how many there are.
#pragma once

#include "framework/model/memos/Memo.h"

namespace morvanix {

class CadPolygon;

class SectionLineMemo : public Memo {
public:
	static constexpr UInt32 MemoMask = 1;
	// The bit a written cut line adds to the memo-part mask when the memo is handed to the host.
	static constexpr UInt32 StoredMask = 0x8000;

	SectionLineMemo() = default;
	// Copies the polygon.
	SectionLineMemo(const SectionLineMemo& other);
	SectionLineMemo& operator=(const SectionLineMemo&) = delete;
	~SectionLineMemo() override;

	// A cut line of at least two points.
	bool HasData() const override;
	// The points into a new coordinate handle of the store (the part loaded first); false, nothing
	// written, without a cut line.
	bool Store(MemoStore& store) override;
	// The owner's count of points, read from the store's handle as far as it reaches; fewer than 2
	// points make no cut line.
	void Load(MemoStore& store) override;

	// The cut line after loading; null for none.
	CadPolygon* GetCutLine();
	// Takes the polygon (the held one deleted unless it is that one); the part counts as loaded.
	void SetCutLine(CadPolygon* polygon);
	// {points, 1, 0, 0} of the loaded cut line; all 0 without.
	void GetCounts(Int32 (&counts)[4]);

protected:
	// The number of points the owner's record names.
	virtual Int32 GetStoredPointCount() const = 0;
	const CadPolygon* HeldLine() const { return line; }

private:
	CadPolygon* line = nullptr;
};

}  // namespace morvanix
