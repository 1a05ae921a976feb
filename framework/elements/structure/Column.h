// The wrapper of a host column (element type 2): the first 336 bytes of its host record. It stands
// at its origin with a core width and depth inside a veneer, turned by two angles, square or
// circular, and builds its own cross-section from these.
#pragma once

#include <memory>

#include "framework/elements/component/GableMemo.h"
#include "framework/elements/ifc/IFCMemo.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/polygons/PolyEdge.h"
#include "framework/model/elements/Element.h"
#include "platform/api/ColumnRecords.h"
#include "platform/api/ElementRecords.h"

namespace morvanix {

class Column : public Element, public GableMemo, public IFCMemo {
public:
	static constexpr UInt8 TypeID = 2;

	// From the host's default column settings.
	Column();
	Column(const ElementRecord& record, const ElementRove& rove);
	// Gables, IFC data and record; the cross-section is built again when first needed.
	Column(const Column& other);
	Column& operator=(const Column&) = delete;
	~Column() override;

	// The factory: a Column for a record of type 2, null otherwise.
	static Element* Create(const ElementRecord& record, const ElementRove& rove);

	Element* Clone() const override { return new Column(*this); }
	String GetID() const override;
	void SetID(const String& id) override;
	// As a wall's: with the span flag set, by its bottom level and height.
	bool IsOnStorey(const Storey& storey, double tolerance) const override;
	bool IsUnflagged() const override { return ColumnRecord().span == 0; }
	// Host quantities, asked each time (14 and 15 are 13; 17 two values summed).
	double GetMeasure13() const override;
	double GetMeasure14() const override;
	double GetMeasure15() const override;
	double GetMeasure17() const override;
	double GetMeasure18() const override;
	double GetMeasure19() override;
	double GetMeasure20() override;
	Int32 GetHoleCount() const override;
	double GetMeasure22() const override;
	double GetMeasure24() const override;
	Pen GetPen(Int32 role) const override;
	LineStyle GetLineStyle(Int32 role) const override;
	Finish GetFinish(Int32 role) const override;
	// Roles 0, 1 and 3: a new fill of the fill number (the caller's); null for none or another role.
	Pattern* GetComposite(Int32 role) const override;
	void SetPen(const Pen& pen, Int32 role) override;
	void SetComposite(const Pattern& pattern, Int32 role) override;
	void SetLineStyle(const LineStyle& style, Int32 role) override;
	void SetFinish(const Finish& finish, Int32 role) override;
	CadPoint GetReferencePoint() const override;
	double GetBottomLevel(bool absolute) const override;
	double GetHeight() override { return ColumnRecord().height; }
	double GetWidth() override { return ColumnRecord().width; }
	double GetDepth() override { return ColumnRecord().depth; }
	// A copy of the cross-section, the caller's.
	CadPolygon* GetPolygon() const override;
	void SetFrom(const CadPoint& point) override;
	void SetElevation(double level, bool absolute) override;
	ElementRecord* NewHostRecord() const override;
	// The gables only.
	void LoadMemo(UInt32 mask, ElementMemoStore*& store) override;
	// The kept cross-section goes too: read again, the wrapper is as if made anew.
	void TakeHostChange(const ElementRecord& source, ElementMemoStore& store) override;
	ElementMemoRecord* StoreMemo(UInt32& mask) override;
	void LoadFrom(UInt32 mask, MemoStore*& temporary) override;
	const ElementRecord& GetHostRecord() const override { return record; }
	ElementRecord& GetHostRecord() override { return record; }

	virtual bool GetFlagA() const { return ColumnRecord().flagA != 0; }
	virtual Int16 GetKindA() const { return ColumnRecord().kindA; }
	virtual double GetVeneerThickness() const { return ColumnRecord().veneer; }
	virtual double GetOuterWidth() const { return ColumnRecord().width + 2.0 * ColumnRecord().veneer; }
	virtual double GetOuterDepth() const { return ColumnRecord().depth + 2.0 * ColumnRecord().veneer; }
	// The straight edge across the column through its origin, along its axis angle (width) or
	// square to it (depth).
	virtual PolyEdge GetAxis(bool alongDepth) const;
	virtual double GetAxisAngle() const { return ColumnRecord().axisAngle; }
	virtual double GetSecondAngle() const { return ColumnRecord().secondAngle; }
	virtual double GetMeasureA() const { return ColumnRecord().measureA; }
	virtual bool IsCircular() const { return ColumnRecord().circular != 0; }
	virtual void SetWidth(double width) { ColumnRecord().width = width; }
	virtual void SetDepth(double depth) { ColumnRecord().depth = depth; }
	virtual void SetVeneerThickness(double veneer) { ColumnRecord().veneer = veneer; }
	virtual void SetAxisAngle(double angle) { ColumnRecord().axisAngle = angle; }
	virtual void SetSecondAngle(double angle) { ColumnRecord().secondAngle = angle; }
	virtual void SetMeasureA(double value) { ColumnRecord().measureA = value; }
	virtual void SetHeight(double height) { ColumnRecord().height = height; }
	virtual void SetCircular(bool on) { ColumnRecord().circular = on ? 1 : 0; }
	virtual double GetQuantity81() const;
	virtual double GetQuantity82() const;
	virtual double GetQuantity83() const;
	virtual double GetQuantity84() const;
	virtual double GetQuantity13Again() const { return GetMeasure13(); }
	virtual double GetQuantity86() const;
	virtual double GetQuantity87() const;
	virtual double GetQuantity88() const;
	// Reads the record again from the host (the cross-section stays); a failed read keeps the
	// record and answers false.
	virtual bool Refresh();

	const ColumnElementRecord& ColumnRecord() const { return reinterpret_cast<const ColumnElementRecord&>(record); }
	ColumnElementRecord& ColumnRecord() { return reinterpret_cast<ColumnElementRecord&>(record); }

private:
	double Quantity(std::size_t offset) const;
	// Built on first use and kept for the wrapper's life.
	const CadPolygon& CrossSection() const;

	ElementRecord record;
	mutable std::unique_ptr<CadPolygon> section;
};

}  // namespace morvanix
