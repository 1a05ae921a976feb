// A RealSetting holding a length in metres (type code 5): its text is the dialog manager's length
// text (format 6), both ways.
#pragma once

#include "framework/core/settings/RealSetting.h"

namespace morvanix {

class LengthSetting : public RealSetting {
public:
	LengthSetting() = default;
	explicit LengthSetting(double value) : RealSetting(value) {}
	LengthSetting(const LengthSetting& other) : Setting(other), RealSetting(other) {}
	LengthSetting& operator=(const LengthSetting& other);
	using RealSetting::operator=;

	LengthSetting* Clone() const override;

	String& GetText(String& text) const override;
	Int32 GetTypeCode() const override { return LengthType; }
	// The dialog manager's reading of a length; 0.0 when the text does not read.
	void SetFromText(const String& text) override;
};

}  // namespace morvanix
