// The host's multi-plane roof (element type 9, kind 1): a Shelter whose planes the host derives
// from a pivot polygon, held in a memo part of its own. On first asking for its planes it has the
// host decompose it into single-plane roofs, which it keeps.
#pragma once

#include "framework/elements/roofs/Roof.h"
#include "framework/elements/roofs/Shelter.h"
#include "framework/geometry/basics/Vector.h"
#include "framework/model/memos/PolygonMemo.h"
#include "platform/api/DecomposerRecords.h"

namespace morvanix {

class PolyRoof : public Shelter {
public:
	static constexpr Int32 Kind = 1;
	static constexpr UInt32 PivotMask = 0x80000000;

	// The pivot polygon: the pivot handles of the memo (bytes 148-164: coordinates, contour ends,
	// arcs, vertex ids, one 28-byte pivot record per coordinate), no per-vertex z. Its counts are
	// the ones the roof's record held when it was made.
	class PivotPolygon : public PolygonMemo {
	public:
		static constexpr Int32 RecordsGet = 85, RecordsAddress = 86;

		PivotPolygon(PolyRoof& owner, const PolygonCounts& counts);
		PivotPolygon(PolyRoof& owner, const PivotPolygon& other);

		UInt32 GetMaskBit() const override { return PivotMask; }
		void LoadFrom(UInt32 mask, MemoStore*& temporary) override;
		PolygonCounts GetStoredCounts(MemoStore&) override { return recordCounts; }
		PolygonCounts* RecordCounts(ElementRecord& record) override;
		const PolygonSlots& GetSlots() const override;
		void Load(MemoStore& store) override;
		// PivotPoints when the store has pivot records (a record beyond the handle reads zero).
		PolyPoint* MakeVertex(const CadPoint& point, Int32 id, double angle, Int32 k) const override;
		// Zero-filled pivot records when any vertex is a PivotPoint.
		bool PrepareStore(MemoStore& store, PolygonCounts& counts) override;
		void FinishStore(const PolyPoint& vertex, MemoStore& store, Int32 k) override;

	private:
		PolyRoof& owner;
		PolygonCounts recordCounts;
		// Only while Load runs.
		GSHandle records = nullptr;
		Int64 recordCount = 0;
	};

	// The roofs of a decomposition, owned.
	class RoofList : public Vector<Roof> {};

	PolyRoof(const ElementRecord& record, const ElementRove& rove);
	// The host tool's default roof.
	PolyRoof();
	// The pivot polygon copied; the roofs are not: the copy decomposes itself again.
	PolyRoof(const PolyRoof& other);
	~PolyRoof() override;

	// A PolyRoof for a record of type 9 and kind 1, its link of variation 0; null otherwise.
	static Element* Create(const ElementRecord& record, const ElementRove& rove);

	PolyRoof* Clone() const override { return new PolyRoof(*this); }
	// A zeroed record holding the roof's 400 bytes, its head from the link, both polygons' counts.
	ElementRecord* NewHostRecord() const override;
	// The roof polygon, then the pivot polygon.
	void LoadMemo(UInt32 mask, ElementMemoStore*& store) override;
	// Both polygons' parts in one new memo block (their bits in mask); null without either.
	ElementMemoRecord* StoreMemo(UInt32& mask) override;
	UInt32 GetPlaneCount() override;
	Shelter* GetPlane(UInt32 index) override;
	// The mean slope of the planes; 0.0 without planes.
	double GetSlopeAngle() override;

	// Owned by the pivot memo; null without one.
	virtual CadPolygon* GetPivotPolygon();
	// The pivot memo takes the polygon.
	virtual void SetPivotPolygon(CadPolygon* polygon);
	virtual bool LoadDefaults();
	// Decomposes the roof once; true when that gave at least one plane.
	virtual bool Convert();

	const PolyRoofElementRecord& PolyRecord() const
	{
		return reinterpret_cast<const PolyRoofElementRecord&>(record);
	}
	PolyRoofElementRecord& PolyRecord() { return reinterpret_cast<PolyRoofElementRecord&>(record); }
	PivotPolygon* GetPivotMemo() { return pivot; }

private:
	PolygonCounts PivotCountsOfRecord() const;

	PivotPolygon* pivot = nullptr;
	RoofList* roofs = nullptr;
};

// Collects the single-plane roofs the host generates into the list, linked in the drawing.
class PolyRoofConverter : public API_ElementDecomposerInterface {
public:
	PolyRoofConverter(PolyRoof::RoofList& list, Drawing* drawing) : list(list), drawing(drawing) {}
	~PolyRoofConverter() override = default;

	// Roof parts become Roofs read from their record and memo; other parts are passed over.
	GSErrCode GeneratePartElement(const GS::Guid& elementId, const GS::Guid& partId, const ElementRecord& record,
								  ElementMemoRecord* memo) override;

private:
	PolyRoof::RoofList& list;
	Drawing* drawing;
};

}  // namespace morvanix
