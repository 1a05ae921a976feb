/*
 * Loads an element's properties, attributes and classification references from the host once and
 * answers later requests from that list. Lookups and changes go through ReadHostIFC first, which
 * leaves list_ set on every normal return, so they may use it without a test. Changes also need
 * Owner, the Element this object is part of, and reach the host as a record filled by ToHost.
 */
#include "framework/elements/ifc/IFCMemo.h"

#include "framework/elements/ifc/IFCProperty.h"
#include "framework/model/elements/Element.h"
#include "platform/api/HostApi.h"

namespace morvanix {

namespace {

// A property record filled from the property, its lists freed when it goes.
struct HostProperty {
	// The braces clear the record, as ToHost needs. The destructor also frees lists that ToHost
	// had begun when it failed or threw.
	IFCPropertyRecord record{};
	~HostProperty() { DisposeIFCPropertyLists(record); }
};

}  // namespace

IFCMemo::IFCMemo(const IFCMemo& other) : list_(other.list_ != nullptr ? new IFCDataList(*other.list_) : nullptr) {}

IFCMemo& IFCMemo::operator=(const IFCMemo& other)
{
	if (this != &other) {
		// The copy is made before the old list goes, so a throw here leaves this memo as it was.
		// An unread source makes this memo unread again.
		IFCDataList* copy = other.list_ != nullptr ? new IFCDataList(*other.list_) : nullptr;
		delete list_;
		list_ = copy;
	}
	return *this;
}

IFCMemo::~IFCMemo()
{
	delete list_;
}

const Element* IFCMemo::Owner() const
{
	// The memo keeps no pointer to its element; the cast looks for it in the complete object and
	// gives null when that is no Element.
	const Element* owner = dynamic_cast<const Element*>(this);
	if (owner == nullptr || owner->GetGuid().IsNull())
		return nullptr;
	return owner;
}

void IFCMemo::ReadHostIFC()
{
	if (list_ != nullptr)
		return;
	// Set before the first way out, so a memo without an owner has an empty list rather than none.
	list_ = new IFCDataList;
	const Element* owner = Owner();
	if (owner == nullptr)
		return;
	const GS::Guid guid = owner->GetGuid();
	// The element's IFC data is its database's.
	if (!owner->MakeDrawingCurrent())
		return;
	GSHandle properties = nullptr;
	GSHandle attributes = nullptr;
	GSHandle references = nullptr;
	try {
		Int32 count = 0;
		if (HostApi::GetIFCProperties(guid, &properties, &count) == NoError)
			list_->AddProperties(properties, count);
		count = 0;
		if (HostApi::GetIFCAttributes(guid, &attributes, &count) == NoError)
			list_->AddAttributes(attributes, count);
		count = 0;
		if (HostApi::GetIFCClassificationReferences(guid, &references, &count) == NoError)
			list_->AddClassificationReferences(references, count);
	} catch (...) {
		HostApi::ReleaseIFCArray(IFCPropertyArray, &properties);
		HostApi::ReleaseIFCArray(IFCAttributeArray, &attributes);
		HostApi::ReleaseIFCArray(IFCClassificationReferenceArray, &references);
		throw;
	}
	HostApi::ReleaseIFCArray(IFCPropertyArray, &properties);
	HostApi::ReleaseIFCArray(IFCAttributeArray, &attributes);
	HostApi::ReleaseIFCArray(IFCClassificationReferenceArray, &references);
}

IFCProperty* IFCMemo::FindProperty(const String& name, const String& setName)
{
	ReadHostIFC();
	return list_->FindProperty(name, setName);
}

IFCData* IFCMemo::FindAttribute(const String& name)
{
	ReadHostIFC();
	return list_->FindAttribute(name);
}

IFCData* IFCMemo::FindClassificationReference(const String& name)
{
	ReadHostIFC();
	return list_->FindClassificationReference(name);
}

bool IFCMemo::AddProperty(IFCProperty* property)
{
	ReadHostIFC();
	const Element* owner = Owner();
	if (owner == nullptr || list_ == nullptr || property == nullptr)
		return false;
	HostProperty host;
	if (!property->ToHost(host.record))
		return false;
	const GS::Guid guid = owner->GetGuid();
	owner->MakeDrawingCurrent();
	// The host first: a property it refuses (the element was deleted since) stays with the caller
	// and the list is left as it was, rather than a list that claims what the host does not hold.
	if (HostApi::SetIFCProperty(guid, &host.record) != NoError)
		return false;
	// From here the list owns the property. Another one it held under the same name and set name
	// is deleted, so a pointer FindProperty gave to that one is dead.
	list_->Add(property);
	return true;
}

void IFCMemo::RemoveProperty(const String& name, const String& setName)
{
	ReadHostIFC();
	const Element* owner = Owner();
	IFCProperty* property = list_->FindProperty(name, setName);
	if (owner == nullptr || property == nullptr)
		return;
	// The record is filled while the property still exists, because Remove deletes it. It carries
	// the property's own set name, even when an empty setName matched any set.
	HostProperty host;
	if (!property->ToHost(host.record))
		return;
	list_->Remove(property);
	const GS::Guid guid = owner->GetGuid();
	owner->MakeDrawingCurrent();
	HostApi::RemoveIFCProperty(guid, &host.record);
}

void IFCMemo::RemovePropertySet(const String& setName)
{
	ReadHostIFC();
	const IFCDataList::NameIndex* index = list_->GetPropertyIndex();
	auto set = index->find(setName);
	if (set == index->end())
		return;
	// Each removal changes the index.
	const std::vector<String> names = set->second;
	// Unindex erases from the vector that set points to and drops the set with its last name,
	// hence the copy. A name listed twice is removed in two passes.
	for (const String& name : names)
		RemoveProperty(name, setName);
}

const IFCDataList::NameIndex* IFCMemo::GetPropertyIndex()
{
	ReadHostIFC();
	return list_ != nullptr ? list_->GetPropertyIndex() : nullptr;
}

const IFCDataList::NameIndex* IFCMemo::GetAttributeIndex()
{
	ReadHostIFC();
	return list_ != nullptr ? list_->GetAttributeIndex() : nullptr;
}

const IFCDataList::NameIndex* IFCMemo::GetClassificationIndex()
{
	ReadHostIFC();
	return list_ != nullptr ? list_->GetClassificationIndex() : nullptr;
}

String& IFCMemo::GetGlobalId(String& id)
{
	// Cleared first, so a missing attribute or a null value gives an empty text, not the caller's
	// old one.
	id.Clear();
	const IFCAttribute* attribute = dynamic_cast<const IFCAttribute*>(FindAttribute(String("GlobalId")));
	if (attribute != nullptr && attribute->GetValue() != nullptr)
		attribute->GetValue()->GetText(id);
	return id;
}

}  // namespace morvanix
