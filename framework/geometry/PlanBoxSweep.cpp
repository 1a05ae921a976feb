#include "framework/geometry/PlanBoxSweep.h"

#include <algorithm>

namespace morvanix {

namespace {

struct Entry {
	double low;       // along the sweep axis
	double high;
	double crossLow;  // along the other axis
	double crossHigh;
	UInt32 index;
	bool second;
};

// The axis along which the boxes are thinnest compared with the extent of them all: the sweep then
// keeps few boxes open at a time (a tall zigzag is swept along y, a wide one along x).
bool SweepAlongX(const std::vector<PlanBox>& first, const std::vector<PlanBox>& second)
{
	double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0, widths = 0.0, depths = 0.0;
	bool any = false;
	for (const std::vector<PlanBox>* set : {&first, &second}) {
		for (const PlanBox& box : *set) {
			if (!any) {
				minX = box.minX, maxX = box.maxX, minY = box.minY, maxY = box.maxY;
				any = true;
			}
			minX = std::min(minX, box.minX);
			maxX = std::max(maxX, box.maxX);
			minY = std::min(minY, box.minY);
			maxY = std::max(maxY, box.maxY);
			widths += box.maxX - box.minX;
			depths += box.maxY - box.minY;
		}
	}
	// widths / extentX against depths / extentY, without dividing by a zero extent.
	return widths * (maxY - minY) <= depths * (maxX - minX);
}

}  // namespace

std::vector<std::pair<UInt32, UInt32>> FindMeetingBoxes(const std::vector<PlanBox>& first,
														const std::vector<PlanBox>& second)
{
	std::vector<std::pair<UInt32, UInt32>> pairs;
	if (first.empty() || second.empty())
		return pairs;
	const bool alongX = SweepAlongX(first, second);
	std::vector<Entry> entries;
	entries.reserve(first.size() + second.size());
	for (const std::vector<PlanBox>* set : {&first, &second}) {
		const bool isSecond = set == &second;
		for (std::size_t i = 0; i < set->size(); ++i) {
			const PlanBox& box = (*set)[i];
			entries.push_back(alongX ? Entry{box.minX, box.maxX, box.minY, box.maxY, static_cast<UInt32>(i), isSecond}
									 : Entry{box.minY, box.maxY, box.minX, box.maxX, static_cast<UInt32>(i), isSecond});
		}
	}
	std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
		return a.low < b.low || (a.low == b.low && a.second < b.second);
	});

	// The boxes of each set still open at the sweep position; a closed one is dropped when met.
	std::vector<const Entry*> open[2];
	for (const Entry& entry : entries) {
		std::vector<const Entry*>& others = open[entry.second ? 0 : 1];
		for (std::size_t k = 0; k < others.size();) {
			const Entry* other = others[k];
			if (other->high < entry.low) {
				others[k] = others.back();
				others.pop_back();
				continue;
			}
			if (other->crossLow <= entry.crossHigh && entry.crossLow <= other->crossHigh)
				pairs.emplace_back(entry.second ? other->index : entry.index, entry.second ? entry.index : other->index);
			++k;
		}
		open[entry.second ? 1 : 0].push_back(&entry);
	}
	std::sort(pairs.begin(), pairs.end());
	return pairs;
}

}  // namespace morvanix
