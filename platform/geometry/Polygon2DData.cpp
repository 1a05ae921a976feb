/*
 * Validates polygon records, derives arc circles, edge angles and bounding boxes from them, and
 * puts contours into their expected direction. The helpers in Record index the handles without
 * checks of their own, so IsWellFormed must have accepted a record before they are used; the box
 * and orientation functions call it first. Arc records are spread into one angle per edge, and
 * ArcCircle turns such an angle and the edge's ends into a circle, which both the area and the box
 * depend on.
 */
#include "platform/geometry/Polygon2DData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/geometry/Polygon2DRecord.h"
#include "platform/gsroot/BM.h"

namespace Geometry {

namespace Record {

namespace {

// The required size includes the unused element 0: two contour ends of 4 bytes need 12 bytes, not
// 8. A null handle passes only with a count of zero.
bool Holds(GSHandle handle, Int32 count, GSSize elementSize)
{
	if (count < 0)
		return false;
	if (count == 0 && handle == nullptr)
		return true;
	return handle != nullptr && BMGetHandleSize(handle) >= (static_cast<GSSize>(count) + 1) * elementSize;
}

}  // namespace

bool IsWellFormed(const Polygon2DData& data)
{
	// Sizes come first because the loops below read the arrays up to these counts.
	if (!Holds(data.vertices, data.nVertices, sizeof(HostCoord2D)) || !Holds(data.arcs, data.nArcs, sizeof(PolyArcRec)) ||
		!Holds(data.contourEnds, data.nContours, sizeof(Int32)))
		return false;
	if (data.vertexData != nullptr && (data.vertexDataSize < 1 || !Holds(data.vertexData, data.nVertices, data.vertexDataSize)))
		return false;
	// Returning here also keeps the code below from reading a contour end handle that may be null.
	if (data.nContours == 0)
		return data.nVertices == 0 && data.nArcs == 0;

	const Int32* ends = Items<Int32>(data.contourEnds);
	Int32 previous = 0;
	for (Int32 c = 1; c <= data.nContours; ++c) {
		// Each contour needs at least two coordinates. Ends 5 and 9 pass, while 5 and 6 fail
		// because the second contour would hold a single coordinate. The ends are thereby
		// ascending, as the binary search below requires.
		if (ends[c] < previous + 2 || ends[c] > data.nVertices)
			return false;
		previous = ends[c];
	}
	// Otherwise trailing coordinates would belong to no contour.
	if (previous != data.nVertices)
		return false;

	// A record without arcs may have no arc handle.
	const PolyArcRec* arcs = data.nArcs > 0 ? Items<PolyArcRec>(data.arcs) : nullptr;
	for (Int32 a = 1; a <= data.nArcs; ++a) {
		const PolyArcRec& arc = arcs[a];
		if (arc.begIndex < 1 || arc.begIndex >= data.nVertices || arc.endIndex != arc.begIndex + 1 ||
			!std::isfinite(arc.arcAngle))
			return false;
		// The begin coordinate may not close a contour: no edge leads from it.
		if (std::binary_search(ends + 1, ends + data.nContours + 1, arc.begIndex))
			return false;
	}
	return true;
}

// With ends 0, 5, 9, contour 2 covers coordinates 6 to 9. Element 0 being zero lets contour 1 use
// the same formula.
ContourRange GetContour(const Polygon2DData& data, Int32 contour)
{
	const Int32* ends = Items<Int32>(data.contourEnds);
	return {ends[contour - 1] + 1, ends[contour]};
}

// Indexed by an edge's begin coordinate, with 0.0 for straight edges. If two arc records name the
// same edge, the later one wins.
std::vector<double> EdgeAngles(const Polygon2DData& data)
{
	std::vector<double> angles(static_cast<std::size_t>(data.nVertices) + 1, 0.0);
	const PolyArcRec* arcs = data.nArcs > 0 ? Items<PolyArcRec>(data.arcs) : nullptr;
	for (Int32 a = 1; a <= data.nArcs; ++a)
		angles[static_cast<std::size_t>(arcs[a].begIndex)] = arcs[a].arcAngle;
	return angles;
}

// Uses chord = 2 * radius * sin(angle / 2). From (1, 0) to (0, 1) with a quarter turn, the radius
// is 1, along is 0.5 and the centre is (0, 0). On false the circle is left unset.
bool ArcCircle(const HostCoord2D& p, const HostCoord2D& q, double angle, Circle& circle)
{
	const double dx = q.x - p.x;
	const double dy = q.y - p.y;
	const double chord = std::hypot(dx, dy);
	const double halfSine = std::sin(std::fabs(angle) / 2.0);
	// Both divisors must stay away from zero; the sine vanishes for a full turn as well as for no
	// turn.
	if (chord <= Tolerance || std::fabs(halfSine) < 1e-12)
		return false;
	circle.radius = chord / (2.0 * std::fabs(halfSine));
	// The centre lies off the chord's mid point along its left normal by (chord / 2) / tan(angle / 2):
	// left for a counter-clockwise arc below a half turn, right for a clockwise one.
	const double along = 0.5 / std::tan(angle / 2.0);
	circle.centre = {p.x + dx / 2.0 - dy * along, p.y + dy / 2.0 + dx * along};
	return true;
}

}  // namespace Record

namespace {

using namespace Record;

constexpr double Pi = 3.14159265358979323846;

void Include(Box2DData& box, double x, double y, bool& empty)
{
	// The first point replaces the box, since growing the zero box would wrongly take in the
	// origin.
	if (empty) {
		box = {x, y, x, y};
		empty = false;
		return;
	}
	box.xMin = std::min(box.xMin, x);
	box.yMin = std::min(box.yMin, y);
	box.xMax = std::max(box.xMax, x);
	box.yMax = std::max(box.yMax, y);
}

// Twice the signed area of contour c, arcs' segments included: positive counter-clockwise.
double DoubleArea(const Polygon2DData& data, const ContourRange& range, const std::vector<double>& angles)
{
	const HostCoord2D* coords = Items<HostCoord2D>(data.vertices);
	double sum = 0.0;
	for (Int32 j = range.first; j < range.last; ++j) {
		const HostCoord2D& p = coords[j];
		const HostCoord2D& q = coords[j + 1];
		sum += p.x * q.y - q.x * p.y;
		Circle circle;
		if (IsArcAngle(angles[static_cast<std::size_t>(j)]) && ArcCircle(p, q, angles[static_cast<std::size_t>(j)], circle)) {
			const double angle = angles[static_cast<std::size_t>(j)];
			// Twice the segment between chord and arc, signed like the angle: a half turn of
			// radius 1 adds pi counter-clockwise and subtracts pi clockwise.
			sum += circle.radius * circle.radius * (angle - std::sin(angle));
		}
	}
	return sum;
}

// The range includes the closing coordinate, so a closed contour stays closed after the reversal.
void ReverseContour(Polygon2DData& data, const ContourRange& range)
{
	HostCoord2D* coords = Items<HostCoord2D>(data.vertices);
	std::reverse(coords + range.first, coords + range.last + 1);
	if (data.vertexData != nullptr) {
		char* bytes = *data.vertexData;
		const GSSize size = data.vertexDataSize;
		std::vector<char> swap(static_cast<std::size_t>(size));
		for (Int32 a = range.first, b = range.last; a < b; ++a, --b) {
			std::memcpy(swap.data(), bytes + a * size, static_cast<std::size_t>(size));
			std::memcpy(bytes + a * size, bytes + b * size, static_cast<std::size_t>(size));
			std::memcpy(bytes + b * size, swap.data(), static_cast<std::size_t>(size));
		}
	}
	PolyArcRec* arcs = data.nArcs > 0 ? Items<PolyArcRec>(data.arcs) : nullptr;
	// Coordinate j lands on mirror - j. In contour 6 to 9 the mirror is 15, so an arc from 6 to 7
	// becomes one from 8 to 9. Begin and end trade roles to keep the end one above the begin, and
	// the angle changes sign with the direction of travel.
	const Int32 mirror = range.first + range.last;
	for (Int32 a = 1; a <= data.nArcs; ++a) {
		PolyArcRec& arc = arcs[a];
		if (arc.begIndex < range.first || arc.endIndex > range.last)
			continue;
		const Int32 begin = arc.begIndex;
		arc.begIndex = mirror - arc.endIndex;
		arc.endIndex = mirror - begin;
		arc.arcAngle = -arc.arcAngle;
	}
}

}  // namespace

void InitPolygon2DData(Polygon2DData* data)
{
	if (data != nullptr)
		std::memset(data, 0, sizeof(Polygon2DData));
}

void GetPolygon2DDataBoundBox(const Polygon2DData& data, Box2DData* box)
{
	if (box == nullptr)
		return;
	*box = {0.0, 0.0, 0.0, 0.0};
	if (!IsWellFormed(data) || data.nVertices == 0)
		return;

	const HostCoord2D* coords = Items<HostCoord2D>(data.vertices);
	bool empty = true;
	for (Int32 j = 1; j <= data.nVertices; ++j)
		Include(*box, coords[j].x, coords[j].y, empty);

	// An arc reaches beyond its ends where it passes one of the circle's four axis points.
	const PolyArcRec* arcs = data.nArcs > 0 ? Items<PolyArcRec>(data.arcs) : nullptr;
	for (Int32 a = 1; a <= data.nArcs; ++a) {
		const PolyArcRec& arc = arcs[a];
		if (!IsArcAngle(arc.arcAngle))
			continue;
		const HostCoord2D& p = coords[arc.begIndex];
		Circle circle;
		if (!ArcCircle(p, coords[arc.endIndex], arc.arcAngle, circle))
			continue;
		const double start = std::atan2(p.y - circle.centre.y, p.x - circle.centre.x);
		const double sweep = arc.arcAngle;
		for (int quarter = 0; quarter < 4; ++quarter) {
			const double axis = quarter * Pi / 2.0;
			// The turn from the arc's start to the axis, measured in the direction of the sweep.
			// For a start at 45 degrees and a sweep of +90, the axis at 90 is passed after 45 and
			// counts; the axis at 0 needs 315 and doesn't.
			double passed = sweep > 0 ? axis - start : start - axis;
			passed = std::fmod(passed, 2.0 * Pi);
			// fmod keeps the sign of its first operand, so a negative turn has to be lifted by a
			// full one.
			if (passed < 0.0)
				passed += 2.0 * Pi;
			if (passed <= std::fabs(sweep))
				Include(*box, circle.centre.x + circle.radius * std::cos(axis), circle.centre.y + circle.radius * std::sin(axis),
						empty);
		}
	}
}

GeometryErrCode OrientPolygon2DData(Polygon2DData* data)
{
	if (data == nullptr || !IsWellFormed(*data))
		return ErrBadPolygonData;
	if (data->nContours == 0)
		return 0;
	// Read once for all contours: each is measured before its own reversal, and a reversal changes
	// no other contour's angles.
	const std::vector<double> angles = EdgeAngles(*data);
	for (Int32 c = 1; c <= data->nContours; ++c) {
		const ContourRange range = GetContour(*data, c);
		const double area = DoubleArea(*data, range, angles);
		// A flat contour has no orientation to fix.
		if ((c == 1 && area < 0.0) || (c > 1 && area > 0.0))
			ReverseContour(*data, range);
	}
	return 0;
}

// The record must own its handles. Use this before reusing a filled record, since
// InitPolygon2DData alone would lose them.
void FreePolygon2DData(Polygon2DData* data)
{
	if (data == nullptr)
		return;
	BMKillHandle(&data->vertices);
	BMKillHandle(&data->arcs);
	BMKillHandle(&data->contourEnds);
	BMKillHandle(&data->vertexData);
	BMKillHandle(&data->extraData);
	InitPolygon2DData(data);
}

}  // namespace Geometry
