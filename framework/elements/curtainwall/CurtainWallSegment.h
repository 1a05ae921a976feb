// The wrapper of one segment of a curtain wall (element type 38): its 336-byte segment record, its
// contour polygon (kept in the memo's segment-contour record) and its own frames.
#pragma once

#include "framework/elements/curtainwall/CurtainWallPart.h"
#include "framework/elements/curtainwall/CurtainWallSegmentContour.h"
#include "framework/elements/curtainwall/FrameMemo.h"
#include "framework/geometry/polygons/PolyEdge.h"

namespace morvanix {

class CurtainWallSegment : public CurtainWallPart, public CurtainWallSegmentContour, public FrameMemo {
public:
	static constexpr UInt8 TypeID = 38;
	static constexpr std::size_t RecordSize = CurtainWallSegmentRecord::Size;
	using Record = CurtainWallSegmentRecord;
	// The bit the segment asks its contour under.
	static constexpr UInt32 ContourMask = 1;

	CurtainWallSegment(const ElementRecord& record, const ElementRove& rove);
	CurtainWallSegment(const Record& record, const Drawing* drawing);
	// The contour and cloned frames too.
	CurtainWallSegment(const CurtainWallSegment& other);
	// A new segment outside any drawing, on the host's default segment record; the contour (may be
	// null, else the segment's) is closed.
	explicit CurtainWallSegment(CadPolygon* contour);

	static Element* Create(const ElementRecord& record, const ElementRove& rove);

	CurtainWallSegment* Clone() const override { return new CurtainWallSegment(*this); }
	CadPoint GetReferencePoint() const override;
	double GetHeight() override { return 0.0; }
	double GetLength() override { return 0.0; }
	// A copy of the contour (the caller's), loaded first; null when there is none.
	CadPolygon* GetPolygon() const override;
	// The part record, then the contour's counts in its polygon header.
	ElementRecord* NewHostRecord() const override;
	void LoadMemo(UInt32 mask, ElementMemoStore*& store) override;
	// The contour and the frames into a new memo block (the caller's); null when either fails.
	ElementMemoRecord* StoreMemo(UInt32& mask) override;

	// Both memo parts load through the segment.
	void LoadFrom(UInt32 mask, MemoStore*& temporary) override;
	const ElementRove& GetElementRove() const override { return rove; }
	PolygonCounts* RecordCounts(ElementRecord& record) override;

	// The end point; the base line is straight.
	virtual PolyPoint GetEndPoint() const;
	virtual double GetStartAngle() const { return 0.0; }
	virtual double GetEndAngle() const { return 0.0; }
	virtual PolyEdge GetBaseEdge() const;
	virtual bool Refresh() { return RefreshRecord(); }

	FrameMemo& Frames() { return *this; }
	CurtainWallSegmentContour& Contour() { return *this; }
	const CurtainWallSegmentRecord& SegmentRecord() const
	{
		return reinterpret_cast<const CurtainWallSegmentRecord&>(record);
	}
	CurtainWallSegmentRecord& SegmentRecord() { return reinterpret_cast<CurtainWallSegmentRecord&>(record); }
};

}  // namespace morvanix
