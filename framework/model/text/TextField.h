// One field of a delimited text table: its text, read as numbers and booleans with the standard
// stream extraction and written from them with the standard stream insertion.
#pragma once

#include <utility>

#include "framework/core/text/String.h"
#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/HostNew.h"

namespace morvanix {

class TextField : public GS::HostAllocated {
public:
	TextField() = default;
	explicit TextField(const String& text) : text(text) {}
	explicit TextField(String&& text) : text(std::move(text)) {}
	TextField(const TextField& other) = default;
	TextField& operator=(const TextField& other) = default;
	virtual ~TextField() = default;

	virtual TextField* Clone() const { return new TextField(*this); }
	// Text to value: leading blanks skipped, reading stops at the first character that is not the
	// value's; a text that holds no value gives what the stream leaves (0, false).
	virtual UInt16 GetUInt16() const;
	virtual String GetText() const { return text; }
	virtual double GetDouble() const;
	virtual UInt32 GetUInt32() const;
	virtual Int32 GetInt32() const;
	virtual Int16 GetInt16() const;
	virtual bool GetBool() const;
	virtual void SetText(const String& newText) { text = newText; }
	// Value to text in the stream's default format (booleans as 1 and 0).
	virtual void SetDouble(double value);
	virtual void SetUInt32(UInt32 value);
	virtual void SetInt32(Int32 value);
	virtual void SetInt16(Int16 value);
	virtual void SetBool(bool value);

private:
	String text;
};

}  // namespace morvanix
