// The wrapper of a host mesh (element type 10): the first 288 bytes of its record, its closed
// outline with per-vertex levels, and its level lines and level points.
#pragma once

#include "framework/elements/roofs/MeshMemo.h"
#include "framework/elements/roofs/PolygonLevelMemo.h"
#include "framework/model/elements/Element.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/SlabRecords.h"

namespace morvanix {

class Mesh : public Element, public PolygonLevelMemo, public MeshMemo {
public:
	static constexpr UInt8 TypeID = 10;

	// A new element of the host tool's default settings, not placed.
	Mesh();
	Mesh(const ElementRecord& record, const ElementRove& rove);
	Mesh(const Mesh& other);
	~Mesh() override;

	// A Mesh for a record of type 10, null otherwise.
	static Element* Create(const ElementRecord& record, const ElementRove& rove);

	Element* Clone() const override { return new Mesh(*this); }
	String GetID() const override;
	void SetID(const String& id) override;
	double GetMeasure13() const override;
	double GetMeasure14() const override;
	double GetMeasure15() const override;
	double GetMeasure17() const override;
	double GetMeasure22() const override;
	double GetMeasure24() const override;
	Int32 GetHoleCount() const override;
	Pen GetPen(Int32 role) const override;
	LineStyle GetLineStyle(Int32 role) const override;
	Finish GetFinish(Int32 role) const override;
	Pattern* GetComposite(Int32 role) const override;
	void SetPen(const Pen& pen, Int32 role) override;
	void SetComposite(const Pattern& pattern, Int32 role) override;
	void SetLineStyle(const LineStyle& style, Int32 role) override;
	void SetFinish(const Finish& finish, Int32 role) override;
	CadPoint GetReferencePoint() const override;
	double GetBottomLevel(bool absolute) const override;
	double GetLength() override { return GetWidth(); }
	CadPolygon* GetPolygon() const override;
	void SetFrom(const CadPoint& point) override;
	void SetElevation(double level, bool absolute) override;
	ElementRecord* NewHostRecord() const override;
	// The outline (with its levels) and the level lines and points.
	void LoadMemo(UInt32 mask, ElementMemoStore*& store) override;
	// Both parts in one new block; null when either cannot be written.
	ElementMemoRecord* StoreMemo(UInt32& mask) override;
	const ElementRecord& GetHostRecord() const override { return record; }
	ElementRecord& GetHostRecord() override { return record; }

	// Both memo parts load through the element.
	void LoadFrom(UInt32 mask, MemoStore*& temporary) override;
	PolygonCounts GetStoredCounts(MemoStore& store) override;
	PolygonCounts* RecordCounts(ElementRecord& record) override;

	virtual void SetFlagA(bool on) { MeshRecord().flagA = on ? 1 : 0; }
	virtual bool GetFlagA() const { return MeshRecord().flagA != 0; }
	virtual bool HasAllSurfaceFlags(Int32 side) const;
	virtual bool GetSurfaceFlag2(Int32 side) const;
	virtual bool GetSurfaceFlag3(Int32 side) const;
	virtual void SetSurfaceFlags(bool value, Int32 side);
	virtual void SetSurfaceFlag2(bool value, Int32 side);
	virtual void SetSurfaceFlag3(bool value, Int32 side);
	virtual double GetQuantity13Again() const { return GetMeasure13(); }
	virtual double GetQuantity14Again() const { return GetMeasure14(); }
	virtual double GetQuantity15Again() const { return GetMeasure15(); }
	// Reloads the 288 bytes from the host; the memo parts stay.
	virtual bool Refresh();
	// The record's closing 60 bytes.
	virtual UInt8* GetRecordTail() { return MeshRecord().tail; }
	virtual const UInt8* GetRecordTail() const { return MeshRecord().tail; }

	const MeshElementRecord& MeshRecord() const { return reinterpret_cast<const MeshElementRecord&>(record); }
	MeshElementRecord& MeshRecord() { return reinterpret_cast<MeshElementRecord&>(record); }

private:
	CadPolygon* Outline() const;

	ElementRecord record;
};

}  // namespace morvanix
