// A static tree over the edges of outlines, in outline order, for finding the edge nearest to a point
// and the edges near a point without looking at every edge. Axis boxes alone bound long slanting edges
// poorly (a star's rays lie in each other's boxes by the thousand), so every node also keeps a band
// along the direction of its longest edge: consecutive rays side by side fill a narrow band however
// long they are.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "framework/geometry/polygons/HostScratchAllocator.h"
#include "framework/geometry/polygons/PlanBoxSweep.h"
#include "platform/gsroot/GSTypes.h"

namespace morvanix {

// Leaves go in in the order added and are joined four by four into the levels above. Coordinates must
// be finite. A failed allocation raises GS::OutOfMemoryException.
class PlanEdgeTree {
public:
	void Reserve(std::size_t leaves);
	// A straight edge from (ax, ay) to (bx, by) whose points all lie within box; an arc is added by its
	// chord and its whole box, which then bounds it.
	void Add(const PlanBox& box, double ax, double ay, double bx, double by, bool byBox);
	// After the last Add, before any query.
	void Build();

	// The least of best and distance(leaf number) over every leaf that may lie nearer to (x, y) than
	// the least found so far. Leaves are only passed over when they lie clearly farther, by a margin
	// above the rounding of the bounds, so that the answer is that of asking every leaf.
	template <class Distance>
	double Nearest(double x, double y, double best, Distance distance) const;
	// Calls visit(leaf number) for every leaf whose box comes within reach of (x, y) (and whose node
	// bands do), among them every leaf that does.
	template <class Visit>
	void ForEachNear(double x, double y, double reach, Visit visit) const;

private:
	static constexpr std::size_t Fan = 4;

	struct Leaf {
		PlanBox box;
		double ax, ay, bx, by;
		bool byBox;
	};
	// A node's box, and its band: ux, uy the unit direction, s along it and t across it.
	struct Node {
		PlanBox box;
		double ux, uy;
		double s0, s1, t0, t1;
	};

	double Margin(double x, double y) const { return 1e-12 * std::max({1.0, largest, std::fabs(x), std::fabs(y)}); }
	static double BoxGap2(const PlanBox& box, double x, double y);
	// The square of a lower bound of the distance from (x, y) to anything within the node.
	static double Gap2(const Node& node, double x, double y);

	ScratchVector<Leaf> leaves;
	ScratchVector<Node> nodes;          // the nodes over the leaves, then each level above, up to the root
	ScratchVector<std::size_t> level;   // where each level starts in nodes; the last is the root's
	double largest = 0.0;               // the largest coordinate magnitude
};

inline double PlanEdgeTree::BoxGap2(const PlanBox& box, double x, double y)
{
	const double gx = std::max({box.minX - x, 0.0, x - box.maxX});
	const double gy = std::max({box.minY - y, 0.0, y - box.maxY});
	return gx * gx + gy * gy;
}

inline double PlanEdgeTree::Gap2(const Node& node, double x, double y)
{
	const double s = node.ux * x + node.uy * y;
	const double t = node.ux * y - node.uy * x;
	const double gs = std::max({node.s0 - s, 0.0, s - node.s1});
	const double gt = std::max({node.t0 - t, 0.0, t - node.t1});
	return std::max(BoxGap2(node.box, x, y), gs * gs + gt * gt);
}

template <class Distance>
double PlanEdgeTree::Nearest(double x, double y, double best, Distance distance) const
{
	if (leaves.empty())
		return best;
	// The bounds' rounding is far below this; a node is passed over only when it lies beyond best by it.
	const double margin = Margin(x, y);
	auto clear = [&](double gap2) {
		const double reach = best * (1.0 + 1e-9) + margin;
		return gap2 > reach * reach;
	};
	// (level, index within it), nearest children popped first; the leaves are level -1.
	std::pair<std::size_t, std::size_t> stack[64 * Fan];
	std::size_t depth = 0;
	stack[depth++] = {level.size() - 1, 0};
	while (depth > 0) {
		const auto [l, i] = stack[--depth];
		if (clear(Gap2(nodes[level[l] + i], x, y)))
			continue;
		const std::size_t first = i * Fan;
		std::pair<double, std::size_t> order[Fan];
		std::size_t count = 0;
		const bool overLeaves = l == 0;
		const std::size_t last = std::min(overLeaves ? leaves.size() : level[l] - level[l - 1], first + Fan);
		for (std::size_t c = first; c < last; ++c) {
			const double g = overLeaves ? BoxGap2(leaves[c].box, x, y) : Gap2(nodes[level[l - 1] + c], x, y);
			if (!clear(g))
				order[count++] = {g, c};
		}
		// Nearest first: by insertion, there are four at most.
		for (std::size_t k = 1; k < count; ++k) {
			for (std::size_t m = k; m > 0 && order[m - 1].first > order[m].first; --m)
				std::swap(order[m - 1], order[m]);
		}
		if (overLeaves) {
			for (std::size_t k = 0; k < count; ++k) {
				if (clear(order[k].first))
					continue;
				const double d = distance(static_cast<UInt32>(order[k].second));
				if (d < best)
					best = d;
			}
			continue;
		}
		for (std::size_t k = count; k-- > 0;)
			stack[depth++] = {l - 1, order[k].second};
	}
	return best;
}

template <class Visit>
void PlanEdgeTree::ForEachNear(double x, double y, double reach, Visit visit) const
{
	if (leaves.empty())
		return;
	const double within = reach + Margin(x, y);
	const double within2 = within * within;
	std::pair<std::size_t, std::size_t> stack[64 * Fan];
	std::size_t depth = 0;
	stack[depth++] = {level.size() - 1, 0};
	while (depth > 0) {
		const auto [l, i] = stack[--depth];
		if (!(Gap2(nodes[level[l] + i], x, y) <= within2))
			continue;
		if (l == 0) {
			for (std::size_t c = i * Fan; c < std::min(leaves.size(), (i + 1) * Fan); ++c) {
				if (BoxGap2(leaves[c].box, x, y) <= within2)
					visit(static_cast<UInt32>(c));
			}
			continue;
		}
		const std::size_t below = level[l] - level[l - 1];
		for (std::size_t c = std::min(below, (i + 1) * Fan); c-- > i * Fan;)
			stack[depth++] = {l - 1, c};
	}
}

}  // namespace morvanix
