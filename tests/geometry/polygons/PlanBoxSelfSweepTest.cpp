/*
 * Checks a sweep over plan boxes against a brute-force test of every index pair. Seeded random
 * boxes go through both, and the two results are compared as sets of index pairs with the smaller
 * index first, so the order in which the sweep reports pairs is free. A second test covers
 * stopping early and a sweep with no boxes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "framework/geometry/polygons/PlanBoxSelfSweep.h"
#include "tests/geometry/basics/ValueTypeChecks.h"

namespace morvanix {
namespace {
namespace plan_box_self_sweep_test {

using Pairs = std::set<std::pair<UInt32, UInt32>>;

bool Meet(const PlanBox& a, const PlanBox& b)
{
	// Closed comparisons: boxes sharing only an edge or a corner meet, and so do zero-size boxes
	// at one point.
	return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

Pairs Swept(const std::vector<PlanBox>& boxes)
{
	PlanBoxSelfSweep sweep;
	for (const PlanBox& box : boxes)
		sweep.Add(box);
	Pairs pairs;
	// Indices follow the order of Add, which lets the pairs match positions in the input vector.
	const bool finished = sweep.ForEachPair([&](UInt32 i, UInt32 j) {
		EXPECT_NE(i, j);
		// Each unordered pair once.
		EXPECT_TRUE(pairs.insert(std::minmax(i, j)).second) << i << " " << j;
		return true;
	});
	EXPECT_TRUE(finished);
	return pairs;
}

Pairs EveryPair(const std::vector<PlanBox>& boxes)
{
	Pairs pairs;
	for (UInt32 i = 0; i < boxes.size(); ++i) {
		for (UInt32 j = i + 1; j < boxes.size(); ++j) {
			if (Meet(boxes[i], boxes[j]))
				pairs.insert({i, j});
		}
	}
	return pairs;
}

// Boxes spread out, bunched at one place (one bucket holds most), thin and tall, touching exactly, or
// all alike.
std::vector<PlanBox> RandomBoxes(std::mt19937_64& engine, int family, std::size_t count)
{
	std::uniform_real_distribution<double> unit(0.0, 1.0);
	std::vector<PlanBox> boxes;
	for (std::size_t i = 0; i < count; ++i) {
		double x = unit(engine) * 100.0, y = unit(engine) * 100.0;
		double w = unit(engine) * 3.0, h = unit(engine) * 3.0;
		switch (family) {
			case 1:
				if (unit(engine) < 0.8) {
					x = 50.0 + unit(engine) * 1e-9;
					w = unit(engine) * 1e-9;
				}
				break;
			case 2:
				w = 1e-3;
				h = unit(engine) * 60.0;
				break;
			case 3:
				// Truncating gives whole-number corners, so sides touch exactly: x = 37.2 becomes
				// 3, and that unit box ends where one at 4 begins.
				x = static_cast<double>(static_cast<int>(x / 10.0));
				y = static_cast<double>(static_cast<int>(y / 10.0));
				w = h = 1.0;
				break;
			case 4:
				x = y = 1.0;
				w = h = 0.0;
				break;
			default:
				break;
		}
		boxes.push_back(PlanBox{x, y, x + w, y + h});
	}
	return boxes;
}

TEST(PlanBoxSelfSweepTest, FindsExactlyThePairsThatMeet)
{
	std::mt19937_64 engine = testing::SeededEngine(77);
	for (int round = 0; round < 300; ++round) {
		const std::size_t count = static_cast<std::size_t>(round % 150);
		// Round 149 gives family 4 and 149 identical points, so all 11026 pairs must appear; round
		// 0 has no boxes.
		const std::vector<PlanBox> boxes = RandomBoxes(engine, round % 5, count);
		ASSERT_EQ(Swept(boxes), EveryPair(boxes)) << "round " << round;
	}
}

TEST(PlanBoxSelfSweepTest, StopsWhenAskedTo)
{
	PlanBoxSelfSweep sweep;
	for (int i = 0; i < 100; ++i)
		sweep.Add(PlanBox{0.0, 0.0, 1.0, 1.0});
	int calls = 0;
	// The third call returns false, with most of the 4950 pairs still unreported.
	EXPECT_FALSE(sweep.ForEachPair([&](UInt32, UInt32) { return ++calls < 3; }));
	EXPECT_EQ(calls, 3);
	PlanBoxSelfSweep empty;
	// With no pairs the callback is never asked, so the sweep counts as finished.
	EXPECT_TRUE(empty.ForEachPair([](UInt32, UInt32) { return false; }));
}

}  // namespace plan_box_self_sweep_test
}  // namespace
}  // namespace morvanix
