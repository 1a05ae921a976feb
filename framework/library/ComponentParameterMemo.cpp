/*
 * Serves sizes of a placed part from two sources. Nominal sizes come from a library query that
 * fills two members and sets a flag, so later getters skip the host. Named sizes are looked up in
 * the parameter list on each call, after EnsureLoaded has brought the memo in.
 */
#include "framework/library/ComponentParameterMemo.h"

#include "framework/library/Library.h"
#include "framework/library/ParameterForm.h"
#include "framework/model/elements/ComponentRove.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/gsroot/BM.h"

namespace morvanix {

namespace {

// The host's type code of a length parameter; it keeps its value as a real does.
constexpr Int32 LengthTypeCode = 2;

// The type code is tested as well as the class: a plain RealParameter reports code 4, so it would
// pass the cast alone but is refused here.
RealParameter* AsLength(Parameter* parameter)
{
	if (parameter == nullptr || parameter->GetTypeCode() != LengthTypeCode)
		return nullptr;
	return dynamic_cast<RealParameter*>(parameter);
}

}  // namespace

void ComponentParameterMemo::QueryLibrary(MemoStore& store)
{
	const ComponentRove& part = GetComponentRove();
	if (part.GetLibrary() == nullptr)
		return;
	Int32 count = 0;
	GSHandle defaults = Library::FindPartBounds(part, &count, &libraryA, &libraryB);
	if (defaults == nullptr)
		return;
	// The old handle is killed only once a new one is in hand, so a failed query leaves the
	// store's parameters as they were.
	GSHandle& field = *store.Address(ParameterAddressSlot);
	BMKillHandle(&field);
	field = defaults;
	libraryLoaded = true;
}

bool ComponentParameterMemo::LoadLibraryDefaults(MemoStore& store, bool useCache)
{
	if (libraryLoaded && useCache)
		return true;
	QueryLibrary(store);
	return libraryLoaded;
}

double ComponentParameterMemo::GetLibraryA()
{
	if (!libraryLoaded) {
		// Only the sizes are wanted here; the query also delivers a parameter handle, which goes
		// to this short-lived store and not to the memo.
		ElementMemoStore temporary;
		QueryLibrary(temporary);
	}
	return libraryLoaded ? libraryA : 0.0;
}

double ComponentParameterMemo::GetLibraryB()
{
	if (!libraryLoaded) {
		ElementMemoStore temporary;
		QueryLibrary(temporary);
	}
	return libraryLoaded ? libraryB : 0.0;
}

double ComponentParameterMemo::GetLength(const char* name)
{
	EnsureLoaded(MemoMask);
	RealParameter* length = AsLength(ParameterList::FindParameter(String(name)));
	return length != nullptr ? length->GetValue(0, 0) : 0.0;
}

void ComponentParameterMemo::SetLength(const char* name, double value)
{
	EnsureLoaded(MemoMask);
	if (RealParameter* length = AsLength(ParameterList::FindParameter(String(name))))
		length->SetValueFrom(value, 0, 0);
}

double ComponentParameterMemo::GetA()
{
	return GetLength("A");
}

double ComponentParameterMemo::GetB()
{
	return GetLength("B");
}

double ComponentParameterMemo::GetZzyzx()
{
	return GetLength("zzyzx");
}

void ComponentParameterMemo::SetA(double value)
{
	SetLength("A", value);
}

void ComponentParameterMemo::SetB(double value)
{
	SetLength("B", value);
}

void ComponentParameterMemo::SetZzyzx(double value)
{
	SetLength("zzyzx", value);
}

}  // namespace morvanix
