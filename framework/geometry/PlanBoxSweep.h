// Finds the pairs of plan boxes that meet, by one sort and sweep: the pruning step of the polygon
// operations that would otherwise test every pair of edges.
#pragma once

#include <utility>
#include <vector>

#include "platform/gsroot/GSTypes.h"

namespace morvanix {

struct PlanBox {
	double minX;
	double minY;
	double maxX;
	double maxY;
};

// Every pair (i, j) of a box i of the first set and a box j of the second whose boxes meet (touching
// counts), sorted by i, then j. Boxes must be finite and ordered (min <= max).
std::vector<std::pair<UInt32, UInt32>> FindMeetingBoxes(const std::vector<PlanBox>& first,
														const std::vector<PlanBox>& second);

}  // namespace morvanix
