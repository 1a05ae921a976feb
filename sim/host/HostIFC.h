// The stand-in host's IFC data: per element GUID its properties (with their value lists), attributes
// and classification references. Kept in the one store (HostStore::IFC); tests and project files seed
// it directly.
//
// Answers (each logged as "<entry> <guid>", with the store's armed failures; a GUID that no element
// of the project holds, in any database, answers HostErrMissing and changes nothing: a deleted
// element's IFC data went with it):
// - GetIFCProperties / GetIFCAttributes / GetIFCClassificationReferences (GUID, handle out, count
//   out): a fresh handle of records (properties with fresh value-list handles), null for none.
// - ReleaseIFCArray (kind, handle): frees an array of that kind with its lists; clears the handle.
// - SetIFCProperty (GUID, record): replaces the property of the same set name and name, else appends;
//   HostErrBadParameters for an empty set name or name.
// - RemoveIFCProperty (GUID, record): removes the property of the set name and name; HostErrMissing
//   when there is none.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/api/HostFunctionTable.h"
#include "platform/api/IFCRecords.h"
#include "platform/gsroot/Guid.h"

namespace sim {

// A property with its value lists held by value.
struct HostIFCProperty {
	IFCPropertyRecord record{};  // its list handles stay null
	std::vector<IFCValueRecord> listValues;
	std::vector<IFCValueRecord> enumerationValues;
	std::vector<IFCValueRecord> selectedValues;
	std::vector<IFCValueRecord> definingValues;
	std::vector<IFCValueRecord> definedValues;

	// A copy of a record's lists (read within their handles).
	static HostIFCProperty FromRecord(const IFCPropertyRecord& record);
	// Value records made for seeding.
	static IFCValueRecord Value(const std::string& typeName, const std::string& text);
};

struct HostIFCData {
	std::vector<HostIFCProperty> properties;
	std::vector<IFCAttributeRecord> attributes;
	std::vector<IFCClassificationReferenceRecord> references;
};

struct HostIFC {
	std::map<std::string, HostIFCData> byGuid;

	HostIFCData& Of(const GS::Guid& guid) { return byGuid[Key(guid)]; }
	const HostIFCData* Find(const GS::Guid& guid) const;
	static std::string Key(const GS::Guid& guid);
	// Seeding helpers.
	static IFCAttributeRecord Attribute(const std::string& name, const std::string& typeName, const std::string& value);
};

void InstallHostIFC(HostFunctionTable& table);

}  // namespace sim
