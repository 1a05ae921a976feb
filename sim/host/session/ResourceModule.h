// Serves an add-on library's resource table (platform/api/ResourceTable.h) as the add-on's
// resource module: its string lists go into the store under the module, its typed resources to
// the module's resource calls (platform/win/Resources.h).
#pragma once

#include <string>
#include <vector>

#include "platform/api/ResourceTable.h"
#include "sim/host/project/HostStore.h"

namespace sim {

class ResourceModule {
public:
	// Bounds a table from outside must keep.
	static constexpr UInt32 MaxStringLists = 4096;
	static constexpr UInt32 MaxItems = 4096;
	static constexpr UInt32 MaxTextBytes = 65536;
	static constexpr UInt32 MaxDataItems = 4096;
	static constexpr UInt32 MaxDataBytes = 16u << 20;

	// Checks the whole table first and installs nothing when any part is wrong (error tells
	// which). A null item text is the empty text.
	bool Load(const ResourceTable* table, HostStore& store, GSResModule module, std::string& error);
	// Empties the lists and removes the typed resources that Load installed.
	void Unload(HostStore& store);

	UInt32 StringListCount() const { return static_cast<UInt32>(listIds.size()); }
	UInt32 DataCount() const { return static_cast<UInt32>(dataKeys.size()); }

private:
	static bool Check(const ResourceTable* table, std::string& error);

	GSResModule module = HostStore::DefaultAddonModule;
	std::vector<Int32> listIds;
	std::vector<std::pair<std::string, Int32>> dataKeys;
};

}  // namespace sim
