// The host's Unicode string: UTF-16 text, converted to and from the narrow character sets.
#pragma once

#include <string>

#include "platform/gsroot/CH.h"

namespace GS {

class UniString {
public:
	UniString() = default;
	// Narrow text in a character set (null: empty).
	UniString(const char* text, GSCharCode charCode = CHDefaultCode);
	UniString(const char* text, USize bytes, GSCharCode charCode);
	// UTF-16 text up to a 0 unit (null: empty), or of a given number of units.
	UniString(const UniChar* text);
	UniString(const UniChar* text, USize units);
	explicit UniString(std::u16string text) : text_(std::move(text)) {}

	// The text in a narrow character set; invalid units become the set's replacement character.
	std::string ToCStr(GSCharCode charCode = CHDefaultCode) const;
	// The same for the units [from, from + range) (clipped to the text).
	std::string ToCStr(UIndex from, USize range, GSCharCode charCode = CHDefaultCode) const;
	// The terminated UTF-16 text, valid until the string changes.
	const UniChar* ToUStr() const { return text_.c_str(); }

	USize GetLength() const { return static_cast<USize>(text_.size()); }
	bool IsEmpty() const { return text_.empty(); }
	// The unit at index (index below GetLength).
	UniChar operator[](UIndex index) const { return text_[index]; }

	// The units [from, from + range), clipped to the text.
	UniString GetSubstring(UIndex from, USize range) const;
	UniString& Append(const UniString& other)
	{
		text_ += other.text_;
		return *this;
	}
	UniString& operator+=(const UniString& other) { return Append(other); }
	void Clear() { text_.clear(); }

	bool operator==(const UniString& other) const { return text_ == other.text_; }
	bool operator!=(const UniString& other) const { return text_ != other.text_; }
	bool operator<(const UniString& other) const { return text_ < other.text_; }

	const std::u16string& Text() const { return text_; }

private:
	std::u16string text_;
};

// Copies at most count units of source up to and including its 0 unit; the rest of the count is
// filled with 0 (as strncpy). Answers destination.
UniChar* ucsncpy(UniChar* destination, const UniChar* source, USize count);
// Units before the 0 unit; 0 for null.
USize ucslen(const UniChar* text);

}  // namespace GS
