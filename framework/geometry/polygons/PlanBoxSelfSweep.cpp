#include "framework/geometry/polygons/PlanBoxSelfSweep.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace morvanix {

void PlanBoxSelfSweep::Prepare()
{
	order.clear();
	if (boxes.empty())
		return;

	// Sweep along the axis on which the boxes are thinnest compared with the extent of them all.
	if (widths * (all.maxY - all.minY) > depths * (all.maxX - all.minX)) {
		for (PlanBox& box : boxes) {
			std::swap(box.minX, box.minY);
			std::swap(box.maxX, box.maxY);
		}
		// The kept extent and sums then describe the turned boxes, as a fresh pass would find them.
		std::swap(all.minX, all.minY);
		std::swap(all.maxX, all.maxY);
		std::swap(widths, depths);
	}

	// A bucket pass by minX, then each bucket sorted: one pass for outlines whose edges spread along
	// the sweep axis, a plain sort where they bunch.
	const std::size_t n = boxes.size();
	const auto byMinX = [this](UInt32 a, UInt32 b) { return boxes[a].minX < boxes[b].minX; };
	const double span = all.maxX - all.minX;
	order.resize(n);
	if (n < 64 || !(span > 0.0) || !std::isfinite(span)) {
		for (std::size_t i = 0; i < n; ++i)
			order[i] = static_cast<UInt32>(i);
		std::sort(order.begin(), order.end(), byMinX);
		return;
	}
	const double scale = static_cast<double>(n) / span;
	auto bucketOf = [&](const PlanBox& box) {
		const double position = (box.minX - all.minX) * scale;
		return position < static_cast<double>(n) ? static_cast<std::size_t>(position) : n - 1;
	};
	ScratchVector<UInt32> starts(n + 1, 0);
	for (const PlanBox& box : boxes)
		++starts[bucketOf(box) + 1];
	for (std::size_t b = 0; b < n; ++b)
		starts[b + 1] += starts[b];
	ScratchVector<UInt32> fill(starts.begin(), starts.end() - 1);
	for (std::size_t i = 0; i < n; ++i)
		order[fill[bucketOf(boxes[i])]++] = static_cast<UInt32>(i);
	for (std::size_t b = 0; b < n; ++b) {
		UInt32* first = order.data() + starts[b];
		UInt32* last = order.data() + starts[b + 1];
		if (last - first < 2)
			continue;
		if (last - first <= 16) {
			// Insertion sort: the usual bucket holds one or two boxes.
			for (UInt32* i = first + 1; i < last; ++i) {
				const UInt32 value = *i;
				UInt32* j = i;
				for (; j > first && byMinX(value, *(j - 1)); --j)
					*j = *(j - 1);
				*j = value;
			}
		} else {
			std::sort(first, last, byMinX);
		}
	}
}

}  // namespace morvanix
