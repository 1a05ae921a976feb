// The wrapper of a host arc or full circle (element types 21 and 22, one record): pen, line type,
// line flag, ID, centre, radius, ratio, begin and end angles and the reflected flag. No memo part.
#pragma once

#include "framework/model/elements/Element.h"
#include "platform/api/DraftingRecords.h"

namespace morvanix {

class CadArc;

class Circle : public Element {
public:
	static constexpr UInt8 TypeID = 21;
	static constexpr UInt8 FullCircleTypeID = 22;

	// A new arc of the host's defaults: the unit circle about the origin.
	Circle();
	// The same, then the arc set.
	explicit Circle(const CadArc& arc);
	Circle(const ElementRecord& record, const ElementRove& rove);
	Circle(const Circle& other);
	~Circle() override;

	// The factory: a Circle for a record of type 21 or 22, null otherwise.
	static Element* Create(const ElementRecord& record, const ElementRove& rove);

	Element* Clone() const override { return new Circle(*this); }
	// 21, for full circles too.
	element_id GetTypeID() const override { return element_id(TypeID); }
	String GetID() const override;
	// Cut to 15 bytes of whole characters and the terminator.
	void SetID(const String& id) override;
	Pen GetPen(Int32 role) const override;
	LineStyle GetLineStyle(Int32 role) const override;
	void SetPen(const Pen& pen, Int32 role) override;
	void SetLineStyle(const LineStyle& style, Int32 role) override;
	// The centre, z 0.
	CadPoint GetReferencePoint() const override;
	// The full circle's, whatever the angles.
	double GetPerimeter() const override;
	double GetArea() const override;
	void SetFrom(const CadPoint& point) override;
	ElementRecord* NewHostRecord() const override;
	void LoadMemo(UInt32 mask, ElementMemoStore*& store) override;
	ElementMemoRecord* StoreMemo(UInt32& mask) override;
	const ElementRecord& GetHostRecord() const override { return record; }
	ElementRecord& GetHostRecord() override { return record; }

	virtual bool GetLineFlag() const { return ArcRecord().lineFlag != 0; }
	virtual void SetLineFlag(bool on) { ArcRecord().lineFlag = on ? 1 : 0; }
	// Centre, radius, the begin angle and the sweep to the end angle (taken the other way round
	// when reflected), about the z axis. Equal angles sweep 0.
	virtual CadArc GetArc() const;
	virtual CadPoint GetCentre() const { return GetReferencePoint(); }
	virtual double GetRadius() const { return ArcRecord().radius; }
	virtual double GetBeginAngle() const { return ArcRecord().beginAngle; }
	virtual double GetEndAngle() const { return ArcRecord().endAngle; }
	virtual double GetRatio() const { return ArcRecord().ratio; }
	virtual bool IsReflected() const { return ArcRecord().reflected != 0; }
	// Centre, radius and angles of the arc; ratio 1, not reflected. The axis is not looked at.
	virtual void SetArc(const CadArc& arc);
	virtual void SetRadius(double radius) { ArcRecord().radius = radius; }
	virtual void SetBeginAngle(double angle) { ArcRecord().beginAngle = angle; }
	virtual void SetEndAngle(double angle) { ArcRecord().endAngle = angle; }
	virtual void SetRatio(double ratio) { ArcRecord().ratio = ratio; }
	virtual void SetReflected(bool on) { ArcRecord().reflected = on ? 1 : 0; }
	// The host's defaults (memo flag cleared), centre at the origin, radius 1, ratio 1.
	virtual void LoadDefaults();

	const ArcElementRecord& ArcRecord() const { return reinterpret_cast<const ArcElementRecord&>(record); }
	ArcElementRecord& ArcRecord() { return reinterpret_cast<ArcElementRecord&>(record); }

private:
	ElementRecord record;
};

}  // namespace morvanix
