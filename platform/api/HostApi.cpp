#include "platform/api/HostApi.h"

namespace HostApi {

namespace {

const HostFunctionTable* installed = nullptr;

// The table's entry, or null when there is no table or the host left it empty.
template <typename Entry>
Entry Lookup(Entry HostFunctionTable::*entry)
{
	return installed != nullptr ? installed->*entry : nullptr;
}

}  // namespace

void SetFunctionTable(const HostFunctionTable* table)
{
	installed = table;
}

const HostFunctionTable* GetFunctionTable()
{
	return installed;
}

GSErrCode Environment(UInt32 selector, void* record, void* second)
{
	auto call = Lookup(&HostFunctionTable::Environment);
	return call != nullptr ? call(selector, record, second) : HostErrMissingFunction;
}

GSErrCode GetResourceString(Int32 listId, Int32 item, char* text)
{
	auto call = Lookup(&HostFunctionTable::GetResourceString);
	return call != nullptr ? call(listId, item, text) : HostErrMissingFunction;
}

GSErrCode SetActiveResourceModule(GSResModule* previous)
{
	auto call = Lookup(&HostFunctionTable::SetActiveResourceModule);
	return call != nullptr ? call(previous) : HostErrMissingFunction;
}

GSErrCode RestoreResourceModule(GSResModule previous)
{
	auto call = Lookup(&HostFunctionTable::RestoreResourceModule);
	return call != nullptr ? call(previous) : HostErrMissingFunction;
}

}  // namespace HostApi
