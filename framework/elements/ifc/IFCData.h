// The in-memory model of an element's IFC data: every value is held as a typed setting.
//
// Names, set names, descriptions and type names are interned texts shared through a process-wide
// pool, enumeration values interned settings of a second pool. The pools hold shared owners, so
// ClearCaches (at every callback entry and when the add-on's data is freed) only drops the pools'
// references: a text or value that a live object holds stays alive with it.
#pragma once

#include <boost/shared_ptr.hpp>

#include "framework/core/settings/Setting.h"
#include "framework/core/text/String.h"
#include "platform/api/IFCRecords.h"
#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/HostNew.h"

namespace morvanix {

using SharedText = boost::shared_ptr<const String>;
using SharedSetting = boost::shared_ptr<const Setting>;

// An IFC type name and the setting kind its values take (Setting::TypeCode; 0: none).
struct IFCValueType {
	SharedText typeName;
	Int32 kind = 0;

	IFCValueType() = default;
	// Looks the name up in the type-name table; an unknown name gets text (7) when allowDefault.
	explicit IFCValueType(const String& name, bool allowDefault = true);

	bool HasTypeName() const { return typeName != nullptr && !typeName->IsEmpty(); }
	const String& GetTypeName() const;
};

class IFCData : public GS::HostAllocated {
public:
	virtual ~IFCData() = default;
	virtual IFCData* Clone() const = 0;
	// 0-4 the property kinds (single, list, bounded, enumerated, table), -1 attribute,
	// -2 classification reference.
	virtual Int32 GetDataKind() const = 0;
	// A new setting of the type's kind (the own type when null), assigned from the given setting
	// when there is one; null for a kind without setting. The caller owns it.
	virtual Setting* MakeValue(const Setting* from = nullptr, const IFCValueType* type = nullptr) const;
	virtual bool ReadValue(Setting& value, const IFCValueRecord& record, const IFCValueType* type = nullptr) const;
	// Writes the type name (when there is one) and the value; answers whether a type name was written.
	virtual bool WriteValue(IFCValueRecord& record, const Setting& value, const IFCValueType* type = nullptr) const;

	const String& GetName() const;
	const IFCValueType& GetValueType() const { return valueType_; }
	UInt8 GetFlag(Int32 index) const { return flags_[index]; }

	// The one shared text equal to the given one.
	static SharedText ShareText(const String& text);
	static SharedText ShareText(const char* text) { return ShareText(String(text)); }
	// The one shared setting of this class and value.
	static SharedSetting ShareSetting(const Setting& value);
	// The kind of an IFC type name, 0 when unknown.
	static Int32 LookUpKind(const String& typeName);
	// Drops the type-name table and both pools.
	static void ClearCaches();

protected:
	IFCData() = default;
	IFCData(const String& name, const String& typeName, UInt8 flag);
	IFCData(const IFCData& other) = default;
	IFCData& operator=(const IFCData&) = delete;

	SharedText name_;
	IFCValueType valueType_;
	UInt8 flags_[3] = {0, 0, 0};
};

class IFCAttribute : public IFCData {
public:
	IFCAttribute(const String& name, const String& typeName, const Setting* value = nullptr, UInt8 flag = 0);
	explicit IFCAttribute(const IFCAttributeRecord& record);
	IFCAttribute(const IFCAttribute& other);
	~IFCAttribute() override;

	IFCData* Clone() const override { return new IFCAttribute(*this); }
	Int32 GetDataKind() const override { return -1; }
	virtual Setting* GetValue() const { return value_; }
	virtual void SetValue(const Setting& value);
	virtual bool ToHost(IFCAttributeRecord& record) const;

private:
	Setting* value_ = nullptr;
};

class IFCClassification {
public:
	IFCClassification() = default;
	explicit IFCClassification(const IFCClassificationRecord& record);
	virtual ~IFCClassification() = default;

	String source;
	String edition;
	String name;
};

class IFCClassificationReference : public IFCData {
public:
	explicit IFCClassificationReference(const IFCClassificationReferenceRecord& record);
	IFCClassificationReference(const IFCClassificationReference& other) = default;

	static IFCClassificationReference* Create(const IFCClassificationReferenceRecord& record);

	IFCData* Clone() const override { return new IFCClassificationReference(*this); }
	Int32 GetDataKind() const override { return -2; }
	bool ToHost(IFCClassificationReferenceRecord& record) const;

	const IFCClassification& GetClassification() const { return classification_; }
	const String& GetLocation() const { return location_; }
	const String& GetItemReference() const { return itemReference_; }

private:
	IFCClassification classification_;
	String location_;
	bool locationSet_ = false;
	String itemReference_;
	bool itemReferenceSet_ = false;
	// The third text is the data's name.
	bool nameSet_ = false;
};

}  // namespace morvanix
