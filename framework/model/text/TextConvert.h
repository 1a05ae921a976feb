// Values written as text the way a default standard string stream writes them: decimal integers,
// booleans as 1 and 0, doubles in the stream's general format with 6 significant digits.
#pragma once

#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class String;

class TextConvert {
public:
	// Each replaces the text with the value's text.
	static void ToText(bool value, String& text);
	static void ToText(Int32 value, String& text);
	static void ToText(UInt32 value, String& text);
	static void ToText(double value, String& text);
};

}  // namespace morvanix
