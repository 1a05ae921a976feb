// The level lines (ridges) and single level points of a mesh (memo bit 0x20): the host memo's
// level coordinate handle (32-byte records x, y, z, vertex id) and level end handle (the running
// record count after each line or point).
#pragma once

#include "framework/model/memos/Memo.h"

namespace morvanix {

class CadPolygon;
class PolyList;
class PolyPoint;

class MeshMemo : public Memo {
public:
	static constexpr UInt32 MemoMask = 0x20;
	static constexpr Int32 CoordinatesGet = 17, CoordinatesAddress = 18;
	static constexpr Int32 EndsGet = 19, EndsAddress = 20;

	MeshMemo() = default;
	// Deep copies of both.
	MeshMemo(const MeshMemo& other);
	MeshMemo& operator=(const MeshMemo& other);
	~MeshMemo() override;

	bool HasData() const override { return true; }
	// Both handles anew from the ridges, then the level points. The part is loaded first, so that
	// a part never read does not wipe the host's levels.
	bool Store(MemoStore& store) override;
	// The lines of the end handle: a line of more than one record is a ridge, one record a level
	// point. Reading stops at an end below the one before it or beyond the coordinate records.
	void Load(MemoStore& store) override;
	UInt32 GetMaskBit() const { return MemoMask; }

	Int32 GetLevelPointCount() const;
	// std::out_of_range outside the points.
	PolyPoint* GetLevelPoint(Int32 index) const;
	Int32 GetRidgeCount() const;
	CadPolygon* GetRidge(Int32 index) const;
	// Takes the polygon in place of the ridge's; std::out_of_range for null or a bad index (the
	// polygon is then the caller's).
	void SetRidge(CadPolygon* polygon, Int32 index);
	void RemoveRidge(Int32 index);
	// Take the vertex or polygon; null does nothing.
	void AddLevelPoint(PolyPoint* point);
	void AddRidge(CadPolygon* polygon);

private:
	void Clear();

	PolyList* ridges = nullptr;
	CadPolygon* levelPoints = nullptr;
};

}  // namespace morvanix
