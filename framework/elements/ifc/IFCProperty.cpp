/*
 * Converts IFC properties between host records and typed settings, one class for each value kind.
 * Create checks the names and the type name, then picks the class; its constructor lets the base
 * set the value type, makes settings of that type's kind with MakeValue and fills them with
 * ReadValue. ToHost goes the other way through CommonToHost, WriteValue and AppendIFCValue, and
 * answers false when a needed part is absent. Enumeration values and the defining values of tables
 * are map keys taken from the shared pool, while the other settings belong to their property.
 */
#include "framework/elements/ifc/IFCProperty.h"

#include <cstring>

#include "framework/core/text/FieldText.h"

namespace morvanix {

namespace {

// The first value of a list handle, null when the list is empty.
const IFCValueRecord* FirstValue(GSConstHandle values)
{
	return IFCValueCount(values) > 0 ? reinterpret_cast<const IFCValueRecord*>(*values) : nullptr;
}

// The value records of a list, copied out of the handle so that no read reaches past it.
template <class Visit>
void ForEachValue(GSConstHandle values, Visit visit)
{
	const Int32 count = IFCValueCount(values);
	for (Int32 i = 0; i < count; ++i) {
		IFCValueRecord value;
		std::memcpy(&value, *values + static_cast<std::size_t>(i) * sizeof value, sizeof value);
		visit(value);
	}
}

// The type name a property record's values are typed by; null when it holds no typed value.
const char* RecordTypeName(const IFCPropertyRecord& record)
{
	const IFCValueRecord* value = nullptr;
	switch (record.valueKind) {
	case IFCSingleValueKind: value = &record.singleValue; break;
	// A bounded value is typed by its lower bound and a table by its defined values; the type of
	// the defining values is read separately in the IFCTableValue constructor.
	case IFCBoundedValueKind: value = &record.lowerValue; break;
	case IFCListValueKind: value = FirstValue(record.listValues); break;
	case IFCEnumeratedValueKind: value = FirstValue(record.enumerationValues); break;
	case IFCTableValueKind: value = FirstValue(record.definedValues); break;
	default: return nullptr;
	}
	if (value == nullptr || value->typeName[0] == 0)
		return nullptr;
	// The pointer leads into the record or into one of its handles, so it must be used before
	// either changes. The IFCProperty constructor makes a text of it at once.
	return value->typeName;
}

}  // namespace

// ---- property

IFCProperty::IFCProperty(const String& name, const String& setName, const String& typeName, const String& description)
	: IFCData(name, typeName, 0), setName_(ShareText(setName)), description_(ShareText(description))
{
}

IFCProperty::IFCProperty(const IFCPropertyRecord& record, const char* typeName)
	: IFCData(FieldText(record.name, IFCNameSize), typeName != nullptr ? FieldText(typeName, IFCTypeNameSize) : String(), 0),
	  setName_(ShareText(FieldText(record.setName, IFCNameSize))),
	  description_(ShareText(FieldText(record.description, IFCNameSize)))
{
}

IFCProperty* IFCProperty::Create(const IFCPropertyRecord& record)
{
	if (FieldText(record.setName, IFCNameSize).IsEmpty() || FieldText(record.name, IFCNameSize).IsEmpty())
		return nullptr;
	// An empty list or a first value without a type name ends here, before any object is made, so
	// the constructors called below have a type name to work with.
	if (RecordTypeName(record) == nullptr)
		return nullptr;
	switch (record.valueKind) {
	case IFCSingleValueKind: return new IFCSingleValue(record);
	case IFCListValueKind: return new IFCListValue(record);
	case IFCBoundedValueKind: return new IFCBoundedValue(record);
	case IFCEnumeratedValueKind: return new IFCEnumeratedValue(record);
	case IFCTableValueKind: return new IFCTableValue(record);
	default: return nullptr;
	}
}

const String& IFCProperty::GetSetName() const
{
	// The function returns a reference, so the text that stands in for a null pointer has to
	// outlive the call.
	static const String empty;
	return setName_ != nullptr ? *setName_ : empty;
}

const String& IFCProperty::GetDescription() const
{
	static const String empty;
	return description_ != nullptr ? *description_ : empty;
}

// Type names are not copied here, since WriteValue puts one into each value. The answer is taken
// from the filled fields, not from the texts they came from.
bool IFCProperty::CommonToHost(IFCPropertyRecord& record) const
{
	CopyIFCText(record.setName, IFCNameSize, GetSetName().CStr());
	CopyIFCText(record.name, IFCNameSize, GetName().CStr());
	CopyIFCText(record.description, IFCNameSize, GetDescription().CStr());
	record.valueKind = GetDataKind();
	return record.setName[0] != 0 && record.name[0] != 0;
}

// ---- single value

IFCSingleValue::IFCSingleValue(const String& name, const String& setName, const String& typeName,
							   const String& description, const Setting* value)
	: IFCProperty(name, setName, typeName, description)
{
	// A given value is cloned with its own class. Without one, MakeValue makes a setting of the
	// type's kind, which is null when the type name has no kind.
	value_ = value != nullptr ? value->Clone() : MakeValue();
}

IFCSingleValue::IFCSingleValue(const IFCPropertyRecord& record) : IFCProperty(record, RecordTypeName(record))
{
	// The base constructor has already set the value type, from which MakeValue chooses the kind.
	value_ = MakeValue();
	if (value_ != nullptr)
		ReadValue(*value_, record.singleValue);
}

IFCSingleValue::IFCSingleValue(const IFCSingleValue& other)
	: IFCProperty(other), value_(other.value_ != nullptr ? other.value_->Clone() : nullptr)
{
}

IFCSingleValue::~IFCSingleValue()
{
	delete value_;
}

void IFCSingleValue::SetValue(const Setting& value)
{
	// An existing setting stays the same object and takes the new content by assignment, so
	// pointers from GetValue remain good. A null one is made from the type's kind and stays null
	// if there is none.
	if (value_ == nullptr)
		value_ = MakeValue(&value);
	else
		*value_ = value;
}

bool IFCSingleValue::ToHost(IFCPropertyRecord& record) const
{
	const bool common = CommonToHost(record);
	// WriteValue answers whether a type name was written, so a value without one makes the whole
	// property fail.
	return common && value_ != nullptr && WriteValue(record.singleValue, *value_);
}

// ---- list value

IFCListValue::IFCListValue(const String& name, const String& setName, const String& typeName,
						   const String& description)
	: IFCProperty(name, setName, typeName, description)
{
}

IFCListValue::IFCListValue(const IFCPropertyRecord& record) : IFCProperty(record, RecordTypeName(record))
{
	// The property has one value type, taken from the first record, so each later value is read
	// into a setting of that same kind.
	ForEachValue(record.listValues, [this](const IFCValueRecord& value) {
		Setting* made = MakeValue();
		if (made == nullptr)
			return;
		ReadValue(*made, value);
		values_.Append(made);
	});
}

void IFCListValue::AddValue(const Setting& value)
{
	Setting* made = MakeValue(&value);
	if (made != nullptr)
		values_.Append(made);
}

bool IFCListValue::ToHost(IFCPropertyRecord& record) const
{
	const bool common = CommonToHost(record);
	for (UInt32 i = 0; i < values_.GetCount(); ++i) {
		IFCValueRecord value{};
		// A value that is null or has no type name is skipped before anything is appended. A
		// failed append throws, so a list cut short by lack of memory is not passed on as whole.
		if (values_[i] != nullptr && WriteValue(value, *values_[i]) && !AppendIFCValue(&record.listValues, value))
			throw GS::OutOfMemoryException();
	}
	// At least one value must have been written, so an empty list answers false.
	return common && IFCValueCount(record.listValues) > 0;
}

// ---- bounded value

IFCBoundedValue::IFCBoundedValue(const String& name, const String& setName, const String& typeName,
								 const String& description)
	: IFCProperty(name, setName, typeName, description)
{
	lower_ = MakeValue();
	upper_ = MakeValue();
}

IFCBoundedValue::IFCBoundedValue(const IFCPropertyRecord& record) : IFCProperty(record, RecordTypeName(record))
{
	lower_ = MakeValue();
	upper_ = MakeValue();
	if (lower_ != nullptr)
		ReadValue(*lower_, record.lowerValue);
	if (upper_ != nullptr)
		ReadValue(*upper_, record.upperValue);
}

IFCBoundedValue::IFCBoundedValue(const IFCBoundedValue& other)
	: IFCProperty(other),
	  lower_(other.lower_ != nullptr ? other.lower_->Clone() : nullptr),
	  upper_(other.upper_ != nullptr ? other.upper_->Clone() : nullptr)
{
}

IFCBoundedValue::~IFCBoundedValue()
{
	delete lower_;
	delete upper_;
}

bool IFCBoundedValue::ToHost(IFCPropertyRecord& record) const
{
	const bool common = CommonToHost(record);
	const bool lower = lower_ != nullptr && WriteValue(record.lowerValue, *lower_);
	const bool upper = upper_ != nullptr && WriteValue(record.upperValue, *upper_);
	// Both bounds are needed: one that is null or has no type name makes the property fail.
	return common && lower && upper;
}

// ---- enumerated value

IFCEnumeratedValue::IFCEnumeratedValue(const String& name, const String& setName, const String& typeName,
									   const String& description)
	: IFCProperty(name, setName, typeName, description)
{
}

IFCEnumeratedValue::IFCEnumeratedValue(const IFCPropertyRecord& record) : IFCProperty(record, RecordTypeName(record))
{
	ForEachValue(record.enumerationValues, [this, &record](const IFCValueRecord& value) {
		Setting* made = MakeValue();
		if (made == nullptr)
			return;
		ReadValue(*made, value);
		bool selected = false;
		ForEachValue(record.selectedValues, [this, made, &selected](const IFCValueRecord& chosen) {
			Setting* other = MakeValue();
			ReadValue(*other, chosen);
			// Neither sorts before the other, which is also how the map tells equal keys. With A,
			// B and C enumerated and B selected, the flags become false, true and false; a
			// selected value outside the enumeration is dropped.
			if (!SettingKeyLess()(*made, *other) && !SettingKeyLess()(*other, *made))
				selected = true;
			delete other;
		});
		// The key is the pool's setting of this value, so the working copy is deleted. Other
		// properties may hold the same shared setting, which is why it is const.
		SharedSetting shared = ShareSetting(*made);
		delete made;
		values_[shared] = selected;
	});
}

void IFCEnumeratedValue::AddValue(const Setting& value, bool selected)
{
	Setting* made = MakeValue(&value);
	if (made == nullptr)
		return;
	SharedSetting shared = ShareSetting(*made);
	delete made;
	values_[shared] = selected;
}

bool IFCEnumeratedValue::ToHost(IFCPropertyRecord& record) const
{
	const bool common = CommonToHost(record);
	for (const auto& entry : values_) {
		IFCValueRecord value{};
		// A skipped value goes into neither list, so each selected value written is also among the
		// enumerated ones.
		if (entry.first == nullptr || !WriteValue(value, *entry.first))
			continue;
		if (!AppendIFCValue(&record.enumerationValues, value))
			throw GS::OutOfMemoryException();
		if (entry.second && !AppendIFCValue(&record.selectedValues, value))
			throw GS::OutOfMemoryException();
	}
	return common && IFCValueCount(record.enumerationValues) > 0;
}

// ---- table value

IFCTableValue::IFCTableValue(const String& name, const String& setName, const String& definedTypeName,
							 const String& definingTypeName, const String& description)
	: IFCProperty(name, setName, definedTypeName, description), definingType_(definingTypeName)
{
}

IFCTableValue::IFCTableValue(const IFCPropertyRecord& record) : IFCProperty(record, RecordTypeName(record))
{
	const IFCValueRecord* first = FirstValue(record.definingValues);
	definingType_ = IFCValueType(first != nullptr ? FieldText(first->typeName, IFCTypeNameSize) : String());
	// Rows pair by position and the shorter list sets their number: 4 defining and 3 defined
	// values give 3 rows, and the fourth defining value is left out.
	const Int32 count = std::min(IFCValueCount(record.definingValues), IFCValueCount(record.definedValues));
	try {
		for (Int32 i = 0; i < count; ++i) {
			IFCValueRecord definingRecord;
			IFCValueRecord definedRecord;
			std::memcpy(&definingRecord, *record.definingValues + i * sizeof definingRecord, sizeof definingRecord);
			std::memcpy(&definedRecord, *record.definedValues + i * sizeof definedRecord, sizeof definedRecord);
			// The defining value takes the kind of definingType_; the property's own type belongs
			// to the defined values. The same split holds for ReadValue here and WriteValue in
			// ToHost.
			Setting* defining = MakeValue(nullptr, &definingType_);
			Setting* defined = MakeValue();
			if (defining == nullptr || defined == nullptr) {
				delete defining;
				delete defined;
				continue;
			}
			ReadValue(*defining, definingRecord, &definingType_);
			ReadValue(*defined, definedRecord);
			SharedSetting key = ShareSetting(*defining);
			delete defining;
			auto found = entries_.find(key);
			// A repeated defining value keeps its first key and takes the later defined value. The
			// older setting is deleted by hand because the map holds plain pointers that it owns.
			if (found != entries_.end()) {
				delete found->second;
				found->second = defined;
			} else {
				entries_.emplace(key, defined);
			}
		}
	} catch (...) {
		// The destructor does not run for an object whose constructor throws, so the entries made
		// so far are deleted here.
		Clear();
		throw;
	}
}

IFCTableValue::IFCTableValue(const IFCTableValue& other) : IFCProperty(other), definingType_(other.definingType_)
{
	try {
		// Both tables can share the const keys, but each deletes its own defined values, so those
		// are cloned.
		for (const auto& entry : other.entries_)
			entries_.emplace(entry.first, entry.second != nullptr ? entry.second->Clone() : nullptr);
	} catch (...) {
		Clear();
		throw;
	}
}

IFCTableValue::~IFCTableValue()
{
	Clear();
}

void IFCTableValue::Clear()
{
	for (auto& entry : entries_)
		delete entry.second;
	entries_.clear();
}

void IFCTableValue::SetEntry(const Setting& defining, const Setting& defined)
{
	Setting* key = MakeValue(&defining, &definingType_);
	Setting* value = MakeValue(&defined);
	// Either is null when its type has no kind. Deleting a null pointer does nothing, so one test
	// covers both, and the table stays unchanged.
	if (key == nullptr || value == nullptr) {
		delete key;
		delete value;
		return;
	}
	SharedSetting shared = ShareSetting(*key);
	delete key;
	auto found = entries_.find(shared);
	if (found != entries_.end()) {
		delete found->second;
		found->second = value;
	} else {
		entries_.emplace(shared, value);
	}
}

const Setting* IFCTableValue::Find(const Setting& defining) const
{
	Setting* key = MakeValue(&defining, &definingType_);
	if (key == nullptr)
		return nullptr;
	// The aliasing constructor with an empty owner gives a pointer that owns nothing. The search
	// therefore adds nothing to the pool, and key is deleted by hand once find has compared it.
	// The setting returned stays the table's and ends when SetEntry replaces it or the table goes.
	auto found = entries_.find(SharedSetting(SharedSetting(), key));
	delete key;
	return found != entries_.end() ? found->second : nullptr;
}

bool IFCTableValue::ToHost(IFCPropertyRecord& record) const
{
	const bool common = CommonToHost(record);
	for (const auto& entry : entries_) {
		if (entry.first == nullptr || entry.second == nullptr)
			continue;
		IFCValueRecord defining{};
		IFCValueRecord defined{};
		WriteValue(defining, *entry.first, &definingType_);
		WriteValue(defined, *entry.second);
		// The lists grow together by one value per entry, so the same position in both makes a
		// row. On a throw the handles stay in the record, where the caller's disposal frees them.
		if (!AppendIFCValue(&record.definingValues, defining) || !AppendIFCValue(&record.definedValues, defined))
			throw GS::OutOfMemoryException();
	}
	const Int32 defining = IFCValueCount(record.definingValues);
	// An empty table answers false, as do lists of unequal length.
	return common && defining > 0 && defining == IFCValueCount(record.definedValues);
}

}  // namespace morvanix
