/*
 * Breaks polygons and arcs down into straight lines, each sent to the host by DrawLine, whose
 * failure travels back up and ends the drawing.
 */
#include "framework/ui/input/RubberLine.h"

#include <cmath>
#include <cstring>

#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/shapes/CadArc.h"
#include "framework/geometry/shapes/Line.h"
#include "platform/api/HostApi.h"
#include "platform/api/InputRecords.h"

namespace morvanix {

bool RubberLine::DrawPolygon(const CadPolygon& polygon)
{
	const Int32 count = polygon.GetCount();
	const Int32 edges = polygon.IsClosed() ? count : count - 1;
	// With 4 vertices a closed polygon draws 3-0, 2-3, 1-2, 0-1, and an open one starts at 2-3.
	// Without vertices the loop does not run, so the modulo never divides by zero and the answer
	// is true.
	for (Int32 i = edges; i >= 1; --i) {
		if (!DrawEdge(*polygon.GetVertex((i - 1) % count), *polygon.GetVertex(i % count)))
			return false;
	}
	return true;
}

bool RubberLine::DrawEdge(const PolyPoint& start, const PolyPoint& end)
{
	if (std::fabs(end.GetAngle()) > 0.00001)
		return DrawArc(CadArc(start, end));
	return DrawLine(Line(start, end));
}

bool RubberLine::DrawArc(const CadArc& arc)
{
	const CadPoint& centre = arc.Centre();
	const double radius = arc.GetRadius();
	// The step keeps the sweep's sign, so a negative sweep runs the other way; a quarter circle
	// gives chords of 2.5 degrees.
	const double step = arc.GetSweepAngle() / ArcChords;
	double angle = arc.GetStartAngle();
	CadPoint from(centre.GetX() + radius * std::cos(angle), centre.GetY() + radius * std::sin(angle), centre.GetZ());
	bool drawn = true;
	for (Int32 i = 0; i < ArcChords && drawn; ++i) {
		angle += step;
		const CadPoint to(centre.GetX() + radius * std::cos(angle), centre.GetY() + radius * std::sin(angle),
						  centre.GetZ());
		drawn = DrawLine(Line(from, to));
		from = to;
	}
	return drawn;
}

bool RubberLine::DrawLine(const Line& line)
{
	RubberLineRecord record;
	// Fields not set below reach the host as zeros.
	std::memset(&record, 0, sizeof record);
	line.Start().Get3D(record.start);
	line.End().Get3D(record.end);
	record.mode = mode != 0 ? 2 : 0;
	return HostApi::Interface(FourCharCode("DRLI"), &record, nullptr) == NoError;
}

}  // namespace morvanix
