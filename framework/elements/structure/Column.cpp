/*
 * Keeps a copy of the leading part of a host column's record and derives the column's geometry
 * from it. The cross-section polygon is built from the record on first use, then serves the
 * outline, the hole count and the hole measures. Other measures are asked from the host through
 * the element's link on each call. TakeHostChange discards the built polygon, so the next geometry
 * question rebuilds it from the new record. Gable data passes through the helpers shared with
 * beams and walls.
 */
#include "framework/elements/structure/Column.h"

#include <cmath>
#include <cstring>

#include "framework/core/text/FieldText.h"
#include "framework/elements/component/ElementPattern.h"
#include "framework/elements/structure/StructureParts.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "framework/model/attributes/Fill.h"
#include "framework/model/attributes/Finish.h"
#include "framework/model/attributes/LineStyle.h"
#include "framework/model/attributes/Pen.h"
#include "framework/model/drawings/Storey.h"

namespace morvanix {

namespace {

constexpr double Pi = 3.14159265358979323846;

}  // namespace

Column::Column() : Element(ElementRove(0, element_id(TypeID), nullptr))
{
	ElementRecord defaults;
	GetHostElement(defaults, nullptr);
	// The copy below covers only the leading ColumnElementRecord::Size bytes, so the rest of the
	// record is cleared here.
	std::memset(&record, 0, sizeof record);
	std::memcpy(&record, &defaults, ColumnElementRecord::Size);
	record.head.memoFlag = 1;
}

Column::Column(const ElementRecord& source, const ElementRove& rove) : Element(rove)
{
	std::memset(&record, 0, sizeof record);
	std::memcpy(&record, &source, ColumnElementRecord::Size);
}

Column::Column(const Column& other) : Element(other), GableMemo(other), IFCMemo(other), record(other.record) {}

Column::~Column() = default;

Element* Column::Create(const ElementRecord& source, const ElementRove& rove)
{
	return source.head.typeID == TypeID ? new Column(source, rove) : nullptr;
}

String Column::GetID() const
{
	return FieldText(ColumnRecord().id, sizeof ColumnRecord().id);
}

void Column::SetID(const String& id)
{
	id.CopyTo(ColumnRecord().id, static_cast<Int32>(sizeof ColumnRecord().id));
}

// With the span flag set, the column and the storey must overlap in height by more than the
// tolerance. A column from 0 to 6 is on a storey from 3 to 6, since 6 - 3 and 6 - 0 both exceed
// it. A column from 0 to 3 is not: it only touches that storey, and 3 - 3 gives 0.
bool Column::IsOnStorey(const Storey& storey, double tolerance) const
{
	if (ColumnRecord().span == 0)
		return Element::IsOnStorey(storey, tolerance);
	const double bottom = GetBottomLevel(true);
	const double level = storey.GetLevel();
	return bottom + ColumnRecord().height - level > tolerance && level + storey.GetHeight() - bottom > tolerance;
}

// The reference stays valid until TakeHostChange resets the polygon or the wrapper is destroyed;
// GetPolygon hands out a copy for callers that need to keep one.
const CadPolygon& Column::CrossSection() const
{
	if (section == nullptr) {
		const ColumnElementRecord& column = ColumnRecord();
		double veneer = column.veneer;
		double width = column.width;
		double depth = column.depth;
		if (column.circular != 0) {
			// The diameter is the width; the square's corners sit on the circle.
			const double c = std::cos(Pi / 4.0);
			// Veneer and width are both scaled, so the outer corners also land on the outer
			// circle. A width of 0.4 becomes about 0.283; without veneer, the half side of 0.141
			// puts each corner 0.2 from the centre, which is the radius.
			veneer *= c;
			width *= c;
			depth = width;
		}
		// The rectangle is centred on the origin, so it is turned about the column's own centre
		// before it is moved to the reference point.
		const CadPoint corner(width / 2.0 + veneer, depth / 2.0 + veneer, 0.0);
		std::unique_ptr<CadPolygon> made(new CadPolygon(Cube(CadPoint(-corner.GetX(), -corner.GetY(), 0.0), corner),
														 column.axisAngle + column.secondAngle));
		if (column.circular != 0) {
			// A quarter turn on each side of the square bends it into a quarter circle, and
			// together they close the full circle.
			for (Int32 i = 0; i < made->GetCount(); ++i)
				made->GetVertex(i)->SetAngle(Pi / 2.0);
		}
		*made += GetReferencePoint();
		section = std::move(made);
	}
	return *section;
}

CadPolygon* Column::GetPolygon() const
{
	return new CadPolygon(CrossSection());
}

Int32 Column::GetHoleCount() const
{
	return CrossSection().GetSubPolygonCount();
}

double Column::GetMeasure22() const
{
	return ElementPattern::HoleArea(&CrossSection());
}

double Column::GetMeasure24() const
{
	return ElementPattern::HolePerimeter(&CrossSection());
}

PolyEdge Column::GetAxis(bool alongDepth) const
{
	double angle = ColumnRecord().axisAngle;
	double size = ColumnRecord().width;
	if (alongDepth) {
		angle += Pi / 2.0;
		size = ColumnRecord().depth;
	}
	CadPoint start = GetReferencePoint();
	CadPoint end = start;
	start.OffsetPolar(-size * 0.5, angle);
	end.OffsetPolar(size * 0.5, angle);
	return PolyEdge(start, PolyPoint(end, 0.0, 0));
}

Pen Column::GetPen(Int32 role) const
{
	const auto& fields = ColumnRecord();
	return ElementPattern::GetFourPens(fields.pen, fields.secondPen, fields.thirdPen, fields.fourthPen, role);
}

void Column::SetPen(const Pen& pen, Int32 role)
{
	auto& fields = ColumnRecord();
	ElementPattern::SetFourPens(fields.pen, fields.secondPen, fields.thirdPen, fields.fourthPen, pen, role);
}

// A role other than 0 or 1 gives a style with index 0.
LineStyle Column::GetLineStyle(Int32 role) const
{
	const Int16 index = (role == 0 || role == 1) ? ColumnRecord().lineType : 0;
	return LineStyle(AttributeRove(index, AttributeType::LineType, nullptr));
}

void Column::SetLineStyle(const LineStyle& style, Int32 role)
{
	if (role == 0 || role == 1)
		ColumnRecord().lineType = static_cast<Int16>(style.GetIndex());
}

Finish Column::GetFinish(Int32 role) const
{
	return Finish(static_cast<Int16>((role == 0 || role == 1) ? ColumnRecord().material : 0));
}

void Column::SetFinish(const Finish& finish, Int32 role)
{
	if (role == 0 || role == 1)
		ColumnRecord().material = static_cast<Int16>(finish.GetIndex());
}

Pattern* Column::GetComposite(Int32 role) const
{
	// The field is signed: a composite core is kept as its negated number.
	return role == 0 || role == 1 || role == 3 ? ElementPattern::StructureOf(ColumnRecord().fill) : nullptr;
}

// Role 1 can be read through GetComposite but is not written here.
void Column::SetComposite(const Pattern& pattern, Int32 role)
{
	if (role == 0 || role == 3)
		ColumnRecord().fill = static_cast<Int16>(pattern.GetIndex());
}

CadPoint Column::GetReferencePoint() const
{
	return CadPoint(ColumnRecord().origin.x, ColumnRecord().origin.y, GetBottomLevel(true));
}

// Without a storey, the stored level is returned unchanged even when the absolute one was asked
// for. SetElevation mirrors this, so a level set and read back in the same mode stays the same.
double Column::GetBottomLevel(bool absolute) const
{
	double level = ColumnRecord().bottom;
	if (absolute) {
		const Storey* storey = GetStorey();  // the plan's
		if (storey != nullptr)
			level += storey->GetLevel();
	}
	return level;
}

void Column::SetElevation(double level, bool absolute)
{
	if (absolute) {
		const Storey* storey = GetStorey();  // the plan's
		if (storey != nullptr)
			level -= storey->GetLevel();
	}
	ColumnRecord().bottom = level;
}

// The point's Z is taken as absolute and stored relative to the storey.
void Column::SetFrom(const CadPoint& point)
{
	ColumnRecord().origin.x = point.GetX();
	ColumnRecord().origin.y = point.GetY();
	SetElevation(point.GetZ(), true);
}

ElementRecord* Column::NewHostRecord() const
{
	return ElementPattern::NewHostRecord(*this, record, ColumnElementRecord::Size);
}

void Column::LoadMemo(UInt32 mask, ElementMemoStore*& store)
{
	structure::LoadGables(*this, *this, mask, store);
}

void Column::TakeHostChange(const ElementRecord& source, ElementMemoStore& store)
{
	Element::TakeHostChange(source, store);
	// The polygon was built from the record that has just been replaced, so it must not outlive
	// it.
	section.reset();
}

void Column::LoadFrom(UInt32 mask, MemoStore*& temporary)
{
	ElementPattern::LoadThrough(*this, mask, temporary);
}

ElementMemoRecord* Column::StoreMemo(UInt32& mask)
{
	return structure::StoreGables(*this, mask);
}

bool Column::Refresh()
{
	// The held record is overwritten only once the host has delivered a new one.
	ElementRecord fresh;
	if (!GetHostElement(fresh, nullptr))
		return false;
	std::memset(&record, 0, sizeof record);
	std::memcpy(&record, &fresh, ColumnElementRecord::Size);
	record.head.memoFlag = 1;
	return true;
}

double Column::Quantity(std::size_t offset) const
{
	return structure::HostQuantity(rove, {offset});
}

double Column::GetMeasure13() const { return Quantity(8); }
// Measures 14 and 15 call the virtual GetMeasure13, so an override of that one changes all three.
double Column::GetMeasure14() const { return GetMeasure13(); }
double Column::GetMeasure15() const { return GetMeasure13(); }
// Equals GetQuantity81 plus GetQuantity82, but takes one host query instead of two.
double Column::GetMeasure17() const { return structure::HostQuantity(rove, {16, 24}); }
double Column::GetMeasure18() const { return Quantity(80); }
double Column::GetMeasure19() { return Quantity(32); }
double Column::GetMeasure20() { return Quantity(40); }
double Column::GetQuantity81() const { return Quantity(16); }
double Column::GetQuantity82() const { return Quantity(24); }
double Column::GetQuantity83() const { return Quantity(0); }
double Column::GetQuantity84() const { return Quantity(64); }
double Column::GetQuantity86() const { return Quantity(72); }
double Column::GetQuantity87() const { return Quantity(96); }
double Column::GetQuantity88() const { return Quantity(104); }

}  // namespace morvanix
