// The plan's markers of sections (type 25) and elevations (type 33): a cut line (the memo part),
// bottom and top levels, a pen, a direction flag, a linked object and the identity of the view
// database the marker stands for.
#pragma once

#include "framework/elements/drafting/SectionLineMemo.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/elements/Element.h"
#include "platform/api/DraftingRecords.h"

namespace morvanix {

class CutPlaneReference : public Element, public SectionLineMemo {
public:
	CutPlaneReference(const ElementRecord& record, const ElementRove& rove);
	CutPlaneReference(const CutPlaneReference& other);
	~CutPlaneReference() override;

	Pen GetPen(Int32 role) const override;
	void SetPen(const Pen& pen, Int32 role) override;
	// The cut line's first point at the absolute bottom level; the origin without a cut line.
	CadPoint GetReferencePoint() const override;
	// The bottom level is kept absolute: relative, it is less the storey's level.
	double GetBottomLevel(bool absolute) const override;
	double GetHeight() override;
	// Moves the cut line by the way from the reference point to the point; the bottom level becomes
	// the point's z.
	void SetFrom(const CadPoint& point) override;
	void SetElevation(double level, bool absolute) override;
	// The record's point count follows the cut line held.
	ElementRecord* NewHostRecord() const override;
	void LoadMemo(UInt32 mask, ElementMemoStore*& store) override;
	// The cut line's handle, named 0x8000 in the mask.
	ElementMemoRecord* StoreMemo(UInt32& mask) override;
	const ElementRecord& GetHostRecord() const override { return record; }
	ElementRecord& GetHostRecord() override { return record; }
	void LoadFrom(UInt32 mask, MemoStore*& temporary) override;

	virtual bool IsDirectionKept() const { return MarkerRecord().directionKept != 0; }
	// The object (type 6) of the record's index in the marker's drawing.
	virtual ElementRove GetLinkedElement() const;
	virtual DatabaseId GetViewDatabaseId() const;
	// The angle of the cut line's first edge (of the x axis without one), reversed when the
	// direction is not kept.
	virtual double GetDirection() const;
	virtual void SetHeight(double height);

	const CutPlaneMarkerRecord& MarkerRecord() const
	{
		return reinterpret_cast<const CutPlaneMarkerRecord&>(record);
	}
	CutPlaneMarkerRecord& MarkerRecord() { return reinterpret_cast<CutPlaneMarkerRecord&>(record); }

protected:
	Int32 GetStoredPointCount() const override { return MarkerRecord().pointCount; }
	// A new marker of the type: the host's defaults, memo flag set.
	explicit CutPlaneReference(UInt8 typeID);
	void LoadMarkerDefaults();

	ElementRecord record;
};

class SectionReference : public CutPlaneReference {
public:
	static constexpr UInt8 TypeID = 25;
	SectionReference() : CutPlaneReference(TypeID) {}
	using CutPlaneReference::CutPlaneReference;
	Element* Clone() const override { return new SectionReference(*this); }
	virtual void LoadDefaults() { LoadMarkerDefaults(); }
	// The factory: a marker for a record of type 25, null otherwise.
	static Element* Create(const ElementRecord& record, const ElementRove& rove);
};

class ElevationReference : public CutPlaneReference {
public:
	static constexpr UInt8 TypeID = 33;
	ElevationReference() : CutPlaneReference(TypeID) {}
	using CutPlaneReference::CutPlaneReference;
	Element* Clone() const override { return new ElevationReference(*this); }
	virtual void LoadDefaults() { LoadMarkerDefaults(); }
	static Element* Create(const ElementRecord& record, const ElementRove& rove);
};

}  // namespace morvanix
