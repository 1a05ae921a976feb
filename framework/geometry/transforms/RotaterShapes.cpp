// The rotaters' and the leveller's operations on whole planes, lines, edges and arcs: kept apart from
// Rotater.cpp and Leveller.cpp so that those build before the shapes they turn.
#include <cmath>

#include "framework/geometry/shapes/CadArc.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/transforms/Leveller.h"
#include "framework/geometry/shapes/Line.h"
#include "framework/geometry/shapes/Plane.h"
#include "framework/geometry/polygons/PolyEdge.h"
#include "framework/geometry/transforms/Rotater.h"
#include "framework/geometry/basics/Vector3.h"

namespace morvanix {

void Rotater::Rotate(Plane& plane) const
{
	if (!IsActive())
		return;
	Vector3 normal = plane.GetNormal();
	Rotate(normal);
	plane.SetNormal(normal);
}

void Rotater::Rotate(Line& line) const
{
	if (!IsActive())
		return;
	Rotate(line.Start());
	Rotate(line.End());
}

void Rotater::Rotate(PolyEdge& edge) const
{
	if (!IsActive())
		return;
	Rotate(edge.Start());
	Rotate(edge.End());
}

void Rotater::Rotate(CadArc& arc) const
{
	if (!IsActive())
		return;
	const double start = arc.GetStartAngle();
	const double sweep = arc.GetSweepAngle();
	// A full circle's start, mid and end points are not three points (nor are those of a span beyond a
	// turn): take them a third of a turn apart and give the rebuilt arc its own sweep back.
	const bool full = std::fabs(sweep) - TwoPi >= -GeometryTolerance;
	const double turn = sweep < 0.0 ? -TwoPi : TwoPi;
	CadPoint a = arc.GetPointAt(start);
	CadPoint m = arc.GetPointAt(start + (full ? turn / 3.0 : sweep * 0.5));
	CadPoint b = arc.GetPointAt(start + (full ? turn * 2.0 / 3.0 : sweep));
	Rotate(a);
	Rotate(m);
	Rotate(b);
	CadArc turned(a, m, b);
	if (turned.GetRadius() > 0.0) {
		if (full)
			turned.SetSweepAngle(turned.GetSweepAngle() < 0.0 ? -std::fabs(sweep) : std::fabs(sweep));
		arc = turned;
		return;
	}
	// No circle through the points (an empty arc): turn its centre and axis as they are.
	Rotate(arc.Centre());
	Vector3 axis = arc.Axis();
	Rotate(axis);
	arc.SetAxis(axis);
}

void Leveller::Level(CadArc& arc) const
{
	Level(arc.Centre());
	CadPoint axis = arc.Axis().ToPoint();
	Level(axis);
	arc.SetAxis(Vector3(axis));
}

}  // namespace morvanix
