// Seeded property tests of point classification, clipping and splitting on star outlines with holes,
// arc edges and grid-snapped vertices; straight-edged clips are checked against Boost.Geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "framework/geometry/shapes/CadArc.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/polygons/ContourTracer.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/shapes/LinearEquation.h"
#include "framework/geometry/polygons/PolyEdge.h"
#include "framework/geometry/polygons/PolyList.h"
#include "sim/host/session/SimHostFixture.h"
#include "tests/geometry/polygons/ClipTestShapes.h"

namespace morvanix {
namespace {
namespace cad_polygon_clip_property_test {

using namespace cliptest;
namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BPolygon = bg::model::polygon<BPoint, false>;  // counter-clockwise
using BMulti = bg::model::multi_polygon<BPolygon>;

class CadPolygonClipPropertyTest : public sim::MemoryCheckedTest {};

// Rounds to the nearest multiple of the grid, halves away from zero: Snap(1.3, 0.5) is round(2.6)
// * 0.5 = 1.5. Stars snapped to the same grid share coordinates, so they often meet in vertices
// and along edges, which free random coordinates would hardly ever do.
double Snap(double v, double grid)
{
	if (grid == 0.0)
		return v;
	return std::round(v / grid) * grid;
}

// A star outline about the centre: vertices at increasing angles, radii at random, snapped to the
// grid; some edges are arcs bulging either way.
std::unique_ptr<CadPolygon> Star(std::mt19937& rng, double cx, double cy, int n, bool arcs, double grid)
{
	std::uniform_real_distribution<double> radius(3.0, 8.0);
	std::uniform_real_distribution<double> bulge(0.15, 0.6);
	std::bernoulli_distribution coin(0.3);
	std::bernoulli_distribution sign(0.5);
	std::vector<Pt> points;
	for (int k = 0; k < n; ++k) {
		// Equal steps of angle keep the unsnapped outline counter-clockwise and free of crossings
		// as long as its edges are straight. Snapping and inward arcs can break that, which is why
		// the tests that use them pass the result through Usable.
		const double a = TwoPi * k / n;
		const double r = radius(rng);
		double angle = 0.0;
		// The angle belongs to the edge that ends at this vertex, so vertex 0 carries the closing
		// edge's arc. With arcs off nothing is drawn here, so one seed gives different later radii
		// with and without arcs.
		if (arcs && coin(rng))
			angle = sign(rng) ? bulge(rng) : -bulge(rng);
		points.push_back({Snap(cx + r * std::cos(a), grid), Snap(cy + r * std::sin(a), grid), angle});
	}
	return Poly(points);
}

// Adds, about half of the time, a small triangle around the centre. Its corners lie within about
// 1.42 of the centre before snapping, while the star's vertices start at a radius of 3, so the
// hole normally stays clear of the outline. Its arc, if asked for, is on the edge that ends at the
// top corner.
std::unique_ptr<CadPolygon> StarWithHole(std::mt19937& rng, double cx, double cy, bool arcs, double grid)
{
	std::uniform_int_distribution<int> count(5, 12);
	std::unique_ptr<CadPolygon> star = Star(rng, cx, cy, count(rng), arcs, grid);
	std::bernoulli_distribution withHole(0.5);
	if (withHole(rng)) {
		std::uniform_real_distribution<double> size(0.5, 1.0);
		const double h = size(rng);
		Hole(*star, {{Snap(cx - h, grid), Snap(cy - h, grid)},
					 {Snap(cx + h, grid), Snap(cy - h, grid)},
					 {Snap(cx, grid), Snap(cy + h, grid), arcs ? 0.4 : 0.0}});
	}
	return star;
}

// Tells whether a random shape is fit to test with: snapping may merge vertices or make edges
// cross. Callers skip the seed otherwise, and their counters at the end make sure that enough
// seeds were left.
bool Usable(const CadPolygon& polygon)
{
	if (!polygon.IsValid(true) || polygon.GetArea(true, false) <= 1e-3)
		return false;
	for (Int32 k = 0; k < polygon.GetSubPolygonCount(); ++k) {
		if (!polygon.GetSubPolygon(k)->IsValid(true))
			return false;
	}
	return true;
}

// Signed angle that the segment from a to b spans as seen from p, between -Pi and Pi, positive
// counter-clockwise. The value means nothing when p coincides with a or b, so the winding number
// is asked for only at points off the boundary.
double AngleChange(const CadPoint& a, const CadPoint& b, const CadPoint& p)
{
	double d = std::atan2(b.GetY() - p.GetY(), b.GetX() - p.GetX()) - std::atan2(a.GetY() - p.GetY(), a.GetX() - p.GetX());
	// The two directions can differ by nearly a full turn across the negative x axis: from 170 to
	// -170 degrees the raw difference is -340, which becomes the true +20.
	while (d > Pi)
		d -= TwoPi;
	while (d < -Pi)
		d += TwoPi;
	return d;
}

// The turn of an arc about the point: the chord's angle change, plus a full turn when the point lies
// between chord and arc.
double ArcTurn(const CadArc& arc, const CadPoint& a, const CadPoint& b, double sweep, const CadPoint& p)
{
	double turn = AngleChange(a, b, p);
	const double cross = (b.GetX() - a.GetX()) * (p.GetY() - a.GetY()) - (b.GetY() - a.GetY()) * (p.GetX() - a.GetX());
	// A positive sweep is counter-clockwise and bulges to the right of its chord. For a half
	// circle from (0,0) to (0,2) and p = (0.5,1), the cross product is -1 and the chord turns by
	// about -127 degrees; adding 360 gives the 233 degrees that the arc really turns about p.
	const bool rightOfChord = cross < 0.0;
	if (arc.Centre().Distance2D(p) < arc.GetRadius() && rightOfChord == (sweep > 0.0))
		turn += sweep > 0.0 ? TwoPi : -TwoPi;
	return turn;
}

// The turn of the contour about the point, in whole turns. Arcs are taken in two halves: a point of
// the grid may lie on the chord between two grid vertices, never on a chord to the arc's middle.
int Winding(const CadPolygon& contour, const CadPoint& p)
{
	double total = 0.0;
	const Int32 n = contour.GetCount();
	// Vertex i - 1 is -1 in the first pass and stands for the last vertex, so the closing edge is
	// covered as well.
	for (Int32 i = 0; i < n; ++i) {
		const PolyPoint& a = *contour.GetVertex(i - 1);
		const PolyPoint& b = *contour.GetVertex(i);
		if (!b.IsArc()) {
			total += AngleChange(a, b, p);
			continue;
		}
		const CadArc arc(a, b);
		const CadPoint middle = arc.GetMidPoint();
		total += ArcTurn(arc, a, middle, b.GetAngle() / 2, p) + ArcTurn(arc, middle, b, b.GetAngle() / 2, p);
	}
	return static_cast<int>(std::lround(total / TwoPi));
}

// Expected ClassifyPoint code by winding numbers alone: 16 inside, 1 outside or within a hole.
// Testing for nonzero makes the result independent of the direction in which a contour runs. Code
// 4, on the boundary, is not produced, so callers must keep clear of it.
Int32 ReferenceClass(const CadPolygon& polygon, const CadPoint& p)
{
	if (Winding(polygon, p) == 0)
		return 1;
	for (Int32 k = 0; k < polygon.GetSubPolygonCount(); ++k) {
		if (Winding(*polygon.GetSubPolygon(k), p) != 0)
			return 1;
	}
	return 16;
}

double BoundaryDistance(const CadPolygon& polygon, const CadPoint& p)
{
	const std::unique_ptr<CadPoint> nearest = polygon.GetNearestPoint2D(p, true, 1e-5);
	return nearest != nullptr ? nearest->Distance2D(p) : 1e9;
}

// Vertices and edge mid points of every contour of every piece.
std::vector<CadPoint> Samples(const CadPolygon& piece)
{
	std::vector<CadPoint> points;
	for (Int32 k = 0; k <= piece.GetSubPolygonCount(); ++k) {
		const CadPolygon& contour = *ContourTracer::GetContour(piece, k);
		for (Int32 i = 0; i < contour.GetCount(); ++i) {
			points.push_back(*contour.GetVertex(i));
			// Vertices alone would not do: a piece taken from the wrong side can have all of them
			// on the two outlines, where tests with a tolerance accept them.
			points.push_back(PolyEdge(*contour.GetVertex(i - 1), *contour.GetVertex(i)).GetMidPoint());
		}
	}
	return points;
}

// Boost expects the outer ring counter-clockwise, as BPolygon declares, holes clockwise, and the
// first point repeated at the end. Arc angles are dropped, so the result equals the polygon only
// when its edges are straight.
BPolygon ToBoost(const CadPolygon& polygon)
{
	BPolygon out;
	auto ring = [](const CadPolygon& contour, bool ccw) {
		std::vector<BPoint> points;
		for (const PolyPoint* v : contour)
			points.emplace_back(v->GetX(), v->GetY());
		if ((contour.GetArea(false, true) > 0.0) != ccw)
			std::reverse(points.begin(), points.end());
		points.push_back(points.front());
		return points;
	};
	for (const BPoint& p : ring(polygon, true))
		out.outer().push_back(p);
	for (Int32 k = 0; k < polygon.GetSubPolygonCount(); ++k) {
		out.inners().emplace_back();
		for (const BPoint& p : ring(*polygon.GetSubPolygon(k), false))
			out.inners().back().push_back(p);
	}
	return out;
}

TEST_F(CadPolygonClipPropertyTest, ClassifyPointAgreesWithTheWindingNumber)
{
	int checked = 0;
	for (unsigned seed = 1; seed <= 40; ++seed) {
		std::mt19937 rng(seed);
		const std::unique_ptr<CadPolygon> polygon = StarWithHole(rng, 0.0, 0.0, seed % 2 == 0, 0.5);
		if (!Usable(*polygon))
			continue;
		// Grid points share x or y with vertices; arc extremes add the levels where a ray may graze.
		std::vector<double> xs;
		std::vector<double> ys;
		for (double v = -9.0; v <= 9.0; v += 0.25) {
			xs.push_back(v);
			ys.push_back(v);
		}
		for (Int32 k = 0; k <= polygon->GetSubPolygonCount(); ++k) {
			const CadPolygon& contour = *ContourTracer::GetContour(*polygon, k);
			for (Int32 i = 0; i < contour.GetCount(); ++i) {
				if (!contour.GetVertex(i)->IsArc())
					continue;
				const CadArc arc(*contour.GetVertex(i - 1), *contour.GetVertex(i));
				const std::unique_ptr<Cube> box = arc.GetBounds();
				xs.push_back(box->Min().GetX());
				xs.push_back(box->Max().GetX());
				ys.push_back(box->Min().GetY());
				ys.push_back(box->Max().GetY());
			}
		}
		std::uniform_int_distribution<std::size_t> pickX(0, xs.size() - 1);
		std::uniform_int_distribution<std::size_t> pickY(0, ys.size() - 1);
		std::uniform_real_distribution<double> free(-9.0, 9.0);
		for (int q = 0; q < 300; ++q) {
			// At least one coordinate comes from the level lists: q % 3 of 0 takes both from them,
			// 1 frees y and 2 frees x.
			const double x = q % 3 == 2 ? free(rng) : xs[pickX(rng)];
			const double y = q % 3 == 1 ? free(rng) : ys[pickY(rng)];
			const CadPoint p(x, y, 0.0);
			const double distance = BoundaryDistance(*polygon, p);
			const Int32 code = polygon->ClassifyPoint(p, 1e-5);
			// Points between 1e-9 and 1e-4 from the boundary are left unchecked: the tolerance of
			// 1e-5 falls within that band, so either answer may be right there.
			if (distance < 1e-9) {
				EXPECT_EQ(code, 4) << "seed " << seed << " at " << x << ", " << y;
			} else if (distance > 1e-4) {
				EXPECT_EQ(code, ReferenceClass(*polygon, p)) << "seed " << seed << " at " << x << ", " << y;
				++checked;
			}
		}
	}
	EXPECT_GT(checked, 3000);
}

TEST_F(CadPolygonClipPropertyTest, ClipPiecesPartitionTheSubject)
{
	int clipped = 0;
	for (unsigned seed = 1; seed <= 60; ++seed) {
		std::mt19937 rng(seed * 7919u);
		const bool arcs = seed % 3 == 0;
		std::uniform_real_distribution<double> shift(-7.0, 7.0);
		const std::unique_ptr<CadPolygon> a = StarWithHole(rng, 0.0, 0.0, arcs, 0.5);
		const std::unique_ptr<CadPolygon> b = StarWithHole(rng, Snap(shift(rng), 0.5), Snap(shift(rng), 0.5), arcs, 0.5);
		if (!Usable(*a) || !Usable(*b))
			continue;
		++clipped;
		SCOPED_TRACE(::testing::Message() << "seed " << seed);
		PolyList inside;
		PolyList outside;
		a->Clip(*b, &inside, &outside, 1e-5);
		const double whole = a->GetArea(true, false);
		// Equal sums alone would not notice a piece put in the wrong list, so the samples below
		// also test on which side each piece lies.
		EXPECT_NEAR(Area(inside) + Area(outside), whole, 1e-6 * whole);
		for (const CadPolygon* piece : inside) {
			EXPECT_GT(piece->GetArea(true, false), 1e-6);
			for (const CadPoint& p : Samples(*piece)) {
				EXPECT_TRUE(a->IsInsideOrOn(p, 1e-4)) << p.GetX() << ", " << p.GetY();
				EXPECT_TRUE(b->IsInsideOrOn(p, 1e-4)) << p.GetX() << ", " << p.GetY();
			}
		}
		for (const CadPolygon* piece : outside) {
			EXPECT_GT(piece->GetArea(true, false), 1e-6);
			for (const CadPoint& p : Samples(*piece)) {
				EXPECT_TRUE(a->IsInsideOrOn(p, 1e-4)) << p.GetX() << ", " << p.GetY();
				// Edges shared with b lie on its boundary, and parts within a hole of b count as
				// outside, so the check merely rules out the inside code 16.
				EXPECT_NE(b->ClassifyPoint(p, 1e-4), 16) << p.GetX() << ", " << p.GetY();
			}
		}
		if (!arcs) {
			BMulti common;
			bg::intersection(ToBoost(*a), ToBoost(*b), common);
			EXPECT_NEAR(Area(inside), bg::area(common), 1e-6 * whole);
		}
	}
	EXPECT_GT(clipped, 30);
}

// Both stars use the same angles, so a's radius exceeds b's on about half of the rays. The
// difference falls apart into one piece for each run of such rays, about n / 4 of them: some 50
// for n = 200. Piece counts are compared exactly with Boost's.
TEST_F(CadPolygonClipPropertyTest, LargeStarsClipAsBoostGeometryDoes)
{
	// Two random stars about one centre cross at about every other edge; their intersection is one
	// star-shaped piece.
	for (int n : {200, 2000}) {
		SCOPED_TRACE(n);
		std::mt19937 rng(static_cast<unsigned>(n));
		const std::unique_ptr<CadPolygon> a = Star(rng, 0.0, 0.0, n, false, 0.0);
		const std::unique_ptr<CadPolygon> b = Star(rng, 0.0, 0.0, n, false, 0.0);
		PolyList inside;
		PolyList outside;
		a->Clip(*b, &inside, &outside, 1e-5);
		BMulti common;
		bg::intersection(ToBoost(*a), ToBoost(*b), common);
		BMulti rest;
		bg::difference(ToBoost(*a), ToBoost(*b), rest);
		// Pieces smaller than the tolerance count too: the areas are summed plainly. Within the tolerance
		// the outlines may differ by slivers.
		auto plainArea = [](const PolyList& pieces) {
			double total = 0.0;
			for (const CadPolygon* piece : pieces) {
				BPolygon polygon = ToBoost(*piece);
				total += bg::area(polygon);
			}
			return total;
		};
		EXPECT_EQ(inside.GetCount(), common.size());
		EXPECT_EQ(outside.GetCount(), rest.size());
		EXPECT_NEAR(plainArea(inside), bg::area(common), 1e-6 * bg::area(common));
		EXPECT_NEAR(plainArea(outside), bg::area(rest), 1e-6 * bg::area(rest));
	}
}

TEST_F(CadPolygonClipPropertyTest, LineSplitPiecesSumToTheWhole)
{
	int split = 0;
	for (unsigned seed = 1; seed <= 60; ++seed) {
		std::mt19937 rng(seed * 104729u);
		const std::unique_ptr<CadPolygon> polygon = StarWithHole(rng, 0.0, 0.0, seed % 2 == 0, 0.5);
		if (!Usable(*polygon))
			continue;
		++split;
		// Lines through grid points, often axis-parallel so that they meet vertices.
		std::uniform_real_distribution<double> coordinate(-6.0, 6.0);
		std::uniform_int_distribution<int> kind(0, 3);
		const CadPoint through(Snap(coordinate(rng), 0.5), Snap(coordinate(rng), 0.5), 0.0);
		const int k = kind(rng);
		// One kind in four draws a free angle; the others are horizontal, vertical and diagonal,
		// which pass through many grid points.
		const double angle = k == 0 ? 0.0 : k == 1 ? HalfPi : k == 2 ? Pi / 4 : std::uniform_real_distribution<double>(0, TwoPi)(rng);
		const LinearEquation line(angle, through);
		SCOPED_TRACE(::testing::Message() << "seed " << seed << " angle " << angle << " through " << through.GetX()
										  << ", " << through.GetY());
		PolyList right;
		PolyList left;
		polygon->SplitByLine(line, &right, &left, 1e-5);
		const double whole = polygon->GetArea(true, false);
		EXPECT_NEAR(Area(right) + Area(left), whole, 1e-6 * whole);
		for (const PolyList* list : {&right, &left}) {
			const UInt32 side = list == &right ? Side::Right : Side::Left;
			for (const CadPolygon* piece : *list) {
				EXPECT_GT(piece->GetArea(true, false), 1e-6);
				for (const CadPoint& p : Samples(*piece)) {
					const UInt32 code = line.ClassifyPoint(p, 1e-4);
					EXPECT_TRUE(code == side || code == Side::On) << p.GetX() << ", " << p.GetY();
				}
			}
		}
	}
	EXPECT_GT(split, 30);
}

TEST_F(CadPolygonClipPropertyTest, SelfCrossingPiecesAreSimpleAndKeepTheSignedArea)
{
	int crossing = 0;
	for (unsigned seed = 1; seed <= 80; ++seed) {
		std::mt19937 rng(seed);
		std::uniform_int_distribution<int> count(4, 8);
		std::uniform_real_distribution<double> coordinate(0.0, 6.0);
		std::vector<Pt> points;
		const int n = count(rng);
		for (int i = 0; i < n; ++i)
			points.push_back({Snap(coordinate(rng), 0.25), Snap(coordinate(rng), 0.25)});
		const std::unique_ptr<CadPolygon> polygon = Poly(points);
		SCOPED_TRACE(::testing::Message() << "seed " << seed);
		PolyList pieces;
		const Int32 made = polygon->SplitSelfIntersections(pieces, 1e-5);
		EXPECT_EQ(static_cast<Int32>(pieces.GetCount()), made);
		if (made == 0) {
			EXPECT_TRUE(polygon->IsValid(true));
			continue;
		}
		++crossing;
		double signedSum = 0.0;
		for (const CadPolygon* piece : pieces) {
			EXPECT_TRUE(piece->IsValid(true));
			// Loops keep their turning direction, so opposite ones cancel as in the shoelace sum.
			// The figure eight (0,0), (2,2), (2,0), (0,2) gives triangles of -1 and +1, and the
			// shoelace sum of its outline is 0 too.
			signedSum += piece->GetArea(true, true);
		}
		// The shoelace sum of the input, with slivers (at most 1e-4 each) allowed to vanish.
		double shoelace = 0.0;
		for (int i = 0; i < n; ++i) {
			const Pt& p = points[static_cast<std::size_t>(i)];
			const Pt& q = points[static_cast<std::size_t>((i + 1) % n)];
			shoelace += 0.5 * (p.x * q.y - q.x * p.y);
		}
		EXPECT_NEAR(signedSum, shoelace, 1e-4 * (n + 1));
	}
	EXPECT_GT(crossing, 20);
}

}  // namespace cad_polygon_clip_property_test
}  // namespace
}  // namespace morvanix
