/*
 * Packs edges into a four-way tree whose nodes carry an axis box and a band turned along one edge,
 * both enclosing what lies below. Add appends leaves in order and raises largest, from which
 * queries take their margin. Build works bottom up, first over runs of four leaves, then level by
 * level to one root. Each node is settled before its parent reads its band.
 */
#include "framework/geometry/polygons/PlanEdgeTree.h"

namespace morvanix {

void PlanEdgeTree::Reserve(std::size_t count)
{
	leaves.reserve(count);
	// The levels hold about count / 4 + count / 16 and so on, near count / 3, plus rounding up:
	// 100 leaves give 25 + 7 + 2 + 1 = 35 nodes, within the 41 reserved.
	nodes.reserve(count / (Fan - 1) + 8);
}

void PlanEdgeTree::Add(const PlanBox& box, double ax, double ay, double bx, double by, bool byBox)
{
	leaves.push_back(Leaf{box, ax, ay, bx, by, byBox});
	for (double v : {box.minX, box.minY, box.maxX, box.maxY})
		largest = std::max(largest, std::fabs(v));
}

namespace {

// Where a band cannot be had in finite numbers it is the box itself.
template <class Node>
void Settle(Node& node)
{
	if (!(std::isfinite(node.s0) && std::isfinite(node.s1) && std::isfinite(node.t0) && std::isfinite(node.t1))) {
		node.ux = 1.0;
		node.uy = 0.0;
		node.s0 = node.box.minX;
		node.s1 = node.box.maxX;
		node.t0 = node.box.minY;
		node.t1 = node.box.maxY;
	}
}

// Turns the point into the node's frame and widens the band to hold it: with direction (0.6, 0.8),
// (3, 4) becomes s = 5, t = 0.
template <class Node>
void Take(Node& node, double px, double py)
{
	const double s = node.ux * px + node.uy * py;
	const double t = node.ux * py - node.uy * px;
	node.s0 = std::min(node.s0, s);
	node.s1 = std::max(node.s1, s);
	node.t0 = std::min(node.t0, t);
	node.t1 = std::max(node.t1, t);
}

void Join(PlanBox& box, const PlanBox& other)
{
	box.minX = std::min(box.minX, other.minX);
	box.minY = std::min(box.minY, other.minY);
	box.maxX = std::max(box.maxX, other.maxX);
	box.maxY = std::max(box.maxY, other.maxY);
}

}  // namespace

void PlanEdgeTree::Build()
{
	nodes.clear();
	level.clear();
	if (leaves.empty())
		return;
	ScratchVector<double> longest;  // the length of each node's longest leaf, for the level being built
	ScratchVector<double> above;
	longest.reserve(leaves.size() / Fan + 1);
	above.reserve(leaves.size() / Fan + 1);
	// The nodes over the leaves: the band along the longest leaf, spanning every end (every corner of
	// an arc's box).
	level.push_back(0);
	for (std::size_t first = 0; first < leaves.size(); first += Fan) {
		const std::size_t last = std::min(leaves.size(), first + Fan);
		// The band starts inside out, so that the first Take sets all four limits; direction (1,
		// 0) stays if no leaf has a usable length.
		Node node{leaves[first].box, 1.0, 0.0, HUGE_VAL, -HUGE_VAL, HUGE_VAL, -HUGE_VAL};
		double length = 0.0;
		for (std::size_t k = first; k < last; ++k) {
			const Leaf& leaf = leaves[k];
			Join(node.box, leaf.box);
			const double dx = leaf.bx - leaf.ax, dy = leaf.by - leaf.ay;
			const double d = std::sqrt(dx * dx + dy * dy);
			// A zero length never passes, so the divisions below are by a positive number.
			if (d > length && std::isfinite(d)) {
				length = d;
				node.ux = dx / d;
				node.uy = dy / d;
			}
		}
		for (std::size_t k = first; k < last; ++k) {
			const Leaf& leaf = leaves[k];
			if (leaf.byBox) {
				Take(node, leaf.box.minX, leaf.box.minY);
				Take(node, leaf.box.maxX, leaf.box.minY);
				Take(node, leaf.box.minX, leaf.box.maxY);
				Take(node, leaf.box.maxX, leaf.box.maxY);
			} else {
				Take(node, leaf.ax, leaf.ay);
				Take(node, leaf.bx, leaf.by);
			}
		}
		Settle(node);
		nodes.push_back(node);
		longest.push_back(length);
	}
	// Each level above: the band along the longest child's, spanning the children's bands' corners.
	std::size_t start = 0;
	std::size_t count = nodes.size();
	while (count > 1) {
		// 10 leaves give 3 nodes, then the root: level becomes {0, 3}.
		const std::size_t next = nodes.size();
		above.clear();
		for (std::size_t i = 0; i < count; i += Fan) {
			const std::size_t end = std::min(count, i + Fan);
			std::size_t along = i;
			for (std::size_t c = i + 1; c < end; ++c) {
				if (longest[c] > longest[along])
					along = c;
			}
			// guide must not be read after the push_back below, which may move nodes.
			const Node& guide = nodes[start + along];
			Node node{nodes[start + i].box, guide.ux, guide.uy, HUGE_VAL, -HUGE_VAL, HUGE_VAL, -HUGE_VAL};
			for (std::size_t c = start + i; c < start + end; ++c) {
				const Node child = nodes[c];
				Join(node.box, child.box);
				// Turns the child's band corners back to x and y, since its direction may differ
				// from this node's.
				for (double cs : {child.s0, child.s1}) {
					for (double ct : {child.t0, child.t1})
						Take(node, child.ux * cs - child.uy * ct, child.uy * cs + child.ux * ct);
				}
			}
			Settle(node);
			nodes.push_back(node);
			above.push_back(longest[along]);
		}
		longest.swap(above);
		level.push_back(next);
		start = next;
		count = nodes.size() - next;
	}
}

}  // namespace morvanix
