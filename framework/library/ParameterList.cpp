/*
 * Keeps an ordered list of parameters that it owns: they are deleted on removal, on replacement
 * and with the list. Copies are deep, made through each parameter's Clone. Lookup by name is a
 * linear search, and the list can be refilled from a host command parameter list, which replaces
 * its contents.
 */
#include "framework/library/ParameterList.h"

#include <memory>

#include "framework/library/Parameter.h"
#include "framework/library/ParameterForm.h"
#include "platform/api/CommandParameterRecord.h"
#include "platform/api/HostApi.h"

namespace morvanix {

ParameterList::ParameterList(Int32 reserve)
{
	if (reserve > 0)
		parameters_.reserve(static_cast<std::size_t>(reserve));
}

ParameterList::ParameterList(const ParameterList& other)
{
	// Reserving first means push_back need not allocate, so a fresh clone cannot be lost to a
	// failed growth.
	parameters_.reserve(other.parameters_.size());
	try {
		// Null slots are copied as null, which keeps every index the same in both lists.
		for (const Parameter* parameter : other.parameters_)
			parameters_.push_back(parameter != nullptr ? parameter->Clone() : nullptr);
	} catch (...) {
		// The destructor does not run when a constructor throws, so the clones made so far are
		// deleted here.
		Clear();
		throw;
	}
}

ParameterList& ParameterList::operator=(const ParameterList& other)
{
	if (this != &other) {
		// The copy is finished before the old parameters are deleted; if cloning throws, this list
		// is unchanged.
		ParameterList copy(other);
		Clear();
		parameters_.swap(copy.parameters_);
	}
	return *this;
}

ParameterList::~ParameterList()
{
	Clear();
}

Int32 ParameterList::IndexOf(const String& name) const
{
	for (std::size_t i = 0; i < parameters_.size(); ++i) {
		// Null slots are passed over, and with duplicate names the first one wins.
		if (parameters_[i] != nullptr && parameters_[i]->GetName() == name)
			return static_cast<Int32>(i);
	}
	return -1;
}

Parameter* ParameterList::GetAt(UInt32 index)
{
	return index < parameters_.size() ? parameters_[index] : nullptr;
}

const Parameter* ParameterList::GetAt(UInt32 index) const
{
	return index < parameters_.size() ? parameters_[index] : nullptr;
}

const Parameter* ParameterList::FindParameter(const String& name) const
{
	const Int32 index = IndexOf(name);
	return index < 0 ? nullptr : parameters_[static_cast<std::size_t>(index)];
}

Parameter* ParameterList::FindParameter(const String& name)
{
	const Int32 index = IndexOf(name);
	return index < 0 ? nullptr : parameters_[static_cast<std::size_t>(index)];
}

UInt32 ParameterList::GetCount() const
{
	return static_cast<UInt32>(parameters_.size());
}

void ParameterList::RemoveAt(UInt32 index)
{
	if (index >= parameters_.size())
		return;
	delete parameters_[index];
	parameters_.erase(parameters_.begin() + index);
}

void ParameterList::Clear()
{
	for (Parameter* parameter : parameters_)
		delete parameter;
	parameters_.clear();
}

void ParameterList::SetAt(Parameter* parameter, UInt32 index)
{
	// An index past the end appends instead: index 10 in a list of 3 puts the parameter at 3.
	if (index >= parameters_.size()) {
		Add(parameter);
		return;
	}
	delete parameters_[index];
	parameters_[index] = parameter;
}

void ParameterList::InsertAt(Parameter* parameter, UInt32 index)
{
	if (index >= parameters_.size()) {
		Add(parameter);
		return;
	}
	// Ownership passes to the list even on failure: if the insertion throws, the guard deletes the
	// parameter. It lets go only once the list holds it.
	std::unique_ptr<Parameter> owned(parameter);
	parameters_.insert(parameters_.begin() + index, parameter);
	owned.release();
}

void ParameterList::Add(Parameter* parameter)
{
	std::unique_ptr<Parameter> owned(parameter);
	parameters_.push_back(parameter);
	owned.release();
}

void ParameterList::ResetAllValues()
{
	for (Parameter* parameter : parameters_) {
		if (parameter != nullptr)
			parameter->ResetValues();
	}
}

bool ParameterList::FromCommandParameters(GSHandle list)
{
	Clear();
	if (list == nullptr)
		return true;
	Int32 count = 0;
	if (HostApi::Goodies(FourCharCode("NCLP"), list, &count) != NoError)
		return false;
	// Records are numbered from 1 and read from the last down, so with 3 records the list holds 3,
	// 2, 1 at positions 0, 1, 2.
	for (Int32 index = count; index >= 1; --index) {
		CommandParameterRecord record{};
		record.index = index;
		// An unreadable record is skipped, whereas a kind the factory does not know empties the
		// list and fails the whole call.
		if (HostApi::Goodies(FourCharCode("GCLP"), list, &record) != NoError)
			continue;
		Parameter* parameter = ParameterFactory::CreateValue(record);
		if (parameter == nullptr) {
			Clear();
			return false;
		}
		Add(parameter);
	}
	return true;
}

}  // namespace morvanix
