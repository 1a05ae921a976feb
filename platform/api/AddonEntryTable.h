// The add-on entry protocol: the two C-linkage functions an add-on library exports, and the table
// of its four entries that the first of them fills.
#pragma once

#include "platform/api/EnvironmentRecord.h"
#include "platform/gsroot/GSTypes.h"

struct HostFunctionTable;

// The add-on kind (2 when the add-on reports itself to the host, 0 to decline).
typedef Int32 (*CheckEnvironmentEntry)(EnvironmentRecord* environment);
typedef GSErrCode (*RegisterInterfaceEntry)();
typedef GSErrCode (*InitializeEntry)();
typedef GSErrCode (*FreeDataEntry)();

struct AddonEntryTable {
	CheckEnvironmentEntry checkEnvironment;
	RegisterInterfaceEntry registerInterface;
	InitializeEntry initialize;
	FreeDataEntry freeData;
};

// The exported functions, looked up by these names. Each answers 0, or HostErrBadParameters for
// a null table.
constexpr const char* GetExportedFuncAddrsName = "GetExportedFuncAddrs";
constexpr const char* SetImportedFuncAddrsName = "SetImportedFuncAddrs";
typedef GSErrCode (*GetExportedFuncAddrsProc)(AddonEntryTable* entries);
// The table stays the host's; the add-on calls through it until it is unloaded.
typedef GSErrCode (*SetImportedFuncAddrsProc)(const HostFunctionTable* table);
