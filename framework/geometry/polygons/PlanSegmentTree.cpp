/*
 * Stores item boxes as leaves and joins them four by four, level after level, in one array that
 * ends with the root; items runs parallel to the leaves at its front.
 */
#include "framework/geometry/polygons/PlanSegmentTree.h"

#include <algorithm>

namespace morvanix {

void PlanSegmentTree::Reserve(std::size_t leaves)
{
	boxes.reserve(leaves + leaves / (Fan - 1) + 8);
	items.reserve(leaves);
}

void PlanSegmentTree::Add(UInt32 item, const PlanBox& box)
{
	boxes.push_back(box);
	items.push_back(item);
}

void PlanSegmentTree::Build()
{
	level.clear();
	if (items.empty())
		return;
	level.push_back(0);
	std::size_t start = 0;
	std::size_t count = items.size();
	while (count > 1) {
		// Parents go behind the level they cover: 5 leaves fill 0 to 4, their parents 5 and 6, the
		// root 7, so level is {0, 5, 7}.
		const std::size_t next = boxes.size();
		for (std::size_t i = 0; i < count; i += Fan) {
			PlanBox joined = boxes[start + i];
			for (std::size_t c = i + 1; c < std::min(count, i + Fan); ++c) {
				const PlanBox& b = boxes[start + c];
				joined.minX = std::min(joined.minX, b.minX);
				joined.minY = std::min(joined.minY, b.minY);
				joined.maxX = std::max(joined.maxX, b.maxX);
				joined.maxY = std::max(joined.maxY, b.maxY);
			}
			boxes.push_back(joined);
		}
		level.push_back(next);
		start = next;
		count = boxes.size() - next;
	}
}

}  // namespace morvanix
