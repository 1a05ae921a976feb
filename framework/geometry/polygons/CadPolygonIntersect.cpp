// Edge intersections of a polygon with a line, an arc, an edge or another polygon, and the validity
// test built on them.
#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/geometry/shapes/CadArc.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/polygons/HostScratchAllocator.h"
#include "framework/geometry/shapes/IntersectList.h"
#include "framework/geometry/shapes/Line.h"
#include "framework/geometry/shapes/LinearEquation.h"
#include "framework/geometry/polygons/PlanBoxSelfSweep.h"
#include "framework/geometry/polygons/PlanBoxSweep.h"
#include "framework/geometry/polygons/PlanSegmentTree.h"
#include "framework/geometry/polygons/PolyEdge.h"
#include "framework/geometry/polygons/PolyVector.h"
#include "framework/geometry/polygons/SharedVertexPair.h"
#include "framework/geometry/transforms/Leveller.h"
#include "framework/geometry/transforms/Rotater.h"
#include "framework/geometry/basics/Vector3.h"

namespace morvanix {

namespace {

constexpr double Tol = GeometryTolerance;

// The length of a plan vector: for sizing pieces and bounds, where hypot's care is not needed.
inline double PlanLength(double dx, double dy)
{
	return std::sqrt(dx * dx + dy * dy);
}

// One edge of a polygon's contours: the edge that ends at vertex `end` of `contour`, labelled with the
// contour number the list receives.
struct EdgeRef {
	const CadPolygon* contour;
	Int32 label;
	Int32 end;

	const PolyPoint& Start() const
	{
		const Int32 n = contour->GetCount();
		return *(*contour)[static_cast<UInt32>(end == 0 ? n - 1 : end - 1)];
	}
	const PolyPoint& End() const { return *(*contour)[static_cast<UInt32>(end)]; }
};

// The edges of one contour in the order every walk takes them: the closing edge (of a closed contour)
// first, then the edges ending at vertices n-1 down to 1.
void AddContourEdges(const CadPolygon& contour, Int32 label, ScratchVector<EdgeRef>& edges)
{
	const Int32 n = contour.GetCount();
	if (n < 2)
		return;
	if (contour.IsClosed())
		edges.push_back({&contour, label, 0});
	for (Int32 k = n - 1; k >= 1; --k)
		edges.push_back({&contour, label, k});
}

// The outer contour's edges (labelled start), then each sub-polygon's from the last to the first
// (labelled start + 1 + its position). Nothing for a polygon with fewer than 2 vertices.
ScratchVector<EdgeRef> CollectEdges(const CadPolygon& polygon, Int32 start)
{
	ScratchVector<EdgeRef> edges;
	if (polygon.GetCount() < 2)
		return edges;
	edges.reserve(static_cast<std::size_t>(polygon.GetTotalVertexCount(false)));
	AddContourEdges(polygon, start, edges);
	for (Int32 j = polygon.GetSubPolygonCount() - 1; j >= 0; --j) {
		const CadPolygon* hole = polygon.GetSubPolygon(j);
		if (hole != nullptr)
			AddContourEdges(*hole, start + 1 + j, edges);
	}
	return edges;
}

// The probe of a walk: a line or an arc.
struct Probe {
	bool isArc;
	Line line;
	CadArc arc;

	static Probe Of(const Line& line) { return Probe{false, line, CadArc()}; }
	static Probe Of(const CadArc& arc) { return Probe{true, Line(), arc}; }
	// An edge is an arc beyond 1e-5, else the line between its ends.
	static Probe Of(const CadPoint& start, const PolyPoint& end)
	{
		return end.IsArc() ? Of(CadArc(start, end)) : Of(Line(start, end));
	}
};

// One edge of the polygon (the calling operand) against the probe, as the polygon's IntersectLine or
// IntersectArc does it for each of its edges.
void IntersectEdgeWithProbe(const CadPoint& start, const PolyPoint& end, const Probe& probe, IntersectList& list,
							double tolerance)
{
	if (!probe.isArc) {
		if (end.IsArc())
			CadArc(start, end).IntersectLine(probe.line, list, tolerance);
		else
			Line(start, end).Intersect(probe.line, list, tolerance);
		return;
	}
	if (end.IsArc()) {
		CadArc(start, end).IntersectArc(probe.arc, list, tolerance);
		return;
	}
	// The probe arc computes; the list sees the operands the other way round meanwhile.
	list.ToggleReverse();
	probe.arc.IntersectLine(Line(start, end), list, tolerance);
	list.ToggleReverse();
}

// The filter of the side a polygon labels: filter 1 while the list is reversed, else filter 0. Its
// labels are put back as they were when the walk ends.
class LabelScope {
public:
	explicit LabelScope(Intercept& filter) : filter(filter), index(filter.index), subIndex(filter.subIndex) {}
	~LabelScope()
	{
		filter.index = index;
		filter.subIndex = subIndex;
	}
	LabelScope(const LabelScope&) = delete;
	LabelScope& operator=(const LabelScope&) = delete;

	void Set(const EdgeRef& edge)
	{
		filter.index = edge.end;
		filter.subIndex = edge.label;
	}
	Int32 Start() const { return subIndex; }

private:
	Intercept& filter;
	Int32 index;
	Int32 subIndex;
};

Intercept& OwnFilter(IntersectList& list)
{
	return list.GetFilter(list.IsReversed() ? 1u : 0u);
}

// Only points near both operands pass filters that accept nothing but positions on the segments (at
// the start, within, at the end); edges whose boxes are apart can then add nothing and are skipped.
bool FiltersKeepToSegments(const IntersectList& list)
{
	constexpr UInt32 onSegment = Position::OnSegment;
	for (UInt32 side = 0; side < 2; ++side) {
		const UInt32 mask = list.GetFilter(side).position;
		if (mask == 0 || (mask & ~onSegment) != 0)
			return false;
	}
	return true;
}

// How far an accepted point may lie from its edge: a position at an end may sit a tolerance along and
// a tolerance across (about 1.42 tolerances away), on an arc up to about 2.24 tolerances.
double BoxMargin(double tolerance)
{
	return 3.0 * std::max(std::fabs(tolerance), Tol);
}

bool IsFinite(const PlanBox& box)
{
	return std::isfinite(box.minX) && std::isfinite(box.minY) && std::isfinite(box.maxX) && std::isfinite(box.maxY);
}

PlanBox StraightBox(const CadPoint& start, const CadPoint& end, double margin)
{
	return PlanBox{std::min(start.GetX(), end.GetX()) - margin, std::min(start.GetY(), end.GetY()) - margin,
				   std::max(start.GetX(), end.GetX()) + margin, std::max(start.GetY(), end.GetY()) + margin};
}

// Boxes with a coordinate that is no number count as meeting: only the plain walk knows their answer.
bool Meets(const PlanBox& a, const PlanBox& b)
{
	return !(a.maxX < b.minX || b.maxX < a.minX || a.maxY < b.minY || b.maxY < a.minY);
}

// The probe's plan box widened by the margin; false when it has none to go by (an arc out of the plan,
// an empty arc, a coordinate that is no number).
bool ProbeBox(const Probe& probe, double margin, PlanBox& box)
{
	if (!std::isfinite(margin))
		return false;
	if (!probe.isArc) {
		box = StraightBox(probe.line.Start(), probe.line.End(), margin);
		return IsFinite(box);
	}
	if (!(probe.arc.GetRadius() > 0.0))
		return false;
	const std::unique_ptr<Cube> bounds = probe.arc.GetBounds();
	if (!bounds)
		return false;
	box = StraightBox(bounds->Min(), bounds->Max(), margin);
	return IsFinite(box);
}

// The plan box of an edge (with its arc), widened by the margin.
PlanBox EdgeBox(const EdgeRef& edge, double margin)
{
	const PolyPoint& start = edge.Start();
	const PolyPoint& end = edge.End();
	PlanBox box = StraightBox(start, end, margin);
	if (!end.IsArc())
		return box;
	const CadArc arc(start, end);
	if (arc.GetRadius() > 0.0) {
		if (std::unique_ptr<Cube> bounds = arc.GetBounds()) {
			const PlanBox arcBox = StraightBox(bounds->Min(), bounds->Max(), margin);
			box.minX = std::min(box.minX, arcBox.minX);
			box.minY = std::min(box.minY, arcBox.minY);
			box.maxX = std::max(box.maxX, arcBox.maxX);
			box.maxY = std::max(box.maxY, arcBox.maxY);
		}
	}
	return box;
}

// For each edge of the first set, the edges of the second whose boxes meet its own, in the second
// set's order; every pair when pruning is off or a box cannot be had.
ScratchVector<std::pair<UInt32, UInt32>> CandidatePairs(const ScratchVector<EdgeRef>& first,
														const ScratchVector<EdgeRef>& second, double tolerance,
														bool prune)
{
	const double margin = BoxMargin(tolerance);
	if (prune && std::isfinite(margin)) {
		PlanBoxSweep sweep;
		sweep.Reserve(first.size(), second.size());
		bool finite = true;
		for (const EdgeRef& edge : first) {
			const PlanBox box = EdgeBox(edge, margin);
			finite = finite && IsFinite(box);
			sweep.AddFirst(box);
		}
		for (const EdgeRef& edge : second) {
			const PlanBox box = EdgeBox(edge, margin);
			finite = finite && IsFinite(box);
			sweep.AddSecond(box);
		}
		if (finite)
			return sweep.Find();
	}
	ScratchVector<std::pair<UInt32, UInt32>> all;
	all.reserve(first.size() * second.size());
	for (UInt32 i = 0; i < first.size(); ++i) {
		for (UInt32 j = 0; j < second.size(); ++j)
			all.emplace_back(i, j);
	}
	return all;
}

// For each edge of the first set, the edges of the second that it comes near, in the second set's
// order: a superset of the pairs that can add a point. A point both operands accept lies within about
// 1.42 tolerances of a straight edge and 2.24 of an arc (in the plane of two outlines at one height),
// so the two edges come within twice the box margin of each other. The second set's straight edges go
// into a tree in pieces about as long as its edges are on average, and each edge of the first set
// asks it for the pieces its segment (an arc: its box) comes near. False when it cannot tell (the
// outlines are not at one height, a coordinate or the tolerance is no number): then the boxes decide.
bool NearPairs(const ScratchVector<EdgeRef>& first, const ScratchVector<EdgeRef>& second, double tolerance,
			   ScratchVector<std::pair<UInt32, UInt32>>& pairs)
{
	const double margin = BoxMargin(tolerance);
	if (!std::isfinite(margin) || first.empty() || second.empty())
		return false;
	const double z = first.front().End().GetZ();
	double scale = 0.0;
	double length = 0.0;
	UInt32 straight = 0;
	for (const ScratchVector<EdgeRef>* edges : {&first, &second}) {
		for (const EdgeRef& edge : *edges) {
			const PolyPoint& a = edge.Start();
			const PolyPoint& b = edge.End();
			if (a.GetZ() != z || b.GetZ() != z)
				return false;
			for (const double v : {a.GetX(), a.GetY(), b.GetX(), b.GetY()}) {
				if (!std::isfinite(v))
					return false;
				scale = std::max(scale, std::fabs(v));
			}
			if (edges == &second && !b.IsArc()) {
				length += PlanLength(b.GetX() - a.GetX(), b.GetY() - a.GetY());
				++straight;
			}
		}
	}
	// Far above the rounding of the side tests, far below any distance that matters.
	const double slack = 1e-10 * (scale + 1.0);
	const double reach = 2.0 * margin + slack;
	const double piece = straight > 0 ? length / straight : 0.0;
	if (!std::isfinite(reach) || !std::isfinite(piece))
		return false;

	PlanSegmentTree tree;
	tree.Reserve(second.size() * 2);
	for (UInt32 j = 0; j < second.size(); ++j) {
		const EdgeRef& edge = second[j];
		const PolyPoint& a = edge.Start();
		const PolyPoint& b = edge.End();
		if (b.IsArc()) {
			const PlanBox box = EdgeBox(edge, 0.0);
			if (!IsFinite(box))
				return false;
			tree.Add(j, box);
			continue;
		}
		const double chord = PlanLength(b.GetX() - a.GetX(), b.GetY() - a.GetY());
		const UInt32 parts =
			piece > 0.0 && chord > piece ? static_cast<UInt32>(std::min(std::ceil(chord / piece), 65536.0)) : 1u;
		double px = a.GetX(), py = a.GetY();
		for (UInt32 k = 1; k <= parts; ++k) {
			const double t = static_cast<double>(k) / parts;
			const double qx = k == parts ? b.GetX() : a.GetX() + (b.GetX() - a.GetX()) * t;
			const double qy = k == parts ? b.GetY() : a.GetY() + (b.GetY() - a.GetY()) * t;
			tree.Add(j, PlanBox{std::min(px, qx) - slack, std::min(py, qy) - slack, std::max(px, qx) + slack,
								std::max(py, qy) + slack});
			px = qx;
			py = qy;
		}
	}
	tree.Build();

	ScratchVector<UInt32> seen(second.size(), 0);
	ScratchVector<UInt32> near;
	for (UInt32 i = 0; i < first.size(); ++i) {
		const EdgeRef& edge = first[i];
		near.clear();
		auto visit = [&](UInt32 j) {
			if (seen[j] != i + 1) {
				seen[j] = i + 1;
				near.push_back(j);
			}
		};
		if (edge.End().IsArc()) {
			const PlanBox box = EdgeBox(edge, 0.0);
			if (!IsFinite(box))
				return false;
			tree.ForEachNearBox(box, reach, visit);
		} else {
			tree.ForEachNearSegment(edge.Start().GetX(), edge.Start().GetY(), edge.End().GetX(), edge.End().GetY(),
									reach, visit);
		}
		std::sort(near.begin(), near.end());
		for (const UInt32 j : near)
			pairs.emplace_back(i, j);
	}
	return true;
}

// The edges of the polygon, in walk order, against one probe. With filters that keep to the segments,
// straight edges whose box cannot meet the probe's are passed over: they could add nothing.
void Walk(const CadPolygon& polygon, const Probe& probe, IntersectList& list, double tolerance)
{
	if (polygon.GetCount() < 2)
		return;
	const double margin = BoxMargin(tolerance);
	PlanBox probeBox{};
	const bool prune = FiltersKeepToSegments(list) && ProbeBox(probe, margin, probeBox);
	LabelScope labels(OwnFilter(list));
	for (const EdgeRef& edge : CollectEdges(polygon, labels.Start())) {
		const PolyPoint& start = edge.Start();
		const PolyPoint& end = edge.End();
		if (prune && !end.IsArc() && !Meets(StraightBox(start, end, margin), probeBox))
			continue;
		labels.Set(edge);
		IntersectEdgeWithProbe(start, end, probe, list, tolerance);
	}
}

}  // namespace

void CadPolygon::IntersectLine(const Line& line, IntersectList& list, double tolerance) const
{
	Walk(*this, Probe::Of(line), list, tolerance);
}

void CadPolygon::IntersectArc(const CadArc& arc, IntersectList& list, double tolerance) const
{
	Walk(*this, Probe::Of(arc), list, tolerance);
}

void CadPolygon::IntersectEdge(const PolyEdge& edge, IntersectList& list, double tolerance) const
{
	// The caller's tolerance decides between line and arc here.
	if (std::fabs(edge.GetAngle()) <= tolerance)
		IntersectLine(Line(edge.Start(), edge.End()), list, tolerance);
	else
		IntersectArc(edge.GetArc(), list, tolerance);
}

void CadPolygon::IntersectPolygon(const CadPolygon& other, IntersectList& list, double tolerance) const
{
	if (GetCount() < 2 || other.GetCount() < 2)
		return;
	// This polygon labels the filter selected now; the other one the other filter.
	const UInt32 side = list.IsReversed() ? 1u : 0u;
	LabelScope mine(list.GetFilter(side));
	LabelScope theirs(list.GetFilter(1u - side));
	const ScratchVector<EdgeRef> ownEdges = CollectEdges(*this, mine.Start());
	const ScratchVector<EdgeRef> otherEdges = CollectEdges(other, theirs.Start());

	// Every pair in the order of the plain walk: this polygon's edges, and for each the other's edges,
	// each in walk order; pruning only leaves out pairs that could add nothing.
	const bool prune = FiltersKeepToSegments(list);
	ScratchVector<std::pair<UInt32, UInt32>> pairs;
	if (!prune || !NearPairs(ownEdges, otherEdges, tolerance, pairs)) {
		pairs.clear();
		pairs = CandidatePairs(ownEdges, otherEdges, tolerance, prune);
	}
	for (std::size_t p = 0; p < pairs.size();) {
		const EdgeRef& own = ownEdges[pairs[p].first];
		mine.Set(own);
		const Probe probe = Probe::Of(own.Start(), own.End());
		list.ToggleReverse();
		for (; p < pairs.size() && &ownEdges[pairs[p].first] == &own; ++p) {
			const EdgeRef& target = otherEdges[pairs[p].second];
			theirs.Set(target);
			IntersectEdgeWithProbe(target.Start(), target.End(), probe, list, tolerance);
		}
		list.ToggleReverse();
	}
}

namespace {

// The validity walk as first written: every outer edge a probe against every edge whose box meets
// its own, one list per probe. Kept for the outlines the flat sweep below does not take (an arc whose
// box is no number).
bool CrossesItselfByWalk(const CadPolygon& polygon)
{
	const Int32 n = polygon.GetCount();
	ScratchVector<EdgeRef> probes;
	probes.reserve(static_cast<std::size_t>(n));
	for (Int32 k = n - 1; k >= 0; --k)
		probes.push_back({&polygon, 0, k});
	const ScratchVector<EdgeRef> targets = CollectEdges(polygon, 0);
	const ScratchVector<std::pair<UInt32, UInt32>> pairs = CandidatePairs(probes, targets, Tol, true);

	for (std::size_t p = 0; p < pairs.size();) {
		const EdgeRef& own = probes[pairs[p].first];
		const Probe probe = Probe::Of(own.Start(), own.End());
		IntersectList list(Intercept(Position::ToEnd, 0, 0), Intercept(Position::OnSegment, 0, 0));
		for (; p < pairs.size() && &probes[pairs[p].first] == &own; ++p) {
			const EdgeRef& target = targets[pairs[p].second];
			// An edge never meets itself: a line is parallel to itself, an arc concentric with itself.
			if (target.contour == &polygon && target.end == own.end)
				continue;
			IntersectEdgeWithProbe(target.Start(), target.End(), probe, list, Tol);
			if (list.GetCount() > 1)
				return true;
		}
	}
	return false;
}

// A vertex keeps its coordinates as a plain point does: read without virtual calls.
bool IsFiniteVertex(const PolyPoint& vertex)
{
	return std::isfinite(vertex.CadPoint::GetX()) && std::isfinite(vertex.CadPoint::GetY()) &&
		   std::isfinite(vertex.CadPoint::GetZ()) && std::isfinite(vertex.GetAngle());
}

// Every vertex of the polygon and of its sub-polygons has finite coordinates and a finite edge value.
bool HasFiniteVertices(const CadPolygon& polygon)
{
	auto finite = [](const CadPolygon& contour) {
		for (const PolyPoint* vertex : contour) {
			if (vertex != nullptr && !IsFiniteVertex(*vertex))
				return false;
		}
		return true;
	};
	if (!finite(polygon))
		return false;
	for (Int32 j = polygon.GetSubPolygonCount() - 1; j >= 0; --j) {
		const CadPolygon* hole = polygon.GetSubPolygon(j);
		if (hole != nullptr && !finite(*hole))
			return false;
	}
	return true;
}

// The two levellers Line::Intersect builds for two lines at one height: the plane through them then
// has the normal (0, 0, 1) or (0, 0, -1) exactly.
struct FlatFrames {
	Leveller up{Vector3(0.0, 0.0, 1.0), 1e-8, GeometryTolerance};
	Leveller down{Vector3(0.0, 0.0, -1.0), 1e-8, GeometryTolerance};
	// Every rotater of `up` is within its tolerance of 0 and leaves points as they are.
	bool upIsIdentity = !up.GetZRotater().IsActive() && !up.GetYRotater().IsActive() && !up.GetXRotater().IsActive();
	// Neighbouring edges at a clear angle may be answered from their shared vertex.
	bool sharedVertices = SharedVertexPair::FramesAllow(up, down);
};

// An edge of the polygon's contours by its two vertices.
struct FlatEdge {
	const PolyPoint* startVertex;
	const PolyPoint* endVertex;
};

// Line::ClassifyPoint2D(point, 1e-5) for a line and a point that are plain CadPoints: its first two
// tests (IsEqual2D with the start, then with the end) read here without virtual calls.
inline UInt32 ClassifyPlain(const Line& line, const CadPoint& point)
{
	const double x = point.CadPoint::GetX(), y = point.CadPoint::GetY();
	const CadPoint& start = line.Start();
	if (std::fabs(start.CadPoint::GetX() - x) <= Tol && std::fabs(start.CadPoint::GetY() - y) <= Tol)
		return Position::AtStart;
	const CadPoint& end = line.End();
	if (std::fabs(end.CadPoint::GetX() - x) <= Tol && std::fabs(end.CadPoint::GetY() - y) <= Tol)
		return Position::AtEnd;
	return line.ClassifyPoint2D(point, Tol);
}

// The number of points Line(ts, te).Intersect(Line(ps, pe), list, 1e-5) leaves in a list that keeps
// what lies within or at the end of the first line and anywhere on the second: the same steps, and so
// the same answer, without building the plane, the levellers and the point for every pair.
UInt32 StraightEntries(const FlatEdge& target, const FlatEdge& probe, const FlatFrames& frames)
{
	const CadPoint& ts = *target.startVertex;
	const CadPoint& te = *target.endVertex;
	const CadPoint& ps = *probe.startVertex;
	const CadPoint& pe = *probe.endVertex;
	// The plane's steps: a = ts - te and b = beside - te with beside = ts + (pe - ps), normal = the unit
	// of a x b. When the four heights are one and every difference is finite, a and b have no z, so the
	// cross product is (0, 0, cz); for a cz whose square neither overflows nor underflows, the unit is
	// then exactly (0, 0, +-1), because the root of a rounded square is the magnitude itself.
	const double besideX = ts.GetX() + pe.GetX() - ps.GetX();
	const double besideY = ts.GetY() + pe.GetY() - ps.GetY();
	const double z = ts.GetZ();
	const Leveller* leveller = nullptr;
	if (te.GetZ() == z && ps.GetZ() == z && pe.GetZ() == z && z + pe.GetZ() - ps.GetZ() == z) {
		const double ax = ts.GetX() - te.GetX(), ay = ts.GetY() - te.GetY();
		const double bx = besideX - te.GetX(), by = besideY - te.GetY();
		const double cz = ax * by - ay * bx;
		const double size = std::fabs(cz);
		if (std::isfinite(ax) && std::isfinite(ay) && std::isfinite(bx) && std::isfinite(by)) {
			if (cz == 0.0)
				return 0;
			if (size >= 1e-150 && size <= 1e150)
				leveller = cz > 0.0 ? &frames.up : &frames.down;
		}
	}
	if (leveller == nullptr) {
		const CadPoint beside(besideX, besideY, ts.GetZ() + pe.GetZ() - ps.GetZ());
		const Vector3 a(ts.GetX() - te.GetX(), ts.GetY() - te.GetY(), ts.GetZ() - te.GetZ());
		const Vector3 b(beside.GetX() - te.GetX(), beside.GetY() - te.GetY(), beside.GetZ() - te.GetZ());
		const Vector3 normal = a.Cross(b).GetUnit();
		if (!(std::fabs(normal.GetX()) > Tol || std::fabs(normal.GetY()) > Tol || std::fabs(normal.GetZ()) > Tol))
			return 0;
		if (normal.GetX() == 0.0 && normal.GetY() == 0.0)
			leveller = normal.GetZ() == 1.0 ? &frames.up : (normal.GetZ() == -1.0 ? &frames.down : nullptr);
	}
	if (leveller == nullptr) {
		IntersectList list(Intercept(Position::ToEnd, 0, 0), Intercept(Position::OnSegment, 0, 0));
		Line(ts, te).Intersect(Line(ps, pe), list, Tol);
		return list.GetCount();
	}

	Line mine(ts, te), theirs(ps, pe);
	const bool turned = leveller != &frames.up || !frames.upIsIdentity;
	if (turned) {
		leveller->Level(mine.Start());
		leveller->Level(mine.End());
		leveller->Level(theirs.Start());
		leveller->Level(theirs.End());
	}
	if (std::fabs(mine.Start().CadPoint::GetZ() - theirs.Start().CadPoint::GetZ()) > Tol)
		return 0;
	LinearEquation mineEquation, theirEquation;
	if (!LinearEquation::Make(mine.Start(), mine.End(), mineEquation) ||
		!LinearEquation::Make(theirs.Start(), theirs.End(), theirEquation))
		return 0;
	CadPoint crossing;
	if (!mineEquation.IntersectAt(theirEquation, Tol, crossing))
		return 0;
	if ((ClassifyPlain(mine, crossing) & Position::ToEnd) == 0)
		return 0;
	return (ClassifyPlain(theirs, crossing) & Position::OnSegment) != 0 ? 1u : 0u;
}


// The plan box of a straight edge between two vertices, as StraightBox makes it; a vertex keeps its
// coordinates as a plain point does, so they are read once, without virtual calls.
inline PlanBox VertexBox(const PolyPoint& start, const PolyPoint& end, double margin)
{
	const double sx = start.CadPoint::GetX(), sy = start.CadPoint::GetY();
	const double ex = end.CadPoint::GetX(), ey = end.CadPoint::GetY();
	return PlanBox{std::min(sx, ex) - margin, std::min(sy, ey) - margin, std::max(sx, ex) + margin,
				   std::max(sy, ey) + margin};
}

// The validity test with every pair of edges whose boxes meet found by one sweep, and each pair's
// points counted for both of its edges at once. Answers false, with `decided` false, when a box is no
// number.
bool CrossesItselfBySweep(const CadPolygon& polygon, bool& decided)
{
	decided = false;
	const std::size_t total = static_cast<std::size_t>(polygon.GetTotalVertexCount(false));
	const double margin = BoxMargin(Tol);
	const FlatFrames frames;
	ScratchVector<FlatEdge> edges;
	edges.reserve(total);
	// Per edge, in a byte apart from the edge so that the sweep's visits stay within a small table:
	// whether it is a probe (an edge of the outer contour), whether it has met a point as a probe so far
	// (the edge after it in the walk meets it at its start; any second point is a crossing or a touch),
	// and whether its pair with the next edge in the walk, which ends where it starts, is settled by
	// their shared vertex.
	enum : UInt8 { IsProbe = 1, HasMet = 2, NextSettled = 4 };
	ScratchVector<UInt8> state;
	state.reserve(total);
	PlanBoxSelfSweep sweep;
	sweep.Reserve(total);
	// Each edge with its box, in the walk's order.
	auto addEdge = [&](const PolyPoint& start, const PolyPoint& end, bool outer) {
		edges.push_back({&start, &end});
		state.push_back(outer ? IsProbe : 0);
		PlanBox box = VertexBox(start, end, margin);
		if (end.IsArc()) {
			// The start as a plain point: a vertex measures its plan distances its own way.
			const CadArc arc(CadPoint(start), end);
			if (arc.GetRadius() > 0.0) {
				if (std::unique_ptr<Cube> bounds = arc.GetBounds()) {
					const PlanBox arcBox = StraightBox(bounds->Min(), bounds->Max(), margin);
					box.minX = std::min(box.minX, arcBox.minX);
					box.minY = std::min(box.minY, arcBox.minY);
					box.maxX = std::max(box.maxX, arcBox.maxX);
					box.maxY = std::max(box.maxY, arcBox.maxY);
				}
			}
		}
		if (!IsFinite(box))
			return false;
		sweep.Add(box.minX, box.minY, box.maxX, box.maxY);
		return true;
	};
	// The edge just added, start -> end, follows in the walk the one that starts at its end and ends at
	// `after`: both straight and meeting clearly there, the pair is settled.
	auto settle = [&](const PolyPoint& start, const PolyPoint& end, const PolyPoint& after) {
		if (frames.sharedVertices && !end.IsArc() && !after.IsArc() && SharedVertexPair::Clear(start, end, after))
			state[state.size() - 2] |= NextSettled;
	};
	auto addContour = [&](const CadPolygon& contour, bool outer) {
		const Int32 n = contour.GetCount();
		if (n < 2)
			return true;
		const PolyPoint* end = contour[static_cast<UInt32>(n - 1)];
		const PolyPoint* after = nullptr;
		if (contour.IsClosed()) {
			after = contour[0];
			if (!addEdge(*end, *after, outer))
				return false;
		}
		for (Int32 k = n - 1; k >= 1; --k) {
			const PolyPoint* start = contour[static_cast<UInt32>(k - 1)];
			if (!addEdge(*start, *end, outer))
				return false;
			if (after != nullptr)
				settle(*start, *end, *after);
			after = end;
			end = start;
		}
		return true;
	};
	if (!addContour(polygon, true))
		return false;
	for (Int32 j = polygon.GetSubPolygonCount() - 1; j >= 0; --j) {
		const CadPolygon* hole = polygon.GetSubPolygon(j);
		if (hole != nullptr && !addContour(*hole, false))
			return false;
	}
	decided = true;

	// Adds the points a probe meets, false once it has met more than one.
	auto meet = [&](UInt32 probeIndex, UInt32 found) {
		UInt8& flags = state[probeIndex];
		if (found == 0 || (flags & IsProbe) == 0)
			return true;
		if (found > 1 || (flags & HasMet) != 0)
			return false;
		flags |= HasMet;
		return true;
	};
	auto count = [&](UInt32 probeIndex, UInt32 targetIndex) {
		if ((state[probeIndex] & IsProbe) == 0)
			return true;
		const FlatEdge& probe = edges[probeIndex];
		const FlatEdge& target = edges[targetIndex];
		UInt32 found;
		if (!probe.endVertex->IsArc() && !target.endVertex->IsArc()) {
			found = StraightEntries(target, probe, frames);
		} else {
			IntersectList list(Intercept(Position::ToEnd, 0, 0), Intercept(Position::OnSegment, 0, 0));
			// The edge's start as a plain point, as the walk passes it.
			IntersectEdgeWithProbe(CadPoint(*target.startVertex), *target.endVertex,
								   Probe::Of(CadPoint(*probe.startVertex), *probe.endVertex), list, Tol);
			found = list.GetCount();
		}
		return meet(probeIndex, found);
	};
	return !sweep.ForEachPair([&](UInt32 i, UInt32 j) {
		// A settled pair: the later edge ends where the earlier starts, so as a target it gives the
		// earlier probe that one point, and as a probe it meets nothing of the earlier.
		const UInt32 earlier = std::min(i, j);
		if (std::max(i, j) == earlier + 1 && (state[earlier] & NextSettled) != 0)
			return meet(earlier, 1);
		return count(i, j) && count(j, i);
	});
}

}  // namespace

bool CadPolygon::IsValid(bool checkSelfIntersection) const
{
	const Int32 n = GetCount();
	if (!closed)
		return n >= 2;
	if (n < 2 || (n == 2 && !(*this)[0]->IsArc() && !(*this)[1]->IsArc()))
		return false;
	if (!checkSelfIntersection)
		return true;
	// A vertex that is no number has no place to cross or not.
	if (!HasFiniteVertices(*this))
		return false;
	bool decided = false;
	const bool crosses = CrossesItselfBySweep(*this, decided);
	return decided ? !crosses : !CrossesItselfByWalk(*this);
}

}  // namespace morvanix
