// The host's records of library-part parameters.
//
// LibPartParameterRecord: one parameter as the host hands it over; a parameter handle holds these
// records packed, one after another. A single value (typeMod 0) is a number in realValue or a text
// in textValue; an array (typeMod 2, dim1 rows x dim2 columns) is a handle in arrayHandle: one
// double per value, row by row, or for texts every value's UTF-16 units each followed by a
// terminator, one after another. A parameter handle is freed together with its records' array
// handles.
//
// Goodies of the parameter editing (one edit at a time):
// 'OPAR' (ParameterOpenRecord*): opens the parameters of the element of the GUID, else of the
//        library part of libIndex, else of the tool defaults of typeID and variation.
// 'CHGP' (ParameterChangeRecord*): changes one value of the open parameters by name.
// 'GPAR' (ParameterGetRecord*): a new parameter handle of the open parameters and the part's A, B.
// 'CPAR' (): ends the edit; the element, part or defaults take the changed parameters.
// The pointers and handles have grown to 64 bits; the fields keep their order.
#pragma once

#include <cstddef>

#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/Guid.h"

constexpr std::size_t LibPartParameterNameSize = 32;
constexpr std::size_t LibPartParameterTextSize = 256;
// typeMod of an array parameter.
constexpr Int16 LibPartParameterArray = 2;

struct LibPartParameterRecord {
	Int32 typeID;  // the parameter's type code
	Int16 typeMod;  // 0: a single value; 2: an array
	Int16 index;
	char name[LibPartParameterNameSize];
	char16_t description[LibPartParameterTextSize];
	UInt32 flags;
	Int32 dim1;  // rows
	Int32 dim2;  // columns
	union {
		double realValue;
		char16_t textValue[LibPartParameterTextSize];
		GSHandle arrayHandle;
	};
};
static_assert(offsetof(LibPartParameterRecord, name) == 8, "");
static_assert(offsetof(LibPartParameterRecord, description) == 40, "");
static_assert(offsetof(LibPartParameterRecord, flags) == 552, "");
static_assert(offsetof(LibPartParameterRecord, dim1) == 556, "");
static_assert(offsetof(LibPartParameterRecord, realValue) == 568, "");
static_assert(offsetof(LibPartParameterRecord, arrayHandle) == 568, "");
static_assert(sizeof(LibPartParameterRecord) == 1080, "");

// 'CHGP': the value at (row, column) of the parameter of that name: a number in realValue, a text
// (terminated UTF-16, the caller's) through textValue.
struct ParameterChangeRecord {
	Int32 index;
	char name[LibPartParameterNameSize];
	Int32 row;
	Int32 column;
	Int32 reserved;
	union {
		double realValue;
		const char16_t* textValue;
	};
};
static_assert(offsetof(ParameterChangeRecord, name) == 4, "");
static_assert(offsetof(ParameterChangeRecord, row) == 36, "");
static_assert(offsetof(ParameterChangeRecord, realValue) == 48, "");
static_assert(sizeof(ParameterChangeRecord) == 56, "");

// 'OPAR': whose parameters are edited: the placed element of the type and database index, else
// the library part of libIndex, else the tool defaults of the type and its variation (the identity
// word of an element head).
struct ParameterOpenRecord {
	Int32 hostField;
	Int32 typeID;
	UInt32 variation;
	Int32 index;
	Int32 libIndex;
	Int32 reserved[3];
};
static_assert(offsetof(ParameterOpenRecord, typeID) == 4, "");
static_assert(offsetof(ParameterOpenRecord, variation) == 8, "");
static_assert(offsetof(ParameterOpenRecord, index) == 12, "");
static_assert(offsetof(ParameterOpenRecord, libIndex) == 16, "");
static_assert(sizeof(ParameterOpenRecord) == 32, "");

// 'GPAR': the open parameters' A and B and a new parameter handle, the caller's.
struct ParameterGetRecord {
	double a;
	double b;
	GSHandle parameters;
};
static_assert(offsetof(ParameterGetRecord, parameters) == 16, "");
static_assert(sizeof(ParameterGetRecord) == 24, "");
