// The IFC data of the element wrapper this is a base of: read from the host on first use, kept in
// a list, and every added or removed property written through to the host at once.
#pragma once

#include "framework/elements/ifc/IFCDataList.h"
#include "platform/gsroot/Guid.h"

namespace morvanix {

class Element;
class IFCProperty;

class IFCMemo {
public:
	IFCMemo() = default;
	// A copy of a memo never read stays unread and reads the host on its first use; a copy of a
	// read one holds the same data until it names an element of its own.
	IFCMemo(const IFCMemo& other);
	IFCMemo& operator=(const IFCMemo& other);
	virtual ~IFCMemo();

	virtual IFCProperty* FindProperty(const String& name, const String& setName);
	virtual IFCData* FindAttribute(const String& name);
	virtual IFCData* FindClassificationReference(const String& name);
	// True when the host took the property: the list then holds it in the place of one of the same
	// name and set. Otherwise the property stays where it was (the caller's, or the list's for an
	// entry found there) and the wrapper's last error says why: no element (a wrapper never
	// stored), no property or one no host record can carry, or the host's answer.
	virtual bool AddProperty(IFCProperty* property);
	// True when the host removed the property, which the list then lets go; otherwise both keep
	// it and the wrapper's last error says why (NoSuchPropertyError: the list holds none such).
	virtual bool RemoveProperty(const String& name, const String& setName);
	// Removes each property of the set, going on past a failure; true when every one went. A set
	// the list does not hold is NoSuchPropertyError.
	virtual bool RemovePropertySet(const String& setName);

	// Reads the element's data from the host on first use, and again once the wrapper names another
	// element than the one read for (a copy stored as new, a link reset): the host keeps each
	// element's data under its own GUID, and a copy stored as new holds none it was not given.
	void ReadHostIFC();
	const IFCDataList::NameIndex* GetPropertyIndex();
	const IFCDataList::NameIndex* GetAttributeIndex();
	const IFCDataList::NameIndex* GetClassificationIndex();
	String& GetGlobalId(String& id);

	// The list as read, null before the first use.
	const IFCDataList* GetList() const { return list_; }

private:
	// The wrapper this memo is a base of; null for a memo of none.
	const Element* Wrapper() const;
	// Records the answer as the wrapper's last error; true for NoError.
	bool Report(GSErrCode error) const;
	// Keeps the list's entries among the retired ones and drops the list.
	void Retire();
	// Takes the data out of the retired entries; true when it was one.
	bool Unretire(IFCData* data);

	IFCDataList* list_ = nullptr;
	// The GUID the list was read for.
	GS::Guid readFor_;
	// The entries of lists read for elements the wrapper named before: what FindProperty handed
	// out stays alive for the memo's life.
	IFCDataList* retired_ = nullptr;
};

}  // namespace morvanix
