// The add-on's calls into the host. Each call dispatches through the function table that the host
// handed over (SetFunctionTable) and answers a host error code, 0 on success; with no table, or an
// empty entry, it answers HostErrMissingFunction.
#pragma once

#include "platform/api/HostFunctionTable.h"
#include "platform/gsroot/GSTypes.h"

// The answer of a call the host does not provide.
constexpr GSErrCode HostErrMissingFunction = static_cast<GSErrCode>(0x81060387u);
// Generic host errors for the stand-in host's answers.
constexpr GSErrCode HostErrBadParameters = static_cast<GSErrCode>(0x81060001u);
// The top bit is set in these codes, so a signed 32-bit type holds them as negative numbers; test
// a result against 0, not for being greater than 0.
constexpr GSErrCode HostErrMissing = static_cast<GSErrCode>(0x81060002u);
// An edit of an element on a locked layer (or one that would put it there).
constexpr GSErrCode HostErrLockedLayer = static_cast<GSErrCode>(0x81060010u);

// Maximum bytes of a resource string, terminator included.
constexpr Int32 HostResourceStringSize = 256;

// A declaration is enough here, since DecomposeElementParts only passes a pointer.
class API_ElementDecomposerInterface;

namespace HostApi {

// The table the host handed over (not copied: the host owns it); null removes it.
void SetFunctionTable(const HostFunctionTable* table);
// Null when no table is set. The host owns the table, so a caller must not free it.
const HostFunctionTable* GetFunctionTable();

GSErrCode Environment(UInt32 selector, void* record, void* second);

// No length is passed, so text must have room for HostResourceStringSize bytes: 255 characters and
// the terminator. The string comes from whichever resource module is active at the time of the
// call.
GSErrCode GetResourceString(Int32 listId, Int32 item, char* text);
// Keep the token it gives and hand it to RestoreResourceModule on every way out, or later string
// reads go to the wrong module.
GSErrCode SetActiveResourceModule(GSResModule* previous);
GSErrCode RestoreResourceModule(GSResModule previous);

// The selector decides what record and second point at, and void pointers leave the compiler
// unable to check that they match it.
GSErrCode Interface(UInt32 selector, void* record, void* second);
GSErrCode Automation(UInt32 selector, void* record, void* second);
GSErrCode Database(UInt32 selector, void* record, void* second);
GSErrCode Goodies(UInt32 selector, void* first, void* second);
GSErrCode Tool(GSHandle heads, Int32 count, UInt32 selector, void* parameter);

GSErrCode OpenUndoableStep(const char* name);
// Needed on error paths too: until it runs, further changes join the step that is open.
GSErrCode CloseUndoableStep();

GSErrCode RegisterMenu(Int16 menuId, Int16 promptId, Int32 position, Int32 flags);
GSErrCode InstallMenuHandler(Int16 menuId, MenuHandler handler);
GSErrCode RegisterCommand(UInt32 code, UInt32 version);
// The code and version pair must be the one given to RegisterCommand, which belongs to the earlier
// registration phase.
GSErrCode InstallCommandHandler(UInt32 code, UInt32 version, CommandHandler handler);
GSErrCode CallAddonCommand(const ModuleIdRecord* module, UInt32 code, UInt32 version, GSHandle parameters,
						   void* result, bool silent);
GSErrCode RegisterModuleData();
GSErrCode InstallModuleDataMergeHandler(ModuleDataMergeHandler handler);
GSErrCode StoreModuleData(const char* name, const ModuleDataRecord* record);
GSErrCode GetModuleData(const char* name, ModuleDataRecord* record);
GSErrCode InstallProjectNotificationHandler(UInt32 mask, ProjectNotificationHandler handler);
GSErrCode CatchNewElements(const ToolBoxItemRecord* item, ElementHandler handler);
// Reports concern the elements passed to ObserveElement, so installing the handler alone is not
// enough.
GSErrCode InstallElementObserver(ElementHandler handler);
GSErrCode RegisterExtra();
GSErrCode SetEntryFlag(bool value);

// The record is input and output: set type and index in its head first, as a stale index reads
// another element.
GSErrCode GetElement(ElementRecord* record);
GSErrCode GetElementWithMemo(ElementRecord* record, ElementMemoRecord* memo);
GSErrCode GetElementUserData(const ElementHeadRecord* head, ElementUserDataRecord* data, UInt32 reserved);
// The head is not const because the index in it may change; copies of the old head can then name
// the wrong element.
GSErrCode SetElementUserData(ElementHeadRecord* head, const ElementUserDataRecord* data);
// An upper bound for a loop, not a tally: with indexes 1 to 5 and 3 deleted it gives 5, so check
// each index with FilterElement.
GSErrCode GetElementCount(Int32 typeID, Int32* count);
// False when the host does not provide the filter.
bool FilterElement(Int32 typeID, Int32 index, UInt32 flags, UInt32 variation);
GSErrCode GetSelection(SelectionInfoRecord* info, GSHandle* neighbours);
GSErrCode LinkElements(GS::Guid from, GS::Guid to, UInt32 flags);
GSErrCode UnlinkElements(GS::Guid from, GS::Guid to);
GSErrCode GetLinkedElements(GS::Guid guid, GSHandle* guids, Int32* count);
GSErrCode ObserveElement(const ElementHeadRecord* head, Int32 reserved);
GSErrCode StopObservingElement(const ElementHeadRecord* head);
GSErrCode DecomposeElement(const ElementHeadRecord* head, PrimitiveHandler handler);
GSErrCode Get3DInfo(const ElementHeadRecord* head, Element3DInfoRecord* info);
GSErrCode Get3DComponent(Component3DRecord* component);
// The memo must be zeroed or filled by the host beforehand, since stray pointers in it would be
// freed.
GSErrCode DisposeElementMemo(ElementMemoRecord* memo);
GSErrCode DisposeHandleBlock(AttributeMemoRecord* memo);

GSErrCode GetElementMemo(GS::Guid guid, ElementMemoRecord* memo, UInt32 mask);
GSErrCode CreateElement(ElementRecord* record, const ElementMemoRecord* memo);
// A zero mask byte keeps the element's own byte, so a field set in the record but not in the mask
// has no effect.
GSErrCode ChangeElement(ElementRecord* record, const ElementRecord* mask, const ElementMemoRecord* memo, UInt32 memoMask,
						bool withDelete);
// The mask comes last here but second in ChangeElement. Record and mask share a type, so swapping
// them still compiles.
GSErrCode ChangeElementMore(GSHandle heads, Int32 count, const ElementRecord* record, const ElementMemoRecord* memo,
							const ElementRecord* mask);
GSErrCode DeleteElements(GSHandle heads, Int32 count);
// Take the elements from the updated handle afterwards, as the old count may no longer fit it.
GSErrCode EditElements(GSHandle neighbours, Int32 count, const HostEditRecord* edit);
GSErrCode SelectElements(GSHandle neighbours, Int32 count, bool add);
GSErrCode GetElementDefaults(ElementRecord* record, ElementMemoRecord* memo);
GSErrCode ChangeElementDefaults(ElementRecord* record, const ElementMemoRecord* memo, const ElementRecord* mask);
GSErrCode GetCurrentOperation(HostEditOperation* operation);
// Clear the value record first: fields not asked for keep their earlier contents.
GSErrCode GetElementQuantities(GS::Guid guid, const QuantityParameterRecord* parameters, ElementQuantityHead* head,
							   const ElementQuantityRecord* mask);

GSErrCode GetAttributeCount(Int32 typeID, Int16* count);
GSErrCode GetAttribute(HostAttributeRecord* record);
GSErrCode SearchAttribute(HostAttributeHeader* header);
GSErrCode CreateAttribute(HostAttributeRecord* record, const AttributeMemoRecord* definitions);
GSErrCode ModifyAttribute(HostAttributeRecord* record, const AttributeMemoRecord* definitions);
// No count is passed, unlike DeleteElements; the handle holds Int16 entries, so three indices take
// 6 bytes.
GSErrCode DeleteAttributes(const HostAttributeHeader* header, GSHandle indices);
GSErrCode GetAttributeDefinitions(Int32 typeID, Int16 index, AttributeMemoRecord* definitions);

GSErrCode GetLibPartParams(Int32 index, double* a, double* b, Int32* count, GSHandle* parameters);
GSErrCode GetLibPartCount(Int32* count);
GSErrCode SearchLibPart(HostLibPartRecord* record);
GSErrCode GetLibPart(HostLibPartRecord* record);
GSErrCode GetLibPartSections(Int32 index, Int32* count, GSHandle* headers);
GSErrCode GetLibPartSection(Int32 index, const HostSectionHeader* header, GSHandle* content);
GSErrCode GetLibPartDetails(Int32 index, void* details);
// Only one part can be open: a second call before FinishLibPart discards the first with its added
// sections.
GSErrCode CreateLibPart(const HostLibPartRecord* record);
GSErrCode RegisterLibPart(HostLibPartRecord* record);
GSErrCode GetWallRelation(GS::Guid guid, Int32 relatedType, WallRelationRecord* record);
GSErrCode FreeWallRelation(WallRelationRecord* record);
GSErrCode AddLibPartSection(const HostSectionHeader* header, GSConstHandle content);
GSErrCode FinishLibPart(HostLibPartRecord* record);
GSErrCode UpdateLibPartSection(Int32 index, const HostSectionHeader* header, GSConstHandle content);
GSErrCode BuildParameterSection(const HostLibPartRecord* record, GSConstHandle parameters, double a, double b,
								const void* details, GSHandle* section);
GSErrCode BuildParameterHandle(const HostLibPartRecord* record, GSConstHandle section, const void* details,
							   GSHandle* parameters);

GSErrCode GetIFCProperties(GS::Guid guid, GSHandle* properties, Int32* count);
GSErrCode GetIFCAttributes(GS::Guid guid, GSHandle* attributes, Int32* count);
GSErrCode GetIFCClassificationReferences(GS::Guid guid, GSHandle* references, Int32* count);
// The kind must match the call that made the array, because the handle's type does not tell the
// three apart.
GSErrCode ReleaseIFCArray(Int32 kind, GSHandle* array);
GSErrCode SetIFCProperty(GS::Guid guid, const IFCPropertyRecord* property);
GSErrCode RemoveIFCProperty(GS::Guid guid, const IFCPropertyRecord* property);

// The element of the GUID decomposed into part elements, each handed to the decomposer.
GSErrCode DecomposeElementParts(GS::Guid guid, API_ElementDecomposerInterface* decomposer);

}  // namespace HostApi
