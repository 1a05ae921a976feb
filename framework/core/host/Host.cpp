/*
 * Gathers the calls to the host behind one object. The project is created on first use, and the
 * database getters and setters forward to it. Undoable steps are guarded by a token, so that only
 * the code that opened a step closes it. Opening and saving a project leave their result in
 * lastError_, while the other operations report failure only through their return value. Strings
 * and resources are taken from the add-on's own module.
 */
#include "framework/core/host/Host.h"

#include <cstring>
#include <memory>

#include "framework/core/files/Directory.h"
#include "framework/core/files/File.h"
#include "framework/core/memory/Memory.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/drawings/Project.h"
#include "framework/model/drawings/Plan.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/HostApi.h"
#include "platform/api/MenuRecords.h"
#include "platform/api/ProjectRecords.h"
#include "platform/dg/ActiveWindow.h"
#include "platform/io/Location.h"
#include "platform/win/Clock.h"
#include "platform/win/Resources.h"

namespace morvanix {

Host theHost;

// The plain arrow tool (no element type).
const ToolboxItem Host::DefaultToolboxItem{};

namespace {

constexpr Int32 AddOnsParentFolderKind = 7;

// The bytes of one of the add-on's resources; false when it has none of that type and id.
bool FindAddonResource(UInt32 type, Int32 id, const char*& data, DWORD& size)
{
	// Resources are looked up by type name, so the packed type is unpacked with its highest byte
	// first: 0x4D444944 becomes "MDID". The fifth byte ends the string.
	const char typeText[5] = {static_cast<char>(type >> 24), static_cast<char>(type >> 16),
							  static_cast<char>(type >> 8), static_cast<char>(type), 0};
	const HMODULE module = zelwin::AddonModule();
	HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(id), typeText);
	if (resource == nullptr)
		return false;
	size = SizeofResource(module, resource);
	// The bytes belong to the loaded module: they are not to be freed, and they stay valid only
	// while the module is loaded.
	data = static_cast<const char*>(LockResource(::LoadResource(module, resource)));
	return data != nullptr;
}

}  // namespace

Host::Host() = default;

Host::~Host()
{
	delete project_;
}

// The returned project stays owned by this object. Callers must not delete it or use the pointer
// after DeleteProject.
Project* Host::GetProject()
{
	if (project_ == nullptr)
		project_ = new Project;
	return project_;
}

Drawing* Host::GetCurrentDatabase()
{
	return GetProject()->GetCurrentDatabase();
}

Drawing* Host::GetCurrentWindowDatabase()
{
	return GetProject()->GetCurrentWindow();
}

Navigator* Host::GetNavigator()
{
	return GetProject()->GetNavigator();
}

Drawing* Host::GetPlanDatabase()
{
	return GetProject()->GetPlan();
}

Specification* Host::GetSpecification()
{
	return GetProject()->GetSpecification();
}

Library* Host::GetLibrary()
{
	return GetProject()->GetLibrary();
}

Int16 Host::GetActiveWindow()
{
	return DGGetActiveWindow();
}

GSErrCode Host::SetMenuItemFlag(Int16 menuId, Int16 item, bool state)
{
	MenuItemRecord record{};
	record.menuId = menuId;
	record.itemIndex = item;
	UInt32 flags = 0;
	// The current flag word is read first so that changing the disabled bit keeps all the other
	// bits as the host had them.
	if (GSErrCode error = HostApi::Interface(FourCharCode("GMIF"), &record, &flags))
		return error;
	const bool enabled = (flags & MenuItemDisabledFlag) == 0;
	if (enabled == state)
		return NoError;
	flags = state ? (flags & ~MenuItemDisabledFlag) : (flags | MenuItemDisabledFlag);
	return HostApi::Interface(FourCharCode("SMIF"), &record, &flags);
}

GSErrCode Host::SetMenuItemText(Int16 menuId, Int16 item, const String& text)
{
	MenuItemRecord record{};
	record.menuId = menuId;
	record.itemIndex = item;
	return HostApi::Interface(FourCharCode("SMIT"), &record, const_cast<char*>(text.CStr()));
}

GSErrCode Host::GetLastError()
{
	return lastError_;
}

// Tokens start again at 1 after this, so a token must not be kept from one callback to the next:
// it could equal that of a newer step.
void Host::Reset()
{
	undoCounter_ = 0;
	openStep_ = 0;
	lastError_ = NoError;
	if (project_ != nullptr)
		project_->ReleaseCachedParts();
}

void Host::ReleaseProjectParts()
{
	if (project_ != nullptr)
		project_->ReleaseCachedParts();
}

void Host::DeleteProject()
{
	delete project_;
	// Without the null, GetProject would hand out the deleted project and the destructor would
	// delete it a second time.
	project_ = nullptr;
}

UInt32 Host::OpenUndoableStep(const String& name)
{
	// Steps do not nest. If an outer caller holds token 1, an inner call gets 0, and its
	// CloseUndoableStep(0) does nothing, so the outer step stays open until token 1 is passed.
	if (openStep_ != 0)
		return 0;
	HostApi::OpenUndoableStep(name.CStr());
	++undoCounter_;
	openStep_ = undoCounter_;
	return openStep_;
}

void Host::CloseUndoableStep(UInt32 token)
{
	if (token == 0 || token != openStep_)
		return;
	HostApi::CloseUndoableStep();
	openStep_ = 0;
}

bool Host::SetCurrentDatabase(Drawing* drawing)
{
	return GetProject()->SetCurrentDatabase(drawing);
}

bool Host::ShowDatabaseWindow(Drawing* drawing)
{
	return GetProject()->ShowDatabaseWindow(drawing);
}

bool Host::OpenProjectFile(const File& file)
{
	// The record carries only a raw pointer to the location, so this owner must live until the
	// host call has returned.
	std::unique_ptr<IO::Location> location(new IO::Location(file.GetLocation()));
	OpenProjectRecord record{};
	record.fileTypeId = 1;
	record.useStoredLibrary = 1;
	record.file = location.get();
	lastError_ = HostApi::Automation(FourCharCode("OPEN"), &record, nullptr);
	return lastError_ == NoError;
}

bool Host::SaveProject()
{
	lastError_ = HostApi::Automation(FourCharCode("SAVE"), nullptr, nullptr);
	return lastError_ == NoError;
}

bool Host::IsGroupingActive()
{
	// Starts as false, so grouping is reported as active when the host call fails and leaves the
	// value alone.
	bool suspended = false;
	HostApi::Environment(FourCharCode("ISSG"), &suspended, nullptr);
	return !suspended;
}

bool Host::SetGroupingActive(bool active)
{
	Project* project = GetProject();
	Drawing* remembered = project->GetCurrentDatabase();
	// The plan is made the current database before the state is asked for and switched. The
	// database remembered above is put back at the end, also when the switch fails.
	project->SetCurrentDatabase(project->GetPlan());
	bool suspended = false;
	HostApi::Environment(FourCharCode("ISSG"), &suspended, nullptr);
	bool result = true;
	// The two flags have opposite senses, so equal values mean a change is needed: with suspended
	// true and active true, grouping is off but wanted on. The host call takes no target state,
	// hence the test before it.
	if (suspended == active)
		result = HostApi::Tool(nullptr, 0, FourCharCode("SUSP"), nullptr) == NoError;
	project->SetCurrentDatabase(remembered);
	return result;
}

ToolboxItem Host::GetToolboxItem()
{
	ToolBoxItemRecord record{};
	if (HostApi::Environment(FourCharCode("GTBX"), &record, nullptr) != NoError)
		return DefaultToolboxItem;
	unsigned char first = 0;
	// Only the first byte of the record is taken, as the type; the variation of the answer keeps
	// its default of 0.
	std::memcpy(&first, &record, 1);
	ToolboxItem item;
	item.type = first;
	return item;
}

bool Host::SetToolboxItem(UInt8 type, UInt16 variation)
{
	ToolBoxItemRecord record{};
	record.typeID = type;
	record.variation = variation;
	return HostApi::Environment(FourCharCode("STBX"), &record, nullptr) == NoError;
}

String Host::LoadString(Int32 listId, Int32 item)
{
	GSResModule previous = 0;
	// The previous module is restored only if the switch succeeded, because otherwise previous was
	// not set by the host.
	const bool switched = HostApi::SetActiveResourceModule(&previous) == NoError;
	char text[HostResourceStringSize] = {};
	const GSErrCode error = HostApi::GetResourceString(listId, item, text);
	if (switched)
		HostApi::RestoreResourceModule(previous);
	// Forces an end within the buffer even if the host filled it completely.
	text[HostResourceStringSize - 1] = 0;
	return error == NoError ? String(text) : String();
}

GSPtr Host::LoadResource(UInt32 type, Int32 id)
{
	const char* data = nullptr;
	DWORD size = 0;
	// The size test guards both the 4-byte read below and the subtraction size - 4, which is
	// unsigned and would wrap for a smaller resource.
	if (!FindAddonResource(type, id, data, size) || size < 4)
		return nullptr;
	UInt32 length = 0;
	std::memcpy(&length, data, 4);
	// The stored length may be less than the data present but not more: a 10-byte resource can
	// announce at most 6 bytes. A length of 0 is accepted and copies nothing.
	if (length > size - 4)
		return nullptr;
	GSPtr block = MemAllocPtr(static_cast<GSSize>(length));
	if (length > 0)
		std::memcpy(block, data + 4, length);
	return block;
}

bool Host::LoadModuleId(Int32 id, ModuleId& moduleId)
{
	const char* data = nullptr;
	DWORD size = 0;
	if (!FindAddonResource(FourCharCode("MDID"), id, data, size) || size < 8)
		return false;
	// Copied as raw bytes in the machine's own byte order; anything after the first 8 bytes is
	// ignored.
	std::memcpy(&moduleId.developerId, data, 4);
	std::memcpy(&moduleId.localId, data + 4, 4);
	return true;
}

Directory* Host::GetAddOnsFolder()
{
	Int32 kind = AddOnsParentFolderKind;
	IO::Location location;
	if (HostApi::Environment(FourCharCode("GSPF"), &kind, &location) != NoError)
		return nullptr;
	const Directory parent(location, false);
	// The folder is only looked for, never made: without it there is none.
	std::unique_ptr<Directory> folder(new Directory(parent, String("Add-Ons"), false));
	// On success ownership passes to the caller, who must delete the folder; an invalid one is
	// deleted here by the smart pointer.
	return folder->IsValid() ? folder.release() : nullptr;
}

void Host::Sleep(UInt32 milliseconds)
{
	::Sleep(milliseconds);
}

}  // namespace morvanix
