// The projects the host program has saved, kept by name: what the host writes into a project file
// at save and reads back at open. Only the add-ons' module data is kept so far.
#pragma once

#include <map>
#include <string>

#include "sim/host/HostStore.h"

namespace hostprog {

class ProjectShelf {
public:
	using ModuleData = std::map<std::string, sim::HostModuleData>;

	bool IsOpen() const { return open; }
	const std::string& OpenName() const { return openName; }

	// The project file's Windows path, as the host reports it while the project is open.
	static std::string PathOf(const std::string& name);

	// NAME becomes the open project: the module data it was last saved with (none for a project
	// never saved) replaces the store's.
	void Open(const std::string& name, sim::HostStore& store);
	// The store's module data becomes the open project's saved data.
	void Save(const sim::HostStore& store);
	// No project is open; its unsaved changes are dropped.
	void Close(sim::HostStore& store);

private:
	std::map<std::string, ModuleData> saved;
	std::string openName;
	bool open = false;
};

}  // namespace hostprog
