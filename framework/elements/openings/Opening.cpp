/*
 * Maps the common opening properties onto the OpeningRecord that each concrete wrapper supplies
 * through GetOpeningRecord. Pens, line type, material and fill are kept as 16-bit attribute
 * indices and chosen by a role number; setters ignore roles they don't know. A change of part
 * passes through here on its way to ComponentElem, so that the record and the part link agree.
 */
#include "framework/elements/openings/Opening.h"

#include <cstring>

#include "framework/core/text/FieldText.h"
#include "framework/elements/component/ElementPattern.h"
#include "framework/model/attributes/Fill.h"
#include "framework/model/attributes/Finish.h"
#include "framework/model/attributes/LineStyle.h"
#include "framework/model/attributes/Pattern.h"
#include "framework/model/attributes/Pen.h"

namespace morvanix {

namespace {

Pen PenOf(Int16 index)
{
	return Pen(AttributeRove(index, AttributeType::Pen, nullptr));
}

}  // namespace

Opening::Opening(const ElementRove& rove, const ComponentRove& component) : ComponentElem(rove, component) {}

// The source record is not read here: its copy lives in the derived class, which is not built yet,
// so GetOpeningRecord cannot be called at this point.
Opening::Opening(const ElementRecord&, const ElementRove& rove, const ComponentRove& component)
	: ComponentElem(rove, component)
{
}

Opening::~Opening() = default;

String Opening::GetID() const
{
	return FieldText(GetOpeningRecord().id, sizeof GetOpeningRecord().id);
}

void Opening::SetID(const String& id)
{
	id.CopyTo(GetOpeningRecord().id, static_cast<Int32>(sizeof GetOpeningRecord().id));
}

Pen Opening::GetPen(Int32 role) const
{
	const OpeningRecord& opening = GetOpeningRecord();
	switch (role) {
	case 0:
	case 1: return PenOf(opening.pen);
	case 9: return PenOf(opening.penRole9);
	case 10: return PenOf(opening.penRole10);
	case 11: return PenOf(opening.penRole11);
	// An unknown role yields a pen of index 0 instead of an error.
	default: return PenOf(0);
	}
}

void Opening::SetPen(const Pen& pen, Int32 role)
{
	const Int16 index = static_cast<Int16>(pen.GetIndex());
	OpeningRecord& opening = GetOpeningRecord();
	switch (role) {
	// Role 0 sets all four pens at once, though reading role 0 returns just the first of them.
	case 0: opening.pen = opening.penRole9 = opening.penRole10 = opening.penRole11 = index; break;
	case 1: opening.pen = index; break;
	// Role 5 shares the field of role 10, and role 7 below that of role 11.
	case 5:
	case 10: opening.penRole10 = index; break;
	case 7:
	case 11: opening.penRole11 = index; break;
	case 9: opening.penRole9 = index; break;
	default: break;
	}
}

LineStyle Opening::GetLineStyle(Int32 role) const
{
	const Int16 index = (role == 0 || role == 1) ? GetOpeningRecord().lineType : 0;
	return LineStyle(AttributeRove(index, AttributeType::LineType, nullptr));
}

void Opening::SetLineStyle(const LineStyle& style, Int32 role)
{
	if (role == 0 || role == 1)
		GetOpeningRecord().lineType = static_cast<Int16>(style.GetIndex());
}

Finish Opening::GetFinish(Int32 role) const
{
	return Finish(static_cast<Int16>((role == 0 || role == 1) ? GetOpeningRecord().material : 0));
}

void Opening::SetFinish(const Finish& finish, Int32 role)
{
	if (role == 0 || role == 1)
		GetOpeningRecord().material = static_cast<Int16>(finish.GetIndex());
}

Pattern* Opening::GetComposite(Int32 role) const
{
	return role == 0 || role == 1 || role == 3 ? ElementPattern::FillOf(GetOpeningRecord().fill) : nullptr;
}

void Opening::SetComposite(const Pattern& pattern, Int32 role)
{
	Int16 fill = 0;
	// The number goes to a local first, so a pattern that gives no fill number, or one below 1,
	// leaves the record's fill as it was.
	if ((role == 0 || role == 3) && ElementPattern::FillNumber(pattern, fill) && fill >= 1)
		GetOpeningRecord().fill = fill;
}

bool Opening::SetComponent(const ComponentRove& part, bool full, bool reload)
{
	// The index is written before the base class takes the part, so a wrapper that accepts a
	// single kind must check it before calling this.
	GetOpeningRecord().libIndex = part.GetIndex();
	return ComponentElem::SetComponent(part, full, reload);
}

ElementRove Opening::GetLinkedElement() const
{
	GS::Guid guid;
	// The record keeps the GUID as raw bytes; the drawing is not stored with it and comes from
	// this element's own link.
	std::memcpy(static_cast<void*>(&guid), GetOpeningRecord().linked, sizeof guid);
	return ElementRove(guid, rove.GetDrawing());
}

void Opening::SetLinkedElement(const ElementRove& link)
{
	const GS::Guid guid = link.GetGuid();
	std::memcpy(GetOpeningRecord().linked, static_cast<const void*>(&guid), sizeof guid);
}

}  // namespace morvanix
