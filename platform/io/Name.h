// A file or folder name (one component of a path), held as Unicode text.
#pragma once

#include "platform/gsroot/UniString.h"

namespace IO {

class Name {
public:
	Name() = default;
	explicit Name(const GS::UniString& text) : text_(text) {}
	// Narrow text in the host's multi-byte character set.
	explicit Name(const char* text) : text_(text) {}

	const GS::UniString& ToString() const { return text_; }
	bool IsEmpty() const { return text_.IsEmpty(); }

	// The text after the last "." ("txt" of "a.b.txt"); empty without a dot.
	GS::UniString GetExtension() const
	{
		USize dot = LastDot();
		return dot < text_.GetLength() ? text_.GetSubstring(dot + 1, text_.GetLength() - dot - 1) : GS::UniString();
	}
	// The text before the last "." (the whole text without a dot).
	GS::UniString GetBase() const
	{
		USize dot = LastDot();
		return dot < text_.GetLength() ? text_.GetSubstring(0, dot) : text_;
	}

	bool operator==(const Name& other) const { return text_ == other.text_; }
	bool operator!=(const Name& other) const { return text_ != other.text_; }

private:
	// Index of the last "." or the length when there is none.
	USize LastDot() const
	{
		for (USize i = text_.GetLength(); i > 0; --i)
			if (text_[i - 1] == u'.')
				return i - 1;
		return text_.GetLength();
	}

	GS::UniString text_;
};

}  // namespace IO
