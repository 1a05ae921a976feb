// The edge tree's nearest search against asking every edge, and its range search against the edges
// that truly come within reach, on seeded outlines whose long slanting edges lie in each other's boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "framework/geometry/polygons/PlanEdgeTree.h"

namespace morvanix {
namespace {
namespace plan_edge_tree_test {

struct Segment {
	double ax, ay, bx, by;
};

double Distance(const Segment& s, double x, double y)
{
	const double dx = s.bx - s.ax, dy = s.by - s.ay;
	const double length2 = dx * dx + dy * dy;
	double t = length2 > 0.0 ? ((x - s.ax) * dx + (y - s.ay) * dy) / length2 : 0.0;
	t = std::min(1.0, std::max(0.0, t));
	return std::hypot(x - (s.ax + t * dx), y - (s.ay + t * dy));
}

PlanBox Box(const Segment& s)
{
	return {std::min(s.ax, s.bx), std::min(s.ay, s.by), std::max(s.ax, s.bx), std::max(s.ay, s.by)};
}

// 0: a star whose rays jump between two radii (the clip benchmark's kind); 1: random segments of
// every length; 2: a star at far coordinates; 3: segments snapped to a grid (axis-parallel, repeated
// and zero-length ones among them).
std::vector<Segment> Outline(std::mt19937& rng, int family)
{
	std::uniform_real_distribution<double> unit(0.0, 1.0);
	std::uniform_int_distribution<int> count(1, 3000);
	const int n = count(rng);
	std::vector<Segment> segments;
	if (family == 1 || family == 3) {
		for (int k = 0; k < n; ++k) {
			Segment s{100 * unit(rng), 100 * unit(rng), 0, 0};
			const double length = std::pow(10.0, -3.0 + 5.0 * unit(rng)), angle = 6.3 * unit(rng);
			s.bx = s.ax + length * std::cos(angle);
			s.by = s.ay + length * std::sin(angle);
			if (family == 3)
				s = {std::round(s.ax), std::round(s.ay), std::round(s.bx), std::round(s.by)};
			segments.push_back(s);
		}
		return segments;
	}
	const double centre = family == 2 ? 3e7 : 0.0;
	std::vector<std::pair<double, double>> points;
	for (int k = 0; k < n; ++k) {
		const double a = 6.283185307179586 * k / n;
		const double r = 100.0 + 10.0 * std::sin(1.5707963267948966 * (k + 0.5)) + unit(rng) * 1e-3;
		points.emplace_back(centre + r * std::cos(a), centre + r * std::sin(a));
	}
	for (int k = 0; k < n; ++k) {
		const auto& p = points[static_cast<std::size_t>(k == 0 ? n - 1 : k - 1)];
		const auto& q = points[static_cast<std::size_t>(k)];
		segments.push_back({p.first, p.second, q.first, q.second});
	}
	return segments;
}

TEST(PlanEdgeTreeTest, NearestAndNearMatchAskingEveryEdge)
{
	int queries = 0;
	for (unsigned seed = 1; seed <= 120; ++seed) {
		std::mt19937 rng(seed * 2246822519u);
		const int family = static_cast<int>(seed % 4);
		const std::vector<Segment> segments = Outline(rng, family);
		PlanEdgeTree tree;
		tree.Reserve(segments.size());
		for (const Segment& s : segments)
			tree.Add(Box(s), s.ax, s.ay, s.bx, s.by, false);
		tree.Build();
		const PlanBox all = [&] {
			PlanBox b = Box(segments[0]);
			for (const Segment& s : segments) {
				const PlanBox e = Box(s);
				b = {std::min(b.minX, e.minX), std::min(b.minY, e.minY), std::max(b.maxX, e.maxX), std::max(b.maxY, e.maxY)};
			}
			return b;
		}();
		std::uniform_real_distribution<double> x(all.minX - 5, all.maxX + 5), y(all.minY - 5, all.maxY + 5);
		std::uniform_real_distribution<double> unit(0.0, 1.0), off(-1e-3, 1e-3);
		std::uniform_int_distribution<std::size_t> pick(0, segments.size() - 1);
		for (int q = 0; q < 40; ++q) {
			// Anywhere, and on or just off an edge (where the nearest distance is about 0).
			double px = x(rng), py = y(rng);
			if (q % 2 == 1) {
				const Segment& s = segments[pick(rng)];
				const double t = unit(rng);
				px = s.ax + (s.bx - s.ax) * t + (q % 4 == 1 ? 0.0 : off(rng));
				py = s.ay + (s.by - s.ay) * t + (q % 4 == 1 ? 0.0 : off(rng));
			}
			double expected = HUGE_VAL;
			for (const Segment& s : segments)
				expected = std::min(expected, Distance(s, px, py));
			const double start = q % 3 == 0 ? HUGE_VAL : Distance(segments[0], px, py) * 2.0;
			std::set<UInt32> asked;
			const double found = tree.Nearest(px, py, start, [&](UInt32 k) {
				asked.insert(k);
				return Distance(segments[k], px, py);
			});
			ASSERT_EQ(found, std::min(expected, start)) << "seed " << seed << " query " << q;
			// The search asks few edges where the plain one asks every edge.
			if (family == 0 && segments.size() >= 1000) {
				EXPECT_LT(asked.size(), segments.size() / 10) << "seed " << seed << " query " << q;
			}

			const double reach = q % 5 == 0 ? 0.0 : std::pow(10.0, -4.0 + 3.0 * unit(rng));
			std::set<UInt32> near;
			tree.ForEachNear(px, py, reach, [&](UInt32 k) { near.insert(k); });
			for (UInt32 k = 0; k < segments.size(); ++k) {
				if (Distance(segments[k], px, py) <= reach) {
					ASSERT_TRUE(near.count(k) == 1) << "seed " << seed << " query " << q << " edge " << k;
				}
			}
			++queries;
		}
	}
	EXPECT_EQ(queries, 4800);
}

TEST(PlanEdgeTreeTest, EmptyTreeAndArcBoxes)
{
	PlanEdgeTree empty;
	empty.Build();
	EXPECT_EQ(empty.Nearest(0, 0, 7.0, [](UInt32) { return 0.0; }), 7.0);
	int visited = 0;
	empty.ForEachNear(0, 0, 1.0, [&](UInt32) { ++visited; });
	EXPECT_EQ(visited, 0);

	// An arc goes in by its chord and whole box: points of the box beyond the chord are still near it.
	PlanEdgeTree tree;
	tree.Add(PlanBox{0, 0, 10, 5}, 0, 0, 10, 0, true);
	tree.Add(PlanBox{20, 20, 21, 21}, 20, 20, 21, 21, false);
	tree.Build();
	std::set<UInt32> near;
	tree.ForEachNear(5, 5, 0.0, [&](UInt32 k) { near.insert(k); });
	EXPECT_EQ(near, std::set<UInt32>{0});
	EXPECT_EQ(tree.Nearest(5, 5, HUGE_VAL, [](UInt32 k) { return k == 0 ? 0.5 : 20.0; }), 0.5);
}

}  // namespace plan_edge_tree_test
}  // namespace
}  // namespace morvanix
