// One parameter of a host command parameter list (goodies 'ICLP', 'ACLP', 'NCLP', 'GCLP', 'FCLP').
//
// 'ICLP' (GSHandle* list out): a new empty list.           'FCLP' (GSHandle* list): frees it, null.
// 'ACLP' (GSHandle list, CommandParameterRecord*): appends a copy (the host copies the texts).
// 'NCLP' (GSHandle list, Int32* count out).
// 'GCLP' (GSHandle list, CommandParameterRecord* in index, out): the parameter of that index
//        (from 1); its texts belong to the list and live until 'FCLP'.
// The two pointers have grown to 64 bits; the fields keep their order.
#pragma once

#include "platform/gsroot/GSTypes.h"

#include <cstddef>

constexpr Int32 CommandValueText = 1;
constexpr Int32 CommandValueInteger = 2;
constexpr Int32 CommandValueReal = 3;

struct CommandParameterRecord {
	Int32 index;      // from 1
	Int32 valueKind;  // CommandValueText, CommandValueInteger or CommandValueReal
	char* name;       // terminated, multi-byte
	UInt8 flags;
	UInt8 hostFields[3];
	Int32 intValue;
	double realValue;
	char* textValue;  // terminated, multi-byte
};
static_assert(offsetof(CommandParameterRecord, index) == 0, "");
static_assert(offsetof(CommandParameterRecord, valueKind) == 4, "");
static_assert(offsetof(CommandParameterRecord, name) == 8, "");
static_assert(sizeof(CommandParameterRecord) == 40, "");
