// IFC properties: a named value in a property set, held as one value, a list, bounds, an
// enumeration with its selected values, or a table from defining to defined values.
#pragma once

#include <map>

#include "framework/core/settings/SettingKeyLess.h"
#include "framework/elements/ifc/IFCData.h"
#include "framework/geometry/basics/Vector.h"

namespace morvanix {

class IFCProperty : public IFCData {
public:
	// The object of the record's value kind; null for another kind, an empty set name or name, or a
	// record without a typed value.
	static IFCProperty* Create(const IFCPropertyRecord& record);

	const String& GetSetName() const;
	const String& GetDescription() const;
	// Fills a cleared record; its value lists are new handles the caller frees
	// (DisposeIFCPropertyLists). False when the property cannot be written whole.
	virtual bool ToHost(IFCPropertyRecord& record) const = 0;

protected:
	IFCProperty(const String& name, const String& setName, const String& typeName, const String& description);
	IFCProperty(const IFCPropertyRecord& record, const char* typeName);
	IFCProperty(const IFCProperty& other) = default;

	// The set name, name, description, kind and type name; true when set name and name are there.
	bool CommonToHost(IFCPropertyRecord& record) const;

	SharedText setName_;
	SharedText description_;
};

class IFCSingleValue : public IFCProperty {
public:
	IFCSingleValue(const String& name, const String& setName, const String& typeName, const String& description,
				   const Setting* value = nullptr);
	explicit IFCSingleValue(const IFCPropertyRecord& record);
	IFCSingleValue(const IFCSingleValue& other);
	~IFCSingleValue() override;

	IFCData* Clone() const override { return new IFCSingleValue(*this); }
	Int32 GetDataKind() const override { return IFCSingleValueKind; }
	bool ToHost(IFCPropertyRecord& record) const override;
	virtual Setting* GetValue() const { return value_; }
	virtual void SetValue(const Setting& value);

private:
	Setting* value_ = nullptr;
};

class IFCListValue : public IFCProperty {
public:
	IFCListValue(const String& name, const String& setName, const String& typeName, const String& description);
	explicit IFCListValue(const IFCPropertyRecord& record);
	IFCListValue(const IFCListValue& other) = default;

	IFCData* Clone() const override { return new IFCListValue(*this); }
	Int32 GetDataKind() const override { return IFCListValueKind; }
	bool ToHost(IFCPropertyRecord& record) const override;

	// Appends a value of the property's kind assigned from the given one.
	void AddValue(const Setting& value);
	const Vector<Setting>& GetValues() const { return values_; }

private:
	Vector<Setting> values_;
};

class IFCBoundedValue : public IFCProperty {
public:
	IFCBoundedValue(const String& name, const String& setName, const String& typeName, const String& description);
	explicit IFCBoundedValue(const IFCPropertyRecord& record);
	IFCBoundedValue(const IFCBoundedValue& other);
	~IFCBoundedValue() override;

	IFCData* Clone() const override { return new IFCBoundedValue(*this); }
	Int32 GetDataKind() const override { return IFCBoundedValueKind; }
	bool ToHost(IFCPropertyRecord& record) const override;

	Setting* GetLower() const { return lower_; }
	Setting* GetUpper() const { return upper_; }

private:
	Setting* lower_ = nullptr;
	Setting* upper_ = nullptr;
};

class IFCEnumeratedValue : public IFCProperty {
public:
	// Ordered by the values themselves, so they are written back in that order.
	using Values = std::map<SharedSetting, bool, SettingKeyLess>;

	IFCEnumeratedValue(const String& name, const String& setName, const String& typeName, const String& description);
	explicit IFCEnumeratedValue(const IFCPropertyRecord& record);
	IFCEnumeratedValue(const IFCEnumeratedValue& other) = default;

	IFCData* Clone() const override { return new IFCEnumeratedValue(*this); }
	Int32 GetDataKind() const override { return IFCEnumeratedValueKind; }
	bool ToHost(IFCPropertyRecord& record) const override;

	// Adds (or re-flags) a value of the property's kind assigned from the given one.
	void AddValue(const Setting& value, bool selected);
	const Values& GetValues() const { return values_; }

private:
	Values values_;
};

class IFCTableValue : public IFCProperty {
public:
	IFCTableValue(const String& name, const String& setName, const String& definedTypeName,
				  const String& definingTypeName, const String& description);
	explicit IFCTableValue(const IFCPropertyRecord& record);
	IFCTableValue(const IFCTableValue& other);
	~IFCTableValue() override;

	IFCData* Clone() const override { return new IFCTableValue(*this); }
	Int32 GetDataKind() const override { return IFCTableValueKind; }
	bool ToHost(IFCPropertyRecord& record) const override;

	// Sets the defined value of a defining value (each made of its own type's kind).
	void SetEntry(const Setting& defining, const Setting& defined);
	// The defined value of a defining value, null when there is none.
	const Setting* Find(const Setting& defining) const;
	UInt32 GetCount() const { return static_cast<UInt32>(entries_.size()); }
	const IFCValueType& GetDefiningType() const { return definingType_; }

private:
	void Clear();

	IFCValueType definingType_;
	std::map<SharedSetting, Setting*, SettingKeyLess> entries_;
};

}  // namespace morvanix
