// What an element that shows text tells about the font of its text, so that the host can measure
// a line of it (String::GetTextLineLength).
#pragma once

#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class TextBearingElement {
public:
	virtual ~TextBearingElement() = default;

	// Font index of the element's text style.
	virtual Int16 GetTextFontIndex() const = 0;
	// Style bits of the text (bold, italic, underline...).
	virtual Int16 GetTextStyleBits() const = 0;
	virtual double GetTextSlant() const = 0;
	virtual double GetTextSize() const = 0;
};

}  // namespace morvanix
