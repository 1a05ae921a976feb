#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "framework/geometry/shapes/CadArc.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/shapes/IntersectList.h"
#include "framework/geometry/shapes/Line.h"
#include "framework/geometry/polygons/PolyEdge.h"
#include "platform/gsroot/BM.h"
#include "platform/gsroot/GSException.h"
#include "sim/host/session/SimHostFixture.h"
#include "tests/geometry/polygons/PolygonBuilders.h"
#include "tests/geometry/basics/ValueTypeChecks.h"

namespace morvanix {
namespace {
namespace cad_polygon_intersect_test {

using testing::AddHole;
using testing::Make;
using testing::Near;
using testing::Square;
using testing::V;

class CadPolygonIntersectTest : public sim::MemoryCheckedTest {};

struct Entry {
	double x;
	double y;
	UInt32 position0;
	Int32 index0;
	Int32 sub0;
	UInt32 position1;
	Int32 index1;
	Int32 sub1;
};

std::vector<Entry> Entries(const IntersectList& list)
{
	std::vector<Entry> entries;
	for (const InterPoint* point : list) {
		const Intercept& a = point->GetIntercept(0);
		const Intercept& b = point->GetIntercept(1);
		entries.push_back({point->GetX(), point->GetY(), a.position, a.index, a.subIndex, b.position, b.index, b.subIndex});
	}
	return entries;
}

// The ends of a contour's edges in walk order: the closing edge first (closed only), then n-1 down to 1.
std::vector<Int32> EdgeEnds(const CadPolygon& contour)
{
	std::vector<Int32> ends;
	if (contour.GetCount() < 2)
		return ends;
	if (contour.IsClosed())
		ends.push_back(0);
	for (Int32 k = contour.GetCount() - 1; k >= 1; --k)
		ends.push_back(k);
	return ends;
}

// The plain walk of a polygon's line or arc intersection, written from the operations' contract:
// every edge, no pruning, the pair operations of Line and CadArc.
void ReferenceWalk(const CadPolygon& polygon, const Line* line, const CadArc* arc, IntersectList& list,
				   double tolerance)
{
	if (polygon.GetCount() < 2)
		return;
	Intercept& filter = list.GetFilter(list.IsReversed() ? 1 : 0);
	const Intercept saved = filter;
	auto contour = [&](const CadPolygon& c, Int32 label) {
		filter.subIndex = label;
		for (const Int32 k : EdgeEnds(c)) {
			filter.index = k;
			const PolyEdge edge(*c.GetVertex(k - 1), *c.GetVertex(k));
			if (line != nullptr) {
				if (edge.IsArc())
					edge.GetArc().IntersectLine(*line, list, tolerance);
				else
					edge.GetLine().Intersect(*line, list, tolerance);
			} else if (edge.IsArc()) {
				edge.GetArc().IntersectArc(*arc, list, tolerance);
			} else {
				list.ToggleReverse();
				arc->IntersectLine(edge.GetLine(), list, tolerance);
				list.ToggleReverse();
			}
		}
	};
	contour(polygon, saved.subIndex);
	for (Int32 j = polygon.GetSubPolygonCount() - 1; j >= 0; --j)
		contour(*polygon.GetSubPolygon(j), saved.subIndex + 1 + j);
	filter.index = saved.index;
	filter.subIndex = saved.subIndex;
}

// Every edge of a (outer contour, then the holes from the last), each handed to b's plain walk.
void ReferenceIntersectPolygon(const CadPolygon& a, const CadPolygon& b, IntersectList& list, double tolerance)
{
	if (a.GetCount() < 2 || b.GetCount() < 2)
		return;
	Intercept& filter = list.GetFilter(list.IsReversed() ? 1 : 0);
	const Intercept saved = filter;
	auto contour = [&](const CadPolygon& c, Int32 label) {
		const Int32 n = c.GetCount();
		if (n < 2)
			return;
		filter.subIndex = label;
		list.ToggleReverse();
		for (const Int32 k : EdgeEnds(c)) {
			filter.index = k;
			const PolyEdge edge(*c.GetVertex(k - 1), *c.GetVertex(k));
			if (edge.IsArc()) {
				const CadArc arc = edge.GetArc();
				ReferenceWalk(b, nullptr, &arc, list, tolerance);
			} else {
				const Line line = edge.GetLine();
				ReferenceWalk(b, &line, nullptr, list, tolerance);
			}
		}
		list.ToggleReverse();
	};
	contour(a, saved.subIndex);
	for (Int32 j = a.GetSubPolygonCount() - 1; j >= 0; --j)
		contour(*a.GetSubPolygon(j), saved.subIndex + 1 + j);
	filter.index = saved.index;
	filter.subIndex = saved.subIndex;
}

bool ReferenceIsValid(const CadPolygon& polygon)
{
	if (!polygon.IsValid(false))
		return false;
	if (!polygon.IsClosed())
		return true;
	for (Int32 k = polygon.GetCount() - 1; k >= 0; --k) {
		IntersectList list(Intercept(12, 0, 0), Intercept(14, 0, 0));
		const PolyEdge edge(*polygon.GetVertex(k - 1), *polygon.GetVertex(k));
		const CadArc arc = edge.GetArc();
		const Line line = edge.GetLine();
		ReferenceWalk(polygon, edge.IsArc() ? nullptr : &line, edge.IsArc() ? &arc : nullptr, list, 1e-5);
		if (list.GetCount() > 1)
			return false;
	}
	return true;
}

bool SameEntries(const std::vector<Entry>& a, const std::vector<Entry>& b)
{
	if (a.size() != b.size())
		return false;
	for (std::size_t i = 0; i < a.size(); ++i) {
		const Entry& p = a[i];
		const Entry& q = b[i];
		if (p.x != q.x || p.y != q.y || p.position0 != q.position0 || p.index0 != q.index0 || p.sub0 != q.sub0 ||
			p.position1 != q.position1 || p.index1 != q.index1 || p.sub1 != q.sub1)
			return false;
	}
	return true;
}

TEST_F(CadPolygonIntersectTest, LineAcrossASquareWithAHole)
{
	CadPolygon square = Make(Square(0, 0, 10));
	AddHole(square, {{4, 4}, {6, 4}, {6, 6}, {4, 6}});
	IntersectList list(Intercept(14, 77, 5), Intercept(14, 0, 0));
	square.IntersectLine(Line(CadPoint(-1, 5, 0), CadPoint(11, 5, 0)), list, 1e-5);
	const std::vector<Entry> entries = Entries(list);
	ASSERT_EQ(entries.size(), 4u);
	// Walk order: the outer contour's closing edge (x = 0) first, then vertex 2's edge (x = 10); the
	// hole's closing edge (x = 4), then its edge ending at vertex 2 (x = 6).
	const struct {
		double x;
		Int32 index;
		Int32 sub;
	} expected[] = {{0, 0, 5}, {10, 2, 5}, {4, 0, 6}, {6, 2, 6}};
	for (std::size_t i = 0; i < 4; ++i) {
		EXPECT_NEAR(entries[i].x, expected[i].x, 1e-12) << i;
		EXPECT_EQ(entries[i].index0, expected[i].index) << i;
		EXPECT_EQ(entries[i].sub0, expected[i].sub) << i;
		EXPECT_EQ(entries[i].position0, 4u) << i;
		EXPECT_EQ(entries[i].position1, 4u) << i;
	}
	// The labels found before the call are there after it.
	EXPECT_EQ(list.GetFilter(0).index, 77);
	EXPECT_EQ(list.GetFilter(0).subIndex, 5);
}

TEST_F(CadPolygonIntersectTest, ClosingEdgeOnlyWhenClosed)
{
	const Line probe(CadPoint(-1, 0.5, 0), CadPoint(0.5, 0.5, 0));
	IntersectList closedList(Intercept(14, 0, 0), Intercept(14, 0, 0));
	Make(Square(0, 0, 1), true).IntersectLine(probe, closedList, 1e-5);
	ASSERT_EQ(closedList.GetCount(), 1u);
	EXPECT_EQ(closedList.GetFirst()->GetIntercept(0).index, 0);
	IntersectList openList(Intercept(14, 0, 0), Intercept(14, 0, 0));
	Make(Square(0, 0, 1), false).IntersectLine(probe, openList, 1e-5);
	EXPECT_EQ(openList.GetCount(), 0u);
	// A single vertex adds nothing; nor do holes of a polygon with fewer than two vertices.
	CadPolygon single = Make({{0, 0.5}});
	AddHole(single, {{-0.5, 0}, {0.5, 0}, {0.5, 1}, {-0.5, 1}});
	IntersectList none;
	single.IntersectLine(probe, none, 1e-5);
	EXPECT_EQ(none.GetCount(), 0u);
}

TEST_F(CadPolygonIntersectTest, ArcProbesAndArcEdges)
{
	// A circle of radius 1 about the origin as a probe against the square (0,0)-(2,2): it crosses the
	// edges on the axes at (1, 0) and (0, 1).
	const CadArc circle(CadPoint(), 1.0, TwoPi, 0.0, Vector3(0, 0, 1));
	IntersectList list(Intercept(14, 0, 0), Intercept(63, 0, 0));
	Make(Square(0, 0, 2)).IntersectArc(circle, list, 1e-5);
	const std::vector<Entry> entries = Entries(list);
	ASSERT_EQ(entries.size(), 2u);
	// The polygon's codes are in intercept 0 with its labels, the arc's in intercept 1.
	EXPECT_EQ(entries[0].index0, 0);  // closing edge x = 0
	EXPECT_TRUE(Near(CadPoint(entries[0].x, entries[0].y, 0), CadPoint(0, 1, 0), 1e-12));
	EXPECT_EQ(entries[0].position0, 4u);
	EXPECT_EQ(entries[0].position1, 4u);
	EXPECT_EQ(entries[1].index0, 1);
	EXPECT_TRUE(Near(CadPoint(entries[1].x, entries[1].y, 0), CadPoint(1, 0, 0), 1e-12));

	// An arc edge against a line probe: the half circle below (0,0)-(2,0) meets the line y = -0.5 twice.
	IntersectList arcList(Intercept(14, 0, 0), Intercept(14, 0, 0));
	Make({{0, 0}, {2, 0, Pi}, {1, 3}}).IntersectLine(Line(CadPoint(-1, -0.5, 0), CadPoint(3, -0.5, 0)), arcList, 1e-5);
	ASSERT_EQ(arcList.GetCount(), 2u);
	for (const InterPoint* point : arcList) {
		EXPECT_EQ(point->GetIntercept(0).index, 1);
		EXPECT_NEAR(point->Distance2D(CadPoint(1, 0, 0)), 1.0, 1e-12);
	}
}

TEST_F(CadPolygonIntersectTest, EdgeToleranceDecidesLineOrArc)
{
	const CadPolygon square = Make(Square(0, 0, 2));
	// θ = 1e-4: an arc with the default tolerance, a line with a tolerance of 1e-3.
	const PolyEdge edge(CadPoint(1, -1, 0), PolyPoint(CadPoint(1, 3, 0), 1e-4, 0));
	IntersectList asArc(Intercept(14, 0, 0), Intercept(14, 0, 0));
	square.IntersectEdge(edge, asArc, 1e-5);
	IntersectList asLine(Intercept(14, 0, 0), Intercept(14, 0, 0));
	square.IntersectEdge(edge, asLine, 1e-3);
	ASSERT_EQ(asArc.GetCount(), 2u);
	ASSERT_EQ(asLine.GetCount(), 2u);
	EXPECT_EQ(asLine.GetFirst()->GetX(), 1.0);
	EXPECT_NE(asArc.GetFirst()->GetX(), 1.0);
}

TEST_F(CadPolygonIntersectTest, PolygonPairsAreSymmetric)
{
	CadPolygon a = Make({{0, 0}, {4, 0, 0.4}, {4, 4}, {0, 4}});
	AddHole(a, {{1, 1}, {2, 1}, {2, 2}, {1, 2}});
	const CadPolygon b = Make({{1.5, -1}, {6, -1}, {6, 3, -0.3}, {1.5, 3}});
	IntersectList ab(Intercept(14, 0, 0), Intercept(14, 0, 0));
	a.IntersectPolygon(b, ab, 1e-5);
	IntersectList ba(Intercept(14, 0, 0), Intercept(14, 0, 0));
	b.IntersectPolygon(a, ba, 1e-5);
	ASSERT_EQ(ab.GetCount(), ba.GetCount());
	EXPECT_GE(ab.GetCount(), 4u);
	// The same points with the two sides exchanged (in another order).
	for (const InterPoint* p : ab) {
		bool found = false;
		for (const InterPoint* q : ba) {
			if (p->IsEqual2D(*q, 1e-9) && p->GetIntercept(0).index == q->GetIntercept(1).index &&
				p->GetIntercept(0).subIndex == q->GetIntercept(1).subIndex &&
				p->GetIntercept(1).index == q->GetIntercept(0).index &&
				p->GetIntercept(0).position == q->GetIntercept(1).position)
				found = true;
		}
		EXPECT_TRUE(found) << p->GetX() << ", " << p->GetY();
	}
	// The hole's crossings carry its label on a's side.
	bool holeSeen = false;
	for (const InterPoint* p : ab)
		holeSeen = holeSeen || p->GetIntercept(0).subIndex == 1;
	EXPECT_TRUE(holeSeen);
	EXPECT_TRUE(SameEntries(Entries(ab), [&] {
		IntersectList reference(Intercept(14, 0, 0), Intercept(14, 0, 0));
		ReferenceIntersectPolygon(a, b, reference, 1e-5);
		return Entries(reference);
	}()));
}

TEST_F(CadPolygonIntersectTest, ValidityTable)
{
	const struct {
		const char* name;
		std::vector<V> outer;
		std::vector<V> hole;
		bool valid;
	} rows[] = {
		{"square", Square(0, 0, 1), {}, true},
		{"bow-tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, {}, false},
		{"hole inside", Square(0, 0, 10), Square(4, 4, 2), true},
		{"hole across", Square(0, 0, 10), Square(8, 4, 4), false},
		{"hole touching", Square(0, 0, 10), {{10, 4}, {9, 5}, {9, 4}}, false},
		{"spike back onto an edge", {{0, 0}, {4, 0}, {4, 4}, {2, 0}, {0, 4}}, {}, false},
		{"arc lens", {{0, 0, 1.0}, {2, 0, 1.0}}, {}, true},
		{"arc reaching over an edge", {{0, 0}, {2, 0}, {2, 0.5}, {0, 0.5, -Pi}}, {}, false},
		{"arc bulging out", {{0, 0}, {2, 0}, {2, 0.5}, {0, 0.5, Pi}}, {}, true},
	};
	for (const auto& row : rows) {
		CadPolygon polygon = Make(row.outer);
		if (!row.hole.empty())
			testing::Fill(*polygon.AddSubPolygon(), row.hole);
		EXPECT_EQ(polygon.IsValid(true), row.valid) << row.name;
		EXPECT_EQ(ReferenceIsValid(polygon), row.valid) << row.name;
		EXPECT_TRUE(polygon.IsValid(false)) << row.name;
	}
	// Open polylines are not tested for crossings.
	EXPECT_TRUE(Make({{0, 0}, {1, 1}, {1, 0}, {0, 1}}, false).IsValid(true));
	// A coordinate or edge value that is no number, or is infinite, has no place to cross or not: the
	// outline is not valid (the test without crossings does not look at coordinates).
	const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
	const struct {
		const char* name;
		std::vector<V> outer;
		std::vector<V> hole;
	} broken[] = {
		{"NaN x", {{0, 0}, {1, 0}, {nan, 1}, {0, 1}}, {}},
		{"NaN y", {{0, 0}, {1, 0}, {1, nan}, {0, 1}}, {}},
		{"infinite x", {{0, 0}, {inf, 0}, {1, 1}, {0, 1}}, {}},
		{"infinite z", {{0, 0}, {1, 0}, {1, 1, 0.0, 0, -inf}, {0, 1}}, {}},
		{"infinite edge value", {{0, 0}, {1, 0, inf}, {1, 1}, {0, 1}}, {}},
		{"NaN in a hole", Square(0, 0, 10), {{4, 4}, {5, 4}, {nan, 5}}},
	};
	for (const auto& row : broken) {
		CadPolygon polygon = Make(row.outer);
		if (!row.hole.empty())
			testing::Fill(*polygon.AddSubPolygon(), row.hole);
		EXPECT_FALSE(polygon.IsValid(true)) << row.name;
		EXPECT_TRUE(polygon.IsValid(false)) << row.name;
		polygon.GetArea(true, true);  // any answer, but an answer
	}
}

// Random outlines: star-shaped rings with arc edges, some vertices thrown across (crossings), some
// repeated (touches), with holes inside, across or on the boundary.
CadPolygon RandomPolygon(std::mt19937_64& engine, double cx, double cy, Int32 vertices, bool withHoles)
{
	std::uniform_real_distribution<double> unit(0.0, 1.0);
	CadPolygon polygon(vertices, 0, true);
	std::vector<double> angles;
	for (Int32 i = 0; i < vertices; ++i)
		angles.push_back(unit(engine) * TwoPi);
	std::sort(angles.begin(), angles.end());
	for (Int32 i = 0; i < vertices; ++i) {
		double r = 1.0 + unit(engine);
		double a = angles[static_cast<std::size_t>(i)];
		if (unit(engine) < 0.05)
			a += Pi;  // thrown across: the outline crosses itself
		const double arc = unit(engine) < 0.3 ? (unit(engine) - 0.5) * 2.0 : 0.0;
		CadPoint point(cx + r * std::cos(a), cy + r * std::sin(a), 0.0);
		if (i > 0 && unit(engine) < 0.05)
			point = *polygon.GetVertex(i - 1);  // repeated: a touch
		polygon.Append(new PolyPoint(point, arc, 0));
	}
	if (withHoles) {
		const Int32 holes = static_cast<Int32>(unit(engine) * 3.0);
		for (Int32 h = 0; h < holes; ++h) {
			const double hx = cx + (unit(engine) - 0.5) * 2.5;
			const double hy = cy + (unit(engine) - 0.5) * 2.5;
			const double s = 0.1 + unit(engine) * 0.4;
			CadPolygon* hole = polygon.AddSubPolygon();
			testing::Fill(*hole, Square(hx, hy, s));
			if (unit(engine) < 0.3)
				hole->GetVertex(1)->SetAngle(0.8);
		}
	}
	return polygon;
}

TEST_F(CadPolygonIntersectTest, PrunedValidityEqualsTheFullTest)
{
	std::mt19937_64 engine = testing::SeededEngine(91);
	std::uniform_int_distribution<Int32> size(3, 60);
	Int32 invalid = 0;
	for (int round = 0; round < 150; ++round) {
		const CadPolygon polygon = RandomPolygon(engine, 0.0, 0.0, size(engine), round % 2 == 0);
		const bool expected = ReferenceIsValid(polygon);
		EXPECT_EQ(polygon.IsValid(true), expected) << round;
		invalid += expected ? 0 : 1;
	}
	// The cases include both answers.
	EXPECT_GT(invalid, 20);
	EXPECT_LT(invalid, 140);
}

// Straight outlines of the families where the validity test is close to its decisions: rings whose
// consecutive edges run nearly straight on, spikes folding back within the tolerance, vertices on other
// edges, edges along the axes sharing coordinates exactly, outlines tilted out of the plan, far from
// the origin, or mirrored; with holes inside, across or touching.
CadPolygon RandomStraightPolygon(std::mt19937_64& engine, int family)
{
	std::uniform_real_distribution<double> unit(0.0, 1.0);
	const Int32 n = 3 + static_cast<Int32>(unit(engine) * 28.0);
	std::vector<V> vertices;
	std::vector<double> angles;
	for (Int32 i = 0; i < n; ++i)
		angles.push_back(unit(engine) * TwoPi);
	std::sort(angles.begin(), angles.end());
	const double offset = family == 5 ? 1e6 * (unit(engine) - 0.5) : 0.0;
	for (Int32 i = 0; i < n; ++i) {
		const double a = angles[static_cast<std::size_t>(i)];
		double r = 1.0 + unit(engine);
		switch (family) {
			case 0:  // nearly straight on: radii that hardly change, many vertices close in angle
				r = 1.0 + 1e-6 * unit(engine);
				break;
			case 1:  // spikes that fold back onto themselves within a few tolerances
				if (i > 0 && unit(engine) < 0.2) {
					const V last = vertices.back();
					vertices.push_back({last.x + 0.5, last.y + 3e-5 * (unit(engine) - 0.5)});
					vertices.push_back({last.x + 1e-5 * unit(engine), last.y + 2e-5 * (unit(engine) - 0.5)});
					continue;
				}
				break;
			case 2:  // grid points: exact shared coordinates, edges along the axes, vertices on edges
				vertices.push_back({std::round(4.0 * std::cos(a) * r), std::round(4.0 * std::sin(a) * r)});
				continue;
			default:
				break;
		}
		V v{offset + r * std::cos(a), offset + r * std::sin(a)};
		if (family == 3)  // tilted out of the plan
			v.z = 0.3 * v.x - 0.2 * v.y;
		if (family == 4)  // one height above the plan
			v.z = 7.5;
		if (unit(engine) < 0.04)
			v.x = -v.x;  // thrown across: the outline crosses itself
		if (!vertices.empty() && unit(engine) < 0.03)
			v = vertices[static_cast<std::size_t>(unit(engine) * static_cast<double>(vertices.size()))];
		vertices.push_back(v);
	}
	if (family == 6)
		std::reverse(vertices.begin(), vertices.end());
	CadPolygon polygon = Make(vertices);
	if (unit(engine) < 0.4) {
		const double s = 0.1 + unit(engine) * 0.5;
		const double hx = offset + (unit(engine) - 0.5) * 2.5, hy = offset + (unit(engine) - 0.5) * 2.5;
		testing::Fill(*polygon.AddSubPolygon(), Square(hx, hy, s));
	}
	return polygon;
}

// Compares the swept validity with the plain walk on rounds polygons of seven families made by
// make (engine, family); which families must give both answers is the caller's to check.
struct ValidityCounts {
	static constexpr int families = 7;
	int invalid[families] = {};
	int rounds[families] = {};
};

template <class Make>
ValidityCounts CompareValidity(std::mt19937_64& engine, int rounds, Make make)
{
	ValidityCounts counts;
	for (int round = 0; round < rounds; ++round) {
		const int family = round % ValidityCounts::families;
		const CadPolygon polygon = make(engine, family);
		const bool expected = ReferenceIsValid(polygon);
		EXPECT_EQ(polygon.IsValid(true), expected) << "round " << round << ", family " << family;
		if (::testing::Test::HasFailure())
			return counts;
		counts.invalid[family] += expected ? 0 : 1;
		++counts.rounds[family];
	}
	return counts;
}

TEST_F(CadPolygonIntersectTest, SweptValidityEqualsThePlainWalkOnThousandsOfOutlines)
{
	std::mt19937_64 engine = testing::SeededEngine(1401);
	const ValidityCounts counts = CompareValidity(engine, 2100, RandomStraightPolygon);
	// Every family gives both answers, so that both sides of the test are compared.
	for (int family = 0; family < ValidityCounts::families; ++family) {
		EXPECT_GT(counts.invalid[family], 0) << family;
		EXPECT_LT(counts.invalid[family], counts.rounds[family]) << family;
	}
	// With arc edges as well.
	for (int round = 0; round < 400; ++round) {
		const CadPolygon polygon = RandomPolygon(engine, 0.0, 0.0, 3 + round % 40, round % 2 == 0);
		ASSERT_EQ(polygon.IsValid(true), ReferenceIsValid(polygon)) << round;
	}
}

// Long wavy rings of a few hundred vertices whose neighbouring edges mostly meet at clear angles,
// with the cases around them: a vertex thrown across, spikes folding back within a few tolerances,
// runs of nearly straight-on vertices, steps along the axes, a vertex repeated, rings far from the
// origin at a height, and the odd arc edge.
CadPolygon RandomLongRing(std::mt19937_64& engine, int family)
{
	std::uniform_real_distribution<double> unit(0.0, 1.0);
	const Int32 n = 40 + static_cast<Int32>(unit(engine) * 60.0);
	const double spacing = TwoPi / n;
	const double offset = family == 5 ? 1e5 * (unit(engine) - 0.5) : 0.0;
	const double z = family == 5 ? 12.25 : 0.0;
	std::vector<V> vertices;
	for (Int32 i = 0; i < n; ++i) {
		const double a = TwoPi * i / n;
		const double r = 1.0 + 0.05 * std::sin(7.0 * a) + (unit(engine) - 0.5) * 0.6 * spacing;
		V v{offset + r * std::cos(a), offset + r * std::sin(a)};
		v.z = z;
		switch (family) {
			case 1:  // thrown across
			case 5:
				if (unit(engine) < 0.01)
					v.x = offset - (v.x - offset);
				break;
			case 2:  // a spike out and back within a few tolerances
				if (!vertices.empty() && unit(engine) < 0.01) {
					const V last = vertices.back();
					vertices.push_back({last.x + 0.2, last.y + 4e-5 * (unit(engine) - 0.5), 0.0, 0, z});
					vertices.push_back({last.x + 3e-5 * (unit(engine) - 0.5), last.y + 3e-5 * (unit(engine) - 0.5), 0.0, 0, z});
				}
				break;
			case 3:  // a vertex nearly on the line of its neighbours
				if (!vertices.empty() && unit(engine) < 0.2) {
					const V last = vertices.back();
					const double t = unit(engine);
					vertices.push_back({last.x + t * (v.x - last.x) + 1e-6 * (unit(engine) - 0.5),
										last.y + t * (v.y - last.y) + 1e-6 * (unit(engine) - 0.5), 0.0, 0, z});
				}
				break;
			case 4:  // steps along the axes
				v.x = std::round(v.x * 64.0) / 64.0;
				v.y = std::round(v.y * 64.0) / 64.0;
				if (!vertices.empty() && unit(engine) < 0.5)
					vertices.push_back({v.x, vertices.back().y, 0.0, 0, z});
				break;
			case 6:  // repeated vertices and an arc now and then
				if (!vertices.empty() && unit(engine) < 0.02)
					v = vertices.back();
				if (unit(engine) < 0.02)
					v.angle = (unit(engine) - 0.5) * 0.4;
				break;
			default:
				break;
		}
		vertices.push_back(v);
	}
	CadPolygon polygon = Make(vertices);
	if (unit(engine) < 0.3) {
		const double s = 0.05 + unit(engine) * 0.3;
		const double hx = offset + (unit(engine) - 0.5) * 1.5, hy = offset + (unit(engine) - 0.5) * 1.5;
		testing::Fill(*polygon.AddSubPolygon(), Square(hx, hy, s));
	}
	return polygon;
}

TEST_F(CadPolygonIntersectTest, SweptValidityEqualsThePlainWalkOnLongRings)
{
	std::mt19937_64 engine = testing::SeededEngine(1403);
	const ValidityCounts counts = CompareValidity(engine, 140, RandomLongRing);
	// Both answers come, from the families that cross or touch themselves.
	for (const int family : {1, 2, 5, 6}) {
		EXPECT_GT(counts.invalid[family], 0) << family;
		EXPECT_LT(counts.invalid[family], counts.rounds[family]) << family;
	}
}

TEST_F(CadPolygonIntersectTest, PrunedPolygonIntersectionEqualsTheFullWalk)
{
	std::mt19937_64 engine = testing::SeededEngine(17);
	std::uniform_int_distribution<Int32> size(2, 30);
	std::uniform_real_distribution<double> offset(-2.0, 2.0);
	const struct {
		UInt32 mask0;
		UInt32 mask1;
		bool reversed;
		double tolerance;
	} settings[] = {
		{14, 14, false, 1e-5}, {12, 14, false, 1e-5}, {6, 8, true, 1e-5}, {14, 14, true, 1e-2},
		// Filters that accept positions off the segments: every pair is tried.
		{0, 14, false, 1e-5}, {63, 63, false, 1e-5},
	};
	std::size_t total = 0;
	for (int round = 0; round < 30; ++round) {
		const CadPolygon a = RandomPolygon(engine, 0.0, 0.0, size(engine), true);
		CadPolygon b = round % 5 == 0 ? a : RandomPolygon(engine, offset(engine), offset(engine), size(engine), true);
		if (round % 7 == 0)
			b.SetClosed(false);
		for (const auto& setting : settings) {
			IntersectList pruned(Intercept(setting.mask0, 3, 2), Intercept(setting.mask1, 4, 7));
			IntersectList reference(pruned);
			if (setting.reversed) {
				pruned.ToggleReverse();
				reference.ToggleReverse();
			}
			a.IntersectPolygon(b, pruned, setting.tolerance);
			ReferenceIntersectPolygon(a, b, reference, setting.tolerance);
			EXPECT_TRUE(SameEntries(Entries(pruned), Entries(reference)))
				<< round << " masks " << setting.mask0 << "/" << setting.mask1 << ": " << pruned.GetCount() << " vs "
				<< reference.GetCount();
			EXPECT_EQ(pruned.GetFilter(0).index, 3);
			EXPECT_EQ(pruned.GetFilter(1).subIndex, 7);
			EXPECT_EQ(pruned.IsReversed(), setting.reversed);
			total += pruned.GetCount();
		}
	}
	EXPECT_GT(total, 300u);
}

TEST_F(CadPolygonIntersectTest, PrunedLineAndArcWalksEqualThePlainOnes)
{
	std::mt19937_64 engine = testing::SeededEngine(33);
	std::uniform_int_distribution<Int32> size(2, 40);
	std::uniform_real_distribution<double> coordinate(-3.0, 3.0);
	std::uniform_real_distribution<double> unit(0.0, 1.0);
	std::size_t total = 0;
	for (int round = 0; round < 80; ++round) {
		const CadPolygon polygon = RandomPolygon(engine, 0.0, 0.0, size(engine), true);
		const CadPoint a(coordinate(engine), coordinate(engine), 0.0);
		const CadPoint b(coordinate(engine), coordinate(engine), 0.0);
		const Line line(a, b);
		const CadArc arc(a, PolyPoint(b, (unit(engine) - 0.5) * 8.0, 0));
		for (const UInt32 mask : {14u, 12u, 0u}) {
			IntersectList pruned(Intercept(mask, 1, 1), Intercept(14, 2, 2));
			IntersectList reference(pruned);
			if (round % 2 == 1) {
				pruned.ToggleReverse();
				reference.ToggleReverse();
			}
			polygon.IntersectLine(line, pruned, 1e-5);
			ReferenceWalk(polygon, &line, nullptr, reference, 1e-5);
			polygon.IntersectArc(arc, pruned, 1e-5);
			ReferenceWalk(polygon, nullptr, &arc, reference, 1e-5);
			EXPECT_TRUE(SameEntries(Entries(pruned), Entries(reference))) << round << " mask " << mask;
			total += pruned.GetCount();
		}
	}
	EXPECT_GT(total, 200u);
}

// Fails each allocation of the call in turn until it succeeds; every failure must be the host's
// out-of-memory exception, after which check() runs. Answers how many allocations failed.
template <class Call, class Check>
Int64 FailEachAllocation(Call call, Check check)
{
	Int64 failed = 0;
	for (Int64 n = 1; n < 1000; ++n) {
		BMTest::FailNthAllocation(n);
		try {
			call();
			BMTest::ClearFailures();
			return failed;
		} catch (const GS::OutOfMemoryException&) {
			++failed;
			check();
		}
	}
	ADD_FAILURE() << "the call never succeeded";
	return failed;
}

// The working lists of both operations come from the host's memory: no failure escapes as another
// exception, nothing leaks (the fixture), the polygons stay as they were, and the answer after the
// failures is the one without them.
TEST_F(CadPolygonIntersectTest, FailedAllocationsLeaveThePolygons)
{
	CadPolygon a = Make({{0, 0}, {4, 0, 0.4}, {4, 4}, {0, 4}});
	AddHole(a, {{1, 1}, {2, 1}, {2, 2}, {1, 2}});
	const CadPolygon b = Make({{1.5, -1}, {6, -1}, {6, 3, -0.3}, {1.5, 3}});
	const CadPolygon aBefore(a);
	const CadPolygon bBefore(b);
	auto unchanged = [&] {
		EXPECT_TRUE(a.IsEqual(aBefore, 0.0));
		EXPECT_TRUE(b.IsEqual(bBefore, 0.0));
	};

	IntersectList expected(Intercept(14, 0, 0), Intercept(14, 0, 0));
	a.IntersectPolygon(b, expected, 1e-5);
	UInt32 count = 0;
	EXPECT_GT(FailEachAllocation(
				  [&] {
					  IntersectList list(Intercept(14, 0, 0), Intercept(14, 0, 0));
					  a.IntersectPolygon(b, list, 1e-5);
					  count = list.GetCount();
				  },
				  unchanged),
			  3);
	EXPECT_EQ(count, expected.GetCount());

	bool valid = false;
	EXPECT_GT(FailEachAllocation([&] { valid = a.IsValid(true); }, unchanged), 3);
	EXPECT_TRUE(valid);
	const CadPolygon bowTie = Make({{0, 0}, {1, 1}, {1, 0}, {0, 1}});
	valid = true;
	EXPECT_GT(FailEachAllocation([&] { valid = bowTie.IsValid(true); }, [] {}), 2);
	EXPECT_FALSE(valid);
}

}  // namespace cad_polygon_intersect_test
}  // namespace
}  // namespace morvanix
