// Finds the pairs of plan boxes of one set that meet: the pruning step of the tests that look for an
// outline meeting itself.
#pragma once

#include <algorithm>
#include <cstddef>

#include "framework/geometry/polygons/HostScratchAllocator.h"
#include "framework/geometry/polygons/PlanBoxSweep.h"
#include "platform/gsroot/GSTypes.h"

namespace morvanix {

// Boxes are numbered from 0 in the order added. ForEachPair calls visit(i, j) once for every
// unordered pair i != j of boxes that meet (touching counts), in no particular order. Boxes must be
// finite and ordered (min <= max). A failed allocation raises GS::OutOfMemoryException.
class PlanBoxSelfSweep {
public:
	void Reserve(std::size_t count) { boxes.reserve(count); }
	// The extent of all boxes and the sums of their sizes are kept up as boxes come, in the order they
	// come, so that choosing the sweep axis needs no pass of its own.
	void Add(const PlanBox& box)
	{
		if (boxes.empty()) {
			all = box;
		} else {
			all.minX = std::min(all.minX, box.minX);
			all.minY = std::min(all.minY, box.minY);
			all.maxX = std::max(all.maxX, box.maxX);
			all.maxY = std::max(all.maxY, box.maxY);
		}
		widths += box.maxX - box.minX;
		depths += box.maxY - box.minY;
		boxes.push_back(box);
	}
	// Stops at, and answers false for, the first pair for which visit answers false.
	template <class Visit>
	bool ForEachPair(Visit visit);

private:
	struct Open {
		// Built in place: a temporary copied in would be written in parts and read whole.
		Open(double maxX, double minY, double maxY, UInt32 index) : maxX(maxX), minY(minY), maxY(maxY), index(index) {}
		double maxX;
		double minY;
		double maxY;
		UInt32 index;
	};

	// Sweeps along y instead when the boxes are thinner that way; fills `order` by rising minX.
	void Prepare();

	ScratchVector<PlanBox> boxes;
	PlanBox all{};
	double widths = 0.0;
	double depths = 0.0;
	ScratchVector<UInt32> order;
	ScratchVector<Open> open;
};

template <class Visit>
bool PlanBoxSelfSweep::ForEachPair(Visit visit)
{
	Prepare();
	open.clear();
	// The boxes still open at the sweep position; a closed one is dropped when next met.
	for (const UInt32 index : order) {
		const PlanBox& box = boxes[index];
		for (std::size_t k = 0; k < open.size();) {
			const Open& other = open[k];
			if (other.maxX < box.minX) {
				open[k] = open.back();
				open.pop_back();
				continue;
			}
			if (other.minY <= box.maxY && box.minY <= other.maxY && !visit(other.index, index))
				return false;
			++k;
		}
		open.emplace_back(box.maxX, box.minY, box.maxY, index);
	}
	return true;
}

}  // namespace morvanix
