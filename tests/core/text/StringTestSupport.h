// Shared by the String tests: readable failure output and a text-bearing element double.
#pragma once

#include <ostream>

#include "framework/core/text/String.h"
#include "framework/model/text/TextBearingElement.h"

namespace morvanix {

inline void PrintTo(const String& text, std::ostream* out)
{
	*out << '"' << text.CStr() << '"';
}

}  // namespace morvanix

namespace test {

class FakeTextElement : public morvanix::TextBearingElement {
public:
	FakeTextElement(Int16 font, Int16 style, double slant, double size)
		: font_(font), style_(style), slant_(slant), size_(size)
	{
	}
	Int16 GetTextFontIndex() const override { return font_; }
	Int16 GetTextStyleBits() const override { return style_; }
	double GetTextSlant() const override { return slant_; }
	double GetTextSize() const override { return size_; }

private:
	Int16 font_;
	Int16 style_;
	double slant_;
	double size_;
};

}  // namespace test
