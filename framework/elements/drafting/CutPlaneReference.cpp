/*
 * Combines a fixed marker record with a cut line polygon held by the SectionLineMemo base. Plan
 * position and direction come from the line, levels from the record, so moving a marker changes
 * both. The memo methods hand the line to ElementPattern for loading and storing, and
 * NewHostRecord brings the point count into agreement with it. Section and elevation markers share
 * all of this and differ in their type number.
 */
#include "framework/elements/drafting/CutPlaneReference.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "framework/elements/component/ElementPattern.h"
#include "framework/elements/drafting/DraftingSupport.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/model/drawings/Storey.h"

namespace morvanix {

using namespace drafting;

CutPlaneReference::CutPlaneReference(const ElementRecord& source, const ElementRove& rove)
	: Element(rove), record(source)
{
}

CutPlaneReference::CutPlaneReference(UInt8 typeID) : Element(ElementRove(0, element_id(typeID), nullptr))
{
	std::memset(static_cast<void*>(&record), 0, sizeof record);
	LoadMarkerDefaults();
}

CutPlaneReference::CutPlaneReference(const CutPlaneReference& other)
	: Element(other), SectionLineMemo(other), record(other.record)
{
}

CutPlaneReference::~CutPlaneReference() = default;

void CutPlaneReference::LoadMarkerDefaults()
{
	LoadHostRecord(*this, record, CutPlaneMarkerRecord::Size);
	// Set after the host read, which would overwrite it, and set even when that read fails,
	// because the cut line travels in the memo.
	record.head.memoFlag = 1;
}

Pen CutPlaneReference::GetPen(Int32 role) const
{
	return PenOf(MainRole(role) ? MarkerRecord().pen : 0);
}

void CutPlaneReference::SetPen(const Pen& pen, Int32 role)
{
	if (MainRole(role))
		MarkerRecord().pen = static_cast<Int16>(pen.GetIndex());
}

CadPoint CutPlaneReference::GetReferencePoint() const
{
	// GetCutLine is not const, so the cast is needed to ask for the line from here.
	const CadPolygon* line = const_cast<CutPlaneReference*>(this)->GetCutLine();
	if (line == nullptr || line->GetCount() < 1)
		return CadPoint();
	const PolyPoint* first = line->GetVertex(0);
	return CadPoint(first->GetX(), first->GetY(), GetBottomLevel(true));
}

double CutPlaneReference::GetBottomLevel(bool absolute) const
{
	double level = MarkerRecord().bottom;
	if (!absolute) {
		// A bottom of 3.5 on a storey at level 3.0 reads as 0.5. Without a storey the absolute
		// level is returned unchanged.
		if (const Storey* storey = GetStorey())
			level -= storey->GetLevel();
	}
	return level;
}

double CutPlaneReference::GetHeight()
{
	return MarkerRecord().top - MarkerRecord().bottom;
}

void CutPlaneReference::SetHeight(double height)
{
	// The bottom is the fixed end; the top follows.
	MarkerRecord().top = MarkerRecord().bottom + height;
}

void CutPlaneReference::SetElevation(double level, bool absolute)
{
	if (!absolute) {
		if (const Storey* storey = GetStorey())
			level += storey->GetLevel();
	}
	// The top level stays where it is, so the height changes: bottom 0 and top 3 raised to level 1
	// leave a height of 2.
	MarkerRecord().bottom = level;
}

void CutPlaneReference::SetFrom(const CadPoint& point)
{
	// Read before the line moves, since the reference point is the line's own first vertex. From
	// (2, 1) to (5, 1) the line shifts by (3, 0). Without a line only the level below is set.
	const CadPoint from = GetReferencePoint();
	if (CadPolygon* line = GetCutLine())
		*line += CadPoint(point.GetX() - from.GetX(), point.GetY() - from.GetY(), 0.0);
	// Absolute, to match the z that GetReferencePoint returns; setting a marker to its own
	// reference point therefore changes nothing.
	SetElevation(point.GetZ(), true);
}

ElementRove CutPlaneReference::GetLinkedElement() const
{
	return ElementRove(MarkerRecord().linkedIndex, element_id(6), GetDrawing());
}

DatabaseId CutPlaneReference::GetViewDatabaseId() const
{
	DatabaseId id;
	id.index = MarkerRecord().cutPlane.index;
	id.id = MarkerRecord().cutPlane.id;
	return id;
}

double CutPlaneReference::GetDirection() const
{
	// These defaults describe the x axis: angle 0, or Pi once the ends are swapped below.
	double x0 = 0.0, y0 = 0.0, x1 = 1.0, y1 = 0.0;
	auto* self = const_cast<CutPlaneReference*>(this);
	const CadPolygon* line = self->GetCutLine();
	if (line != nullptr && self->HasData()) {
		x0 = line->GetVertex(0)->GetX();
		y0 = line->GetVertex(0)->GetY();
		x1 = line->GetVertex(1)->GetX();
		y1 = line->GetVertex(1)->GetY();
	}
	if (!IsDirectionKept()) {
		std::swap(x0, x1);
		std::swap(y0, y1);
	}
	// Using atan2 keeps the quadrant and copes with vertical lines: (0, 0) to (0, 2) gives Pi/2,
	// and -Pi/2 with the ends swapped.
	return std::atan2(y1 - y0, x1 - x0);
}

ElementRecord* CutPlaneReference::NewHostRecord() const
{
	ElementRecord* made = ElementPattern::NewHostRecord(*this, record);
	if (const CadPolygon* line = HeldLine())
		reinterpret_cast<CutPlaneMarkerRecord*>(made)->pointCount = static_cast<Int16>(line->GetCount());
	return made;
}

void CutPlaneReference::LoadMemo(UInt32 mask, ElementMemoStore*& store)
{
	// Loading names MemoMask and storing names StoredMask, so a change to one does not carry over
	// to the other.
	ElementPattern::LoadMemo(*this, mask, store, {{static_cast<SectionLineMemo*>(this), SectionLineMemo::MemoMask}});
}

ElementMemoRecord* CutPlaneReference::StoreMemo(UInt32& mask)
{
	return ElementPattern::StoreMemo(mask, {{static_cast<SectionLineMemo*>(this), SectionLineMemo::StoredMask}});
}

void CutPlaneReference::LoadFrom(UInt32 mask, MemoStore*& temporary)
{
	LoadThrough(*this, mask, temporary);
}

Element* SectionReference::Create(const ElementRecord& source, const ElementRove& rove)
{
	return ElementPattern::Create<SectionReference>(source, rove, TypeID);
}

Element* ElevationReference::Create(const ElementRecord& source, const ElementRove& rove)
{
	return ElementPattern::Create<ElevationReference>(source, rove, TypeID);
}

}  // namespace morvanix
