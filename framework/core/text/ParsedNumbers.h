// Numbers read from text. Each record holds the value and whether the text read as one; parsing
// never throws. The stream records read the way a standard string stream extracts the type in the
// classic locale: leading white space is skipped and reading stops at the first character that does
// not fit, so "12abc" reads as 12. A failed read leaves the value 0.
#pragma once

#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class String;

struct ParsedDouble {
	explicit ParsedDouble(const String& text);
	double value = 0.0;
	bool ok = false;
};

struct ParsedLong {
	explicit ParsedLong(const String& text);
	Int32 value = 0;
	bool ok = false;
};

// A leading minus wraps the value modulo 2^32, as a stream does.
struct ParsedULong {
	explicit ParsedULong(const String& text);
	UInt32 value = 0;
	bool ok = false;
};

struct ParsedInt64 {
	explicit ParsedInt64(const String& text);
	Int64 value = 0;
	bool ok = false;
};

// A leading minus wraps the value modulo 2^64, as a stream does.
struct ParsedUInt64 {
	explicit ParsedUInt64(const String& text);
	UInt64 value = 0;
	bool ok = false;
};

// Upper-case hexadecimal digits only, no prefix or blanks: the first other character stops the
// reading with ok false and keeps the value read so far. Digits past 16 wrap modulo 2^64.
struct ParsedHex {
	explicit ParsedHex(const String& text);
	UInt64 value = 0;
	bool ok = false;
};

// The dialog manager's reading of a number text in one of its formats (3 real, 6 length,
// 8 32-bit integer); 0.0 when the text does not read.
struct ParseDialogDouble {
	ParseDialogDouble(const String& text, Int16 format);
	double value = 0.0;
	bool ok = false;
};

}  // namespace morvanix
