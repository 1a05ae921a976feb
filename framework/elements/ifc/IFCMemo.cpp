#include "framework/elements/ifc/IFCMemo.h"

#include "framework/elements/ifc/IFCProperty.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/elements/Element.h"
#include "platform/api/HostApi.h"

namespace morvanix {

namespace {

// A property record filled from the property, its lists freed when it goes.
struct HostProperty {
	IFCPropertyRecord record{};
	~HostProperty() { DisposeIFCPropertyLists(record); }
};

}  // namespace

IFCMemo::IFCMemo(const IFCMemo& other)
	: list_(other.list_ != nullptr ? new IFCDataList(*other.list_) : nullptr), readFor_(other.readFor_)
{
}

IFCMemo& IFCMemo::operator=(const IFCMemo& other)
{
	if (this != &other) {
		IFCDataList* copy = other.list_ != nullptr ? new IFCDataList(*other.list_) : nullptr;
		Retire();
		list_ = copy;
		readFor_ = other.readFor_;
	}
	return *this;
}

IFCMemo::~IFCMemo()
{
	delete list_;
	delete retired_;
}

const Element* IFCMemo::Wrapper() const
{
	return dynamic_cast<const Element*>(this);
}

bool IFCMemo::Report(GSErrCode error) const
{
	if (const Element* wrapper = Wrapper())
		return wrapper->ReportResult(error);
	return error == NoError;
}

void IFCMemo::Retire()
{
	if (list_ == nullptr)
		return;
	if (retired_ == nullptr)
		retired_ = new IFCDataList;
	while (!list_->IsEmpty())
		retired_->Append(list_->Detach(list_->begin()));
	delete list_;
	list_ = nullptr;
}

bool IFCMemo::Unretire(IFCData* data)
{
	if (retired_ == nullptr)
		return false;
	for (auto at = retired_->begin(); at != retired_->end(); ++at) {
		if (*at == data) {
			retired_->Detach(at);
			return true;
		}
	}
	return false;
}

void IFCMemo::ReadHostIFC()
{
	const Element* wrapper = Wrapper();
	const GS::Guid guid = wrapper != nullptr ? wrapper->GetGuid() : GS::Guid();
	if (list_ != nullptr && guid == readFor_)
		return;
	Retire();
	list_ = new IFCDataList;
	readFor_ = guid;
	if (wrapper == nullptr || guid.IsNull())
		return;
	// The element's IFC data is its database's.
	if (!wrapper->MakeDrawingCurrent())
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
	const Element* wrapper = Wrapper();
	if (wrapper == nullptr || readFor_.IsNull())
		return Report(Element::NoElementError);
	HostProperty host;
	if (property == nullptr || !property->ToHost(host.record))
		return Report(Element::NotWritableError);
	if (!wrapper->MakeDrawingCurrent())
		return Report(Drawing::NotCurrentError);
	// The host first: the list holds only what the host took.
	const GSErrCode answer = HostApi::SetIFCProperty(readFor_, &host.record);
	if (answer != NoError)
		return Report(answer);
	Unretire(property);
	list_->Add(property);
	return Report(NoError);
}

bool IFCMemo::RemoveProperty(const String& name, const String& setName)
{
	ReadHostIFC();
	const Element* wrapper = Wrapper();
	if (wrapper == nullptr || readFor_.IsNull())
		return Report(Element::NoElementError);
	IFCProperty* property = list_->FindProperty(name, setName);
	if (property == nullptr)
		return Report(Element::NoSuchPropertyError);
	HostProperty host;
	if (!property->ToHost(host.record))
		return Report(Element::NotWritableError);
	if (!wrapper->MakeDrawingCurrent())
		return Report(Drawing::NotCurrentError);
	// The list lets the property go only once the host did.
	const GSErrCode answer = HostApi::RemoveIFCProperty(readFor_, &host.record);
	if (answer != NoError)
		return Report(answer);
	list_->Remove(property);
	return Report(NoError);
}

bool IFCMemo::RemovePropertySet(const String& setName)
{
	ReadHostIFC();
	if (Wrapper() == nullptr || readFor_.IsNull())
		return Report(Element::NoElementError);
	const IFCDataList::NameIndex* index = list_->GetPropertyIndex();
	auto set = index->find(setName);
	if (set == index->end())
		return Report(Element::NoSuchPropertyError);
	// Each removal changes the index.
	const std::vector<String> names = set->second;
	GSErrCode first = NoError;
	for (const String& name : names) {
		if (!RemoveProperty(name, setName) && first == NoError)
			first = Wrapper()->GetLastError();
	}
	return Report(first);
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
	id.Clear();
	const IFCAttribute* attribute = dynamic_cast<const IFCAttribute*>(FindAttribute(String("GlobalId")));
	if (attribute != nullptr && attribute->GetValue() != nullptr)
		attribute->GetValue()->GetText(id);
	return id;
}

}  // namespace morvanix
