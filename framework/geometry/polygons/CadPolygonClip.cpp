// Clipping a polygon by another: the pieces inside and outside it, traced from crossing to crossing.
#include <memory>
#include <vector>

#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/polygons/ContourTracer.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/shapes/IntersectList.h"
#include "framework/geometry/polygons/PointClassifier.h"
#include "framework/geometry/polygons/PolyList.h"
#include "framework/geometry/polygons/PolyVector.h"

namespace morvanix {

namespace {

constexpr double Tol = GeometryTolerance;
using PolygonPtr = std::unique_ptr<CadPolygon>;

// A copy of the polygon's type and flags without vertices or holes.
PolygonPtr EmptyCopy(const CadPolygon& polygon)
{
	PolygonPtr copy(polygon.Clone());
	copy->SetSubPolygons(nullptr);
	copy->Clear();
	return copy;
}

// A copy of the template's type holding the source's contour.
PolygonPtr CopyAs(const CadPolygon& model, const CadPolygon& source)
{
	PolygonPtr copy(model.Clone());
	*copy = source;
	return copy;
}

void Append(PolyList* list, PolygonPtr piece)
{
	if (list != nullptr)
		list->Append(piece.release());
}

// Moves every spare hole the piece contains into it; a hole goes to the first piece that takes it.
void AdoptSpareHoles(CadPolygon& piece, std::vector<PolygonPtr>& spare)
{
	for (PolygonPtr& hole : spare) {
		if (hole != nullptr && piece.Contains(*hole, Tol))
			piece.AddSubPolygon(hole.release());
	}
}

bool OuterContoursCross(const IntersectList& list)
{
	for (const InterPoint* entry : list) {
		if (entry->GetIntercept(0).subIndex == 0 && entry->GetIntercept(1).subIndex == 0)
			return true;
	}
	return false;
}

// No crossing at all: one polygon lies in the other, the clip lies over holes of the subject, or they
// are apart. Only whether the clip holds the subject is judged with the caller's tolerance.
void ClipWithoutCrossings(CadPolygon& subject, CadPolygon& clip, PolyList* inside, PolyList* outside,
						  double tolerance)
{
	if (clip.Contains(subject, tolerance)) {
		if (inside != nullptr)
			inside->Append(subject.Clone());
		return;
	}
	if (subject.Contains(clip, Tol)) {
		if (outside != nullptr) {
			PolygonPtr rest(subject.Clone());
			rest->AddSubPolygon(clip.Clone());
			Append(outside, std::move(rest));
		}
		if (inside != nullptr)
			inside->Append(clip.Clone());
		return;
	}
	if (subject.GetSubPolygonCount() == 0 || !subject.Overlaps(clip, Tol)) {
		if (outside != nullptr)
			outside->Append(subject.Clone());
		return;
	}

	// The clip lies over holes of the subject: the holes within it leave the outside piece (the clip
	// becomes its hole instead) and become holes of the inside piece, unless the clip lies in a hole.
	PolygonPtr rest(subject.Clone());
	std::unique_ptr<PolyVector> holes(rest->ReleaseSubPolygons());
	PolygonPtr piece(clip.Clone());
	bool inHole = false;
	std::unique_ptr<PolyVector> within(new PolyVector());
	while (holes->GetCount() > 0) {
		PolygonPtr hole(holes->Detach(0));
		if (!clip.Overlaps(*hole, Tol)) {
			rest->AddSubPolygon(hole.release());
		} else if (hole->Contains(clip, Tol)) {
			inHole = true;
			rest->AddSubPolygon(hole.release());
		} else {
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

void CadPolygon::Clip(const CadPolygon& other, PolyList* inside, PolyList* outside, double tolerance) const
{
	// The pieces of nothing are none.
	if ((inside == nullptr && outside == nullptr) || GetCount() == 0)
		return;
	tolerance = ContourTracer::WorkingTolerance(tolerance, *this, &other);
	const PolygonPtr model = EmptyCopy(*this);
	std::unique_ptr<PolyList> work(new PolyList());
	{
		PolygonPtr subject(Clone());
		PolygonPtr clip = CopyAs(*model, other);
		ContourTracer::ClipContour(*subject, *clip, work.get(), outside, tolerance);
	}
	// The parts of the inside pieces that fall into a hole of the other polygon are outside it.
	for (Int32 k = other.GetSubPolygonCount() - 1; k >= 0; --k) {
		const PolygonPtr hole = CopyAs(*model, *other.GetSubPolygon(k));
		std::unique_ptr<PolyList> next(new PolyList());
		while (!work->IsEmpty()) {
			PolygonPtr piece(work->Detach(work->begin()));
			ContourTracer::ClipContour(*piece, *hole, outside, next.get(), tolerance);
		}
		work = std::move(next);
	}
	if (inside != nullptr) {
		while (!work->IsEmpty())
			inside->Append(work->Detach(work->begin()));
	}
}

void ContourTracer::ClipContour(CadPolygon& subject, CadPolygon& clip, PolyList* inside, PolyList* outside,
								double tolerance)
{
	DropZeroLengthEdges(subject, tolerance);
	DropZeroLengthEdges(clip, tolerance);
	// Clockwise outlines, counter-clockwise holes: the area always lies right of the walk.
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
	// The clip is not changed from here on.
	const PointClassifier clipClassifier(clip);
	const VertexIndex subjectIds(subject);
	const VertexIndex clipIds(clip);
	// Where the clip's outline crosses the subject's twice within the tolerance, the subject's outline
	// stays on one side of the clip: a touch as well, the thin part of the clip has no area.
	for (IntersectList::Iterator it = list.begin(); it != list.end();) {
		if (IsSubjectTouchOnly(**it, subject, clipClassifier, tolerance, &subjectIds))
			it = list.Erase(it);
		else
			++it;
	}
	if (list.IsEmpty()) {
		ClipWithoutCrossings(subject, clip, inside, outside, tolerance);
		return;
	}
	// Touches do not count: an outline that only touches the subject's outline and crosses a hole
	// leaves the outline whole.
	const bool outerCross = OuterContoursCross(list);

	PolygonPtr model(subject.Clone());
	model->SetSubPolygons(nullptr);
	PolygonPtr whole;
	if (!outerCross)
		whole.reset(model->Clone());
	model->Clear();

	// Holes no crossing touches: spare holes for the pieces that contain them, or holes of the whole
	// outline when the outer contours do not cross (unless they lie within the clip, then inside).
	std::vector<PolygonPtr> spare;
	for (Int32 k = subject.GetSubPolygonCount(); k >= 1; --k) {
		bool touched = false;
		for (const InterPoint* entry : list) {
			if (entry->GetIntercept(0).subIndex == k) {
				touched = true;
				break;
			}
		}
		if (touched)
			continue;
		PolygonPtr hole(subject.GetSubPolygon(k - 1)->Clone());
		if (outerCross || clip.Contains(*hole, Tol))
			spare.push_back(std::move(hole));
		else
			whole->AddSubPolygon(hole.release());
	}

	// The entry classes are fixed by the outlines, which the walk does not change: each is computed
	// once, and a used entry never starts a piece again.
	std::vector<IntersectList::Iterator> entries;
	std::vector<Int32> classes;
	for (IntersectList::Iterator it = list.begin(); it != list.end(); ++it) {
		entries.push_back(it);
		classes.push_back(-1);
	}
	const CrossingIndex index(list);
	std::size_t cursor = 0;
	for (;;) {
		Int32 entryClass = 0;
		for (; cursor < entries.size(); ++cursor) {
			InterPoint& entry = **entries[cursor];
			if (entry.GetIntercept(0).index == CadPolygon::NotFound)
				continue;
			if (classes[cursor] < 0)
				classes[cursor] = ClassifyOutgoingEdge(entry, subject, clip, clipClassifier, tolerance, &subjectIds);
			if (classes[cursor] != 0) {
				entryClass = classes[cursor];
				break;
			}
		}
		if (cursor == entries.size())
			break;

		PolygonPtr piece(model->Clone());
		piece->Append(new PolyPoint(**entries[cursor], 0.0, 0));
		IntersectList::Iterator at = entries[cursor];
		for (;;) {
			InterPoint& crossing = **at;
			CadPolygon* contour = GetContour(subject, crossing.GetIntercept(0).subIndex);
			const Int32 i = contour != nullptr ? subjectIds.Find(crossing.GetIntercept(0).subIndex, crossing.GetIntercept(0).index)
											   : CadPolygon::NotFound;
			if (i == CadPolygon::NotFound)
				break;
			crossing.GetIntercept(0).index = CadPolygon::NotFound;
			if (TraceContour(*contour, i, 1, *piece, list, tolerance, at, &index) || at == list.end())
				break;
			const Int32 j = clipIds.Find(0, (*at)->GetIntercept(1).index);
			if (j == CadPolygon::NotFound)
				break;
			if (TraceContour(clip, j, entryClass == Containment::Inside ? 1 : -1, *piece, list, tolerance, at, &index) ||
				at == list.end())
				break;
		}

		if (!piece->IsValid(false))
			continue;
		if (!outerCross && !(entryClass == Containment::Inside && clip.Contains(*piece, Tol))) {
			whole->AddSubPolygon(piece.release());
			continue;
		}
		PolyList* target = entryClass == Containment::Inside ? inside : outside;
		if (target == nullptr)
			continue;
		AdoptSpareHoles(*piece, spare);
		target->Append(piece.release());
	}

	if (whole != nullptr)
		Append(outside, std::move(whole));
}

}  // namespace morvanix
