// The encoding names an XML declaration may give, and the host character set each stands for.
#pragma once

#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class String;

class XMLEncodingTable {
public:
	// The host character-set number of an encoding name, compared without regard to case;
	// 0 (text taken unchanged) for a name outside the table.
	static Int32 Find(const String& name);
	static Int32 Find(const char* name);

	// The name the C library's converter knows the encoding of a number of the table by; null for
	// the Unicode sets and numbers outside the table.
	static const char* ConverterName(Int32 number);
	// True when every byte of the encoding of a number of the table is a character of its own,
	// whatever stands beside it (no byte leads, shifts or combines).
	static bool IsByteWise(Int32 number);
};

} // namespace morvanix
