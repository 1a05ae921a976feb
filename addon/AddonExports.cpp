// The add-on entry protocol: the two exported C-linkage functions through which the host finds
// the four entries and hands over its function table.
#include "platform/api/AddonEntryTable.h"
#include "platform/api/HostApi.h"

#include <cstring>

#define ZEL_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Least entries until the framework's add-on entries take their place: the add-on names itself
// from its string list 32528 and has nothing to register, initialise or free.
void CopyString(Int32 listId, Int32 item, char* field, std::size_t size)
{
	char text[HostResourceStringSize] = {};
	GSResModule previous = 0;
	const bool switched = HostApi::SetActiveResourceModule(&previous) == NoError;
	if (HostApi::GetResourceString(listId, item, text) != NoError)
		text[0] = 0;
	if (switched)
		HostApi::RestoreResourceModule(previous);
	text[HostResourceStringSize - 1] = 0;
	std::strncpy(field, text, size - 1);
	field[size - 1] = 0;
}

Int32 CheckEnvironment(EnvironmentRecord* environment)
{
	if (environment == nullptr || environment->request != 0)
		return 0;
	CopyString(32528, 2, environment->addonName, sizeof environment->addonName);
	CopyString(32528, 3, environment->addonDescription, sizeof environment->addonDescription);
	return 2;
}

GSErrCode RegisterInterface()
{
	return NoError;
}

GSErrCode Initialize()
{
	return NoError;
}

GSErrCode FreeData()
{
	return NoError;
}

}  // namespace

ZEL_EXPORT GSErrCode GetExportedFuncAddrs(AddonEntryTable* entries)
{
	if (entries == nullptr)
		return HostErrBadParameters;
	entries->checkEnvironment = &CheckEnvironment;
	entries->registerInterface = &RegisterInterface;
	entries->initialize = &Initialize;
	entries->freeData = &FreeData;
	return NoError;
}

ZEL_EXPORT GSErrCode SetImportedFuncAddrs(const HostFunctionTable* table)
{
	if (table == nullptr)
		return HostErrBadParameters;
	HostApi::SetFunctionTable(table);
	return NoError;
}
