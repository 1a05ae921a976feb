/*
 * Exercises CadPolygon::Clip on small shapes whose areas can be worked out by hand. A subject and
 * a clip polygon are built from point lists, Clip adds the part of the subject within the clip to
 * one list and the remainder to the other, and the tests compare summed areas, piece counts and
 * hole counts with the expected numbers. Beyond the table of plain cases they cover coinciding
 * outlines made of different arcs, repeated vertices, tolerances from zero to larger than a
 * feature, empty operands, absent lists and allocations that fail. The tests share no state apart
 * from the constant table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/polygons/PolyList.h"
#include "platform/gsroot/BM.h"
#include "platform/gsroot/GSException.h"
#include "sim/host/session/SimHostFixture.h"
#include "tests/geometry/polygons/ClipTestShapes.h"

namespace morvanix {
namespace {
namespace cad_polygon_clip_test {

using namespace cliptest;

class CadPolygonClipTest : public sim::MemoryCheckedTest {};

// One row of the table. The two areas add up to the subject's own area less its holes, which helps
// to check a new row: for the 10 x 10 square with a 2 x 2 hole they must sum to 96. The outside
// counts are totals over the whole list.
struct ClipCase {
	const char* name;
	std::vector<Pt> subject;
	std::vector<std::vector<Pt>> subjectHoles;
	std::vector<Pt> clip;
	double inside;
	double outside;
	Int32 outsidePieces;  // -1: not checked
	Int32 outsideHoles;   // -1: not checked
};

std::unique_ptr<CadPolygon> Subject(const ClipCase& c)
{
	std::unique_ptr<CadPolygon> subject = Poly(c.subject);
	for (const std::vector<Pt>& hole : c.subjectHoles)
		Hole(*subject, hole);
	return subject;
}

const std::vector<ClipCase>& Cases()
{
	// In "clip crossing a hole only" the 5 x 4 clip covers 20, of which 1 x 2 is hole: 18 inside
	// and 96 - 18 = 78 outside, where hole and clip merge into one hole. In "clip crossing the
	// outline and a hole" the clip covers 3 x 2 within the subject less 1 of hole, so 5; the notch
	// from the edge opens into the hole, which leaves none.
	static const std::vector<ClipCase> cases = {
		{"overlapping squares", Rect(0, 0, 2, 2), {}, Rect(1, 1, 3, 3), 1.0, 3.0, 1, 0},
		{"shared edge", Rect(0, 0, 2, 2), {}, Rect(2, 0, 3, 2), 0.0, 4.0, 1, 0},
		{"shared corner", Rect(0, 0, 2, 2), {}, Rect(2, 2, 3, 3), 0.0, 4.0, 1, 0},
		{"half along two edges", Rect(0, 0, 2, 2), {}, Rect(1, 0, 3, 2), 2.0, 2.0, 1, 0},
		{"identical", Rect(0, 0, 2, 2), {}, Rect(0, 0, 2, 2), 4.0, 0.0, 0, 0},
		{"clip on the subject's edge", Rect(0, 0, 4, 4), {}, Rect(0, 1, 1, 2), 1.0, 15.0, 1, 0},
		{"clip inside", Rect(0, 0, 4, 4), {}, Rect(1, 1, 2, 2), 1.0, 15.0, 1, 1},
		{"subject inside", Rect(1, 1, 2, 2), {}, Rect(0, 0, 4, 4), 1.0, 0.0, 0, 0},
		{"apart", Rect(0, 0, 1, 1), {}, Rect(5, 5, 6, 6), 0.0, 1.0, 1, 0},
		{"clip crossing a hole only", Rect(0, 0, 10, 10), {Rect(2, 4, 4, 6)}, Rect(3, 3, 8, 7), 18.0, 78.0, 1, 1},
		{"clip crossing one hole and over another",
		 Rect(0, 0, 10, 10),
		 {Rect(2, 4, 4, 6), Rect(6, 4.5, 7, 5.5)},
		 Rect(3, 3, 8, 7),
		 17.0,
		 78.0,
		 1,
		 1},
		{"triangle touching the outline, crossing a hole",
		 Rect(0, 0, 10, 10),
		 {Rect(4, 4, 6, 6)},
		 {{0, 5}, {5, 3}, {5, 7}},
		 8.0,
		 88.0,
		 1,
		 1},
		{"clip over a hole", Rect(0, 0, 10, 10), {Rect(4, 4, 6, 6)}, Rect(3, 3, 7, 7), 12.0, 84.0, 1, 1},
		{"clip inside a hole", Rect(0, 0, 10, 10), {Rect(2, 2, 8, 8)}, Rect(3, 3, 4, 4), 0.0, 64.0, 1, 1},
		{"clip crossing the outline and a hole",
		 Rect(0, 0, 10, 10),
		 {Rect(2, 2, 4, 4)},
		 Rect(-1, 3, 3, 5),
		 5.0,
		 91.0,
		 1,
		 0},
		{"circle by a half plane", Circle(0, 0, 1), {}, Rect(0, -2, 2, 2), Pi / 2, Pi / 2, 1, 0},
	};
	return cases;
}

TEST_F(CadPolygonClipTest, InsideAndOutsideAreas)
{
	for (const ClipCase& c : Cases()) {
		SCOPED_TRACE(c.name);
		const std::unique_ptr<CadPolygon> subject = Subject(c);
		const std::unique_ptr<CadPolygon> clip = Poly(c.clip);
		PolyList inside;
		PolyList outside;
		subject->Clip(*clip, &inside, &outside, 1e-5);
		EXPECT_NEAR(Area(inside), c.inside, 1e-6);
		EXPECT_NEAR(Area(outside), c.outside, 1e-6);
		if (c.outsidePieces >= 0) {
			EXPECT_EQ(static_cast<Int32>(outside.GetCount()), c.outsidePieces);
		}
		if (c.outsideHoles >= 0) {
			EXPECT_EQ(HoleCount(outside), c.outsideHoles);
		}
		for (const CadPolygon* piece : inside)
			EXPECT_GT(piece->GetArea(true, false), 1e-6);
		for (const CadPolygon* piece : outside)
			EXPECT_GT(piece->GetArea(true, false), 1e-6);

		// Either list alone receives the same pieces.
		PolyList insideOnly;
		subject->Clip(*clip, &insideOnly, nullptr, 1e-5);
		EXPECT_NEAR(Area(insideOnly), c.inside, 1e-6);
		PolyList outsideOnly;
		subject->Clip(*clip, nullptr, &outsideOnly, 1e-5);
		EXPECT_NEAR(Area(outsideOnly), c.outside, 1e-6);
	}
}

TEST_F(CadPolygonClipTest, AnOutlineIsInsideItsIdenticalTwinWhateverItsEdges)
{
	// Arcs of one circle never cross each other: the twins must be recognised without crossings.
	const double p = Pi;
	// Two half circles make each ring: radius 2 for the outline and radius 1 for the hole, both
	// about (1,0), so the area is 3 Pi. The twin below traces the same hole with four quarter
	// arcs, two of whose vertices have no counterpart here.
	std::unique_ptr<CadPolygon> annulus = Poly({{-1, 0, p}, {3, 0, p}});
	Hole(*annulus, {{0, 0, p}, {2, 0, p}});
	std::unique_ptr<CadPolygon> annulusOfQuarters = Poly({{-1, 0, p}, {3, 0, p}});
	Hole(*annulusOfQuarters, {{1, -1, p / 2}, {2, 0, p / 2}, {1, 1, p / 2}, {0, 0, p / 2}});
	struct Case {
		const char* name;
		std::unique_ptr<CadPolygon> a;
		std::unique_ptr<CadPolygon> b;
	};
	// The pairs differ in start vertex, in the number of arcs and in where the arcs are divided.
	// In "starts a quarter apart" the outlines have no vertex in common, and in "first vertex
	// repeated" the closing edge runs from (0,0) to (0,0) with no length.
	Case cases[] = {
		{"disc of two arcs", Poly({{0, 0, p}, {2, 0, p}}), Poly({{0, 0, p}, {2, 0, p}})},
		{"the other start vertex", Poly({{0, 0, p}, {2, 0, p}}), Poly({{2, 0, p}, {0, 0, p}})},
		{"four quarter circles", Poly({{0, 0, p / 2}, {1, -1, p / 2}, {2, 0, p / 2}, {1, 1, p / 2}}),
		 Poly({{0, 0, p / 2}, {1, -1, p / 2}, {2, 0, p / 2}, {1, 1, p / 2}})},
		{"two arcs against four", Poly({{0, 0, p}, {2, 0, p}}),
		 Poly({{0, 0, p / 2}, {1, -1, p / 2}, {2, 0, p / 2}, {1, 1, p / 2}})},
		{"starts a quarter apart", Poly({{0, 0, p}, {2, 0, p}}), Poly({{1, -1, p}, {1, 1, p}})},
		{"first vertex repeated", Poly({{0, 0}, {2, 0, p}, {0, 0, p}}), Poly({{0, 0, p}, {2, 0, p}})},
		{"square", Poly(Rect(0, 0, 1, 1)), Poly(Rect(0, 0, 1, 1))},
		{"half disc", Poly({{2, 0}, {0, 0, p}}), Poly({{2, 0}, {0, 0, p}})},
		{"annulus with a hole of quarters", std::move(annulus), std::move(annulusOfQuarters)},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		const double area = c.a->GetArea(true, false);
		ASSERT_GT(area, 0.5);
		for (const bool swapped : {false, true}) {
			SCOPED_TRACE(swapped ? "swapped" : "as given");
			const CadPolygon& subject = swapped ? *c.b : *c.a;
			const CadPolygon& twin = swapped ? *c.a : *c.b;
			EXPECT_TRUE(twin.Contains(subject, 1e-5));
			EXPECT_TRUE(twin.Overlaps(subject, 1e-5));
			PolyList inside;
			PolyList outside;
			subject.Clip(twin, &inside, &outside, 1e-5);
			EXPECT_NEAR(Area(inside), area, 1e-6);
			EXPECT_TRUE(outside.IsEmpty());
		}
	}
}

TEST_F(CadPolygonClipTest, ARepeatedVertexAtACrossingKeepsEveryPiece)
{
	// The subject's zero-length edge lies where the clip's outline crosses it.
	const std::unique_ptr<CadPolygon> repeated = Poly({{0, 0}, {1, 0}, {1, 0.5}, {1, 0.5}, {1, 1}, {0, 1}});
	// The clip's lower edge y = 0.5 meets the side x = 1 exactly at the doubled vertex. The common
	// part is the 0.5 x 0.5 corner, 0.25; the reverse clip leaves 1.5 x 1.5 - 0.25 = 2.
	const std::unique_ptr<CadPolygon> square = Poly(Rect(0.5, 0.5, 2, 2));
	PolyList inside;
	PolyList outside;
	repeated->Clip(*square, &inside, &outside, 1e-5);
	EXPECT_NEAR(Area(inside), 0.25, 1e-6);
	EXPECT_NEAR(Area(outside), 0.75, 1e-6);
	PolyList inside2;
	PolyList outside2;
	square->Clip(*repeated, &inside2, &outside2, 1e-5);
	EXPECT_NEAR(Area(inside2), 0.25, 1e-6);
	EXPECT_NEAR(Area(outside2), 2.0, 1e-6);
}

TEST_F(CadPolygonClipTest, TheCallersToleranceDecidesContainmentWithoutCrossings)
{
	// The small triangle's tip pokes 0.05 out across the large one's slanted edge: within a tolerance
	// of 0.1 the large triangle holds it, and the two near crossings at the tip are only a touch.
	const double tip = 1.0 + 0.05 / std::sqrt(2.0);
	// The slanted edge lies on x + y = 2, and a point (t, t) is (2t - 2) / sqrt(2) beyond it; with
	// t = 1 + 0.05 / sqrt(2) that is 0.05.
	const std::unique_ptr<CadPolygon> small = Poly({{0.7, 0.5}, {tip, tip}, {0.5, 0.7}});
	const std::unique_ptr<CadPolygon> large = Poly({{0, 0}, {2, 0}, {0, 2}});
	const double area = small->GetArea(true, false);
	PolyList inside;
	PolyList outside;
	small->Clip(*large, &inside, &outside, 0.1);
	EXPECT_EQ(inside.GetCount(), 1u);
	EXPECT_NEAR(Area(inside), area, 1e-9);
	EXPECT_TRUE(outside.IsEmpty());

	// With the usual tolerance the tip is cut off.
	PolyList tight;
	PolyList rest;
	small->Clip(*large, &tight, &rest, 1e-5);
	EXPECT_NEAR(Area(tight) + Area(rest), area, 1e-9);
	EXPECT_EQ(rest.GetCount(), 1u);
}

TEST_F(CadPolygonClipTest, LeavesBothOperandsUnchanged)
{
	std::unique_ptr<CadPolygon> subject = Poly(Rect(0, 0, 10, 10));
	Hole(*subject, Rect(2, 4, 4, 6));
	const std::unique_ptr<CadPolygon> clip = Poly({{3, 3}, {8, 3}, {8, 7, 0.5}, {3, 7}});
	// The copies are made before clipping and compared with zero tolerance, so moved vertices,
	// inserted crossings or changed arcs in an operand would show. The clip has one arc edge so
	// that arcs are covered as well.
	const std::unique_ptr<CadPolygon> subjectBefore(subject->Clone());
	const std::unique_ptr<CadPolygon> clipBefore(clip->Clone());
	PolyList inside;
	PolyList outside;
	subject->Clip(*clip, &inside, &outside, 1e-5);
	EXPECT_TRUE(subject->IsEqual(*subjectBefore, 0.0));
	EXPECT_TRUE(clip->IsEqual(*clipBefore, 0.0));
	EXPECT_EQ(subject->GetOrientation(), subjectBefore->GetOrientation());
	EXPECT_NEAR(Area(inside) + Area(outside), subject->GetArea(true, false), 1e-6);
}

TEST_F(CadPolygonClipTest, NoListsDoesNothing)
{
	const std::unique_ptr<CadPolygon> subject = Poly(Rect(0, 0, 2, 2));
	const std::unique_ptr<CadPolygon> clip = Poly(Rect(1, 1, 3, 3));
	subject->Clip(*clip, nullptr, nullptr, 1e-5);
	// Neither polygon is touched.
	EXPECT_DOUBLE_EQ(subject->GetArea(true, false), 4.0);
	EXPECT_DOUBLE_EQ(clip->GetArea(true, false), 4.0);
	EXPECT_EQ(subject->GetSubPolygonCount(), 0);
}

TEST_F(CadPolygonClipTest, HolesOfTheClipAreOutside)
{
	const std::unique_ptr<CadPolygon> subject = Poly(Rect(0, 0, 4, 4));
	std::unique_ptr<CadPolygon> clip = Poly(Rect(-1, -1, 5, 5));
	Hole(*clip, Rect(1, 1, 3, 3));
	PolyList inside;
	PolyList outside;
	subject->Clip(*clip, &inside, &outside, 1e-5);
	EXPECT_NEAR(Area(inside), 12.0, 1e-6);
	EXPECT_NEAR(Area(outside), 4.0, 1e-6);

	// A clip hole crossing the subject's outline.
	std::unique_ptr<CadPolygon> ring = Poly(Rect(-1, -1, 5, 5));
	// This hole runs past the subject's edge at x = 4 and past the ring's own at x = 5. Within the
	// subject it covers x from 2 to 4 and y from 1 to 3, again an area of 4.
	Hole(*ring, Rect(2, 1, 6, 3));
	PolyList in2;
	PolyList out2;
	subject->Clip(*ring, &in2, &out2, 1e-5);
	EXPECT_NEAR(Area(in2), 12.0, 1e-6);
	EXPECT_NEAR(Area(out2), 4.0, 1e-6);
}

TEST_F(CadPolygonClipTest, ArcEdgesSplitKeepTheirTurningSense)
{
	// A D shape (a half circle bulging right) cut by a vertical strip through the bulge.
	const std::unique_ptr<CadPolygon> d = Poly({{0, 0}, {0, 2, Pi}});
	ASSERT_NEAR(d->GetArea(true, false), Pi / 2, 1e-9);
	const std::unique_ptr<CadPolygon> strip = Poly(Rect(-1, -1, 0.5, 3));
	PolyList inside;
	PolyList outside;
	d->Clip(*strip, &inside, &outside, 1e-5);
	// Segment of the unit circle right of x = 0.5: r^2 acos(d/r) - d sqrt(r^2 - d^2).
	const double cap = std::acos(0.5) - 0.5 * std::sqrt(0.75);
	// With the half circle's centre at (0,1), radius 1 and the cut at x = 0.5, the cap is about
	// 0.614 and the rest about 0.957. An arc piece given the wrong direction or the whole arc's
	// angle would miss these values by far.
	EXPECT_NEAR(Area(outside), cap, 1e-6);
	EXPECT_NEAR(Area(inside), Pi / 2 - cap, 1e-6);
}

TEST_F(CadPolygonClipTest, AnyToleranceDownToZeroFindsTheCrossings)
{
	// Crossings computed in floating point lie on both edges only within rounding: a tolerance of 0
	// works as the least that rounding needs, at any distance from the origin.
	for (double offset : {0.0, 0.3, 1e4}) {
		for (double scale : {1.0, 1e3, 1e6}) {
			for (double tolerance : {0.0, 1e-16, 1e-12, 1e-5}) {
				SCOPED_TRACE(::testing::Message() << "offset " << offset << " scale " << scale << " tolerance " << tolerance);
				const std::unique_ptr<CadPolygon> subject = Poly(Rect(offset, offset, offset + 2 * scale, offset + 2 * scale));
				const std::unique_ptr<CadPolygon> clip = Poly(Rect(offset + scale, offset + scale, offset + 3 * scale, offset + 3 * scale));
				PolyList inside;
				PolyList outside;
				subject->Clip(*clip, &inside, &outside, tolerance);
				EXPECT_EQ(inside.GetCount(), 1u);
				EXPECT_EQ(outside.GetCount(), 1u);
				// Margins are relative since the areas reach 1e12 and more at the largest scale.
				// In units of scale, the squares of side 2 overlap in one of side 1: 1 inside and
				// 4 - 1 = 3 outside.
				EXPECT_NEAR(Area(inside), scale * scale, 1e-9 * scale * scale);
				EXPECT_NEAR(Area(outside), 3 * scale * scale, 1e-9 * scale * scale);
			}
		}
	}
}

TEST_F(CadPolygonClipTest, NothingClippedGivesNoPieces)
{
	const CadPolygon empty(0, 0, true);
	const std::unique_ptr<CadPolygon> square = Poly(Rect(0, 0, 2, 2));
	PolyList inside;
	PolyList outside;
	// An empty subject has nothing to hand out, so neither list gets a piece, and both can serve
	// the second call without being cleared.
	empty.Clip(*square, &inside, &outside, 1e-5);
	EXPECT_TRUE(inside.IsEmpty());
	EXPECT_TRUE(outside.IsEmpty());
	// Clipped by nothing, the subject is all outside.
	square->Clip(empty, &inside, &outside, 1e-5);
	EXPECT_TRUE(inside.IsEmpty());
	ASSERT_EQ(outside.GetCount(), 1u);
	EXPECT_NEAR(Area(outside), 4.0, 1e-9);
}

TEST_F(CadPolygonClipTest, AClipThinnerThanTheToleranceHasNoArea)
{
	// Sliver triangles, narrower than the tolerance, laid across a triangle at random: the inside
	// pieces are at most tolerance x length, and the outside pieces are the rest of the triangle.
	constexpr double tolerance = 1e-5;
	const std::unique_ptr<CadPolygon> triangle = Poly({{0, 0}, {10, 0}, {5, 10}});
	std::mt19937 rng(17);
	std::uniform_real_distribution<double> coordinate(-2.0, 12.0);
	std::uniform_real_distribution<double> width(1e-7, 9e-6);
	for (int k = 0; k < 150; ++k) {
		const double x0 = coordinate(rng), y0 = coordinate(rng), x1 = coordinate(rng), y1 = coordinate(rng);
		const double length = std::hypot(x1 - x0, y1 - y0);
		const double w = width(rng);
		// The third corner sits w to the left of the midpoint of the long side: (-dy, dx) / length
		// is its unit normal. The sliver's area is length * w / 2, which is below half of the
		// tolerance * length allowed.
		const std::unique_ptr<CadPolygon> sliver = Poly({{x0, y0},
														  {x1, y1},
														  {(x0 + x1) / 2 - (y1 - y0) / length * w,
														   (y0 + y1) / 2 + (x1 - x0) / length * w}});
		SCOPED_TRACE(::testing::Message() << "sliver " << k);
		PolyList inside;
		PolyList outside;
		triangle->Clip(*sliver, &inside, &outside, tolerance);
		EXPECT_LE(Area(inside), tolerance * length);
		EXPECT_NEAR(Area(outside), 50.0, tolerance * length + 1e-9);
	}
}

TEST_F(CadPolygonClipTest, AllocationFailuresThrowAndLeakNothing)
{
	std::unique_ptr<CadPolygon> subject = Poly(Rect(0, 0, 10, 10));
	Hole(*subject, Rect(2, 4, 4, 6));
	const std::unique_ptr<CadPolygon> clip = Poly(Rect(3, 3, 8, 7));
	Int64 allocations = 0;
	{
		PolyList inside;
		PolyList outside;
		// The lists exist before counting starts, here and in the loop, so the n-th allocation is
		// the same one within Clip in both.
		const Int64 before = BMTest::AllocationCount();
		subject->Clip(*clip, &inside, &outside, 1e-5);
		allocations = BMTest::AllocationCount() - before;
	}
	ASSERT_GT(allocations, 0);
	// Every allocation of a small clip, or a spread of them for a larger one, fails once.
	const Int64 step = allocations / 400 + 1;
	// The step keeps this to at most 400 clips: up to 399 allocations it is 1 and covers them all,
	// with 1000 it is 3 and tries 334.
	for (Int64 n = 1; n <= allocations; n += step) {
		PolyList inside;
		PolyList outside;
		BMTest::FailNthAllocation(n);
		EXPECT_THROW(subject->Clip(*clip, &inside, &outside, 1e-5), GS::OutOfMemoryException) << n;
		BMTest::ClearFailures();
	}
	PolyList inside;
	PolyList outside;
	subject->Clip(*clip, &inside, &outside, 1e-5);
	// After the failed runs the operands still give the table's 18 and 78, so an aborted clip has
	// not damaged them.
	EXPECT_NEAR(Area(inside), 18.0, 1e-6);
	EXPECT_NEAR(Area(outside), 78.0, 1e-6);
}

}  // namespace cad_polygon_clip_test
}  // namespace
}  // namespace morvanix
