// A setting holding a text (type code 7). Numbers are read from the text as a stream reads them;
// assignment from any setting takes its text.
#pragma once

#include "framework/core/settings/Setting.h"
#include "framework/core/text/String.h"

namespace morvanix {

class StringSetting : public virtual Setting {
public:
	StringSetting() = default;
	explicit StringSetting(const String& text) : text_(text) {}
	StringSetting(const StringSetting& other) : Setting(other), text_(other.text_) {}
	StringSetting& operator=(const StringSetting& other);
	using Setting::operator=;

	const String& GetValue() const { return text_; }
	void SetValue(const String& text) { text_ = text; }

	StringSetting* Clone() const override;

	// A stream's reading of the text as each number type; 0 when none can be read.
	Int64& GetInt64(Int64& value) const override;
	// The text read as a TimeSetting reads it.
	Time& GetTime(Time& value) const override;
	Int32& GetInt32(Int32& value) const override;
	double& GetReal(double& value) const override;
	String& GetText(String& text) const override;

	// Against a StringSetting or IDSetting, by String::Compare.
	bool IsEqual(const Setting& other) const override;
	bool IsLess(const Setting& other) const override;
	bool IsEmpty() const override { return text_.IsEmpty(); }
	Int32 GetTypeCode() const override { return StringType; }
	void Clear() override { text_.Clear(); }

	// Decimal text.
	void SetInt64(Int64 value) override;
	// The text of a TimeSetting holding the Time.
	void SetTime(const Time& value) override;
	void SetInt32(Int32 value) override;
	// String(value, 0.0): the stream's general format.
	void SetReal(double value) override;
	void SetFromText(const String& text) override { text_ = text; }

private:
	String text_;
};

}  // namespace morvanix
