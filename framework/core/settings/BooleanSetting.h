// A setting holding a bool (type code 1).
#pragma once

#include "framework/core/settings/Setting.h"

namespace morvanix {

class BooleanSetting : public virtual Setting {
public:
	BooleanSetting() = default;
	explicit BooleanSetting(bool value) : value_(value) {}
	BooleanSetting(const BooleanSetting& other) : Setting(other), value_(other.value_) {}
	BooleanSetting& operator=(const BooleanSetting& other);
	Setting& operator=(const Setting& other) override;

	bool GetValue() const { return value_; }
	void SetValue(bool value) { value_ = value; }

	BooleanSetting* Clone() const override;

	Int64& GetInt64(Int64& value) const override;
	// True: today at 00:00; false: the default Time.
	Time& GetTime(Time& value) const override;
	Int32& GetInt32(Int32& value) const override;
	double& GetReal(double& value) const override;
	// "1" or "0".
	String& GetText(String& text) const override;

	bool IsEqual(const Setting& other) const override;
	// False before true.
	bool IsLess(const Setting& other) const override;
	bool IsEmpty() const override { return !value_; }
	Int32 GetTypeCode() const override { return BooleanType; }
	void Clear() override { value_ = false; }

	void SetInt64(Int64 value) override { value_ = value != 0; }
	// True for any Time but the default one.
	void SetTime(const Time& value) override;
	void SetInt32(Int32 value) override { value_ = value != 0; }
	// True when abs(value) > 0.00001.
	void SetReal(double value) override;
	// False for an empty text, "0" or "false" in any case; true for any other text.
	void SetFromText(const String& text) override;

private:
	bool value_ = false;
};

}  // namespace morvanix
