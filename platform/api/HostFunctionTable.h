// The host's function table: one function pointer per host service, filled by the host and handed
// to the add-on at load. An entry the host leaves null makes the matching HostApi call answer
// HostErrMissingFunction.
//
// Add new entries at the end of the struct; records that entries take live in their own headers
// in platform/api.
#pragma once

#include "platform/api/HostHandlers.h"
#include "platform/api/IFCRecords.h"
#include "platform/api/PrimitiveRecords.h"
#include "platform/gsroot/Guid.h"
#include "platform/gsroot/GSTypes.h"

// A resource module token (the add-on's own module, or the one that was active before it).
typedef Int32 GSResModule;

struct ElementHeadRecord;
struct HostLibPartRecord;
struct HostSectionHeader;
struct ElementRecord;
struct ElementMemoRecord;
class API_ElementDecomposerInterface;
struct ElementUserDataRecord;
struct SelectionInfoRecord;
struct Element3DInfoRecord;
struct Component3DRecord;
struct AttributeMemoRecord;
struct HostAttributeHeader;
union HostAttributeRecord;
struct ModuleIdRecord;
struct ModuleDataRecord;
struct ToolBoxItemRecord;
struct HostEditRecord;
struct HostEditOperation;
struct ElementQuantityRecord;
struct ElementQuantityHead;
struct QuantityParameterRecord;
struct WallRelationRecord;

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

	// Reads the element of the head's type byte and index in the current database into the record.
	GSErrCode (*GetElement)(ElementRecord* record);
	// Frees every handle and pointer of a memo block and zeroes the block.
	GSErrCode (*DisposeElementMemo)(ElementMemoRecord* memo);
	GSErrCode (*DisposeHandleBlock)(AttributeMemoRecord* memo);

	// The element of the record head's type byte and index with its memo (new handles the caller
	// disposes of).
	GSErrCode (*GetElementWithMemo)(ElementRecord* record, ElementMemoRecord* memo);
	// The add-on data block of the element of the head: a new handle of its bytes in the record.
	GSErrCode (*GetElementUserData)(const ElementHeadRecord* head, ElementUserDataRecord* data, UInt32 reserved);
	// Sets (an all-zero record removes) the add-on data block; the host may renumber the element
	// and writes its index back into the head.
	GSErrCode (*SetElementUserData)(ElementHeadRecord* head, const ElementUserDataRecord* data);
	// The number of indexes of a type in the current database (the highest index; holes count).
	GSErrCode (*GetElementCount)(Int32 typeID, Int32* count);
	// True when the element of that type and index exists in the current database and carries
	// every flag asked.
	bool (*FilterElement)(Int32 typeID, Int32 index, UInt32 flags, UInt32 variation);
	// The selection of the current database: the info record (its region handle the caller's) and
	// a new handle of neighbour records.
	GSErrCode (*GetSelection)(SelectionInfoRecord* info, GSHandle* neighbours);
	GSErrCode (*LinkElements)(GS::Guid from, GS::Guid to, UInt32 flags);
	GSErrCode (*UnlinkElements)(GS::Guid from, GS::Guid to);
	// The GUIDs of the elements linked to the element: a new handle and their count.
	GSErrCode (*GetLinkedElements)(GS::Guid guid, GSHandle* guids, Int32* count);
	// Reports later edits and the deletion of the element to the element observer; stops it.
	GSErrCode (*ObserveElement)(const ElementHeadRecord* head, Int32 reserved);
	GSErrCode (*StopObservingElement)(const ElementHeadRecord* head);
	// Hands the element's 2D shape primitives to the handler, in order.
	GSErrCode (*DecomposeElement)(const ElementHeadRecord* head, PrimitiveHandler handler);
	// The range of the element's 3D bodies, and one 3D component.
	GSErrCode (*Get3DInfo)(const ElementHeadRecord* head, Element3DInfoRecord* info);
	GSErrCode (*Get3DComponent)(Component3DRecord* component);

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

	// Element changes (the current database). The memo record's fields and the heads handle are the
	// caller's. The memo of the element of the GUID with the mask's fields: new handles the caller
	// disposes of.
	GSErrCode (*GetElementMemo)(GS::Guid guid, ElementMemoRecord* memo, UInt32 mask);
	// A new element of the record (and memo, which may be null); its identity is written back.
	GSErrCode (*CreateElement)(ElementRecord* record, const ElementMemoRecord* memo);
	// Changes the element the record names: the record's bytes where the mask's bytes are not 0, the
	// memo's fields of the memo mask; with withDelete a memo field left null is removed.
	GSErrCode (*ChangeElement)(ElementRecord* record, const ElementRecord* mask, const ElementMemoRecord* memo,
							   UInt32 memoMask, bool withDelete);
	// The same for the elements of a handle of heads (count of them).
	GSErrCode (*ChangeElementMore)(GSHandle heads, Int32 count, const ElementRecord* record,
								   const ElementMemoRecord* memo, const ElementRecord* mask);
	GSErrCode (*DeleteElements)(GSHandle heads, Int32 count);
	// Moves, rotates or mirrors the elements of a handle of neighbour records; the handle is updated
	// with the elements the host leaves.
	GSErrCode (*EditElements)(GSHandle neighbours, Int32 count, const HostEditRecord* edit);
	// Selects (add) or deselects the elements of a handle of neighbour records; none and add false
	// deselects everything.
	GSErrCode (*SelectElements)(GSHandle neighbours, Int32 count, bool add);
	// The tool defaults of the record head's type and variation (bytes 4-7) and their memo.
	GSErrCode (*GetElementDefaults)(ElementRecord* record, ElementMemoRecord* memo);
	// Makes the record (its bytes where the mask's are not 0) and the memo (may be null) the tool
	// defaults of the head's type and variation; record and memo stay the caller's.
	GSErrCode (*ChangeElementDefaults)(ElementRecord* record, const ElementMemoRecord* memo, const ElementRecord* mask);

	// Notifications: the edit operation in progress while the host reports edited elements.
	GSErrCode (*GetCurrentOperation)(HostEditOperation* operation);

	// The library part's default sizes, the count of its parameters and a new handle of its default
	// parameters (LibPartParameterRecord.h), null when it has none.
	GSErrCode (*GetLibPartParams)(Int32 index, double* a, double* b, Int32* count, GSHandle* parameters);

	// The measured values of the element of the GUID (the current database): the fields of the value
	// record that the head points at whose first mask byte is 255; the others are left as they are.
	GSErrCode (*GetElementQuantities)(GS::Guid guid, const QuantityParameterRecord* parameters,
									  ElementQuantityHead* head, const ElementQuantityRecord* mask);

	// IFC data of the element of the GUID: a new handle of records (IFCRecords.h) and their count,
	// freed by ReleaseIFCArray with the array's kind.
	GSErrCode (*GetIFCProperties)(GS::Guid guid, GSHandle* properties, Int32* count);
	GSErrCode (*GetIFCAttributes)(GS::Guid guid, GSHandle* attributes, Int32* count);
	GSErrCode (*GetIFCClassificationReferences)(GS::Guid guid, GSHandle* references, Int32* count);
	GSErrCode (*ReleaseIFCArray)(Int32 kind, GSHandle* array);
	// Replaces the property of the same set name and name, else appends it.
	GSErrCode (*SetIFCProperty)(GS::Guid guid, const IFCPropertyRecord* property);
	// Removes the property of the record's set name and name.
	GSErrCode (*RemoveIFCProperty)(GS::Guid guid, const IFCPropertyRecord* property);

	// Library parts (LibPartRecords.h): the count of parts of the loaded library; the part of the
	// record's index into the record (its type found, not checked); the part's section
	// headers (a new handle of HostSectionHeader); a new handle of one section's content
	// (HostErrMissingSection: listed without content).
	GSErrCode (*GetLibPartCount)(Int32* count);
	// The part of the record's document name (else file name), of its type when that is not 0:
	// the record filled.
	GSErrCode (*SearchLibPartRecord)(HostLibPartRecord* record);
	GSErrCode (*GetLibPart)(HostLibPartRecord* record);
	GSErrCode (*GetLibPartSections)(Int32 index, Int32* count, GSHandle* headers);
	GSErrCode (*GetLibPartSection)(Int32 index, const HostSectionHeader* header, GSHandle* content);
	// Fills the part's 3,200-byte details record.
	GSErrCode (*GetLibPartDetails)(Int32 index, void* details);

	// Writing parts: CreateLibPart opens a new part from the record (dropping one left unfinished),
	// AddLibPartSection appends a section to it, FinishLibPart adds it to the library and fills the
	// record with it (index too). UpdateLibPartSection replaces a section of a stored part.
	GSErrCode (*CreateLibPart)(const HostLibPartRecord* record);
	GSErrCode (*AddLibPartSection)(const HostSectionHeader* header, GSConstHandle content);
	GSErrCode (*FinishLibPart)(HostLibPartRecord* record);
	GSErrCode (*UpdateLibPartSection)(Int32 index, const HostSectionHeader* header, GSConstHandle content);
	// The 'PARD' section content of a parameter handle with the part's A, B and details record
	// (3,200 bytes, may be null), and back: new handles the caller frees.
	GSErrCode (*BuildParameterSection)(const HostLibPartRecord* record, GSConstHandle parameters, double a, double b,
									   const void* details, GSHandle* section);
	GSErrCode (*BuildParameterHandle)(const HostLibPartRecord* record, GSConstHandle section, const void* details,
									  GSHandle* parameters);
	// Adds the library-part file at the record's location to the library (or finds it there):
	// the record filled with the part, index too.
	GSErrCode (*RegisterLibPart)(HostLibPartRecord* record);

	// A wall's relation data (WallRecords.h) for the GUID of a wall and the type of the related
	// elements (1, walls): its outline handles and counts and its five connection lists, new
	// handles that FreeWallRelation frees (zeroing the record).
	GSErrCode (*GetWallRelation)(GS::Guid guid, Int32 relatedType, WallRelationRecord* record);
	GSErrCode (*FreeWallRelation)(WallRelationRecord* record);

	// Roofs and objects: the element of the GUID (the current database) decomposed into part
	// elements, each handed to the decomposer with its record and memo, which the host frees after
	// the call; a non-zero answer of the decomposer stops it and is the answer.
	GSErrCode (*DecomposeElementParts)(GS::Guid guid, API_ElementDecomposerInterface* decomposer);
};
