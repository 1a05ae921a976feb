/*
 * Serves the IFC entries of the host function table from the data the store keeps per element
 * GUID. An entry first passes EnterCall, which may end it with an error, then checks its
 * arguments; those that take a GUID go on to check that an element holds it, and the two that
 * write also refuse a locked layer. Value lists live in the store as vectors and cross to the
 * caller as handles: FromRecord turns handles into vectors on the way in, HandOut makes new
 * handles on the way out. ReleaseIFCArray frees what the getters gave.
 */
#include "sim/host/HostIFC.h"

#include <algorithm>
#include <cstring>

#include "platform/api/HostApi.h"
#include "platform/gsroot/BM.h"
#include "sim/host/HostElements.h"
#include "sim/host/HostServices.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/session/SimHost.h"

namespace sim {

namespace {

std::vector<IFCValueRecord> ValuesOf(GSConstHandle values)
{
	std::vector<IFCValueRecord> out(static_cast<std::size_t>(IFCValueCount(values)));
	// With a count of zero the handle is not dereferenced.
	if (!out.empty())
		std::memcpy(out.data(), *values, out.size() * sizeof(IFCValueRecord));
	return out;
}

// A new handle of the values, null for none; false when memory fails.
bool HandOut(const std::vector<IFCValueRecord>& values, GSHandle& handle)
{
	// Cleared first so that a null handle with a true result means no values, while false means
	// the allocation failed.
	handle = nullptr;
	if (values.empty())
		return true;
	return BMPtrToHandle(reinterpret_cast<GSConstPtr>(values.data()), &handle,
						 static_cast<GSSize>(values.size() * sizeof(IFCValueRecord))) == NoError;
}

std::string Text(const char* buffer, std::size_t size)
{
	// A field filled to its last byte has no terminator, so the length is capped at the field
	// size.
	return std::string(buffer, strnlen(buffer, size));
}

// Set name and name together identify a property. The comparison is case-sensitive and ignores the
// values, which is what lets SetIFCProperty replace a property with new values.
bool SameProperty(const IFCPropertyRecord& a, const IFCPropertyRecord& b)
{
	return Text(a.setName, IFCNameSize) == Text(b.setName, IFCNameSize) &&
		   Text(a.name, IFCNameSize) == Text(b.name, IFCNameSize);
}

void FreeProperties(GSHandle& array)
{
	if (array == nullptr)
		return;
	// The number of records comes from the handle's byte size, so the caller need not pass a
	// count.
	const std::size_t count = static_cast<std::size_t>(BMGetHandleSize(array)) / sizeof(IFCPropertyRecord);
	for (std::size_t i = 0; i < count; ++i) {
		// The lists must go before the array, because their handles are stored in its records. The
		// address is taken from the array handle afresh in each round rather than kept.
		IFCPropertyRecord* record = reinterpret_cast<IFCPropertyRecord*>(*array) + i;
		DisposeIFCPropertyLists(*record);
	}
	BMKillHandle(&array);
}

// Copies the records bytewise into one new handle. Handles inside a record are copied as they
// stand, so GetIFCProperties has to replace them afterwards. The count is set last, and a failed
// allocation leaves it at 0.
template <class Record>
GSErrCode HandOutArray(const std::vector<Record>& records, GSHandle* array, Int32* count)
{
	*array = nullptr;
	*count = 0;
	if (records.empty())
		return NoError;
	if (BMPtrToHandle(reinterpret_cast<GSConstPtr>(records.data()), array,
					  static_cast<GSSize>(records.size() * sizeof(Record))) != NoError)
		return BMErrMemoryFull;
	*count = static_cast<Int32>(records.size());
	return NoError;
}

// IFC data is an element's: a GUID no element of the project holds (a deleted element's) has none
// to give or take.
bool HoldsElement(SimHost& host, const GS::Guid& guid)
{
	for (const auto& database : host.Store().Elements().byDatabase) {
		if (database.second.byGuid.count(guid) != 0)
			return true;
	}
	return false;
}

// The element of the GUID lies on a locked layer: its IFC data are not changed.
bool OnLockedLayer(SimHost& host, const GS::Guid& guid)
{
	// A GUID that no database holds counts as not locked, so callers check HoldsElement first to
	// answer HostErrMissing instead.
	for (const auto& database : host.Store().Elements().byDatabase) {
		const auto found = database.second.byGuid.find(guid);
		if (found != database.second.byGuid.end())
			if (const HostElement* element = host.Store().Elements().Find(database.first, guid))
				return LayerLocked(host.Store(), element->record.head.layer);
	}
	return false;
}

// Works in two passes: the flat records are handed out as one array, then each record in that
// array gets its own value-list handles. Data without properties is a success with a null array
// and count 0.
GSErrCode GetIFCProperties(GS::Guid guid, GSHandle* properties, Int32* count)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("GetIFCProperties", HostIFC::Key(guid), error);
	if (host == nullptr)
		return error;
	if (properties == nullptr || count == nullptr)
		return HostErrBadParameters;
	*properties = nullptr;
	*count = 0;
	if (!HoldsElement(*host, guid))
		return HostErrMissing;
	const HostIFCData* data = host->Store().IFC().Find(guid);
	if (data == nullptr || data->properties.empty())
		return NoError;
	std::vector<IFCPropertyRecord> records;
	for (const HostIFCProperty& property : data->properties)
		records.push_back(property.record);
	if (HandOutArray(records, properties, count) != NoError)
		return BMErrMemoryFull;
	for (std::size_t i = 0; i < records.size(); ++i) {
		const HostIFCProperty& property = data->properties[i];
		IFCPropertyRecord* record = reinterpret_cast<IFCPropertyRecord*>(**properties) + i;
		// The five handles are cleared before the first HandOut because the chain below stops at
		// the first failure. If the third list fails, the first two are real handles and the last
		// two are still null, so FreeProperties can walk the record.
		record->listValues = record->enumerationValues = record->selectedValues = nullptr;
		record->definingValues = record->definedValues = nullptr;
		if (!HandOut(property.listValues, record->listValues) ||
			!HandOut(property.enumerationValues, record->enumerationValues) ||
			!HandOut(property.selectedValues, record->selectedValues) ||
			!HandOut(property.definingValues, record->definingValues) ||
			!HandOut(property.definedValues, record->definedValues)) {
			// The records after this one have null lists yet.
			for (std::size_t rest = i + 1; rest < records.size(); ++rest) {
				IFCPropertyRecord* later = reinterpret_cast<IFCPropertyRecord*>(**properties) + rest;
				later->listValues = later->enumerationValues = later->selectedValues = nullptr;
				later->definingValues = later->definedValues = nullptr;
			}
			// Frees the lists already made for this and earlier records along with the array, so
			// the caller has nothing to release after a memory error.
			FreeProperties(*properties);
			*count = 0;
			return BMErrMemoryFull;
		}
	}
	return NoError;
}

GSErrCode GetIFCAttributes(GS::Guid guid, GSHandle* attributes, Int32* count)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("GetIFCAttributes", HostIFC::Key(guid), error);
	if (host == nullptr)
		return error;
	if (attributes == nullptr || count == nullptr)
		return HostErrBadParameters;
	*attributes = nullptr;
	*count = 0;
	if (!HoldsElement(*host, guid))
		return HostErrMissing;
	const HostIFCData* data = host->Store().IFC().Find(guid);
	// A lasting empty vector lets an element without IFC data take the same path as one with an
	// empty list, and keeps the choice below from copying the stored vector.
	static const std::vector<IFCAttributeRecord> none;
	return HandOutArray(data != nullptr ? data->attributes : none, attributes, count);
}

GSErrCode GetIFCClassificationReferences(GS::Guid guid, GSHandle* references, Int32* count)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("GetIFCClassificationReferences", HostIFC::Key(guid), error);
	if (host == nullptr)
		return error;
	if (references == nullptr || count == nullptr)
		return HostErrBadParameters;
	*references = nullptr;
	*count = 0;
	if (!HoldsElement(*host, guid))
		return HostErrMissing;
	const HostIFCData* data = host->Store().IFC().Find(guid);
	static const std::vector<IFCClassificationReferenceRecord> none;
	return HandOutArray(data != nullptr ? data->references : none, references, count);
}

GSErrCode ReleaseIFCArray(Int32 kind, GSHandle* array)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("ReleaseIFCArray", std::to_string(kind), error);
	if (host == nullptr)
		return error;
	if (array == nullptr)
		return HostErrBadParameters;
	// Property records own further handles, so they need the deep release. Other kind values,
	// unknown ones included, are freed as one flat block.
	if (kind == IFCPropertyArray)
		FreeProperties(*array);
	else
		BMKillHandle(array);
	return NoError;
}

GSErrCode SetIFCProperty(GS::Guid guid, const IFCPropertyRecord* property)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("SetIFCProperty", HostIFC::Key(guid), error);
	if (host == nullptr)
		return error;
	if (property == nullptr || property->setName[0] == 0 || property->name[0] == 0)
		return HostErrBadParameters;
	if (!HoldsElement(*host, guid))
		return HostErrMissing;
	if (OnLockedLayer(*host, guid))
		return HostErrLockedLayer;
	// Of adds an entry for a GUID that has none, so it comes after the checks: a refused call
	// leaves the map unchanged.
	std::vector<HostIFCProperty>& properties = host->Store().IFC().Of(guid).properties;
	// Takes copies of the value lists, so the stored property does not depend on the caller's
	// handles after this call.
	HostIFCProperty held = HostIFCProperty::FromRecord(*property);
	for (HostIFCProperty& existing : properties) {
		if (SameProperty(existing.record, *property)) {
			// Replacing in place keeps the property's position, and with it the order in which
			// GetIFCProperties returns them.
			existing = held;
			return NoError;
		}
	}
	properties.push_back(held);
	return NoError;
}

GSErrCode RemoveIFCProperty(GS::Guid guid, const IFCPropertyRecord* property)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("RemoveIFCProperty", HostIFC::Key(guid), error);
	if (host == nullptr)
		return error;
	if (property == nullptr)
		return HostErrBadParameters;
	if (!HoldsElement(*host, guid))
		return HostErrMissing;
	if (OnLockedLayer(*host, guid))
		return HostErrLockedLayer;
	std::vector<HostIFCProperty>& properties = host->Store().IFC().Of(guid).properties;
	auto found = std::find_if(properties.begin(), properties.end(),
							  [property](const HostIFCProperty& held) { return SameProperty(held.record, *property); });
	if (found == properties.end())
		return HostErrMissing;
	// Removes the first match; the properties after it move up and keep their order.
	properties.erase(found);
	return NoError;
}

}  // namespace

HostIFCProperty HostIFCProperty::FromRecord(const IFCPropertyRecord& record)
{
	HostIFCProperty held;
	held.record = record;
	// The plain copy above also brought the caller's handles. They are cleared so that the store
	// never keeps a handle it does not own; the lists are then read from the argument, not from
	// the cleared copy.
	held.record.listValues = held.record.enumerationValues = held.record.selectedValues = nullptr;
	held.record.definingValues = held.record.definedValues = nullptr;
	held.listValues = ValuesOf(record.listValues);
	held.enumerationValues = ValuesOf(record.enumerationValues);
	held.selectedValues = ValuesOf(record.selectedValues);
	held.definingValues = ValuesOf(record.definingValues);
	held.definedValues = ValuesOf(record.definedValues);
	return held;
}

// Fills every form of the value from one text. "12.5" gives intValue 12, realValue 12.5 and
// boolValue true; "abc" gives 0, 0 and true; an empty text, "0" and "false" give false.
IFCValueRecord HostIFCProperty::Value(const std::string& typeName, const std::string& text)
{
	IFCValueRecord value{};
	CopyIFCText(value.typeName, IFCTypeNameSize, typeName.c_str());
	CopyIFCText(value.textValue, IFCTextSize, text.c_str());
	value.boolValue = !text.empty() && text != "0" && text != "false";
	value.intValue = std::strtoll(text.c_str(), nullptr, 10);
	value.realValue = std::strtod(text.c_str(), nullptr);
	return value;
}

const HostIFCData* HostIFC::Find(const GS::Guid& guid) const
{
	// Unlike Of, a lookup here adds no entry, so reading leaves the map as it is.
	auto found = byGuid.find(Key(guid));
	return found != byGuid.end() ? &found->second : nullptr;
}

std::string HostIFC::Key(const GS::Guid& guid)
{
	// The text serves as map key and as the logged argument. HighestHeldNumber parses keys back
	// into GUIDs, so the format has to stay one that GS::Guid can read.
	char buffer[64] = {};
	guid.ConvertToString(buffer);
	return buffer;
}

IFCAttributeRecord HostIFC::Attribute(const std::string& name, const std::string& typeName, const std::string& value)
{
	IFCAttributeRecord record{};
	CopyIFCText(record.name, IFCNameSize, name.c_str());
	CopyIFCText(record.typeName, IFCTypeNameSize, typeName.c_str());
	CopyIFCText(record.value, IFCTextSize, value.c_str());
	// An empty text is marked as having no value, so a seeded attribute cannot carry an empty
	// string as its value.
	record.hasValue = !value.empty();
	return record;
}

void InstallHostIFC(HostFunctionTable& table)
{
	table.GetIFCProperties = &GetIFCProperties;
	table.GetIFCAttributes = &GetIFCAttributes;
	table.GetIFCClassificationReferences = &GetIFCClassificationReferences;
	table.ReleaseIFCArray = &ReleaseIFCArray;
	table.SetIFCProperty = &SetIFCProperty;
	table.RemoveIFCProperty = &RemoveIFCProperty;
}

}  // namespace sim
