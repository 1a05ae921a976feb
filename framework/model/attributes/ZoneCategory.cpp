/*
 * Joins a zone category's host record with a link to its stamp and with the stamp's parameters,
 * each of which is filled at its own time. The record loads on first use, and that load also sets
 * the stamp link through Loaded or TakeRecordFrom. The parameters come later through LoadFrom,
 * which needs the stamp link when it falls back to the stamp's defaults. Changing the stamp name
 * renews link and parameters together.
 */
#include "framework/model/attributes/ZoneCategory.h"

#include <cstring>
#include <memory>

#include "framework/library/parts/Library.h"
#include "framework/model/attributes/AttributeDefinitions.h"
#include "framework/model/memos/AttributeMemoStore.h"
#include "framework/model/elements/ElementRove.h"
#include "framework/model/drawings/Project.h"
#include "platform/api/MemoRecords.h"
#include "platform/gsroot/BM.h"

namespace morvanix {

namespace {

// The definitions' field of the additional parameters.
constexpr UInt32 ParameterField = MemoField(56);

String FieldText(const char* field, std::size_t size)
{
	return String::FromBytes(field, static_cast<Int32>(size));
}

}  // namespace

ZoneCategory::ZoneCategory(const AttributeRove& link) : RecordAttribute(link, AttributeType::ZoneCategory)
{
}

ZoneCategory::ZoneCategory(Int16 index)
	: RecordAttribute(AttributeRove(index, AttributeType::ZoneCategory, nullptr), AttributeType::ZoneCategory)
{
}

ZoneCategory::ZoneCategory(const String& name)
	: RecordAttribute(AttributeRove(name, AttributeType::ZoneCategory, GetProjectSpecification()),
					  AttributeType::ZoneCategory)
{
	// For a name the host does not know, the record is zero-filled apart from the name; its index
	// 0 makes StoreAttribute create the category.
	NameUnknown(name);
}

ZoneCategory::ZoneCategory() : RecordAttribute(AttributeRove(), AttributeType::ZoneCategory)
{
	// With a record in place from the start, no later access triggers a load from the database.
	ResetRecord();
}

ZoneCategory::ZoneCategory(const HostAttributeRecord& record, const AttributeRove& link)
	: RecordAttribute(record, link, AttributeType::ZoneCategory)
{
	// Made from the host's record, never loaded: the stamp is looked up here, or the database's
	// wrappers would know no stamp and so no stamp defaults.
	Loaded();
}

ZoneCategory::ZoneCategory(const ZoneCategory& other)
	: RecordAttribute(other), ParameterMemo(other), stampRove(other.stampRove)
{
}

ZoneCategory& ZoneCategory::operator=(const ZoneCategory& other)
{
	RecordAttribute::operator=(other);
	ParameterMemo::operator=(other);
	stampRove = other.stampRove;
	return *this;
}

Attribute* ZoneCategory::Clone() const
{
	return new ZoneCategory(*this);
}

void ZoneCategory::Loaded()
{
	// A record taken from a wrapper the database made comes with the stamp found already.
	if (stampRove.GetLibrary() == nullptr)
		stampRove = ComponentRove(GetStampName(), StampKind, nullptr);
}

void ZoneCategory::TakeRecordFrom(RecordAttribute& source)
{
	RecordAttribute::TakeRecordFrom(source);
	// LoadRecord compares the typeid of both wrappers before calling this, which makes the cast
	// valid.
	stampRove = static_cast<ZoneCategory&>(source).stampRove;
}

AttributeMemoRecord* ZoneCategory::MakeHostDefinitions()
{
	GetRecord();
	AttributeMemoStore store;
	// An empty list writes no definitions.
	if (!ParameterMemo::Store(store) || store.Get(ParameterGetSlot) == nullptr)
		return nullptr;
	// The store is a local object and its memo must outlive it: StoreAttribute passes the memo to
	// the host and frees it afterwards.
	store.SetShared(true);
	return store.GetMemo();
}

MemoStore* ZoneCategory::StampDefaults() const
{
	if (stampRove.GetLibrary() == nullptr)
		return nullptr;
	Int32 count = 0;
	GSHandle parameters = Library::FindPartBounds(stampRove, &count, nullptr, nullptr);
	if (parameters == nullptr)
		return nullptr;
	AttributeMemoRecord* definitions = nullptr;
	try {
		definitions = NewDefinitions();
	} catch (...) {
		// Until the handle sits in the definitions nothing else owns it, so a failed allocation
		// must dispose of it here.
		ParameterList::DisposeHostHandle(parameters);
		throw;
	}
	definitions->fields[ParameterField] = parameters;
	return WrapDefinitions(definitions);
}

void ZoneCategory::LoadFrom(UInt32 flags, MemoStore*& temporary)
{
	// The record comes first because loading it sets stampRove, which StampDefaults reads below.
	GetRecord();
	flags = ForceFlags(flags, IsLoaded(), HasData());
	// Sources are tried in order: the caller's store, the host's definitions, then the stamp's
	// defaults. A store made here is left in temporary for the caller.
	if (temporary == nullptr)
		temporary = LoadDefinitions(rove);
	if ((flags & ForceLoadFlag) == 0)
		return;
	// A refused request leaves the stamp parameters unread, so that a store never writes the
	// stamp's defaults over them.
	if (temporary == nullptr && DefinitionsRequestFailed(rove))
		return;
	if (temporary == nullptr)
		temporary = StampDefaults();
	// With no source left, the empty list still counts as loaded.
	if (temporary == nullptr) {
		ParameterList::Clear();
		SetLoaded(true);
		return;
	}
	ParameterMemo::Load(*temporary);
}

String ZoneCategory::GetCode() const
{
	return FieldText(LoadedRecord().code, HostZoneCodeSize);
}

void ZoneCategory::SetCode(const String& code)
{
	code.CopyTo(LoadedRecord().code, static_cast<Int32>(HostZoneCodeSize));
}

String ZoneCategory::GetStampName() const
{
	return FieldText(LoadedRecord().stampName, HostZoneStampNameSize);
}

void ZoneCategory::SetStampName(const String& name)
{
	name.CopyTo(LoadedRecord().stampName, static_cast<Int32>(HostZoneStampNameSize));
	Specification* owner = rove.GetOwner() != nullptr ? rove.GetOwner() : GetProjectSpecification();
	Project* project = owner != nullptr ? owner->GetProject() : nullptr;
	if (project == nullptr)
		stampRove = ComponentRove();
	else
		stampRove = ComponentRove(GetStampName(), StampKind, project->GetLibrary());
	std::unique_ptr<MemoStore> defaults(StampDefaults());
	if (defaults != nullptr) {
		ParameterMemo::Load(*defaults);
	} else {
		// Loading from an empty store keeps the former stamp's parameters from staying under the
		// new name.
		AttributeMemoStore empty;
		ParameterMemo::Load(empty);
	}
}

UInt32 ZoneCategory::GetColourRGB() const
{
	return PackRGB(LoadedRecord().colour);
}

void ZoneCategory::SetColourRGB(UInt32 value)
{
	UnpackRGB(value, LoadedRecord().colour);
}

const ComponentRove& ZoneCategory::GetStampRove() const
{
	// Called for its side effect: without it, an unloaded wrapper would return a link that has not
	// been looked up yet.
	LoadedRecord();
	return stampRove;
}

Attribute* ZoneCategory::Create(const HostAttributeRecord& record, const AttributeRove& link)
{
	return record.header.typeID == AttributeType::ZoneCategory ? new ZoneCategory(record, link) : nullptr;
}

}  // namespace morvanix
