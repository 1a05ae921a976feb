// The host's image conversion record.
//
// Goodies 'CMPI' (HostImageConvertRecord*): converts the input handle, a preview section (a MIME
// type text, a 0, the encoded image), into a new output handle encoded in the output MIME type;
// the caller frees the output, which a failing host may have made too. The flag and the value are
// the host's own; callers pass 1 and 7.
// The handles and the pointer have grown to 64 bits; the fields keep their order.
#pragma once

#include <cstddef>

#include "platform/gsroot/GSTypes.h"

struct HostImageConvertRecord {
	GSHandle input;
	const char* outputMimeType;
	GSHandle output;
	UInt8 flag;
	UInt8 filler1[3];
	Int32 value;
	Int32 filler2[2];
};

static_assert(offsetof(HostImageConvertRecord, outputMimeType) == 8, "");
static_assert(offsetof(HostImageConvertRecord, output) == 16, "");
static_assert(offsetof(HostImageConvertRecord, flag) == 24, "");
static_assert(offsetof(HostImageConvertRecord, value) == 28, "");
static_assert(sizeof(HostImageConvertRecord) == 40, "");
