// A StringSetting holding an identifier (type code 8).
#pragma once

#include "framework/core/settings/StringSetting.h"

namespace morvanix {

// Reads, writes and compares as a StringSetting does; its type code and the class of its clones
// set it apart.
class IDSetting : public StringSetting {
public:
	IDSetting() = default;
	explicit IDSetting(const String& text) : StringSetting(text) {}
	// Setting is a virtual base, so the most derived class must initialise it.
	IDSetting(const IDSetting& other) : Setting(other), StringSetting(other) {}
	IDSetting& operator=(const IDSetting& other);
	using StringSetting::operator=;

	IDSetting* Clone() const override;
	Int32 GetTypeCode() const override { return IDType; }
};

}  // namespace morvanix
