#include "framework/elements/structure/Wall.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "framework/model/attributes/Composite.h"
#include "framework/model/attributes/Fill.h"
#include "framework/model/attributes/Finish.h"
#include "framework/model/attributes/LineStyle.h"
#include "framework/model/attributes/Pen.h"
#include "framework/model/drawings/Storey.h"

namespace morvanix {

namespace {

constexpr double Pi = 3.14159265358979323846;

Pen PenOf(Int16 index)
{
	return Pen(AttributeRove(index, AttributeType::Pen, nullptr));
}

}  // namespace

Wall::Wall(const ElementRecord& source, const ElementRove& rove) : Element(rove)
{
	TakeRecord(source);
}

Wall::Wall(const Wall& other) : Element(other), record(other.record) {}

Wall::~Wall() = default;

Element* Wall::Create(const ElementRecord& source, const ElementRove& rove)
{
	return source.head.typeID == TypeID ? new Wall(source, rove) : nullptr;
}

void Wall::TakeRecord(const ElementRecord& source)
{
	std::memset(&record, 0, sizeof record);
	std::memcpy(&record, &source, WallElementRecord::Size);
}

String Wall::GetID() const
{
	const char* id = WallRecord().id;
	// The host's buffer need not be terminated: read within it.
	std::size_t length = 0;
	while (length < sizeof WallRecord().id && id[length] != '\0')
		++length;
	return String(id, static_cast<Int32>(length));
}

void Wall::SetID(const String& id)
{
	id.CopyTo(WallRecord().id, static_cast<Int32>(sizeof WallRecord().id));
}

bool Wall::IsOnStorey(const Storey& storey, double tolerance) const
{
	if (WallRecord().span == 0)
		return Element::IsOnStorey(storey, tolerance);
	const double bottom = GetBottomLevel(true);
	const double level = storey.GetLevel();
	return bottom + WallRecord().height - level > tolerance && level + storey.GetHeight() - bottom > tolerance;
}

Pen Wall::GetPen(Int32 role) const
{
	const WallElementRecord& wall = WallRecord();
	switch (role) {
	case 0:
	case 1:
		return PenOf(wall.pen);
	case 9:
		return PenOf(wall.secondPen);
	case 10:
		return PenOf(wall.thirdPen);
	case 11:
		return PenOf(wall.fourthPen);
	default:
		return PenOf(0);
	}
}

void Wall::SetPen(const Pen& pen, Int32 role)
{
	const Int16 index = static_cast<Int16>(pen.GetIndex());
	WallElementRecord& wall = WallRecord();
	switch (role) {
	case 0:
		wall.pen = wall.secondPen = wall.thirdPen = wall.fourthPen = index;
		break;
	case 1:
		wall.pen = index;
		break;
	case 5:
	case 10:
		wall.thirdPen = index;
		break;
	case 7:
	case 11:
		wall.fourthPen = index;
		break;
	case 9:
		wall.secondPen = index;
		break;
	default:
		break;
	}
}

LineStyle Wall::GetLineStyle(Int32 role) const
{
	const Int16 index = (role == 0 || role == 1) ? WallRecord().lineType : 0;
	return LineStyle(AttributeRove(index, AttributeType::LineType, nullptr));
}

void Wall::SetLineStyle(const LineStyle& style, Int32 role)
{
	if (role == 0 || role == 1)
		WallRecord().lineType = static_cast<Int16>(style.GetIndex());
}

Finish Wall::GetFinish(Int32 role) const
{
	const WallElementRecord& wall = WallRecord();
	switch (role) {
	case 0:
	case 1:
	case 4:
		return Finish(wall.materialA);
	case 2:
		return Finish(wall.materialB);
	case 3:
		return Finish(wall.materialC);
	default:
		return Finish(static_cast<Int16>(0));
	}
}

void Wall::SetFinish(const Finish& finish, Int32 role)
{
	const Int16 index = static_cast<Int16>(finish.GetIndex());
	WallElementRecord& wall = WallRecord();
	switch (role) {
	case 0:
	case 1:
	case 4:
		wall.materialA = index;
		break;
	case 2:
		wall.materialB = index;
		break;
	case 3:
		wall.materialC = index;
		break;
	default:
		break;
	}
}

Pattern* Wall::GetComposite(Int32 role) const
{
	if (role != 0 && role != 1 && role != 3)
		return nullptr;
	const Int16 structure = WallRecord().structure;
	if (structure < 0)
		return new Composite(AttributeRove(static_cast<Int16>(-structure), AttributeType::Composite, nullptr));
	if (structure > 0)
		return new Fill(AttributeRove(structure, AttributeType::Fill, nullptr));
	return nullptr;
}

void Wall::SetComposite(const Pattern& pattern, Int32 role)
{
	if (role == 0 || role == 3)
		WallRecord().structure = static_cast<Int16>(pattern.GetIndex());
}

CadPoint Wall::GetReferencePoint() const
{
	return CadPoint(WallRecord().begin.x, WallRecord().begin.y, GetBottomLevel(true));
}

PolyPoint Wall::GetEndPoint() const
{
	return PolyPoint(CadPoint(WallRecord().end.x, WallRecord().end.y, GetBottomLevel(true)), WallRecord().arcAngle, 0);
}

double Wall::GetBottomLevel(bool absolute) const
{
	double level = WallRecord().bottom;
	if (absolute) {
		const Storey* storey = GetStorey();  // the plan's
		if (storey != nullptr)
			level += storey->GetLevel();
	}
	return level;
}

void Wall::SetElevation(double level, bool absolute)
{
	if (absolute) {
		const Storey* storey = GetStorey();  // the plan's
		if (storey != nullptr)
			level -= storey->GetLevel();
	}
	WallRecord().bottom = level;
}

void Wall::SetFrom(const CadPoint& point)
{
	WallRecord().begin.x = point.GetX();
	WallRecord().begin.y = point.GetY();
	SetElevation(point.GetZ(), true);
}

void Wall::SetEndPoint(const CadPoint& point)
{
	WallRecord().end.x = point.GetX();
	WallRecord().end.y = point.GetY();
	SetElevation(point.GetZ(), true);
}

PolyEdge Wall::ReferenceEdge() const
{
	return PolyEdge(GetReferencePoint(), GetEndPoint());
}

void Wall::SetEdge(const PolyEdge& edge)
{
	SetFrom(edge.Start());
	SetEndPoint(edge.End());
	SetArcAngle(edge.End().GetAngle());
}

double Wall::GetLength()
{
	const PolyEdge edge = ReferenceEdge();
	const double chord = edge.GetChordLength2D();
	const double angle = std::fabs(WallRecord().arcAngle);
	if (!edge.IsArc() || angle == 0.0)
		return chord;
	// The arc's length from its chord: radius times the angle turned.
	return chord * 0.5 / std::sin(angle * 0.5) * angle;
}

double Wall::GetArcRadius() const
{
	const double angle = WallRecord().arcAngle;
	if (angle == 0.0)
		return 0.0;
	double half = angle <= Pi ? angle : 2.0 * Pi - angle;
	half *= 0.5;
	const double chord = GetReferencePoint().Distance(GetEndPoint());
	return chord * 0.5 / std::sin(half);
}

Int32 Wall::GetReferenceLineLocation() const
{
	const Int32 code = WallRecord().referenceLine;
	return code == 3 ? 1 : code;
}

PolyEdge Wall::GetCentreLine() const
{
	PolyEdge edge = ReferenceEdge();
	if (IsCentreReversed())
		edge.Reverse();
	const Int32 code = GetReferenceLineLocation();
	const double thickness = WallRecord().thickness;
	const double offset = WallRecord().referenceOffset;
	if (code == 0)
		edge.Offset(thickness * 0.5 - offset);
	else if (code != 1)
		edge.Offset(thickness * -0.5 + offset);
	return edge;
}

double Wall::GetAngle() const
{
	return GetReferencePoint().AngleTo(GetEndPoint());
}

void Wall::SetAngle(double angle)
{
	CadPoint end = GetReferencePoint();
	end.OffsetPolar(GetLength(), angle);
	SetEndPoint(end);
}

void Wall::MoveEnd(const CadPoint& point, double mode)
{
	PolyEdge edge = ReferenceEdge();
	edge.MoveEnd(point, mode);
	edge.SetZ(GetBottomLevel(true));
	SetEdge(edge);
}

void Wall::MoveStart(const CadPoint& point)
{
	PolyEdge edge = ReferenceEdge();
	edge.MoveStart(point, false, 1e-5);
	edge.SetZ(GetBottomLevel(true));
	SetEdge(edge);
}

ElementRecord* Wall::NewHostRecord() const
{
	ElementRecord* made = new ElementRecord;
	std::memset(made, 0, sizeof *made);
	std::memcpy(made, &record, WallElementRecord::Size);
	rove.GetElemHeadPart(made->head);
	return made;
}

ElementMemoRecord* Wall::StoreMemo(UInt32& mask)
{
	mask = 0;
	return nullptr;
}

}  // namespace morvanix
