// The wrapper of a host curtain wall (element type 37): its 2832-byte record, its own polygon, its
// IFC data and, as five memo parts, the segments, frames, panels, junctions and accessories the
// host hands with its memo.
#pragma once

#include "framework/elements/curtainwall/AccessoryMemo.h"
#include "framework/elements/curtainwall/FrameMemo.h"
#include "framework/elements/curtainwall/JunctionMemo.h"
#include "framework/elements/curtainwall/PanelMemo.h"
#include "framework/elements/curtainwall/SegmentMemo.h"
#include "framework/elements/ifc/IFCMemo.h"
#include "framework/geometry/polygons/PolyEdge.h"
#include "framework/model/elements/Element.h"
#include "framework/model/memos/PolygonMemo.h"
#include "platform/api/CurtainWallRecords.h"

namespace morvanix {

class CurtainWall : public Element,
					public AccessoryMemo,
					public FrameMemo,
					public JunctionMemo,
					public PanelMemo,
					public PolygonMemo,
					public SegmentMemo,
					public IFCMemo {
public:
	static constexpr UInt8 TypeID = 37;
	static constexpr UInt32 PolygonMask = 1;
	// Bytes of the host's curtain-wall quantity record.
	static constexpr std::size_t Quantity15Byte = 40, Quantity16Byte = 112, HeightByte = 136, LengthByte = 128;

	CurtainWall(const ElementRecord& record, const ElementRove& rove);
	// Each memo part copied (the lists hold clones), the polygon, the IFC data and the record.
	CurtainWall(const CurtainWall& other);
	// A new curtain wall outside any drawing on the host's default record; the polygon (may be null,
	// else the wall's) is closed.
	explicit CurtainWall(CadPolygon* polygon);
	~CurtainWall() override;

	static Element* Create(const ElementRecord& record, const ElementRove& rove);

	Element* Clone() const override { return new CurtainWall(*this); }
	String GetID() const override;
	// True when the edit-state byte is 0.
	bool IsUnflagged() const override { return CurtainWallRecord().editState == 0; }
	double GetMeasure15() const override;
	double GetSurfaceArea() override;
	// At most 15 bytes of whole characters and the terminator.
	void SetID(const String& id) override;
	// Roles 0, 1: the first pen; 5 the second; 7 the third; others pen 0.
	Pen GetPen(Int32 role) const override;
	LineStyle GetLineStyle(Int32 role) const override;
	// Roles 0, 1 with a fill: a new Fill (the caller's); null otherwise.
	Pattern* GetComposite(Int32 role) const override;
	// Role 0 writes all three pens, 1, 5, 7 their own; others nothing.
	void SetPen(const Pen& pen, Int32 role) override;
	// Roles 0 and 1: a fill's number; a composite is refused (the field holds fills only).
	void SetComposite(const Pattern& pattern, Int32 role) override;
	void SetLineStyle(const LineStyle& style, Int32 role) override;
	CadPoint GetReferencePoint() const override;
	double GetHeight() override;
	double GetLength() override;
	// The embedded record, then the polygon's counts in its header.
	ElementRecord* NewHostRecord() const override;
	void LoadMemo(UInt32 mask, ElementMemoStore*& store) override;
	// The polygon, segments, frames, panels, junctions and accessories into a new memo block (the
	// caller's), mask the parts whose data the block holds; null and 0 when one of them fails.
	ElementMemoRecord* StoreMemo(UInt32& mask) override;
	const ElementRecord& GetHostRecord() const override { return record; }
	ElementRecord& GetHostRecord() override { return record; }

	// Every memo part loads through the wall.
	void LoadFrom(UInt32 mask, MemoStore*& temporary) override;
	const ElementRove& GetElementRove() const override { return rove; }
	PolygonCounts GetStoredCounts(MemoStore& store) override;
	PolygonCounts* RecordCounts(ElementRecord& record) override;
	// Marks the polygon closed first.
	void SetPolygon(CadPolygon* polygon) override;

	virtual double GetMeasure15Again() const { return GetMeasure15(); }
	virtual double GetQuantity72() const;
	virtual double GetQuantity73() const;
	virtual double GetQuantity74() const;
	virtual double GetQuantity75() const;
	virtual double GetQuantity76() const;
	virtual double GetQuantity77() const;
	virtual double GetQuantity78() const;
	virtual double GetQuantity79() const;
	virtual double GetStoredLength() const { return CurtainWallRecord().storedLength; }
	// The end point; the base line is straight.
	virtual PolyPoint GetEndPoint() const;
	virtual double GetStartAngle() const { return 0.0; }
	virtual double GetEndAngle() const { return 0.0; }
	virtual PolyEdge GetBaseEdge() const;
	virtual Int32 GetRecordTailWord() const { return CurtainWallRecord().tailWord; }
	// Rereads the host's record (no memo) and takes it; the memo flag is then set. The host's answer.
	virtual bool Refresh();
	// Reads back the parts the host made for the new wall.
	void TakeCreated() override;

	SegmentMemo& Segments() { return *this; }
	FrameMemo& Frames() { return *this; }
	PanelMemo& Panels() { return *this; }
	JunctionMemo& Junctions() { return *this; }
	AccessoryMemo& Accessories() { return *this; }
	PolygonMemo& Outline() { return *this; }

	const CurtainWallElementRecord& CurtainWallRecord() const
	{
		return reinterpret_cast<const CurtainWallElementRecord&>(record);
	}
	CurtainWallElementRecord& CurtainWallRecord() { return reinterpret_cast<CurtainWallElementRecord&>(record); }

private:
	double Quantity(std::size_t byte) const;

	ElementRecord record;
};

}  // namespace morvanix
