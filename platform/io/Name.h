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

	bool operator==(const Name& other) const { return text_ == other.text_; }
	bool operator!=(const Name& other) const { return text_ != other.text_; }

private:
	GS::UniString text_;
};

}  // namespace IO
