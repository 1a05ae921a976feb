// An element's IFC data in the order read (properties, attributes, classification references, then
// properties added later), with name indexes made on first request.
#pragma once

#include <map>
#include <vector>

#include "framework/elements/ifc/IFCData.h"
#include "framework/geometry/basics/List.h"

namespace morvanix {

class IFCProperty;

class IFCDataList : public List<IFCData> {
public:
	// A text -> the names under it, in list order.
	using NameIndex = std::map<String, std::vector<String>>;

	IFCDataList() = default;
	// Copies the entries; the indexes are made again on request.
	IFCDataList(const IFCDataList& other);
	IFCDataList& operator=(const IFCDataList&) = delete;
	~IFCDataList() override;
	IFCDataList* Clone() const override { return new IFCDataList(*this); }

	virtual IFCProperty* FindProperty(const String& name, const String& setName) const;
	virtual IFCData* FindAttribute(const String& name) const;
	virtual IFCData* FindClassificationReference(const String& name) const;
	// Takes the data: an entry of the same name and set name goes first, then the data is appended.
	// Data already in the list moves to the end.
	virtual void Add(IFCData* data);
	// Removes and deletes the first property of the data's name and set name.
	virtual void Remove(IFCData* data);

	// Each makes and appends an object per record (records that make none are skipped); true when
	// every record made one. The arrays are handles of count records, read within their size.
	bool AddProperties(GSConstHandle properties, Int32 count);
	bool AddAttributes(GSConstHandle attributes, Int32 count);
	bool AddClassificationReferences(GSConstHandle references, Int32 count);

	const NameIndex* GetPropertyIndex();
	const NameIndex* GetAttributeIndex();
	const NameIndex* GetClassificationIndex();

private:
	void Unindex(const IFCProperty& property);
	void DeleteIndexes();

	NameIndex* propertyIndex_ = nullptr;
	NameIndex* attributeIndex_ = nullptr;
	NameIndex* classificationIndex_ = nullptr;
};

}  // namespace morvanix
