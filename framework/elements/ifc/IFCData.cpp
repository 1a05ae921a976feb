/*
 * Turns IFC attributes, typed values and classification references into host records and back. A
 * type name is looked up in a table to get a setting kind, and that kind decides which Setting
 * class MakeValue creates and which record field ReadValue and WriteValue use. Names and type
 * names are shared through a text pool, so equal texts are stored once; settings have a pool of
 * their own. The table and both pools are built on first use and last until ClearCaches.
 */
#include "framework/elements/ifc/IFCData.h"

#include <map>
#include <set>

#include "framework/core/settings/BooleanSetting.h"
#include "framework/core/settings/IDSetting.h"
#include "framework/core/settings/Int32Setting.h"
#include "framework/core/settings/Int64Setting.h"
#include "framework/core/settings/LengthSetting.h"
#include "framework/core/settings/RealSetting.h"
#include "framework/core/settings/SettingKeyLess.h"
#include "framework/core/text/FieldText.h"
#include "framework/core/settings/StringSetting.h"

namespace morvanix {

namespace {

std::map<String, Int32>* typeTable = nullptr;
std::map<String, SharedText>* textPool = nullptr;
std::set<SharedSetting, SettingKeyLess>* settingPool = nullptr;

const String& EmptyText()
{
	static const String empty;
	return empty;
}

const std::map<String, Int32>& TypeTable()
{
	if (typeTable == nullptr) {
		// Several names share a kind: IfcLabel and IfcText are both strings, IfcBoolean and
		// IfcLogical both booleans. IfcInteger maps to the 64-bit kind, and no name here gives
		// Int32Type.
		typeTable = new std::map<String, Int32>{
			{String("IfcBoolean"), Setting::BooleanType},   {String("IfcIdentifier"), Setting::IDType},
			{String("IfcInteger"), Setting::Int64Type},     {String("IfcLabel"), Setting::StringType},
			{String("IfcLengthMeasure"), Setting::LengthType}, {String("IfcLogical"), Setting::BooleanType},
			{String("IfcReal"), Setting::RealType},         {String("IfcText"), Setting::StringType}};
	}
	return *typeTable;
}

}  // namespace

IFCValueType::IFCValueType(const String& name, bool allowDefault) : typeName(IFCData::ShareText(name))
{
	// A name outside the table gives kind 0. For IfcCountMeasure, say, the kind becomes StringType
	// when the default is allowed and stays 0 otherwise, and MakeValue then returns null.
	kind = IFCData::LookUpKind(name);
	if (kind == 0 && allowDefault)
		kind = Setting::StringType;
}

const String& IFCValueType::GetTypeName() const
{
	// A reference is returned, so a missing name needs a string that outlives the call.
	return typeName != nullptr ? *typeName : EmptyText();
}

IFCData::IFCData(const String& name, const String& typeName, UInt8 flag)
	: name_(ShareText(name)), valueType_(typeName)
{
	flags_[0] = flag;
}

const String& IFCData::GetName() const
{
	return name_ != nullptr ? *name_ : EmptyText();
}

// Returns the pooled object for this text, adding it when new. An empty text is pooled like the
// rest, so the result is not null.
SharedText IFCData::ShareText(const String& text)
{
	if (textPool == nullptr)
		textPool = new std::map<String, SharedText>;
	auto found = textPool->find(text);
	if (found != textPool->end())
		return found->second;
	SharedText shared(new String(text));
	textPool->emplace(text, shared);
	return shared;
}

SharedSetting IFCData::ShareSetting(const Setting& value)
{
	if (settingPool == nullptr)
		settingPool = new std::set<SharedSetting, SettingKeyLess>;
	// The search key is a shared pointer that points at the caller's setting without owning it, so
	// a hit costs no clone and the caller's object is not deleted.
	auto found = settingPool->find(SharedSetting(SharedSetting(), &value));
	if (found != settingPool->end())
		return *found;
	// The pool keeps a clone, so it does not depend on how long the caller's setting lives.
	SharedSetting shared(value.Clone());
	settingPool->insert(shared);
	return shared;
}

Int32 IFCData::LookUpKind(const String& typeName)
{
	const std::map<String, Int32>& table = TypeTable();
	auto found = table.find(typeName);
	return found != table.end() ? found->second : 0;
}

// Each pointer goes back to null so that the next use builds its table or pool anew. Holders of a
// shared text or setting keep theirs, but an equal one asked for later is a different object.
void IFCData::ClearCaches()
{
	delete typeTable;
	typeTable = nullptr;
	delete textPool;
	textPool = nullptr;
	delete settingPool;
	settingPool = nullptr;
}

Setting* IFCData::MakeValue(const Setting* from, const IFCValueType* type) const
{
	// A type passed in takes precedence over the object's own; ReadValue and WriteValue choose in
	// the same way.
	const IFCValueType& own = type != nullptr ? *type : valueType_;
	Setting* made = nullptr;
	switch (own.kind) {
	case Setting::BooleanType: made = new BooleanSetting(false); break;
	case Setting::Int32Type: made = new Int32Setting(0); break;
	case Setting::Int64Type: made = new Int64Setting(0); break;
	case Setting::RealType: made = new RealSetting(0.0); break;
	case Setting::LengthType: made = new LengthSetting(0.0); break;
	case Setting::StringType: made = new StringSetting; break;
	case Setting::IDType: made = new IDSetting; break;
	default: return nullptr;
	}
	if (from != nullptr) {
		// Assigning converts the source into the kind just made and may throw; the new setting has
		// no owner yet, so it is deleted here before the exception goes on.
		try {
			*made = *from;
		} catch (...) {
			delete made;
			throw;
		}
	}
	// The caller owns the result. Without a source it holds the starting value of its kind, such
	// as false or 0.
	return made;
}

bool IFCData::ReadValue(Setting& value, const IFCValueRecord& record, const IFCValueType* type) const
{
	const IFCValueType& own = type != nullptr ? *type : valueType_;
	switch (own.kind) {
	case Setting::BooleanType: value.SetInt32(record.boolValue ? 1 : 0); return true;
	// Both integer kinds share one 64-bit record field, so both are set through SetInt64.
	case Setting::Int32Type:
	case Setting::Int64Type: value.SetInt64(record.intValue); return true;
	case Setting::RealType:
	case Setting::LengthType: value.SetReal(record.realValue); return true;
	case Setting::StringType:
	case Setting::IDType: {
		// The buffer may arrive without its terminator.
		value.SetFromText(FieldText(record.textValue, IFCTextSize));
		return true;
	}
	// An unknown kind leaves the value as it was.
	default: return false;
	}
}

bool IFCData::WriteValue(IFCValueRecord& record, const Setting& value, const IFCValueType* type) const
{
	const IFCValueType& own = type != nullptr ? *type : valueType_;
	// The result reports whether a type name was there to write. Without one the record's type
	// name is left untouched, though the value is still written by kind.
	const bool named = own.HasTypeName();
	if (named)
		CopyIFCText(record.typeName, IFCTypeNameSize, own.GetTypeName().CStr());
	switch (own.kind) {
	case Setting::BooleanType: record.boolValue = !value.IsEmpty(); break;
	case Setting::Int32Type: {
		Int32 number = 0;
		record.intValue = value.GetInt32(number);
		break;
	}
	case Setting::Int64Type: {
		Int64 number = 0;
		record.intValue = value.GetInt64(number);
		break;
	}
	case Setting::RealType:
	case Setting::LengthType: {
		double number = 0.0;
		record.realValue = value.GetReal(number);
		break;
	}
	case Setting::StringType:
	case Setting::IDType: {
		String text;
		CopyIFCText(record.textValue, IFCTextSize, value.GetText(text).CStr());
		break;
	}
	default: break;
	}
	return named;
}

// ---- attribute

IFCAttribute::IFCAttribute(const String& name, const String& typeName, const Setting* value, UInt8 flag)
	: IFCData(name, typeName, flag)
{
	// Null when the type has no kind, so the other methods test the pointer before using it.
	value_ = MakeValue(value);
}

IFCAttribute::IFCAttribute(const IFCAttributeRecord& record)
	: IFCData(FieldText(record.name, IFCNameSize), FieldText(record.typeName, IFCTypeNameSize), record.flag ? 1 : 0)
{
	value_ = MakeValue();
	// An attribute record carries its value as text whatever the type, unlike the typed fields
	// ReadValue uses. A type of IfcInteger with the text 42 makes an Int64Setting that is then set
	// from that text.
	if (value_ != nullptr)
		value_->SetFromText(FieldText(record.value, IFCTextSize));
}

// The value is cloned because each attribute deletes its own; the pooled names can be shared.
IFCAttribute::IFCAttribute(const IFCAttribute& other)
	: IFCData(other), value_(other.value_ != nullptr ? other.value_->Clone() : nullptr)
{
}

IFCAttribute::~IFCAttribute()
{
	delete value_;
}

void IFCAttribute::SetValue(const Setting& value)
{
	// Without a value yet, one of the attribute's own type is made from the argument. Otherwise
	// the existing object is kept and assigned to.
	if (value_ == nullptr)
		value_ = MakeValue(&value);
	else
		*value_ = value;
}

bool IFCAttribute::ToHost(IFCAttributeRecord& record) const
{
	CopyIFCText(record.name, IFCNameSize, GetName().CStr());
	CopyIFCText(record.typeName, IFCTypeNameSize, valueType_.GetTypeName().CStr());
	// Stays empty when there is no value, which writes an empty field and sets hasValue to false.
	String text;
	if (value_ != nullptr)
		value_->GetText(text);
	CopyIFCText(record.value, IFCTextSize, text.CStr());
	record.hasValue = !text.IsEmpty();
	record.flag = flags_[0] != 0;
	// The record is filled either way; the result is true only if both the name and the type name
	// are non-empty.
	return record.name[0] != 0 && record.typeName[0] != 0;
}

// ---- classification

IFCClassification::IFCClassification(const IFCClassificationRecord& record)
	: source(FieldText(record.source, IFCNameSize)),
	  edition(FieldText(record.edition, IFCNameSize)),
	  name(FieldText(record.name, IFCNameSize))
{
}

// The Set flags are kept beside the texts, so a field that is set but empty can be told from one
// that is not set.
IFCClassificationReference::IFCClassificationReference(const IFCClassificationReferenceRecord& record)
	: classification_(record.classification),
	  location_(FieldText(record.location, IFCNameSize)),
	  locationSet_(record.locationSet),
	  itemReference_(FieldText(record.itemReference, IFCNameSize)),
	  itemReferenceSet_(record.itemReferenceSet),
	  nameSet_(record.nameSet)
{
	// The name is a member of the base class, so it can't stand in the initialiser list above.
	name_ = ShareText(FieldText(record.name, IFCNameSize));
}

IFCClassificationReference* IFCClassificationReference::Create(const IFCClassificationReferenceRecord& record)
{
	return new IFCClassificationReference(record);
}

bool IFCClassificationReference::ToHost(IFCClassificationReferenceRecord& record) const
{
	// Texts are written whether or not their flag is set, and the flags go back as they came, so a
	// record read and written again keeps both.
	CopyIFCText(record.classification.source, IFCNameSize, classification_.source.CStr());
	CopyIFCText(record.classification.edition, IFCNameSize, classification_.edition.CStr());
	CopyIFCText(record.classification.name, IFCNameSize, classification_.name.CStr());
	CopyIFCText(record.location, IFCNameSize, location_.CStr());
	record.locationSet = locationSet_;
	CopyIFCText(record.itemReference, IFCNameSize, itemReference_.CStr());
	record.itemReferenceSet = itemReferenceSet_;
	CopyIFCText(record.name, IFCNameSize, GetName().CStr());
	record.nameSet = nameSet_;
	return true;
}

}  // namespace morvanix
