// A setting holding a signed 32-bit integer (type code 2).
#pragma once

#include "framework/core/settings/Setting.h"

namespace morvanix {

class Int32Setting : public virtual Setting {
public:
	Int32Setting() = default;
	explicit Int32Setting(Int32 value) : value_(value) {}
	Int32Setting(const Int32Setting& other) : Setting(other), value_(other.value_) {}
	Int32Setting& operator=(const Int32Setting& other);
	Setting& operator=(const Setting& other) override;

	Int32 GetValue() const { return value_; }
	void SetValue(Int32 value) { value_ = value; }

	Int32Setting* Clone() const override;

	Int64& GetInt64(Int64& value) const override;
	// The value as seconds since 1970, as a TimeSetting given it by SetInt32 reads it.
	Time& GetTime(Time& value) const override;
	Int32& GetInt32(Int32& value) const override;
	double& GetReal(double& value) const override;
	// The dialog manager's integer text (format 8).
	String& GetText(String& text) const override;

	bool IsEqual(const Setting& other) const override;
	bool IsLess(const Setting& other) const override;
	bool IsEmpty() const override { return value_ == 0; }
	Int32 GetTypeCode() const override { return Int32Type; }
	void Clear() override { value_ = 0; }

	// The low 32 bits.
	void SetInt64(Int64 value) override;
	// GetInt32 of a TimeSetting holding the Time.
	void SetTime(const Time& value) override;
	void SetInt32(Int32 value) override { value_ = value; }
	// Truncated toward zero, clamped to the 32-bit range (NaN: 0).
	void SetReal(double value) override;
	// A stream's reading of a 32-bit integer; 0 when none can be read.
	void SetFromText(const String& text) override;

private:
	Int32 value_ = 0;
};

}  // namespace morvanix
