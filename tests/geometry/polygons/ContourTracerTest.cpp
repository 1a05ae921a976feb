#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>

#include "framework/geometry/shapes/CadArc.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/polygons/ContourTracer.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/shapes/IntersectList.h"
#include "framework/geometry/shapes/LinearEquation.h"
#include "framework/geometry/polygons/PolyList.h"
#include "sim/host/session/SimHostFixture.h"
#include "tests/geometry/polygons/ClipTestShapes.h"

namespace morvanix {
namespace {
namespace contour_tracer_test {

using namespace cliptest;

class ContourTracerTest : public sim::MemoryCheckedTest {};

IntersectList CrossingList()
{
	return IntersectList(Intercept(Position::OnSegment, 0, 0), Intercept(Position::OnSegment, 0, 0));
}

TEST_F(ContourTracerTest, IntersectContoursInsertsCrossingsWithFreshIds)
{
	std::unique_ptr<CadPolygon> a = Poly(Rect(0, 0, 2, 2));
	std::unique_ptr<CadPolygon> b = Poly(Rect(1, 1, 3, 3));
	a->RenumberVertices(false);
	b->RenumberVertices(false);
	const Int32 aBefore = a->GetLastVertexId();
	const Int32 bBefore = b->GetLastVertexId();
	IntersectList list = CrossingList();
	EXPECT_TRUE(ContourTracer::IntersectContours(*a, *b, list, 1e-5));
	EXPECT_EQ(a->GetCount(), 6);
	EXPECT_EQ(b->GetCount(), 6);
	ASSERT_EQ(list.GetCount(), 2u);
	for (const InterPoint* entry : list) {
		const Int32 ia = a->FindVertexById(entry->GetIntercept(0).index);
		const Int32 ib = b->FindVertexById(entry->GetIntercept(1).index);
		ASSERT_NE(ia, CadPolygon::NotFound);
		ASSERT_NE(ib, CadPolygon::NotFound);
		EXPECT_GT(entry->GetIntercept(0).index, aBefore);
		EXPECT_GT(entry->GetIntercept(1).index, bBefore);
		EXPECT_TRUE(a->GetVertex(ia)->IsEqual2D(*entry, 1e-9));
		EXPECT_TRUE(b->GetVertex(ib)->IsEqual2D(*entry, 1e-9));
	}
}

TEST_F(ContourTracerTest, TouchesAreRemovedButTheOuterFlagStays)
{
	std::unique_ptr<CadPolygon> a = Poly(Rect(0, 0, 2, 2));
	std::unique_ptr<CadPolygon> b = Poly({{2, 1}, {3, 0}, {3, 2}});  // a vertex on a's right edge
	a->RenumberVertices(false);
	b->RenumberVertices(false);
	IntersectList list = CrossingList();
	EXPECT_TRUE(ContourTracer::IntersectContours(*a, *b, list, 1e-5));
	EXPECT_TRUE(list.IsEmpty());
	EXPECT_EQ(a->GetCount(), 5);  // the touch point is a vertex of a now
}

TEST_F(ContourTracerTest, InsertIntersectionVertex)
{
	std::unique_ptr<CadPolygon> square = Poly(Rect(0, 0, 2, 2));
	square->RenumberVertices(false);
	const Int32 corner = square->GetVertex(2)->GetVertexId();
	// At an existing vertex: nothing added, that vertex's id.
	EXPECT_EQ(ContourTracer::InsertIntersectionVertex(*square, corner, CadPoint(2, 2, 0), 1e-5), corner);
	EXPECT_EQ(square->GetCount(), 4);
	// Off the outline: nothing.
	EXPECT_EQ(ContourTracer::InsertIntersectionVertex(*square, corner, CadPoint(1, 1, 0), 1e-5), 0);
	// Within an edge, searched backwards from the id's vertex: a new vertex before it, a fresh id.
	const Int32 last = square->GetLastVertexId();
	const Int32 id = ContourTracer::InsertIntersectionVertex(*square, corner, CadPoint(2, 1, 0), 1e-5);
	EXPECT_EQ(id, last + 1);
	EXPECT_EQ(square->FindVertexById(id), 2);
	EXPECT_EQ(square->GetCount(), 5);

	// An arc of +1.0 split in its middle: two arcs of +0.5, the turning sense kept; the same for -1.0.
	for (double sweep : {1.0, -1.0, 5.0, -5.0}) {
		std::unique_ptr<CadPolygon> lens = Poly({{0, 0}, {4, 0, sweep}, {4, -3}});
		lens->RenumberVertices(false);
		const CadArc arc(*lens->GetVertex(0), *lens->GetVertex(1));
		const CadPoint middle = arc.GetMidPoint();
		const Int32 inserted =
			ContourTracer::InsertIntersectionVertex(*lens, lens->GetVertex(1)->GetVertexId(), middle, 1e-5);
		ASSERT_NE(inserted, 0);
		EXPECT_EQ(lens->FindVertexById(inserted), 1);
		EXPECT_NEAR(lens->GetVertex(1)->GetAngle(), sweep / 2, 1e-9) << sweep;
		EXPECT_NEAR(lens->GetVertex(2)->GetAngle(), sweep / 2, 1e-9) << sweep;
	}
}

TEST_F(ContourTracerTest, IsVertexTouching)
{
	const std::unique_ptr<CadPolygon> rectangle = Poly(Rect(0, 0, 4, 2));
	const LinearEquation bottom(0.0, CadPoint(0, 0, 0));
	const LinearEquation diagonal(3 * Pi / 4, CadPoint(0, 0, 0));
	const LinearEquation vertical(HalfPi, CadPoint(2, 0, 0));
	// The bottom edge runs along the line; both far ends lie above it: a touch.
	EXPECT_TRUE(ContourTracer::IsVertexTouching(*rectangle, 0, bottom, 1e-5));
	EXPECT_TRUE(ContourTracer::IsVertexTouching(*rectangle, 1, bottom, 1e-5));
	// The line through the corner across the outside only touches the rectangle there.
	EXPECT_TRUE(ContourTracer::IsVertexTouching(*rectangle, 0, diagonal, 1e-5));
	// A vertex off the line is no touch.
	EXPECT_FALSE(ContourTracer::IsVertexTouching(*rectangle, 2, bottom, 1e-5));

	// A bottom vertex in the middle of a straight run, crossed by a vertical line.
	const std::unique_ptr<CadPolygon> five = Poly({{0, 0}, {2, 0}, {4, 0}, {4, 2}, {0, 2}});
	EXPECT_FALSE(ContourTracer::IsVertexTouching(*five, 1, vertical, 1e-5));
	// A reflex vertex whose neighbours lie on one side.
	const std::unique_ptr<CadPolygon> notch = Poly({{0, 0}, {2, 1}, {4, 0}, {4, 3}, {0, 3}});
	EXPECT_TRUE(ContourTracer::IsVertexTouching(*notch, 1, LinearEquation(0.0, CadPoint(0, 1, 0)), 1e-5));
	// Two half circles meeting on the line leave to both sides.
	const std::unique_ptr<CadPolygon> circle = Poly(Circle(0, 0, 1));
	EXPECT_FALSE(ContourTracer::IsVertexTouching(*circle, 0, bottom, 1e-5));
}

TEST_F(ContourTracerTest, PointOrderAndIds)
{
	const ContourTracer::PointOrder less{1e-5};
	EXPECT_TRUE(less(CadPoint(0, 0, 0), CadPoint(1, 0, 0)));
	EXPECT_FALSE(less(CadPoint(0, 0, 0), CadPoint(0.000001, 0, 0)));
	EXPECT_TRUE(less(CadPoint(0, 0, 0), CadPoint(0.000001, 1, 0)));
	EXPECT_FALSE(less(CadPoint(0, 1, 0), CadPoint(0, 0, 0)));

	std::unique_ptr<CadPolygon> polygon = Poly(Rect(0, 0, 4, 4));
	EXPECT_EQ(ContourTracer::GetMaxVertexId(*polygon), 0);
	polygon->GetVertex(1)->SetVertexId(7);
	CadPolygon* hole = polygon->AddSubPolygon(Poly(Rect(1, 1, 2, 2)).release());
	hole->GetVertex(0)->SetVertexId(9);
	EXPECT_EQ(ContourTracer::GetMaxVertexId(*polygon), 9);
	hole->GetVertex(1)->SetVertexId(-3);  // compared unsigned: the largest
	EXPECT_EQ(ContourTracer::GetMaxVertexId(*polygon), -3);

	const ContourTracer::EdgeRecord record = ContourTracer::GetEdgeRecord(*polygon, 1);
	EXPECT_EQ(record.startId, 7);
	EXPECT_EQ(record.endId, 0);
}

TEST_F(ContourTracerTest, AdoptContainedPolygons)
{
	std::unique_ptr<CadPolygon> outline = Poly(Rect(0, 0, 10, 10));
	PolyList list;
	list.Append(Poly(Rect(1, 1, 2, 2)).release());
	list.Append(Poly(Rect(9, 9, 11, 11)).release());
	list.Append(Poly(Rect(3, 3, 4, 4)).release());
	ContourTracer::AdoptContainedPolygons(*outline, list, 1e-5);
	EXPECT_EQ(list.GetCount(), 1u);
	EXPECT_EQ(outline->GetSubPolygonCount(), 2);
	EXPECT_NEAR(outline->GetArea(true, false), 98.0, 1e-9);
}

TEST_F(ContourTracerTest, TraceContourStopsAtCrossingsAndCloses)
{
	std::unique_ptr<CadPolygon> square = Poly(Rect(0, 0, 2, 2));
	IntersectList list = CrossingList();
	list.Append(new InterPoint(CadPoint(2, 2, 0)));
	CadPolygon piece(0, 0, true);
	piece.Append(new PolyPoint(CadPoint(0, 0, 0), 0.0, 0));
	IntersectList::Iterator at;
	// Forwards from vertex 0: (2, 0), then (2, 2), a crossing.
	EXPECT_FALSE(ContourTracer::TraceContour(*square, 0, 1, piece, list, 1e-5, at));
	ASSERT_NE(at, list.end());
	EXPECT_EQ(piece.GetCount(), 3);
	// Backwards from (2, 2) the walk comes back to the piece's first vertex, which takes the negated
	// edge value of the vertex it was reached from.
	square->GetVertex(1)->SetAngle(0.5);
	EXPECT_TRUE(ContourTracer::TraceContour(*square, 2, -1, piece, list, 1e-5, at));
	EXPECT_EQ(piece.GetCount(), 4);
	EXPECT_NEAR(piece.GetVertex(0)->GetAngle(), -0.5, 1e-12);
}

TEST_F(ContourTracerTest, WalksAndSideQuestionsFromAnEntry)
{
	// A clockwise square whose closing edge (3,0) ends at vertex 0) bulges as an arc.
	std::unique_ptr<CadPolygon> square = Poly({{0, 0, -1.0}, {0, 2}, {2, 2}, {2, 0}});
	square->RenumberVertices(false);
	IntersectList list = CrossingList();
	list.Append(new InterPoint(CadPoint(2, 2, 0)));

	// From the entry's point on side 0: the entry is marked used and the walk stops at (2, 2).
	InterPoint entry(CadPoint(0, 2, 0), Position::Between, Position::Between);
	entry.GetIntercept(0).index = 5;
	entry.GetIntercept(1).index = square->GetVertex(1)->GetVertexId();
	CadPolygon piece(0, 0, true);
	piece.Append(new PolyPoint(CadPoint(0, 2, 0), 0.0, 0));
	IntersectList::Iterator at;
	EXPECT_FALSE(ContourTracer::TraceFromEntry(entry, *square, 1, piece, list, 1e-5, at));
	EXPECT_EQ(entry.GetIntercept(0).index, CadPolygon::NotFound);
	ASSERT_NE(at, list.end());
	EXPECT_EQ(piece.GetCount(), 2);
	// No vertex at the point: true, the entry left as it was.
	InterPoint between(CadPoint(1, 2, 0));
	between.GetIntercept(0).index = 5;
	EXPECT_TRUE(ContourTracer::TraceFromEntry(between, *square, 1, piece, list, 1e-5, at));
	EXPECT_EQ(between.GetIntercept(0).index, 5);
	EXPECT_EQ(at, list.end());

	// By side 1's id: side 0 stays unmarked; by side 0's id it is marked.
	entry.GetIntercept(0).index = square->GetVertex(1)->GetVertexId();
	CadPolygon backwards(0, 0, true);
	backwards.Append(new PolyPoint(CadPoint(0, 2, 0), 0.0, 0));
	EXPECT_FALSE(ContourTracer::TraceFromEntrySide(entry, 1, *square, -1, backwards, list, 1e-5, at));
	EXPECT_EQ(entry.GetIntercept(0).index, square->GetVertex(1)->GetVertexId());
	ASSERT_EQ(backwards.GetCount(), 4);  // (0, 2), (0, 0), (2, 0), then the crossing (2, 2)
	EXPECT_NEAR(backwards.GetVertex(2)->GetAngle(), 1.0, 1e-12) << "the arc walked backwards";
	CadPolygon forwards(0, 0, true);
	EXPECT_FALSE(ContourTracer::TraceFromEntrySide(entry, 0, *square, 1, forwards, list, 1e-5, at));
	EXPECT_EQ(entry.GetIntercept(0).index, CadPolygon::NotFound);

	// Only a crossing within an edge is inserted.
	InterPoint onEdge(CadPoint(1, 2, 0), Position::Between, Position::AtStart);
	onEdge.GetIntercept(0).index = square->GetVertex(2)->GetVertexId();
	onEdge.GetIntercept(1).index = 77;
	ContourTracer::InsertEntryVertex(onEdge, 1, *square, 1e-5);
	EXPECT_EQ(onEdge.GetIntercept(1).index, 77);
	EXPECT_EQ(square->GetCount(), 4);
	ContourTracer::InsertEntryVertex(onEdge, 0, *square, 1e-5);
	EXPECT_EQ(square->GetCount(), 5);
	EXPECT_EQ(square->FindVertexById(onEdge.GetIntercept(0).index), 2);

	// The mid point of the edge between two neighbours, either way round, across the wrap too.
	const CadPoint arcMiddle = CadArc(*square->GetVertex(4), *square->GetVertex(0)).GetMidPoint();
	for (const auto& [index, step] : {std::pair<Int32, Int32>{4, 1}, {0, -1}, {-1, 1}, {5, -1}}) {
		EXPECT_TRUE(ContourTracer::GetEdgeMidpoint(*square, index, step).IsEqual2D(arcMiddle, 1e-12))
			<< index << " " << step;
	}
	EXPECT_TRUE(ContourTracer::GetEdgeMidpoint(*square, 2, -1).IsEqual2D(CadPoint(0.5, 2, 0), 1e-12));
	// The highest index wraps (to vertex 2 of 5) before the next vertex is taken.
	const ContourTracer::EdgeRecord record = ContourTracer::GetEdgeRecord(*square, 2147483647);
	EXPECT_EQ(record.startId, square->GetVertex(2)->GetVertexId());
	EXPECT_EQ(record.endId, square->GetVertex(3)->GetVertexId());
}

TEST_F(ContourTracerTest, EntryClassesAtTheCrossingsOfTwoSquares)
{
	// Clockwise, as the clipping walks them: at (2, 1) the subject leaves the clip, at (1, 2) it enters.
	std::unique_ptr<CadPolygon> subject = Poly(Rect(0, 0, 2, 2));
	std::unique_ptr<CadPolygon> clip = Poly(Rect(1, 1, 3, 3));
	for (CadPolygon* polygon : {subject.get(), clip.get()}) {
		polygon->Orient(1, true, false);
		polygon->RenumberVertices(false);
	}
	IntersectList list = CrossingList();
	ASSERT_TRUE(ContourTracer::IntersectContours(*subject, *clip, list, 1e-5));
	ASSERT_EQ(list.GetCount(), 2u);
	for (const InterPoint* entry : list) {
		const Int32 expected = entry->IsEqual2D(CadPoint(1, 2, 0), 1e-9) ? 16 : 1;
		EXPECT_EQ(ContourTracer::ClassifyOutgoingEdge(*entry, *subject, *clip, 1e-5), expected);
	}
	// A vertex that cannot be found gives no class.
	InterPoint lost(CadPoint(2, 1, 0));
	lost.GetIntercept(0).index = 999;
	EXPECT_EQ(ContourTracer::ClassifyOutgoingEdge(lost, *subject, *clip, 1e-5), 0);
}

TEST_F(ContourTracerTest, IsEntryOutside)
{
	// The line y = 1 against a clockwise outline with a reflex vertex on it and a counter-clockwise hole
	// whose corner touches it.
	std::unique_ptr<CadPolygon> polygon = Poly({{0, 0}, {0, 3}, {3, 3}, {3, 0}, {1.5, 1}});
	Hole(*polygon, {{2, 1}, {2.5, 2}, {1.8, 2}});
	polygon->Orient(1, true, true);
	polygon->RenumberVertices(false);
	const LinearEquation line(0.0, CadPoint(0, 1, 0));
	struct Case {
		double x, y;
		Int32 contour;
		UInt32 position;
		bool outside;
	};
	const Case cases[] = {
		{1.5, 1, 0, Position::AtEnd, true},  // reflex vertex, both edges below
		{2, 1, 1, Position::AtEnd, true},    // hole corner, both edges above
		{0, 1, 0, Position::Between, false}, // a crossing within the left edge
	};
	for (const Case& c : cases) {
		CadPolygon* contour = ContourTracer::GetContour(*polygon, c.contour);
		const Int32 id = ContourTracer::InsertIntersectionVertex(*contour, 0, CadPoint(c.x, c.y, 0), 1e-5);
		ASSERT_NE(id, 0);
		InterPoint entry(CadPoint(c.x, c.y, 0), c.position, Position::Between);
		entry.GetIntercept(0).index = id;
		entry.GetIntercept(0).subIndex = c.contour;
		EXPECT_EQ(ContourTracer::IsEntryOutside(entry, *polygon, line, 1e-5), c.outside) << c.x << ", " << c.y;
	}
	// A vertex that cannot be found: outside unless the crossing lies within an edge.
	InterPoint lost(CadPoint(0, 1, 0), Position::AtEnd, 0);
	lost.GetIntercept(0).index = 999;
	EXPECT_TRUE(ContourTracer::IsEntryOutside(lost, *polygon, line, 1e-5));
	lost.SetPosition(0, Position::Between);
	EXPECT_FALSE(ContourTracer::IsEntryOutside(lost, *polygon, line, 1e-5));
}

}  // namespace contour_tracer_test
}  // namespace
}  // namespace morvanix
