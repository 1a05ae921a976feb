// The element kinds the stand-in host's project files name: a keyword, the host element type and
// the field table of the type's record (its view of the 2832-byte element record; the head alone
// for a type without one). The project file takes an element's keys from its kind's table, and
// the edit call moves the points of that table. Later record views join with RegisterElementKind.
#pragma once

#include <string>
#include <vector>

#include "platform/api/FieldTable.h"
#include "platform/gsroot/GSTypes.h"

namespace sim {

struct ElementKind {
	std::string keyword;
	UInt8 typeID = 0;
	// The record's field table (platform/api/FieldTable.h); its first field is the head.
	const RecordFields* fields = nullptr;
};

// The kind of a keyword or of a type; null for none.
const ElementKind* FindElementKind(const std::string& keyword);
const ElementKind* ElementKindOfType(UInt8 typeID);
// Adds a kind, or replaces the one of the same keyword or type.
void RegisterElementKind(const ElementKind& kind);
// The field table of a type's record: its kind's, else the head's.
const RecordFields& ElementFieldsOfType(UInt8 typeID);

}  // namespace sim
