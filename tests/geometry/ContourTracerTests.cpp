#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "framework/geometry/CadArc.h"
#include "framework/geometry/CadPolygon.h"
#include "framework/geometry/ContourTracer.h"
#include "framework/geometry/GeometryConstants.h"
#include "framework/geometry/IntersectList.h"
#include "framework/geometry/LinearEquation.h"
#include "framework/geometry/PolyList.h"
#include "sim/host/SimHostFixture.h"
#include "tests/geometry/ClipTestShapes.h"

namespace morvanix {
namespace {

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

}  // namespace
}  // namespace morvanix
