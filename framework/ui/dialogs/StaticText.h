// Controls with one text: the base of static texts and edit fields, and the static text itself.
// The text travels as a string setting.
#pragma once

#include "framework/ui/dialogs/DialogControl.h"

namespace morvanix {

class SingleText : public DialogControl {
public:
	using DialogControl::DialogControl;
};

class StaticText : public SingleText {
public:
	explicit StaticText(const ControlRove& link, Int16 firstLimit = 1, Int16 secondLimit = 1)
		: SingleText(link, firstLimit, secondLimit)
	{
	}
	StaticText(const StaticText& other) = default;

	StaticText* Clone() const override;
	// A StringSetting with the item's text; null outside the limits.
	Setting* MakeSetting(Int16 i, Int16 j) const override;
	// The setting's text form becomes the item's text (within the limits).
	void LoadFromSetting(const Setting& setting, Int16 i, Int16 j) override;

	using DialogControl::GetText;
	using DialogControl::SetText;
	virtual String GetText() const;
	virtual void SetText(const String& text);
};

}  // namespace morvanix
