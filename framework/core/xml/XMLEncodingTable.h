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
};

} // namespace morvanix
