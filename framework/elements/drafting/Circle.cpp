/*
 * Keeps an arc or full circle in one embedded host record, which the accessors view as an arc
 * record through ArcRecord(), so no second copy has to be kept in step. A new circle is zeroed and
 * filled from the host's defaults, while Create copies the record it is given. GetArc and SetArc
 * translate between the record's two angles plus reflected flag and the signed sweep of a CadArc.
 */
#include "framework/elements/drafting/Circle.h"

#include <cmath>
#include <cstring>

#include "framework/elements/component/ElementPattern.h"
#include "framework/elements/drafting/DraftingSupport.h"
#include "framework/geometry/basics/Vector3.h"
#include "framework/geometry/shapes/CadArc.h"

namespace morvanix {

using namespace drafting;

namespace {

constexpr double Pi = 3.14159265358979323846;

}  // namespace

Circle::Circle() : Element(ElementRove(0, element_id(TypeID), nullptr))
{
	// LoadHostRecord leaves the record as it was when the host read fails. Zeroing first gives the
	// fields that LoadDefaults does not set itself a known value in that case.
	std::memset(static_cast<void*>(&record), 0, sizeof record);
	LoadDefaults();
}

Circle::Circle(const CadArc& arc) : Circle()
{
	SetArc(arc);
}

Circle::Circle(const ElementRecord& source, const ElementRove& rove) : Element(rove), record(source) {}

Circle::Circle(const Circle& other) : Element(other), record(other.record) {}

Circle::~Circle() = default;

Element* Circle::Create(const ElementRecord& source, const ElementRove& rove)
{
	if (source.head.typeID != TypeID && source.head.typeID != FullCircleTypeID)
		return nullptr;
	return new Circle(source, rove);
}

String Circle::GetID() const
{
	return FieldText(ArcRecord().id, sizeof ArcRecord().id);
}

void Circle::SetID(const String& id)
{
	id.CopyTo(ArcRecord().id, static_cast<Int32>(sizeof ArcRecord().id));
}

Pen Circle::GetPen(Int32 role) const
{
	// Roles other than 0 and 1 read as the pen of index 0, whereas SetPen ignores them.
	return PenOf(MainRole(role) ? ArcRecord().pen : 0);
}

LineStyle Circle::GetLineStyle(Int32 role) const
{
	return LineStyleOf(MainRole(role) ? ArcRecord().lineType : 0);
}

void Circle::SetPen(const Pen& pen, Int32 role)
{
	if (MainRole(role))
		ArcRecord().pen = static_cast<Int16>(pen.GetIndex());
}

void Circle::SetLineStyle(const LineStyle& style, Int32 role)
{
	if (MainRole(role))
		ArcRecord().lineType = static_cast<UInt16>(style.GetIndex());
}

CadPoint Circle::GetReferencePoint() const
{
	return CadPoint(ArcRecord().centre.x, ArcRecord().centre.y, 0.0);
}

double Circle::GetPerimeter() const
{
	return 2.0 * Pi * ArcRecord().radius;
}

double Circle::GetArea() const
{
	return Pi * ArcRecord().radius * ArcRecord().radius;
}

void Circle::SetFrom(const CadPoint& point)
{
	ArcRecord().centre.x = point.GetX();
	ArcRecord().centre.y = point.GetY();
}

CadArc Circle::GetArc() const
{
	const double begin = GetBeginAngle();
	const double end = GetEndAngle();
	// Adding a full turn keeps fmod's dividend from going negative for angles within one turn,
	// since its result takes the dividend's sign. Begin 0 and end Pi/2 sweep Pi/2; reflected, the
	// same angles sweep -3Pi/2, the rest of the circle run backwards.
	const double sweep = IsReflected() ? -std::fmod(begin + 2.0 * Pi - end, 2.0 * Pi)
									   : std::fmod(end + 2.0 * Pi - begin, 2.0 * Pi);
	return CadArc(GetReferencePoint(), GetRadius(), sweep, begin, Vector3(0.0, 0.0, 1.0));
}

void Circle::SetArc(const CadArc& arc)
{
	SetFrom(arc.Centre());
	SetRadius(arc.GetRadius());
	// The record's arc runs counter-clockwise from its begin to its end angle: a clockwise arc is
	// stored begun at its other end, or it would come back as the rest of its circle.
	const bool clockwise = arc.GetSweepAngle() < 0.0;
	// An arc starting at Pi/2 and ending clockwise at 0 is stored as begin 0, end Pi/2. GetArc
	// then returns the same curve with sweep +Pi/2, so the direction is not preserved.
	SetBeginAngle(clockwise ? arc.GetEndAngle() : arc.GetStartAngle());
	SetEndAngle(clockwise ? arc.GetStartAngle() : arc.GetEndAngle());
	SetRatio(1.0);
	// A flag left set from the earlier shape would make GetArc return the complementary arc.
	SetReflected(false);
}

void Circle::LoadDefaults()
{
	LoadHostRecord(*this, record, ArcElementRecord::Size);
	// This has to follow the host read, which overwrites the record's head.
	record.head.memoFlag = 0;
	SetFrom(CadPoint());
	SetRadius(1.0);
	ArcRecord().furtherAngle = 0.0;
	SetRatio(1.0);
}

ElementRecord* Circle::NewHostRecord() const
{
	return ElementPattern::NewHostRecord(*this, record);
}

void Circle::LoadMemo(UInt32, ElementMemoStore*&) {}

ElementMemoRecord* Circle::StoreMemo(UInt32& mask)
{
	mask = 0;
	return nullptr;
}

}  // namespace morvanix
