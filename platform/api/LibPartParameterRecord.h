// One parameter of a library part as the host hands it over: a handle holds these records packed,
// one after another. Only single values are carried: a number in realValue, a text in textValue.
#pragma once

#include <cstddef>

#include "platform/gsroot/GSTypes.h"

constexpr std::size_t LibPartParameterNameSize = 32;
constexpr std::size_t LibPartParameterTextSize = 256;

struct LibPartParameterRecord {
	Int32 typeID;  // the parameter's type code
	Int16 typeMod;  // 0: a single value
	Int16 index;
	char name[LibPartParameterNameSize];
	char16_t description[LibPartParameterTextSize];
	UInt32 flags;
	Int32 dim1;
	Int32 dim2;
	union {
		double realValue;
		char16_t textValue[LibPartParameterTextSize];
	};
};
static_assert(offsetof(LibPartParameterRecord, name) == 8, "");
static_assert(offsetof(LibPartParameterRecord, flags) == 552, "");
static_assert(offsetof(LibPartParameterRecord, realValue) == 568, "");
static_assert(sizeof(LibPartParameterRecord) == 1080, "");
