/*
 * Forwards each host operation to a function pointer in one shared table, so the rest of the
 * program calls plain functions and doesn't touch the table itself. SetFunctionTable must run
 * first, since every wrapper reads the pointer it stores at the moment of the call. Nearly all
 * wrappers go through CallEntry, which turns a missing table or an empty entry into
 * HostErrMissingFunction and otherwise hands back the host's code unchanged. FilterElement does
 * its own lookup because it answers with a bool. Arguments are passed on unchecked, so null
 * pointers, counts and selectors are the caller's responsibility.
 */
#include "platform/api/HostApi.h"

namespace HostApi {

namespace {

// Null until a table is installed. Only the address is kept, so the table must outlive its use
// here, and an entry filled in later takes effect at the next call.
const HostFunctionTable* installed = nullptr;

// Calls the table's entry; HostErrMissingFunction when there is no table or the host left the entry
// empty.
template <typename Entry, typename... Args>
GSErrCode CallEntry(Entry HostFunctionTable::*entry, Args... args)
{
	// The table is tested before the member pointer is applied, as applying it to a null table
	// would be undefined. Holding the entry in a local makes the pointer that is tested the same
	// one that is called.
	const Entry call = installed != nullptr ? installed->*entry : nullptr;
	// The arguments are copies, but a copied pointer still refers to the caller's object, so what
	// the host writes through it reaches the caller. When the entry is missing nothing is written,
	// so output parameters keep their earlier contents and must not be read as results.
	return call != nullptr ? call(args...) : HostErrMissingFunction;
}

}  // namespace

// Replaces the table for all later calls. Passing null uninstalls it: the wrappers then return
// HostErrMissingFunction and FilterElement returns false.
void SetFunctionTable(const HostFunctionTable* table)
{
	installed = table;
}

// Returns null while nothing is installed. A caller that swaps in another table for a time can
// keep this pointer and give it back to SetFunctionTable afterwards.
const HostFunctionTable* GetFunctionTable()
{
	return installed;
}

// The untyped pointers mean the compiler can't check that the records suit the selector; the
// caller has to match them. The same holds for Interface, Automation, Database and Goodies.
GSErrCode Environment(UInt32 selector, void* record, void* second)
{
	return CallEntry(&HostFunctionTable::Environment, selector, record, second);
}

GSErrCode GetResourceString(Int32 listId, Int32 item, char* text)
{
	return CallEntry(&HostFunctionTable::GetResourceString, listId, item, text);
}

// Takes the address of a module variable, while RestoreResourceModule takes the module by value.
// The caller therefore keeps that variable between the two calls, and should restore from it only
// if this call succeeded.
GSErrCode SetActiveResourceModule(GSResModule* previous)
{
	return CallEntry(&HostFunctionTable::SetActiveResourceModule, previous);
}

GSErrCode RestoreResourceModule(GSResModule previous)
{
	return CallEntry(&HostFunctionTable::RestoreResourceModule, previous);
}

GSErrCode Interface(UInt32 selector, void* record, void* second)
{
	return CallEntry(&HostFunctionTable::Interface, selector, record, second);
}

GSErrCode Automation(UInt32 selector, void* record, void* second)
{
	return CallEntry(&HostFunctionTable::Automation, selector, record, second);
}

GSErrCode Database(UInt32 selector, void* record, void* second)
{
	return CallEntry(&HostFunctionTable::Database, selector, record, second);
}

GSErrCode Goodies(UInt32 selector, void* first, void* second)
{
	return CallEntry(&HostFunctionTable::Goodies, selector, first, second);
}

// Unlike the other selector calls, this one takes a handle of heads with its count. The count is
// not compared with the handle's size: a count of 3 is passed on as 3 even if the handle holds two
// heads.
GSErrCode Tool(GSHandle heads, Int32 count, UInt32 selector, void* parameter)
{
	return CallEntry(&HostFunctionTable::Tool, heads, count, selector, parameter);
}

// No record of open steps is kept here, so pairing this with CloseUndoableStep, on error paths
// too, is up to the caller.
GSErrCode OpenUndoableStep(const char* name)
{
	return CallEntry(&HostFunctionTable::OpenUndoableStep, name);
}

GSErrCode CloseUndoableStep()
{
	return CallEntry(&HostFunctionTable::CloseUndoableStep);
}

// The two Int16 and the two Int32 arguments can be swapped without a compile error, so their order
// has to be kept by hand.
GSErrCode RegisterMenu(Int16 menuId, Int16 promptId, Int32 position, Int32 flags)
{
	return CallEntry(&HostFunctionTable::RegisterMenu, menuId, promptId, position, flags);
}

GSErrCode InstallMenuHandler(Int16 menuId, MenuHandler handler)
{
	return CallEntry(&HostFunctionTable::InstallMenuHandler, menuId, handler);
}

GSErrCode RegisterCommand(UInt32 code, UInt32 version)
{
	return CallEntry(&HostFunctionTable::RegisterCommand, code, version);
}

GSErrCode InstallCommandHandler(UInt32 code, UInt32 version, CommandHandler handler)
{
	return CallEntry(&HostFunctionTable::InstallCommandHandler, code, version, handler);
}

// The result pointer is untyped, so its target must suit the command named by module, code and
// version. The returned code is whatever the host's entry reports for the call.
GSErrCode CallAddonCommand(const ModuleIdRecord* module, UInt32 code, UInt32 version, GSHandle parameters, void* result, bool silent)
{
	return CallEntry(&HostFunctionTable::CallAddonCommand, module, code, version, parameters, result, silent);
}

GSErrCode RegisterModuleData()
{
	return CallEntry(&HostFunctionTable::RegisterModuleData);
}

GSErrCode InstallModuleDataMergeHandler(ModuleDataMergeHandler handler)
{
	return CallEntry(&HostFunctionTable::InstallModuleDataMergeHandler, handler);
}

GSErrCode StoreModuleData(const char* name, const ModuleDataRecord* record)
{
	return CallEntry(&HostFunctionTable::StoreModuleData, name, record);
}

GSErrCode GetModuleData(const char* name, ModuleDataRecord* record)
{
	return CallEntry(&HostFunctionTable::GetModuleData, name, record);
}

// The mask and the handler go straight to the host; no list of handlers is kept here, so
// installing a new table does not carry earlier registrations over to it.
GSErrCode InstallProjectNotificationHandler(UInt32 mask, ProjectNotificationHandler handler)
{
	return CallEntry(&HostFunctionTable::InstallProjectNotificationHandler, mask, handler);
}

GSErrCode CatchNewElements(const ToolBoxItemRecord* item, ElementHandler handler)
{
	return CallEntry(&HostFunctionTable::CatchNewElements, item, handler);
}

GSErrCode InstallElementObserver(ElementHandler handler)
{
	return CallEntry(&HostFunctionTable::InstallElementObserver, handler);
}

GSErrCode RegisterExtra()
{
	return CallEntry(&HostFunctionTable::RegisterExtra);
}

GSErrCode SetEntryFlag(bool value)
{
	return CallEntry(&HostFunctionTable::SetEntryFlag, value);
}

GSErrCode GetElement(ElementRecord* record)
{
	return CallEntry(&HostFunctionTable::GetElement, record);
}

GSErrCode GetElementWithMemo(ElementRecord* record, ElementMemoRecord* memo)
{
	return CallEntry(&HostFunctionTable::GetElementWithMemo, record, memo);
}

// The element is named by its guid, passed by value, and no element record is needed.
// GetElementWithMemo instead takes a record and a memo together and has no mask to narrow the
// memo.
GSErrCode GetElementMemo(GS::Guid guid, ElementMemoRecord* memo, UInt32 mask)
{
	return CallEntry(&HostFunctionTable::GetElementMemo, guid, memo, mask);
}

GSErrCode CreateElement(ElementRecord* record, const ElementMemoRecord* memo)
{
	return CallEntry(&HostFunctionTable::CreateElement, record, memo);
}

// The mask follows the record here, but comes last in ChangeElementMore and ChangeElementDefaults.
// Record and mask share the type ElementRecord, so exchanging them can compile unnoticed.
GSErrCode ChangeElement(ElementRecord* record, const ElementRecord* mask, const ElementMemoRecord* memo, UInt32 memoMask,
						bool withDelete)
{
	return CallEntry(&HostFunctionTable::ChangeElement, record, mask, memo, memoMask, withDelete);
}

GSErrCode ChangeElementMore(GSHandle heads, Int32 count, const ElementRecord* record, const ElementMemoRecord* memo,
							const ElementRecord* mask)
{
	return CallEntry(&HostFunctionTable::ChangeElementMore, heads, count, record, memo, mask);
}

GSErrCode DeleteElements(GSHandle heads, Int32 count)
{
	return CallEntry(&HostFunctionTable::DeleteElements, heads, count);
}

GSErrCode EditElements(GSHandle neighbours, Int32 count, const HostEditRecord* edit)
{
	return CallEntry(&HostFunctionTable::EditElements, neighbours, count, edit);
}

GSErrCode SelectElements(GSHandle neighbours, Int32 count, bool add)
{
	return CallEntry(&HostFunctionTable::SelectElements, neighbours, count, add);
}

GSErrCode GetElementDefaults(ElementRecord* record, ElementMemoRecord* memo)
{
	return CallEntry(&HostFunctionTable::GetElementDefaults, record, memo);
}

GSErrCode ChangeElementDefaults(ElementRecord* record, const ElementMemoRecord* memo, const ElementRecord* mask)
{
	return CallEntry(&HostFunctionTable::ChangeElementDefaults, record, memo, mask);
}

GSErrCode GetCurrentOperation(HostEditOperation* operation)
{
	return CallEntry(&HostFunctionTable::GetCurrentOperation, operation);
}

GSErrCode GetElementQuantities(GS::Guid guid, const QuantityParameterRecord* parameters, ElementQuantityHead* head,
							   const ElementQuantityRecord* mask)
{
	return CallEntry(&HostFunctionTable::GetElementQuantities, guid, parameters, head, mask);
}

// The reserved value is passed on as given and not forced to zero, so the caller decides what the
// host receives.
GSErrCode GetElementUserData(const ElementHeadRecord* head, ElementUserDataRecord* data, UInt32 reserved)
{
	return CallEntry(&HostFunctionTable::GetElementUserData, head, data, reserved);
}

GSErrCode SetElementUserData(ElementHeadRecord* head, const ElementUserDataRecord* data)
{
	return CallEntry(&HostFunctionTable::SetElementUserData, head, data);
}

// The count is an Int32 here but an Int16 in GetAttributeCount, so one variable can't serve both
// calls through its address.
GSErrCode GetElementCount(Int32 typeID, Int32* count)
{
	return CallEntry(&HostFunctionTable::GetElementCount, typeID, count);
}

// A missing table or entry gives false, which a caller can't tell from an element that the filter
// rejects. CallEntry would not do, because a nonzero error code converted to bool would read as a
// match.
bool FilterElement(Int32 typeID, Int32 index, UInt32 flags, UInt32 variation)
{
	const auto call = installed != nullptr ? installed->FilterElement : nullptr;
	return call != nullptr && call(typeID, index, flags, variation);
}

GSErrCode GetSelection(SelectionInfoRecord* info, GSHandle* neighbours)
{
	return CallEntry(&HostFunctionTable::GetSelection, info, neighbours);
}

GSErrCode LinkElements(GS::Guid from, GS::Guid to, UInt32 flags)
{
	return CallEntry(&HostFunctionTable::LinkElements, from, to, flags);
}

GSErrCode UnlinkElements(GS::Guid from, GS::Guid to)
{
	return CallEntry(&HostFunctionTable::UnlinkElements, from, to);
}

GSErrCode GetLinkedElements(GS::Guid guid, GSHandle* guids, Int32* count)
{
	return CallEntry(&HostFunctionTable::GetLinkedElements, guid, guids, count);
}

GSErrCode ObserveElement(const ElementHeadRecord* head, Int32 reserved)
{
	return CallEntry(&HostFunctionTable::ObserveElement, head, reserved);
}

GSErrCode StopObservingElement(const ElementHeadRecord* head)
{
	return CallEntry(&HostFunctionTable::StopObservingElement, head);
}

// The primitives are delivered to a plain handler function, whereas DecomposeElementParts takes an
// interface object and names the element by guid instead of by head.
GSErrCode DecomposeElement(const ElementHeadRecord* head, PrimitiveHandler handler)
{
	return CallEntry(&HostFunctionTable::DecomposeElement, head, handler);
}

GSErrCode Get3DInfo(const ElementHeadRecord* head, Element3DInfoRecord* info)
{
	return CallEntry(&HostFunctionTable::Get3DInfo, head, info);
}

GSErrCode Get3DComponent(Component3DRecord* component)
{
	return CallEntry(&HostFunctionTable::Get3DComponent, component);
}

// Releasing is left wholly to the host's entry: if that is missing, nothing is freed and the error
// code is the only sign of it.
GSErrCode DisposeElementMemo(ElementMemoRecord* memo)
{
	return CallEntry(&HostFunctionTable::DisposeElementMemo, memo);
}

// Despite its general name it accepts only an AttributeMemoRecord, the type that
// GetAttributeDefinitions takes; element memos go to DisposeElementMemo.
GSErrCode DisposeHandleBlock(AttributeMemoRecord* memo)
{
	return CallEntry(&HostFunctionTable::DisposeHandleBlock, memo);
}

GSErrCode GetAttributeCount(Int32 typeID, Int16* count)
{
	return CallEntry(&HostFunctionTable::GetAttributeCount, typeID, count);
}

GSErrCode GetAttribute(HostAttributeRecord* record)
{
	return CallEntry(&HostFunctionTable::GetAttribute, record);
}

GSErrCode SearchAttribute(HostAttributeHeader* header)
{
	return CallEntry(&HostFunctionTable::SearchAttribute, header);
}

GSErrCode CreateAttribute(HostAttributeRecord* record, const AttributeMemoRecord* definitions)
{
	return CallEntry(&HostFunctionTable::CreateAttribute, record, definitions);
}

GSErrCode ModifyAttribute(HostAttributeRecord* record, const AttributeMemoRecord* definitions)
{
	return CallEntry(&HostFunctionTable::ModifyAttribute, record, definitions);
}

GSErrCode DeleteAttributes(const HostAttributeHeader* header, GSHandle indices)
{
	return CallEntry(&HostFunctionTable::DeleteAttributes, header, indices);
}

GSErrCode GetAttributeDefinitions(Int32 typeID, Int16 index, AttributeMemoRecord* definitions)
{
	return CallEntry(&HostFunctionTable::GetAttributeDefinitions, typeID, index, definitions);
}

GSErrCode GetLibPartParams(Int32 index, double* a, double* b, Int32* count, GSHandle* parameters)
{
	return CallEntry(&HostFunctionTable::GetLibPartParams, index, a, b, count, parameters);
}

GSErrCode GetIFCProperties(GS::Guid guid, GSHandle* properties, Int32* count)
{
	return CallEntry(&HostFunctionTable::GetIFCProperties, guid, properties, count);
}

GSErrCode GetIFCAttributes(GS::Guid guid, GSHandle* attributes, Int32* count)
{
	return CallEntry(&HostFunctionTable::GetIFCAttributes, guid, attributes, count);
}

GSErrCode GetIFCClassificationReferences(GS::Guid guid, GSHandle* references, Int32* count)
{
	return CallEntry(&HostFunctionTable::GetIFCClassificationReferences, guid, references, count);
}

// One release call serves several kinds of array, all held as a plain GSHandle, so the type can't
// reveal the contents and the caller must pass the kind that matches.
GSErrCode ReleaseIFCArray(Int32 kind, GSHandle* array)
{
	return CallEntry(&HostFunctionTable::ReleaseIFCArray, kind, array);
}

GSErrCode SetIFCProperty(GS::Guid guid, const IFCPropertyRecord* property)
{
	return CallEntry(&HostFunctionTable::SetIFCProperty, guid, property);
}

GSErrCode RemoveIFCProperty(GS::Guid guid, const IFCPropertyRecord* property)
{
	return CallEntry(&HostFunctionTable::RemoveIFCProperty, guid, property);
}

GSErrCode GetLibPartCount(Int32* count)
{
	return CallEntry(&HostFunctionTable::GetLibPartCount, count);
}

// The table's entry is named SearchLibPartRecord, unlike the other wrappers, whose names match
// their entries.
GSErrCode SearchLibPart(HostLibPartRecord* record)
{
	return CallEntry(&HostFunctionTable::SearchLibPartRecord, record);
}

GSErrCode GetLibPart(HostLibPartRecord* record)
{
	return CallEntry(&HostFunctionTable::GetLibPart, record);
}

GSErrCode GetLibPartSections(Int32 index, Int32* count, GSHandle* headers)
{
	return CallEntry(&HostFunctionTable::GetLibPartSections, index, count, headers);
}

GSErrCode GetLibPartDetails(Int32 index, void* details)
{
	return CallEntry(&HostFunctionTable::GetLibPartDetails, index, details);
}

GSErrCode GetLibPartSection(Int32 index, const HostSectionHeader* header, GSHandle* content)
{
	return CallEntry(&HostFunctionTable::GetLibPartSection, index, header, content);
}

GSErrCode RegisterLibPart(HostLibPartRecord* record)
{
	return CallEntry(&HostFunctionTable::RegisterLibPart, record);
}

GSErrCode CreateLibPart(const HostLibPartRecord* record)
{
	return CallEntry(&HostFunctionTable::CreateLibPart, record);
}

// Neither an index nor a library part is passed, so the host must already know which part the
// section belongs to. That ties it to the order CreateLibPart, AddLibPartSection for each section,
// then FinishLibPart. UpdateLibPartSection names its part by index instead.
GSErrCode AddLibPartSection(const HostSectionHeader* header, GSConstHandle content)
{
	return CallEntry(&HostFunctionTable::AddLibPartSection, header, content);
}

GSErrCode FinishLibPart(HostLibPartRecord* record)
{
	return CallEntry(&HostFunctionTable::FinishLibPart, record);
}

GSErrCode UpdateLibPartSection(Int32 index, const HostSectionHeader* header, GSConstHandle content)
{
	return CallEntry(&HostFunctionTable::UpdateLibPartSection, index, header, content);
}

GSErrCode BuildParameterSection(const HostLibPartRecord* record, GSConstHandle parameters, double a, double b,
								const void* details, GSHandle* section)
{
	return CallEntry(&HostFunctionTable::BuildParameterSection, record, parameters, a, b, details, section);
}

// Goes the opposite way to BuildParameterSection: a section comes in and a parameter handle goes
// out. The size arguments a and b have no counterpart here.
GSErrCode BuildParameterHandle(const HostLibPartRecord* record, GSConstHandle section, const void* details,
							   GSHandle* parameters)
{
	return CallEntry(&HostFunctionTable::BuildParameterHandle, record, section, details, parameters);
}

GSErrCode GetWallRelation(GS::Guid guid, Int32 relatedType, WallRelationRecord* record)
{
	return CallEntry(&HostFunctionTable::GetWallRelation, guid, relatedType, record);
}

GSErrCode FreeWallRelation(WallRelationRecord* record)
{
	return CallEntry(&HostFunctionTable::FreeWallRelation, record);
}

GSErrCode DecomposeElementParts(GS::Guid guid, API_ElementDecomposerInterface* decomposer)
{
	return CallEntry(&HostFunctionTable::DecomposeElementParts, guid, decomposer);
}

}  // namespace HostApi
