// The stand-in host's project services: menus, undo steps, module data, registrations and
// installed handlers, the project's place, notes and teamwork users, grouping and toolbox state,
// databases and windows, project files, and command parameter lists. Kept in the one store
// (HostStore::Services); tests set and read the fields directly.
//
// Answers (every entry logs "<entry> <arguments>" through SimHost::Enter; FailCall arms an error
// for one exact log line, "Database GDAT", "Interface SMIF 32500 1", "OpenUndoableStep Name"):
// - Interface 'GMIF' (MenuItemRecord*, UInt32* flags), 'SMIF' (record, const UInt32*), 'SMIT'
//   (record, const char*): a registered menu's item (from 1); HostErrBadParameters for an unknown
//   menu or item or a null argument.
// - A menu registered through RegisterMenu (HostDrivers.h) gets its state here on first use
//   (FindHostMenu): its string list in the add-on's module gives the title (item 1) and the menu
//   items 1, 2, ... (items 2, 3, ...); the prompt list gives one prompt per item.
// - OpenUndoableStep while a step is open and CloseUndoableStep without one: HostErrBadParameters.
// - StoreModuleData copies the record's words and the handle's bytes; GetModuleData gives a new
//   handle (HostErrMissing for an unknown name).
// - Environment 'GPLA' (PlaceRecord*), 'GPRN' (ProjectNotesRecord*), 'SHAR' (SharingInfoRecord*;
//   HostErrMissing outside a shared project; the handle is the caller's), 'ISSG' (bool*), 'GTBX'
//   and 'STBX' (ToolBoxItemRecord*).
// - Tool 'SUSP' (no heads) switches group suspension.
// - Database 'GDAT', 'GWIN' (DatabaseInfoRecord* out: the current database, the current window's),
//   'CDAT' (record in: makes a listed database current); Automation 'CHWD' (record in: makes it
//   current and shows its window), 'OPEN' (OpenProjectRecord*), 'SAVE' (HostErrMissing when the
//   project is untitled, HostErrNoOpenProject without one).
// - Database 'GIDH' and Goodies 'NTOE': the elements (sim/host/HostElements.h).
// - Goodies 'ICLP', 'ACLP', 'NCLP', 'GCLP', 'FCLP': command parameter lists
//   (platform/api/CommandParameterRecord.h); a handle the host did not make answers
//   HostErrBadParameters.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/api/DrawingRecords.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/GeometryRecords.h"
#include "platform/api/HostFunctionTable.h"
#include "platform/api/ProjectionRecords.h"
#include "platform/gsroot/GSTypes.h"
#include "platform/modeler/ModelFunctionTable.h"

namespace sim {

class SimHost;

struct HostMenuItem {
	std::string text;
	std::string prompt;
	UInt32 flags = 0;
};

struct HostMenu {
	Int16 menuId = 0;
	Int16 promptId = 0;
	Int32 position = 0;
	Int32 flags = 0;
	std::string title;
	std::vector<HostMenuItem> items;  // item n is items[n - 1]
};

struct HostUndoSteps {
	bool open = false;
	std::string openName;
	std::vector<std::string> closed;  // names, in closing order
};

struct HostModuleData {
	Int32 dataVersion = 0;
	Int32 platformSign = 0;
	bool hasHandle = false;
	std::string bytes;
};

struct HostTeamworkUser {
	Int16 id = 0;
	std::u16string name;
};

struct HostPlace {
	double longitude = 0.0;
	double latitude = 0.0;
	double altitude = 0.0;
	double northAngle = 0.0;
	Int32 timeZone = 0;
};

// A database's identity: type, 16-bit part, 32-bit part (a master layout is type 9 and shares the
// layouts' ids).
struct HostDatabase {
	Int32 type = 0;
	Int16 index = 0;
	Int32 id = 0;
	bool operator==(const HostDatabase& other) const
	{
		return type == other.type && index == other.index && id == other.id;
	}
	bool SameId(Int16 otherIndex, Int32 otherId) const { return index == otherIndex && id == otherId; }
};

// A listed database with what the database calls answer about it.
struct HostDatabaseEntry : HostDatabase {
	HostDatabaseEntry() = default;
	HostDatabaseEntry(Int32 type, Int16 index, Int32 id) : HostDatabase{type, index, id} {}
	std::u16string title;
	std::u16string name;
	// A layout's master layout (its id), when it has one.
	bool hasMaster = false;
	Int16 masterIndex = 0;
	Int32 masterId = 0;
	LayoutRecord layout{};
	double scale = 100.0;
	HostBox2D extent{0.0, 0.0, 10.0, 10.0};
	HostBox2D zoom{0.0, 0.0, 10.0, 10.0};
	double pixelSize = 0.01;  // model metres per window pixel
};

struct HostCommandParameter {
	Int32 valueKind = 0;
	std::string name;
	UInt8 flags = 0;
	Int32 intValue = 0;
	double realValue = 0.0;
	std::string text;
};

struct HostServices {
	// Registered menus' state by their string-list id (signed 16-bit, as the host keeps it).
	std::map<Int16, HostMenu> menus;
	HostUndoSteps undo;
	std::map<std::string, HostModuleData> moduleData;

	// Project environment.
	HostPlace place;
	std::map<Int32, std::string> projectNotes;  // text by its byte offset in the 'GPRN' record
	std::vector<HostTeamworkUser> teamworkUsers;
	// When set, 'SHAR' reports this count (which may exceed the entries it hands over).
	bool overrideUserCount = false;
	Int32 reportedUserCount = 0;
	bool suspendGroups = false;
	ToolBoxItemRecord toolbox{};

	// Databases: the plan and the 3D model, and what tests add.
	std::vector<HostDatabaseEntry> databases{HostDatabaseEntry(1, 0, 0), HostDatabaseEntry(4, 0, 0)};
	HostDatabase currentDatabase{1, 0, 0};
	HostDatabase currentWindow{1, 0, 0};
	// The 3D model's bounding box as the host keeps it (xMin, yMin, xMax, yMax, zMin, zMax); none: the
	// modeler answers the union of the bodies' boxes.
	std::optional<HostBox3D> modelBox;
	// What the modeler answers for the 3D model (its table, version and sight).
	Modeler::StandIn modeler;
	// The 3D window's projection ('GP3D' / 'CP3D'); zero: a parallel view.
	HostProjection3D projection3D{};
	std::vector<std::string> openedFiles;  // paths given to 'OPEN'
	Int32 saves = 0;

	// Tool defaults by (type, variation) ('GetElementDefaults'; a zero variation serves every one).
	// The text tool's are there from the start (StandardToolDefaults).
	std::map<std::pair<UInt8, UInt32>, ElementRecord> toolDefaults = StandardToolDefaults();
	// The tool defaults' memo bytes by field, as 'ChangeElementDefaults' left them (the parameters
	// go to the library's tool parameters).
	std::map<std::pair<UInt8, UInt32>, std::map<UInt32, std::string>> toolMemos;
	// The user's choices for the next 'SETD' of a type, in script order: the tool keys to set.
	std::vector<std::pair<UInt8, std::vector<std::string>>> toolChoices;
	// The edit operation of the batch of element notifications in progress ('GetCurrentOperation').
	std::optional<HostEditOperation> currentOperation;
	// Elements the host has made (their GUIDs count on from it).
	UInt32 createdElements = 0;
	// The highest modification stamp the host gave (StampChanged, sim/host/HostElementParts.h): it
	// counts on for the life of the host, across projects.
	Int64 lastStamp = 0;

	// Command parameter lists by the id their handle holds.
	std::map<Int64, std::vector<std::unique_ptr<HostCommandParameter>>> commandLists;
	Int64 nextCommandList = 1;

	// Errors armed for exact call-log lines.
	std::map<std::string, GSErrCode> callFailures;

	// The tool defaults of a new project: the label tool's (type 16: a text label, pen, line style,
	// arrow and text as the text tool's) and the text tool's (type 15) with pen 1, font 1, no face
	// bits, anchor left-bottom, 2.5 mm size and spacing, and the head's memo flag set.
	static std::map<std::pair<UInt8, UInt32>, ElementRecord> StandardToolDefaults();
	// The defaults of (type, variation), else of (type, 0); null when there are none.
	const ElementRecord* FindToolDefaults(UInt8 type, UInt32 variation) const;

	// Adds a database (its title and name empty) and answers it; kept in the order added.
	HostDatabaseEntry& AddDatabase(Int32 type, Int16 index, Int32 id);
	// The listed database of that type and id: the plan and the model whatever the id; type 5 also
	// finds a master layout (type 9). Null for none.
	HostDatabaseEntry* FindDatabase(Int32 type, Int16 index, Int32 id);
	const HostDatabaseEntry* FindDatabase(Int32 type, Int16 index, Int32 id) const;
	void FailCall(const std::string& logLine, GSErrCode error) { callFailures[logLine] = error; }
	// A new host command parameter list holding these parameters (freed with 'FCLP').
	GSHandle NewCommandList(const std::vector<HostCommandParameter>& parameters);
	// True when no command parameter list is left.
	bool NoCommandListLeft() const { return commandLists.empty(); }
};

class HostStore;

// The current host, the call logged as "<entry> <arguments>"; null with error set to an armed
// failure of the entry, of that exact log line (FailCall), or to the missing host.
SimHost* EnterCall(const char* entry, const std::string& arguments, GSErrCode& error);

// The state of a registered menu, made from its string lists on first use; null when the menu is
// not registered or its string list is missing.
HostMenu* FindHostMenu(HostStore& store, Int16 menuId);

// Fills the host's entries of this file into the table.
void InstallHostServices(HostFunctionTable& table);

// The environment selectors of this file; HostErrBadParameters for any other.
GSErrCode HostServicesEnvironment(SimHost& host, UInt32 selector, void* record, void* second);

}  // namespace sim
