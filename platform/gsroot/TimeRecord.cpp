/*
 * Checks the request, then fills the caller's record with local time.
 */
#include "platform/gsroot/TimeRecord.h"

GSErrCode TIGetTimeRecord(Int32 kind, GSTimeRecord* record)
{
	if (record == nullptr || kind != TILocalTimeRecord)
		return TIErrBadParameter;
	GetLocalTime(record);
	return NoError;
}
