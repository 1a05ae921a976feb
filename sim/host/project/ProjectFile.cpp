#include "sim/host/project/ProjectFile.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "sim/host/HostGuids.h"
#include "sim/host/project/ElementKinds.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/project/Model3DStatements.h"
#include "sim/host/project/ProjectFileWords.h"
#include "sim/host/project/ProjectReader.h"

// The file's entry points; the reader is ProjectReader.h, the writer ProjectWriter.cpp.
namespace sim {

using namespace projectfile;

GS::Guid NameGuid(const std::string& name)
{
	// Two FNV-1a hashes of the name, marked as a name-based (version 5) GUID.
	UInt64 halves[2] = {0xcbf29ce484222325ull, 0x84222325cbf29ce4ull};
	for (int h = 0; h < 2; ++h) {
		for (char c : name) {
			halves[h] ^= static_cast<unsigned char>(c);
			halves[h] *= 0x100000001b3ull;
		}
		halves[h] ^= halves[h] >> 29;
	}
	unsigned char bytes[16];
	std::memcpy(bytes, halves, sizeof bytes);
	bytes[7] = static_cast<unsigned char>((bytes[7] & 0x0F) | 0x50);
	bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
	GS::Guid guid;
	std::memcpy(static_cast<void*>(&guid), bytes, sizeof bytes);
	return guid;
}

void ClearProject(HostStore& store)
{
	HostServices& services = store.Services();
	services.databases = {HostDatabaseEntry(DatabaseTypePlan, 0, 0), HostDatabaseEntry(DatabaseType3DModel, 0, 0)};
	services.currentDatabase = HostDatabase{DatabaseTypePlan, 0, 0};
	services.currentWindow = HostDatabase{DatabaseTypePlan, 0, 0};
	services.toolDefaults.clear();
	services.toolMemos.clear();
	services.moduleData.clear();
	store.Elements() = HostElements();
	store.Attributes().byType.clear();
	store.LibraryParts() = HostLibraryParts();
	store.IFC() = HostIFC();
	ClearModel3D(services);
}

bool ReadProjectFile(const std::string& text, HostStore& store, std::string& error)
{
	ClearProject(store);
	store.Services().databases.clear();
	try {
		ProjectReader reader(store);
		reader.Read(text);
		KnowHeldNumbers(store);
	} catch (const FileError& failure) {
		error = failure.what();
		ClearProject(store);
		return false;
	}
	return true;
}

bool ParseElementGuid(HostStore& store, const std::string& text, GS::Guid& guid, std::string& error)
{
	try {
		Names names{store.Elements().guidNames};
		guid = names.Parse(text);
		return true;
	} catch (const FileError& failure) {
		error = failure.what();
		return false;
	}
}

bool ParseDatabase(const std::vector<std::string>& words, Int32& type, Int16& index, Int32& id, std::string& error)
{
	index = 0;
	id = 0;
	type = 0;
	for (const DatabaseWord& entry : databaseWords) {
		if (!words.empty() && words[0] == entry.word)
			type = entry.type;
	}
	if (type == 0) {
		error = "unknown database \"" + (words.empty() ? std::string() : words[0]) + "\"";
		return false;
	}
	if (IsIdLess(type) ? words.size() != 1 : words.size() != 2) {
		error = IsIdLess(type) ? words[0] + " takes no id" : words[0] + " needs its id (index,id)";
		return false;
	}
	if (IsIdLess(type))
		return true;
	try {
		ParseDatabaseId(words[1], index, id);
	} catch (const FileError& failure) {
		error = failure.what();
		return false;
	}
	return true;
}

bool ApplyToolKeys(HostStore& store, UInt8 typeID, const std::vector<std::string>& keys, std::string& error)
{
	try {
		Names names{store.Elements().guidNames};
		const std::vector<FlatField>& fields = FlatFields(ElementFieldsOfType(typeID), true);
		ElementRecord changes{};
		std::vector<const FlatField*> given;
		for (const std::string& key : keys) {
			const std::size_t equals = key.find('=');
			const std::string name = key.substr(0, equals);
			const FlatField* field = equals == std::string::npos ? nullptr : FindFlat(fields, name);
			if (field == nullptr || name == "typeID" || name == "guid" || name == "index")
				Fail("unknown key \"" + key + "\" of a tool");
			PutField(reinterpret_cast<unsigned char*>(&changes), field->info, key.substr(equals + 1), names);
			given.push_back(field);
		}
		ElementRecord& record = store.Services().toolDefaults[std::make_pair(typeID, changes.head.variation)];
		record.head.typeID = typeID;
		for (const FlatField* field : given)
			std::memcpy(reinterpret_cast<unsigned char*>(&record) + field->info.offset,
						reinterpret_cast<const unsigned char*>(&changes) + field->info.offset, field->info.size);
		return true;
	} catch (const FileError& failure) {
		error = failure.what();
		return false;
	}
}

}  // namespace sim
