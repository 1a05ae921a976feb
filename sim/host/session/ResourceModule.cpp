/*
 * Installs a resource table in two stages: Check walks the whole table without changing anything,
 * then Load copies its string lists into the host store and its typed bytes into the add-on
 * resources. Load notes each list id and each type and id pair it hands over, and Unload goes
 * through those notes to take the same entries out again. Load begins with Unload, so a second
 * Load replaces the first.
 */
#include "sim/host/session/ResourceModule.h"

#include <cstring>

#include "platform/win/Resources.h"

namespace sim {

namespace {

// Length of a terminated text of at most limit bytes; false when no terminator comes within it.
bool BoundedLength(const char* text, UInt32 limit, std::size_t& length)
{
	// Looking one byte past limit tells a text that just fits from one that runs on: with limit 4,
	// "abcd" gives 4 and passes, "abcde" gives 5 and fails.
	length = strnlen(text, static_cast<std::size_t>(limit) + 1);
	return length <= limit;
}

}  // namespace

bool ResourceModule::Check(const ResourceTable* table, std::string& error)
{
	if (table == nullptr) {
		error = "no resource table";
		return false;
	}
	// Tested before any count or pointer, since only a table of this version is known to have the
	// layout read below.
	if (table->magic != ResourceTableMagic || table->version != ResourceTableVersion) {
		error = "not a resource table of version " + std::to_string(ResourceTableVersion);
		return false;
	}
	if (table->stringListCount > MaxStringLists || (table->stringListCount > 0 && table->stringLists == nullptr)) {
		error = "bad string list count " + std::to_string(table->stringListCount);
		return false;
	}
	for (UInt32 i = 0; i < table->stringListCount; ++i) {
		const ResourceStringList& list = table->stringLists[i];
		const std::string where = "string list " + std::to_string(list.listId);
		// Ids must rise strictly, which also rules out duplicates: 5, 7, 7 fails at the third
		// list.
		if (i > 0 && list.listId <= table->stringLists[i - 1].listId) {
			error = where + " out of order";
			return false;
		}
		if (list.itemCount > MaxItems || (list.itemCount > 0 && list.items == nullptr)) {
			error = where + ": bad item count " + std::to_string(list.itemCount);
			return false;
		}
		for (UInt32 item = 0; item < list.itemCount; ++item) {
			std::size_t length = 0;
			if (list.items[item] != nullptr && !BoundedLength(list.items[item], MaxTextBytes, length)) {
				error = where + " item " + std::to_string(item + 1) + ": text too long";
				return false;
			}
		}
	}
	if (table->dataCount > MaxDataItems || (table->dataCount > 0 && table->data == nullptr)) {
		error = "bad resource count " + std::to_string(table->dataCount);
		return false;
	}
	for (UInt32 i = 0; i < table->dataCount; ++i) {
		const ResourceData& data = table->data[i];
		if (data.size > MaxDataBytes || (data.size > 0 && data.bytes == nullptr)) {
			// The length is given because the four type characters need not end in a terminator.
			error = "resource " + std::string(data.type, 4) + " " + std::to_string(data.id) + ": bad size";
			return false;
		}
	}
	return true;
}

bool ResourceModule::Load(const ResourceTable* table, HostStore& store, GSResModule moduleId, std::string& error)
{
	// This comes before the check, so a Load that fails leaves the module empty, not with its
	// former content.
	Unload(store);
	if (!Check(table, error))
		return false;
	// Set only now, because Unload above still needs the former module to find the old lists.
	module = moduleId;
	for (UInt32 i = 0; i < table->stringListCount; ++i) {
		const ResourceStringList& list = table->stringLists[i];
		std::vector<std::string> texts;
		texts.reserve(list.itemCount);
		for (UInt32 item = 0; item < list.itemCount; ++item)
			texts.emplace_back(list.items[item] != nullptr ? list.items[item] : "");
		store.SetStringList(module, list.listId, std::move(texts));
		listIds.push_back(list.listId);
	}
	for (UInt32 i = 0; i < table->dataCount; ++i) {
		const ResourceData& data = table->data[i];
		const std::string type(data.type, 4);
		const char* bytes = reinterpret_cast<const char*>(data.bytes);
		// With size 0 the bytes may be null, so the pointer is not used then.
		zelwin::AddonResources::Add(type, data.id, data.size > 0 ? std::string(bytes, data.size) : std::string());
		dataKeys.emplace_back(type, data.id);
	}
	return true;
}

void ResourceModule::Unload(HostStore& store)
{
	for (Int32 listId : listIds)
		store.SetStringList(module, listId, {});
	for (const auto& key : dataKeys)
		zelwin::AddonResources::Remove(key.first, key.second);
	// Emptied so that a second Unload does nothing and both counts return to 0.
	listIds.clear();
	dataKeys.clear();
}

}  // namespace sim
