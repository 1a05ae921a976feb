// Random lists of heads for the stand-in host's list calls, as a caller that kept heads over time
// sends them.
#pragma once

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <random>
#include <vector>

#include "platform/api/ElementRecords.h"
#include "platform/gsroot/Guid.h"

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

inline GS::Guid GuidOf(const UInt8 (&bytes)[16])
{
	GS::Guid guid;
	std::memcpy(static_cast<void*>(&guid), bytes, sizeof bytes);
	return guid;
}

// Of a model's elements by GUID (each with its type and index), the one a head names: by type and
// index and, with a GUID, only the GUID's; by GUID at index 0. Null for none.
template <typename Elements>
const GS::Guid* NamedBy(const Elements& elements, const ElementHeadRecord& head)
{
	const GS::Guid guid = GuidOf(head.guid);
	for (const auto& entry : elements) {
		const bool named = head.index == 0 ? guid != GS::Guid() && entry.first == guid
										   : entry.second.type == head.typeID && entry.second.index == head.index &&
												 (guid == GS::Guid() || entry.first == guid);
		if (named)
			return &entry.first;
	}
	return nullptr;
}

// A save and open leaves each type's list as long as its last element's index.
template <typename Elements>
std::map<Int32, Int32> ListLengthsAfterReopen(const Elements& elements)
{
	std::map<Int32, Int32> lengths;
	for (const auto& entry : elements)
		lengths[entry.second.type] = std::max(lengths[entry.second.type], entry.second.index);
	return lengths;
}

}  // namespace hosttest
