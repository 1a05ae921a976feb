/*
 * Keeps a polyline as the host's raw element record plus one memo part, the polygon that gives its
 * shape. Pen and line type are read and written in the record, while the polygon is loaded, stored
 * and counted through the PolygonMemo base.
 */
#include "framework/elements/drafting/PolyLine.h"

#include <cstring>

#include "framework/elements/component/ElementPattern.h"
#include "framework/elements/drafting/DraftingSupport.h"
#include "framework/geometry/polygons/CadPolygon.h"

namespace morvanix {

using namespace drafting;

PolyLine::PolyLine(CadPolygon* polygon) : Element(ElementRove(0, element_id(TypeID), nullptr))
{
	// The polygon belongs to this constructor from here on, so it is deleted if loading the
	// defaults throws. It is released only when SetPolygon takes it over.
	std::unique_ptr<CadPolygon> taken(polygon);
	std::memset(static_cast<void*>(&record), 0, sizeof record);
	LoadDefaults();
	if (taken != nullptr)
		SetPolygon(taken.release());
}

PolyLine::PolyLine(const ElementRecord& source, const ElementRove& rove) : Element(rove), record(source) {}

PolyLine::PolyLine(const PolyLine& other) : Element(other), PolygonMemo(other), record(other.record) {}

PolyLine::~PolyLine() = default;

Element* PolyLine::Create(const ElementRecord& source, const ElementRove& rove)
{
	return ElementPattern::Create<PolyLine>(source, rove, TypeID);
}

Pen PolyLine::GetPen(Int32 role) const
{
	return PenOf(MainRole(role) ? PolyRecord().pen : 0);
}

LineStyle PolyLine::GetLineStyle(Int32 role) const
{
	// A role that MainRole rejects reads as index 0; the setters below write nothing for it.
	return LineStyleOf(MainRole(role) ? PolyRecord().lineType : 0);
}

void PolyLine::SetPen(const Pen& pen, Int32 role)
{
	if (MainRole(role))
		PolyRecord().pen = static_cast<Int16>(pen.GetIndex());
}

void PolyLine::SetLineStyle(const LineStyle& style, Int32 role)
{
	if (MainRole(role))
		PolyRecord().lineType = static_cast<UInt16>(style.GetIndex());
}

CadPolygon* PolyLine::GetPolygon() const
{
	// The cast is needed because the memo part's getter is not const.
	const CadPolygon* held = const_cast<PolyLine*>(this)->PolygonMemo::GetPolygon();
	return held != nullptr ? new CadPolygon(*held) : nullptr;
}

void PolyLine::LoadDefaults()
{
	LoadHostRecord(*this, record, PolyLineElementRecord::Size);
	// Set after the load, which fills the same record. The flag is 1 even while no polygon is
	// held, since the shape of a polyline lives in its memo.
	record.head.memoFlag = 1;
}

ElementRecord* PolyLine::NewHostRecord() const
{
	return ElementPattern::NewHostRecord(*this, record, const_cast<PolyLine*>(this));
}

void PolyLine::LoadMemo(UInt32 mask, ElementMemoStore*& store)
{
	ElementPattern::LoadMemo(*this, mask, store, {{static_cast<PolygonMemo*>(this), 1}});
}

ElementMemoRecord* PolyLine::StoreMemo(UInt32& mask)
{
	// The polygon is the only part, so bit 1 is the only one offered to the mask.
	return ElementPattern::StoreMemo(mask, {{static_cast<PolygonMemo*>(this), 1}});
}

void PolyLine::LoadFrom(UInt32 mask, MemoStore*& temporary)
{
	LoadThrough(*this, mask, temporary);
}

PolygonCounts PolyLine::GetStoredCounts(MemoStore&)
{
	// Read from the wrapper's own record, so the store argument has no name.
	return *RecordCounts(record);
}

PolygonCounts* PolyLine::RecordCounts(ElementRecord& target)
{
	// The polygon field of the record is viewed in place as PolygonCounts, so the two must keep
	// the same layout.
	return reinterpret_cast<PolygonCounts*>(&reinterpret_cast<PolyLineElementRecord&>(target).polygon);
}

}  // namespace morvanix
