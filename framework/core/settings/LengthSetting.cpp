/*
 * Gives RealSetting's number a text form in the dialog manager's length format.
 */
#include "framework/core/settings/LengthSetting.h"

#include "framework/core/text/ParsedNumbers.h"
#include "framework/core/text/String.h"
#include "platform/dg/NumberText.h"

namespace morvanix {

LengthSetting& LengthSetting::operator=(const LengthSetting& other)
{
	SetValue(other.GetValue());
	return *this;
}

LengthSetting* LengthSetting::Clone() const
{
	return new LengthSetting(*this);
}

String& LengthSetting::GetText(String& text) const
{
	return text = String(GetValue(), DGLengthFormat);
}

void LengthSetting::SetFromText(const String& text)
{
	// Assigning a setting that is not a RealSetting also ends here, so its text is read as a
	// length.
	SetValue(ParseDialogDouble(text, DGLengthFormat).value);
}

}  // namespace morvanix
