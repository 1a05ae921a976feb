// The host's function table: one function pointer per host service, filled by the host and handed
// to the add-on at load. An entry the host leaves null makes the matching HostApi call answer
// HostErrMissingFunction.
//
// Add new entries at the end of the struct; records that entries take live in their own headers
// in platform/api.
#pragma once

#include "platform/gsroot/GSTypes.h"

// A resource module token (the add-on's own module, or the one that was active before it).
typedef Int32 GSResModule;

struct HostFunctionTable {
	// Environment query or change: four-character selector, record, second argument.
	GSErrCode (*Environment)(UInt32 selector, void* record, void* second);

	// Item (from 1) of a string list of the active resource module into text (256 bytes, terminated).
	GSErrCode (*GetResourceString)(Int32 listId, Int32 item, char* text);
	// Makes the calling add-on's module the active resource module; gives the one active before.
	GSErrCode (*SetActiveResourceModule)(GSResModule* previous);
	GSErrCode (*RestoreResourceModule)(GSResModule previous);
};
