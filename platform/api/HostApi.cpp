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

GSErrCode Interface(UInt32 selector, void* record, void* second)
{
	auto call = Lookup(&HostFunctionTable::Interface);
	return call != nullptr ? call(selector, record, second) : HostErrMissingFunction;
}

GSErrCode Automation(UInt32 selector, void* record, void* second)
{
	auto call = Lookup(&HostFunctionTable::Automation);
	return call != nullptr ? call(selector, record, second) : HostErrMissingFunction;
}

GSErrCode Database(UInt32 selector, void* record, void* second)
{
	auto call = Lookup(&HostFunctionTable::Database);
	return call != nullptr ? call(selector, record, second) : HostErrMissingFunction;
}

GSErrCode Goodies(UInt32 selector, void* first, void* second)
{
	auto call = Lookup(&HostFunctionTable::Goodies);
	return call != nullptr ? call(selector, first, second) : HostErrMissingFunction;
}

GSErrCode Tool(GSHandle heads, Int32 count, UInt32 selector, void* parameter)
{
	auto call = Lookup(&HostFunctionTable::Tool);
	return call != nullptr ? call(heads, count, selector, parameter) : HostErrMissingFunction;
}

GSErrCode OpenUndoableStep(const char* name)
{
	auto call = Lookup(&HostFunctionTable::OpenUndoableStep);
	return call != nullptr ? call(name) : HostErrMissingFunction;
}

GSErrCode CloseUndoableStep()
{
	auto call = Lookup(&HostFunctionTable::CloseUndoableStep);
	return call != nullptr ? call() : HostErrMissingFunction;
}

GSErrCode RegisterMenu(Int16 menuId, Int16 promptId, Int32 position, Int32 flags)
{
	auto call = Lookup(&HostFunctionTable::RegisterMenu);
	return call != nullptr ? call(menuId, promptId, position, flags) : HostErrMissingFunction;
}

GSErrCode InstallMenuHandler(Int16 menuId, MenuHandler handler)
{
	auto call = Lookup(&HostFunctionTable::InstallMenuHandler);
	return call != nullptr ? call(menuId, handler) : HostErrMissingFunction;
}

GSErrCode RegisterCommand(UInt32 code, UInt32 version)
{
	auto call = Lookup(&HostFunctionTable::RegisterCommand);
	return call != nullptr ? call(code, version) : HostErrMissingFunction;
}

GSErrCode InstallCommandHandler(UInt32 code, UInt32 version, CommandHandler handler)
{
	auto call = Lookup(&HostFunctionTable::InstallCommandHandler);
	return call != nullptr ? call(code, version, handler) : HostErrMissingFunction;
}

GSErrCode CallAddonCommand(const ModuleIdRecord* module, UInt32 code, UInt32 version, GSHandle parameters, void* result, bool silent)
{
	auto call = Lookup(&HostFunctionTable::CallAddonCommand);
	return call != nullptr ? call(module, code, version, parameters, result, silent) : HostErrMissingFunction;
}

GSErrCode RegisterModuleData()
{
	auto call = Lookup(&HostFunctionTable::RegisterModuleData);
	return call != nullptr ? call() : HostErrMissingFunction;
}

GSErrCode InstallModuleDataMergeHandler(ModuleDataMergeHandler handler)
{
	auto call = Lookup(&HostFunctionTable::InstallModuleDataMergeHandler);
	return call != nullptr ? call(handler) : HostErrMissingFunction;
}

GSErrCode StoreModuleData(const char* name, const ModuleDataRecord* record)
{
	auto call = Lookup(&HostFunctionTable::StoreModuleData);
	return call != nullptr ? call(name, record) : HostErrMissingFunction;
}

GSErrCode GetModuleData(const char* name, ModuleDataRecord* record)
{
	auto call = Lookup(&HostFunctionTable::GetModuleData);
	return call != nullptr ? call(name, record) : HostErrMissingFunction;
}

GSErrCode InstallProjectNotificationHandler(UInt32 mask, ProjectNotificationHandler handler)
{
	auto call = Lookup(&HostFunctionTable::InstallProjectNotificationHandler);
	return call != nullptr ? call(mask, handler) : HostErrMissingFunction;
}

GSErrCode CatchNewElements(const ToolBoxItemRecord* item, ElementHandler handler)
{
	auto call = Lookup(&HostFunctionTable::CatchNewElements);
	return call != nullptr ? call(item, handler) : HostErrMissingFunction;
}

GSErrCode InstallElementObserver(ElementHandler handler)
{
	auto call = Lookup(&HostFunctionTable::InstallElementObserver);
	return call != nullptr ? call(handler) : HostErrMissingFunction;
}

GSErrCode RegisterExtra()
{
	auto call = Lookup(&HostFunctionTable::RegisterExtra);
	return call != nullptr ? call() : HostErrMissingFunction;
}

GSErrCode SetEntryFlag(bool value)
{
	auto call = Lookup(&HostFunctionTable::SetEntryFlag);
	return call != nullptr ? call(value) : HostErrMissingFunction;
}

}  // namespace HostApi
