/*
 * Fetches the host's local time record and converts it through Time's record constructor.
 */
#include "framework/core/time/CurrentTime.h"

#include "platform/gsroot/TimeRecord.h"

namespace morvanix {

Time GetCurrentTime()
{
	GSTimeRecord record = {};
	if (TIGetTimeRecord(TILocalTimeRecord, &record) != NoError)
		return Time();
	return Time(record);
}

} // namespace morvanix
