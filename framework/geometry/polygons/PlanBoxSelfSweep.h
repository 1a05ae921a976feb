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
	void Add(const PlanBox& box) { Add(box.minX, box.minY, box.maxX, box.maxY); }
	// The same from the four sides, stored one by one: a box built on the stack in parts and then
	// copied whole would wait for each part to land.
	void Add(double minX, double minY, double maxX, double maxY)
	{
		if (boxes.empty()) {
			all = PlanBox{minX, minY, maxX, maxY};
		} else {
			all.minX = std::min(all.minX, minX);
			all.minY = std::min(all.minY, minY);
			all.maxX = std::max(all.maxX, maxX);
			all.maxY = std::max(all.maxY, maxY);
		}
		widths += maxX - minX;
		depths += maxY - minY;
		boxes.emplace_back();
		PlanBox& added = boxes.back();
		added.minX = minX;
		added.minY = minY;
		added.maxX = maxX;
		added.maxY = maxY;
	}
	// Stops at, and answers false for, the first pair for which visit answers false.
	template <class Visit>
	bool ForEachPair(Visit visit);

private:
	// Sweeps along y instead when the boxes are thinner that way; fills `order` by rising minX.
	void Prepare();

	ScratchVector<PlanBox> boxes;
	PlanBox all{};
	double widths = 0.0;
	double depths = 0.0;
	ScratchVector<UInt32> order;
	// The boxes still open at the sweep position, a field to a table: a closed one is replaced by the
	// last, field by field, with no whole record read back just after it was written.
	ScratchVector<double> openMaxX;
	ScratchVector<double> openMinY;
	ScratchVector<double> openMaxY;
	ScratchVector<UInt32> openIndex;
};

template <class Visit>
bool PlanBoxSelfSweep::ForEachPair(Visit visit)
{
	Prepare();
	openMaxX.clear();
	openMinY.clear();
	openMaxY.clear();
	openIndex.clear();
	// The boxes still open at the sweep position; a closed one is dropped when next met.
	for (const UInt32 index : order) {
		const PlanBox& box = boxes[index];
		for (std::size_t k = 0; k < openMaxX.size();) {
			if (openMaxX[k] < box.minX) {
				openMaxX[k] = openMaxX.back();
				openMinY[k] = openMinY.back();
				openMaxY[k] = openMaxY.back();
				openIndex[k] = openIndex.back();
				openMaxX.pop_back();
				openMinY.pop_back();
				openMaxY.pop_back();
				openIndex.pop_back();
				continue;
			}
			if (openMinY[k] <= box.maxY && box.minY <= openMaxY[k] && !visit(openIndex[k], index))
				return false;
			++k;
		}
		openMaxX.push_back(box.maxX);
		openMinY.push_back(box.minY);
		openMaxY.push_back(box.maxY);
		openIndex.push_back(index);
	}
	return true;
}

}  // namespace morvanix
