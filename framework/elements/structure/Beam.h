// The wrapper of a host beam (element type 3): the first 344 bytes of its host record. A straight
// reference line from its begin point to its end point at a bottom level with a height; two line
// types, five materials by role, a fill; no outline polygon.
#pragma once

#include "framework/elements/component/GableMemo.h"
#include "framework/elements/ifc/IFCMemo.h"
#include "framework/geometry/polygons/PolyEdge.h"
#include "framework/model/elements/Element.h"
#include "platform/api/BeamRecords.h"
#include "platform/api/ElementRecords.h"

namespace morvanix {

class Beam : public Element, public GableMemo, public IFCMemo {
public:
	static constexpr UInt8 TypeID = 3;

	// From the host's default beam settings.
	Beam();
	// Takes the record's first 344 bytes.
	Beam(const ElementRecord& record, const ElementRove& rove);
	Beam(const Beam& other);
	Beam& operator=(const Beam&) = delete;
	~Beam() override;

	// The factory: a Beam for a record of type 3, null otherwise.
	static Element* Create(const ElementRecord& record, const ElementRove& rove);

	Element* Clone() const override { return new Beam(*this); }
	String GetID() const override;
	// Cut to 15 bytes of whole characters and the terminator.
	void SetID(const String& id) override;
	// Host quantities, asked each time.
	double GetMeasure13() const override;
	double GetMeasure14() const override;
	double GetMeasure15() const override;
	double GetMeasure17() const override;
	double GetMeasure22() const override;
	double GetMeasure23() const override;
	// No polygon of its own.
	Int32 GetHoleCount() const override { return 0; }
	double GetMeasure24() const override { return 0.0; }
	CadPolygon* GetPolygon() const override { return nullptr; }
	Pen GetPen(Int32 role) const override;
	LineStyle GetLineStyle(Int32 role) const override;
	// Roles 0 and 1 read the second material; every other role none.
	Finish GetFinish(Int32 role) const override;
	// Roles 0, 1 and 3: a new fill (the caller's) when there is one; else null.
	Pattern* GetComposite(Int32 role) const override;
	void SetPen(const Pen& pen, Int32 role) override;
	void SetComposite(const Pattern& pattern, Int32 role) override;
	void SetLineStyle(const LineStyle& style, Int32 role) override;
	void SetFinish(const Finish& finish, Int32 role) override;
	// The begin point at the absolute bottom level.
	CadPoint GetReferencePoint() const override;
	double GetBottomLevel(bool absolute) const override;
	double GetHeight() override { return BeamRecord().height; }
	// The 2D distance from the begin point to the end point.
	double GetLength() override;
	void SetFrom(const CadPoint& point) override;
	void SetElevation(double level, bool absolute) override;
	ElementRecord* NewHostRecord() const override;
	// The gables only.
	void LoadMemo(UInt32 mask, ElementMemoStore*& store) override;
	ElementMemoRecord* StoreMemo(UInt32& mask) override;
	void LoadFrom(UInt32 mask, MemoStore*& temporary) override;
	const ElementRecord& GetHostRecord() const override { return record; }
	ElementRecord& GetHostRecord() override { return record; }

	virtual double GetMeasureA() const { return BeamRecord().measureA; }
	// The end point at the absolute bottom level.
	virtual CadPoint GetEndPoint() const;
	// The straight edge from the reference point to the end point.
	virtual PolyEdge GetReferenceEdge() const;
	virtual double GetQuantity74() const;
	virtual double GetQuantity75() const;
	virtual double GetQuantity76() const;
	virtual double GetQuantity77() const;
	virtual double GetQuantity78() const;
	virtual double GetQuantity79() const;
	virtual void SetMeasureA(double value) { BeamRecord().measureA = value; }
	virtual void SetEndPoint(const CadPoint& point);
	virtual void SetHeight(double height) { BeamRecord().height = height; }
	// Reads the record again from the host; a failed read keeps the record and answers false.
	virtual bool Refresh();

	const BeamElementRecord& BeamRecord() const { return reinterpret_cast<const BeamElementRecord&>(record); }
	BeamElementRecord& BeamRecord() { return reinterpret_cast<BeamElementRecord&>(record); }

private:
	double Quantity(std::size_t offset) const;

	ElementRecord record;
};

}  // namespace morvanix
