// A table of text records read from and written to delimited text (fields split by a field
// separator, records by record-separator characters) in a file, a block of host memory or a
// String; an optional header record names the columns.
#pragma once

#include "framework/core/text/String.h"
#include "framework/geometry/basics/List.h"
#include "framework/model/text/TextRecord.h"

namespace morvanix {

class DataFile;
class MemoryBlock;

class TextDatabase : public List<TextRecord> {
public:
	// Records wait in a buffer of this size between chunks; a record longer than it grows the
	// buffer rather than stalling the read.
	static constexpr UInt32 ChunkSize = 16384;

	// What FindColumn matches the header's fields against: the name (lower-cased unless the case
	// counts), and the caller's counter of fields looked at, set to 0 here.
	class SearchKey {
	public:
		SearchKey(const String& text, Int32* counter, UInt8 caseFlag);
		// Counts the field, then answers whether it is the name.
		bool Matches(const TextField& field);

	private:
		String text;
		Int32* counter;
		UInt8 caseFlag;
	};

	TextDatabase() = default;
	TextDatabase(const TextDatabase& other);
	TextDatabase& operator=(const TextDatabase& other);
	~TextDatabase() override;

	TextDatabase* Clone() const override { return new TextDatabase(*this); }

	// Appends the records of the block's first length bytes (0, or a length beyond the block: the
	// whole block). An empty field separator is chosen from the first record: a tab when it holds
	// one, else a comma. Each record-separator character ends a record; empty records are skipped.
	// With hasHeader the first record read becomes the header. A record holding a zero byte is no
	// text: the read stops there and answers false, the records before it kept (no header taken).
	virtual bool ReadFromMemory(const MemoryBlock& block, bool hasHeader, UInt32 length, const String& fieldSeparator,
								const String& recordSeparators);
	// The same from the file, opened for reading and closed after a complete read. False when it
	// cannot be opened (the table unchanged) or a read fails (the records read before it stay).
	virtual bool ReadFromFile(DataFile& file, bool hasHeader, const String& fieldSeparator,
							  const String& recordSeparators);
	// The header first, then every record: fields joined by the field separator, each record ended
	// by CR LF whatever record separator is given. The block's (the String's) content is replaced;
	// the file is written at its position.
	virtual void WriteToMemory(MemoryBlock& block, const String& fieldSeparator, const String& recordSeparator) const;
	virtual void WriteToString(String& text, const String& fieldSeparator, const String& recordSeparator) const;
	// True when everything was written.
	virtual bool WriteToFile(DataFile& file, const String& fieldSeparator, const String& recordSeparator) const;
	// The index of the first header field equal to the name (both lower-cased first unless
	// caseSensitive); -1 without a header or a match.
	virtual Int32 FindColumn(const String& name, bool caseSensitive) const;
	virtual const TextRecord* GetHeader() const { return header; }
	// The header's field count; 0 without a header.
	virtual UInt32 GetColumnCount() const;
	// A new empty record with room for GetColumnCount fields (the caller's).
	virtual TextRecord* NewRecord() const;
	// Deletes the old header and keeps this one (null: no header).
	virtual void SetHeader(TextRecord* record);

	UInt32 GetTag() const { return tag; }
	void SetTag(UInt32 value) { tag = value; }

private:
	class Reader;

	// Moves that record of the list into the header.
	void TakeHeader(TextRecord* record);
	// The whole text of the table.
	String ToText(const String& fieldSeparator) const;

	TextRecord* header = nullptr;
	UInt32 tag = 0;
};

}  // namespace morvanix
