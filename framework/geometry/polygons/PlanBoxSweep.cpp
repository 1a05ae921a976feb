#include "framework/geometry/polygons/PlanBoxSweep.h"

#include <algorithm>

namespace morvanix {

void PlanBoxSweep::Reserve(std::size_t first, std::size_t second)
{
	entries.reserve(first + second);
}

void PlanBoxSweep::Add(const PlanBox& box, bool second)
{
	entries.push_back(Entry{box, counts[second ? 1 : 0]++, second});
}

ScratchVector<std::pair<UInt32, UInt32>> PlanBoxSweep::Find()
{
	ScratchVector<std::pair<UInt32, UInt32>> pairs;
	if (counts[0] == 0 || counts[1] == 0)
		return pairs;

	// Sweep along the axis on which the boxes are thinnest compared with the extent of them all, so
	// that few boxes are open at a time (a tall zigzag is swept along y, a wide one along x).
	PlanBox all = entries.front().box;
	double widths = 0.0;
	double depths = 0.0;
	for (const Entry& entry : entries) {
		all.minX = std::min(all.minX, entry.box.minX);
		all.minY = std::min(all.minY, entry.box.minY);
		all.maxX = std::max(all.maxX, entry.box.maxX);
		all.maxY = std::max(all.maxY, entry.box.maxY);
		widths += entry.box.maxX - entry.box.minX;
		depths += entry.box.maxY - entry.box.minY;
	}
	// widths / extent in x against depths / extent in y, without dividing by a zero extent.
	if (widths * (all.maxY - all.minY) > depths * (all.maxX - all.minX)) {
		for (Entry& entry : entries) {
			std::swap(entry.box.minX, entry.box.minY);
			std::swap(entry.box.maxX, entry.box.maxY);
		}
	}
	std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.box.minX < b.box.minX; });

	// The boxes of each set still open at the sweep position; a closed one is dropped when next met.
	ScratchVector<const Entry*> open[2];
	for (const Entry& entry : entries) {
		ScratchVector<const Entry*>& others = open[entry.second ? 0 : 1];
		for (std::size_t k = 0; k < others.size();) {
			const Entry* other = others[k];
			if (other->box.maxX < entry.box.minX) {
				others[k] = others.back();
				others.pop_back();
				continue;
			}
			if (other->box.minY <= entry.box.maxY && entry.box.minY <= other->box.maxY)
				pairs.emplace_back(entry.second ? other->index : entry.index, entry.second ? entry.index : other->index);
			++k;
		}
		open[entry.second ? 1 : 0].push_back(&entry);
	}
	std::sort(pairs.begin(), pairs.end());
	return pairs;
}

}  // namespace morvanix
