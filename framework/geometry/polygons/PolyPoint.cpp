#include "framework/geometry/polygons/PolyPoint.h"

#include <cmath>
#include <memory>

#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/shapes/Line.h"
#include "framework/geometry/shapes/LinearEquation.h"

namespace morvanix {

PolyPoint* PolyPoint::Clone() const
{
	return new PolyPoint(*this);
}

double PolyPoint::Distance2D(const CadPoint& other) const
{
	return CadPoint::Distance2D(other);
}

void PolyPoint::SetArcAngleFromCentre(const Line& centreToStart)
{
	const CadPoint& centre = centreToStart.Start();
	const CadPoint& arcStart = centreToStart.End();
	const double radius = centre.Distance2D(arcStart);
	// No circle to speak of: the edge stays straight.
	if (radius <= GeometryTolerance) {
		angle = 0.0;
		return;
	}
	if (*this == arcStart) {
		angle = TwoPi;
		return;
	}
	// Beyond the diameter the chord cannot be longer than it: half a turn.
	double half = arcStart.Distance2D(*this) / (2.0 * radius);
	if (half > 1.0)
		half = 1.0;
	angle = 2.0 * std::asin(half);
	std::unique_ptr<LinearEquation> equation(LinearEquation::FromLine(centreToStart));
	if (equation && equation->ClassifyPoint(*this, GeometryTolerance) == Side::Right)
		angle = -angle;
}

void PolyPoint::SetTangentArcAngle(const Line& previous)
{
	angle = 0.0;
	std::unique_ptr<LinearEquation> equation(LinearEquation::FromLine(previous));
	if (!equation)
		return;
	const UInt32 side = equation->ClassifyPoint(*this, GeometryTolerance);
	if (side != Side::Left && side != Side::Right)
		return;
	// The angle between the tangent (the line's direction) and the chord to this vertex.
	double phi = std::fmod(previous.End().AngleTo(*this) - previous.Start().AngleTo(previous.End()), TwoPi);
	if (phi < 0.0)
		phi += TwoPi;
	// Twice the tangent-chord angle, measured the way the arc turns.
	angle = side == Side::Left ? 2.0 * phi : -2.0 * (TwoPi - phi);
}

void PolyPoint::ConstrainToLine(const Line& line)
{
	SetCoordinates(line.ProjectPoint(*this, GeometryTolerance));
}

}  // namespace morvanix
