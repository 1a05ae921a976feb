// The host's function table: one function pointer per host service, filled by the host and handed
// to the add-on at load. An entry the host leaves null makes the matching HostApi call answer
// HostErrMissingFunction.
//
// Add new entries at the end of the struct; records that entries take live in their own headers
// in platform/api.
#pragma once

#include "platform/api/HostHandlers.h"
#include "platform/gsroot/GSTypes.h"

// A resource module token (the add-on's own module, or the one that was active before it).
typedef Int32 GSResModule;

struct ElementHeadRecord;
struct ElementMemoRecord;
struct AttributeMemoRecord;
struct HostAttributeHeader;
union HostAttributeRecord;
struct ModuleIdRecord;
struct ModuleDataRecord;
struct ToolBoxItemRecord;

struct HostFunctionTable {
	// Environment query or change: four-character selector, record, second argument.
	GSErrCode (*Environment)(UInt32 selector, void* record, void* second);

	// Item (from 1) of a string list of the active resource module into text (256 bytes, terminated).
	GSErrCode (*GetResourceString)(Int32 listId, Int32 item, char* text);
	// Makes the calling add-on's module the active resource module; gives the one active before.
	GSErrCode (*SetActiveResourceModule)(GSResModule* previous);
	GSErrCode (*RestoreResourceModule)(GSResModule previous);
	// Interface calls ('GMIF', 'SMIF', 'SMIT'; platform/api/MenuRecords.h).
	GSErrCode (*Interface)(UInt32 selector, void* record, void* second);
	// Automation calls ('OPEN', 'SAVE', 'CHWD').
	GSErrCode (*Automation)(UInt32 selector, void* record, void* second);
	// Database calls ('GDAT', 'GWIN', 'CDAT', ...; platform/api/DatabaseInfoRecord.h).
	GSErrCode (*Database)(UInt32 selector, void* record, void* second);
	// General-purpose calls (command parameter lists 'ICLP' ...; CommandParameterRecord.h).
	GSErrCode (*Goodies)(UInt32 selector, void* first, void* second);
	// Element tool operations on a handle of element heads, and tool modes ('SUSP': no heads).
	GSErrCode (*Tool)(GSHandle heads, Int32 count, UInt32 selector, void* parameter);

	// The changes between the two form one undoable step of that name.
	GSErrCode (*OpenUndoableStep)(const char* name);
	GSErrCode (*CloseUndoableStep)();

	// Registration (RegisterInterface) and handler installation (Initialize).
	GSErrCode (*RegisterMenu)(Int16 menuId, Int16 promptId, Int32 position, Int32 flags);
	GSErrCode (*InstallMenuHandler)(Int16 menuId, MenuHandler handler);
	GSErrCode (*RegisterCommand)(UInt32 code, UInt32 version);
	GSErrCode (*InstallCommandHandler)(UInt32 code, UInt32 version, CommandHandler handler);
	GSErrCode (*CallAddonCommand)(const ModuleIdRecord* module, UInt32 code, UInt32 version, GSHandle parameters,
								  void* result, bool silent);
	GSErrCode (*RegisterModuleData)();
	GSErrCode (*InstallModuleDataMergeHandler)(ModuleDataMergeHandler handler);
	GSErrCode (*StoreModuleData)(const char* name, const ModuleDataRecord* record);
	GSErrCode (*GetModuleData)(const char* name, ModuleDataRecord* record);
	GSErrCode (*InstallProjectNotificationHandler)(UInt32 mask, ProjectNotificationHandler handler);
	GSErrCode (*CatchNewElements)(const ToolBoxItemRecord* item, ElementHandler handler);
	GSErrCode (*InstallElementObserver)(ElementHandler handler);
	GSErrCode (*RegisterExtra)();
	GSErrCode (*SetEntryFlag)(bool value);

	// Reads the element of the head's type byte and index in the current database into the head
	// (variation, GUID and the rest).
	GSErrCode (*GetElement)(ElementHeadRecord* head);
	// Frees every handle and pointer of a memo block and zeroes the block.
	GSErrCode (*DisposeElementMemo)(ElementMemoRecord* memo);
	GSErrCode (*DisposeHandleBlock)(AttributeMemoRecord* memo);

	// Attributes (platform/api/AttributeRecords.h; definitions are attribute memo blocks).
	// The number of attributes of a type (1-17): its highest index.
	GSErrCode (*GetAttributeCount)(Int32 typeID, Int16* count);
	// Reads the attribute of the header's type and index into the record.
	GSErrCode (*GetAttribute)(HostAttributeRecord* record);
	// Finds the header's type by its name; writes the index into the header.
	GSErrCode (*SearchAttribute)(HostAttributeHeader* header);
	// Makes a new attribute of the record (definitions may be null); writes its index back.
	GSErrCode (*CreateAttribute)(HostAttributeRecord* record, const AttributeMemoRecord* definitions);
	GSErrCode (*ModifyAttribute)(HostAttributeRecord* record, const AttributeMemoRecord* definitions);
	// Deletes the attributes of the header's type whose indices (Int16) the handle holds.
	GSErrCode (*DeleteAttributes)(const HostAttributeHeader* header, GSHandle indices);
	// Fills a cleared memo block with new handles of the attribute's definitions.
	GSErrCode (*GetAttributeDefinitions)(Int32 typeID, Int16 index, AttributeMemoRecord* definitions);

	// Library parts: the index and type of the part of that name; the part's default sizes and a
	// new handle of its default parameters (LibPartParameterRecord.h), null when it has none.
	GSErrCode (*SearchLibPart)(const char* name, Int32* index, UInt32* typeID);
	GSErrCode (*GetLibPartDefaults)(Int32 index, double* a, double* b, Int32* count, GSHandle* parameters);
};
