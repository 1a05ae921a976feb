/*
 * Holds the host record behind windows and doors and works out where the opening lies in its owner
 * wall. The record stores the wall as a GUID, which GetOwnerWall looks up in the element's drawing
 * at each call, so without a drawing there is no wall. GetWallEdge cuts the opening's piece out of
 * that wall, straight or curved, and GetReferencePoint builds on its result. The measures are
 * asked from the host instead of being computed from the record.
 */
#include "framework/elements/openings/Joinery.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "framework/elements/component/ElementPattern.h"
#include "framework/elements/structure/StructureParts.h"
#include "framework/elements/structure/Wall.h"
#include "framework/geometry/shapes/CadArc.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/drawings/Storey.h"

namespace morvanix {

namespace {

// An end-point angle within this of zero counts as straight; a 5 long chord at this angle would
// mean a radius of about 500000.
constexpr double ArcTolerance = 1e-5;

}  // namespace

Joinery::Joinery(const ElementRove& rove, const ComponentRove& component) : Opening(rove, component)
{
	std::memset(&record, 0, sizeof record);
}

Joinery::Joinery(const ElementRecord& source, const ElementRove& rove, const ComponentRove& component)
	: Opening(source, rove, component)
{
	std::memset(&record, 0, sizeof record);
	// The source must hold at least Size bytes; whatever the record has beyond them stays zero.
	std::memcpy(&record, &source, JoineryElementRecord::Size);
}

Joinery::Joinery(const Joinery& other) : Opening(other), record(other.record) {}

Joinery::~Joinery() = default;

ElementRecord* Joinery::NewHostRecord() const
{
	return ElementPattern::NewHostRecord(*this, record, JoineryElementRecord::Size);
}

double Joinery::Quantity(std::size_t offset) const
{
	return structure::HostQuantity(rove, {offset});
}

double Joinery::GetMeasure13() const { return Quantity(32); }
double Joinery::GetMeasure14() const { return Quantity(40); }
double Joinery::GetSurfaceArea() { return Quantity(120); }
double Joinery::GetMeasure17() const { return Quantity(96); }
double Joinery::GetMeasure18() const { return Quantity(112); }
double Joinery::GetQuantityA() const { return Quantity(0); }
double Joinery::GetQuantityB() const { return Quantity(16); }

ElementRove Joinery::GetWallRove() const
{
	GS::Guid guid;
	std::memcpy(static_cast<void*>(&guid), JoineryRecord().owner, sizeof guid);
	return ElementRove(guid, rove.GetDrawing());
}

void Joinery::SetWallRove(const ElementRove& link)
{
	const GS::Guid guid = link.GetGuid();
	std::memcpy(JoineryRecord().owner, static_cast<const void*>(&guid), sizeof guid);
}

Wall* Joinery::GetOwnerWall() const
{
	Drawing* drawing = rove.GetDrawing();
	if (drawing == nullptr)
		return nullptr;
	std::unique_ptr<Element> found(drawing->FindElement(GetWallRove()));
	Wall* wall = dynamic_cast<Wall*>(found.get());
	// Ownership passes to the caller once the cast succeeds; an element of another class is freed
	// on return.
	if (wall != nullptr)
		found.release();
	return wall;
}

bool Joinery::GetWallEdge(PolyEdge& edge, double& thickness) const
{
	std::unique_ptr<Wall> wall(GetOwnerWall());
	if (wall == nullptr)
		return false;
	edge = wall->GetCentreLine();
	thickness = wall->GetThickness();
	const double width = GetOpeningWidth();
	const double position = GetPosition();
	if (std::fabs(edge.End().GetAngle()) <= ArcTolerance) {
		// The piece of the centre line from position - width / 2, width long.
		const double direction = edge.Start().AngleTo(edge.End());
		// With position 3, width 1 and a wall 6 long, the edge moves by 2.5 and then lengthens by
		// -5, which leaves 2.5 to 3.5.
		edge.MovePolar(position - width * 0.5, direction);
		edge.Lengthen(width - edge.GetChordLength2D());
	} else {
		CadArc arc(wall->GetReferencePoint(), wall->GetEndPoint());
		double radius = arc.GetRadius();
		// The position is an arc length on the reference line, so it is divided by that line's
		// radius before any shift below: 2 on radius 5 gives 0.4 radians.
		const double angle = position / radius;
		double offset = 0.0;
		const Int32 location = wall->GetReferenceLineLocation();
		if (location != 1) {
			offset = location == 0 ? thickness : -thickness;
			if (arc.GetSweepAngle() > 0.0)
				offset = -offset;
			// The flags choose the radius on which the width is measured, not where the edge ends
			// up. With radius 5, thickness 0.3, location 0 and a positive sweep, offset is -0.3:
			// equal flags give 4.7, then 4.7 + 0.15 = 4.85; unequal ones keep 5, then 5 - 0.15 =
			// 4.85.
			if (IsFlagD() == IsFlagF()) {
				radius += offset;
				offset = -offset;
			}
		}
		// The width is a chord, so half its angle is an arcsine: width 1 on radius 5 gives about
		// 0.1 radians each side of the position.
		const double half = std::asin(width / (2.0 * radius));
		arc.SetRadius(radius);
		arc.SetStartAngle(arc.GetStartAngle() + angle - half);
		arc.SetSweepAngle(2.0 * half);
		arc.SetRadius(radius + offset * 0.5);
		const PolyPoint end = arc.GetEndPoint();
		edge = PolyEdge(arc.GetStartPoint(), PolyPoint(CadPoint(end.GetX(), end.GetY(), end.GetZ()), 2.0 * half, 0));
	}
	edge += CadPoint(0.0, 0.0, GetLowerHeight());
	return true;
}

CadPoint Joinery::GetReferencePoint() const
{
	PolyEdge edge{CadPoint(), PolyPoint()};
	double thickness = 0.0;
	if (!GetWallEdge(edge, thickness))
		return CadPoint();
	edge.Offset(-thickness * 0.5);
	return edge.Start();
}

double Joinery::GetBottomLevel(bool absolute) const
{
	const double lower = GetLowerHeight();
	std::unique_ptr<Wall> wall(GetOwnerWall());
	if (wall != nullptr)
		return lower + wall->GetBottomLevel(absolute);
	if (absolute) {
		if (const Storey* storey = GetStorey())
			return lower + storey->GetLevel();
	}
	return lower;
}

}  // namespace morvanix
