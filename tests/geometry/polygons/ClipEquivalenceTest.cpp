// The clip against its plain reference on thousands of seeded outlines: the same pieces, in the same
// order, with the same vertices (coordinates to the last bit, edge values, ids) and the same holes.
// The families aim at what the fast paths shortcut: many crossings, crossings at vertices and along
// shared edges (grid-snapped outlines), holes on both sides, arc edges.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/polygons/ContourTracer.h"
#include "framework/geometry/polygons/PolyList.h"
#include "framework/geometry/shapes/IntersectList.h"
#include "framework/geometry/shapes/Line.h"
#include "sim/host/session/SimHostFixture.h"
#include "tests/geometry/polygons/ClipTestShapes.h"
#include "tests/geometry/polygons/reference/ReferenceClip.h"

namespace morvanix {
namespace {
namespace clip_equivalence_test {

using namespace cliptest;

class ClipEquivalenceTest : public sim::MemoryCheckedTest {};

double Snap(double v, double grid)
{
	return grid == 0.0 ? v : std::round(v / grid) * grid;
}

struct Shape {
	enum Kind { Star, Spiky, Wavy, Circle, Box };
	Kind kind;
	int n;
	double cx, cy;
	double size;
	double phase;
	double grid;
	bool arcs;
};

std::vector<Pt> Outline(std::mt19937& rng, const Shape& s)
{
	std::uniform_real_distribution<double> unit(0.0, 1.0);
	std::vector<Pt> points;
	if (s.kind == Shape::Box) {
		const double w = s.size * (0.5 + unit(rng)), h = s.size * (0.5 + unit(rng));
		for (const Pt& p : Rect(s.cx - w, s.cy - h, s.cx + w, s.cy + h))
			points.push_back({Snap(p.x, s.grid), Snap(p.y, s.grid)});
		return points;
	}
	for (int k = 0; k < s.n; ++k) {
		const double a = TwoPi * (k + s.phase) / s.n;
		double r = s.size;
		switch (s.kind) {
			case Shape::Star:
				r *= 0.4 + 0.6 * unit(rng);
				break;
			case Shape::Spiky:
				r *= k % 2 == 0 ? 1.0 : 0.1 + 0.3 * unit(rng);
				break;
			case Shape::Wavy:
				r *= 1.0 + 0.1 * std::sin(HalfPi * (k + 0.5));
				break;
			default:
				break;
		}
		double angle = 0.0;
		if (s.arcs && unit(rng) < 0.3)
			angle = (unit(rng) < 0.5 ? -1.0 : 1.0) * (0.1 + 0.5 * unit(rng));
		points.push_back({Snap(s.cx + r * std::cos(a), s.grid), Snap(s.cy + r * std::sin(a), s.grid), angle});
	}
	return points;
}

// A polygon of the family, sometimes with a hole or two about its centre.
std::unique_ptr<CadPolygon> MakePolygon(std::mt19937& rng, const Shape& shape, int holes)
{
	std::unique_ptr<CadPolygon> polygon = Poly(Outline(rng, shape));
	for (int h = 0; h < holes; ++h) {
		Shape inner = shape;
		inner.kind = h == 0 ? Shape::Box : Shape::Star;
		inner.n = 5 + h;
		inner.size = shape.size * (h == 0 ? 0.12 : 0.1);
		inner.cx += (h == 0 ? -0.2 : 0.2) * shape.size;
		Hole(*polygon, Outline(rng, inner));
	}
	return polygon;
}

std::string Describe(const PolyPoint& v)
{
	std::ostringstream out;
	out.precision(17);
	out << "(" << v.GetX() << ", " << v.GetY() << ", " << v.GetZ() << ") angle " << v.GetAngle() << " id "
		<< v.GetVertexId();
	return out.str();
}

// The first difference between two contours, empty when there is none.
std::string ContourDifference(const CadPolygon& a, const CadPolygon& b)
{
	if (a.GetCount() != b.GetCount())
		return "vertex counts " + std::to_string(a.GetCount()) + " and " + std::to_string(b.GetCount());
	if (a.IsClosed() != b.IsClosed() || a.GetFlag() != b.GetFlag() || a.GetLastVertexId() != b.GetLastVertexId())
		return "flags or id counters";
	for (Int32 i = 0; i < a.GetCount(); ++i) {
		const PolyPoint& u = *a.GetVertex(i);
		const PolyPoint& v = *b.GetVertex(i);
		if (u.GetX() != v.GetX() || u.GetY() != v.GetY() || u.GetZ() != v.GetZ() || u.GetAngle() != v.GetAngle() ||
			u.GetVertexId() != v.GetVertexId())
			return "vertex " + std::to_string(i) + ": " + Describe(u) + " and " + Describe(v);
	}
	return {};
}

std::string ListDifference(const PolyList& a, const PolyList& b)
{
	if (a.GetCount() != b.GetCount())
		return "piece counts " + std::to_string(a.GetCount()) + " and " + std::to_string(b.GetCount());
	int index = 0;
	for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j, ++index) {
		const CadPolygon& p = **i;
		const CadPolygon& q = **j;
		if (p.GetSubPolygonCount() != q.GetSubPolygonCount())
			return "piece " + std::to_string(index) + ": hole counts";
		for (Int32 k = 0; k <= p.GetSubPolygonCount(); ++k) {
			const std::string d = ContourDifference(*ContourTracer::GetContour(p, k), *ContourTracer::GetContour(q, k));
			if (!d.empty())
				return "piece " + std::to_string(index) + " contour " + std::to_string(k) + ": " + d;
		}
	}
	return {};
}

struct Counts {
	int cases = 0;
	int withPieces = 0;
	int manyPieces = 0;
};

// Both clips with both lists, and (when asked) with each list alone; every result equal.
void ExpectSameClip(const CadPolygon& subject, const CadPolygon& clip, double tolerance, bool eachList,
					const std::string& label, Counts& counts)
{
	for (int lists = 0; lists < (eachList ? 3 : 1); ++lists) {
		PolyList inside, outside, insideRef, outsideRef;
		PolyList* in = lists != 2 ? &inside : nullptr;
		PolyList* out = lists != 1 ? &outside : nullptr;
		PolyList* inRef = lists != 2 ? &insideRef : nullptr;
		PolyList* outRef = lists != 1 ? &outsideRef : nullptr;
		subject.Clip(clip, in, out, tolerance);
		reference::Clip(subject, clip, inRef, outRef, tolerance);
		const std::string d1 = ListDifference(inside, insideRef);
		const std::string d2 = ListDifference(outside, outsideRef);
		ASSERT_TRUE(d1.empty()) << label << " lists " << lists << " inside: " << d1;
		ASSERT_TRUE(d2.empty()) << label << " lists " << lists << " outside: " << d2;
		if (lists == 0) {
			++counts.cases;
			counts.withPieces += inside.GetCount() > 0 ? 1 : 0;
			counts.manyPieces += inside.GetCount() + outside.GetCount() > 3 ? 1 : 0;
		}
	}
}

TEST_F(ClipEquivalenceTest, ClipMatchesThePlainReferenceOnSeededOutlines)
{
	Counts counts;
	const Shape::Kind kinds[] = {Shape::Star, Shape::Spiky, Shape::Wavy, Shape::Circle, Shape::Box};
	// A hundred outlines of each family, every tolerance and list variant among them.
	for (unsigned seed = 1; seed <= 500; ++seed) {
		std::mt19937 rng(seed);
		std::uniform_int_distribution<int> kind(0, 4);
		std::uniform_int_distribution<int> count(3, 48);
		std::uniform_real_distribution<double> offset(seed % 4 == 0 ? -14.0 : -4.0, seed % 4 == 0 ? 14.0 : 4.0);
		std::uniform_real_distribution<double> unit(0.0, 1.0);
		const int family = static_cast<int>(seed % 5);
		// 0: free stars and spikes; 1: grid-snapped (shared vertices, edges along each other); 2: holes
		// on both sides; 3: arcs; 4: a wavy outline about a circle of the same radius (many crossings).
		const double grid = family == 1 ? (seed % 2 == 0 ? 1.0 : 0.5) : 0.0;
		const bool arcs = family == 3;
		Shape a{kinds[kind(rng)], count(rng), 0.0, 0.0, 8.0, 0.0, grid, arcs};
		Shape b{kinds[kind(rng)], count(rng), offset(rng), offset(rng), 4.0 + 6.0 * unit(rng), unit(rng), grid, arcs};
		if (family == 4) {
			a = {Shape::Wavy, 8 * (2 + static_cast<int>(seed % 9)), 0.0, 0.0, 8.0, 0.0, 0.0, false};
			b = {Shape::Circle, a.n, 0.0, 0.0, 8.0, 0.5, 0.0, false};
		}
		if (family == 1 && seed % 3 == 0) {
			// The same outline turned a quarter about a grid point: many shared vertices and edges.
			b = a;
			b.phase = 0.25 * a.n;
		}
		const int holesA = family == 2 ? 1 + static_cast<int>(seed % 2) : (seed % 7 == 0 ? 1 : 0);
		const int holesB = family == 2 ? static_cast<int>(seed % 3) : 0;
		std::mt19937 shapeRng(seed * 7919u);
		const std::unique_ptr<CadPolygon> subject = MakePolygon(shapeRng, a, holesA);
		const std::unique_ptr<CadPolygon> clip = MakePolygon(shapeRng, b, holesB);
		const double tolerance = seed % 11 == 0 ? 1e-3 : (seed % 13 == 0 ? 0.0 : 1e-5);
		const std::string label = "seed " + std::to_string(seed);
		ExpectSameClip(*subject, *clip, tolerance, seed % 4 == 1, label, counts);
		if (HasFatalFailure())
			return;
		// And the other way round.
		ExpectSameClip(*clip, *subject, tolerance, seed % 4 == 3, label + " swapped", counts);
		if (HasFatalFailure())
			return;
	}
	// The families must reach the walk, not only the cases without crossings.
	EXPECT_GT(counts.withPieces, counts.cases / 3);
	EXPECT_GT(counts.manyPieces, counts.cases / 10);
}

// Larger outlines, where the classifier's grid (from 48 edges) and the edge trees take over: wavy
// outlines of 60 to 160 vertices against circles and stars whose long rays lie side by side in each
// other's boxes, crossing dozens of times (more than the ring inserter's 16).
TEST_F(ClipEquivalenceTest, LargeManyCrossingClipsMatchThePlainReference)
{
	Counts counts;
	for (unsigned seed = 1; seed <= 16; ++seed) {
		std::mt19937 rng(seed * 104729u);
		std::uniform_int_distribution<int> count(15, 40);
		std::uniform_real_distribution<double> offset(-1.0, 1.0);
		const int n = 4 * count(rng);
		Shape a{Shape::Wavy, n, 0.0, 0.0, 8.0, 0.0, 0.0, false};
		Shape b{seed % 3 == 0 ? Shape::Spiky : Shape::Circle, seed % 2 == 0 ? n : n / 2 + 3, offset(rng), offset(rng),
				8.0, 0.5, 0.0, false};
		std::mt19937 shapeRng(seed);
		const std::unique_ptr<CadPolygon> subject = MakePolygon(shapeRng, a, static_cast<int>(seed % 3));
		const std::unique_ptr<CadPolygon> clip = MakePolygon(shapeRng, b, seed % 4 == 0 ? 1 : 0);
		const double tolerance = seed % 5 == 0 ? 1e-3 : 1e-5;
		const std::string label = "seed " + std::to_string(seed);
		ExpectSameClip(*subject, *clip, tolerance, false, label, counts);
		if (HasFatalFailure())
			return;
		ExpectSameClip(*clip, *subject, tolerance, false, label + " swapped", counts);
		if (HasFatalFailure())
			return;
	}
	EXPECT_GT(counts.manyPieces, counts.cases / 2);
}

// Two straight lines in space, random and in the plan, with parallel, collinear, end-to-end and
// grazing pairs: the same point (to the last bit) and codes as the plane-and-levellers intersection.
TEST_F(ClipEquivalenceTest, LineIntersectMatchesThePlaneAndLevellers)
{
	std::mt19937 rng(2024);
	std::uniform_real_distribution<double> coord(-10.0, 10.0);
	std::uniform_int_distribution<int> small(-3, 3);
	std::uniform_int_distribution<int> family(0, 5);
	auto point = [&](int f) {
		switch (f) {
			case 0:
				return CadPoint(coord(rng), coord(rng), coord(rng));
			case 1:
			case 2:
				return CadPoint(coord(rng), coord(rng), 0.0);
			case 3:
				return CadPoint(small(rng), small(rng), 0.0);
			case 4:
				return CadPoint(coord(rng), coord(rng), 1.5);
			default:
				return CadPoint(small(rng) * 0.5, small(rng), small(rng) * 0.25);
		}
	};
	int hits = 0;
	for (int c = 0; c < 20000; ++c) {
		const int f = family(rng);
		const CadPoint p = point(f), q = point(f), r = point(f);
		CadPoint s = point(f);
		if (f == 2 && c % 3 == 0)
			s = CadPoint(r.GetX() + q.GetX() - p.GetX(), r.GetY() + q.GetY() - p.GetY(), 0.0);  // parallel
		const Line a(p, q), b(r, s);
		const double tolerance = c % 5 == 0 ? 1e-3 : 1e-5;
		const UInt32 masks[] = {0u, Position::OnSegment, Position::ToEnd};
		const UInt32 mask0 = masks[c % 3], mask1 = masks[(c / 3) % 3];
		IntersectList fast(Intercept(mask0, 3, 1), Intercept(mask1, 5, 2));
		IntersectList plain(Intercept(mask0, 3, 1), Intercept(mask1, 5, 2));
		if (c % 7 == 0) {
			fast.ToggleReverse();
			plain.ToggleReverse();
		}
		const bool found = a.Intersect(b, fast, tolerance);
		const bool expected = reference::IntersectLines(a, b, plain, tolerance);
		ASSERT_EQ(found, expected) << "case " << c;
		ASSERT_EQ(fast.GetCount(), plain.GetCount()) << "case " << c;
		if (fast.IsEmpty())
			continue;
		++hits;
		const InterPoint& u = *fast.GetLast();
		const InterPoint& v = *plain.GetLast();
		ASSERT_TRUE(u.GetX() == v.GetX() && u.GetY() == v.GetY() && u.GetZ() == v.GetZ()) << "case " << c;
		for (UInt32 side = 0; side < 2; ++side) {
			ASSERT_EQ(u.GetPosition(side), v.GetPosition(side)) << "case " << c;
			ASSERT_EQ(u.GetIntercept(side).index, v.GetIntercept(side).index) << "case " << c;
			ASSERT_EQ(u.GetIntercept(side).subIndex, v.GetIntercept(side).subIndex) << "case " << c;
		}
	}
	EXPECT_GT(hits, 2000);
}

}  // namespace clip_equivalence_test
}  // namespace
}  // namespace morvanix
