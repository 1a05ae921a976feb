// The common base of the host's roof in both of its kinds (element type 9): the roof part of the
// record (attributes, flags, ID, elevation, thickness, roof value) and the roof polygon with its
// per-vertex edge data in the roof memo. The single-plane Roof and the multi-plane PolyRoof derive
// from it; it has no factory of its own.
#pragma once

#include "framework/elements/ifc/IFCMemo.h"
#include "framework/elements/roofs/RoofMemo.h"
#include "framework/model/elements/Element.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/RoofRecords.h"

namespace morvanix {

class Shelter : public Element, public RoofMemo, public IFCMemo {
public:
	static constexpr UInt8 TypeID = 9;

	// Takes the record's first 400 bytes.
	Shelter(const ElementRecord& record, const ElementRove& rove);
	// A zero record.
	explicit Shelter(const ElementRove& rove);
	Shelter(const Shelter& other);
	~Shelter() override;

	String GetID() const override;
	// At most 15 bytes of whole characters and the terminator.
	void SetID(const String& id) override;
	Pen GetPen(Int32 role) const override;
	LineStyle GetLineStyle(Int32 role) const override;
	Finish GetFinish(Int32 role) const override;
	// Roles 0, 1 and 3: a new composite (structure below 0) or fill (above 0), the caller's.
	Pattern* GetComposite(Int32 role) const override;
	void SetPen(const Pen& pen, Int32 role) override;
	// Roles 0 and 3, a pattern of index 1 or more: its signed structure index (a composite's
	// negated), so that a composite reads back as one.
	void SetComposite(const Pattern& pattern, Int32 role) override;
	void SetLineStyle(const LineStyle& style, Int32 role) override;
	void SetFinish(const Finish& finish, Int32 role) override;
	// The roof polygon's first vertex at the absolute bottom level; the origin without one.
	CadPoint GetReferencePoint() const override;
	double GetBottomLevel(bool absolute) const override;
	// A copy of the roof polygon (the caller's); null without one.
	CadPolygon* GetPolygon() const override;
	// The roof polygon's sub-polygons.
	Int32 GetHoleCount() const override;
	// Moves the roof polygon by the point less the reference point, then the elevation.
	void SetFrom(const CadPoint& point) override;
	void SetElevation(double level, bool absolute) override;
	double GetMeasure13() const override;
	double GetMeasure14() const override;
	double GetMeasure15() const override;
	double GetMeasure17() const override;
	double GetMeasure18() const override;
	double GetMeasure22() const override;
	double GetMeasure24() const override;
	void LoadMemo(UInt32 mask, ElementMemoStore*& store) override;
	// The roof polygon's parts (their bits in mask) in a new memo block, the caller's; null and 0
	// without a polygon.
	ElementMemoRecord* StoreMemo(UInt32& mask) override;
	const ElementRecord& GetHostRecord() const override { return record; }
	ElementRecord& GetHostRecord() override { return record; }

	// The roof memo loads through the element.
	void LoadFrom(UInt32 mask, MemoStore*& temporary) override;
	PolygonCounts GetStoredCounts(MemoStore& store) override;
	PolygonCounts* RecordCounts(ElementRecord& record) override;

	virtual bool IsFlagA() const { return ShelterRecord().flagA != 0; }
	virtual bool IsFlagB() const { return ShelterRecord().flagB != 0; }
	// Side 1: the first group, any other the second.
	virtual bool IsSideFlagged(Int32 side) const;
	virtual bool IsSideFlag2(Int32 side) const;
	virtual bool IsSideFlag3(Int32 side) const;
	virtual Int32 GetRoofValue() const { return ShelterRecord().roofValue; }
	virtual void SetFlagA(bool on) { ShelterRecord().flagA = on ? 1 : 0; }
	virtual void SetFlagB(bool on) { ShelterRecord().flagB = on ? 1 : 0; }
	// Side 1: the first group, 5 the second, 0 both, others nothing.
	virtual void SetSideFlags(bool value, Int32 side);
	virtual void SetSideFlag2(bool value, Int32 side);
	virtual void SetSideFlag3(bool value, Int32 side);
	virtual void SetRoofValue(Int32 value) { ShelterRecord().roofValue = value; }
	virtual UInt32 GetPlaneCount() = 0;
	// The plane (owned by this roof); null outside the planes.
	virtual Shelter* GetPlane(UInt32 index) = 0;
	virtual double GetThickness() const { return ShelterRecord().thickness; }
	virtual void SetThickness(double thickness) { ShelterRecord().thickness = thickness; }
	virtual double GetQuantity13Again() const { return GetMeasure13(); }
	virtual double GetQuantity14Again() const { return GetMeasure14(); }
	virtual double GetQuantity15Again() const { return GetMeasure15(); }
	virtual double GetQuantity90() const;
	virtual double GetQuantity91() const;
	virtual double GetQuantity92() const;
	virtual double GetQuantity93() const;
	virtual double GetQuantity94() const;
	virtual double GetQuantity95() const;
	virtual double GetQuantity96() const;
	virtual double GetQuantity97() const;
	virtual double GetQuantity98() const;
	virtual double GetQuantity99() const;
	virtual double GetQuantity100() const;
	virtual double GetQuantity101() const;
	virtual double GetSlopeAngle() = 0;

	Int32 GetRoofKind() const { return ShelterRecord().kind; }
	const ShelterElementRecord& ShelterRecord() const
	{
		return reinterpret_cast<const ShelterElementRecord&>(record);
	}
	ShelterElementRecord& ShelterRecord() { return reinterpret_cast<ShelterElementRecord&>(record); }

protected:
	// The record's first 400 bytes over a zero record.
	void TakeRecord(const ElementRecord& source);
	double Quantity(std::size_t at) const;
	// The polygon the memo holds, loaded on demand.
	CadPolygon* RoofPolygon() const;

	// A full record, of which only the roof's 400 bytes are ever filled.
	ElementRecord record;
};

}  // namespace morvanix
