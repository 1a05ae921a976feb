// The stand-in host's registration and handler entries, and the drivers that play the host's part
// in a notification: each builds the host's record, calls the installed handler synchronously
// (the record lives for the call) and logs the answer, which must be 0, and any exception that
// escapes the handler ("Driver MENU 32500 1 -> 0", "Driver MENU 32500 1 threw").
//
// Entries (each logged with its arguments, each answers the armed failure of its name first):
// RegisterMenu, InstallMenuHandler, RegisterCommand, InstallCommandHandler, CallAddonCommand (to
// the handler installed for the code and version, with the caller's parameters and "command_id"
// and "command_version"; HostErrBadParameters for a module the host does not know, HostErrMissing
// when no handler is installed), RegisterModuleData,
// InstallModuleDataMergeHandler, InstallProjectNotificationHandler, CatchNewElements,
// InstallElementObserver, RegisterExtra, SetEntryFlag.
#pragma once

#include <string>

#include "platform/api/ElementRecords.h"
#include "platform/api/HostFunctionTable.h"

namespace sim {

class SimHost;

// Puts the entries above into the table.
void FillHandlerEntries(HostFunctionTable& table);

class HostDrivers {
public:
	// The answer of a driver whose handler is not installed (or whose code is masked out).
	static constexpr GSErrCode NotDelivered = 1;
	// The answer of a driver whose handler threw.
	static constexpr GSErrCode Threw = 2;

	explicit HostDrivers(SimHost& host) : host(host) {}

	// A project notification: delivered only when its bits are in the installed mask.
	GSErrCode NotifyProject(UInt32 notification);
	// A menu choice: {menu id, item at byte 4} to the handler installed for the menu.
	GSErrCode ChooseMenu(Int16 menuId, Int32 itemIndex);
	// An element notification: {kind, head at byte 8} to the element observer.
	GSErrCode NotifyElement(Int32 kind, const ElementHeadRecord& head);
	// A registered command, by code and version.
	GSErrCode CallCommand(UInt32 code, UInt32 version, GSHandle parameters, void* result, bool silent);
	// A module-data merge: current and incoming records hold copies of the texts (the host's,
	// freed after the call); the destination starts zeroed and the host takes its handle, whose
	// bytes come back in merged.
	GSErrCode MergeModuleData(Int32 mergeMode, const std::string& current, const std::string& incoming,
							  std::string& merged);

private:
	GSErrCode Log(const std::string& call, GSErrCode answer);

	SimHost& host;
};

}  // namespace sim
