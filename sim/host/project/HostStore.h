// The stand-in host's in-memory store: everything the host keeps and answers from. It starts with
// the resource modules (string lists); later work adds its rows here, never a second store.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/api/HostFunctionTable.h"
#include "platform/gsroot/GSTypes.h"
#include "sim/host/HandlerTable.h"
#include "sim/host/HostAttributes.h"
#include "sim/host/HostElements.h"
#include "sim/host/HostIFC.h"
#include "sim/host/HostInput.h"
#include "sim/host/HostProgress.h"
#include "sim/host/HostRoofs.h"
#include "sim/host/HostServices.h"
#include "sim/host/session/Preferences.h"

namespace sim {

class HostStore {
public:
	// The host's own module is 0; the add-on's module is the one made active on its behalf.
	static constexpr GSResModule HostModule = 0;
	static constexpr GSResModule DefaultAddonModule = 1;

	// Replaces string list listId of a module by the given items (item 1 is texts[0]).
	void SetStringList(GSResModule module, Int32 listId, std::vector<std::string> texts);
	// Item (from 1) of a string list; null when the module, the list or the item is missing.
	const std::string* FindString(GSResModule module, Int32 listId, Int32 item) const;

	GSResModule AddonModule() const { return addonModule_; }
	void SetAddonModule(GSResModule module) { addonModule_ = module; }
	GSResModule ActiveModule() const { return activeModule_; }
	void SetActiveModule(GSResModule module) { activeModule_ = module; }

	// Units and project state that 'GPRF' and 'PROJ' answer from.
	HostPreferences& Preferences() { return preferences_; }
	const HostPreferences& Preferences() const { return preferences_; }

	// Menus, undo steps, module data, registrations, databases and the project's environment.
	HostServices& Services() { return services_; }
	const HostServices& Services() const { return services_; }

	// What the add-on registered and installed (sim/host/HostDrivers.h).
	HandlerTable& Handlers() { return handlers_; }
	const HandlerTable& Handlers() const { return handlers_; }

	// The elements of each database (sim/host/HostElements.h).
	HostElements& Elements() { return elements_; }
	const HostElements& Elements() const { return elements_; }

	// The attributes and library parts (sim/host/HostAttributes.h).
	HostAttributes& Attributes() { return attributes_; }
	const HostAttributes& Attributes() const { return attributes_; }
	HostLibraryParts& LibraryParts() { return libraryParts_; }
	const HostLibraryParts& LibraryParts() const { return libraryParts_; }

	// The progress window (sim/host/HostProgress.h).
	HostProgress& Progress() { return progress_; }
	const HostProgress& Progress() const { return progress_; }

	// The scripted user's queued input and the rubber lines drawn (sim/host/HostInput.h).
	HostInput& Input() { return input_; }
	const HostInput& Input() const { return input_; }

	// The elements' IFC data (sim/host/HostIFC.h).
	HostIFC& IFC() { return ifc_; }
	const HostIFC& IFC() const { return ifc_; }

	// The scripted user's answers to the object settings dialog (sim/host/HostRoofs.h).
	HostObjectSettings& ObjectSettings() { return objectSettings_; }
	const HostObjectSettings& ObjectSettings() const { return objectSettings_; }

private:
	std::map<GSResModule, std::map<Int32, std::vector<std::string>>> stringLists_;
	GSResModule addonModule_ = DefaultAddonModule;
	GSResModule activeModule_ = HostModule;
	HostPreferences preferences_;
	HostServices services_;
	HandlerTable handlers_;
	HostElements elements_;
	HostAttributes attributes_;
	HostLibraryParts libraryParts_;
	HostProgress progress_;
	HostInput input_;
	HostIFC ifc_;
	HostObjectSettings objectSettings_;
};

}  // namespace sim
