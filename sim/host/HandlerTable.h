// The stand-in host's rows of what the add-on registered and installed: menus, commands, module
// data, the project-notification handler and mask, the element types caught and the observer,
// the extra registration and the entry flag. The host's drivers (HostDrivers.h) call the handlers.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "platform/api/HostHandlers.h"
#include "platform/gsroot/GSTypes.h"

namespace sim {

struct RegisteredMenu {
	Int16 menuId = 0;
	Int16 promptId = 0;
	Int32 position = 0;
	Int32 flags = 0;
};

struct CaughtElementType {
	Int32 typeID = 0;
	Int32 variation = 0;
	ElementHandler handler = nullptr;
};

struct HandlerTable {
	std::vector<RegisteredMenu> menus;
	std::map<Int16, MenuHandler> menuHandlers;
	// (code, version)
	std::vector<std::pair<UInt32, UInt32>> commands;
	std::map<std::pair<UInt32, UInt32>, CommandHandler> commandHandlers;
	Int32 moduleDataRegistrations = 0;
	ModuleDataMergeHandler mergeHandler = nullptr;
	ProjectNotificationHandler projectHandler = nullptr;
	UInt32 projectMask = 0;
	std::vector<CaughtElementType> caughtTypes;
	ElementHandler elementObserver = nullptr;
	Int32 extraRegistrations = 0;
	bool entryFlag = false;
	Int32 entryFlagCalls = 0;
	// Module ids (developer, local) of the add-ons CallAddonCommand reaches; any other answers
	// HostErrBadParameters.
	std::vector<std::pair<UInt32, UInt32>> modules;

	bool KnowsModule(UInt32 developerId, UInt32 localId) const
	{
		for (const auto& module : modules)
			if (module.first == developerId && module.second == localId)
				return true;
		return false;
	}
};

}  // namespace sim
