/*
 * Keeps a parameter list in step with the parameter handle of a memo store, reading it only when
 * it is first needed. Load turns the store's handle into the list and Store writes the list back
 * as a new handle. The overrides of the list interface first go through EnsurePartLoaded and then
 * call the ParameterList version by its qualified name.
 */
#include "framework/library/parameters/ParameterMemo.h"

#include "framework/library/parameters/Parameter.h"
#include "framework/model/memos/MemoStore.h"

namespace morvanix {

bool ParameterMemo::HasData() const
{
	return true;
}

void ParameterMemo::PutHandle(MemoStore& store, GSHandle handle)
{
	GSHandle& field = *store.Address(ParameterAddressSlot);
	// A handle that is already in the field must survive, as it is stored again below; any other
	// is freed with the arrays its records hold.
	if (field != handle)
		ParameterList::DisposeHostHandle(field);
	field = handle;
}

void ParameterMemo::TakeLoaded(Parameter* parameter)
{
	// The list owns the parameter from the call on, also when loading fails.
	try {
		EnsurePartLoaded();
	} catch (...) {
		delete parameter;
		throw;
	}
}

void ParameterMemo::EnsurePartLoaded() const
{
	// Loading fills the list, so the const accessors need the cast to trigger it on first use.
	const_cast<ParameterMemo*>(this)->EnsureLoaded(static_cast<UInt32>(GetMemoMask()));
}

bool ParameterMemo::Store(MemoStore& store)
{
	EnsurePartLoaded();
	// With no parameters the store's field stays as it was, including any handle already in it.
	if (ParameterList::GetCount() == 0)
		return true;
	GSHandle handle = nullptr;
	if (!ParameterList::ToHostHandle(handle))
		return false;
	PutHandle(store, handle);
	return store.Get(ParameterGetSlot) != nullptr;
}

void ParameterMemo::Load(MemoStore& store)
{
	// Cleared first, so a failed conversion leaves the part marked as not loaded.
	SetLoaded(false);
	if (ParameterList::FromHostHandle(store.Get(ParameterGetSlot)))
		SetLoaded(true);
}

UInt32 ParameterMemo::GetParameterCount()
{
	EnsurePartLoaded();
	return ParameterList::GetCount();
}

ParameterList& ParameterMemo::GetParameters()
{
	EnsurePartLoaded();
	return *this;
}

const ParameterList& ParameterMemo::GetParameters() const
{
	EnsurePartLoaded();
	return *this;
}

void ParameterMemo::AssignValuesFrom(const ParameterMemo& other)
{
	EnsurePartLoaded();
	// The flags let "A", "B" and "ZZYZX" take the source's values too.
	ParameterList::AssignValuesFrom(other, false, true, false);
}

void ParameterMemo::AssignValuesFrom(const ParameterList& source)
{
	EnsurePartLoaded();
	ParameterList::AssignValuesFrom(source, false, true, false);
}

void ParameterMemo::ResetAllValues()
{
	EnsurePartLoaded();
	ParameterList::ResetAllValues();
}

void ParameterMemo::ResetAllValues() const
{
	EnsurePartLoaded();
	ParameterList::ResetAllValues();
}

Int32 ParameterMemo::IndexOf(const String& name) const
{
	EnsurePartLoaded();
	// The qualified name bypasses virtual dispatch; a plain call would enter this override again
	// without end.
	return ParameterList::IndexOf(name);
}

Parameter* ParameterMemo::GetAt(UInt32 index)
{
	EnsurePartLoaded();
	return ParameterList::GetAt(index);
}

const Parameter* ParameterMemo::GetAt(UInt32 index) const
{
	EnsurePartLoaded();
	return ParameterList::GetAt(index);
}

const Parameter* ParameterMemo::FindParameter(const String& name) const
{
	EnsurePartLoaded();
	return ParameterList::FindParameter(name);
}

Parameter* ParameterMemo::FindParameter(const String& name)
{
	EnsurePartLoaded();
	return ParameterList::FindParameter(name);
}

void ParameterMemo::RemoveAt(UInt32 index)
{
	EnsurePartLoaded();
	ParameterList::RemoveAt(index);
}

void ParameterMemo::Clear()
{
	EnsurePartLoaded();
	ParameterList::Clear();
}

void ParameterMemo::SetAt(Parameter* parameter, UInt32 index)
{
	// If loading throws, the parameter is already deleted, so the caller must not free it.
	TakeLoaded(parameter);
	ParameterList::SetAt(parameter, index);
}

void ParameterMemo::InsertAt(Parameter* parameter, UInt32 index)
{
	TakeLoaded(parameter);
	ParameterList::InsertAt(parameter, index);
}

void ParameterMemo::Add(Parameter* parameter)
{
	TakeLoaded(parameter);
	ParameterList::Add(parameter);
}

}  // namespace morvanix
