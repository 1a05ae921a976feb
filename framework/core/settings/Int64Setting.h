// A setting holding a signed 64-bit integer (type code 3).
#pragma once

#include "framework/core/settings/Setting.h"

namespace morvanix {

class Int64Setting : public virtual Setting {
public:
	Int64Setting() = default;
	explicit Int64Setting(Int64 value) : value_(value) {}
	Int64Setting(const Int64Setting& other) : Setting(other), value_(other.value_) {}
	Int64Setting& operator=(const Int64Setting& other);
	Setting& operator=(const Setting& other) override;

	Int64 GetValue() const { return value_; }
	void SetValue(Int64 value) { value_ = value; }

	Int64Setting* Clone() const override;

	Int64& GetInt64(Int64& value) const override;
	// The value as seconds since 1970, as a TimeSetting given it by SetInt64 reads it.
	Time& GetTime(Time& value) const override;
	// The low 32 bits.
	Int32& GetInt32(Int32& value) const override;
	double& GetReal(double& value) const override;
	// Decimal text.
	String& GetText(String& text) const override;

	bool IsEqual(const Setting& other) const override;
	bool IsLess(const Setting& other) const override;
	bool IsEmpty() const override { return value_ == 0; }
	Int32 GetTypeCode() const override { return Int64Type; }
	void Clear() override { value_ = 0; }

	void SetInt64(Int64 value) override { value_ = value; }
	// GetInt64 of a TimeSetting holding the Time.
	void SetTime(const Time& value) override;
	void SetInt32(Int32 value) override { value_ = value; }
	// Truncated toward zero, clamped to the 64-bit range (NaN: 0).
	void SetReal(double value) override;
	// A stream's reading of a 64-bit integer; 0 when none can be read.
	void SetFromText(const String& text) override;

private:
	Int64 value_ = 0;
};

}  // namespace morvanix
