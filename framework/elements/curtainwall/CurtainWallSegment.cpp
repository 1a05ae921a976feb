/*
 * Joins a segment's part record with two memo parts, its contour polygon and its frames, which
 * both load and store through the segment. Loading and storing hand the two parts with their masks
 * to ElementPattern, and storing then reports the parts found in the store. The contour's counts
 * also have a place in the segment record, so a new host record is completed from the polygon
 * memo.
 */
#include "framework/elements/curtainwall/CurtainWallSegment.h"

#include <cstring>
#include <memory>

#include "framework/elements/component/ElementPattern.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/MemoRecords.h"

namespace morvanix {

namespace {

// The memo byte of the frames block.
constexpr UInt32 FramesByte = 132;

// The record a new segment starts from before the host's defaults are read.
const ElementRecord& BlankRecord()
{
	static const ElementRecord blank{};
	return blank;
}

}  // namespace

CurtainWallSegment::CurtainWallSegment(const ElementRecord& source, const ElementRove& link)
	: CurtainWallPart(&source, RecordSize, link)
{
}

CurtainWallSegment::CurtainWallSegment(const Record& source, const Drawing* drawing)
	: CurtainWallPart(&source, RecordSize, drawing)
{
}

CurtainWallSegment::CurtainWallSegment(const CurtainWallSegment& other)
	: CurtainWallPart(other), CurtainWallSegmentContour(other), FrameMemo(other)
{
}

CurtainWallSegment::CurtainWallSegment(CadPolygon* contour)
	: CurtainWallPart(&BlankRecord(), RecordSize, ElementRove(0, element_id(TypeID), nullptr))
{
	// Owned from here on, so the polygon is freed if the allocation below throws before it is
	// handed over.
	std::unique_ptr<CadPolygon> taken(contour);
	std::unique_ptr<ElementRecord> defaults(new ElementRecord);
	GetHostElement(*defaults, nullptr);
	// Takes the defaults' head along with the segment fields, so the memo flag can only be set
	// afterwards.
	std::memcpy(&record, defaults.get(), RecordSize);
	PartHead().head.memoFlag = 1;
	if (taken != nullptr)
		CurtainWallSegmentContour::SetPolygon(taken.release());
}

Element* CurtainWallSegment::Create(const ElementRecord& source, const ElementRove& link)
{
	return source.head.typeID == TypeID ? new CurtainWallSegment(source, link) : nullptr;
}

CadPoint CurtainWallSegment::GetReferencePoint() const
{
	const HostCoord3D& begin = SegmentRecord().begin;
	return CadPoint(begin.x, begin.y, begin.z);
}

PolyPoint CurtainWallSegment::GetEndPoint() const
{
	const HostCoord3D& end = SegmentRecord().end;
	return PolyPoint(CadPoint(end.x, end.y, end.z), GetEndAngle(), 0);
}

PolyEdge CurtainWallSegment::GetBaseEdge() const
{
	return PolyEdge(GetReferencePoint(), GetEndPoint());
}

CadPolygon* CurtainWallSegment::GetPolygon() const
{
	// The cast is needed because reading the contour may load it first. The qualified name picks
	// the memo's accessor; a plain GetPolygon call would come straight back to this method and
	// never end.
	CadPolygon* contour = const_cast<CurtainWallSegment*>(this)->PolygonMemo::GetPolygon();
	return contour != nullptr ? contour->Clone() : nullptr;
}

PolygonCounts* CurtainWallSegment::RecordCounts(ElementRecord& target)
{
	// Points into the target itself, so counts written through the result land in that record's
	// polygon header.
	return reinterpret_cast<PolygonCounts*>(&reinterpret_cast<CurtainWallSegmentRecord&>(target).polygon);
}

ElementRecord* CurtainWallSegment::NewHostRecord() const
{
	std::unique_ptr<ElementRecord> made(CurtainWallPart::NewHostRecord());
	// Comes after the base call, whose copy covers the polygon header too and would overwrite
	// counts filled in earlier.
	const_cast<CurtainWallSegment*>(this)->PolygonMemo::Read(*made);
	return made.release();
}

void CurtainWallSegment::LoadMemo(UInt32 mask, ElementMemoStore*& store)
{
	// The contour is listed under ContourMask, which is 1, and not under its own memo bit
	// 0x00400000; the frames keep their own bit. StoreMemo has to pair parts and masks in the same
	// way.
	ElementPattern::LoadMemo(*this, mask, store,
							 {{static_cast<CurtainWallSegmentContour*>(this), ContourMask},
							  {static_cast<FrameMemo*>(this), FrameMemo::MemoMask}});
}

void CurtainWallSegment::LoadFrom(UInt32 mask, MemoStore*& temporary)
{
	ElementPattern::LoadThrough(*this, mask, temporary);
}

ElementMemoRecord* CurtainWallSegment::StoreMemo(UInt32& mask)
{
	const ElementPattern::Parts parts = {{static_cast<CurtainWallSegmentContour*>(this), ContourMask},
										  {static_cast<FrameMemo*>(this), FrameMemo::MemoMask}};
	return ElementPattern::StoreMemo(mask, parts, [](ElementMemoStore& store) {
		// The answer is built from what the store holds, not from what was asked for: a contour
		// coordinate handle without a frames block gives 1, both together give 0x01000001, and
		// neither gives 0.
		UInt32 written = 0;
		const ElementMemoBlock124* contour = ContourRecord(store);
		if (contour != nullptr && contour->handles[0] != nullptr)
			written |= ContourMask;
		if (store.GetMemo()->fields[MemoField(FramesByte)] != nullptr)
			written |= FrameMemo::MemoMask;
		return written;
	});
}

}  // namespace morvanix
