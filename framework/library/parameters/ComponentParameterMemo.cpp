/*
 * Caches the library's answer for a part's defaults and passes parameter edits through the host so
 * that its results flow back into the list. QueryLibrary fills the cached sizes; the size getters,
 * LoadLibraryDefaults and ReloadFromLibrary go through it, giving it a store for the defaults
 * handle. The typed getters and setters work on the list itself, not on the cache.
 * ChangeParameters opens an edit, sends the values, reads the result back and closes the edit.
 */
#include "framework/library/parameters/ComponentParameterMemo.h"

#include "framework/library/parts/Library.h"
#include "framework/library/parameters/ParameterForm.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/elements/ComponentRove.h"
#include "framework/model/elements/Element.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/HostApi.h"
#include "platform/api/LibPartParameterRecord.h"

namespace morvanix {

namespace {

// Frees the host's parameter handle however the reading ends.
class HandleGuard {
public:
	// Holds a reference, not a copy, so the guarded record must outlive the guard.
	explicit HandleGuard(GSHandle& handle) : handle_(handle) {}
	~HandleGuard() { ParameterList::DisposeHostHandle(handle_); }
	HandleGuard(const HandleGuard&) = delete;
	HandleGuard& operator=(const HandleGuard&) = delete;

private:
	GSHandle& handle_;
};

}  // namespace

// The result and fetched answer different questions: after an earlier success, a failed query
// still returns true from the cache while fetched stays false and the store gets nothing. Code
// that needs the handle must look at fetched.
bool ComponentParameterMemo::QueryLibrary(MemoStore& store, bool& fetched)
{
	fetched = false;
	const ComponentRove& part = GetComponentRove();
	if (part.GetLibrary() == nullptr)
		return libraryLoaded;
	Int32 count = 0;
	double a = 0.0;
	double b = 0.0;
	GSHandle defaults = Library::FindPartBounds(part, &count, &a, &b);
	if (defaults == nullptr)
		return libraryLoaded;
	PutHandle(store, defaults);
	fetched = true;
	libraryA = a;
	libraryB = b;
	libraryLoaded = true;
	return true;
}

bool ComponentParameterMemo::LoadLibraryDefaults(MemoStore& store, bool useCache)
{
	// On a cache hit the store gets no defaults handle; pass useCache as false when the handle
	// itself is wanted.
	if (libraryLoaded && useCache)
		return true;
	bool fetched = false;
	return QueryLibrary(store, fetched);
}

double ComponentParameterMemo::GetLibraryA()
{
	if (!libraryLoaded) {
		// Only the sizes are wanted here; the handle goes with the temporary store that owns it.
		// After a failure the next call asks the library again.
		ElementMemoStore temporary;
		bool fetched = false;
		QueryLibrary(temporary, fetched);
	}
	return libraryLoaded ? libraryA : 0.0;
}

double ComponentParameterMemo::GetLibraryB()
{
	if (!libraryLoaded) {
		ElementMemoStore temporary;
		bool fetched = false;
		QueryLibrary(temporary, fetched);
	}
	return libraryLoaded ? libraryB : 0.0;
}

double ComponentParameterMemo::GetLength(const char* name)
{
	// A parameter of that name but of another type fails the cast and counts as absent, as does a
	// length array with no values.
	auto* length = dynamic_cast<LengthParameter*>(FindParameter(String(name)));
	return length != nullptr && !length->Values().empty() ? length->GetValue(0, 0) : 0.0;
}

void ComponentParameterMemo::SetLength(const char* name, double value)
{
	auto* length = dynamic_cast<LengthParameter*>(FindParameter(String(name)));
	if (length != nullptr && !length->Values().empty())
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

bool ComponentParameterMemo::ChangeDefaults()
{
	return false;
}

void ComponentParameterMemo::FillOpenRecord(ParameterOpenRecord&, bool&)
{
}

void ComponentParameterMemo::TakeChangeAnswer(GSErrCode)
{
}

bool ComponentParameterMemo::ChangeParameter(const ParameterRove& link, bool forDefaults, bool changeDefaultsFirst)
{
	return ChangeParameters(std::vector<ParameterRove>(1, link), forDefaults, changeDefaultsFirst);
}

bool ComponentParameterMemo::ChangeParameters(const std::vector<ParameterRove>& links, bool forDefaults,
											  bool changeDefaultsFirst)
{
	if (links.empty()) {
		TakeChangeAnswer(NoError);
		return true;
	}
	ParameterOpenRecord open{};
	// Runs before forDefaults is tested, because the hook may turn the edit into one of defaults.
	FillOpenRecord(open, forDefaults);
	// The defaults' own answer is theirs: a part's source has none to write, and the edit goes on.
	if (forDefaults && changeDefaultsFirst)
		ChangeDefaults();
	// The first failure is the answer; the walk goes on past it.
	GSErrCode answer = HostApi::Goodies(FourCharCode("OPAR"), &open, nullptr);
	// Nothing was opened, so this path sends no 'CPAR'.
	if (answer != NoError) {
		TakeChangeAnswer(answer);
		return false;
	}
	const auto fail = [&answer](GSErrCode error) {
		if (answer == NoError)
			answer = error;
	};
	try {
		for (const ParameterRove& link : links) {
			const Parameter* parameter = Resolve(link);
			if (parameter == nullptr)
				continue;
			ParameterChangeRecord change;
			if (!parameter->ToChangeRecord(change, 0, 0))
				fail(Element::NotWritableError);
			else
				fail(HostApi::Goodies(FourCharCode("CHGP"), &change, nullptr));
		}
		// Read while the edit is still open, and even after a failed change, so that the list
		// takes what the host really holds.
		ParameterGetRecord current{};
		const GSErrCode got = HostApi::Goodies(FourCharCode("GPAR"), &current, nullptr);
		HandleGuard guard(current.parameters);
		if (got == NoError) {
			// The values after the part's parameter script ran.
			ParameterList fresh;
			if (fresh.FromHostHandle(current.parameters))
				ParameterList::AssignValuesFrom(fresh, false, true, false);
			else
				fail(Drawing::MemoNotWrittenError);
		} else {
			fail(got);
		}
	} catch (...) {
		// Closes the edit before the exception leaves; the owner's hook is not told on this path.
		HostApi::Goodies(FourCharCode("CPAR"), nullptr, nullptr);
		throw;
	}
	fail(HostApi::Goodies(FourCharCode("CPAR"), nullptr, nullptr));
	TakeChangeAnswer(answer);
	return answer == NoError;
}

void ComponentParameterMemo::ReloadFromLibrary(bool full, bool reload, bool keepParameterSet)
{
	if (!full && !reload)
		return;
	// The element's own values first: else an unloaded memo would later load over the result.
	EnsurePartLoaded();
	ElementMemoStore temporary;
	// Cleared first so that a failed full query leaves the sizes unknown rather than old.
	if (full)
		libraryLoaded = false;
	bool fetched = false;
	QueryLibrary(temporary, fetched);
	// A failed query leaves the cache as it was (still valid from an earlier query when not
	// full) but brings no defaults: the parameters stay as they are.
	if (!fetched || !libraryLoaded || !reload)
		return;
	if (keepParameterSet) {
		ParameterList defaults;
		if (defaults.FromHostHandle(temporary.Get(ParameterGetSlot)))
			ParameterList::AssignValuesFrom(defaults, !full, true, false);
	} else {
		// The copy is taken before Load replaces the list; without it the current values would be
		// gone when they are to be put back over the part's own set.
		const ParameterList previous(*this);
		Load(temporary);
		ParameterList::AssignValuesFrom(previous, !full, true, false);
	}
}

}  // namespace morvanix
