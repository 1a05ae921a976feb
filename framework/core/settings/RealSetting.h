// A setting holding a double (type code 4). Comparisons allow 0.0001 of difference.
#pragma once

#include "framework/core/settings/Setting.h"

namespace morvanix {

class RealSetting : public virtual Setting {
public:
	static constexpr double EqualTolerance = 0.0001;
	static constexpr double EmptyTolerance = 0.00001;

	RealSetting() = default;
	explicit RealSetting(double value) : value_(value) {}
	RealSetting(const RealSetting& other) : Setting(other), value_(other.value_) {}
	RealSetting& operator=(const RealSetting& other);
	// A RealSetting (a LengthSetting too) gives its value directly; any other setting its text.
	Setting& operator=(const Setting& other) override;

	double GetValue() const { return value_; }
	void SetValue(double value) { value_ = value; }

	RealSetting* Clone() const override;

	// Truncated toward zero, clamped to the 64-bit range (NaN: 0).
	Int64& GetInt64(Int64& value) const override;
	// The value as seconds since 1970, as a TimeSetting given it by SetReal reads it.
	Time& GetTime(Time& value) const override;
	// Truncated toward zero, clamped to the 32-bit range (NaN: 0).
	Int32& GetInt32(Int32& value) const override;
	double& GetReal(double& value) const override;
	// The dialog manager's real text (format 3).
	String& GetText(String& text) const override;

	// Against a RealSetting or LengthSetting: abs(a - b) <= 0.0001.
	bool IsEqual(const Setting& other) const override;
	// Other exceeds this by more than 0.0001.
	bool IsLess(const Setting& other) const override;
	// abs(value) <= 0.00001.
	bool IsEmpty() const override;
	Int32 GetTypeCode() const override { return RealType; }
	void Clear() override { value_ = 0.0; }

	void SetInt64(Int64 value) override { value_ = static_cast<double>(value); }
	// GetReal of a TimeSetting holding the Time.
	void SetTime(const Time& value) override;
	void SetInt32(Int32 value) override { value_ = value; }
	void SetReal(double value) override { value_ = value; }
	// A stream's reading of a double; 0.0 when none can be read.
	void SetFromText(const String& text) override;

private:
	double value_ = 0.0;
};

}  // namespace morvanix
