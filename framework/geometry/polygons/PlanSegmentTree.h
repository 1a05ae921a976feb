// A static tree of plan boxes, each naming an item, for finding the items near a segment or a box
// without looking at every one: the pruning step of intersecting two outlines whose edges are long
// beside each other's (a long edge's box covers many short edges it never comes near).
#pragma once

#include <cstddef>

#include "framework/geometry/polygons/HostScratchAllocator.h"
#include "framework/geometry/polygons/PlanBoxSweep.h"
#include "platform/gsroot/GSTypes.h"

namespace morvanix {

// Boxes go in as leaves in the order added (outline order keeps neighbours together) and are joined
// four by four into the levels above. Boxes must be finite and ordered. An item may have several
// leaves (the pieces of a long edge): a query may then name it more than once.
class PlanSegmentTree {
public:
	void Reserve(std::size_t leaves);
	void Add(UInt32 item, const PlanBox& box);
	// After the last Add, before any query.
	void Build();

	// Calls visit(item) for every leaf whose box comes within reach of the box (on each axis).
	template <class Visit>
	void ForEachNearBox(const PlanBox& box, double reach, Visit visit) const;
	// Calls visit(item) for every leaf whose box, widened by reach, the segment's carrier line passes
	// through within the segment's own box widened by reach: every leaf the segment comes within reach
	// of, and some more.
	template <class Visit>
	void ForEachNearSegment(double x0, double y0, double x1, double y1, double reach, Visit visit) const;

private:
	static constexpr std::size_t Fan = 4;

	template <class Near, class Visit>
	void Walk(Near near, Visit visit) const;

	ScratchVector<PlanBox> boxes;     // the leaves, then each level above, up to the root
	ScratchVector<std::size_t> level;  // where each level starts in boxes; the last is the root's
	ScratchVector<UInt32> items;      // the item of each leaf
};

template <class Near, class Visit>
void PlanSegmentTree::Walk(Near near, Visit visit) const
{
	if (items.empty())
		return;
	// (level, index within it)
	std::pair<std::size_t, std::size_t> stack[64 * Fan];
	std::size_t depth = 0;
	stack[depth++] = {level.size() - 1, 0};
	while (depth > 0) {
		const auto [l, i] = stack[--depth];
		if (!near(boxes[level[l] + i]))
			continue;
		if (l == 0) {
			visit(items[i]);
			continue;
		}
		const std::size_t below = level[l] - level[l - 1];
		// Children pushed last first, so that leaves come out in the order added.
		for (std::size_t c = std::min(below, (i + 1) * Fan); c-- > i * Fan;)
			stack[depth++] = {l - 1, c};
	}
}

template <class Visit>
void PlanSegmentTree::ForEachNearBox(const PlanBox& box, double reach, Visit visit) const
{
	Walk(
		[&](const PlanBox& b) {
			return !(box.minX - reach > b.maxX || box.maxX + reach < b.minX || box.minY - reach > b.maxY ||
					 box.maxY + reach < b.minY);
		},
		visit);
}

template <class Visit>
void PlanSegmentTree::ForEachNearSegment(double x0, double y0, double x1, double y1, double reach, Visit visit) const
{
	const double dx = x1 - x0;
	const double dy = y1 - y0;
	const PlanBox own{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
	Walk(
		[&](const PlanBox& b) {
			if (own.minX - reach > b.maxX || own.maxX + reach < b.minX || own.minY - reach > b.maxY ||
				own.maxY + reach < b.minY)
				return false;
			// The carrier misses the widened box when all four corners lie strictly on one side of it.
			const double left = b.minX - reach - x0, right = b.maxX + reach - x0;
			const double low = b.minY - reach - y0, high = b.maxY + reach - y0;
			const double s1 = dx * low - dy * left, s2 = dx * low - dy * right;
			const double s3 = dx * high - dy * left, s4 = dx * high - dy * right;
			return !((s1 > 0.0 && s2 > 0.0 && s3 > 0.0 && s4 > 0.0) || (s1 < 0.0 && s2 < 0.0 && s3 < 0.0 && s4 < 0.0));
		},
		visit);
}

}  // namespace morvanix
