/*
 * Wraps a host line, keeping its two end points, pen, line type and arrow in the record alone.
 * Getters and setters work directly on that record, and NewHostRecord builds the host's copy from
 * it. There is no memo data, so loading does nothing and storing clears the mask.
 */
#include "framework/elements/drafting/LineElement.h"

#include <cmath>
#include <cstring>

#include "framework/elements/component/ElementPattern.h"
#include "framework/elements/drafting/DraftingSupport.h"
#include "framework/model/attributes/ArrowStyle.h"

namespace morvanix {

using namespace drafting;

LineElement::LineElement() : Element(ElementRove(0, element_id(TypeID), nullptr))
{
	std::memset(static_cast<void*>(&record), 0, sizeof record);
	LoadDefaults();
}

LineElement::LineElement(const ElementRecord& source, const ElementRove& rove) : Element(rove), record(source) {}

LineElement::LineElement(const LineElement& other) : Element(other), record(other.record) {}

LineElement::~LineElement() = default;

Element* LineElement::Create(const ElementRecord& source, const ElementRove& rove)
{
	return ElementPattern::Create<LineElement>(source, rove, TypeID);
}

Pen LineElement::GetPen(Int32 role) const
{
	return PenOf(MainRole(role) ? LineRecord().pen : 0);
}

LineStyle LineElement::GetLineStyle(Int32 role) const
{
	return LineStyleOf(MainRole(role) ? LineRecord().lineType : 0);
}

ArrowStyle* LineElement::GetArrowStyle(Int32 role) const
{
	// The caller owns the new style and must expect null for roles that MainRole rejects.
	return MainRole(role) ? new ArrowStyle(LineRecord().arrow) : nullptr;
}

void LineElement::SetPen(const Pen& pen, Int32 role)
{
	if (MainRole(role))
		LineRecord().pen = static_cast<Int16>(pen.GetIndex());
}

void LineElement::SetLineStyle(const LineStyle& style, Int32 role)
{
	if (MainRole(role))
		LineRecord().lineType = static_cast<UInt16>(style.GetIndex());
}

void LineElement::SetArrowStyle(const ArrowStyle& style, Int32 role)
{
	if (MainRole(role))
		style.GetArrowData(LineRecord().arrow);
}

CadPoint LineElement::GetReferencePoint() const
{
	return CadPoint(LineRecord().begin.x, LineRecord().begin.y, 0.0);
}

CadPoint LineElement::GetEndPoint() const
{
	return CadPoint(LineRecord().end.x, LineRecord().end.y, 0.0);
}

double LineElement::GetPerimeter() const
{
	// Straight distance between the ends: from (1, 2) to (4, 6) the differences are 3 and 4,
	// giving 5.
	return std::hypot(LineRecord().end.x - LineRecord().begin.x, LineRecord().end.y - LineRecord().begin.y);
}

void LineElement::SetFrom(const CadPoint& point)
{
	// Moves the begin point only; the end stays, so length and direction can change. A line from
	// (0, 0) to (3, 4) set to begin at (3, 0) shrinks from 5 to 4.
	LineRecord().begin.x = point.GetX();
	LineRecord().begin.y = point.GetY();
}

void LineElement::SetEndPoint(const CadPoint& point)
{
	LineRecord().end.x = point.GetX();
	LineRecord().end.y = point.GetY();
}

void LineElement::LoadDefaults()
{
	LoadHostRecord(*this, record, LineElementRecord::Size);
	record.head.memoFlag = 0;
	// Both ends are reset after the load, so a new line has zero length until its points are set.
	SetFrom(CadPoint());
	SetEndPoint(CadPoint());
}

ElementRecord* LineElement::NewHostRecord() const
{
	return ElementPattern::NewHostRecord(*this, record);
}

void LineElement::LoadMemo(UInt32, ElementMemoStore*&) {}

ElementMemoRecord* LineElement::StoreMemo(UInt32& mask)
{
	// A zero mask with a null block tells the caller that no memo part is to be written.
	mask = 0;
	return nullptr;
}

}  // namespace morvanix
