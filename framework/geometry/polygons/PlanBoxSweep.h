// Finds the pairs of plan boxes that meet, by one sort and sweep: the pruning step of the polygon
// operations that would otherwise test every pair of edges.
#pragma once

#include <cstddef>
#include <utility>

#include "framework/geometry/polygons/HostScratchAllocator.h"
#include "platform/gsroot/GSTypes.h"

namespace morvanix {

struct PlanBox {
	double minX;
	double minY;
	double maxX;
	double maxY;
};

// Boxes are added to a first and a second set, each numbered from 0 in the order added; Find answers
// every pair (i, j) of a box i of the first set and a box j of the second that meet (touching counts),
// sorted by i, then j. Boxes must be finite and ordered (min <= max). A failed allocation raises
// GS::OutOfMemoryException.
class PlanBoxSweep {
public:
	void Reserve(std::size_t first, std::size_t second);
	void AddFirst(const PlanBox& box) { Add(box, false); }
	void AddSecond(const PlanBox& box) { Add(box, true); }
	ScratchVector<std::pair<UInt32, UInt32>> Find();

private:
	struct Entry {
		PlanBox box;
		UInt32 index;
		bool second;
	};

	void Add(const PlanBox& box, bool second);

	ScratchVector<Entry> entries;
	UInt32 counts[2] = {0, 0};
};

}  // namespace morvanix
