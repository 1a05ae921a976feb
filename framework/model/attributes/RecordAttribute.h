// The common shape of the attribute wrappers that hold one host record of their own: the record is
// loaded on first use through the link's attribute database (a missing attribute, a link without
// a database or a wrapper of another class give the class's default record), copied deeply, and
// handed to the host as a 984-byte copy.
//
// Hooks for the classes: SetDefaults (after the record is zero-filled), Loaded (after every load),
// ReleaseOwned and DuplicateOwned (for what a record points to), TakeRecordFrom (the load's
// transfer from the temporary wrapper; a copy by default).
#pragma once

#include <cstring>
#include <memory>
#include <typeinfo>

#include "framework/model/attributes/Attribute.h"
#include "framework/model/attributes/Specification.h"

namespace morvanix {

template <typename Record>
class RecordAttribute : public Attribute {
public:
	~RecordAttribute() override { FreeRecordBlock(record); }

	const HostAttributeHeader* GetHeader() const override { return &LoadedRecord().header; }
	HostAttributeHeader* GetHeader() override { return &LoadedRecord().header; }
	HostAttributeRecord* MakeHostRecord() const override
	{
		const Record& loaded = LoadedRecord();
		HostAttributeRecord* out = NewHostRecord();
		std::memcpy(static_cast<void*>(out), &loaded, sizeof(Record));
		out->header.typeID = GetType();
		return out;
	}
	AttributeMemoRecord* MakeHostDefinitions() override { return nullptr; }

	const Record& GetRecord() const { return LoadedRecord(); }
	Record& GetRecord() { return LoadedRecord(); }
	bool HasRecord() const { return record != nullptr; }

protected:
	RecordAttribute(const AttributeRove& link, attribute_id type) : Attribute(link, type) {}
	// A copy of the record's first sizeof(Record) bytes.
	RecordAttribute(const HostAttributeRecord& host, const AttributeRove& link, attribute_id type)
		: Attribute(link, type)
	{
		record = static_cast<Record*>(NewRecordBlock(sizeof(Record)));
		std::memcpy(static_cast<void*>(record), &host, sizeof(Record));
	}
	// The bytes of the source's record when it is loaded; a class that owns what the record points
	// to duplicates it in its own copy constructor.
	RecordAttribute(const RecordAttribute& other) : Attribute(other)
	{
		if (other.record != nullptr) {
			record = static_cast<Record*>(NewRecordBlock(sizeof(Record)));
			std::memcpy(static_cast<void*>(record), other.record, sizeof(Record));
		}
	}
	RecordAttribute& operator=(const RecordAttribute& other)
	{
		if (this == &other)
			return *this;
		Record* copy = nullptr;
		if (other.record != nullptr) {
			copy = static_cast<Record*>(NewRecordBlock(sizeof(Record)));
			std::memcpy(static_cast<void*>(copy), other.record, sizeof(Record));
		}
		Attribute::operator=(other);
		DropRecord();
		record = copy;
		if (record != nullptr)
			DuplicateOwned(*record);
		return *this;
	}

	virtual void SetDefaults(Record&) {}
	virtual void Loaded() {}
	virtual void ReleaseOwned(Record&) {}
	virtual void DuplicateOwned(Record&) {}
	virtual void TakeRecordFrom(RecordAttribute& source)
	{
		if (record == nullptr)
			record = static_cast<Record*>(NewRecordBlock(sizeof(Record)));
		std::memcpy(static_cast<void*>(record), &source.LoadedRecord(), sizeof(Record));
		DuplicateOwned(*record);
	}

	// The record, loading it when there is none.
	Record& LoadedRecord() const
	{
		if (record == nullptr)
			const_cast<RecordAttribute*>(this)->LoadRecord();
		return *record;
	}
	// Zero-filled (what it owned released), then the class's defaults.
	void ResetRecord()
	{
		if (record == nullptr)
			record = static_cast<Record*>(NewRecordBlock(sizeof(Record)));
		else
			ReleaseOwned(*record);
		std::memset(static_cast<void*>(record), 0, sizeof(Record));
		SetDefaults(*record);
	}
	// Frees the record and what it owns.
	void DropRecord()
	{
		if (record != nullptr) {
			ReleaseOwned(*record);
			FreeRecordBlock(record);
			record = nullptr;
		}
	}
	// By name: unless the name is empty or names a host attribute, the default record carrying the
	// name, ready to be created.
	void NameUnknown(const String& name)
	{
		if (name.IsEmpty() || IsValid())
			return;
		ResetRecord();
		name.CopyTo(record->header.name, NameBytes);
	}

	Record* record = nullptr;  // owned, a host pointer block

private:
	void LoadRecord()
	{
		if (Specification* owner = rove.GetOwner()) {
			std::unique_ptr<Attribute> fresh = owner->GetAttribute(rove);
			if (fresh != nullptr && typeid(*fresh) == typeid(*this))
				TakeRecordFrom(static_cast<RecordAttribute&>(*fresh));
		}
		if (record == nullptr)
			ResetRecord();
		Loaded();
	}
};

}  // namespace morvanix
