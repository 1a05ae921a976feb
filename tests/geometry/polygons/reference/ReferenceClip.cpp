/*
 * Splits one polygon with holes by another and hands the parts to an inside list and an outside
 * list. Clip works on copies: it cuts the subject by the other outline first, then cuts the parts
 * found inside by each hole of that other polygon. For each cut, ClipContour has IntersectContours
 * turn the crossings into vertices on both outlines, then builds pieces by walking the subject and
 * the clip in turn from crossing to crossing. Intercept side 0 stands for the subject and side 1
 * for the clip, and vertex ids tie each list entry to its vertices once insertion shifts the
 * indices. Contains and Overlaps settle the cases without crossings.
 */
#include "tests/geometry/polygons/reference/ReferenceClip.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/polygons/ContourTracer.h"
#include "framework/geometry/polygons/PointClassifier.h"
#include "framework/geometry/polygons/PolyEdge.h"
#include "framework/geometry/polygons/PolyVector.h"
#include "framework/geometry/shapes/CadArc.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/geometry/shapes/Plane.h"
#include "framework/geometry/transforms/Leveller.h"

namespace morvanix::reference {

namespace {

constexpr double Tol = GeometryTolerance;
using PolygonPtr = std::unique_ptr<CadPolygon>;

// Contour 0 is the outer outline and contour k is hole k - 1, the same numbering that the subIndex
// of an intercept carries. A number out of range gives null, which callers test for.
CadPolygon* ContourOf(CadPolygon& polygon, Int32 contour)
{
	if (contour == 0)
		return &polygon;
	if (contour < 0 || contour > polygon.GetSubPolygonCount())
		return nullptr;
	return polygon.GetSubPolygon(contour - 1);
}

const CadPolygon* ContourOf(const CadPolygon& polygon, Int32 contour)
{
	return ContourOf(const_cast<CadPolygon&>(polygon), contour);
}

// The highest index with the id.
Int32 FindById(const CadPolygon& contour, Int32 id)
{
	for (Int32 i = contour.GetCount() - 1; i >= 0; --i) {
		if (contour[static_cast<UInt32>(i)]->GetVertexId() == id)
			return i;
	}
	return CadPolygon::NotFound;
}

// An edge is named by its end vertex, which also holds the arc angle. Callers pass 0 for the
// closing edge and i + 1 for the edge after the last vertex, so this relies on GetVertex to wrap
// its index.
PolyEdge EdgeEndingAt(const CadPolygon& contour, Int32 i)
{
	return PolyEdge(*contour.GetVertex(i - 1), *contour.GetVertex(i));
}

// A box test, not a distance, and Z is left out: points 0.9 tolerance apart on both axes match
// although they are about 1.27 tolerances apart.
bool WithinOnBothAxes(const CadPoint& a, const CadPoint& b, double tolerance)
{
	return std::fabs(a.GetX() - b.GetX()) <= tolerance && std::fabs(a.GetY() - b.GetY()) <= tolerance;
}

// ---- Every pair of edges -------------------------------------------------------------------------

struct EdgeRef {
	const CadPolygon* contour;
	// Number of the contour the edge belongs to, copied into the subIndex of the intercept.
	Int32 label;
	// Index of the end vertex; 0 means the closing edge, whose start is asked for as vertex -1.
	Int32 end;
	const PolyPoint& Start() const { return *contour->GetVertex(end - 1); }
	const PolyPoint& End() const { return *contour->GetVertex(end); }
};

// Lists the outer edges first, then the holes from last to first, each contour from its closing
// edge downwards. Hole j gets the label start + 1 + j, so with start 0 the labels are the numbers
// ContourOf takes. The entries point into the polygon, which must outlive them unchanged.
std::vector<EdgeRef> CollectEdges(const CadPolygon& polygon, Int32 start)
{
	std::vector<EdgeRef> edges;
	auto add = [&](const CadPolygon& contour, Int32 label) {
		const Int32 n = contour.GetCount();
		if (n < 2)
			return;
		if (contour.IsClosed())
			edges.push_back({&contour, label, 0});
		for (Int32 k = n - 1; k >= 1; --k)
			edges.push_back({&contour, label, k});
	};
	if (polygon.GetCount() < 2)
		return edges;
	add(polygon, start);
	for (Int32 j = polygon.GetSubPolygonCount() - 1; j >= 0; --j) {
		if (const CadPolygon* hole = polygon.GetSubPolygon(j))
			add(*hole, start + 1 + j);
	}
	return edges;
}

// The target edge (the calling operand) against the probe edge.
void IntersectPair(const EdgeRef& target, const EdgeRef& probe, IntersectList& list, double tolerance)
{
	const CadPoint targetStart(target.Start());
	const CadPoint probeStart(probe.Start());
	// Straight edges whose boxes lie a unit apart cannot meet within any tolerance the tests use.
	if (!probe.End().IsArc() && !target.End().IsArc()) {
		// Spans 0..2 and 3.5..5 are apart because 3.5 > 2 + 1; spans 0..2 and 2.5..5 are not, and
		// go on to the real intersection.
		auto apart = [](double a0, double a1, double b0, double b1) {
			return std::min(a0, a1) > std::max(b0, b1) + 1.0 || std::min(b0, b1) > std::max(a0, a1) + 1.0;
		};
		if (apart(targetStart.GetX(), target.End().GetX(), probeStart.GetX(), probe.End().GetX()) ||
			apart(targetStart.GetY(), target.End().GetY(), probeStart.GetY(), probe.End().GetY()))
			return;
	}
	if (!probe.End().IsArc()) {
		const Line probeLine(probeStart, probe.End());
		if (target.End().IsArc())
			CadArc(targetStart, target.End()).IntersectLine(probeLine, list, tolerance);
		else
			IntersectLines(Line(targetStart, target.End()), probeLine, list, tolerance);
		return;
	}
	const CadArc probeArc(probeStart, probe.End());
	if (target.End().IsArc()) {
		CadArc(targetStart, target.End()).IntersectArc(probeArc, list, tolerance);
		return;
	}
	// Here the probe's arc has to be the calling operand, so the two edges swap roles. Reversing
	// the list around the call keeps each intercept on its own polygon's side, and the second
	// toggle restores the state the caller set.
	list.ToggleReverse();
	probeArc.IntersectLine(Line(targetStart, target.End()), list, tolerance);
	list.ToggleReverse();
}

// ---- Crossings as vertices ----------------------------------------------------------------------

Int32 InsertIntersectionVertex(CadPolygon& contour, Int32 vertexId, const CadPoint& point, double tolerance)
{
	// Returns the id of the vertex now standing at the point, or 0 if no edge holds it. An
	// inserted vertex goes in front of the edge's end vertex, which keeps its id, so an edge
	// already split is found again by starting at that id and going backwards through its parts.
	const Int32 n = contour.GetCount();
	if (n == 0)
		return 0;
	Int32 start = vertexId == 0 ? 0 : FindById(contour, vertexId);
	if (start == CadPolygon::NotFound)
		start = 0;
	UInt32 endHitCode = 0;
	Int32 endHitIndex = 0;
	// With n = 4 and start = 1, k runs 5, 4, 3, 2 and i runs 1, 0, 3, 2: the edge named by the id
	// comes first and the whole contour is covered once.
	for (Int32 k = start + n; k > start; --k) {
		const Int32 i = contour.WrapIndex(k);
		if (i == 0 && !contour.IsClosed())
			continue;
		const PolyPoint& previous = *contour.GetVertex(i - 1);
		const PolyPoint& vertex = *contour.GetVertex(i);
		const UInt32 code = PolyEdge(previous, vertex).ClassifyPoint2D(point, tolerance);
		if (code == Position::Between) {
			std::unique_ptr<PolyPoint> inserted(vertex.Clone());
			inserted->SetCoordinates(point);
			// An arc's sweep is shared between its two parts: a sweep of 90 degrees cut a third of
			// the way along leaves 30 on the new vertex and 60 on the old one. Both values come
			// from the arc built before either angle changes.
			if (vertex.IsArc()) {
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
		// Only the first hit on an edge's end is kept, and the search goes on, because a point
		// strictly between the ends of a later edge takes precedence over it.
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

// Looks at b's edges on both sides of the entry's vertex. If both midpoints are inside a, or
// neither is, b does not pass through there. Boundary counts as not inside, so boundary to outside
// is a touch while boundary to inside is a crossing. An entry whose vertex cannot be found also
// counts as a touch and gets erased.
bool IsTouchOnly(const InterPoint& entry, const PointClassifier& a, const CadPolygon& b, double tolerance)
{
	const Intercept& intercept = entry.GetIntercept(1);
	const CadPolygon* contour = ContourOf(b, intercept.subIndex);
	if (contour == nullptr)
		return true;
	const Int32 i = FindById(*contour, intercept.index);
	if (i == CadPolygon::NotFound)
		return true;
	const bool arrivingInside = a.Classify(EdgeEndingAt(*contour, i).GetMidPoint(), tolerance * 0.5) == Containment::Inside;
	const bool leavingInside = a.Classify(EdgeEndingAt(*contour, i + 1).GetMidPoint(), tolerance * 0.5) == Containment::Inside;
	return arrivingInside == leavingInside;
}

// The same question for the subject's outline, but with the doubt resolved the other way: an entry
// is a touch only if both neighbouring edges have the same class and that class is not Boundary. A
// vertex not found or an edge lying on the clip's outline keeps the entry.
bool IsSubjectTouchOnly(const InterPoint& entry, const CadPolygon& subject, const PointClassifier& clip, double tolerance)
{
	const Intercept& intercept = entry.GetIntercept(0);
	const CadPolygon* contour = ContourOf(subject, intercept.subIndex);
	const Int32 i = contour != nullptr ? FindById(*contour, intercept.index) : CadPolygon::NotFound;
	if (i == CadPolygon::NotFound)
		return false;
	const Int32 arriving = clip.Classify(EdgeEndingAt(*contour, i).GetMidPoint(), tolerance * 0.5);
	if (arriving == Containment::Boundary)
		return false;
	return clip.Classify(EdgeEndingAt(*contour, i + 1).GetMidPoint(), tolerance * 0.5) == arriving;
}

// ---- Side questions -----------------------------------------------------------------------------

Int32 ClassifyRightOfLeavingEdge(const CadPolygon& contour, Int32 i, const PointClassifier& other, double tolerance)
{
	const PolyEdge edge = EdgeEndingAt(contour, i + 1);
	const double chord = edge.GetChordLength2D();
	// The probe moves a quarter of the chord at most, so a chord of 0.002 gives 0.0005 and a chord
	// of 1 gives the cap of 0.001. An offset within the tolerance could not be told from the
	// outline, so the answer is then Boundary, meaning undecided.
	const double offset = std::min(0.25 * chord, 1e-3);
	if (!(offset > tolerance))
		return Containment::Boundary;
	// The direction of an arc at its middle is its start tangent turned by half the sweep; taking
	// off a quarter turn points to the right of travel.
	const double tangent = edge.IsArc() ? edge.GetStartTangent() + 0.5 * edge.GetAngle() : edge.GetChordAngle();
	CadPoint probe = edge.GetMidPoint();
	probe.OffsetPolar(offset, tangent - HalfPi);
	return other.Classify(probe, tolerance);
}

// The distance to the nearest point of every edge of every contour (with fewer than 2 vertices none).
bool NearestDistance2D(const CadPolygon& polygon, const CadPoint& point, double tolerance, double& best)
{
	if (polygon.GetCount() < 2)
		return false;
	// The distance to the first vertex is only a starting value for the minimum. If the function
	// returns false, best is left as it was.
	best = point.Distance2D(*polygon.GetVertex(0));
	for (Int32 c = polygon.GetSubPolygonCount(); c >= 0; --c) {
		const CadPolygon* contour = ContourOf(polygon, c);
		if (contour == nullptr)
			continue;
		const Int32 n = contour->GetCount();
		for (Int32 k = n - 1; k >= (contour->IsClosed() ? 0 : 1); --k) {
			const double d = point.Distance2D(EdgeEndingAt(*contour, k).ClosestPoint2D(point, tolerance));
			best = std::min(best, d);
		}
	}
	return true;
}

// Tells whether the subject runs inside or outside the clip after this crossing, or 0 if that
// cannot be decided, in which case no piece is started here.
Int32 ClassifyOutgoingEdge(const InterPoint& entry, const CadPolygon& a, const CadPolygon& b,
						   const PointClassifier& bClassifier, double tolerance)
{
	const Intercept& intercept = entry.GetIntercept(0);
	const CadPolygon* contour = ContourOf(a, intercept.subIndex);
	if (contour == nullptr)
		return 0;
	const Int32 i = FindById(*contour, intercept.index);
	if (i == CadPolygon::NotFound)
		return 0;
	const CadPoint arriving = EdgeEndingAt(*contour, i).GetMidPoint();
	const CadPoint leaving = EdgeEndingAt(*contour, i + 1).GetMidPoint();
	double arrivingDistance = 0.0;
	double leavingDistance = 0.0;
	const bool nearArriving = NearestDistance2D(b, arriving, tolerance, arrivingDistance);
	const bool nearLeaving = NearestDistance2D(b, leaving, tolerance, leavingDistance);
	if (!nearArriving && !nearLeaving)
		return 0;
	const double fine = tolerance / 10.0;
	Int32 code;
	// The midpoint farther from b's outline gives the more certain answer. If that is the arriving
	// one, say 0.4 away against 0.01, its class is turned round, since the entry is taken as a
	// real crossing: arriving outside means leaving inside.
	if (!nearArriving || (nearLeaving && arrivingDistance <= leavingDistance))
		code = bClassifier.Classify(leaving, fine);
	else
		code = bClassifier.Classify(arriving, fine) == Containment::Inside ? Containment::Outside : Containment::Inside;
	if (code != Containment::Boundary)
		return code;
	// The leaving edge runs along b's outline, so its own midpoint decides nothing. A point just
	// to its right is tried next, and after that the opposite of the arriving edge's class.
	code = ClassifyRightOfLeavingEdge(*contour, i, bClassifier, fine);
	if (code != Containment::Boundary)
		return code;
	const Int32 before = bClassifier.Classify(arriving, fine);
	if (before == Containment::Boundary)
		return 0;
	return before == Containment::Inside ? Containment::Outside : Containment::Inside;
}

// ---- Walks --------------------------------------------------------------------------------------

bool TraceContour(const CadPolygon& source, Int32 start, Int32 step, CadPolygon& target, IntersectList& list,
				  double tolerance, IntersectList::Iterator& position)
{
	// Appends the source's vertices after start to the target until the outline closes on
	// target[0], which returns true, or a list entry is reached, which returns false with position
	// on it. After n vertices with neither, position is end() and the caller gives up. Used
	// entries still stop the walk, because only their vertex id is cleared.
	position = list.end();
	const Int32 n = source.GetCount();
	for (Int32 m = 1; m <= n; ++m) {
		const Int32 at = start + step * m;
		std::unique_ptr<PolyPoint> copy(source.GetVertex(at)->Clone());
		// An arc angle sits on the edge's end vertex in forward order. Going backwards from vertex
		// 5 to vertex 4, the edge's angle is the one stored on 5, with its sign turned.
		if (step < 0)
			copy->SetAngle(-source.GetVertex(at - step)->GetAngle());
		if (target.GetCount() > 0 && WithinOnBothAxes(*copy, *target[0], tolerance)) {
			// The first vertex was made with angle 0 because its incoming edge was not known yet;
			// the closing edge supplies it now.
			target[0]->SetAngle(copy->GetAngle());
			return true;
		}
		const CadPoint point(*copy);
		target.Append(copy.release());
		for (position = list.begin(); position != list.end(); ++position) {
			if (WithinOnBothAxes(**position, point, tolerance))
				return false;
		}
	}
	return false;
}

// ---- Clipping -----------------------------------------------------------------------------------

template <class Visit>
bool AnyContour(const CadPolygon& polygon, Visit visit)
{
	// Goes from the last hole down to the outer outline and stops at the first visit that returns
	// true.
	for (Int32 k = polygon.GetSubPolygonCount(); k >= 0; --k) {
		const CadPolygon* contour = ContourOf(polygon, k);
		if (contour != nullptr && visit(*contour, k))
			return true;
	}
	return false;
}

template <class Test>
bool AnyVertex(const CadPolygon& polygon, Test test)
{
	return AnyContour(polygon, [&](const CadPolygon& contour, Int32) {
		for (const PolyPoint* vertex : contour) {
			if (test(*vertex))
				return true;
		}
		return false;
	});
}

template <class Test>
bool AnyEdgeMidpoint(const CadPolygon& polygon, bool outerOnly, Test test)
{
	return AnyContour(polygon, [&](const CadPolygon& contour, Int32 k) {
		if (outerOnly && k != 0)
			return false;
		for (Int32 i = contour.GetCount() - 1; i >= 0; --i) {
			if (test(EdgeEndingAt(contour, i).GetMidPoint()))
				return true;
		}
		return false;
	});
}

// Cloning before emptying gives a polygon of the same kind as the original, to serve as a template
// for others.
PolygonPtr EmptyCopy(const CadPolygon& polygon)
{
	PolygonPtr copy(polygon.Clone());
	copy->SetSubPolygons(nullptr);
	copy->Clear();
	return copy;
}

PolygonPtr CopyAs(const CadPolygon& model, const CadPolygon& source)
{
	PolygonPtr copy(model.Clone());
	*copy = source;
	return copy;
}

// Takes over the piece. With a null list it is destroyed on return, so callers need not test for a
// result nobody asked for.
void Append(PolyList* list, PolygonPtr piece)
{
	if (list != nullptr)
		list->Append(piece.release());
}

// Settles a cut with no crossings left by containment alone. The order of the tests matters: a
// subject within the clip is taken first, so equal outlines give one inside piece and no
// remainder.
void ClipWithoutCrossings(CadPolygon& subject, CadPolygon& clip, PolyList* inside, PolyList* outside, double tolerance)
{
	if (Contains(clip, subject, tolerance)) {
		if (inside != nullptr)
			inside->Append(subject.Clone());
		return;
	}
	if (Contains(subject, clip, Tol)) {
		if (outside != nullptr) {
			PolygonPtr rest(subject.Clone());
			rest->AddSubPolygon(clip.Clone());
			Append(outside, std::move(rest));
		}
		if (inside != nullptr)
			inside->Append(clip.Clone());
		return;
	}
	if (subject.GetSubPolygonCount() == 0 || !Overlaps(subject, clip, Tol)) {
		if (outside != nullptr)
			outside->Append(subject.Clone());
		return;
	}
	// The clip lies among the subject's holes. In a 10 x 10 square with a 1 x 1 hole, a 4 x 4 clip
	// around that hole gives an inside piece of 16 - 1 = 15 and a remainder of 100 - 16 = 84,
	// together the subject's 99.
	PolygonPtr rest(subject.Clone());
	std::unique_ptr<PolyVector> holes(rest->ReleaseSubPolygons());
	PolygonPtr piece(clip.Clone());
	bool inHole = false;
	std::unique_ptr<PolyVector> within(new PolyVector());
	while (holes->GetCount() > 0) {
		PolygonPtr hole(holes->Detach(0));
		if (!Overlaps(clip, *hole, Tol)) {
			rest->AddSubPolygon(hole.release());
		} else if (Contains(*hole, clip, Tol)) {
			// The clip lies wholly in a hole, so it covers nothing of the subject: the hole stays,
			// no inside piece is made and the clip is not added as a hole.
			inHole = true;
			rest->AddSubPolygon(hole.release());
		} else {
			// This hole moves to the inside piece. It must not go back to the remainder, where the
			// clip's own hole already covers it.
			within->Append(hole.release());
		}
	}
	if (!inHole) {
		rest->AddSubPolygon(clip.Clone());
		if (!within->IsEmpty())
			piece->SetSubPolygons(within.release());
		Append(inside, std::move(piece));
	}
	Append(outside, std::move(rest));
}

}  // namespace

bool IntersectLines(const Line& mine, const Line& other, IntersectList& list, double tolerance)
{
	const CadPoint& start = mine.Start();
	// Start moved along the other line's direction: with the two ends of this line it spans a
	// plane parallel to both lines. Parallel lines put all three points on one line, which spans
	// none.
	const CadPoint beside(start.GetX() + other.End().GetX() - other.Start().GetX(),
						  start.GetY() + other.End().GetY() - other.Start().GetY(),
						  start.GetZ() + other.End().GetZ() - other.Start().GetZ());
	std::unique_ptr<Plane> carrier = Plane::Create(start, mine.End(), beside);
	if (!carrier)
		return false;
	const Leveller leveller(carrier->GetNormal(), 1e-8, GeometryTolerance);
	Line a(mine.Start(), mine.End()), b(other.Start(), other.End());
	leveller.Level(a.Start());
	leveller.Level(a.End());
	leveller.Level(b.Start());
	leveller.Level(b.End());
	// Once levelled, each line has a single height, and the difference is the gap between the
	// lines in space. Skew lines farther apart than the tolerance do not meet, even if they cross
	// in plan.
	if (std::fabs(a.Start().GetZ() - b.Start().GetZ()) > tolerance)
		return false;
	Leveller back(leveller);
	back.Invert();
	const UInt32 countBefore = list.GetCount();
	// The count is compared as well because GetLast is changed below: if the list took no new
	// entry, that would move an older crossing.
	if (!a.Intersect2D(b, list, tolerance) || list.GetCount() == countBefore)
		return false;
	InterPoint* crossing = list.GetLast();
	crossing->Z() = (a.Start().GetZ() + b.Start().GetZ()) / 2.0;
	back.Level(*crossing);
	return true;
}

void IntersectPolygon(const CadPolygon& a, const CadPolygon& b, IntersectList& list, double tolerance)
{
	if (a.GetCount() < 2 || b.GetCount() < 2)
		return;
	// The filters hold the edge index and contour number recorded with new crossings. Which one
	// belongs to a depends on whether the caller has already reversed the list.
	const UInt32 side = list.IsReversed() ? 1u : 0u;
	Intercept& mine = list.GetFilter(side);
	Intercept& theirs = list.GetFilter(1u - side);
	const Intercept savedMine = mine;
	const Intercept savedTheirs = theirs;
	const std::vector<EdgeRef> ownEdges = CollectEdges(a, mine.subIndex);
	const std::vector<EdgeRef> otherEdges = CollectEdges(b, theirs.subIndex);
	for (const EdgeRef& own : ownEdges) {
		mine.index = own.end;
		mine.subIndex = own.label;
		// IntersectPair treats b's edge as the calling operand, so the list is reversed for the
		// inner loop to keep a's edge on a's side.
		list.ToggleReverse();
		for (const EdgeRef& target : otherEdges) {
			theirs.index = target.end;
			theirs.subIndex = target.label;
			IntersectPair(target, own, list, tolerance);
		}
		list.ToggleReverse();
	}
	mine.index = savedMine.index;
	mine.subIndex = savedMine.subIndex;
	theirs.index = savedTheirs.index;
	theirs.subIndex = savedTheirs.subIndex;
}

// Changes both polygons: they keep the vertices inserted at crossings, even for entries erased
// later as touches. The result says whether the two outer outlines met at all, and is taken before
// pruning and erasing, so a mere touch counts.
bool IntersectContours(CadPolygon& a, CadPolygon& b, IntersectList& list, double tolerance)
{
	IntersectPolygon(a, b, list, tolerance);
	bool outerCross = false;
	for (const InterPoint* entry : list) {
		if (entry->GetIntercept(0).subIndex == 0 && entry->GetIntercept(1).subIndex == 0)
			outerCross = true;
	}
	CadPolygon* sides[2] = {&a, &b};
	for (UInt32 side = 0; side < 2; ++side) {
		for (InterPoint* entry : list) {
			Intercept& intercept = entry->GetIntercept(side);
			const CadPolygon* contour = ContourOf(*sides[side], intercept.subIndex);
			// Indices become vertex ids before anything is inserted, since each insertion shifts
			// the indices behind it.
			intercept.index = contour != nullptr && contour->GetCount() > 0
								  ? contour->GetVertex(intercept.index)->GetVertexId()
								  : 0;
		}
	}
	list.Prune(Tol);
	for (UInt32 side = 0; side < 2; ++side) {
		for (InterPoint* entry : list) {
			Intercept& intercept = entry->GetIntercept(side);
			CadPolygon* contour = ContourOf(*sides[side], intercept.subIndex);
			if (contour == nullptr)
				continue;
			const Int32 id = InsertIntersectionVertex(*contour, intercept.index, *entry, tolerance);
			if (id != 0)
				intercept.index = id;
		}
	}
	const PointClassifier classifier(a);
	for (IntersectList::Iterator it = list.begin(); it != list.end();) {
		if (IsTouchOnly(**it, classifier, b, tolerance))
			it = list.Erase(it);
		else
			++it;
	}
	return outerCross;
}

// Cheap tests on boxes and vertices come first. The outlines are then split where they meet, on
// copies, so that an edge's midpoint can stand for the whole edge. The classifiers keep using the
// unsplit originals.
bool Contains(const CadPolygon& polygon, const CadPolygon& other, double tolerance)
{
	const std::unique_ptr<Cube> box = polygon.GetBounds();
	const std::unique_ptr<Cube> otherBox = other.GetBounds();
	if (box == nullptr || otherBox == nullptr || !box->Contains2D(*otherBox, Tol))
		return false;
	const PointClassifier mine(polygon);
	if (AnyVertex(other, [&](const CadPoint& p) { return mine.Classify(p, tolerance) == Containment::Outside; }))
		return false;
	const PointClassifier theirs(other);
	if (AnyVertex(polygon, [&](const CadPoint& p) { return theirs.Classify(p, tolerance) == Containment::Inside; }))
		return false;
	PolygonPtr self(polygon.Clone());
	PolygonPtr that(other.Clone());
	IntersectList list(Intercept(Position::OnSegment, 0, 0), Intercept(Position::OnSegment, 0, 0));
	IntersectContours(*self, *that, list, tolerance);
	bool someInside = false;
	const bool someOutside = AnyEdgeMidpoint(*that, false, [&](const CadPoint& m) {
		const Int32 code = mine.Classify(m, tolerance);
		someInside = someInside || code == Containment::Inside;
		return code == Containment::Outside;
	});
	if (someOutside)
		return false;
	if (someInside)
		return true;
	// Every edge of other lies on this polygon's boundary. Equal outlines count as contained, but
	// a 2 x 2 square exactly filling a 2 x 2 hole does not: the outer edges around it have
	// midpoints outside the square.
	if (AnyEdgeMidpoint(*self, false, [&](const CadPoint& m) { return theirs.Classify(m, tolerance) == Containment::Inside; }))
		return false;
	return !AnyEdgeMidpoint(*self, true, [&](const CadPoint& m) { return theirs.Classify(m, tolerance) == Containment::Outside; });
}

// Asks for shared area, not mere contact: squares side by side with a common edge have midpoints
// outside each other and give false.
bool Overlaps(const CadPolygon& polygon, const CadPolygon& other, double tolerance)
{
	const std::unique_ptr<Cube> box = polygon.GetBounds();
	const std::unique_ptr<Cube> otherBox = other.GetBounds();
	if (box == nullptr || otherBox == nullptr || !box->Overlaps2D(*otherBox, Tol))
		return false;
	{
		const PointClassifier mine(polygon);
		const PointClassifier theirs(other);
		if (AnyVertex(other, [&](const CadPoint& p) { return mine.Classify(p, tolerance) == Containment::Inside; }) ||
			AnyVertex(polygon, [&](const CadPoint& p) { return theirs.Classify(p, tolerance) == Containment::Inside; }))
			return true;
	}
	PolygonPtr self(polygon.Clone());
	PolygonPtr that(other.Clone());
	IntersectList list(Intercept(Position::OnSegment, 0, 0), Intercept(Position::OnSegment, 0, 0));
	const bool outerCross = IntersectContours(*self, *that, list, tolerance);
	if (!list.IsEmpty())
		return true;
	const PointClassifier selfClassifier(*self);
	const PointClassifier thatClassifier(*that);
	bool allOnBoundary = true;
	auto test = [&](const PointClassifier& against) {
		return [&against, &allOnBoundary, tolerance](const CadPoint& m) {
			const Int32 code = against.Classify(m, tolerance);
			if (code == Containment::Outside)
				allOnBoundary = false;
			return code == Containment::Inside;
		};
	};
	if (AnyEdgeMidpoint(*that, false, test(selfClassifier)) || AnyEdgeMidpoint(*self, false, test(thatClassifier)))
		return true;
	// No midpoint lay inside or outside, so the outlines coincide. That counts as overlap if the
	// outer outlines met or the area is more than negligible.
	return allOnBoundary && (outerCross || std::fabs(self->GetArea(true, false)) > Tol);
}

// Changes both operands: they are cleaned, oriented, renumbered and split. Only the clip's outer
// outline takes part; its holes are dropped here, and Clip deals with them in later passes.
void ClipContour(CadPolygon& subject, CadPolygon& clip, PolyList* inside, PolyList* outside, double tolerance)
{
	ContourTracer::DropZeroLengthEdges(subject, tolerance);
	ContourTracer::DropZeroLengthEdges(clip, tolerance);
	// The walk below follows the subject forwards and picks the clip's direction by class, which
	// works only if outlines and holes have these fixed orientations.
	subject.Orient(1, true, false);
	for (Int32 k = 0; k < subject.GetSubPolygonCount(); ++k)
		subject.GetSubPolygon(k)->Orient(2, true, false);
	subject.RenumberVertices(false);
	clip.Orient(1, true, false);
	clip.SetFlag(false);
	clip.SetSubPolygons(nullptr);
	clip.RenumberVertices(false);

	IntersectList list(Intercept(Position::OnSegment, 0, 0), Intercept(Position::OnSegment, 0, 0));
	IntersectContours(subject, clip, list, tolerance);
	const PointClassifier clipClassifier(clip);
	for (IntersectList::Iterator it = list.begin(); it != list.end();) {
		if (IsSubjectTouchOnly(**it, subject, clipClassifier, tolerance))
			it = list.Erase(it);
		else
			++it;
	}
	if (list.IsEmpty()) {
		ClipWithoutCrossings(subject, clip, inside, outside, tolerance);
		return;
	}
	// Counted afresh from the entries that survived, so touches no longer matter, unlike in the
	// value IntersectContours returned.
	bool outerCross = false;
	for (const InterPoint* entry : list) {
		if (entry->GetIntercept(0).subIndex == 0 && entry->GetIntercept(1).subIndex == 0)
			outerCross = true;
	}

	PolygonPtr model(subject.Clone());
	model->SetSubPolygons(nullptr);
	PolygonPtr whole;
	// If no crossing joins the two outer outlines, the subject's outline survives uncut and
	// gathers the holes of the outside result. The copy must be made before model is cleared to
	// become the empty template for pieces.
	if (!outerCross)
		whole.reset(model->Clone());
	model->Clear();

	std::vector<PolygonPtr> spare;
	for (Int32 k = subject.GetSubPolygonCount(); k >= 1; --k) {
		bool touched = false;
		for (const InterPoint* entry : list)
			touched = touched || entry->GetIntercept(0).subIndex == k;
		if (touched)
			continue;
		PolygonPtr hole(subject.GetSubPolygon(k - 1)->Clone());
		// Holes without a crossing wait here until a piece that contains them is known. If the
		// outer outline is uncut, only those within the clip wait; the others stay with the
		// remainder.
		if (outerCross || Contains(clip, *hole, Tol))
			spare.push_back(std::move(hole));
		else
			whole->AddSubPolygon(hole.release());
	}

	// An entry's class depends only on the two outlines, which the walk leaves alone, and a used entry
	// stays used: the scan goes on from where the last one stopped.
	IntersectList::Iterator cursor = list.begin();
	for (;;) {
		Int32 entryClass = 0;
		for (; cursor != list.end(); ++cursor) {
			if ((*cursor)->GetIntercept(0).index == CadPolygon::NotFound)
				continue;
			entryClass = ClassifyOutgoingEdge(**cursor, subject, clip, clipClassifier, tolerance);
			if (entryClass != 0)
				break;
		}
		if (cursor == list.end())
			break;
		const IntersectList::Iterator start = cursor;

		PolygonPtr piece(model->Clone());
		piece->Append(new PolyPoint(**start, 0.0, 0));
		IntersectList::Iterator at = start;
		for (;;) {
			InterPoint& crossing = **at;
			CadPolygon* contour = ContourOf(subject, crossing.GetIntercept(0).subIndex);
			const Int32 i = contour != nullptr ? FindById(*contour, crossing.GetIntercept(0).index) : CadPolygon::NotFound;
			if (i == CadPolygon::NotFound)
				break;
			// Marks the entry as used. The scan depends on it: the cursor still points at this
			// entry and would start the same piece again.
			crossing.GetIntercept(0).index = CadPolygon::NotFound;
			if (TraceContour(*contour, i, 1, *piece, list, tolerance, at) || at == list.end())
				break;
			const Int32 j = FindById(clip, (*at)->GetIntercept(1).index);
			if (j == CadPolygon::NotFound)
				break;
			// An inside piece follows the clip forwards, an outside piece backwards. For squares
			// 0..2 and 1..3 on both axes, this closes an inside square of area 1 and an outside L
			// of area 3.
			if (TraceContour(clip, j, entryClass == Containment::Inside ? 1 : -1, *piece, list, tolerance, at) ||
				at == list.end())
				break;
		}

		if (!piece->IsValid(false))
			continue;
		// With the outer outline uncut, the other loops are holes of the remainder. In a 10 x 10
		// square, a 4 x 4 hole and a 4 x 4 clip sharing 2 x 2 give an inside piece of 16 - 4 = 12
		// and a merged hole of 28, leaving 72 outside.
		if (!outerCross && !(entryClass == Containment::Inside && Contains(clip, *piece, Tol))) {
			whole->AddSubPolygon(piece.release());
			continue;
		}
		PolyList* target = entryClass == Containment::Inside ? inside : outside;
		if (target == nullptr)
			continue;
		for (PolygonPtr& hole : spare) {
			// Each waiting hole goes to the first piece that contains it; the pointer is null from
			// then on.
			if (hole != nullptr && Contains(*piece, *hole, Tol))
				piece->AddSubPolygon(hole.release());
		}
		target->Append(piece.release());
	}
	if (whole != nullptr)
		Append(outside, std::move(whole));
}

// Appends the results to the given lists, which take ownership; either may be null. Nothing is
// appended for a polygon without vertices.
void Clip(const CadPolygon& polygon, const CadPolygon& other, PolyList* inside, PolyList* outside, double tolerance)
{
	if ((inside == nullptr && outside == nullptr) || polygon.GetCount() == 0)
		return;
	tolerance = ContourTracer::WorkingTolerance(tolerance, polygon, &other);
	const PolygonPtr model = EmptyCopy(polygon);
	std::unique_ptr<PolyList> work(new PolyList());
	{
		PolygonPtr subject(polygon.Clone());
		PolygonPtr clip = CopyAs(*model, other);
		// The inside parts go to a list of their own even if the caller wants none, because the
		// holes of other still have to return some of them to outside.
		ClipContour(*subject, *clip, work.get(), outside, tolerance);
	}
	for (Int32 k = other.GetSubPolygonCount() - 1; k >= 0; --k) {
		const PolygonPtr hole = CopyAs(*model, *other.GetSubPolygon(k));
		std::unique_ptr<PolyList> next(new PolyList());
		while (!work->IsEmpty()) {
			PolygonPtr piece(work->Detach(work->begin()));
			// The roles turn round for a hole: what lies in it is outside the other polygon, and
			// the rest goes on to the next hole. A 10 x 10 square cut by a 6 x 6 one with a 2 x 2
			// hole gives 64 outside, then 4 more, and 32 inside.
			ClipContour(*piece, *hole, outside, next.get(), tolerance);
		}
		work = std::move(next);
	}
	if (inside != nullptr) {
		while (!work->IsEmpty())
			inside->Append(work->Detach(work->begin()));
	}
}

}  // namespace morvanix::reference
