/*
 * Reads the host's storey table on first need and keeps it as a list of Storey objects, from which
 * the lookups by index, name and position are answered. These go through LoadStoreys, which makes
 * the plan current before it asks. Reset drops the list, and the next lookup reads the table
 * again.
 */
#include "framework/model/drawings/Plan.h"

#include <cstring>

#include "framework/core/memory/Memory.h"
#include "framework/model/drawings/Project.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/HostApi.h"

namespace morvanix {

Storey* StoreyList::FindByIndex(Int16 index) const
{
	for (Storey* storey : *this) {
		if (storey != nullptr && storey->GetIndex() == index)
			return storey;
	}
	return nullptr;
}

Storey* StoreyList::FindByName(const String& name) const
{
	for (Storey* storey : *this) {
		if (storey != nullptr && storey->GetName() == name)
			return storey;
	}
	return nullptr;
}

Plan::~Plan()
{
	delete storeys;
}

void Plan::Reset()
{
	Drawing::Reset();
	delete storeys;
	storeys = nullptr;
}

String Plan::GetTypeName() const
{
	return String("Floor Plan");
}

bool Plan::LoadStoreys()
{
	if (storeys != nullptr)
		return true;
	// No list exists yet at this point, so a plan that could not be made current is tried again on
	// the next call.
	if (GetProject() == nullptr || !GetProject()->SetCurrentDatabase(this))
		return false;
	storeys = new StoreyList;
	StoreyInfoRecord info;
	std::memset(&info, 0, sizeof info);
	if (HostApi::Environment(FourCharCode("GSTO"), &info, nullptr) != NoError)
		return false;
	currentStoreyIndex = info.currentStorey;
	GSHandle entries = info.entries;
	try {
		// The table has one entry more than there are storeys, because a storey's height is the
		// level above minus its own. Entries at levels 0, 3 and 5.5 give two storeys, 3 and 2.5
		// high. An empty handle gives a count of -1, and the loop does not run.
		const GSSize count = MemHandleSize(entries) / static_cast<GSSize>(sizeof(StoreyEntryRecord)) - 1;
		for (GSSize i = 0; i < count; ++i) {
			StoreyEntryRecord entry, above;
			std::memcpy(&entry, *entries + i * static_cast<GSSize>(sizeof entry), sizeof entry);
			std::memcpy(&above, *entries + (i + 1) * static_cast<GSSize>(sizeof above), sizeof above);
			storeys->Append(new Storey(this, entry, above.level - entry.level));
		}
	} catch (...) {
		MemFreeHandle(entries);
		throw;
	}
	MemFreeHandle(entries);
	return true;
}

Int32 Plan::GetStoreyCount()
{
	return LoadStoreys() ? static_cast<Int32>(storeys->GetCount()) : 0;
}

Storey* Plan::GetStoreyByIndex(Int16 index)
{
	return LoadStoreys() ? storeys->FindByIndex(index) : nullptr;
}

Storey* Plan::GetStoreyByName(const String& name)
{
	return LoadStoreys() ? storeys->FindByName(name) : nullptr;
}

Int16 Plan::GetFirstStoreyIndex()
{
	if (!LoadStoreys() || storeys->IsEmpty())
		return 0;
	return static_cast<Int16>(storeys->GetFirst()->GetIndex());
}

Int16 Plan::GetLastStoreyIndex()
{
	if (!LoadStoreys() || storeys->IsEmpty())
		return 0;
	return static_cast<Int16>(storeys->GetLast()->GetIndex());
}

Storey* Plan::GetCurrentStorey()
{
	// Loading refreshes the current index: read before it, the index is the last callback's.
	if (!LoadStoreys())
		return nullptr;
	return GetStoreyByIndex(currentStoreyIndex);
}

bool Plan::SetCurrentStorey(const Storey& storey, bool option)
{
	if (GetProject() == nullptr || !GetProject()->SetCurrentDatabase(this))
		return false;
	StoreyChangeRecord change;
	std::memset(&change, 0, sizeof change);
	change.kind = 0;
	change.index = static_cast<Int16>(storey.GetIndex());
	// The record's flag is the reverse of the parameter: option true stores 0.
	change.keepView = option ? 0 : 1;
	const GSErrCode result = HostApi::Environment(FourCharCode("CSTO"), &change, nullptr);
	SetLastError(result);
	return result == NoError;
}

String Plan::GetName()
{
	// The storeys load on demand, which the name's callers need not know.
	Storey* current = GetCurrentStorey();
	if (current == nullptr)
		return String();
	// Storey number 2 named Upper gives "2-Upper", and without a name just "2".
	String name(current->GetNumber());
	if (!current->GetName().IsEmpty()) {
		name += "-";
		name += current->GetName();
	}
	return name;
}

}  // namespace morvanix
