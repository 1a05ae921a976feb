// The wrapper of a host slab (element type 8): the first 328 bytes of its record and its outline,
// a closed polygon with holes read from and written to the element memo's polygon part. Its
// reference point is the outline's first vertex; moving it moves the outline.
#pragma once

#include "framework/elements/ifc/IFCMemo.h"
#include "framework/model/elements/Element.h"
#include "framework/model/memos/PolygonMemo.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/SlabRecords.h"

namespace morvanix {

class Slab : public Element, public PolygonMemo, public IFCMemo {
public:
	static constexpr UInt8 TypeID = 8;

	// A new element of the host tool's default settings, not placed.
	Slab();
	Slab(const ElementRecord& record, const ElementRove& rove);
	Slab(const Slab& other);
	~Slab() override;

	// A Slab for a record of type 8, null otherwise.
	static Element* Create(const ElementRecord& record, const ElementRove& rove);

	Element* Clone() const override { return new Slab(*this); }
	String GetID() const override;
	void SetID(const String& id) override;
	double GetMeasure13() const override { return GetQuantity81(); }
	double GetMeasure14() const override { return GetQuantity82(); }
	double GetMeasure15() const override { return GetQuantity83(); }
	double GetMeasure17() const override;
	double GetMeasure18() const override;
	double GetMeasure22() const override;
	double GetMeasure24() const override;
	Int32 GetHoleCount() const override;
	Pen GetPen(Int32 role) const override;
	LineStyle GetLineStyle(Int32 role) const override;
	Finish GetFinish(Int32 role) const override;
	Pattern* GetComposite(Int32 role) const override;
	void SetPen(const Pen& pen, Int32 role) override;
	// Roles 0 and 3, a pattern of index 1 or more: its signed structure index (a composite's negated).
	void SetComposite(const Pattern& pattern, Int32 role) override;
	void SetLineStyle(const LineStyle& style, Int32 role) override;
	void SetFinish(const Finish& finish, Int32 role) override;
	CadPoint GetReferencePoint() const override;
	double GetBottomLevel(bool absolute) const override;
	double GetLength() override { return GetPerimeter(); }
	double GetPerimeter() const override;
	CadPolygon* GetPolygon() const override;
	void SetFrom(const CadPoint& point) override;
	void SetElevation(double level, bool absolute) override;
	ElementRecord* NewHostRecord() const override;
	void LoadMemo(UInt32 mask, ElementMemoStore*& store) override;
	ElementMemoRecord* StoreMemo(UInt32& mask) override;
	const ElementRecord& GetHostRecord() const override { return record; }
	ElementRecord& GetHostRecord() override { return record; }

	// The outline is always closed.
	void SetPolygon(CadPolygon* polygon) override;
	void LoadFrom(UInt32 mask, MemoStore*& temporary) override;
	PolygonCounts GetStoredCounts(MemoStore& store) override;
	PolygonCounts* RecordCounts(ElementRecord& record) override;

	virtual bool GetFlagA() const { return SlabRecord().flagA != 0; }
	virtual bool GetFlagB() const { return SlabRecord().flagB != 0; }
	virtual bool HasAllSurfaceFlags(Int32 side) const;
	virtual bool GetSurfaceFlag2(Int32 side) const;
	virtual bool GetSurfaceFlag3(Int32 side) const;
	virtual void SetFlagA(bool on) { SlabRecord().flagA = on ? 1 : 0; }
	virtual void SetFlagB(bool on) { SlabRecord().flagB = on ? 1 : 0; }
	virtual void SetSurfaceFlags(bool value, Int32 side);
	virtual void SetSurfaceFlag2(bool value, Int32 side);
	virtual void SetSurfaceFlag3(bool value, Int32 side);
	virtual double GetQuantity81() const;
	virtual double GetQuantity82() const;
	virtual double GetQuantity83() const;
	virtual double GetQuantity84() const;
	virtual double GetQuantity85() const;
	virtual double GetQuantity86() const;
	virtual double GetMeasureA() const { return SlabRecord().measureA; }
	virtual void SetMeasureA(double value) { SlabRecord().measureA = value; }
	// Reloads the 328 bytes from the host; the outline stays.
	virtual bool Refresh();

	const SlabElementRecord& SlabRecord() const { return reinterpret_cast<const SlabElementRecord&>(record); }
	SlabElementRecord& SlabRecord() { return reinterpret_cast<SlabElementRecord&>(record); }

private:
	CadPolygon* Outline() const;

	ElementRecord record;
};

}  // namespace morvanix
