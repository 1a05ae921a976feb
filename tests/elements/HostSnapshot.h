// What the stand-in host holds of every element of every database, byte for byte, by place, so
// that a test can tell what an operation changed and nothing else.
#pragma once

#include <cstring>
#include <map>
#include <sstream>
#include <string>

#include "sim/host/HostElements.h"

namespace elementtest {

// The host's elements by "database type,index,id / type / index": record bytes, memo fields,
// add-on data, links and observation. The modification stamp is left out: the host renews it at
// every change, also one that writes back the bytes the element had (tests of it read it apart).
inline std::map<std::string, std::string> HostSnapshot(const sim::HostElements& elements)
{
	std::map<std::string, std::string> held;
	for (const auto& database : elements.byDatabase) {
		for (std::size_t type = 0; type < database.second.byType.size(); ++type) {
			const auto& list = database.second.byType[type];
			for (std::size_t i = 0; i < list.size(); ++i) {
				const sim::HostElement* element = list[i].get();
				if (element == nullptr)
					continue;
				std::ostringstream key;
				key << database.first.type << ',' << database.first.index << ',' << database.first.id << " / "
					<< type << " / " << (i + 1);
				ElementRecord record = element->record;
				record.head.stamp = 0;
				std::string value(reinterpret_cast<const char*>(&record), sizeof record);
				for (const auto& field : element->memo)
					value += "|m" + std::to_string(field.first) + ":" + field.second;
				if (element->userData) {
					value += "|u" + std::to_string(element->userData->dataVersion) + "," +
							 std::to_string(element->userData->platformSign) + "," +
							 std::to_string(element->userData->flags) + ":" + element->userData->bytes;
				}
				for (const GS::Guid& linked : element->linked)
					value += "|l" + std::string(reinterpret_cast<const char*>(&linked), sizeof linked);
				value += element->observed ? "|o" : "";
				held[key.str()] = value;
			}
		}
	}
	return held;
}

// The places whose content differs between two snapshots (added, removed or changed).
inline std::string SnapshotDifference(const std::map<std::string, std::string>& before,
									  const std::map<std::string, std::string>& after)
{
	std::string out;
	for (const auto& entry : before) {
		const auto found = after.find(entry.first);
		if (found == after.end())
			out += "removed " + entry.first + "\n";
		else if (found->second != entry.second)
			out += "changed " + entry.first + "\n";
	}
	for (const auto& entry : after) {
		if (before.count(entry.first) == 0)
			out += "added " + entry.first + "\n";
	}
	return out;
}

}  // namespace elementtest
