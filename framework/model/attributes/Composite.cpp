/*
 * Joins a host composite record with its construction memo. The record part follows the usual
 * attribute path, while the make-up travels through an AttributeMemoStore: LoadFrom fills it from
 * the database's definitions and MakeHostDefinitions writes it out again.
 */
#include "framework/model/attributes/Composite.h"

#include "framework/model/attributes/AttributeDefinitions.h"
#include "framework/model/memos/AttributeMemoStore.h"

namespace morvanix {

Composite::Composite(const AttributeRove& link) : RecordAttribute(link, AttributeType::Composite)
{
}

Composite::Composite() : RecordAttribute(AttributeRove(), AttributeType::Composite)
{
	ResetRecord();
}

Composite::Composite(const HostAttributeRecord& record, const AttributeRove& link)
	: RecordAttribute(record, link, AttributeType::Composite)
{
}

Composite::Composite(const Composite& other) : RecordAttribute(other), Pattern(other), ConstructionMemo(other)
{
}

Composite& Composite::operator=(const Composite& other)
{
	RecordAttribute::operator=(other);
	ConstructionMemo::operator=(other);
	return *this;
}

Attribute* Composite::Clone() const
{
	return new Composite(*this);
}

Int32 Composite::GetIndex() const
{
	// Index 5 is answered as -5; the link itself keeps the positive index, so database requests go
	// through the link.
	return -Attribute::GetIndex();
}

const AttributeRove& Composite::GetRove() const
{
	return Attribute::GetRove();
}

String Composite::GetName() const
{
	return Attribute::GetName();
}

AttributeMemoRecord* Composite::MakeHostDefinitions()
{
	GetRecord();
	AttributeMemoStore store;
	if (!ConstructionMemo::Store(store))
		return nullptr;
	// The store is local but its memo is returned, so it is marked shared before the store goes
	// out of scope.
	store.SetShared(true);
	return store.GetMemo();
}

void Composite::LoadFrom(UInt32 flags, MemoStore*& temporary)
{
	GetRecord();
	flags = ForceFlags(flags, IsLoaded(), HasData());
	// The parameter is a reference, so a store loaded here is handed back to the caller, even when
	// the part is then not read.
	if (temporary == nullptr)
		temporary = LoadDefinitions(rove);
	if ((flags & ForceLoadFlag) == 0)
		return;
	if (temporary == nullptr) {
		// A refused request leaves the structure unread, so that a store never writes it empty.
		if (DefinitionsRequestFailed(rove))
			return;
		ClearStructure();
		// An attribute without definitions counts as read and empty, which differs from the
		// refused request above.
		SetLoaded(true);
		return;
	}
	ConstructionMemo::Load(*temporary);
}

Attribute* Composite::Create(const HostAttributeRecord& record, const AttributeRove& link)
{
	return record.header.typeID == AttributeType::Composite ? new Composite(record, link) : nullptr;
}

}  // namespace morvanix
