// The dialog manager's number text: numbers as the user sees and types them in dialog fields.
#pragma once

#include "platform/gsroot/GSTypes.h"

// Format codes.
constexpr Int16 DGRealFormat = 3;    // plain real
constexpr Int16 DGLengthFormat = 6;  // length in metres
constexpr Int16 DGLongFormat = 8;    // 32-bit integer

// Enough for every number text the formats produce, terminator included.
constexpr Int32 DGNumberTextSize = 64;

// Each writes the text and its terminator into text (size bytes) and answers true; an unknown format
// or a buffer too small leaves the empty text (when there is room for it) and answers false.
// Reals are written in the C locale without digit grouping, in the shortest form that reads back
// to the same double; format 8 writes the value rounded to the nearest 32-bit integer.
bool DGDoubleToString(double value, Int16 format, char* text, Int32 size);
bool DGLongToString(Int32 value, Int16 format, char* text, Int32 size);

// Reads a whole text (blanks around it allowed) written in the format; true on success. Formats 3
// and 6 take any real number, format 8 only a 32-bit integer. On failure value is left unchanged.
bool DGStringToDouble(const char* text, Int16 format, double* value);
