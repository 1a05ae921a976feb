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

// Names are GDL's: equal without case. The number of a name that is the prefix followed by up to
// `digits` decimal digits (0 for the prefix itself); -1 for any other name.
Int64 NumberAfter(const String& name, const String& prefix, Int32 digits)
{
	const char* text = name.CStr();
	const std::size_t length = std::strlen(prefix.CStr());
	if (std::strlen(text) < length || !Parameter::SameName(String::FromBytes(text, static_cast<Int32>(length)), prefix))
		return -1;
	const std::string rest = text + length;
	if (rest.size() > static_cast<std::size_t>(digits) || rest.find_first_not_of("0123456789") != std::string::npos)
		return -1;
	return rest.empty() ? 0 : (rest.size() <= 9 ? static_cast<Int64>(std::stoul(rest)) : 0);
}

}  // namespace

Parameter* AttributeParameter::Build(const Attribute& attribute, ParameterList* list, const String& name,
									 const String& description, Int32 setting, UInt32& position)
{
	position = 0;
	if (list == nullptr || name.Length() == 0)
		return nullptr;
	// A name the part's record could not hold whole, that a script line would not read as one name,
	// or that is a word of GDL's own, is never made nor referred to: the caller writes the index as
	// a number. Numbered settings make their names from it, and only those need to be free of
	// GDL's words ("pen1" for "pen").
	if (setting > 0 ? !Parameter::IsNameShape(name) : !Parameter::IsScriptName(name))
		return nullptr;
	const Int32 kind = attribute.GetType();
	if (kind != LineTypeKind && kind != MaterialKind && kind != FillKind && kind != PenKind)
		return nullptr;
	const Int16 index = static_cast<Int16>(attribute.GetIndex());
	IntegerParameter* parameter = nullptr;
	if (setting == 0 || setting == -1 || setting == -2) {
		// The first parameter of the name as the records hold it, whatever its case, is the one a
		// script line reaches; one of another class, or one whose own name the record cuts to this
		// one, is not taken over, nor is a second one of the name made beside it.
		Parameter* holder = list->FindStored(name);
		if (holder != nullptr) {
			parameter = AsKind(kind, holder);
			if (parameter == nullptr || !Parameter::IsScriptName(holder->GetName()))
				return nullptr;
		} else if (setting == -2) {
			return nullptr;
		}
		if (parameter == nullptr) {
			parameter = Added(*list, Make(kind, name, description, attribute, setting == 0));
		} else if (parameter->GetColumnCount() > 1) {
			// name[k] of an array of several columns is a whole row, no index: the caller's array is
			// left as it is.
			return nullptr;
		} else if (parameter->IsArray()) {
			position = RowOf(*parameter, index);
		} else if (parameter->GetRowCount() == 0) {
			return nullptr;
		} else if (parameter->GetValueAt(0, 0) != 0 && parameter->GetValueAt(0, 0) != index) {
			// A plain parameter of that name already carries another index, which earlier lines
			// refer to by name: leave it, and let this index be written as a number.
			return nullptr;
		}
	} else if (setting > 0) {
		Int64 highest = 0;
		for (UInt32 i = 0; i < list->GetCount() && parameter == nullptr; ++i) {
			Parameter* held = list->GetAt(i);
			// Only the names the setting names, the name itself or followed by up to n digits, are
			// its parameters: any other is left as it is. A name counts as the records hold it.
			const Int64 number =
				held != nullptr ? NumberAfter(Parameter::RecordName(held->GetName()), name, setting) : -1;
			if (number < 0)
				continue;
			if (number > highest)
				highest = number;
			IntegerParameter* candidate = AsKind(kind, held);
			// A number held by another class, by a second parameter of a name that a first one
			// holds, under a name the record cannot hold whole, or by an array of several columns
			// (whose name[k] is a row), is taken but never used.
			if (candidate == nullptr || !Parameter::IsScriptName(held->GetName()) ||
				list->FindStored(held->GetName()) != held || candidate->GetColumnCount() > 1)
				continue;
			// An array without a row holds no index yet, as a new array before it is filled: the
			// index goes into its first row.
			const Int16 value = candidate->GetRowCount() == 0 ? 0 : candidate->GetValueAt(0, 0);
			if (value == 0 || value == index)
				parameter = candidate;
		}
		// The next number makes the name; one that is a word of GDL's own ("add2") is passed over.
		// GDL's words take no more than two numbers in a row ("drawing2", "drawing3"): beyond a few,
		// every number of the name is GDL's ("glob_1"). Every number of n digits taken, or a
		// numbered name the record cannot hold whole: the index is written as a number.
		for (Int64 next = highest + 1; parameter == nullptr; ++next) {
			if (next > highest + 4)
				return nullptr;
			const std::string number = std::to_string(next);
			if (number.size() > static_cast<std::size_t>(setting))
				return nullptr;
			const String numbered((std::string(name.CStr()) + number).c_str());
			if (!Parameter::IsNameShape(numbered) || list->FindStored(numbered) != nullptr)
				return nullptr;
			if (Parameter::IsScriptName(numbered))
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
