#include "framework/geometry/polygons/ContourTracer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "framework/geometry/shapes/CadArc.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/shapes/LinearEquation.h"
#include "framework/geometry/polygons/PointClassifier.h"
#include "framework/geometry/polygons/PolyEdge.h"
#include "framework/geometry/polygons/PolyList.h"
#include "framework/geometry/polygons/PlanEdgeTree.h"
#include "framework/geometry/polygons/PolyVector.h"

namespace morvanix {

namespace {

constexpr double Tol = GeometryTolerance;

// The length of a plan vector: for sizing pieces and bounds, where hypot's care is not needed.
inline double PlanLength(double dx, double dy)
{
	return std::sqrt(dx * dx + dy * dy);
}

// The edge that ends at vertex i (from vertex i - 1).
PolyEdge EdgeEndingAt(const CadPolygon& contour, Int32 i)
{
	return PolyEdge(*contour.GetVertex(i - 1), *contour.GetVertex(i));
}

bool WithinOnBothAxes(const CadPoint& a, const CadPoint& b, double tolerance)
{
	return std::fabs(a.GetX() - b.GetX()) <= tolerance && std::fabs(a.GetY() - b.GetY()) <= tolerance;
}

// The side of a point just right of the middle of the edge leaving vertex i (the side of the area for
// the clockwise outlines and counter-clockwise holes the tracing works on), against the polygon; 4
// when no such point can be told apart from the boundary.
Int32 ClassifyRightOfLeavingEdge(const CadPolygon& contour, Int32 i, const PointClassifier& other, double tolerance)
{
	const PolyEdge edge = EdgeEndingAt(contour, i + 1);
	const double chord = edge.GetChordLength2D();
	const double offset = std::min(0.25 * chord, 1e-3);
	if (!(offset > tolerance))
		return Containment::Boundary;
	const double tangent = edge.IsArc() ? edge.GetStartTangent() + 0.5 * edge.GetAngle() : edge.GetChordAngle();
	CadPoint probe = edge.GetMidPoint();
	probe.OffsetPolar(offset, tangent - HalfPi);
	return other.Classify(probe, tolerance);
}

// The plan distance from the point to the polygon's nearest point (GetNearestPoint2D with its holes).
// The nearest vertex that ends an edge bounds the answer: a straight edge whose box lies clearly
// farther than that bound, or than the best distance found so far, cannot hold the nearest point and
// is skipped. False when the polygon has no such point.
bool NearestDistance2D(const CadPolygon& polygon, const CadPoint& point, double tolerance, double& best)
{
	if (polygon.GetCount() < 2)
		return false;
	best = point.Distance2D(*polygon.GetVertex(0));
	double bound = best;
	for (Int32 c = polygon.GetSubPolygonCount(); c >= 0; --c) {
		const CadPolygon* contour = ContourTracer::GetContour(polygon, c);
		if (contour == nullptr || (!contour->IsClosed() && contour->GetCount() < 2))
			continue;
		for (const PolyPoint* vertex : *contour)
			bound = std::min(bound, point.Distance2D(*vertex));
	}
	// The slack keeps the edges at the bounding vertex itself, whose box distance may equal it.
	const double boundSquared = bound * bound * (1.0 + 1e-9);
	for (Int32 c = polygon.GetSubPolygonCount(); c >= 0; --c) {
		const CadPolygon* contour = ContourTracer::GetContour(polygon, c);
		if (contour == nullptr)
			continue;
		const Int32 n = contour->GetCount();
		for (Int32 k = n - 1; k >= (contour->IsClosed() ? 0 : 1); --k) {
			const PolyPoint& start = *contour->GetVertex(k - 1);
			const PolyPoint& end = *contour->GetVertex(k);
			if (!end.IsArc()) {
				const double gx = std::max({std::min(start.GetX(), end.GetX()) - point.GetX(), 0.0,
											point.GetX() - std::max(start.GetX(), end.GetX())});
				const double gy = std::max({std::min(start.GetY(), end.GetY()) - point.GetY(), 0.0,
											point.GetY() - std::max(start.GetY(), end.GetY())});
				const double gapSquared = gx * gx + gy * gy;
				if (gapSquared >= best * best || gapSquared > boundSquared)
					continue;
			}
			const double d = point.Distance2D(PolyEdge(start, end).ClosestPoint2D(point, tolerance));
			if (d < best)
				best = d;
		}
	}
	return true;
}

// The same distance, the edges searched through the classifier's grid when it has one.
bool NearestDistance2D(const CadPolygon& polygon, const PointClassifier& index, const CadPoint& point,
					   double tolerance, double& best)
{
	bool allClosed = polygon.IsClosed();
	for (Int32 c = 0; c < polygon.GetSubPolygonCount(); ++c)
		allClosed = allClosed && (polygon.GetSubPolygon(c) == nullptr || polygon.GetSubPolygon(c)->IsClosed());
	if (!index.HasGrid() || !allClosed)
		return NearestDistance2D(polygon, point, tolerance, best);
	if (polygon.GetCount() < 2)
		return false;
	const std::vector<PointClassifier::Edge>& edges = index.GetEdges();
	best = index.NearestEdge(point.GetX(), point.GetY(), point.Distance2D(*polygon[0]), [&](UInt32 k) {
		const PointClassifier::Edge& e = edges[k];
		return point.Distance2D(PolyEdge(*e.start, *e.end).ClosestPoint2D(point, tolerance));
	});
	return true;
}

// The crossings of one contour inserted as InsertIntersectionVertex inserts them one after the other:
// the same walk backwards from the vertex with the entry's id, the same edges asked in the same order,
// the same vertices made. The contour is held as a ring of links meanwhile, so that an insertion does
// not shift the vertex array, and ids are found through a table. The walk only needs the edges that
// can hold the point (within a tolerance and a half of it; every other edge answers that it is off):
// those are among the parts of the contour's first edges near the point, which a tree of the first
// edges finds (the parts stray from their first edge by the farthest inserted vertex at most), so the
// walk stops once it has asked them. The vertex array is rebuilt once at the end.
class ContourInserter {
public:
	// False, with nothing changed, when the contour is left to the plain insertion: arc edges (always
	// asked), repeated ids, ids the counter could issue again, coordinates that are no numbers.
	bool Prepare(CadPolygon& polygon, double tol, UInt32 insertions)
	{
		contour = &polygon;
		tolerance = tol;
		margin = 2.0 * std::fabs(tolerance) + Tol;
		const Int32 n = polygon.GetCount();
		if (n < 2 || !std::isfinite(margin))
			return false;
		const Int32 lastId = polygon.GetLastVertexId();
		if (lastId < 0 || static_cast<Int64>(lastId) + insertions >= static_cast<Int64>(CadPolygon::NotFound) - 1)
			return false;
		double scale = 0.0;
		double length = 0.0;
		ids.reserve(static_cast<std::size_t>(n));
		for (Int32 i = 0; i < n; ++i) {
			const PolyPoint& vertex = *polygon[static_cast<UInt32>(i)];
			const PolyPoint& previous = *polygon.GetVertex(i - 1);
			if (vertex.IsArc() || !std::isfinite(vertex.GetX()) || !std::isfinite(vertex.GetY()))
				return false;
			scale = std::max({scale, std::fabs(vertex.GetX()), std::fabs(vertex.GetY())});
			length += PlanLength(vertex.GetX() - previous.GetX(), vertex.GetY() - previous.GetY());
			ids.emplace_back(vertex.GetVertexId(), i);
		}
		std::sort(ids.begin(), ids.end());
		for (std::size_t k = 1; k < ids.size(); ++k) {
			if (ids[k].first == ids[k - 1].first)
				return false;
		}
		// The fresh ids follow the counter and must not meet an id in use.
		firstNewId = lastId + 1;
		const auto fresh = std::lower_bound(ids.begin(), ids.end(), std::make_pair(firstNewId, Int32(-1)));
		if (fresh != ids.end() && static_cast<Int64>(fresh->first) < static_cast<Int64>(firstNewId) + insertions)
			return false;
		slack = 1e-10 * (scale + 1.0);
		// The tree's bounds need lengths that are numbers.
		if (!std::isfinite(slack) || !std::isfinite(length))
			return false;

		original = n;
		count = n;
		head = 0;
		nodes.reserve(static_cast<std::size_t>(n) + insertions);
		for (Int32 i = 0; i < n; ++i)
			nodes.push_back({polygon[static_cast<UInt32>(i)], i == 0 ? n - 1 : i - 1, i == n - 1 ? 0 : i + 1, i});

		// The first edges; the tree bounds each by its box and by the band along it.
		tree.Reserve(static_cast<std::size_t>(n));
		for (Int32 k = polygon.IsClosed() ? 0 : 1; k < n; ++k) {
			const PolyPoint& a = *nodes[static_cast<std::size_t>(nodes[static_cast<std::size_t>(k)].prev)].vertex;
			const PolyPoint& b = *nodes[static_cast<std::size_t>(k)].vertex;
			tree.Add(PlanBox{std::min(a.GetX(), b.GetX()), std::min(a.GetY(), b.GetY()), std::max(a.GetX(), b.GetX()),
							 std::max(a.GetY(), b.GetY())},
					 a.GetX(), a.GetY(), b.GetX(), b.GetY(), false);
		}
		tree.Build();
		seen.assign(static_cast<std::size_t>(n), 0);
		asked.assign(nodes.capacity(), 0);
		return true;
	}

	Int32 Insert(Int32 vertexId, const CadPoint& point)
	{
		const Int32 start = vertexId == 0 ? head : Find(vertexId);
		++query;
		// The edges that may hold the point, among the parts of the first edges near it.
		Int32 remaining = 0;
		const double x = point.GetX(), y = point.GetY();
		const UInt32 skipped = contour->IsClosed() ? 0u : 1u;
		// An edge is asked when the point lies within its box widened by the margin on each axis: up to
		// the margin times the root of two away from it.
		tree.ForEachNear(x, y, 1.5 * (margin + deviation) + 2.0 * slack, [&](UInt32 leaf) {
			const UInt32 first = leaf + skipped;
			if (seen[first] == query)
				return;
			seen[first] = query;
			Int32 k = static_cast<Int32>(first);
			do {
				if (Holds(k, x, y)) {
					asked[static_cast<std::size_t>(k)] = query;
					++remaining;
				}
				k = nodes[static_cast<std::size_t>(k)].prev;
			} while (k >= original);
		});

		UInt32 endHitCode = 0;
		Int32 endHitNode = 0;
		Int32 k = start;
		for (Int32 m = 0; m < count && remaining > 0; ++m, k = nodes[static_cast<std::size_t>(k)].prev) {
			if (asked[static_cast<std::size_t>(k)] != query)
				continue;
			--remaining;
			const Node& node = nodes[static_cast<std::size_t>(k)];
			const UInt32 code =
				PolyEdge(*nodes[static_cast<std::size_t>(node.prev)].vertex, *node.vertex).ClassifyPoint2D(point, tolerance);
			if (code == Position::Between)
				return Split(k, point);
			if (endHitCode == 0 && (code == Position::AtStart || code == Position::AtEnd)) {
				endHitCode = code;
				endHitNode = k;
			}
		}
		if (endHitCode == Position::AtStart)
			return nodes[static_cast<std::size_t>(nodes[static_cast<std::size_t>(endHitNode)].prev)].vertex->GetVertexId();
		if (endHitCode == Position::AtEnd)
			return nodes[static_cast<std::size_t>(endHitNode)].vertex->GetVertexId();
		return 0;
	}

	// The contour's vertex array in ring order from the first vertex; the contour owns the new ones.
	void Finish()
	{
		contour->Reserve(static_cast<UInt32>(count));
		contour->ReleaseAll();
		Int32 k = head;
		for (Int32 m = 0; m < count; ++m, k = nodes[static_cast<std::size_t>(k)].next)
			contour->Append(nodes[static_cast<std::size_t>(k)].vertex);
		for (std::unique_ptr<PolyPoint>& vertex : made)
			vertex.release();
	}

private:
	struct Node {
		PolyPoint* vertex;
		Int32 prev;
		Int32 next;
		Int32 first;  // the first edge this edge is a part of
	};

	// The edge ending at node k is one the plain walk asks (its box widened by the margin holds the
	// point) and may hold the point: within the margin of its line.
	bool Holds(Int32 k, double x, double y) const
	{
		if (k == head && !contour->IsClosed())
			return false;
		const PolyPoint& a = *nodes[static_cast<std::size_t>(nodes[static_cast<std::size_t>(k)].prev)].vertex;
		const PolyPoint& b = *nodes[static_cast<std::size_t>(k)].vertex;
		if (x < std::min(a.GetX(), b.GetX()) - margin || x > std::max(a.GetX(), b.GetX()) + margin ||
			y < std::min(a.GetY(), b.GetY()) - margin || y > std::max(a.GetY(), b.GetY()) + margin)
			return false;
		const double dx = b.GetX() - a.GetX(), dy = b.GetY() - a.GetY();
		const double cross = dx * (y - a.GetY()) - dy * (x - a.GetX());
		const double reach = margin + slack;
		return cross * cross <= reach * reach * (dx * dx + dy * dy);
	}

	Int32 Find(Int32 id) const
	{
		if (id >= firstNewId && id - firstNewId < static_cast<Int32>(made.size()))
			return madeNodes[static_cast<std::size_t>(id - firstNewId)];
		const auto it = std::lower_bound(ids.begin(), ids.end(), std::make_pair(id, Int32(-1)));
		return it != ids.end() && it->first == id ? it->second : head;
	}

	// A copy of the vertex ending the edge, moved to the point, goes in front of it.
	Int32 Split(Int32 k, const CadPoint& point)
	{
		std::unique_ptr<PolyPoint> inserted(nodes[static_cast<std::size_t>(k)].vertex->Clone());
		inserted->SetCoordinates(point);
		const Int32 id = contour->NewVertexId();
		inserted->SetVertexId(id);
		const Int32 w = static_cast<Int32>(nodes.size());
		const Int32 before = nodes[static_cast<std::size_t>(k)].prev;
		const Int32 first = nodes[static_cast<std::size_t>(k)].first;
		nodes.push_back({inserted.get(), before, k, first});
		made.push_back(std::move(inserted));
		madeNodes.push_back(w);
		nodes[static_cast<std::size_t>(before)].next = w;
		nodes[static_cast<std::size_t>(k)].prev = w;
		if (k == head)
			head = w;
		++count;
		if (asked.size() < nodes.size())
			asked.resize(nodes.size() * 2, 0);
		// The parts of a first edge stray from it by the distance of their vertices at most.
		const PolyPoint& a = *nodes[static_cast<std::size_t>(first == 0 ? original - 1 : first - 1)].vertex;
		const PolyPoint& b = *nodes[static_cast<std::size_t>(first)].vertex;
		deviation = std::max(deviation, SegmentDistance(a, b, point) * (1.0 + 1e-9) + slack);
		return id;
	}

	static double SegmentDistance(const CadPoint& a, const CadPoint& b, const CadPoint& p)
	{
		const double dx = b.GetX() - a.GetX(), dy = b.GetY() - a.GetY();
		const double length2 = dx * dx + dy * dy;
		double t = length2 > 0.0 ? ((p.GetX() - a.GetX()) * dx + (p.GetY() - a.GetY()) * dy) / length2 : 0.0;
		t = std::min(1.0, std::max(0.0, t));
		return PlanLength(p.GetX() - (a.GetX() + t * dx), p.GetY() - (a.GetY() + t * dy));
	}

	CadPolygon* contour = nullptr;
	double tolerance = 0.0;
	double margin = 0.0;
	double slack = 0.0;
	double deviation = 0.0;
	Int32 original = 0;
	Int32 count = 0;
	Int32 head = 0;
	Int32 firstNewId = 0;
	std::vector<Node> nodes;
	std::vector<std::pair<Int32, Int32>> ids;
	std::vector<std::unique_ptr<PolyPoint>> made;
	std::vector<Int32> madeNodes;
	PlanEdgeTree tree;
	std::vector<UInt32> seen;
	std::vector<UInt32> asked;
	UInt32 query = 0;
};

}  // namespace

// ---- VertexIndex --------------------------------------------------------------------------------

ContourTracer::VertexIndex::VertexIndex(const CadPolygon& polygon)
{
	contours.resize(static_cast<std::size_t>(polygon.GetSubPolygonCount()) + 1);
	dense.resize(contours.size());
	for (Int32 c = 0; c <= polygon.GetSubPolygonCount(); ++c) {
		const CadPolygon* contour = GetContour(polygon, c);
		if (contour == nullptr)
			continue;
		const Int32 n = contour->GetCount();
		// Renumbered ids run from 1 to about the count: a table by id, the later index overwriting.
		Int32 highest = 0;
		bool positive = true;
		for (Int32 i = 0; i < n; ++i) {
			const Int32 id = (*contour)[static_cast<UInt32>(i)]->GetVertexId();
			positive = positive && id > 0;
			highest = std::max(highest, id);
		}
		if (positive && static_cast<Int64>(highest) <= 2 * static_cast<Int64>(n) + 64) {
			std::vector<Int32>& table = dense[static_cast<std::size_t>(c)];
			table.assign(static_cast<std::size_t>(highest) + 1, CadPolygon::NotFound);
			for (Int32 i = 0; i < n; ++i)
				table[static_cast<std::size_t>((*contour)[static_cast<UInt32>(i)]->GetVertexId())] = i;
			continue;
		}
		std::vector<std::pair<Int32, Int32>>& ids = contours[static_cast<std::size_t>(c)];
		ids.reserve(static_cast<std::size_t>(n));
		for (Int32 i = 0; i < n; ++i)
			ids.emplace_back((*contour)[static_cast<UInt32>(i)]->GetVertexId(), i);
		std::sort(ids.begin(), ids.end());
	}
}

Int32 ContourTracer::VertexIndex::Find(Int32 contour, Int32 id) const
{
	if (contour < 0 || static_cast<std::size_t>(contour) >= contours.size())
		return CadPolygon::NotFound;
	const std::vector<Int32>& table = dense[static_cast<std::size_t>(contour)];
	if (!table.empty())
		return id >= 0 && static_cast<std::size_t>(id) < table.size() ? table[static_cast<std::size_t>(id)] : CadPolygon::NotFound;
	const std::vector<std::pair<Int32, Int32>>& ids = contours[static_cast<std::size_t>(contour)];
	// The last pair with the id holds its highest index.
	const auto after = std::upper_bound(ids.begin(), ids.end(), std::make_pair(id, CadPolygon::NotFound));
	if (after == ids.begin() || std::prev(after)->first != id)
		return CadPolygon::NotFound;
	return std::prev(after)->second;
}

// ---- CrossingIndex ------------------------------------------------------------------------------

ContourTracer::CrossingIndex::CrossingIndex(IntersectList& list) : none(list.end())
{
	keys.reserve(list.GetCount());
	UInt32 order = 0;
	for (IntersectList::Iterator it = list.begin(); it != list.end(); ++it)
		keys.push_back({(*it)->GetX(), order++, it});
	std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
		return a.x < b.x || (a.x == b.x && a.order < b.order);
	});
}

IntersectList::Iterator ContourTracer::CrossingIndex::Find(const CadPoint& point, double tolerance) const
{
	const double low = point.GetX() - tolerance;
	auto it = std::lower_bound(keys.begin(), keys.end(), low, [](const Key& key, double x) { return key.x < x; });
	const Key* best = nullptr;
	for (; it != keys.end() && it->x <= point.GetX() + tolerance; ++it) {
		if (WithinOnBothAxes(**it->position, point, tolerance) && (best == nullptr || it->order < best->order))
			best = &*it;
	}
	return best != nullptr ? best->position : none;
}

// ---- Contours and ids ---------------------------------------------------------------------------

CadPolygon* ContourTracer::GetContour(CadPolygon& polygon, Int32 contour)
{
	if (contour == 0)
		return &polygon;
	if (contour < 0 || contour > polygon.GetSubPolygonCount())
		return nullptr;
	return polygon.GetSubPolygon(contour - 1);
}

const CadPolygon* ContourTracer::GetContour(const CadPolygon& polygon, Int32 contour)
{
	return GetContour(const_cast<CadPolygon&>(polygon), contour);
}

Int32 ContourTracer::GetMaxVertexId(const CadPolygon& polygon)
{
	UInt32 highest = 0;
	for (Int32 c = 0; c <= polygon.GetSubPolygonCount(); ++c) {
		const CadPolygon* contour = GetContour(polygon, c);
		if (contour == nullptr)
			continue;
		for (const PolyPoint* vertex : *contour)
			highest = std::max(highest, static_cast<UInt32>(vertex->GetVertexId()));
	}
	return static_cast<Int32>(highest);
}

void ContourTracer::DropZeroLengthEdges(CadPolygon& polygon, double tolerance)
{
	// An open outline keeps its ends: its first vertex starts an edge even where it meets the last.
	if (polygon.IsClosed())
		polygon.RemoveDuplicateVertices2D(tolerance);
}

double ContourTracer::WorkingTolerance(double tolerance, const CadPolygon& a, const CadPolygon* b)
{
	double largest = 1.0;
	for (const CadPolygon* polygon : {&a, b}) {
		if (polygon == nullptr)
			continue;
		// Straight edges: the box's corners are the vertices' extremes, read without making the box.
		bool plain = true;
		double extreme = largest;
		for (const PolyPoint* vertex : *polygon) {
			if (vertex->GetAngle() != 0.0 || !std::isfinite(vertex->GetX()) || !std::isfinite(vertex->GetY())) {
				plain = false;
				break;
			}
			extreme = std::max({extreme, std::fabs(vertex->GetX()), std::fabs(vertex->GetY())});
		}
		if (plain) {
			largest = extreme;
			continue;
		}
		const std::unique_ptr<Cube> box = polygon->GetBounds();
		if (box == nullptr)
			continue;
		for (const double v : {box->Min().GetX(), box->Min().GetY(), box->Max().GetX(), box->Max().GetY()}) {
			if (std::isfinite(v))
				largest = std::max(largest, std::fabs(v));
		}
	}
	// A crossing is computed within a few units of the last place; a hundred times that is ample.
	return std::max(tolerance, 1e-13 * largest);
}

// ---- Crossings as vertices ----------------------------------------------------------------------

bool ContourTracer::IntersectContours(CadPolygon& a, CadPolygon& b, IntersectList& list, double tolerance)
{
	a.IntersectPolygon(b, list, tolerance);

	bool outerCross = false;
	for (const InterPoint* entry : list) {
		if (entry->GetIntercept(0).subIndex == 0 && entry->GetIntercept(1).subIndex == 0)
			outerCross = true;
	}

	CadPolygon* sides[2] = {&a, &b};
	for (UInt32 side = 0; side < 2; ++side) {
		for (InterPoint* entry : list) {
			Intercept& intercept = entry->GetIntercept(side);
			const CadPolygon* contour = GetContour(*sides[side], intercept.subIndex);
			intercept.index = contour != nullptr && contour->GetCount() > 0
								  ? contour->GetVertex(intercept.index)->GetVertexId()
								  : 0;
		}
	}

	list.Prune(Tol);

	for (UInt32 side = 0; side < 2; ++side) {
		// Each contour's crossings go in through a ring of its vertices when it takes one, else one by
		// one into the array.
		const Int32 contours = sides[side]->GetSubPolygonCount() + 1;
		std::vector<UInt32> crossings(static_cast<std::size_t>(contours), 0);
		for (const InterPoint* entry : list) {
			const Int32 c = entry->GetIntercept(side).subIndex;
			if (c >= 0 && c < contours)
				++crossings[static_cast<std::size_t>(c)];
		}
		std::vector<std::unique_ptr<ContourInserter>> inserters(static_cast<std::size_t>(contours));
		std::vector<bool> plain(static_cast<std::size_t>(contours), false);
		for (InterPoint* entry : list) {
			Intercept& intercept = entry->GetIntercept(side);
			CadPolygon* contour = GetContour(*sides[side], intercept.subIndex);
			if (contour == nullptr)
				continue;
			const std::size_t c = static_cast<std::size_t>(intercept.subIndex);
			// A few crossings on a long contour are cheaper to insert into the array than a ring is to
			// make.
			if (inserters[c] == nullptr && !plain[c] && crossings[c] > 1 &&
				(crossings[c] > 16 || static_cast<Int64>(crossings[c]) * 64 > contour->GetCount())) {
				inserters[c].reset(new ContourInserter());
				if (!inserters[c]->Prepare(*contour, tolerance, crossings[c])) {
					inserters[c].reset();
					plain[c] = true;
				}
			}
			const Int32 id = inserters[c] != nullptr ? inserters[c]->Insert(intercept.index, *entry)
													 : InsertIntersectionVertex(*contour, intercept.index, *entry, tolerance);
			if (id != 0)
				intercept.index = id;
		}
		for (std::unique_ptr<ContourInserter>& inserter : inserters) {
			if (inserter != nullptr)
				inserter->Finish();
		}
	}

	const PointClassifier classifier(a);
	const VertexIndex bIds(b);
	for (IntersectList::Iterator it = list.begin(); it != list.end();) {
		if (IsTouchOnly(**it, classifier, b, tolerance, &bIds))
			it = list.Erase(it);
		else
			++it;
	}
	return outerCross;
}

Int32 ContourTracer::InsertIntersectionVertex(CadPolygon& contour, Int32 vertexId, const CadPoint& point,
											  double tolerance)
{
	const Int32 n = contour.GetCount();
	if (n == 0)
		return 0;
	Int32 start = vertexId == 0 ? 0 : contour.FindVertexById(vertexId);
	if (start == CadPolygon::NotFound)
		start = 0;

	UInt32 endHitCode = 0;
	Int32 endHitIndex = 0;
	for (Int32 k = start + n; k > start; --k) {
		const Int32 i = contour.WrapIndex(k);
		if (i == 0 && !contour.IsClosed())
			continue;
		const PolyPoint& previous = *contour.GetVertex(i - 1);
		const PolyPoint& vertex = *contour.GetVertex(i);
		// Far from the edge's box nothing can be within, at or near it: skip the classification.
		if (!vertex.IsArc()) {
			const double margin = 2.0 * std::fabs(tolerance) + Tol;
			if (point.GetX() < std::min(previous.GetX(), vertex.GetX()) - margin ||
				point.GetX() > std::max(previous.GetX(), vertex.GetX()) + margin ||
				point.GetY() < std::min(previous.GetY(), vertex.GetY()) - margin ||
				point.GetY() > std::max(previous.GetY(), vertex.GetY()) + margin)
				continue;
		}
		const PolyEdge edge(previous, vertex);
		const UInt32 code = edge.ClassifyPoint2D(point, tolerance);
		if (code == Position::Between) {
			std::unique_ptr<PolyPoint> inserted(vertex.Clone());
			inserted->SetCoordinates(point);
			if (vertex.IsArc()) {
				// Both parts keep the arc's turning sense.
				const CadArc arc(previous, vertex);
				const CadArc part(arc.Centre(), previous, point, arc.GetSweepAngle() < 0.0);
				inserted->SetAngle(part.GetSweepAngle());
				contour.GetVertex(i)->SetAngle(arc.GetSweepAngle() - part.GetSweepAngle());
			}
			const Int32 id = contour.NewVertexId();
			inserted->SetVertexId(id);
			contour.Insert(static_cast<UInt32>(i), inserted.release());
			return id;
		}
		if (endHitCode == 0 && (code == Position::AtStart || code == Position::AtEnd)) {
			endHitCode = code;
			endHitIndex = i;
		}
	}
	if (endHitCode == Position::AtStart)
		return contour.GetVertex(endHitIndex - 1)->GetVertexId();
	if (endHitCode == Position::AtEnd)
		return contour.GetVertex(endHitIndex)->GetVertexId();
	return 0;
}

void ContourTracer::InsertEntryVertex(InterPoint& entry, UInt32 side, CadPolygon& contour, double tolerance)
{
	Intercept& intercept = entry.GetIntercept(side);
	if (intercept.position != Position::Between)
		return;
	const Int32 id = InsertIntersectionVertex(contour, intercept.index, entry, tolerance);
	if (id != 0)
		intercept.index = id;
}

bool ContourTracer::IsTouchOnly(const InterPoint& entry, const CadPolygon& a, const CadPolygon& b, double tolerance)
{
	return IsTouchOnly(entry, PointClassifier(a), b, tolerance);
}

bool ContourTracer::IsTouchOnly(const InterPoint& entry, const PointClassifier& a, const CadPolygon& b,
								double tolerance, const VertexIndex* bIds)
{
	const Intercept& intercept = entry.GetIntercept(1);
	const CadPolygon* contour = GetContour(b, intercept.subIndex);
	if (contour == nullptr)
		return true;
	const Int32 i = bIds != nullptr ? bIds->Find(intercept.subIndex, intercept.index) : contour->FindVertexById(intercept.index);
	if (i == CadPolygon::NotFound)
		return true;
	const CadPoint arriving = EdgeEndingAt(*contour, i).GetMidPoint();
	const CadPoint leaving = EdgeEndingAt(*contour, i + 1).GetMidPoint();
	const bool arrivingInside = a.Classify(arriving, tolerance * 0.5) == Containment::Inside;
	const bool leavingInside = a.Classify(leaving, tolerance * 0.5) == Containment::Inside;
	return arrivingInside == leavingInside;
}

bool ContourTracer::IsSubjectTouchOnly(const InterPoint& entry, const CadPolygon& subject,
									   const PointClassifier& clip, double tolerance, const VertexIndex* subjectIds)
{
	const Intercept& intercept = entry.GetIntercept(0);
	const CadPolygon* contour = GetContour(subject, intercept.subIndex);
	const Int32 i = contour == nullptr ? CadPolygon::NotFound
									   : (subjectIds != nullptr ? subjectIds->Find(intercept.subIndex, intercept.index)
																: contour->FindVertexById(intercept.index));
	if (i == CadPolygon::NotFound)
		return false;
	const Int32 arriving = clip.Classify(EdgeEndingAt(*contour, i).GetMidPoint(), tolerance * 0.5);
	if (arriving == Containment::Boundary)
		return false;
	return clip.Classify(EdgeEndingAt(*contour, i + 1).GetMidPoint(), tolerance * 0.5) == arriving;
}

bool ContourTracer::IsVertexTouching(const CadPolygon& contour, Int32 index, const LinearEquation& line,
									 double tolerance)
{
	const Int32 n = contour.GetCount();
	if (n == 0)
		return false;
	const Int32 i = contour.WrapIndex(index);
	auto onLine = [&](Int32 k) { return line.ClassifyPoint(*contour.GetVertex(k), tolerance) == Side::On; };
	auto straight = [&](Int32 k) { return std::fabs(contour.GetVertex(k)->GetAngle()) <= tolerance; };
	if (!onLine(i))
		return false;

	// The run of straight edges along the line through vertex i: backwards, then forwards.
	Int32 backEnd = i;
	Int32 backStop;
	for (;;) {
		backStop = contour.WrapIndex(backEnd - 1);
		if (backStop == i)
			return true;
		if (!straight(backEnd) || !onLine(backStop))
			break;
		backEnd = backStop;
	}
	Int32 forwardEnd = i;
	Int32 forwardStop;
	for (;;) {
		forwardStop = contour.WrapIndex(forwardEnd + 1);
		if (forwardStop == i || !straight(forwardStop) || !onLine(forwardStop))
			break;
		forwardEnd = forwardStop;
	}
	// Both ends lead straight to the one vertex off the line; arcs to it may still leave on both sides.
	if (backStop == forwardStop && !contour.GetVertex(backEnd)->IsArc() && !contour.GetVertex(forwardStop)->IsArc())
		return true;

	// A probe beyond each end of the run; an arc edge there is followed along its tangent, or to its
	// middle when the tangent runs along the line.
	const double lineAngle = line.GetAngle();
	auto probe = [&](Int32 runEnd, Int32 stop, bool backwards) {
		const PolyEdge edge = backwards ? EdgeEndingAt(contour, runEnd) : EdgeEndingAt(contour, stop);
		if (!edge.IsArc())
			return CadPoint(*contour.GetVertex(stop));
		const double tangent = backwards ? edge.GetEndTangent() + Pi : edge.GetStartTangent();
		double difference = std::fmod(std::fabs(tangent - lineAngle), Pi);
		if (Pi - difference < difference)
			difference = Pi - difference;
		if (difference <= tolerance)
			return edge.GetMidPoint();
		CadPoint point(*contour.GetVertex(runEnd));
		point.OffsetPolar(1.0, tangent);
		return point;
	};
	const CadPoint before = probe(backEnd, backStop, true);
	const CadPoint after = probe(forwardEnd, forwardStop, false);
	return line.ClassifyPoint(before, tolerance) == line.ClassifyPoint(after, tolerance);
}

// ---- Walks --------------------------------------------------------------------------------------

bool ContourTracer::TraceContour(const CadPolygon& source, Int32 start, Int32 step, CadPolygon& target,
								 IntersectList& list, double tolerance, IntersectList::Iterator& position,
								 const CrossingIndex* index)
{
	position = list.end();
	const Int32 n = source.GetCount();
	// Every vertex is visited at most once: a walk that meets neither its start nor a crossing ends.
	for (Int32 m = 1; m <= n; ++m) {
		const Int32 at = start + step * m;
		std::unique_ptr<PolyPoint> copy(source.GetVertex(at)->Clone());
		if (step < 0)
			copy->SetAngle(-source.GetVertex(at - step)->GetAngle());
		if (target.GetCount() > 0 && WithinOnBothAxes(*copy, *target[0], tolerance)) {
			target[0]->SetAngle(copy->GetAngle());
			return true;
		}
		const CadPoint point(*copy);
		target.Append(copy.release());
		if (index != nullptr) {
			position = index->Find(point, tolerance);
		} else {
			for (position = list.begin(); position != list.end(); ++position) {
				if (WithinOnBothAxes(**position, point, tolerance))
					break;
			}
		}
		if (position != list.end())
			return false;
	}
	return false;
}

bool ContourTracer::TraceFromEntry(InterPoint& entry, CadPolygon& source, Int32 step, CadPolygon& target,
								   IntersectList& list, double tolerance, IntersectList::Iterator& position)
{
	position = list.end();
	CadPolygon* contour = GetContour(source, entry.GetIntercept(0).subIndex);
	const Int32 i = contour != nullptr ? contour->FindVertexByPoint(entry) : CadPolygon::NotFound;
	if (i == CadPolygon::NotFound)
		return true;
	entry.GetIntercept(0).index = CadPolygon::NotFound;
	return TraceContour(*contour, i, step, target, list, tolerance, position);
}

bool ContourTracer::TraceFromEntrySide(InterPoint& entry, UInt32 side, CadPolygon& source, Int32 step,
									   CadPolygon& target, IntersectList& list, double tolerance,
									   IntersectList::Iterator& position)
{
	position = list.end();
	const Intercept& intercept = entry.GetIntercept(side);
	CadPolygon* contour = GetContour(source, intercept.subIndex);
	const Int32 i = contour != nullptr ? contour->FindVertexById(intercept.index) : CadPolygon::NotFound;
	if (i == CadPolygon::NotFound)
		return true;
	if (side == 0)
		entry.GetIntercept(0).index = CadPolygon::NotFound;
	return TraceContour(*contour, i, step, target, list, tolerance, position);
}

// ---- Side questions -----------------------------------------------------------------------------

Int32 ContourTracer::ClassifyOutgoingEdge(const InterPoint& entry, const CadPolygon& a, const CadPolygon& b,
										  double tolerance)
{
	return ClassifyOutgoingEdge(entry, a, b, PointClassifier(b), tolerance);
}

Int32 ContourTracer::ClassifyOutgoingEdge(const InterPoint& entry, const CadPolygon& a, const CadPolygon& b,
										  const PointClassifier& bClassifier, double tolerance, const VertexIndex* aIds)
{
	const Intercept& intercept = entry.GetIntercept(0);
	const CadPolygon* contour = GetContour(a, intercept.subIndex);
	if (contour == nullptr)
		return 0;
	const Int32 i = aIds != nullptr ? aIds->Find(intercept.subIndex, intercept.index) : contour->FindVertexById(intercept.index);
	if (i == CadPolygon::NotFound)
		return 0;
	const CadPoint arriving = EdgeEndingAt(*contour, i).GetMidPoint();
	const CadPoint leaving = EdgeEndingAt(*contour, i + 1).GetMidPoint();
	double arrivingDistance = 0.0;
	double leavingDistance = 0.0;
	const bool nearArriving = NearestDistance2D(b, bClassifier, arriving, tolerance, arrivingDistance);
	const bool nearLeaving = NearestDistance2D(b, bClassifier, leaving, tolerance, leavingDistance);
	if (!nearArriving && !nearLeaving)
		return 0;
	const double fine = tolerance / 10.0;
	Int32 code;
	if (!nearArriving || (nearLeaving && arrivingDistance <= leavingDistance))
		code = bClassifier.Classify(leaving, fine);
	else
		code = bClassifier.Classify(arriving, fine) == Containment::Inside ? Containment::Outside : Containment::Inside;
	if (code != Containment::Boundary)
		return code;
	// The leaving edge runs along b's outline: it belongs to the inside pieces when b's area lies on
	// the same side of it as a's, else to the outside pieces.
	code = ClassifyRightOfLeavingEdge(*contour, i, bClassifier, fine);
	if (code != Containment::Boundary)
		return code;
	const Int32 before = bClassifier.Classify(arriving, fine);
	if (before == Containment::Boundary)
		return 0;
	return before == Containment::Inside ? Containment::Outside : Containment::Inside;
}

bool ContourTracer::IsEntryOutside(const InterPoint& entry, const CadPolygon& polygon, const LinearEquation& line,
								   double tolerance)
{
	const Intercept& intercept = entry.GetIntercept(0);
	const CadPolygon* contour = GetContour(polygon, intercept.subIndex);
	const Int32 i = contour != nullptr ? contour->FindVertexById(intercept.index) : CadPolygon::NotFound;
	if (i == CadPolygon::NotFound)
		return intercept.position != Position::Between;
	// Within an edge too the two halves decide, so that a line tangent to an arc is a touch.
	const CadPoint arriving = EdgeEndingAt(*contour, i).GetMidPoint();
	const CadPoint leaving = EdgeEndingAt(*contour, i + 1).GetMidPoint();
	const UInt32 before = line.ClassifyPoint(arriving, tolerance / 10.0);
	const UInt32 after = line.ClassifyPoint(leaving, tolerance / 10.0);
	if (before == Side::On && after == Side::On)
		return true;
	if (before != Side::On && after != Side::On)
		return before == after;
	LinearEquation towards;
	if (!LinearEquation::Make(arriving, entry, towards))
		return true;
	const UInt32 side = towards.ClassifyPoint(leaving, Tol);
	return intercept.subIndex == 0 ? side == Side::Right : side == Side::Left;
}

CadPoint ContourTracer::GetEdgeMidpoint(const CadPolygon& contour, Int32 index, Int32 step)
{
	// The edge between the two vertices is the one that ends at the later of them along the contour.
	const Int32 a = contour.WrapIndex(index);
	const Int32 b = contour.WrapIndex(a + step);
	const Int32 end = step >= 0 ? b : a;
	return EdgeEndingAt(contour, end).GetMidPoint();
}

ContourTracer::EdgeRecord ContourTracer::GetEdgeRecord(const CadPolygon& contour, Int32 index)
{
	const Int32 i = contour.WrapIndex(index);
	const PolyPoint& vertex = *contour.GetVertex(i);
	return {vertex.GetVertexId(), contour.GetVertex(i + 1)->GetVertexId(), vertex.GetAngle()};
}

void ContourTracer::AdoptContainedPolygons(CadPolygon& polygon, PolyList& list, double tolerance)
{
	for (PolyList::Iterator it = list.begin(); it != list.end();) {
		if (*it != nullptr && polygon.Contains(**it, tolerance)) {
			CadPolygon* hole = list.Detach(it++);
			polygon.AddSubPolygon(hole);
		} else {
			++it;
		}
	}
}

bool ContourTracer::PointOrder::operator()(const CadPoint& a, const CadPoint& b) const
{
	if (b.GetX() - a.GetX() > tolerance)
		return true;
	return std::fabs(b.GetX() - a.GetX()) <= tolerance && b.GetY() - a.GetY() > tolerance;
}

}  // namespace morvanix
