// The framework's access point to the host as a whole: the open project and its databases,
// undoable steps, menu items, the add-on's string lists and resources, the grouping mode and the
// add-on folder. There is one instance, morvanix::theHost, for the life of the loaded add-on.
#pragma once

#include "framework/core/text/String.h"
#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class Directory;
class Drawing;
class File;
class Library;
class Navigator;
class Project;
class Specification;

// An element type as the toolbox knows it: type byte and variation byte.
struct ToolboxItem {
	UInt8 type = 0;
	UInt8 variation = 0;
	bool operator==(const ToolboxItem& other) const { return type == other.type && variation == other.variation; }
};

// An add-on's module id.
struct ModuleId {
	UInt32 developerId = 0;
	UInt32 localId = 0;
};

class Host {
public:
	// The pair GetToolboxItem answers when the host fails.
	static const ToolboxItem DefaultToolboxItem;

	Host();
	Host(const Host&) = delete;
	Host& operator=(const Host&) = delete;

	// The project, made on first use and kept (GS::OutOfMemoryException when it cannot be made).
	virtual Project* GetProject();
	virtual Drawing* GetCurrentDatabase();
	virtual Drawing* GetCurrentWindowDatabase();
	virtual Navigator* GetNavigator();
	virtual Drawing* GetPlanDatabase();
	virtual Specification* GetSpecification();
	virtual Library* GetLibrary();
	// The dialog manager's active window (0 when none).
	virtual Int16 GetActiveWindow();
	// The host's error code; 0 also when bit 0 of the item's flag word already says the state
	// (clear: enabled). Items are numbered from 1.
	virtual GSErrCode SetMenuItemFlag(Int16 menuId, Int16 item, bool state);
	virtual GSErrCode SetMenuItemText(Int16 menuId, Int16 item, const String& text);
	// The answer of the last OpenProjectFile or SaveProject.
	virtual GSErrCode GetLastError();
	// Declared after the host operations so that they keep their slot order from 0.
	virtual ~Host();

	// At every callback entry: counter, token and last error to 0; the project drops its cached
	// parts but stays, and so does its package store.
	void Reset();
	// The project (when one was made) drops its cached parts, as at a reset; nothing else changes.
	void ReleaseProjectParts();
	// Deletes the project (when the add-on is unloaded, and for tests that must end with nothing
	// live); the next GetProject makes a new one.
	void DeleteProject();

	// A token (1, 2, ... within a callback), or 0 when a step is open already: the caller is then
	// inside someone else's step and must not close it.
	UInt32 OpenUndoableStep(const String& name);
	// Closes the open step when token is its token; any other token is ignored.
	void CloseUndoableStep(UInt32 token);
	UInt32 GetUndoCounter() const { return undoCounter_; }
	UInt32 GetOpenStepToken() const { return openStep_; }

	bool SetCurrentDatabase(Drawing* drawing);
	bool ShowDatabaseWindow(Drawing* drawing);
	bool OpenProjectFile(const File& file);
	bool SaveProject();

	bool IsGroupingActive();
	// Switches the grouping mode ('SUSP') only when it differs; the current database is restored
	// either way. False when the host refuses the switch.
	bool SetGroupingActive(bool active);

	ToolboxItem GetToolboxItem();
	bool SetToolboxItem(UInt8 type, UInt16 variation);

	// Item (from 1) of the add-on's string list; "" when absent. The resource module that was
	// active before is restored.
	String LoadString(Int32 listId, Int32 item);
	// The data of the add-on's resource of that type and id (a 32-bit length word, then the
	// bytes) in a new host pointer block the caller frees; null when absent, shorter than the
	// word, or shorter than the word says.
	GSPtr LoadResource(UInt32 type, Int32 id);
	// From the first two words of resource 'MDID' of that id; false when absent or short.
	bool LoadModuleId(Int32 id, ModuleId& moduleId);
	// The host's folder kind 7 with "Add-Ons" below it, not created; null when the host fails.
	Directory* GetAddOnsFolder();
	void Sleep(UInt32 milliseconds);

private:
	Project* project_ = nullptr;
	UInt32 undoCounter_ = 0;
	UInt32 openStep_ = 0;
	GSErrCode lastError_ = NoError;
};

// The one instance.
extern Host theHost;

}  // namespace morvanix
