// The wrapper of a host wall (element type 1): the first 408 bytes of its host record. Its
// reference line runs from the begin point to the end point, straight or an arc of its arc angle;
// centre line, length, direction and arc radius derive from it, thickness and reference location.
//
// Its memo parts: gables (memo bit 2) from the element memo, the outline polygon from the host's
// wall relation data (never from the memo's polygon fields), IFC data on its own. The relation data
// also gives its connections to other walls, kept once read.
#pragma once

#include <vector>

#include "framework/elements/component/GableMemo.h"
#include "framework/elements/ifc/IFCMemo.h"
#include "framework/geometry/polygons/PolyEdge.h"
#include "framework/model/elements/Element.h"
#include "framework/model/elements/ElementRove.h"
#include "framework/model/memos/PolygonMemo.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/WallRecords.h"

namespace morvanix {

class ElemRefList;

class Wall : public Element, public GableMemo, public PolygonMemo, public IFCMemo {
public:
	static constexpr UInt8 TypeID = 1;
	static constexpr UInt32 WindowsMemoPart = 0x10000;
	static constexpr UInt32 DoorsMemoPart = 0x20000;

	// One connection of the wall: the other element and where each takes part in it.
	class Relation {
	public:
		// Where a wall takes part: its beginning, along its reference line, its end.
		static constexpr UInt32 Beginning = 2, Along = 4, End = 8;

		Relation(const ElementRove& other, UInt32 thisJoint, UInt32 otherJoint)
			: other(other), thisJoint(thisJoint), otherJoint(otherJoint)
		{
		}
		virtual ~Relation() = default;

		// The other element from the plan when it is a wall (the caller's), else null.
		Wall* GetWall() const;

		ElementRove other;
		UInt32 thisJoint;
		UInt32 otherJoint;
	};

	// From the host's default wall settings.
	Wall();
	// Takes the record's first 408 bytes.
	Wall(const ElementRecord& record, const ElementRove& rove);
	// Gables, IFC data and record; the outline and the relations are read again when needed.
	Wall(const Wall& other);
	Wall& operator=(const Wall&) = delete;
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
	// Host quantities, asked each time.
	double GetMeasure13() const override;
	double GetMeasure14() const override;
	double GetMeasure15() const override;
	double GetMeasure17() const override;
	double GetMeasure18() const override;
	double GetMeasure19() override;
	double GetMeasure20() override;
	double GetMeasure22() const override;
	double GetMeasure23() const override;
	// The outline's sub-polygons (holes); 0 without an outline.
	Int32 GetHoleCount() const override;
	// The sum of the sub-polygons' 2D perimeters; 0 without an outline.
	double GetMeasure24() const override;
	// Cut to 15 bytes of whole characters and the terminator.
	void SetID(const String& id) override;
	// The connections were the element's the wrapper named: naming another, it reads that one's.
	void SetRove(const ElementRove& link) override;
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
	// A copy of the outline (the caller's), read from the relation data first; null without one.
	CadPolygon* GetPolygon() const override;
	void SetFrom(const CadPoint& point) override;
	void SetElevation(double level, bool absolute) override;
	// A zeroed 2832-byte record holding the wall's 408 bytes, its head from the link.
	ElementRecord* NewHostRecord() const override;
	// Loads the gables only: the outline comes from the relation data, IFC data on its own.
	void LoadMemo(UInt32 mask, ElementMemoStore*& store) override;
	// The outline and the relations go too: the host moved them with the wall, and they are read
	// again when next wanted.
	void TakeHostChange(const ElementRecord& source, ElementMemoStore& store) override;
	// A new memo with the gables (bit 2 in mask), or null when they could not be written.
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
	// The links of its windows (A) and doors (B) appended to out; nothing without an open project,
	// a drawing or a memo.
	virtual void GetJoineryA(ElemRefList& out) const;
	virtual Int32 CountJoineryA() const;
	virtual void GetJoineryB(ElemRefList& out) const;
	virtual Int32 CountJoineryB() const;
	virtual double GetQuantity13Again() const { return GetMeasure13(); }
	virtual double GetQuantity14Again() const { return GetMeasure14(); }
	virtual double GetQuantity15Again() const { return GetMeasure15(); }
	virtual double GetQuantity94() const;
	virtual double GetQuantity95() const;
	virtual double GetQuantity96() const;
	virtual double GetQuantity97() const;
	virtual double GetQuantity98() const;
	virtual double GetQuantity99() const;
	virtual double GetQuantity100() const;
	virtual double GetQuantity101() const;
	virtual Int32 GetQuantity102() const;
	// Moves every window and door of the wall along it by delta, each written to the host. Elements
	// that are not joinery are passed over; false when any could not be had or written.
	virtual bool ShiftJoinery(double delta);
	// Reads the record again from the host and drops the relations; a failed read keeps the record
	// and answers false.
	virtual bool Refresh();

	bool IsCentreReversed() const { return WallRecord().referenceLine == 3; }

	// The connections, read once from the relation data; false without a project, a drawing or
	// with a host error, and when a list's count runs past its handle (the entries it holds are
	// kept). Without connections the host is asked again next time.
	bool GetRelations() const;
	Int32 GetRelationCount() const;
	// Null when there are none; std::out_of_range ("invalid vector<T> subscript") for an index
	// outside them.
	const Relation* GetRelation(Int32 index) const;
	// Reads the outline from the relation data into the polygon part; false when the host has none.
	bool LoadOutline();

	// Serves both memo parts: the polygon's bit loads the outline, the gable's the memo.
	void LoadFrom(UInt32 mask, MemoStore*& temporary) override;
	// The counts of the outline last read (one record for all walls).
	PolygonCounts GetStoredCounts(MemoStore& store) override;

	const WallElementRecord& WallRecord() const { return reinterpret_cast<const WallElementRecord&>(record); }
	WallElementRecord& WallRecord() { return reinterpret_cast<WallElementRecord&>(record); }

private:
	void TakeRecord(const ElementRecord& source);
	// The reference line, its end carrying the arc angle.
	PolyEdge ReferenceEdge() const;
	void SetEdge(const PolyEdge& edge);
	void GetJoinery(UInt32 part, UInt32 memoByte, ElemRefList& out) const;
	double Quantity(std::size_t offset) const;
	void DropRelations() const;

	// A full record, of which only the wall's 408 bytes are ever filled.
	ElementRecord record;
	mutable std::vector<Relation*>* relations = nullptr;
};

}  // namespace morvanix
