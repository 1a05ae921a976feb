// The wrapper of a host wall (element type 1): the first 408 bytes of its host record. Its
// reference line runs from the begin point to the end point, straight or an arc of its arc angle;
// centre line, length, direction and arc radius derive from it, thickness and reference location.
#pragma once

#include "framework/geometry/polygons/PolyEdge.h"
#include "framework/model/elements/Element.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/WallRecords.h"

namespace morvanix {

class Wall : public Element {
public:
	static constexpr UInt8 TypeID = 1;

	// Takes the record's first 408 bytes.
	Wall(const ElementRecord& record, const ElementRove& rove);
	Wall(const Wall& other);
	~Wall() override;

	// The factory: a Wall for a record of type 1, null otherwise.
	static Element* Create(const ElementRecord& record, const ElementRove& rove);

	Element* Clone() const override { return new Wall(*this); }
	String GetID() const override;
	// With the span flag set, by its levels: on the storey when its top lies above the storey's
	// level and its bottom below the storey's top, each by more than the tolerance.
	bool IsOnStorey(const Storey& storey, double tolerance) const override;
	// True when the span flag is clear.
	bool IsUnflagged() const override { return WallRecord().span == 0; }
	// Cut to 15 bytes of whole characters and the terminator.
	void SetID(const String& id) override;
	Pen GetPen(Int32 role) const override;
	LineStyle GetLineStyle(Int32 role) const override;
	Finish GetFinish(Int32 role) const override;
	// Roles 0, 1 and 3: a new composite (structure below 0) or fill (above 0), the caller's; null
	// for no structure or another role.
	Pattern* GetComposite(Int32 role) const override;
	void SetPen(const Pen& pen, Int32 role) override;
	void SetComposite(const Pattern& pattern, Int32 role) override;
	void SetLineStyle(const LineStyle& style, Int32 role) override;
	void SetFinish(const Finish& finish, Int32 role) override;
	// The begin point at the absolute bottom level.
	CadPoint GetReferencePoint() const override;
	double GetBottomLevel(bool absolute) const override;
	double GetHeight() override { return WallRecord().height; }
	double GetLength() override;
	void SetFrom(const CadPoint& point) override;
	void SetElevation(double level, bool absolute) override;
	// A zeroed 2832-byte record holding the wall's 408 bytes, its head from the link.
	ElementRecord* NewHostRecord() const override;
	ElementMemoRecord* StoreMemo(UInt32& mask) override;
	const ElementRecord& GetHostRecord() const override { return record; }
	ElementRecord& GetHostRecord() override { return record; }

	virtual bool GetFlagA() const { return WallRecord().flagA != 0; }
	virtual bool GetFlagB() const { return WallRecord().flagB != 0; }
	virtual void SetFlagA(bool on) { WallRecord().flagA = on ? 1 : 0; }
	virtual void SetFlagB(bool on) { WallRecord().flagB = on ? 1 : 0; }
	virtual double GetThickness() const { return WallRecord().thickness; }
	// The end point at the absolute bottom level, carrying the arc angle.
	virtual PolyPoint GetEndPoint() const;
	// 0.0 for a straight wall.
	virtual double GetArcRadius() const;
	virtual double GetReferenceOffset() const { return WallRecord().referenceOffset; }
	virtual double GetMeasureA() const { return WallRecord().measureA; }
	virtual double GetArcAngle() const { return WallRecord().arcAngle; }
	// The reference line moved sideways onto the wall's centre (reversed for location 3).
	virtual PolyEdge GetCentreLine() const;
	virtual Int32 GetKindA() const { return WallRecord().kindA; }
	// The stored location; 3 (centre, reversed) reads as 1.
	virtual Int32 GetReferenceLineLocation() const;
	virtual Int32 GetKindB() const { return WallRecord().kindB; }
	virtual Int32 GetKindC() const { return WallRecord().kindC; }
	virtual double GetAngle() const;
	virtual void SetThickness(double thickness) { WallRecord().thickness = thickness; }
	virtual void SetEndPoint(const CadPoint& point);
	virtual void MoveEnd(const CadPoint& point, double mode);
	virtual void MoveStart(const CadPoint& point);
	virtual void SetArcAngle(double angle) { WallRecord().arcAngle = angle; }
	virtual void SetHeight(double height) { WallRecord().height = height; }
	// Keeps the length: the end point is placed from the begin point at the angle.
	virtual void SetAngle(double angle);

	bool IsCentreReversed() const { return WallRecord().referenceLine == 3; }

	const WallElementRecord& WallRecord() const { return reinterpret_cast<const WallElementRecord&>(record); }
	WallElementRecord& WallRecord() { return reinterpret_cast<WallElementRecord&>(record); }

private:
	void TakeRecord(const ElementRecord& source);
	// The reference line, its end carrying the arc angle.
	PolyEdge ReferenceEdge() const;
	void SetEdge(const PolyEdge& edge);

	// A full record, of which only the wall's 408 bytes are ever filled.
	ElementRecord record;
};

}  // namespace morvanix
