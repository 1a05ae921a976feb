// The host's time record: the current date and time as the operating system's date-time record.
#pragma once

#include "platform/gsroot/GSTypes.h"
#include "platform/win/Clock.h"

// Year, month, weekday, day, hour, minute, second, milliseconds: the eight 16-bit fields of SYSTEMTIME.
typedef SYSTEMTIME GSTimeRecord;

// Kinds of record TIGetTimeRecord fills.
constexpr Int32 TILocalTimeRecord = 2;

// Answered for a kind other than the local time, or for a missing record.
constexpr GSErrCode TIErrBadParameter = -30001;

// Fills the record with the current local time of the stand-in clock; 0 on success.
GSErrCode TIGetTimeRecord(Int32 kind, GSTimeRecord* record);
