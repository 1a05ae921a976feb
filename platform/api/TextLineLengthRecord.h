// The record of the host's text-line-length query (Environment 'GTLL'); the length comes back in
// a separate double given as the second argument.
#pragma once

#include "platform/gsroot/GSTypes.h"

struct TextLineLengthRecord {
	Int16 flag;
	char flagByte;
	Int16 fontIndex;
	Int16 style;
	double measure1;  // the text's slant
	double measure2;  // the text's size
	const char* text;
};
