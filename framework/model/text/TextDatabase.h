// A table of texts: records of text fields, and a key record whose fields name the columns.
#pragma once

#include "framework/core/text/String.h"
#include "framework/geometry/basics/Vector.h"
#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/HostNew.h"

namespace morvanix {

// One text cell.
class TextField : public GS::HostAllocated {
public:
	TextField() = default;
	explicit TextField(const String& text) : text(text) {}
	virtual ~TextField() = default;
	virtual TextField* Clone() const { return new TextField(*this); }

	String text;
};

// One row: an owning vector of fields.
class TextRecord : public Vector<TextField> {
public:
	TextRecord* Clone() const override { return new TextRecord(*this); }
};

class TextDatabase : public GS::HostAllocated {
public:
	// What the key's fields are matched against: the text (lower-cased unless the case counts), and
	// the caller's counter of fields looked at, set to 0 here.
	class SearchKey {
	public:
		SearchKey(const String& text, Int32* counter, UInt8 caseFlag);
		// Counts the field, then answers whether it is the text.
		bool Matches(const TextField& field);

	private:
		String text_;
		Int32* counter_;
		UInt8 caseFlag_;
	};

	// Takes over the key record (may be null).
	explicit TextDatabase(TextRecord* key = nullptr) : key_(key) {}
	TextDatabase(const TextDatabase&) = delete;
	TextDatabase& operator=(const TextDatabase&) = delete;
	virtual ~TextDatabase() { delete key_; }

	// The 0-based position of the first key field equal to the text (ignoring case unless
	// caseFlag); -1 without a key record or a match.
	virtual Int32 FindKeyField(const String& text, UInt8 caseFlag) const;

	Vector<TextRecord>& Records() { return records_; }
	const TextRecord* GetKey() const { return key_; }

private:
	Vector<TextRecord> records_;
	TextRecord* key_;
};

}  // namespace morvanix
