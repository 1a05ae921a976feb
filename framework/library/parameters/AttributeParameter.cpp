#include "framework/library/parameters/AttributeParameter.h"

#include <cstring>
#include <memory>
#include <string>

#include "framework/library/parameters/ParameterForm.h"
#include "framework/library/parameters/ParameterList.h"
#include "framework/model/attributes/Attribute.h"

namespace morvanix {

namespace {

// The kind's own parameter class.
IntegerParameter* AsKind(Int32 kind, Parameter* parameter)
{
	if (parameter == nullptr)
		return nullptr;
	switch (kind) {
		case AttributeParameter::LineTypeKind:
			return dynamic_cast<LineStyleParameter*>(parameter);
		case AttributeParameter::MaterialKind:
			return dynamic_cast<MaterialParameter*>(parameter);
		case AttributeParameter::FillKind:
			return dynamic_cast<FillParameter*>(parameter);
		case AttributeParameter::PenKind:
			return dynamic_cast<PenParameter*>(parameter);
		default:
			return nullptr;
	}
}

IntegerParameter* Make(Int32 kind, const String& name, const String& description, const Attribute& attribute,
					   bool isArray)
{
	switch (kind) {
		case AttributeParameter::LineTypeKind:
			return new LineStyleParameter(name, description, attribute, 0, 1, 1, isArray);
		case AttributeParameter::MaterialKind:
			return new MaterialParameter(name, description, attribute, 0, 1, 1, isArray);
		case AttributeParameter::FillKind:
			return new FillParameter(name, description, attribute, 0, 1, 1, isArray);
		case AttributeParameter::PenKind:
			return new PenParameter(name, description, attribute, 0, 1, 1, isArray);
		default:
			return nullptr;
	}
}

IntegerParameter* Added(ParameterList& list, IntegerParameter* made)
{
	std::unique_ptr<IntegerParameter> owned(made);
	list.Add(owned.get());
	return owned.release();
}

// The row of an array holding the index; its row count when none does (a new row).
UInt32 RowOf(IntegerParameter& parameter, Int16 index)
{
	const UInt32 rows = parameter.GetRowCount();
	for (UInt32 row = 0; row < rows; ++row) {
		const Int16 value = parameter.GetValueAt(row, 0);
		if (value == index)
			return row;
		// An array not yet filled holds 0 in its first row.
		if (row == 0 && value == 0)
			return 0;
	}
	return rows;
}

IntegerParameter* FindByName(Int32 kind, ParameterList& list, const String& name)
{
	for (UInt32 i = 0; i < list.GetCount(); ++i) {
		IntegerParameter* found = AsKind(kind, list.GetAt(i));
		if (found != nullptr && found->GetName() == name)
			return found;
	}
	return nullptr;
}

}  // namespace

Parameter* AttributeParameter::Build(const Attribute& attribute, ParameterList* list, const String& name,
									 const String& description, Int32 setting, UInt32& position)
{
	position = 0;
	if (list == nullptr || name.Length() == 0)
		return nullptr;
	const Int32 kind = attribute.GetType();
	const Int16 index = static_cast<Int16>(attribute.GetIndex());
	IntegerParameter* parameter = nullptr;
	if (setting == 0 || setting == -2) {
		parameter = setting == 0 ? AsKind(kind, list->FindParameter(name)) : FindByName(kind, *list, name);
		if (parameter == nullptr && setting == -2)
			return nullptr;
		if (parameter == nullptr) {
			parameter = Added(*list, Make(kind, name, description, attribute, true));
		} else if (parameter->IsArray()) {
			position = RowOf(*parameter, index);
		} else if (parameter->GetRowCount() == 0) {
			return nullptr;
		} else if (setting == 0 && parameter->GetValueAt(0, 0) != 0 && parameter->GetValueAt(0, 0) != index) {
			// A plain parameter of that name already carries another index, which earlier lines
			// refer to by name: leave it, and let this index be written as a number.
			return nullptr;
		}
	} else if (setting == -1) {
		parameter = FindByName(kind, *list, name);
		if (parameter == nullptr)
			parameter = Added(*list, Make(kind, name, description, attribute, false));
	} else if (setting > 0) {
		const std::string prefix = name.CStr();
		UInt32 highest = 0;
		for (UInt32 i = 0; i < list->GetCount() && parameter == nullptr; ++i) {
			IntegerParameter* candidate = AsKind(kind, list->GetAt(i));
			if (candidate == nullptr)
				continue;
			// Only the names the setting names, the name itself or followed by up to n digits, are
			// its parameters: any other is left as it is.
			const std::string text = candidate->GetName().CStr();
			if (text.compare(0, prefix.size(), prefix) != 0)
				continue;
			const std::string digits = text.substr(prefix.size());
			if (digits.size() > static_cast<std::size_t>(setting) ||
				digits.find_first_not_of("0123456789") != std::string::npos)
				continue;
			// An array without a row holds no index yet, as a new array before it is filled: the
			// index goes into its first row.
			const Int16 value = candidate->GetRowCount() == 0 ? 0 : candidate->GetValueAt(0, 0);
			if (value == 0 || value == index) {
				parameter = candidate;
				break;
			}
			if (!digits.empty() && digits.size() <= 9) {
				const UInt32 number = static_cast<UInt32>(std::stoul(digits));
				if (number > highest)
					highest = number;
			}
		}
		if (parameter == nullptr) {
			// Every number of n digits taken: the index is written as a number.
			const std::string number = std::to_string(static_cast<UInt64>(highest) + 1);
			if (number.size() > static_cast<std::size_t>(setting))
				return nullptr;
			const String numbered((prefix + number).c_str());
			parameter = Added(*list, Make(kind, numbered, description, attribute, false));
		}
	} else {
		return nullptr;
	}
	if (parameter == nullptr)
		return nullptr;
	parameter->SetValueFrom(index, position, 0);
	return parameter;
}

}  // namespace morvanix
