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
	const bool got = joinery.GetHostElement(*defaults, memo);
	ElementRecord& record = joinery.GetHostRecord();
	std::memset(static_cast<void*>(&record), 0, sizeof record);
	// A failing host may have written part of the record: nothing of it is kept.
	if (got)
		std::memcpy(static_cast<void*>(&record), defaults.get(), JoineryElementRecord::Size);
	return got;
}

void LoadDefaultRecord(Joinery& joinery)
{
	TakeDefaultRecord(joinery, nullptr);
	joinery.GetHostRecord().head.memoFlag = 1;
	joinery.GetOpeningRecord().libIndex = joinery.GetComponentRove().GetIndex();
}

}  // namespace openings
}  // namespace morvanix
