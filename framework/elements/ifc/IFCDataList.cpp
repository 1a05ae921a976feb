/*
 * Turns arrays of host records into IFCData objects the list owns and finds them again by name.
 * The three bulk functions share AddRecords, which copies records out of a handle one at a time
 * and appends what the make function returns. Lookups walk the list in order, so the first match
 * wins. Add and Remove keep the property index in step once it exists; bulk reading does not touch
 * it, so records must be read before an index is first requested.
 */
#include "framework/elements/ifc/IFCDataList.h"

#include <algorithm>
#include <cstring>

#include "framework/elements/ifc/IFCProperty.h"
#include "platform/gsroot/BM.h"

namespace morvanix {

namespace {

// The count of whole records of size bytes the handle holds, at most count.
Int32 RecordsWithin(GSConstHandle array, Int32 count, std::size_t size)
{
	if (array == nullptr || count <= 0)
		return 0;
	// The division drops a part record at the end: with records of 100 bytes, a handle of 250
	// bytes and a count of 3 give 250 / 100 = 2, and the smaller of 2 and 3 is 2.
	const GSSize whole = BMGetHandleSize(array) / static_cast<GSSize>(size);
	return static_cast<Int32>(std::min<GSSize>(whole, count));
}

template <class Record, class Make>
bool AddRecords(IFCDataList& list, GSConstHandle array, Int32 count, Make make)
{
	const Int32 within = RecordsWithin(array, count, sizeof(Record));
	// A count cut short by the handle's size answers false even if each record read makes an
	// object. A zero or negative count asks for nothing and answers true.
	bool every = within == count || count <= 0;
	for (Int32 i = 0; i < within; ++i) {
		Record record;
		std::memcpy(static_cast<void*>(&record), *array + static_cast<std::size_t>(i) * sizeof record, sizeof record);
		IFCData* made = make(record);
		if (made != nullptr)
			list.Append(made);
		else
			every = false;
	}
	return every;
}

}  // namespace

// The index pointers keep their null initialisers; copied pointers would have both destructors
// delete the same maps.
IFCDataList::IFCDataList(const IFCDataList& other) : List<IFCData>(other) {}

IFCDataList::~IFCDataList()
{
	DeleteIndexes();
}

void IFCDataList::DeleteIndexes()
{
	delete propertyIndex_;
	propertyIndex_ = nullptr;
	delete attributeIndex_;
	attributeIndex_ = nullptr;
	delete classificationIndex_;
	classificationIndex_ = nullptr;
}

IFCProperty* IFCDataList::FindProperty(const String& name, const String& setName) const
{
	// An empty set name matches every set, so the first property of that name in list order is
	// returned. It stays the list's.
	for (IFCData* data : *this) {
		IFCProperty* property = dynamic_cast<IFCProperty*>(data);
		if (property != nullptr && property->GetName() == name &&
			(setName.IsEmpty() || property->GetSetName() == setName))
			return property;
	}
	return nullptr;
}

IFCData* IFCDataList::FindAttribute(const String& name) const
{
	for (IFCData* data : *this) {
		if (dynamic_cast<IFCAttribute*>(data) != nullptr && data->GetName() == name)
			return data;
	}
	return nullptr;
}

IFCData* IFCDataList::FindClassificationReference(const String& name) const
{
	for (IFCData* data : *this) {
		if (dynamic_cast<IFCClassificationReference*>(data) != nullptr && data->GetName() == name)
			return data;
	}
	return nullptr;
}

// Takes out one occurrence of the name, which matters when a set holds it twice. It reads the
// property's texts, so it must run before the property is deleted.
void IFCDataList::Unindex(const IFCProperty& property)
{
	if (propertyIndex_ == nullptr)
		return;
	auto set = propertyIndex_->find(property.GetSetName());
	if (set == propertyIndex_->end())
		return;
	auto name = std::find(set->second.begin(), set->second.end(), property.GetName());
	if (name != set->second.end())
		set->second.erase(name);
	if (set->second.empty())
		propertyIndex_->erase(set);
}

void IFCDataList::Add(IFCData* data)
{
	if (data == nullptr)
		return;
	// Data the list holds already is taken out (not deleted) and appended again.
	for (ConstIterator at = begin(); at != end(); ++at) {
		if (*at == data) {
			if (const IFCProperty* property = dynamic_cast<const IFCProperty*>(data))
				Unindex(*property);
			Detach(at);
			break;
		}
	}
	// The data itself is detached by now, so this can delete only another property of the same
	// name and set name, not the one being added.
	Remove(data);
	Append(data);
	const IFCProperty* property = dynamic_cast<const IFCProperty*>(data);
	if (propertyIndex_ != nullptr && property != nullptr)
		(*propertyIndex_)[property->GetSetName()].push_back(property->GetName());
}

void IFCDataList::Remove(IFCData* data)
{
	const IFCProperty* property = dynamic_cast<const IFCProperty*>(data);
	if (property == nullptr)
		return;
	for (ConstIterator at = begin(); at != end(); ++at) {
		const IFCProperty* held = dynamic_cast<const IFCProperty*>(*at);
		if (held != nullptr && held->GetName() == property->GetName() &&
			held->GetSetName() == property->GetSetName()) {
			// Unindex comes first because Erase deletes held. The data passed in may be that same
			// object, so nothing reads it afterwards.
			Unindex(*held);
			Erase(at);
			return;
		}
	}
}

bool IFCDataList::AddProperties(GSConstHandle properties, Int32 count)
{
	return AddRecords<IFCPropertyRecord>(*this, properties, count,
										 [](const IFCPropertyRecord& record) { return IFCProperty::Create(record); });
}

bool IFCDataList::AddAttributes(GSConstHandle attributes, Int32 count)
{
	return AddRecords<IFCAttributeRecord>(*this, attributes, count,
										  [](const IFCAttributeRecord& record) { return new IFCAttribute(record); });
}

bool IFCDataList::AddClassificationReferences(GSConstHandle references, Int32 count)
{
	return AddRecords<IFCClassificationReferenceRecord>(
		*this, references, count,
		[](const IFCClassificationReferenceRecord& record) { return IFCClassificationReference::Create(record); });
}

const IFCDataList::NameIndex* IFCDataList::GetPropertyIndex()
{
	if (propertyIndex_ == nullptr) {
		propertyIndex_ = new NameIndex;
		for (IFCData* data : *this) {
			if (const IFCProperty* property = dynamic_cast<const IFCProperty*>(data))
				(*propertyIndex_)[property->GetSetName()].push_back(property->GetName());
		}
	}
	return propertyIndex_;
}

const IFCDataList::NameIndex* IFCDataList::GetAttributeIndex()
{
	if (attributeIndex_ == nullptr) {
		attributeIndex_ = new NameIndex;
		// Attributes have no set, so their names go under one default-made key, which exists even
		// when there are no attributes.
		std::vector<String>& names = (*attributeIndex_)[String()];
		for (IFCData* data : *this) {
			if (dynamic_cast<const IFCAttribute*>(data) != nullptr)
				names.push_back(data->GetName());
		}
	}
	return attributeIndex_;
}

const IFCDataList::NameIndex* IFCDataList::GetClassificationIndex()
{
	if (classificationIndex_ == nullptr) {
		classificationIndex_ = new NameIndex;
		std::vector<String>& names = (*classificationIndex_)[String()];
		for (IFCData* data : *this) {
			if (dynamic_cast<const IFCClassificationReference*>(data) != nullptr)
				names.push_back(data->GetName());
		}
	}
	return classificationIndex_;
}

}  // namespace morvanix
