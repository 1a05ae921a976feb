/*
 * Fills the host record that a gable holds by value, zeroed or copied.
 */
#include "framework/elements/component/Gable.h"

#include <cstring>

namespace morvanix {

Gable::Gable()
{
	Clear();
}

Gable::Gable(const GableRecord& record) : record(record)
{
}

void Gable::Clear()
{
	std::memset(&record, 0, sizeof record);
}

}  // namespace morvanix
