// One record of a delimited text table: its fields in column order, owned.
#pragma once

#include "framework/core/text/String.h"
#include "framework/geometry/basics/Vector.h"
#include "framework/model/text/TextField.h"

namespace morvanix {

class TextRecord : public Vector<TextField> {
public:
	TextRecord() = default;
	explicit TextRecord(UInt32 capacity) : Vector<TextField>(capacity) {}
	TextRecord(const TextRecord& other) = default;
	TextRecord& operator=(const TextRecord& other) = default;
	~TextRecord() override = default;

	// A new record holding copies of the fields.
	TextRecord* Clone() const override { return new TextRecord(*this); }
	// Appends the fields of text split at every separator, in order: n separators give n + 1
	// fields, empty ones included. An empty separator gives the whole text as one field.
	virtual void Parse(const String& text, const String& separator);
	// The fields' texts joined by the separator.
	virtual String ToText(const String& separator) const;
};

}  // namespace morvanix
