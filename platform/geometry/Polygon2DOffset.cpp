// The edge offset of the geometry module.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/geometry/Polygon2DData.h"
#include "platform/geometry/Polygon2DRecord.h"
#include "platform/gsroot/BM.h"
#include "platform/gsroot/GSException.h"

namespace Geometry {

namespace {

using namespace Record;

constexpr double Pi = 3.14159265358979323846;
// Crossings this close to the vertex two edges share are that vertex.
constexpr double SharedVertexTolerance = 1e-4;

struct Vec {
	double x;
	double y;
};

Vec Minus(const HostCoord2D& a, const HostCoord2D& b)
{
	return {a.x - b.x, a.y - b.y};
}

// Positive when b points counter-clockwise from a. Divided by the length of a, it gives the
// distance of b's tip from the line along a.
double Cross(const Vec& a, const Vec& b)
{
	return a.x * b.y - a.y * b.x;
}

double Dot(const Vec& a, const Vec& b)
{
	return a.x * b.x + a.y * b.y;
}

double Length(const Vec& v)
{
	return std::hypot(v.x, v.y);
}

double Distance(const HostCoord2D& a, const HostCoord2D& b)
{
	return Length(Minus(a, b));
}

// One vertex of the contour being rebuilt: its position, the edge that leaves it, and the coordinate
// whose vertex data it keeps (0: a new vertex).
struct RingVertex {
	HostCoord2D point;
	// Signed central angle of the edge leaving this vertex, 0 for a straight one.
	double angleToNext;
	Int32 source;
	// Describes the edge that leaves the vertex, not the vertex itself; the crossing test starts
	// from these edges only.
	bool edgeChanged;
};

// An edge of the result, for the crossing test; its ends as coordinate indices, the closing
// coordinate of a contour counted as its first.
struct EdgeShape {
	HostCoord2D p;
	HostCoord2D q;
	bool arc;
	// The circle, start angle and sweep have meaning only when arc is true.
	Circle circle;
	double startAngle;
	double sweep;
	Int32 from;
	Int32 to;
	bool changed;
};

// Brings an angle into the range from 0 up to a full turn: -pi / 2 becomes 3 * pi / 2.
double Normalized(double angle)
{
	angle = std::fmod(angle, 2.0 * Pi);
	return angle < 0.0 ? angle + 2.0 * Pi : angle;
}

// The edge must have length, as it divides by it; Rebuild leaves point edges out of the test.
bool OnSegment(const EdgeShape& e, const HostCoord2D& x)
{
	const Vec d = Minus(e.q, e.p);
	const double length = Length(d);
	// Position along the segment as a fraction, 0 at p and 1 at q. The slack is the distance
	// tolerance expressed in the same fraction.
	const double t = Dot(Minus(x, e.p), d) / (length * length);
	const double slack = Tolerance / length;
	if (t < -slack || t > 1.0 + slack)
		return false;
	return std::fabs(Cross(d, Minus(x, e.p))) / length <= Tolerance;
}

bool OnArc(const EdgeShape& e, const HostCoord2D& x)
{
	if (std::fabs(Distance(x, e.circle.centre) - e.circle.radius) > Tolerance)
		return false;
	const double angle = std::atan2(x.y - e.circle.centre.y, x.x - e.circle.centre.x);
	// How far the point lies from the start in the direction of the sweep, so one comparison
	// serves both directions.
	const double passed = Normalized(e.sweep > 0 ? angle - e.startAngle : e.startAngle - angle);
	const double slack = Tolerance / e.circle.radius;
	// A point a hair before the start wraps round to almost a full turn; the second test accepts
	// it.
	return passed <= std::fabs(e.sweep) + slack || passed >= 2.0 * Pi - slack;
}

bool OnEdge(const EdgeShape& e, const HostCoord2D& x)
{
	return e.arc ? OnArc(e, x) : OnSegment(e, x);
}

// The points the two edges have in common; where they overlap, the ends of the overlap.
void CommonPoints(const EdgeShape& a, const EdgeShape& b, std::vector<HostCoord2D>& points)
{
	// The formulas below treat edges as endless lines and full circles, so each candidate is
	// checked against the real extent of both edges.
	auto keepIfOnBoth = [&](const HostCoord2D& x) {
		if (OnEdge(a, x) && OnEdge(b, x))
			points.push_back(x);
	};
	auto endsOnEachOther = [&]() {
		keepIfOnBoth(a.p);
		keepIfOnBoth(a.q);
		keepIfOnBoth(b.p);
		keepIfOnBoth(b.q);
	};

	if (!a.arc && !b.arc) {
		const Vec da = Minus(a.q, a.p);
		const Vec db = Minus(b.q, b.p);
		const double denominator = Cross(da, db);
		// Scaled by both lengths, this compares the sine of the angle between the edges, so short
		// edges aren't mistaken for parallel ones.
		if (std::fabs(denominator) > 1e-12 * Length(da) * Length(db)) {
			// For a from (0, 0) to (4, 0) and b from (1, -1) to (1, 1), t is 2 / 8 = 0.25 and the
			// point is (1, 0).
			const double t = Cross(Minus(b.p, a.p), db) / denominator;
			keepIfOnBoth({a.p.x + t * da.x, a.p.y + t * da.y});
		} else if (std::fabs(Cross(da, Minus(b.p, a.p))) / Length(da) <= Tolerance) {
			// On one common line an overlap is bounded by ends of the edges themselves, so testing
			// the four ends is enough.
			endsOnEachOther();
		}
		return;
	}
	if (a.arc != b.arc) {
		const EdgeShape& line = a.arc ? b : a;
		const EdgeShape& arc = a.arc ? a : b;
		const Vec d = Minus(line.q, line.p);
		const double length = Length(d);
		const Vec u = {d.x / length, d.y / length};
		const double along = Dot(Minus(arc.circle.centre, line.p), u);
		// The point of the line nearest the centre; the crossings lie at equal distances on either
		// side of it.
		const HostCoord2D foot = {line.p.x + along * u.x, line.p.y + along * u.y};
		const double height = Distance(arc.circle.centre, foot);
		const double r = arc.circle.radius;
		if (height > r + Tolerance)
			return;
		// A line that only touches the circle has the foot as its single point. Handling it here
		// also keeps the square root below from a negative argument.
		if (height >= r - Tolerance) {
			keepIfOnBoth(foot);
			return;
		}
		// With radius 5 and height 3, the crossings lie 4 to each side of the foot.
		const double half = std::sqrt(r * r - height * height);
		keepIfOnBoth({foot.x + half * u.x, foot.y + half * u.y});
		keepIfOnBoth({foot.x - half * u.x, foot.y - half * u.y});
		return;
	}
	const Vec between = Minus(b.circle.centre, a.circle.centre);
	const double distance = Length(between);
	const double ra = a.circle.radius;
	const double rb = b.circle.radius;
	// Circles with one centre share either everything or nothing, and the division by distance
	// below would fail for them.
	if (distance <= Tolerance) {
		if (std::fabs(ra - rb) <= Tolerance)
			endsOnEachOther();
		return;
	}
	// The circles lie apart, or one lies inside the other without touching it.
	if (distance > ra + rb + Tolerance || distance < std::fabs(ra - rb) - Tolerance)
		return;
	// Distance from a's centre to the line through both crossings. Two circles of radius 5 with
	// centres 6 apart give along 3 and height 4.
	const double along = (distance * distance + ra * ra - rb * rb) / (2.0 * distance);
	// Rounding can push the difference just below zero when the circles touch, hence the max.
	const double height = std::sqrt(std::max(0.0, ra * ra - along * along));
	const Vec u = {between.x / distance, between.y / distance};
	const HostCoord2D base = {a.circle.centre.x + along * u.x, a.circle.centre.y + along * u.y};
	keepIfOnBoth({base.x - height * u.y, base.y + height * u.x});
	keepIfOnBoth({base.x + height * u.y, base.y - height * u.x});
}

// True when the edges meet anywhere but at a vertex they share.
bool Meet(const EdgeShape& a, const EdgeShape& b, const HostCoord2D* coords)
{
	std::vector<HostCoord2D> points;
	CommonPoints(a, b, points);
	for (const HostCoord2D& x : points) {
		bool shared = false;
		for (Int32 end : {a.from, a.to}) {
			// Being neighbours excuses only the common vertex: a point counts as shared when it
			// lies at a coordinate that ends both edges. Neighbours that cross again further along
			// are still reported.
			if ((end == b.from || end == b.to) && Distance(x, coords[end]) <= SharedVertexTolerance)
				shared = true;
		}
		if (!shared)
			return true;
	}
	return false;
}

// Pairs of unchanged edges are never compared, so a crossing already present in the input doesn't
// cause a refusal.
bool AnyChangedEdgeMeetsAnother(const std::vector<EdgeShape>& edges, const HostCoord2D* coords)
{
	for (std::size_t i = 0; i < edges.size(); ++i) {
		if (!edges[i].changed)
			continue;
		for (std::size_t k = 0; k < edges.size(); ++k) {
			// Two changed edges would come up twice, once from each side; the second time is
			// skipped.
			if (k == i || (edges[k].changed && k < i))
				continue;
			if (Meet(edges[i], edges[k], coords))
				return true;
		}
	}
	return false;
}

// The record's handles while the result is being made: freed unless handed over.
struct NewRecord {
	Polygon2DData data{};
	~NewRecord() { FreePolygon2DData(&data); }

	// Throwing is enough on failure: the destructor frees the handles already stored in data.
	// Rebuild leaves some elements unwritten, element 0 among them, and relies on BMFlagClear for
	// their zeros.
	GSHandle Allocate(GSSize bytes)
	{
		GSHandle handle = BMAllocateHandle(bytes, BMFlagClear, 0);
		if (handle == nullptr)
			throw GS::OutOfMemoryException();
		return handle;
	}
};

// The record with contour c replaced by the ring; every other contour copied.
GeometryErrCode Rebuild(const Polygon2DData& data, Int32 contour, const std::vector<RingVertex>& ring, bool check,
						GS::VAArray<Polygon2DData>& results)
{
	const ContourRange old = GetContour(data, contour);
	const Int32 oldCount = old.last - old.first + 1;
	// The ring omits the closing coordinate, so one is added. A square at 1 to 5 that gains two
	// vertices has a ring of 6, a count of 7 and a shift of 2.
	const Int32 newCount = static_cast<Int32>(ring.size()) + 1;
	const Int32 shift = newCount - oldCount;
	const Int32 first = old.first;
	const Int32 last = first + newCount - 1;
	const Int32 nVertices = data.nVertices + shift;

	const HostCoord2D* oldCoords = Items<HostCoord2D>(data.vertices);
	// The coordinate of the result that each old coordinate outside the contour becomes.
	auto moved = [&](Int32 j) { return j > old.last ? j + shift : j; };

	// Arcs of the other contours (renumbered), then those of the new contour.
	std::vector<PolyArcRec> arcs;
	const PolyArcRec* oldArcs = data.nArcs > 0 ? Items<PolyArcRec>(data.arcs) : nullptr;
	for (Int32 a = 1; a <= data.nArcs; ++a) {
		const PolyArcRec& arc = oldArcs[a];
		// The old arcs of this contour are dropped because the ring carries their angles.
		if (arc.begIndex >= old.first && arc.begIndex < old.last)
			continue;
		arcs.push_back({moved(arc.begIndex), moved(arc.endIndex), arc.arcAngle});
	}
	for (std::size_t k = 0; k < ring.size(); ++k) {
		if (IsArcAngle(ring[k].angleToNext)) {
			const Int32 j = first + static_cast<Int32>(k);
			arcs.push_back({j, j + 1, ring[k].angleToNext});
		}
	}
	// The new contour's arcs were appended last, though their coordinates may precede those of
	// later contours.
	std::sort(arcs.begin(), arcs.end(), [](const PolyArcRec& a, const PolyArcRec& b) { return a.begIndex < b.begIndex; });

	std::vector<HostCoord2D> coords(static_cast<std::size_t>(nVertices) + 1, HostCoord2D{0.0, 0.0});
	// For each new coordinate, the old one whose vertex data it takes; 0 means none.
	std::vector<Int32> sources(static_cast<std::size_t>(nVertices) + 1, 0);
	for (Int32 j = 1; j <= data.nVertices; ++j) {
		if (j < old.first || j > old.last) {
			coords[static_cast<std::size_t>(moved(j))] = oldCoords[j];
			sources[static_cast<std::size_t>(moved(j))] = j;
		}
	}
	for (std::size_t k = 0; k < ring.size(); ++k) {
		coords[static_cast<std::size_t>(first) + k] = ring[k].point;
		sources[static_cast<std::size_t>(first) + k] = ring[k].source;
	}
	// The closing coordinate repeats the first; ring[0] is always the contour's first old vertex.
	coords[static_cast<std::size_t>(last)] = ring[0].point;
	// The old closing coordinate has vertex data of its own, which need not equal the first one's,
	// so it is carried over separately.
	sources[static_cast<std::size_t>(last)] = ring[0].source == old.first ? old.last : ring[0].source;

	// Runs before any handle is allocated, so a refusal leaves nothing to free.
	if (check) {
		std::vector<EdgeShape> edges;
		std::vector<double> angles(static_cast<std::size_t>(nVertices) + 1, 0.0);
		for (const PolyArcRec& arc : arcs)
			angles[static_cast<std::size_t>(arc.begIndex)] = arc.arcAngle;
		const Int32* ends = Items<Int32>(data.contourEnds);
		Int32 start = 1;
		for (Int32 c = 1; c <= data.nContours; ++c) {
			const Int32 end = c < contour ? ends[c] : ends[c] + shift;
			for (Int32 j = start; j < end; ++j) {
				EdgeShape edge{};
				edge.p = coords[static_cast<std::size_t>(j)];
				edge.q = coords[static_cast<std::size_t>(j) + 1];
				edge.from = j;
				// Closing edges end at the contour's first index. In a contour from 6 to 9, the
				// edge from 8 gets 6 as its end, which lets Meet see the vertex it shares with the
				// edge from 6.
				edge.to = j + 1 == end ? start : j + 1;
				// The contour comparison must come first: j - first is an index into the ring only
				// inside the rebuilt contour.
				edge.changed = c == contour && ring[static_cast<std::size_t>(j - first)].edgeChanged;
				const double angle = angles[static_cast<std::size_t>(j)];
				if (IsArcAngle(angle) && ArcCircle(edge.p, edge.q, angle, edge.circle)) {
					edge.arc = true;
					edge.sweep = angle;
					edge.startAngle = std::atan2(edge.p.y - edge.circle.centre.y, edge.p.x - edge.circle.centre.x);
				} else if (Distance(edge.p, edge.q) <= Tolerance) {
					// A point edge meets nothing new; a changed one has been refused already.
					continue;
				}
				edges.push_back(edge);
			}
			start = end + 1;
		}
		// Coordinates by index, the closing ones mapped to their contour's first.
		if (AnyChangedEdgeMeetsAnother(edges, coords.data()))
			return ErrSelfCrossing;
	}

	NewRecord made;
	Polygon2DData& out = made.data;
	InitPolygon2DData(&out);
	out.nVertices = nVertices;
	out.nArcs = static_cast<Int32>(arcs.size());
	out.nContours = data.nContours;

	out.vertices = made.Allocate((static_cast<GSSize>(nVertices) + 1) * static_cast<GSSize>(sizeof(HostCoord2D)));
	std::memcpy(*out.vertices, coords.data(), coords.size() * sizeof(HostCoord2D));

	// Allocated even when there are no arcs, so that element 0 exists.
	out.arcs = made.Allocate((static_cast<GSSize>(arcs.size()) + 1) * static_cast<GSSize>(sizeof(PolyArcRec)));
	if (!arcs.empty())
		std::memcpy(Items<PolyArcRec>(out.arcs) + 1, arcs.data(), arcs.size() * sizeof(PolyArcRec));

	out.contourEnds = made.Allocate((static_cast<GSSize>(data.nContours) + 1) * static_cast<GSSize>(sizeof(Int32)));
	const Int32* oldEnds = Items<Int32>(data.contourEnds);
	Int32* ends = Items<Int32>(out.contourEnds);
	for (Int32 c = 1; c <= data.nContours; ++c)
		ends[c] = c < contour ? oldEnds[c] : oldEnds[c] + shift;

	if (data.vertexData != nullptr) {
		const GSSize size = data.vertexDataSize;
		out.vertexDataSize = data.vertexDataSize;
		out.vertexData = made.Allocate((static_cast<GSSize>(nVertices) + 1) * size);
		const char* from = *data.vertexData;
		char* to = *out.vertexData;
		for (Int32 j = 1; j <= nVertices; ++j) {
			const Int32 source = sources[static_cast<std::size_t>(j)];
			// A new vertex has no source and keeps the zero bytes of the cleared handle.
			if (source != 0)
				std::memcpy(to + j * size, from + source * size, static_cast<std::size_t>(size));
		}
	}
	if (data.extraData != nullptr) {
		out.extraData = nullptr;
		if (BMHandleToHandle(data.extraData, &out.extraData) != NoError) {
			// Cleared before the throw so that the destructor doesn't free whatever a failed copy
			// left there.
			out.extraData = nullptr;
			throw GS::OutOfMemoryException();
		}
	}

	// Has to follow the filling of counts and handles, because the box function validates the
	// record first and gives a zero box if that fails.
	GetPolygon2DDataBoundBox(out, &out.boundBox);
	out.status = data.status | Polygon2DBoxValid | Polygon2DOriented | Polygon2DComplete;
	// Push precedes the zeroing: if it throws, the destructor still owns and frees the handles,
	// and once it has succeeded they must not be freed here.
	results.Push(out);
	// The array holds the handles now.
	InitPolygon2DData(&out);
	return 0;
}

// The ring of contour c with edge a (from ring vertex a to a + 1) moved by the offset.
GeometryErrCode OffsetRing(const std::vector<RingVertex>& ring, std::size_t a, double offset, std::vector<RingVertex>& result)
{
	const std::size_t n = ring.size();
	// Neighbours wrap around the ring: with four vertices and a = 3, b is 0, beforeA is 2 and
	// afterB is 1.
	const std::size_t b = (a + 1) % n;
	const std::size_t beforeA = (a + n - 1) % n;
	const std::size_t afterB = (b + 1) % n;
	const HostCoord2D p = ring[a].point;
	const HostCoord2D q = ring[b].point;
	const double angle = ring[a].angleToNext;

	// New vertices are gathered here and inserted at the very end, so the indices above stay valid
	// throughout.
	std::vector<RingVertex> inserted;
	result = ring;
	if (IsArcAngle(angle)) {
		Circle circle;
		if (!ArcCircle(p, q, angle, circle))
			return ErrDegenerateEdge;
		// A counter-clockwise arc has its centre on the left, so moving left shrinks it. With
		// radius 5 and offset 2 it becomes 3, while a clockwise arc becomes 7.
		const double radius = angle > 0 ? circle.radius - offset : circle.radius + offset;
		if (radius <= Tolerance)
			return ErrDegenerateEdge;
		const double scale = radius / circle.radius;
		auto scaled = [&](const HostCoord2D& x) {
			return HostCoord2D{circle.centre.x + (x.x - circle.centre.x) * scale, circle.centre.y + (x.y - circle.centre.y) * scale};
		};
		// The old edge turns into the straight connector from p to its moved copy. The arc follows
		// with its angle unchanged, as the centre stays, and a second connector leads back to q.
		result[a].angleToNext = 0.0;
		result[a].edgeChanged = true;
		inserted.push_back({scaled(p), angle, 0, true});
		inserted.push_back({scaled(q), 0.0, 0, true});
	} else {
		const Vec direction = Minus(q, p);
		const double length = Length(direction);
		if (length <= Tolerance)
			return ErrDegenerateEdge;
		const Vec unit = {direction.x / length, direction.y / length};
		// The left normal of unit is (-unit.y, unit.x). An edge from (0, 0) to (4, 0) with offset
		// 1 moves to (0, 1) and (4, 1).
		const HostCoord2D movedP = {p.x - unit.y * offset, p.y + unit.x * offset};
		const HostCoord2D movedQ = {q.x - unit.y * offset, q.y + unit.x * offset};

		// The crossing of the moved line with the straight neighbour from `from` through `at`; false when
		// the neighbour is an arc, a point or parallel.
		auto trim = [&](const HostCoord2D& from, const HostCoord2D& at, double neighbourAngle, HostCoord2D& crossing) {
			if (IsArcAngle(neighbourAngle))
				return false;
			const Vec d = Minus(at, from);
			const double dLength = Length(d);
			if (dLength <= Tolerance)
				return false;
			const double denominator = Cross(d, unit);
			if (std::fabs(denominator) <= 1e-9 * dLength)
				return false;
			// For a neighbour from (0, 3) to (0, 0) and the line moved to height 1, t is 2 / 3 and
			// the crossing is (0, 1).
			const double t = Cross(Minus(movedP, from), unit) / denominator;
			crossing = {from.x + t * d.x, from.y + t * d.y};
			return true;
		};
		// A trimmed neighbour must keep its direction and some length.
		auto keeps = [](const HostCoord2D& from, const HostCoord2D& to, const Vec& before) {
			const Vec after = Minus(to, from);
			return Length(after) > Tolerance && Dot(after, before) > 0.0;
		};

		// These defaults remain where trim returns false, since it writes the crossing only on
		// success.
		HostCoord2D start = movedP;
		HostCoord2D end = movedQ;
		// With just two vertices, the edge before and the edge after are one and the same, so
		// neither end is trimmed.
		const bool trimStart = n > 2 && trim(ring[beforeA].point, p, ring[beforeA].angleToNext, start);
		const bool trimEnd = n > 2 && trim(ring[afterB].point, q, ring[b].angleToNext, end);
		if (trimStart) {
			// On a square of side 4, an inward offset of 4 leaves the neighbour without length and
			// one of 5 turns it round; both are refused.
			if (!keeps(ring[beforeA].point, start, Minus(p, ring[beforeA].point)))
				return ErrDegenerateEdge;
			result[a].point = start;
			// The preceding edge now ends elsewhere, so it needs the crossing test too.
			result[beforeA].edgeChanged = true;
		}
		if (trimEnd) {
			if (!keeps(end, ring[afterB].point, Minus(ring[afterB].point, q)))
				return ErrDegenerateEdge;
			result[b].point = end;
			result[b].edgeChanged = true;
		}
		// Neighbours that converge can cross before the moved line reaches them, as beyond a
		// triangle's apex; start and end would then swap sides.
		if (!keeps(start, end, direction))
			return ErrDegenerateEdge;
		result[a].edgeChanged = true;
		result[a].angleToNext = 0.0;
		// Without a trim the old vertex stays, and the edge leaving it becomes the connector to
		// the moved point.
		if (!trimStart)
			inserted.push_back({movedP, 0.0, 0, true});
		if (!trimEnd)
			inserted.push_back({movedQ, 0.0, 0, true});
	}
	result.insert(result.begin() + static_cast<std::ptrdiff_t>(a) + 1, inserted.begin(), inserted.end());
	return 0;
}

}  // namespace

GeometryErrCode OffsetPolygon2DDataEdge(const Polygon2DData& data, Int32 edgeIndex, double offset,
										GS::VAArray<Polygon2DData>* results)
{
	if (results == nullptr || !IsWellFormed(data) || !std::isfinite(offset))
		return ErrBadPolygonData;
	if (edgeIndex < 1 || edgeIndex >= data.nVertices)
		return ErrBadPolygonData;
	const Int32* ends = Items<Int32>(data.contourEnds);
	// Finds the first contour end not below the edge: with ends 5 and 9, edge 7 gives contour 2.
	// Edge 5 gives contour 1, whose closing coordinate it is, and is refused next.
	const Int32 contour = static_cast<Int32>(std::lower_bound(ends + 1, ends + data.nContours + 1, edgeIndex) - ends);
	// The contour's closing coordinate starts no edge.
	if (ends[contour] == edgeIndex)
		return ErrBadPolygonData;

	const ContourRange range = GetContour(data, contour);
	const std::vector<double> angles = EdgeAngles(data);
	const HostCoord2D* coords = Items<HostCoord2D>(data.vertices);
	std::vector<RingVertex> ring;
	// Stops before the closing coordinate, so every ring entry is one vertex with one edge.
	for (Int32 j = range.first; j < range.last; ++j)
		ring.push_back({coords[j], angles[static_cast<std::size_t>(j)], j, false});

	// A negligible offset yields a copy with the same geometry. The crossing test is left out
	// because no edge has changed.
	if (std::fabs(offset) <= Tolerance)
		return Rebuild(data, contour, ring, false, *results);

	std::vector<RingVertex> moved;
	const GeometryErrCode error = OffsetRing(ring, static_cast<std::size_t>(edgeIndex - range.first), offset, moved);
	if (error != 0)
		return error;
	// The moved ring is tested for crossings, which can still refuse the offset after OffsetRing
	// has accepted it.
	return Rebuild(data, contour, moved, true, *results);
}

}  // namespace Geometry
