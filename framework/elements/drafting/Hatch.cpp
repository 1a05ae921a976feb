/*
 * Wraps a host fill as a fixed record plus a polygon kept in the memo part. Pens, line type, fill
 * and text style are read and written directly in the record, chosen by a role number. The shape
 * goes through the PolygonMemo base, and SetPolygon closes it on the way in. Pointers returned by
 * the getters are new objects that the caller must delete.
 */
#include "framework/elements/drafting/Hatch.h"

#include <cstring>

#include "framework/elements/component/ElementPattern.h"
#include "framework/elements/drafting/DraftingSupport.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/model/attributes/Fill.h"
#include "framework/model/text/TextStyle.h"

namespace morvanix {

using namespace drafting;

Hatch::Hatch(CadPolygon* polygon) : Element(ElementRove(0, element_id(TypeID), nullptr))
{
	// Owned from the start, so the polygon is freed if loading the defaults throws.
	std::unique_ptr<CadPolygon> taken(polygon);
	std::memset(static_cast<void*>(&record), 0, sizeof record);
	LoadDefaults();
	if (taken != nullptr)
		SetPolygon(taken.release());
}

Hatch::Hatch(const ElementRecord& source, const ElementRove& rove) : Element(rove), record(source) {}

Hatch::Hatch(const Hatch& other) : Element(other), PolygonMemo(other), record(other.record) {}

Hatch::~Hatch() = default;

Element* Hatch::Create(const ElementRecord& source, const ElementRove& rove)
{
	return ElementPattern::Create<Hatch>(source, rove, TypeID);
}

String Hatch::GetID() const
{
	return FieldText(HatchRecord().id, sizeof HatchRecord().id);
}

void Hatch::SetID(const String& id)
{
	id.CopyTo(HatchRecord().id, static_cast<Int32>(sizeof HatchRecord().id));
}

double Hatch::GetSurfaceArea()
{
	return MeasuredValue(rove, 0);
}

double Hatch::GetMeasure22() const
{
	return MeasuredValue(rove, 24);
}

double Hatch::GetMeasure24() const
{
	return MeasuredValue(rove, 16);
}

Int32 Hatch::GetHoleCount() const
{
	std::unique_ptr<CadPolygon> polygon(GetPolygon());
	// The outline counts too: a polygon with two holes gives 3. GetPolygon returns a copy, which
	// the smart pointer frees.
	return polygon != nullptr ? polygon->GetSubPolygonCount() + 1 : 0;
}

Pen Hatch::GetPen(Int32 role) const
{
	// Role 0 reads the contour pen alone although SetPen writes three pens for it, so after
	// setting role 0 and then role 5, role 0 still reports the first pen.
	switch (role) {
	case 0:
	case 1:
		return PenOf(HatchRecord().contourPen);
	case 5:
		return PenOf(HatchRecord().pen5);
	case 7:
		return PenOf(HatchRecord().pen7);
	default:
		return PenOf(0);
	}
}

void Hatch::SetPen(const Pen& pen, Int32 role)
{
	const Int16 index = static_cast<Int16>(pen.GetIndex());
	HatchElementRecord& hatch = HatchRecord();
	switch (role) {
	case 0:
		hatch.contourPen = hatch.pen5 = hatch.pen7 = index;
		break;
	case 1:
		hatch.contourPen = index;
		break;
	case 5:
		hatch.pen5 = index;
		break;
	case 7:
		hatch.pen7 = index;
		break;
	default:
		break;
	}
}

LineStyle Hatch::GetLineStyle(Int32 role) const
{
	return LineStyleOf(MainRole(role) ? HatchRecord().lineType : 0);
}

void Hatch::SetLineStyle(const LineStyle& style, Int32 role)
{
	if (MainRole(role))
		HatchRecord().lineType = static_cast<UInt16>(style.GetIndex());
}

Pattern* Hatch::GetComposite(Int32 role) const
{
	return MainRole(role) ? ElementPattern::FillOf(HatchRecord().fill) : nullptr;
}

void Hatch::SetComposite(const Pattern& pattern, Int32 role)
{
	Int16 fill = 0;
	// A pattern without a fill number, or with one below 1, leaves the current fill in place.
	if (MainRole(role) && ElementPattern::FillNumber(pattern, fill) && fill >= 1)
		HatchRecord().fill = fill;
}

TextStyle* Hatch::GetTextStyle(Int32 role) const
{
	return MainRole(role) ? new TextStyle(HatchRecord().note) : nullptr;
}

void Hatch::SetTextStyle(const TextStyle& style, Int32 role, Int32, Int32)
{
	if (MainRole(role))
		style.GetNoteRecord(HatchRecord().note);
}

bool Hatch::SetHatchFlag(bool on)
{
	HatchRecord().hatchFlag = on ? 1 : 0;
	// Returns the value just set, not the previous one.
	return on;
}

CadPolygon* Hatch::GetPolygon() const
{
	// The memo part's getter is not const, hence the cast. Changes to the returned copy reach the
	// hatch only when it is given back through SetPolygon or NewPolygon.
	const CadPolygon* held = const_cast<Hatch*>(this)->PolygonMemo::GetPolygon();
	return held != nullptr ? new CadPolygon(*held) : nullptr;
}

void Hatch::SetPolygon(CadPolygon* polygon)
{
	// Closed before the memo part takes it; null is passed on as it is.
	if (polygon != nullptr)
		polygon->SetClosed(true);
	PolygonMemo::SetPolygon(polygon);
}

void Hatch::NewPolygon(const CadPolygon& polygon)
{
	// Works on a copy, so the caller's polygon is not closed.
	SetPolygon(new CadPolygon(polygon));
}

void Hatch::LoadDefaults()
{
	LoadHostRecord(*this, record, HatchElementRecord::Size);
	record.head.memoFlag = 1;
}

ElementRecord* Hatch::NewHostRecord() const
{
	return ElementPattern::NewHostRecord(*this, record, const_cast<Hatch*>(this));
}

void Hatch::LoadMemo(UInt32 mask, ElementMemoStore*& store)
{
	ElementPattern::LoadMemo(*this, mask, store, {{static_cast<PolygonMemo*>(this), 1}});
}

ElementMemoRecord* Hatch::StoreMemo(UInt32& mask)
{
	return ElementPattern::StoreMemo(mask, {{static_cast<PolygonMemo*>(this), 1}});
}

void Hatch::LoadFrom(UInt32 mask, MemoStore*& temporary)
{
	LoadThrough(*this, mask, temporary);
}

PolygonCounts Hatch::GetStoredCounts(MemoStore&)
{
	// Reads the counts from this hatch's own record and ignores the store.
	return *RecordCounts(record);
}

PolygonCounts* Hatch::RecordCounts(ElementRecord& target)
{
	// Views the record's polygon field as PolygonCounts, so the two layouts must agree. The target
	// may be another record than this hatch's own.
	return reinterpret_cast<PolygonCounts*>(&reinterpret_cast<HatchElementRecord&>(target).polygon);
}

}  // namespace morvanix
