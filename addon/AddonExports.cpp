// The add-on entry protocol: the two exported C-linkage functions through which the host finds
// the four entries and hands over its function table.
#include "framework/core/addonbase/AddonEntry.h"
#include "platform/api/AddonEntryTable.h"
#include "platform/api/HostApi.h"

#define ZEL_EXPORT extern "C" __attribute__((visibility("default")))

ZEL_EXPORT GSErrCode GetExportedFuncAddrs(AddonEntryTable* entries)
{
	if (entries == nullptr)
		return HostErrBadParameters;
	entries->checkEnvironment = &morvanix::AddonEntry::CheckEnvironment;
	entries->registerInterface = &morvanix::AddonEntry::RegisterInterface;
	entries->initialize = &morvanix::AddonEntry::Initialize;
	entries->freeData = &morvanix::AddonEntry::FreeData;
	return NoError;
}

ZEL_EXPORT GSErrCode SetImportedFuncAddrs(const HostFunctionTable* table)
{
	if (table == nullptr)
		return HostErrBadParameters;
	HostApi::SetFunctionTable(table);
	return NoError;
}
