#include "framework/elements/openings/JoineryDefaults.h"

#include <cstring>
#include <memory>

#include "framework/elements/openings/Joinery.h"
#include "platform/api/JoineryRecords.h"

namespace morvanix {
namespace openings {

bool TakeDefaultRecord(Joinery& joinery, ElementMemoRecord* memo)
{
	std::unique_ptr<ElementRecord> defaults(new ElementRecord);
	// A failing host may have written part of the record: nothing of it is kept, and the wrapper's
	// own record stays as it was.
	if (!joinery.GetHostElement(*defaults, memo))
		return false;
	ElementRecord& record = joinery.GetHostRecord();
	std::memset(static_cast<void*>(&record), 0, sizeof record);
	std::memcpy(static_cast<void*>(&record), defaults.get(), JoineryElementRecord::Size);
	return true;
}

void StampDefaultRecord(Joinery& joinery)
{
	joinery.GetHostRecord().head.memoFlag = 1;
	joinery.GetOpeningRecord().libIndex = joinery.GetComponentRove().GetIndex();
}

bool LoadDefaultRecord(Joinery& joinery)
{
	if (!TakeDefaultRecord(joinery, nullptr))
		return false;
	StampDefaultRecord(joinery);
	return true;
}

}  // namespace openings
}  // namespace morvanix
