// Point classification against a plain exact crossing count on seeded random outlines whose rays pass
// sharp vertices, thin spikes and slivers closer together than the tolerance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "framework/geometry/shapes/CadArc.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/polygons/PointClassifier.h"
#include "framework/geometry/shapes/Line.h"
#include "framework/geometry/polygons/PolyEdge.h"
#include "framework/geometry/basics/PositionCodes.h"
#include "sim/host/session/SimHostFixture.h"
#include "tests/geometry/polygons/ClipTestShapes.h"

namespace morvanix {
namespace {
namespace point_classifier_test {

using namespace cliptest;

class PointClassifierTest : public sim::MemoryCheckedTest {};

using Outline = std::vector<Pt>;

// Straight-edged outlines only: the reference below knows no arcs.
std::vector<const CadPolygon*> Contours(const CadPolygon& polygon)
{
	std::vector<const CadPolygon*> contours{&polygon};
	for (Int32 k = 0; k < polygon.GetSubPolygonCount(); ++k)
		contours.push_back(polygon.GetSubPolygon(k));
	return contours;
}

double SegmentDistance(const CadPoint& a, const CadPoint& b, const CadPoint& p)
{
	const long double dx = b.GetX() - a.GetX(), dy = b.GetY() - a.GetY();
	const long double px = p.GetX() - a.GetX(), py = p.GetY() - a.GetY();
	const long double length2 = dx * dx + dy * dy;
	long double t = length2 > 0 ? (px * dx + py * dy) / length2 : 0;
	t = std::max<long double>(0, std::min<long double>(1, t));
	return static_cast<double>(std::hypot(px - t * dx, py - t * dy));
}

double BoundaryDistance(const CadPolygon& polygon, const CadPoint& p)
{
	double best = HUGE_VAL;
	for (const CadPolygon* contour : Contours(polygon)) {
		for (Int32 i = 0; i < contour->GetCount(); ++i)
			best = std::min(best, SegmentDistance(*contour->GetVertex(i - 1), *contour->GetVertex(i), p));
	}
	return best;
}

// The plain count: a ray in the given direction, every edge whose ends lie on opposite sides of the
// ray's line and whose crossing lies ahead counts once. Clear of the boundary the parity is exact.
Int32 CrossingCountClass(const CadPolygon& polygon, const CadPoint& p, double direction)
{
	const long double dx = std::cos(direction), dy = std::sin(direction);
	UInt32 count = 0;
	for (const CadPolygon* contour : Contours(polygon)) {
		for (Int32 i = 0; i < contour->GetCount(); ++i) {
			const CadPoint& a = *contour->GetVertex(i - 1);
			const CadPoint& b = *contour->GetVertex(i);
			const long double ax = a.GetX() - p.GetX(), ay = a.GetY() - p.GetY();
			const long double bx = b.GetX() - p.GetX(), by = b.GetY() - p.GetY();
			const long double sa = dx * ay - dy * ax;
			const long double sb = dx * by - dy * bx;
			if ((sa > 0) == (sb > 0))
				continue;
			const long double ta = dx * ax + dy * ay, tb = dx * bx + dy * by;
			if (ta + (tb - ta) * sa / (sa - sb) > 0)
				++count;
		}
	}
	return (count & 1u) != 0 ? Containment::Inside : Containment::Outside;
}

Outline Star(std::mt19937& rng, int n, double inner, double outer)
{
	std::uniform_real_distribution<double> radius(inner, outer);
	std::uniform_real_distribution<double> jitter(-0.4, 0.4);
	Outline points;
	for (int k = 0; k < n; ++k) {
		const double a = TwoPi * (k + 0.5 + jitter(rng)) / n;
		const double r = radius(rng);
		points.push_back({r * std::cos(a), r * std::sin(a)});
	}
	return points;
}

// Long needles between deep notches: rays from near a tip pass both sides of the needle.
Outline Spiky(std::mt19937& rng)
{
	std::uniform_int_distribution<int> count(8, 60);
	const int n = 2 * count(rng);
	std::uniform_real_distribution<double> outer(5.0, 10.0);
	std::uniform_real_distribution<double> inner(0.2, 1.0);
	Outline points;
	for (int k = 0; k < n; ++k) {
		const double a = TwoPi * k / n;
		const double r = k % 2 == 0 ? outer(rng) : inner(rng);
		points.push_back({r * std::cos(a), r * std::sin(a)});
	}
	return points;
}

// A square with teeth on its top whose width is below the tolerance, and a sliver hole.
Outline Slivers(std::mt19937& rng, Outline& hole)
{
	std::uniform_real_distribution<double> width(1e-7, 9e-6);
	std::uniform_real_distribution<double> height(0.5, 4.0);
	Outline points{{0, 0}, {10, 0}, {10, 5}};
	for (double x = 9.0; x > 0.5; x -= 1.0) {
		const double w = width(rng);
		points.push_back({x + w, 5});
		points.push_back({x + w / 2, 5 + height(rng)});
		points.push_back({x, 5});
	}
	points.push_back({0, 5});
	std::uniform_real_distribution<double> at(1.0, 9.0);
	const double x0 = at(rng), y0 = at(rng) * 0.5, x1 = at(rng), y1 = at(rng) * 0.5;
	const double length = std::hypot(x1 - x0, y1 - y0);
	const double w = width(rng);
	hole = {{x0, y0}, {x1, y1}, {(x0 + x1) / 2 - (y1 - y0) / length * w, (y0 + y1) / 2 + (x1 - x0) / length * w}};
	return points;
}

// A rectangle whose bottom runs through many vertices off the straight line by less than the
// tolerance, and whose top is a row of shallow teeth.
Outline NearCollinear(std::mt19937& rng)
{
	std::uniform_real_distribution<double> wobble(-2e-6, 2e-6);
	std::uniform_real_distribution<double> tooth(1e-6, 3e-2);
	Outline points;
	for (int k = 0; k <= 40; ++k)
		points.push_back({0.25 * k, k == 0 || k == 40 ? 0.0 : wobble(rng)});
	for (int k = 40; k >= 0; --k)
		points.push_back({0.25 * k, 3.0 + (k % 2 == 0 ? 0.0 : tooth(rng))});
	return points;
}

// Rays jumping between two radii, hundreds side by side: long slanting edges packed far closer than
// the grid's cells, each crossing many cells of its box and missing most of them.
Outline DenseRays(std::mt19937& rng)
{
	std::uniform_int_distribution<int> count(50, 150);
	std::uniform_real_distribution<double> jitter(-1e-3, 1e-3);
	const int n = 4 * count(rng);
	Outline points;
	for (int k = 0; k < n; ++k) {
		const double a = TwoPi * k / n;
		const double r = 10.0 + (k % 4 < 2 ? 4.0 : -4.0) + jitter(rng);
		points.push_back({r * std::cos(a), r * std::sin(a)});
	}
	return points;
}

struct Family {
	const char* name;
	std::function<std::unique_ptr<CadPolygon>(std::mt19937&)> make;
};

const std::vector<Family>& Families()
{
	static const std::vector<Family> families = {
		{"star",
		 [](std::mt19937& rng) {
			 std::uniform_int_distribution<int> count(3, 80);
			 return Poly(Star(rng, count(rng), 1.0, 10.0));
		 }},
		{"spiky", [](std::mt19937& rng) { return Poly(Spiky(rng)); }},
		{"sliver",
		 [](std::mt19937& rng) {
			 Outline hole;
			 std::unique_ptr<CadPolygon> polygon = Poly(Slivers(rng, hole));
			 Hole(*polygon, hole);
			 return polygon;
		 }},
		{"near-collinear", [](std::mt19937& rng) { return Poly(NearCollinear(rng)); }},
		{"dense rays", [](std::mt19937& rng) { return Poly(DenseRays(rng)); }},
	};
	return families;
}

// Query points: anywhere in the box, near vertices (where rays pass close to sharp corners) and level
// with vertices (where rays pass through them).
std::vector<CadPoint> Queries(const CadPolygon& polygon, std::mt19937& rng, int count)
{
	std::vector<const PolyPoint*> vertices;
	for (const CadPolygon* contour : Contours(polygon)) {
		for (const PolyPoint* v : *contour)
			vertices.push_back(v);
	}
	std::uniform_real_distribution<double> anywhere(-11.0, 11.0);
	std::uniform_real_distribution<double> offset(-3e-3, 3e-3);
	std::uniform_int_distribution<std::size_t> pick(0, vertices.size() - 1);
	std::vector<CadPoint> points;
	for (int q = 0; q < count; ++q) {
		const PolyPoint& v = *vertices[pick(rng)];
		switch (q % 3) {
			case 0:
				points.emplace_back(anywhere(rng), anywhere(rng), 0.0);
				break;
			case 1:
				points.emplace_back(v.GetX() + offset(rng), v.GetY() + offset(rng), 0.0);
				break;
			default:
				points.emplace_back(anywhere(rng), v.GetY(), 0.0);
				break;
		}
	}
	return points;
}

TEST_F(PointClassifierTest, CrossingsOfDifferentEdgesCloserThanTheToleranceAllCount)
{
	// The ray passes a sharp vertex at (-2.88, 0.93) and the edges meeting there: the point lies well
	// outside.
	const std::unique_ptr<CadPolygon> polygon =
		Poly({{9.6998273138065283, -1.5501548857765794},
			  {-2.9402458628322652, 3.910708155506371},
			  {-2.8849027972696133, 0.93341305705016575},
			  {-5.0474334265219278, -1.6363112037074226},
			  {0.34062224027234056, -8.6161455489137566},
			  {6.1840828936189478, -5.885587264197893}});
	EXPECT_EQ(polygon->ClassifyPoint(CadPoint(8.183521116, -5.956959229, 0.0), 1e-5), 1);

	// A needle thinner than the tolerance: a ray across it crosses both its sides.
	const std::unique_ptr<CadPolygon> needle = Poly({{0, 0}, {4, 0}, {4, 1}, {2.000004, 1}, {2.000002, 9}, {2, 1}, {0, 1}});
	EXPECT_EQ(needle->ClassifyPoint(CadPoint(1, 5, 0), 1e-5), 1);
	EXPECT_EQ(needle->ClassifyPoint(CadPoint(1, 0.5, 0), 1e-5), 16);
	EXPECT_EQ(needle->ClassifyPoint(CadPoint(2.000002, 5, 0), 1e-5), 4);
}

TEST_F(PointClassifierTest, FarCoordinatesDoNotOverflowTheRay)
{
	for (double size : {1e154, 1e200, 1e300}) {
		SCOPED_TRACE(size);
		std::unique_ptr<CadPolygon> square = Poly(Rect(-size, -size, size, size));
		Hole(*square, Rect(-size / 4, -size / 4, size / 4, size / 4));
		EXPECT_EQ(square->ClassifyPoint(CadPoint(size / 2, size / 3, 0), 1e-5), 16);
		EXPECT_EQ(square->ClassifyPoint(CadPoint(0, 0, 0), 1e-5), 1);
		EXPECT_EQ(square->ClassifyPoint(CadPoint(-size / 2, 0, 0), 1e-5), 16);
		EXPECT_EQ(square->ClassifyPoint(CadPoint(size / 4, 0, 0), 1e-5), 4);
		EXPECT_EQ(square->ClassifyPoint(CadPoint(size * 1.5, 0, 0), 1e-5), 1);
		EXPECT_EQ(Poly(Rect(-size, -size, size, size))->ClassifyPoint(CadPoint(0, 0, 0), 1e-5), 16);
	}
}

TEST_F(PointClassifierTest, AgreesWithAnExactCrossingCountClearOfTheBoundary)
{
	constexpr double tolerance = 1e-5;
	std::uniform_real_distribution<double> direction(0.0, TwoPi);
	int checked = 0;
	for (const Family& family : Families()) {
		int familyChecked = 0;
		for (unsigned seed = 1; familyChecked < 3000; ++seed) {
			std::mt19937 rng(seed * 2654435761u);
			const std::unique_ptr<CadPolygon> polygon = family.make(rng);
			const PointClassifier classifier(*polygon);
			for (const CadPoint& p : Queries(*polygon, rng, 60)) {
				if (BoundaryDistance(*polygon, p) <= 10.0 * tolerance)
					continue;
				const Int32 expected = CrossingCountClass(*polygon, p, direction(rng));
				ASSERT_EQ(polygon->ClassifyPoint(p, tolerance), expected)
					<< family.name << " seed " << seed << " at " << p.GetX() << ", " << p.GetY();
				ASSERT_EQ(classifier.Classify(p, tolerance), expected);
				++familyChecked;
			}
		}
		checked += familyChecked;
	}
	EXPECT_GE(checked, 10000);
}

// The plain rules, edge by edge: outside the box is outside; within the tolerance of any edge is the
// boundary; otherwise the parity of the crossings of a ray to the right, a vertex above the ray only
// when its y is greater, an arc as its chord and once more when the point lies between chord and arc.
Int32 PlainClassify(const CadPolygon& polygon, const CadPoint& p, double tolerance)
{
	const std::unique_ptr<Cube> box = polygon.GetBounds();
	if (box == nullptr || box->ClassifyPoint2D(p, tolerance) == Containment::Outside)
		return Containment::Outside;
	for (const CadPolygon* contour : Contours(polygon)) {
		for (Int32 i = 0; i < contour->GetCount(); ++i) {
			if ((PolyEdge(*contour->GetVertex(i - 1), *contour->GetVertex(i)).ClassifyPoint2D(p, tolerance) &
				 Position::OnSegment) != 0)
				return Containment::Boundary;
		}
	}
	bool odd = false;
	for (const CadPolygon* contour : Contours(polygon)) {
		for (Int32 i = 0; i < contour->GetCount(); ++i) {
			const PolyPoint& a = *contour->GetVertex(i - 1);
			const PolyPoint& b = *contour->GetVertex(i);
			// Which side of the chord the point lies on, a point on it moved right, then up a little less.
			const double ux = b.GetX() - a.GetX(), uy = b.GetY() - a.GetY();
			const double o = ux * (p.GetY() - a.GetY()) - uy * (p.GetX() - a.GetX());
			const bool left = o != 0.0 ? o > 0.0 : (uy != 0.0 ? uy < 0.0 : ux > 0.0);
			const bool aAbove = a.GetY() > p.GetY(), bAbove = b.GetY() > p.GetY();
			if (aAbove != bAbove && left == bAbove)
				odd = !odd;
			if (b.IsArc()) {
				const CadArc arc(a, b);
				const bool inCircle = arc.Centre().Distance2D(p) < arc.GetRadius();
				if (inCircle && left == (b.GetAngle() < 0.0))
					odd = !odd;
			}
		}
	}
	return odd ? Containment::Inside : Containment::Outside;
}

// A star with arc edges bulging either way and, now and then, a hole.
std::unique_ptr<CadPolygon> ArcStar(std::mt19937& rng)
{
	std::uniform_int_distribution<int> count(6, 150);
	std::uniform_real_distribution<double> bulge(0.1, 1.2);
	std::bernoulli_distribution coin(0.4);
	Outline points = Star(rng, count(rng), 4.0, 10.0);
	for (Pt& p : points) {
		if (coin(rng))
			p.angle = coin(rng) ? bulge(rng) : -bulge(rng) * 0.3;
	}
	std::unique_ptr<CadPolygon> polygon = Poly(points);
	if (coin(rng))
		Hole(*polygon, {{-1, -1}, {1, -1, 0.5}, {1, 1}, {-1, 1, -0.3}});
	return polygon;
}

TEST_F(PointClassifierTest, PreparedAndSinglePointsAnswerAsThePlainRules)
{
	std::vector<Family> families = Families();
	families.push_back({"arcs", ArcStar});
	int compared = 0;
	for (const Family& family : families) {
		// The dense outlines have hundreds of edges each, every one tested by the plain rules.
		const unsigned seeds = std::string(family.name) == "dense rays" ? 4 : 20;
		for (unsigned seed = 1; seed <= seeds; ++seed) {
			std::mt19937 rng(seed * 40503u);
			const std::unique_ptr<CadPolygon> polygon = family.make(rng);
			const PointClassifier classifier(*polygon);
			std::vector<CadPoint> points = Queries(*polygon, rng, 90);
			// Points on edges, and a little off them.
			std::uniform_real_distribution<double> along(0.0, 1.0);
			std::uniform_real_distribution<double> off(-4e-5, 4e-5);
			for (const CadPolygon* contour : Contours(*polygon)) {
				for (Int32 i = 0; i < contour->GetCount(); i += 3) {
					const PolyEdge edge(*contour->GetVertex(i - 1), *contour->GetVertex(i));
					const CadPoint m = edge.GetMidPoint();
					points.push_back(m);
					points.emplace_back(m.GetX() + off(rng), m.GetY() + off(rng), 0.0);
					const double t = along(rng);
					points.emplace_back(edge.Start().GetX() * (1 - t) + edge.End().GetX() * t,
										edge.Start().GetY() * (1 - t) + edge.End().GetY() * t, 0.0);
				}
			}
			for (const double tolerance : {1e-5, 1e-3}) {
				for (const CadPoint& p : points) {
					const Int32 expected = PlainClassify(*polygon, p, tolerance);
					ASSERT_EQ(classifier.Classify(p, tolerance), expected)
						<< family.name << " seed " << seed << " at " << p.GetX() << ", " << p.GetY() << " tolerance " << tolerance;
					ASSERT_EQ(polygon->ClassifyPoint(p, tolerance), expected)
						<< family.name << " seed " << seed << " at " << p.GetX() << ", " << p.GetY() << " tolerance " << tolerance;
					++compared;
				}
			}
		}
	}
	EXPECT_GE(compared, 15000);
}

// The single-point pass as a plain loop, edge by edge with scalar tests: the box of the outer contour's
// vertices, the edges whose box widened by the reach holds the point, the crossings right of it.
int PlainSide(double ax, double ay, double bx, double by, double px, double py)
{
	const double scale = std::max(std::fabs(bx - ax), std::fabs(by - ay));
	if (!(scale > 0.0) || !std::isfinite(scale))
		return 0;
	const double ux = (bx - ax) / scale, uy = (by - ay) / scale;
	const double o = ux * (py - ay) - uy * (px - ax);
	if (o > 0.0)
		return 1;
	if (o < 0.0)
		return -1;
	if (uy != 0.0)
		return uy > 0.0 ? -1 : 1;
	return ux > 0.0 ? 1 : -1;
}

bool PlainOutsideSpan(double low, double high, double value, double tolerance)
{
	if (high - low <= tolerance)
		return high - value > tolerance || value - low > tolerance;
	return low - value > tolerance || value - high > tolerance;
}

Int32 PlainSinglePass(const CadPolygon& polygon, const CadPoint& p, double tolerance)
{
	if (polygon.GetCount() == 0)
		return Containment::Outside;
	const double x = p.GetX(), y = p.GetY();
	const double near = 2.0 * std::fabs(tolerance) + 1e-12;
	double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
	bool odd = false;
	std::vector<std::pair<const PolyPoint*, const PolyPoint*>> nearEdges;
	std::vector<const CadPolygon*> contours = Contours(polygon);
	std::reverse(contours.begin(), contours.end());
	for (const CadPolygon* contour : contours) {
		const Int32 n = contour->GetCount();
		for (Int32 i = 0; i < n; ++i) {
			const PolyPoint* a = contour->GetVertex(i - 1);
			const PolyPoint* b = contour->GetVertex(i);
			if (b->IsArc())
				return PointClassifier(polygon).Classify(p, tolerance);
			const double ax = a->GetX(), ay = a->GetY(), bx = b->GetX(), by = b->GetY();
			if (contour == &polygon) {
				minX = std::min(minX, bx);
				maxX = std::max(maxX, bx);
				minY = std::min(minY, by);
				maxY = std::max(maxY, by);
			}
			if (!(x < std::min(ax, bx) - near || x > std::max(ax, bx) + near || y < std::min(ay, by) - near ||
				  y > std::max(ay, by) + near))
				nearEdges.emplace_back(a, b);
			if ((ax > x || bx > x) && (ay > y) != (by > y)) {
				const int side = PlainSide(ax, ay, bx, by, x, y);
				if (by > y ? side > 0 : side < 0)
					odd = !odd;
			}
		}
	}
	if (PlainOutsideSpan(minX, maxX, x, tolerance) || PlainOutsideSpan(minY, maxY, y, tolerance))
		return Containment::Outside;
	for (const auto& edge : nearEdges) {
		if ((Line(*edge.first, *edge.second).ClassifyPoint2D(p, tolerance) & Position::OnSegment) != 0)
			return Containment::Boundary;
	}
	return odd ? Containment::Inside : Containment::Outside;
}

TEST_F(PointClassifierTest, SinglePointsAnswerAsThePlainLoopOnOddCoordinates)
{
	// Outlines with signed zeros, coordinates that are no number or infinite, repeated vertices and
	// runs of many edges near one point; queries on vertices, level with them, and odd themselves.
	const double odd[] = {0.0, -0.0, std::nan(""), HUGE_VAL, -HUGE_VAL, 1e-300, -1e-300};
	std::uniform_int_distribution<std::size_t> pickOdd(0, std::size(odd) - 1);
	std::bernoulli_distribution rare(0.08);
	std::bernoulli_distribution coin(0.5);
	int compared = 0;
	for (unsigned seed = 1; seed <= 70; ++seed) {
		std::mt19937 rng(seed * 7919u);
		std::uniform_int_distribution<int> count(3, 120);
		Outline points = seed % 5 == 0 ? DenseRays(rng) : Star(rng, count(rng), 0.0, 10.0);
		const bool spoil = seed % 2 == 0;
		for (Pt& q : points) {
			if (spoil && rare(rng))
				(coin(rng) ? q.x : q.y) = odd[pickOdd(rng)];
			if (rare(rng))
				q.x = std::round(q.x);
			if (rare(rng))
				q.y = 0.0;
		}
		if (seed % 7 == 0) {
			// Forty edges fanning out from one vertex at the origin: more near edges than the pass keeps.
			for (int k = 0; k < 40; ++k) {
				points.push_back({0.0, 0.0});
				points.push_back({10.0 * std::cos(0.01 * k), 10.0 * std::sin(0.01 * k)});
			}
		}
		std::unique_ptr<CadPolygon> polygon = Poly(points);
		if (seed % 3 == 0)
			Hole(*polygon, Rect(-1, -1, coin(rng) ? 1.0 : odd[pickOdd(rng)], 1));
		std::vector<CadPoint> queries = Queries(*polygon, rng, 30);
		for (std::size_t k = 0; k < points.size(); k += 4) {
			queries.emplace_back(points[k].x, points[k].y, 0.0);
			queries.emplace_back(points[k].x + 1e-9, points[k].y, 0.0);
		}
		for (double a : odd) {
			queries.emplace_back(a, 0.5, 0.0);
			queries.emplace_back(0.5, a, 0.0);
			queries.emplace_back(a, odd[pickOdd(rng)], 0.0);
		}
		for (const double tolerance : {1e-5, 0.0, 0.5, std::nan("")}) {
			for (const CadPoint& p : queries) {
				ASSERT_EQ(polygon->ClassifyPoint(p, tolerance), PlainSinglePass(*polygon, p, tolerance))
					<< "seed " << seed << " at " << p.GetX() << ", " << p.GetY() << " tolerance " << tolerance;
				++compared;
			}
		}
	}
	EXPECT_GE(compared, 15000);
}

}  // namespace point_classifier_test
}  // namespace
}  // namespace morvanix
