// Random lists of heads for the stand-in host's list calls, as a caller that kept heads over time
// sends them.
#pragma once

#include <cstring>
#include <iterator>
#include <random>
#include <vector>

#include "platform/api/ElementRecords.h"

namespace hosttest {

// How a list is drawn: 1 to most entries; of each entry, liveShare in draws names a live element by
// its own head, one repeats the entry before, the rest are kept heads; one in blankOdds loses its
// GUID, one in blankOdds of the others its index.
struct HeadListShape {
	unsigned most;
	unsigned draws;
	unsigned liveShare;
	unsigned blankOdds;
};

// elements: the live elements by GUID (a map); headOf: the host's current head of one of them.
template <typename Elements, typename HeadOf>
std::vector<ElementHeadRecord> RandomHeads(std::mt19937& random, const HeadListShape& shape, const Elements& elements,
										   HeadOf headOf, const std::vector<ElementHeadRecord>& kept)
{
	std::vector<ElementHeadRecord> heads;
	const std::size_t count = 1 + random() % shape.most;
	while (heads.size() < count) {
		ElementHeadRecord head{};
		const unsigned kind = random() % shape.draws;
		if (kind < shape.liveShare && !elements.empty()) {
			auto it = elements.begin();
			std::advance(it, static_cast<std::ptrdiff_t>(random() % elements.size()));
			head = headOf(it->first);
		} else if (kind == shape.liveShare && !heads.empty()) {
			head = heads.back();
		} else {
			head = kept[random() % kept.size()];
		}
		if (random() % shape.blankOdds == 0)
			std::memset(head.guid, 0, sizeof head.guid);
		else if (random() % shape.blankOdds == 0)
			head.index = 0;
		heads.push_back(head);
	}
	return heads;
}

}  // namespace hosttest
