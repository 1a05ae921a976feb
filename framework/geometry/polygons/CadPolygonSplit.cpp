// Splitting a polygon along a line, and a self-crossing outline into simple pieces.
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "framework/geometry/shapes/CadArc.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/polygons/ContourTracer.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/shapes/IntersectList.h"
#include "framework/geometry/shapes/Line.h"
#include "framework/geometry/shapes/LinearEquation.h"
#include "framework/geometry/polygons/PolyEdge.h"
#include "framework/geometry/polygons/PolyList.h"
#include "framework/geometry/polygons/PolyVector.h"

namespace morvanix {

namespace {

constexpr double Tol = GeometryTolerance;
using PolygonPtr = std::unique_ptr<CadPolygon>;

// Edges are numbered by the vertex they arrive at, so i + 1 names the edge leaving vertex i.
// Callers may go one past either end and leave the wrapping to GetVertex.
PolyEdge EdgeEndingAt(const CadPolygon& contour, Int32 i)
{
	return PolyEdge(*contour.GetVertex(i - 1), *contour.GetVertex(i));
}

}  // namespace

// Works on a clone that gets a vertex at each crossing with the line. A piece is then walked in
// turns: along a contour to the next crossing, then along the line to a neighbouring crossing,
// until the start is met again. Each finished piece goes to the list of its side, and a side whose
// list is null loses its pieces.
void CadPolygon::SplitByLine(const LinearEquation& line, PolyList* right, PolyList* left, double tolerance) const
{
	// The pieces of nothing are none.
	if ((right == nullptr && left == nullptr) || GetCount() == 0)
		return;
	tolerance = ContourTracer::WorkingTolerance(tolerance, *this);
	PolygonPtr work(Clone());
	ContourTracer::DropZeroLengthEdges(*work, tolerance);
	// The steps along the line further down, backwards on the left and forwards on the right,
	// depend on the contours' direction, so it is settled before anything is cut.
	work->Orient(1, true, true);
	work->RenumberVertices(false);

	const double angle = line.GetAngle();
	const CadPoint foot = line.ClosestPoint(CadPoint(0.0, 0.0, 0.0));
	const double cosA = std::cos(angle);
	const double sinA = std::sin(angle);
	const Line cut(foot, foot + CadPoint(cosA, sinA, 0.0));

	IntersectList crossings(Intercept(Position::OnSegment, 0, 0), Intercept(0, 0, 0));
	work->IntersectLine(cut, crossings, tolerance);
	for (InterPoint* entry : crossings) {
		Intercept& intercept = entry->GetIntercept(0);
		const CadPolygon* contour = ContourTracer::GetContour(*work, intercept.subIndex);
		// Inserting vertices shifts indices, so from here on index holds a vertex id, which stays
		// valid. 0 stands for a contour that is missing or empty.
		intercept.index = contour != nullptr && contour->GetCount() > 0
							  ? contour->GetVertex(intercept.index)->GetVertexId()
							  : 0;
	}
	crossings.Prune(Tol);
	for (InterPoint* entry : crossings) {
		Intercept& intercept = entry->GetIntercept(0);
		CadPolygon* contour = ContourTracer::GetContour(*work, intercept.subIndex);
		if (contour == nullptr)
			continue;
		const Int32 id = ContourTracer::InsertIntersectionVertex(*contour, intercept.index, *entry, tolerance);
		// A result of 0 leaves the id of the edge's end vertex in place.
		if (id != 0)
			intercept.index = id;
	}
	// Erase returns the following entry, so the iterator advances by hand only past an entry that
	// stays.
	for (IntersectList::Iterator it = crossings.begin(); it != crossings.end();) {
		if (ContourTracer::IsEntryOutside(**it, *work, line, tolerance))
			it = crossings.Erase(it);
		else
			++it;
	}

	// Without crossings the polygon goes over whole. The first vertex clearly off the line decides
	// the side, and a polygon with all its vertices on the line counts as right.
	if (crossings.IsEmpty()) {
		UInt32 side = Side::Right;
		for (const PolyPoint* vertex : *this) {
			const UInt32 code = line.ClassifyPoint(*vertex, Tol);
			if (code == Side::Left || code == Side::Right) {
				side = code;
				break;
			}
		}
		PolyList* target = side == Side::Left ? left : right;
		if (target != nullptr)
			target->Append(Clone());
		return;
	}

	// Sub-polygons the line does not cross, cloned for handing out to the pieces that contain
	// them. In subIndex 0 is the outline, so sub-polygon k - 1 answers to k.
	std::vector<PolygonPtr> spare;
	for (Int32 k = work->GetSubPolygonCount(); k >= 1; --k) {
		bool touched = false;
		for (const InterPoint* entry : crossings) {
			if (entry->GetIntercept(0).subIndex == k) {
				touched = true;
				break;
			}
		}
		if (!touched)
			spare.emplace_back(work->GetSubPolygon(k - 1)->Clone());
	}

	// Ordered along the line's direction: walking forwards along it is walking up the order.
	std::vector<std::pair<double, InterPoint*>> ordered;
	ordered.reserve(crossings.GetCount());
	// The key is the projection on the line's unit direction. For an angle of 0 a crossing at (3,
	// 5) gets 3 * 1 + 5 * 0 = 3.
	for (InterPoint* entry : crossings)
		ordered.emplace_back(entry->GetX() * cosA + entry->GetY() * sinA, entry);
	std::stable_sort(ordered.begin(), ordered.end(),
					 [](const auto& a, const auto& b) { return a.first < b.first; });
	std::vector<InterPoint*> order;
	order.reserve(ordered.size());
	for (const auto& item : ordered)
		order.push_back(item.second);
	// Gives order.size() for an entry that is not in the order, which both steps along the line
	// check for.
	auto positionOf = [&](const InterPoint* entry) {
		return static_cast<std::size_t>(std::find(order.begin(), order.end(), entry) - order.begin());
	};

	// An empty clone without sub-polygons, from which each piece starts.
	PolygonPtr model(work->Clone());
	model->SetSubPolygons(nullptr);
	model->Clear();

	for (;;) {
		// The next piece starts at the first crossing not yet used whose vertex is still in its
		// contour; order.size() means none is left. Every round uses up at least its starting
		// crossing, so the loop ends.
		std::size_t first = order.size();
		for (std::size_t p = 0; p < order.size(); ++p) {
			const Intercept& intercept = order[p]->GetIntercept(0);
			if (intercept.index == NotFound || intercept.subIndex == NotFound)
				continue;
			const CadPolygon* contour = ContourTracer::GetContour(*work, intercept.subIndex);
			if (contour != nullptr && contour->FindVertexById(intercept.index) != NotFound) {
				first = p;
				break;
			}
		}
		if (first == order.size())
			break;

		UInt32 side;
		{
			const InterPoint& start = *order[first];
			const CadPolygon& contour = *ContourTracer::GetContour(*work, start.GetIntercept(0).subIndex);
			const Int32 i = contour.FindVertexById(start.GetIntercept(0).index);
			// The edge leaving the crossing tells the side. If its midpoint is on the line, the
			// arriving edge decides instead, and the piece takes the side opposite to it: arriving
			// from the left gives right.
			side = line.ClassifyPoint(EdgeEndingAt(contour, i + 1).GetMidPoint(), tolerance / 10.0);
			if (side == Side::On)
				side = line.ClassifyPoint(EdgeEndingAt(contour, i).GetMidPoint(), tolerance / 10.0) == Side::Left
						   ? Side::Right
						   : Side::Left;
		}

		PolygonPtr piece(model->Clone());
		// The edge value 0.0 makes the edge arriving here straight; it is the one that closes the
		// piece along the line.
		piece->Append(new PolyPoint(*order[first], 0.0, 0));
		InterPoint* crossing = order[first];
		for (;;) {
			Intercept& intercept = crossing->GetIntercept(0);
			const Int32 id = intercept.index;
			// Marks the crossing as used before tracing, so that no later walk leaves from it
			// again.
			intercept.index = NotFound;
			CadPolygon* contour = ContourTracer::GetContour(*work, intercept.subIndex);
			const Int32 i = contour != nullptr ? contour->FindVertexById(id) : NotFound;
			if (i == NotFound)
				break;
			IntersectList::Iterator reached;
			if (ContourTracer::TraceContour(*contour, i, 1, *piece, crossings, tolerance, reached) ||
				reached == crossings.end())
				break;
			// Along the line to the neighbouring crossing: backwards on the left side, forwards on the
			// right, so that the piece keeps its side of the line.
			const std::size_t p = positionOf(*reached);
			std::size_t q;
			// With four crossings and the trace ending at position 1, a left piece goes on from 0
			// and a right piece from 2. At either end of the order there is no neighbour and the
			// walk stops.
			if (side == Side::Left) {
				if (p == 0 || p >= order.size())
					break;
				q = p - 1;
			} else {
				if (p + 1 >= order.size())
					break;
				q = p + 1;
			}
			crossing = order[q];
			// Back at the start: the piece is closed already, and adding the point would double
			// vertex 0.
			if (crossing->IsEqual2D(*(*piece)[0], tolerance))
				break;
			if (!piece->InsertVertex(new PolyPoint(*crossing, 0.0, 0), NotFound))
				break;
		}

		if (!piece->IsValid(false))
			continue;
		PolyList* target = side == Side::Left ? left : right;
		if (target == nullptr)
			continue;
		// A sub-polygon goes to the first piece containing it. Its release leaves a null pointer
		// behind, hence the test; those nobody takes are freed with the vector.
		for (PolygonPtr& hole : spare) {
			if (hole != nullptr && piece->Contains(*hole, Tol))
				piece->AddSubPolygon(hole.release());
		}
		target->Append(piece.release());
	}
}

// Returns the number of pieces added. It is 0, with nothing added, when the outline needs no
// splitting and also when every piece is dropped.
Int32 CadPolygon::SplitSelfIntersections(PolyList& pieces, double tolerance) const
{
	std::unique_ptr<PolyList> current(new PolyList());
	if (!ContourTracer::SplitAtFirstSelfCrossing(*this, *current, tolerance))
		return 0;

	std::unique_ptr<PolyList> next(new PolyList());
	std::unique_ptr<PolyList> done(new PolyList());
	// Each pass splits every waiting polygon once: results wait in next, and those with nothing
	// left to split move to done. The vertex count bounds the passes.
	for (Int32 passes = GetCount(); passes > 0 && !current->IsEmpty(); --passes) {
		while (!current->IsEmpty()) {
			PolygonPtr polygon(current->Detach(current->begin()));
			if (!ContourTracer::SplitAtFirstSelfCrossing(*polygon, *next, tolerance))
				done->Append(polygon.release());
		}
		std::swap(current, next);
	}
	// Pieces still changing when the passes run out are dropped.
	current->Clear();

	// Compared with areas: a tolerance of 0.001 drops pieces of up to 0.01.
	const double sliver = 10.0 * tolerance;
	double total = 0.0;
	std::vector<PolygonPtr> kept;
	while (!done->IsEmpty()) {
		PolygonPtr polygon(done->Detach(done->begin()));
		const double area = polygon->GetArea(true, false);
		if (std::fabs(area) <= sliver)
			continue;
		total += area;
		kept.push_back(std::move(polygon));
	}

	PolyList holes;
	for (Int32 k = 0; k < GetSubPolygonCount(); ++k) {
		const CadPolygon& hole = *GetSubPolygon(k);
		// 0 means no pieces were added for this sub-polygon, so it takes part as it is.
		if (hole.SplitSelfIntersections(holes, tolerance) == 0)
			holes.Append(hole.Clone());
	}
	for (const CadPolygon* hole : holes) {
		const double area = hole->GetArea(true, false);
		// A sub-polygon larger than all the pieces together, measured before any cutting, is
		// ignored.
		if (std::fabs(area) <= sliver || area > total + Tol)
			continue;
		// What remains after one sub-polygon is the input for the next, so the cuts add up.
		PolyList outside;
		for (const PolygonPtr& polygon : kept)
			polygon->Clip(*hole, nullptr, &outside, tolerance);
		kept.clear();
		while (!outside.IsEmpty())
			kept.emplace_back(outside.Detach(outside.begin()));
	}

	const Int32 count = static_cast<Int32>(kept.size());
	for (PolygonPtr& polygon : kept)
		pieces.Append(polygon.release());
	return count;
}

// True means the polygon is replaced by what was added to the list, possibly nothing if no part is
// valid; false means the caller keeps it. Sub-polygons are left out of the result.
bool ContourTracer::SplitAtFirstSelfCrossing(const CadPolygon& polygon, PolyList& list, double tolerance)
{
	PolygonPtr outline(polygon.Clone());
	outline->SetSubPolygons(nullptr);
	const bool removed = outline->RemoveDuplicateVertices2D(tolerance);
	outline->RenumberVertices(false);

	const Int32 n = outline->GetCount();
	for (Int32 e = n - 1; e >= 0 && n >= 2; --e) {
		const PolyPoint& start = *outline->GetVertex(e - 1);
		const PolyPoint& end = *outline->GetVertex(e);
		IntersectList found(Intercept(Position::OnSegment, 0, 0), Intercept(Position::OnSegment, 0, 0));
		if (end.IsArc())
			outline->IntersectArc(CadArc(start, end), found, tolerance);
		else
			outline->IntersectLine(Line(start, end), found, tolerance);
		if (found.GetCount() <= 1)
			continue;

		const Int32 before = outline->WrapIndex(e - 1);
		const Int32 after = outline->WrapIndex(e + 1);
		const Int32 ownId = end.GetVertexId();
		for (const InterPoint* crossing : found) {
			const Intercept& at = crossing->GetIntercept(0);
			// Neighbouring edges meet this one at their shared vertices, which is no crossing.
			if ((at.index == before && at.position == Position::AtEnd) ||
				(at.index == after && at.position == Position::AtStart))
				continue;
			// Read before the insertions, which can shift at.index to another vertex.
			const Int32 otherId = outline->GetVertex(at.index)->GetVertexId();
			const Int32 idA = InsertIntersectionVertex(*outline, ownId, *crossing, tolerance);
			const Int32 idB = InsertIntersectionVertex(*outline, otherId, *crossing, tolerance);
			const Int32 ia = idA != 0 ? outline->FindVertexById(idA) : CadPolygon::NotFound;
			const Int32 ib = idB != 0 ? outline->FindVertexById(idB) : CadPolygon::NotFound;
			if (ia == CadPolygon::NotFound || ib == CadPolygon::NotFound || ia == ib)
				break;

			// The loop from just after the crossing on this edge up to the crossing on the other edge
			// leaves; the outline keeps the rest in its order.
			const Int32 count = outline->GetCount();
			// Steps forward from ia to ib, wrapped round the end. With count 6, ia 4 and ib 1, -3
			// becomes 3: vertices 5, 0 and 1 leave, while 2, 3 and 4 stay. The crossing point thus
			// ends up in both parts, as ib in the loop and as ia in the rest.
			const Int32 moved = ((ib - ia) % count + count) % count;
			std::vector<bool> leaves(static_cast<std::size_t>(count), false);
			PolygonPtr loop(outline->Clone());
			loop->Clear();
			for (Int32 m = 1; m <= moved; ++m) {
				leaves[static_cast<std::size_t>(outline->WrapIndex(ia + m))] = true;
				loop->Append(outline->GetVertex(ia + m)->Clone());
			}
			PolygonPtr rest(outline->Clone());
			rest->Clear();
			for (Int32 k = 0; k < count; ++k) {
				if (!leaves[static_cast<std::size_t>(k)])
					rest->Append(outline->GetVertex(k)->Clone());
			}
			outline = std::move(rest);
			if (loop->IsValid(false))
				list.Append(loop.release());
			if (outline->IsValid(false))
				list.Append(outline.release());
			return true;
		}
	}
	// Without a crossing, removed duplicates still count as a change: the cleaned outline replaces
	// the polygon and is examined again in the caller's next pass.
	if (!removed)
		return false;
	if (outline->IsValid(false))
		list.Append(outline.release());
	return true;
}

}  // namespace morvanix
