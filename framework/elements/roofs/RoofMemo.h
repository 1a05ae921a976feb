// The memo part of a roof's polygon: the polygon part's outline plus three per-vertex arrays of
// the host memo (edge records, roof values, materials), each with one entry per coordinate and
// entry 0 unused. Vertices that carry them are RoofPoints.
#pragma once

#include "framework/model/memos/PolygonMemo.h"
#include "platform/api/RoofRecords.h"

namespace morvanix {

class RoofMemo : public PolygonMemo {
public:
	static constexpr UInt32 MemoMask = 0x60000009;
	static constexpr UInt32 PolygonBit = 0x1;
	static constexpr UInt32 EdgeBit = 0x8;
	static constexpr UInt32 ValueBit = 0x20000000;
	static constexpr UInt32 MaterialBit = 0x40000000;
	// The store slots of the arrays (element memo bytes 108, 112 and 116).
	static constexpr Int32 EdgesGet = 69, EdgesAddress = 70;
	static constexpr Int32 ValuesGet = 71, ValuesAddress = 72;
	static constexpr Int32 MaterialsGet = 73, MaterialsAddress = 74;

	RoofMemo() = default;
	RoofMemo(const RoofMemo& other);
	RoofMemo& operator=(const RoofMemo& other);

	UInt32 GetMaskBit() const override { return MemoMask; }
	// The outline with the arrays that the store holds; an entry beyond a short array reads 0.
	void Load(MemoStore& store) override;
	// RoofPoints when the store has any of the arrays, else plain vertices.
	PolyPoint* MakeVertex(const CadPoint& point, Int32 id, double angle, Int32 k) const override;
	// New zero-filled arrays for the counts: edge records when any vertex is a RoofPoint, materials
	// and roof values when one of them has one.
	bool PrepareStore(MemoStore& store, PolygonCounts& counts) override;
	// A RoofPoint's record, value and material into entry k; other vertices leave zeros.
	void FinishStore(const PolyPoint& vertex, MemoStore& store, Int32 k) override;

	// The bits of the parts a store holds after this memo wrote into it.
	static UInt32 WrittenParts(const MemoStore& store);

private:
	struct Arrays {
		GSHandle handles[3] = {nullptr, nullptr, nullptr};
		const RoofEdgeRecord* edges = nullptr;
		const Int32* values = nullptr;
		const Int16* materials = nullptr;
		Int64 edgeCount = 0;
		Int64 valueCount = 0;
		Int64 materialCount = 0;
	};
	void Release();

	// Only while Load runs.
	Arrays reading;
};

}  // namespace morvanix
