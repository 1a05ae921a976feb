// The wrapper of a host fill (element type 18): three pens (contour, roles 5 and 7), fill, line
// type, hatch flag, ID and a text note of its record; its closed shape with holes is the polygon
// part of its memo.
#pragma once

#include "framework/model/elements/Element.h"
#include "framework/model/memos/PolygonMemo.h"
#include "platform/api/DraftingRecords.h"

namespace morvanix {

class Hatch : public Element, public PolygonMemo {
public:
	static constexpr UInt8 TypeID = 18;

	// A new hatch of the host's defaults holding the polygon, closed (taken; null for none).
	explicit Hatch(CadPolygon* polygon = nullptr);
	Hatch(const ElementRecord& record, const ElementRove& rove);
	Hatch(const Hatch& other);
	~Hatch() override;

	static Element* Create(const ElementRecord& record, const ElementRove& rove);

	Element* Clone() const override { return new Hatch(*this); }
	String GetID() const override;
	// Cut to 15 bytes of whole characters and the terminator.
	void SetID(const String& id) override;
	// The host's measured values at bytes 0, 16 and 24 of the fill's quantity record.
	double GetSurfaceArea() override;
	double GetMeasure22() const override;
	double GetMeasure24() const override;
	// The contours of the polygon: the outline and each hole; 0 without a polygon.
	Int32 GetHoleCount() const override;
	// Roles 0 and 1: the contour pen; 5 and 7 their pens; role 0 writes all three.
	Pen GetPen(Int32 role) const override;
	LineStyle GetLineStyle(Int32 role) const override;
	// Roles 0 and 1 with a fill: a new Fill (the caller's).
	Pattern* GetComposite(Int32 role) const override;
	TextStyle* GetTextStyle(Int32 role) const override;
	void SetPen(const Pen& pen, Int32 role) override;
	// Roles 0 and 1, a fill of index 1 or more only (the field holds no composite).
	void SetComposite(const Pattern& pattern, Int32 role) override;
	void SetLineStyle(const LineStyle& style, Int32 role) override;
	void SetTextStyle(const TextStyle& style, Int32 role, Int32 first, Int32 second) override;
	CadPolygon* GetPolygon() const override;
	ElementRecord* NewHostRecord() const override;
	void LoadMemo(UInt32 mask, ElementMemoStore*& store) override;
	ElementMemoRecord* StoreMemo(UInt32& mask) override;
	const ElementRecord& GetHostRecord() const override { return record; }
	ElementRecord& GetHostRecord() override { return record; }

	// A hatch's polygon is always closed.
	void SetPolygon(CadPolygon* polygon) override;
	void NewPolygon(const CadPolygon& polygon) override;
	void LoadFrom(UInt32 mask, MemoStore*& temporary) override;
	PolygonCounts GetStoredCounts(MemoStore& store) override;
	PolygonCounts* RecordCounts(ElementRecord& record) override;

	virtual bool GetHatchFlag() const { return HatchRecord().hatchFlag != 0; }
	virtual double GetMeasureA() const { return 0.0; }
	virtual bool SetHatchFlag(bool on);
	virtual void SetMeasureA(double) {}
	// The host's defaults, memo flag set.
	virtual void LoadDefaults();

	const HatchElementRecord& HatchRecord() const { return reinterpret_cast<const HatchElementRecord&>(record); }
	HatchElementRecord& HatchRecord() { return reinterpret_cast<HatchElementRecord&>(record); }

private:
	ElementRecord record;
};

}  // namespace morvanix
