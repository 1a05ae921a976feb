/*
 * Implements the host's function-table entries on top of one shared store, so that calls made one
 * after another see each other's effects on menus, undo steps, module data, databases and command
 * parameter lists. A call passes through EnterCall first, which finds the host, logs the line and
 * can return an armed failure; progress and input selectors branch off before that. Entries that
 * take a selector then offer it to the neighbouring Host modules and handle what those leave over.
 * A selector that nobody takes ends in HostErrBadParameters. HostServicesEnvironment works the
 * same way, but on a host its caller has already resolved.
 */
#include "sim/host/HostServices.h"
#include "sim/host/HostModel3D.h"

#include "sim/host/HostCurtainWalls.h"

#include "sim/host/HostAttributes.h"

#include "sim/host/HostParameters.h"

#include <algorithm>
#include <cstring>

#include "platform/api/CommandParameterRecord.h"
#include "platform/api/DatabaseInfoRecord.h"
#include "platform/api/HostApi.h"
#include "platform/api/MenuRecords.h"
#include "platform/api/ModuleDataRecords.h"
#include "platform/api/ProjectInfoRecord.h"
#include "platform/api/ProjectRecords.h"
#include "platform/api/LabelRecords.h"
#include "platform/api/TextRecords.h"
#include "platform/gsroot/BM.h"
#include "platform/io/Location.h"
#include "sim/host/HandlerTable.h"
#include "sim/host/HostDatabases.h"
#include "sim/host/HostElementChanges.h"
#include "sim/host/HostParameters.h"
#include "sim/host/HostElements.h"
#include "sim/host/HostRoofs.h"
#include "sim/host/HostInput.h"
#include "sim/host/HostLibrary.h"
#include "sim/host/HostProgress.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/session/SimHost.h"

namespace sim {

// The result and error go together: a non-null host means error is NoError, so callers test the
// pointer and return error unchanged.
SimHost* EnterCall(const char* entry, const std::string& arguments, GSErrCode& error)
{
	SimHost* host = SimHost::Current();
	if (host == nullptr) {
		error = HostErrMissingFunction;
		return nullptr;
	}
	error = host->Enter(entry, arguments);
	const auto& failures = host->Store().Services().callFailures;
	// An error from Enter takes precedence over an armed one. The lookup does not erase, so an
	// armed failure answers every matching call until it is taken out of the map.
	if (error == NoError && !failures.empty()) {
		// The key must match the armed line exactly: "Database" with "GDAT" gives "Database GDAT",
		// while an entry without arguments is its bare name with no trailing space.
		const std::string line = arguments.empty() ? std::string(entry) : std::string(entry) + " " + arguments;
		auto failure = failures.find(line);
		if (failure != failures.end())
			error = failure->second;
	}
	return error == NoError ? host : nullptr;
}

namespace {

HostServices& Services(SimHost& host)
{
	return host.Store().Services();
}

// Menus

HostMenuItem* FindMenuItem(HostStore& store, const MenuItemRecord* record)
{
	if (record == nullptr)
		return nullptr;
	// Menus are keyed by the signed 16-bit id, so a menuId of 40000 is looked up as -25536.
	// FindHostMenu turns it back into 40000 for the string list.
	HostMenu* menu = FindHostMenu(store, static_cast<Int16>(record->menuId));
	// Items count from 1, so index 0 and anything past the item count are refused before the
	// subtraction below could leave the vector.
	if (menu == nullptr || record->itemIndex < 1 || static_cast<std::size_t>(record->itemIndex) > menu->items.size())
		return nullptr;
	// The pointer leads into the stored menu, so what Interface writes through it is what the next
	// call reads.
	return &menu->items[static_cast<std::size_t>(record->itemIndex) - 1];
}

// The leading space is part of the result, so a null record adds nothing and the log line ends at
// the selector; menu 32500, item 1 gives "GMIF 32500 1".
std::string MenuArguments(const void* record)
{
	const auto* item = static_cast<const MenuItemRecord*>(record);
	return item == nullptr ? std::string() : " " + std::to_string(item->menuId) + " " + std::to_string(item->itemIndex);
}

GSErrCode Interface(UInt32 selector, void* record, void* second)
{
	// These two groups return before EnterCall below, so this function neither logs them nor
	// checks them against armed failures.
	if (IsProgressSelector(selector))
		return ProgressInterface(selector, record, second);
	if (IsInputSelector(selector))
		return InputInterface(selector, record, second);
	GSErrCode error = NoError;
	// With these two selectors the record is not read as a MenuItemRecord, so the log line carries
	// the selector alone.
	const bool elements = selector == FourCharCode("SETD") || selector == FourCharCode("OBJS");
	SimHost* host = EnterCall("Interface", FourCharText(selector) + (elements ? std::string() : MenuArguments(record)), error);
	if (host == nullptr)
		return error;
	// A true result means the selector was taken and error holds its answer, which may itself be a
	// failure. False passes the call on to the next candidate.
	if (HostElementsInterface(*host, selector, record, error))
		return error;
	if (HostRoofsInterface(*host, selector, record, error))
		return error;
	// Whatever is left is treated as a menu call, so the item is resolved before the selector is
	// looked at.
	HostMenuItem* item = FindMenuItem(host->Store(), static_cast<const MenuItemRecord*>(record));
	if (item == nullptr || second == nullptr)
		return HostErrBadParameters;
	if (selector == FourCharCode("GMIF")) {
		*static_cast<UInt32*>(second) = item->flags;
		return NoError;
	}
	if (selector == FourCharCode("SMIF")) {
		item->flags = *static_cast<const UInt32*>(second);
		return NoError;
	}
	if (selector == FourCharCode("SMIT")) {
		// The text is copied into the item's own string, so the caller's buffer need not outlive
		// the call.
		item->text = static_cast<const char*>(second);
		return NoError;
	}
	return HostErrBadParameters;
}

// Undo steps

GSErrCode OpenUndoableStep(const char* name)
{
	GSErrCode error = NoError;
	// The name is checked only after this, so a refused attempt still appears in the log, a null
	// name as an empty one.
	SimHost* host = EnterCall("OpenUndoableStep", name != nullptr ? name : "", error);
	if (host == nullptr)
		return error;
	HostUndoSteps& undo = Services(*host).undo;
	// Steps do not nest: a second open is refused and leaves the first one's name in place.
	if (undo.open || name == nullptr)
		return HostErrBadParameters;
	undo.open = true;
	undo.openName = name;
	return NoError;
}

GSErrCode CloseUndoableStep()
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("CloseUndoableStep", std::string(), error);
	if (host == nullptr)
		return error;
	HostUndoSteps& undo = Services(*host).undo;
	if (!undo.open)
		return HostErrBadParameters;
	// The name goes into the closed list before it is cleared; a close without an open step has
	// already returned and adds nothing.
	undo.closed.push_back(undo.openName);
	undo.open = false;
	undo.openName.clear();
	return NoError;
}

// Module data

GSErrCode StoreModuleData(const char* name, const ModuleDataRecord* record)
{
	// A null name is stored under the empty key, and GetModuleData maps it the same way, so the
	// two calls agree.
	const std::string key = name != nullptr ? name : "";
	GSErrCode error = NoError;
	SimHost* host = EnterCall("StoreModuleData", key, error);
	if (host == nullptr)
		return error;
	if (record == nullptr)
		return HostErrBadParameters;
	// The entry is built aside and stored last, so a refused handle leaves data kept earlier under
	// this name untouched.
	HostModuleData data;
	data.dataVersion = record->dataVersion;
	data.platformSign = record->platformSign;
	if (record->dataHandle != nullptr) {
		if (!BMTest::IsLiveHandle(record->dataHandle))
			return HostErrBadParameters;
		// This flag tells a handle of zero bytes from no handle at all; the byte string is empty
		// in both cases.
		data.hasHandle = true;
		data.bytes.assign(*record->dataHandle, static_cast<std::size_t>(BMGetHandleSize(record->dataHandle)));
	}
	Services(*host).moduleData[key] = std::move(data);
	return NoError;
}

GSErrCode GetModuleData(const char* name, ModuleDataRecord* record)
{
	const std::string key = name != nullptr ? name : "";
	GSErrCode error = NoError;
	SimHost* host = EnterCall("GetModuleData", key, error);
	if (host == nullptr)
		return error;
	if (record == nullptr)
		return HostErrBadParameters;
	auto found = Services(*host).moduleData.find(key);
	if (found == Services(*host).moduleData.end())
		return HostErrMissing;
	// The new handle is made before the record is touched, so when memory runs out the caller's
	// record still holds its old values.
	GSHandle handle = nullptr;
	if (found->second.hasHandle) {
		const std::string& bytes = found->second.bytes;
		if (BMPtrToHandle(bytes.data(), &handle, static_cast<GSSize>(bytes.size())) != NoError)
			return BMErrMemoryFull;
	}
	*record = ModuleDataRecord{};
	record->dataVersion = found->second.dataVersion;
	record->platformSign = found->second.platformSign;
	// The caller receives a handle of its own with a copy of the bytes, so changing or killing it
	// does not affect the stored data.
	record->dataHandle = handle;
	return NoError;
}

// Databases and project files

void FillDatabase(DatabaseInfoRecord& record, const HostDatabase& database)
{
	// Clearing first leaves the fields that are not set below at their initial values instead of
	// what the caller had in them.
	record = DatabaseInfoRecord{};
	record.typeID = database.type;
	record.databaseUnId.index = database.index;
	record.databaseUnId.id = database.id;
}

// The listed database the record names; the plan and the model whatever their ids.
const HostDatabaseEntry* FindDatabase(const HostServices& services, const DatabaseInfoRecord& record)
{
	return services.FindDatabase(record.typeID, record.databaseUnId.index, record.databaseUnId.id);
}

GSErrCode Database(UInt32 selector, void* record, void* second)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("Database", FourCharText(selector), error);
	if (host == nullptr)
		return error;
	// The element and database modules see the selector before the record is checked for null
	// here, so they decide for themselves what a null record means.
	if (HostElementsDatabase(*host, selector, record, second, error))
		return error;
	if (HostDatabasesDatabase(*host, selector, record, second, error))
		return error;
	HostServices& services = Services(*host);
	auto* info = static_cast<DatabaseInfoRecord*>(record);
	if (info == nullptr)
		return HostErrBadParameters;
	if (selector == FourCharCode("GDAT") || selector == FourCharCode("GWIN")) {
		const HostDatabase& database = selector == FourCharCode("GDAT") ? services.currentDatabase : services.currentWindow;
		// Type 0 marks "no database": it is the default of HostDatabase, so a reset current
		// database or window answers HostErrMissing.
		if (database.type == 0)
			return HostErrMissing;
		FillDatabase(*info, database);
		return NoError;
	}
	if (selector == FourCharCode("CDAT")) {
		const HostDatabaseEntry* database = FindDatabase(services, *info);
		if (database == nullptr)
			return HostErrBadParameters;
		// The entry is cut down to its identity here, because currentDatabase holds just type,
		// index and id. Title, scale and the rest stay in the listed entry and must be looked up
		// again.
		services.currentDatabase = *database;
		return NoError;
	}
	return HostErrBadParameters;
}

GSErrCode Automation(UInt32 selector, void* record, void* second)
{
	(void)second;
	GSErrCode error = NoError;
	// A zoom shows its box in the log.
	std::string arguments = FourCharText(selector);
	// The box has to be added before EnterCall, which uses the finished text both for the log and
	// for matching armed failures.
	if (selector == FourCharCode("ZOOM") && record != nullptr)
		arguments += " " + BoxText(*static_cast<const HostBox2D*>(record));
	SimHost* host = EnterCall("Automation", arguments, error);
	if (host == nullptr)
		return error;
	if (HostDatabasesAutomation(*host, selector, record, error))
		return error;
	if (HostLibraryListAutomation(*host, selector, record, error))
		return error;
	HostServices& services = Services(*host);
	HostPreferences& preferences = host->Store().Preferences();
	if (selector == FourCharCode("CHWD")) {
		const auto* info = static_cast<const DatabaseInfoRecord*>(record);
		const HostDatabaseEntry* database = info != nullptr ? FindDatabase(services, *info) : nullptr;
		if (database == nullptr)
			return HostErrBadParameters;
		// CHWD moves the current database and the window together, whereas CDAT in Database moves
		// the database and leaves the window where it was.
		services.currentDatabase = *database;
		services.currentWindow = *database;
		return NoError;
	}
	if (selector == FourCharCode("OPEN")) {
		const auto* open = static_cast<const OpenProjectRecord*>(record);
		if (open == nullptr || open->file == nullptr || open->file->IsEmpty())
			return HostErrBadParameters;
		// The list grows with each successful OPEN, repeated paths included, while the preferences
		// hold just the latest project.
		services.openedFiles.push_back(open->file->GetPathText());
		preferences.projectOpen = true;
		preferences.projectPath = open->file->GetPathText();
		return NoError;
	}
	if (selector == FourCharCode("SAVE")) {
		// The order decides the answer: with no project open the result is HostErrNoOpenProject
		// even if the path is empty too, and HostErrMissing is left for an open project without a
		// path.
		if (!preferences.projectOpen)
			return HostErrNoOpenProject;
		if (preferences.projectPath.empty())
			return HostErrMissing;
		// Saving is just counted here; this branch writes no file.
		++services.saves;
		return NoError;
	}
	return HostErrBadParameters;
}

GSErrCode Tool(GSHandle heads, Int32 count, UInt32 selector, void* parameter)
{
	(void)parameter;
	GSErrCode error = NoError;
	SimHost* host = EnterCall("Tool", FourCharText(selector) + " " + std::to_string(count), error);
	if (host == nullptr)
		return error;
	if (selector == FourCharCode("SUSP")) {
		// This is a toggle, not a setter: two SUSP calls in a row restore the first state. ISSG in
		// HostServicesEnvironment reads the same flag.
		Services(*host).suspendGroups = !Services(*host).suspendGroups;
		return NoError;
	}
	// The separate flag is needed because an error code alone could not tell a tool that ran and
	// failed from a selector the element module does not know.
	bool handled = false;
	const GSErrCode toolError = HostElementTool(*host, heads, count, selector, handled);
	if (handled)
		return toolError;
	return HostErrBadParameters;
}

// Command parameter lists

using CommandList = std::vector<std::unique_ptr<HostCommandParameter>>;

// Resolves a list handle to its list. The handle's block holds just an Int64 id, and the
// parameters themselves live in the services' map.
CommandList* FindCommandList(HostServices& services, GSHandle list)
{
	// The order matters: liveness is established before the size is asked, and the size before the
	// eight id bytes are copied out.
	if (list == nullptr || !BMTest::IsLiveHandle(list) || BMGetHandleSize(list) != static_cast<GSSize>(sizeof(Int64)))
		return nullptr;
	Int64 id = 0;
	std::memcpy(&id, *list, sizeof id);
	auto found = services.commandLists.find(id);
	// A live handle of the right size still gives null when its id is not in the map, as with an
	// unrelated eight-byte handle.
	return found == services.commandLists.end() ? nullptr : &found->second;
}

GSHandle NewCommandListHandle(HostServices& services)
{
	GSHandle handle = BMAllocateHandle(static_cast<GSSize>(sizeof(Int64)), 0, 0);
	if (handle == nullptr)
		return nullptr;
	// The id is taken after the allocation succeeded, so a failed call uses none up. Ids count up
	// and are not given back by FCLP, so a leftover copy of a freed id does not match a newer
	// list.
	const Int64 id = services.nextCommandList++;
	std::memcpy(*handle, &id, sizeof id);
	// Indexing the map creates the empty list, which is what makes FindCommandList accept the new
	// handle.
	services.commandLists[id];
	return handle;
}

GSErrCode Goodies(UInt32 selector, void* first, void* second)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("Goodies", FourCharText(selector), error);
	if (host == nullptr)
		return error;
	if (HostElementsGoodies(*host, selector, first, second, error))
		return error;
	if (HostParameterGoodies(*host, selector, first, error))
		return error;
	if (HostLibraryGoodies(*host, selector, first, second, error))
		return error;
	HostServices& services = Services(*host);
	// ICLP and FCLP take the address of a handle in first, because they set it or dispose of it.
	if (selector == FourCharCode("ICLP")) {
		auto* out = static_cast<GSHandle*>(first);
		if (out == nullptr)
			return HostErrBadParameters;
		*out = NewCommandListHandle(services);
		return *out != nullptr ? NoError : BMErrMemoryFull;
	}
	if (selector == FourCharCode("FCLP")) {
		auto* holder = static_cast<GSHandle*>(first);
		// The handle is resolved before its bytes are read below, so a null, dead or foreign one
		// is refused without being dereferenced here.
		if (holder == nullptr || FindCommandList(services, *holder) == nullptr)
			return HostErrBadParameters;
		Int64 id = 0;
		std::memcpy(&id, **holder, sizeof id);
		// The list goes together with its handle, and with it the strings that GCLP handed out
		// pointers to.
		services.commandLists.erase(id);
		BMKillHandle(holder);
		return NoError;
	}
	// From here on first is the list handle itself, not its address. An unknown selector fails
	// with the same error whether or not the list is valid.
	CommandList* list = FindCommandList(services, static_cast<GSHandle>(first));
	if (list == nullptr || second == nullptr)
		return HostErrBadParameters;
	if (selector == FourCharCode("NCLP")) {
		*static_cast<Int32*>(second) = static_cast<Int32>(list->size());
		return NoError;
	}
	auto* record = static_cast<CommandParameterRecord*>(second);
	if (selector == FourCharCode("ACLP")) {
		// The two constants are used as the ends of a range, so a kind added outside them would be
		// refused until this test is widened.
		if (record->valueKind < CommandValueText || record->valueKind > CommandValueReal)
			return HostErrBadParameters;
		std::unique_ptr<HostCommandParameter> parameter(new HostCommandParameter);
		parameter->valueKind = record->valueKind;
		parameter->name = record->name != nullptr ? record->name : "";
		parameter->flags = record->flags;
		parameter->intValue = record->intValue;
		parameter->realValue = record->realValue;
		// A null text leaves the parameter's text empty, whatever its kind, since constructing a
		// string from null is not allowed.
		if (record->textValue != nullptr)
			parameter->text = record->textValue;
		list->push_back(std::move(parameter));
		return NoError;
	}
	if (selector == FourCharCode("GCLP")) {
		if (record->index < 1 || static_cast<std::size_t>(record->index) > list->size())
			return HostErrBadParameters;
		HostCommandParameter& parameter = *(*list)[static_cast<std::size_t>(record->index) - 1];
		// The requested index is saved because resetting the record would wipe it, and it is put
		// back afterwards.
		const Int32 index = record->index;
		*record = CommandParameterRecord{};
		record->index = index;
		record->valueKind = parameter.valueKind;
		// The record points into the stored parameter, so the caller must not free it. Parameters
		// are held by unique_ptr, so a later ACLP that makes the vector grow does not move them;
		// FCLP ends their life.
		record->name = &parameter.name[0];
		record->flags = parameter.flags;
		record->intValue = parameter.intValue;
		record->realValue = parameter.realValue;
		// Only text parameters hand out a text pointer; for the other kinds it is null even if
		// ACLP was given a text.
		record->textValue = parameter.valueKind == CommandValueText ? &parameter.text[0] : nullptr;
		return NoError;
	}
	return HostErrBadParameters;
}

// Environment

GSErrCode SharingInfo(const HostStore& store, void* record)
{
	auto* info = static_cast<SharingInfoRecord*>(record);
	if (info == nullptr)
		return HostErrBadParameters;
	const HostPreferences& preferences = store.Preferences();
	// The open test comes first, so a closed project answers HostErrNoOpenProject even when it is
	// marked as shared.
	if (!preferences.projectOpen)
		return HostErrNoOpenProject;
	if (!preferences.sharedProject)
		return HostErrMissing;
	const HostServices& services = store.Services();
	const std::size_t count = services.teamworkUsers.size();
	GSHandle users = BMAllocateHandle(static_cast<GSSize>(count * sizeof(TeamworkUserRecord)), BMFlagClear, 0);
	if (users == nullptr)
		return BMErrMemoryFull;
	for (std::size_t i = 0; i < count; ++i) {
		// Each entry starts out zeroed, so a name shorter than the field is followed by zeros.
		TeamworkUserRecord entry{};
		entry.userId = services.teamworkUsers[i].id;
		const std::u16string& name = services.teamworkUsers[i].name;
		// A name that fills the field has no terminator.
		const std::size_t units = std::min(name.size(), sizeof entry.name / sizeof entry.name[0]);
		std::copy(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(units), entry.name);
		std::memcpy(*users + i * sizeof entry, &entry, sizeof entry);
	}
	*info = SharingInfoRecord{};
	info->userCount = services.overrideUserCount ? services.reportedUserCount : static_cast<Int32>(count);
	info->users = users;
	return NoError;
}

// Lays the note texts out at their byte offsets in the record, cutting each one so that it cannot
// run into the next.
GSErrCode ProjectNotes(const HostServices& services, void* record)
{
	auto* notes = static_cast<ProjectNotesRecord*>(record);
	if (notes == nullptr)
		return HostErrBadParameters;
	// Zeroing the whole record supplies the terminators, since the copies below leave them out,
	// and blanks fields without a note.
	std::memset(notes->bytes, 0, sizeof notes->bytes);
	// The map is ordered by offset, so the following entry is also the next field in the record.
	for (auto entry = services.projectNotes.begin(); entry != services.projectNotes.end(); ++entry) {
		if (entry->first < 0 || entry->first >= static_cast<Int32>(sizeof notes->bytes))
			continue;
		// Up to the next field (or the record's end), terminator included.
		auto next = std::next(entry);
		const Int32 end = next != services.projectNotes.end() ? std::min<Int32>(next->first, sizeof notes->bytes)
															   : static_cast<Int32>(sizeof notes->bytes);
		const std::size_t room = static_cast<std::size_t>(end - entry->first);
		if (room == 0)
			continue;
		// One byte is kept for the terminator: with notes at offsets 0 and 256, a 300-byte first
		// text has room for 256, so 255 bytes are copied and byte 255 stays zero.
		const std::size_t bytes = std::min(entry->second.size(), room - 1);
		std::memcpy(notes->bytes + entry->first, entry->second.data(), bytes);
	}
	return NoError;
}

}  // namespace

HostMenu* FindHostMenu(HostStore& store, Int16 menuId)
{
	HostServices& services = store.Services();
	// A menu built earlier is returned as it stands, so flags and texts changed through SMIF and
	// SMIT survive; the string lists are not read again.
	auto known = services.menus.find(menuId);
	if (known != services.menus.end())
		return &known->second;
	const RegisteredMenu* registered = nullptr;
	// The loop does not stop at a match, so when an id is registered twice the later registration
	// counts.
	for (const RegisteredMenu& menu : store.Handlers().menus) {
		if (menu.menuId == menuId)
			registered = &menu;
	}
	if (registered == nullptr)
		return nullptr;
	// The lists are the add-on's, whatever module is active.
	const GSResModule module = store.AddonModule();
	// Going through UInt16 undoes the sign: a menuId of -25536 asks for list 40000, where a plain
	// widening would ask for a negative id.
	const Int32 listId = static_cast<UInt16>(menuId);
	const std::string* title = store.FindString(module, listId, 1);
	// Nothing is stored on this path, so a later call tries again and succeeds once the list can
	// be found.
	if (title == nullptr)
		return nullptr;
	HostMenu menu;
	menu.menuId = menuId;
	menu.promptId = registered->promptId;
	menu.position = registered->position;
	menu.flags = registered->flags;
	menu.title = *title;
	// String n becomes items[n - 2], because string 1 is the title. The first missing string ends
	// the menu, so a gap in the list hides everything after it.
	for (Int32 n = 2;; ++n) {
		const std::string* text = store.FindString(module, listId, n);
		if (text == nullptr)
			break;
		HostMenuItem item;
		item.text = *text;
		// The prompt list starts with the title too, so its strings line up with the menu's.
		const std::string* prompt = store.FindString(module, static_cast<UInt16>(registered->promptId), n);
		if (prompt != nullptr)
			item.prompt = *prompt;
		menu.items.push_back(item);
	}
	// The map keeps its nodes in place, so this pointer stays valid while other menus are added.
	return &(services.menus[menuId] = std::move(menu));
}

GSHandle HostServices::NewCommandList(const std::vector<HostCommandParameter>& parameters)
{
	GSHandle handle = NewCommandListHandle(*this);
	if (handle == nullptr)
		return nullptr;
	// The id is read back from the new handle to reach the empty list that NewCommandListHandle
	// registered under it.
	Int64 id = 0;
	std::memcpy(&id, *handle, sizeof id);
	// Each parameter is copied, so the caller's vector may change or go away afterwards.
	for (const HostCommandParameter& parameter : parameters)
		commandLists[id].emplace_back(new HostCommandParameter(parameter));
	return handle;
}

void InstallHostServices(HostFunctionTable& table)
{
	// Just the entries named here are set; the others in the table keep what they had.
	table.Interface = &Interface;
	table.Automation = &Automation;
	table.Database = &Database;
	table.Goodies = &Goodies;
	table.Tool = &Tool;
	table.OpenUndoableStep = &OpenUndoableStep;
	table.CloseUndoableStep = &CloseUndoableStep;
	table.StoreModuleData = &StoreModuleData;
	table.GetModuleData = &GetModuleData;
}

GSErrCode HostServicesEnvironment(SimHost& host, UInt32 selector, void* record, void* second)
{
	// One error variable serves all four modules in turn, because it is returned only when a
	// module reports that it took the selector.
	GSErrCode elementsError = NoError;
	if (HostElementsEnvironment(host, selector, record, elementsError))
		return elementsError;
	if (HostDatabasesEnvironment(host, selector, record, second, elementsError))
		return elementsError;
	if (HostLibraryEnvironment(host, selector, record, elementsError))
		return elementsError;
	if (HostModel3DEnvironment(host, selector, record, elementsError))
		return elementsError;
	HostServices& services = host.Store().Services();
	if (selector == FourCharCode("GPLA")) {
		auto* place = static_cast<PlaceRecord*>(record);
		if (place == nullptr)
			return HostErrBadParameters;
		*place = PlaceRecord{};
		place->longitude = services.place.longitude;
		place->latitude = services.place.latitude;
		place->altitude = services.place.altitude;
		place->northAngle = services.place.northAngle;
		place->timeZone = services.place.timeZone;
		return NoError;
	}
	if (selector == FourCharCode("GPRN"))
		return ProjectNotes(services, record);
	if (selector == FourCharCode("SHAR"))
		return SharingInfo(host.Store(), record);
	// Reads the flag that SUSP in Tool switches.
	if (selector == FourCharCode("ISSG")) {
		if (record == nullptr)
			return HostErrBadParameters;
		*static_cast<bool*>(record) = services.suspendGroups;
		return NoError;
	}
	if (selector == FourCharCode("GTBX") || selector == FourCharCode("STBX")) {
		auto* item = static_cast<ToolBoxItemRecord*>(record);
		if (item == nullptr)
			return HostErrBadParameters;
		// GTBX copies the stored record out and STBX copies the caller's in, whole in both
		// directions, so a caller wanting to change one field has to get the record first.
		if (selector == FourCharCode("GTBX"))
			*item = services.toolbox;
		else
			services.toolbox = *item;
		return NoError;
	}
	return HostErrBadParameters;
}

std::map<std::pair<UInt8, UInt32>, ElementRecord> HostServices::StandardToolDefaults()
{
	ElementRecord record;
	std::memset(&record, 0, sizeof record);
	// The typed reference is a view onto the same bytes, so the assignments below fill record
	// itself.
	auto& text = reinterpret_cast<TextElementRecord&>(record);
	text.head.typeID = 15;
	text.head.memoFlag = 1;
	text.pen = 1;
	text.font = 1;
	text.anchor = 6;
	text.size = 2.5;
	text.spacing = 2.5;
	std::map<std::pair<UInt8, UInt32>, ElementRecord> defaults;
	// The map takes a copy, which frees record for reuse by the label below.
	defaults[std::make_pair(static_cast<UInt8>(15), 0u)] = record;
	// Without this second clearing the label defaults would inherit bytes from the text settings.
	std::memset(&record, 0, sizeof record);
	auto& label = reinterpret_cast<LabelElementRecord&>(record);
	label.head.typeID = 16;
	label.head.memoFlag = 1;
	label.kind = FourCharCode("TEXT");
	label.pen = 1;
	label.font = 1;
	label.anchor = 6;
	label.size = 2.5;
	label.spacing = 2.5;
	label.linePen = 1;
	label.lineStyle = 1;
	label.arrow.arrowType = 1;
	label.arrow.pen = 1;
	label.arrow.size = 2.0;
	defaults[std::make_pair(static_cast<UInt8>(16), 0u)] = record;
	AddCurtainWallDefaults(defaults);
	return defaults;
}

const ElementRecord* HostServices::FindToolDefaults(UInt8 type, UInt32 variation) const
{
	// The exact variation wins. Asking for (16, 7) when just (16, 0) is stored gives the latter,
	// and a type with neither gives null.
	auto found = toolDefaults.find(std::make_pair(type, variation));
	if (found == toolDefaults.end())
		found = toolDefaults.find(std::make_pair(type, 0u));
	return found != toolDefaults.end() ? &found->second : nullptr;
}

}  // namespace sim
