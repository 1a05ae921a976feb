// The IFC data of the element wrapper this is a base of: read from the host on first use, kept in
// a list, and every added or removed property written through to the host at once.
#pragma once

#include "framework/elements/ifc/IFCDataList.h"

namespace morvanix {

class Element;
class IFCProperty;

class IFCMemo {
public:
	IFCMemo() = default;
	// A copy of a memo never read stays unread and reads the host on its first use.
	IFCMemo(const IFCMemo& other);
	IFCMemo& operator=(const IFCMemo& other);
	virtual ~IFCMemo();

	virtual IFCProperty* FindProperty(const String& name, const String& setName);
	virtual IFCData* FindAttribute(const String& name);
	virtual IFCData* FindClassificationReference(const String& name);
	// True when the host stored the property and the list took it; otherwise (the host refused
	// it, or it could not be written) the caller keeps it and nothing changed.
	virtual bool AddProperty(IFCProperty* property);
	virtual void RemoveProperty(const String& name, const String& setName);
	virtual void RemovePropertySet(const String& setName);

	void ReadHostIFC();
	const IFCDataList::NameIndex* GetPropertyIndex();
	const IFCDataList::NameIndex* GetAttributeIndex();
	const IFCDataList::NameIndex* GetClassificationIndex();
	String& GetGlobalId(String& id);

	// The list as read, null before the first use.
	const IFCDataList* GetList() const { return list_; }

private:
	// The wrapper this memo is a base of, when it has a GUID.
	const Element* Owner() const;

	IFCDataList* list_ = nullptr;
};

}  // namespace morvanix
