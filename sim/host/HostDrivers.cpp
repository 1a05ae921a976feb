/*
 * Keeps what an add-on registers and plays it back to the add-on's handlers. The table entries log
 * themselves through Enter and store menus, commands and handlers in the current host's handler
 * table. The HostDrivers methods look a handler up in that same table, build its record on the
 * stack and call it, so the matching install entry has to run first. Handler calls go through
 * Guarded, which logs a throw; an ordinary answer goes to Log. CallAddonCommand joins both halves,
 * being an entry that ends in the CallCommand driver.
 */
#include "sim/host/HostDrivers.h"

#include <cstdio>
#include <cstring>
#include <exception>

#include "platform/api/CommandParameterRecord.h"
#include "platform/api/HostApi.h"
#include "platform/api/MenuRecords.h"
#include "platform/api/ModuleDataRecords.h"
#include "platform/gsroot/BM.h"
#include "sim/host/session/SimHost.h"

namespace sim {

namespace {

// The host that answers, after logging the call; null (with the error in answer) when there is
// none or the entry is made to fail.
SimHost* Enter(const char* entry, const std::string& arguments, GSErrCode& answer)
{
	SimHost* host = SimHost::Current();
	if (host == nullptr) {
		answer = HostErrMissingFunction;
		return nullptr;
	}
	answer = host->Enter(entry, arguments);
	return answer == NoError ? host : nullptr;
}

std::string Pair(UInt32 code, UInt32 version)
{
	return FourCharText(code) + " " + std::to_string(version);
}

// Accepted calls are appended, so registering the same menu twice leaves two entries in the list.
GSErrCode RegisterMenu(Int16 menuId, Int16 promptId, Int32 position, Int32 flags)
{
	GSErrCode answer = NoError;
	SimHost* host = Enter("RegisterMenu",
						  std::to_string(menuId) + " " + std::to_string(promptId) + " " + std::to_string(position) +
							  " " + std::to_string(flags),
						  answer);
	if (host != nullptr)
		host->Store().Handlers().menus.push_back(RegisteredMenu{menuId, promptId, position, flags});
	return answer;
}

GSErrCode InstallMenuHandler(Int16 menuId, MenuHandler handler)
{
	GSErrCode answer = NoError;
	SimHost* host = Enter("InstallMenuHandler", std::to_string(menuId), answer);
	if (host == nullptr)
		return answer;
	// The check comes after Enter, so a refused call still appears in the log and an armed failure
	// wins over HostErrBadParameters.
	if (handler == nullptr)
		return HostErrBadParameters;
	// A later install for the same menu replaces the earlier handler.
	host->Store().Handlers().menuHandlers[menuId] = handler;
	return NoError;
}

// Only notes the registration; CallCommand looks in commandHandlers alone, so a command can be
// called without having been registered here.
GSErrCode RegisterCommand(UInt32 code, UInt32 version)
{
	GSErrCode answer = NoError;
	SimHost* host = Enter("RegisterCommand", Pair(code, version), answer);
	if (host != nullptr)
		host->Store().Handlers().commands.emplace_back(code, version);
	return answer;
}

GSErrCode InstallCommandHandler(UInt32 code, UInt32 version, CommandHandler handler)
{
	GSErrCode answer = NoError;
	SimHost* host = Enter("InstallCommandHandler", Pair(code, version), answer);
	if (host == nullptr)
		return answer;
	if (handler == nullptr)
		return HostErrBadParameters;
	// The key is code and version together, so two versions of one command keep separate handlers.
	host->Store().Handlers().commandHandlers[{code, version}] = handler;
	return NoError;
}

GSErrCode CallAddonCommand(const ModuleIdRecord* module, UInt32 code, UInt32 version, GSHandle parameters,
						   void* result, bool silent)
{
	GSErrCode answer = NoError;
	// Built before the null check below, so a call without a module is logged as "-" and then
	// refused.
	const std::string moduleText =
		module != nullptr ? std::to_string(module->developerId) + " " + std::to_string(module->localId) : "-";
	SimHost* host = Enter("CallAddonCommand", moduleText + " " + Pair(code, version), answer);
	if (host == nullptr)
		return answer;
	if (module == nullptr || !host->Store().Handlers().KnowsModule(module->developerId, module->localId))
		return HostErrBadParameters;
	// The callee learns the command from the list the host hands it: the caller's parameters
	// followed by "command_id" and "command_version".
	HostServices& services = host->Store().Services();
	// A copy of the caller's parameters, so the two words added below do not end up in the
	// caller's own stored list.
	std::vector<HostCommandParameter> list;
	// A parameter handle carries just the 8-byte id under which commandLists keeps the list. A
	// null or dead handle, one of another size or an unknown id counts as no parameters and is not
	// an error.
	if (parameters != nullptr && BMTest::IsLiveHandle(parameters) &&
		BMGetHandleSize(parameters) == static_cast<GSSize>(sizeof(Int64))) {
		Int64 id = 0;
		std::memcpy(&id, *parameters, sizeof id);
		auto found = services.commandLists.find(id);
		if (found != services.commandLists.end())
			for (const auto& parameter : found->second)
				list.push_back(*parameter);
	}
	for (const auto& word : {std::make_pair("command_id", code), std::make_pair("command_version", version)}) {
		HostCommandParameter parameter;
		parameter.valueKind = CommandValueInteger;
		parameter.name = word.first;
		parameter.intValue = static_cast<Int32>(word.second);
		list.push_back(parameter);
	}
	GSHandle handed = services.NewCommandList(list);
	if (handed == nullptr)
		return BMErrMemoryFull;
	// The id is read out now because the list made for this call is erased by it afterwards.
	Int64 handedId = 0;
	std::memcpy(&handedId, *handed, sizeof handedId);
	answer = HostDrivers(*host).CallCommand(code, version, handed, result, silent);
	// The list and its handle live only for the call; a callee that wants a parameter later must
	// copy it.
	services.commandLists.erase(handedId);
	BMKillHandle(&handed);
	return answer;
}

GSErrCode RegisterModuleData()
{
	GSErrCode answer = NoError;
	SimHost* host = Enter("RegisterModuleData", std::string(), answer);
	if (host != nullptr)
		++host->Store().Handlers().moduleDataRegistrations;
	return answer;
}

GSErrCode InstallModuleDataMergeHandler(ModuleDataMergeHandler handler)
{
	GSErrCode answer = NoError;
	SimHost* host = Enter("InstallModuleDataMergeHandler", std::string(), answer);
	if (host == nullptr)
		return answer;
	if (handler == nullptr)
		return HostErrBadParameters;
	host->Store().Handlers().mergeHandler = handler;
	return NoError;
}

GSErrCode InstallProjectNotificationHandler(UInt32 mask, ProjectNotificationHandler handler)
{
	GSErrCode answer = NoError;
	char maskText[16];
	// "0x", eight digits and the terminator take 11 of the 16 bytes.
	std::snprintf(maskText, sizeof maskText, "0x%08X", mask);
	SimHost* host = Enter("InstallProjectNotificationHandler", maskText, answer);
	if (host == nullptr)
		return answer;
	if (handler == nullptr)
		return HostErrBadParameters;
	// Handler and mask are replaced together, so NotifyProject always tests a notification against
	// the mask its handler was installed with.
	host->Store().Handlers().projectHandler = handler;
	host->Store().Handlers().projectMask = mask;
	return NoError;
}

GSErrCode CatchNewElements(const ToolBoxItemRecord* item, ElementHandler handler)
{
	GSErrCode answer = NoError;
	const std::string itemText =
		item != nullptr ? std::to_string(item->typeID) + " " + std::to_string(item->variation) : "-";
	SimHost* host = Enter("CatchNewElements", itemText, answer);
	if (host == nullptr)
		return answer;
	if (item == nullptr || handler == nullptr)
		return HostErrBadParameters;
	// Appended without looking for an earlier entry, so catching the same type and variation twice
	// leaves two entries.
	host->Store().Handlers().caughtTypes.push_back(CaughtElementType{item->typeID, item->variation, handler});
	return NoError;
}

GSErrCode InstallElementObserver(ElementHandler handler)
{
	GSErrCode answer = NoError;
	SimHost* host = Enter("InstallElementObserver", std::string(), answer);
	if (host == nullptr)
		return answer;
	if (handler == nullptr)
		return HostErrBadParameters;
	host->Store().Handlers().elementObserver = handler;
	return NoError;
}

GSErrCode RegisterExtra()
{
	GSErrCode answer = NoError;
	SimHost* host = Enter("RegisterExtra", std::string(), answer);
	if (host != nullptr)
		++host->Store().Handlers().extraRegistrations;
	return answer;
}

GSErrCode SetEntryFlag(bool value)
{
	GSErrCode answer = NoError;
	SimHost* host = Enter("SetEntryFlag", value ? "1" : "0", answer);
	if (host != nullptr) {
		host->Store().Handlers().entryFlag = value;
		// Counted apart from the value, so repeated calls with the same value can still be told
		// from a single one.
		++host->Store().Handlers().entryFlagCalls;
	}
	return answer;
}

// A host-owned handle holding the text; null for an empty one.
GSHandle HandleOf(const std::string& text)
{
	if (text.empty())
		return nullptr;
	GSHandle handle = nullptr;
	// The caller owns the new handle and must kill it. A failed allocation gives null just as an
	// empty text does, so callers cannot tell the two apart.
	if (BMPtrToHandle(text.data(), &handle, static_cast<GSSize>(text.size())) != NoError)
		return nullptr;
	return handle;
}

// The record only borrows the handle: whoever made it frees it once the record is no longer used.
// The version and sign are the same for any text.
ModuleDataRecord RecordOf(GSHandle handle)
{
	ModuleDataRecord record;
	std::memset(&record, 0, sizeof record);
	record.dataVersion = 1;
	record.platformSign = 22359;
	record.dataHandle = handle;
	return record;
}

}  // namespace

// Sets just these entries and leaves the other fields of the table as they were.
void FillHandlerEntries(HostFunctionTable& table)
{
	table.RegisterMenu = &RegisterMenu;
	table.InstallMenuHandler = &InstallMenuHandler;
	table.RegisterCommand = &RegisterCommand;
	table.InstallCommandHandler = &InstallCommandHandler;
	table.CallAddonCommand = &CallAddonCommand;
	table.RegisterModuleData = &RegisterModuleData;
	table.InstallModuleDataMergeHandler = &InstallModuleDataMergeHandler;
	table.InstallProjectNotificationHandler = &InstallProjectNotificationHandler;
	table.CatchNewElements = &CatchNewElements;
	table.InstallElementObserver = &InstallElementObserver;
	table.RegisterExtra = &RegisterExtra;
	table.SetEntryFlag = &SetEntryFlag;
}

// Hands the answer back unchanged, so a driver can end with it. What Enter returns is dropped and
// cannot alter the handler's answer.
GSErrCode HostDrivers::Log(const std::string& call, GSErrCode answer)
{
	host.Enter("Driver", call + " -> " + std::to_string(answer));
	return answer;
}

// Runs a handler call, turning an escaping exception into Threw with its own log line.
template <typename Call>
static GSErrCode Guarded(SimHost& host, const std::string& call, Call&& run, bool& threw)
{
	threw = false;
	try {
		return run();
	} catch (const std::exception& error) {
		host.Enter("Driver", call + " threw " + error.what());
	} catch (...) {
		host.Enter("Driver", call + " threw");
	}
	// The flag is needed because a handler may itself return 2, the value of Threw; the drivers
	// use it to avoid logging a throw a second time as an ordinary answer.
	threw = true;
	return HostDrivers::Threw;
}

GSErrCode HostDrivers::NotifyProject(UInt32 notification)
{
	const std::string call = "PRJT " + std::to_string(notification);
	const HandlerTable& handlers = host.Store().Handlers();
	// All bits of the notification must be in the mask. With mask 0x6, notification 0x2 is
	// delivered, but 0x3 is not, as 0x3 & 0x6 gives 0x2. Zero would pass this test with any mask,
	// so it is refused on its own.
	if (handlers.projectHandler == nullptr || notification == 0 || (notification & handlers.projectMask) != notification)
		return NotDelivered;
	const ProjectNotificationHandler handler = handlers.projectHandler;
	bool threw = false;
	const GSErrCode answer = Guarded(host, call, [&] { return handler(notification); }, threw);
	return threw ? answer : Log(call, answer);
}

GSErrCode HostDrivers::ChooseMenu(Int16 menuId, Int32 itemIndex)
{
	const std::string call = "MENU " + std::to_string(menuId) + " " + std::to_string(itemIndex);
	const HandlerTable& handlers = host.Store().Handlers();
	auto found = handlers.menuHandlers.find(menuId);
	if (found == handlers.menuHandlers.end())
		return NotDelivered;
	// Copied out of the table before the call, since the handler may call InstallMenuHandler and
	// replace the entry.
	const MenuHandler handler = found->second;
	MenuParamsRecord params;
	// Cleared first, so the fields not set below reach the handler as zero.
	std::memset(&params, 0, sizeof params);
	params.menuId = menuId;
	params.itemIndex = itemIndex;
	bool threw = false;
	const GSErrCode answer = Guarded(host, call, [&] { return handler(&params); }, threw);
	return threw ? answer : Log(call, answer);
}

GSErrCode HostDrivers::NotifyElement(Int32 kind, const ElementHeadRecord& head)
{
	const std::string call = "DBSE " + std::to_string(kind) + " " + std::to_string(head.typeID) + " " +
							 std::to_string(head.index);
	const ElementHandler handler = host.Store().Handlers().elementObserver;
	if (handler == nullptr)
		return NotDelivered;
	ElementNotifyRecord record;
	std::memset(&record, 0, sizeof record);
	record.kind = kind;
	record.head = head;
	bool threw = false;
	const GSErrCode answer = Guarded(host, call, [&] { return handler(&record); }, threw);
	return threw ? answer : Log(call, answer);
}

GSErrCode HostDrivers::CallCommand(UInt32 code, UInt32 version, GSHandle parameters, void* result, bool silent)
{
	const std::string call = "CMND " + Pair(code, version);
	const HandlerTable& handlers = host.Store().Handlers();
	auto found = handlers.commandHandlers.find({code, version});
	// Answers HostErrMissing where the other drivers answer NotDelivered, because CallAddonCommand
	// returns this value to its caller as the host's error. Nothing is logged here in that case.
	if (found == handlers.commandHandlers.end())
		return HostErrMissing;
	const CommandHandler handler = found->second;
	bool threw = false;
	const GSErrCode answer = Guarded(host, call, [&] { return handler(parameters, result, silent); }, threw);
	return threw ? answer : Log(call, answer);
}

GSErrCode HostDrivers::MergeModuleData(Int32 mergeMode, const std::string& current, const std::string& incoming,
									   std::string& merged)
{
	// Cleared before the first return, so a caller never finds an earlier merge's bytes in it.
	merged.clear();
	const std::string call = "MDAT " + std::to_string(mergeMode);
	const ModuleDataMergeHandler handler = host.Store().Handlers().mergeHandler;
	if (handler == nullptr)
		return NotDelivered;
	GSHandle currentHandle = HandleOf(current);
	GSHandle incomingHandle = HandleOf(incoming);
	const ModuleDataRecord currentRecord = RecordOf(currentHandle);
	const ModuleDataRecord incomingRecord = RecordOf(incomingHandle);
	ModuleDataRecord destination;
	std::memset(&destination, 0, sizeof destination);
	bool threw = false;
	const GSErrCode answer = Guarded(
		host, call, [&] { return handler(mergeMode, "", &currentRecord, &incomingRecord, &destination); }, threw);
	// The sources are freed before the destination is read, so the handler has to put a handle of
	// its own there and not pass on one of the two it was given.
	BMKillHandle(&currentHandle);
	BMKillHandle(&incomingHandle);
	// Runs after a throw too, so a handle the handler had already set is still freed, and merged
	// may hold bytes although the answer is Threw.
	if (destination.dataHandle != nullptr) {
		const GSSize size = BMGetHandleSize(destination.dataHandle);
		// An empty handle leaves merged empty but is still freed below.
		if (size > 0)
			merged.assign(*destination.dataHandle, static_cast<std::size_t>(size));
		BMKillHandle(&destination.dataHandle);
	}
	return threw ? answer : Log(call, answer);
}

}  // namespace sim
