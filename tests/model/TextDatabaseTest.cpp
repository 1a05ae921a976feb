// The delimited text table: reading from host memory and files in chunks (records across chunk
// boundaries, records longer than the buffer, chosen separators, headers), writing, the fields'
// conversions, and bad sources.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/files/DataFile.h"
#include "framework/core/memory/MemoryBlock.h"
#include "framework/model/text/TextDatabase.h"
#include "tests/core/files/FileFixture.h"

namespace {
namespace text_database_test {

using namespace morvanix;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Copies the table into nested strings, so that a whole table can be compared, and printed on a
// mismatch, in one expectation.
Rows RowsOf(const TextDatabase& table)
{
	Rows rows;
	for (const TextRecord* record : table) {
		rows.emplace_back();
		for (UInt32 i = 0; i < record->GetCount(); ++i)
			rows.back().push_back((*record)[i]->GetText().CStr());
	}
	return rows;
}

// A null record gives an empty list, so a table without a header can be compared like any other. A
// test that must tell a missing header from an empty one checks GetHeader() itself.
std::vector<std::string> FieldsOf(const TextRecord* record)
{
	std::vector<std::string> fields;
	for (UInt32 i = 0; record != nullptr && i < record->GetCount(); ++i)
		fields.push_back((*record)[i]->GetText().CStr());
	return fields;
}

// The length comes from the string and not from a terminator, so zero bytes inside the text are
// kept and no closing zero is added: "A,1" makes a block of 3 bytes.
MemoryBlock BlockOf(const std::string& bytes)
{
	return MemoryBlock(bytes.data(), static_cast<GSSize>(bytes.size()));
}

class TextDatabaseTest : public FileFixture {
protected:
	// Reads the text from memory and from a file; both must give the same table.
	Rows ReadBoth(const std::string& text, bool hasHeader, const char* fieldSeparator, const char* recordSeparators,
				  std::vector<std::string>* header = nullptr)
	{
		TextDatabase fromMemory;
		// The length 0 stands for the whole block.
		EXPECT_TRUE(fromMemory.ReadFromMemory(BlockOf(text), hasHeader, 0, fieldSeparator, recordSeparators));
		WriteFile("table.txt", text);
		DataFile file(Windows("table.txt"), DataFile::ReadWriteMode, false);
		TextDatabase fromFile;
		EXPECT_TRUE(fromFile.ReadFromFile(file, hasHeader, fieldSeparator, recordSeparators));
		// ReadFromFile leaves the file closed, after a full read here and after a failed one in
		// the tests further down.
		EXPECT_FALSE(file.IsFileOpen());
		EXPECT_EQ(RowsOf(fromFile), RowsOf(fromMemory));
		EXPECT_EQ(FieldsOf(fromFile.GetHeader()), FieldsOf(fromMemory.GetHeader()));
		if (header != nullptr)
			*header = FieldsOf(fromMemory.GetHeader());
		return RowsOf(fromMemory);
	}
};

TEST_F(TextDatabaseTest, ReadsRecordsFieldsAndHeader)
{
	std::vector<std::string> header;
	// The header is taken out of the rows: three records in the text leave two in the table.
	EXPECT_EQ(ReadBoth("name,size\r\nA,1\r\nB,2\r\n", true, ",", "\r\n", &header), (Rows{{"A", "1"}, {"B", "2"}}));
	EXPECT_EQ(header, (std::vector<std::string>{"name", "size"}));

	TextDatabase table;
	ASSERT_TRUE(table.ReadFromMemory(BlockOf("name,size\r\nA,1\r\nB,2\r\n"), true, 0, ",", "\r\n"));
	EXPECT_EQ(table.GetColumnCount(), 2u);
	// The second argument asks for an exact match of case: "Size" finds column 1 without it and
	// nothing with it.
	EXPECT_EQ(table.FindColumn("Size", false), 1);
	EXPECT_EQ(table.FindColumn("Size", true), -1);
	EXPECT_EQ(table.FindColumn("size", true), 1);
	EXPECT_EQ(table.FindColumn("width", false), -1);
	// The caller owns the new record. It has no fields yet, only room for at least as many as the
	// header has columns.
	std::unique_ptr<TextRecord> fresh(table.NewRecord());
	EXPECT_EQ(fresh->GetCount(), 0u);
	EXPECT_GE(fresh->GetCapacity(), 2u);

	TextDatabase noHeader;
	ASSERT_TRUE(noHeader.ReadFromMemory(BlockOf("name,size\r\n"), false, 0, ",", "\r\n"));
	// Columns come from the header alone: the single record here has two fields, yet the column
	// count is 0 and no name is found.
	EXPECT_EQ(noHeader.FindColumn("name", false), -1);
	EXPECT_EQ(noHeader.GetColumnCount(), 0u);
	EXPECT_EQ(noHeader.GetCount(), 1u);
}

TEST_F(TextDatabaseTest, SplitsFieldsAndSkipsBlankRecords)
{
	struct Case {
		const char* text;
		const char* fieldSeparator;
		const char* recordSeparators;
		Rows rows;
	};
	// The record separators are a set of characters, so "\n\r" parts records as well as "\r\n"
	// does, and the empty records between them are dropped. The field separator is matched as a
	// whole string: "one::two::::three" has an empty field between the two adjoining pairs. A
	// record of one separator is not blank, so "," gives two empty fields. In the two cases with
	// an empty separator, the first record settles on the tab or the comma, and the other
	// character then stays inside its field.
	const Case cases[] = {
		{"a,,b\r\n", ",", "\r\n", {{"a", "", "b"}}},
		{"a,b,\n,\n", ",", "\n", {{"a", "b", ""}, {"", ""}}},
		// An empty field separator is chosen from the first record and holds for the rest.
		{"x\ty,z\r\nu,v\tw\r\n", "", "\r\n", {{"x", "y,z"}, {"u,v", "w"}}},
		{"x,y\r\nu\tv\r\n", "", "\r\n", {{"x", "y"}, {"u\tv"}}},
		{"\r\n\r\nA,1\r\n\r\n\n\rB,2", ",", "\r\n", {{"A", "1"}, {"B", "2"}}},
		{"A;1|B;2|", ";", "|", {{"A", "1"}, {"B", "2"}}},
		{"one::two::::three\n", "::", "\n", {{"one", "two", "", "three"}}},
		{"\r\n\r\n", ",", "\r\n", {}},
		{"", ",", "\r\n", {}},
		{"A,1", ",", "", {{"A", "1"}}},
		{"caf\xC3\xA9,\xE2\x82\xAC\n", ",", "\n", {{"caf\xC3\xA9", "\xE2\x82\xAC"}}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.text);
		EXPECT_EQ(ReadBoth(c.text, false, c.fieldSeparator, c.recordSeparators), c.rows);
	}
	// Nothing read: no header, however asked.
	std::vector<std::string> header{"x"};
	// The list starts with one entry, so finding it empty afterwards shows that ReadBoth overwrote
	// it with the missing header's fields.
	EXPECT_EQ(ReadBoth("\r\n", true, ",", "\r\n", &header), Rows{});
	EXPECT_TRUE(header.empty());
}

TEST_F(TextDatabaseTest, RecordsAcrossChunkBoundariesAndLongerThanTheBufferAreReadWhole)
{
	const std::size_t chunk = TextDatabase::ChunkSize;
	const std::string exact(chunk, 'a');  // the record ends where the first chunk does
	EXPECT_EQ(ReadBoth(exact + "\r\nB,2\r\n", false, ",", "\r\n"), (Rows{{exact}, {"B", "2"}}));
	// The record starts after the 3 bytes of "x\r\n", so its chunk - 3 letters fill the first
	// chunk to its last byte and the comma is the first byte of the second.
	const std::string split = std::string(chunk - 3, 'b') + ",cdef";  // its field separator on the boundary
	EXPECT_EQ(ReadBoth("x\r\n" + split + "\r\n", false, ",", "\r\n"),
			  (Rows{{"x"}, {std::string(chunk - 3, 'b'), "cdef"}}));

	// Longer than one chunk: the tests below assert that a text of 53890 bytes is more than two
	// chunks, which puts a chunk under 26945 bytes.
	const std::string longField(40000, 'L');
	EXPECT_EQ(ReadBoth("A,1\r\n" + longField + ",end\r\nB,2\r\n", false, ",", "\r\n"),
			  (Rows{{"A", "1"}, {longField, "end"}, {"B", "2"}}));
	// The same as the last record, with no separator after it, and as a header.
	std::vector<std::string> header;
	EXPECT_EQ(ReadBoth(longField + ",h\r\nA,1\r\n" + longField, true, ",", "\r\n", &header),
			  (Rows{{"A", "1"}, {longField}}));
	EXPECT_EQ(header, (std::vector<std::string>{longField, "h"}));

	// Many records spanning many chunks.
	std::string many;
	Rows expected;
	// The second field runs from 0 to 12 letters, so record lengths keep changing and chunk ends
	// fall at varying places in a record. For i = 0 the line is "0," and its second field is
	// empty.
	for (int i = 0; i < 5000; ++i) {
		many += std::to_string(i) + "," + std::string(static_cast<std::size_t>(i % 13), 'z') + "\n";
		expected.push_back({std::to_string(i), std::string(static_cast<std::size_t>(i % 13), 'z')});
	}
	EXPECT_EQ(ReadBoth(many, false, ",", "\n"), expected);
}

TEST_F(TextDatabaseTest, AMemoryLengthReadsThatMuchAndNeverBeyondTheBlock)
{
	const MemoryBlock block = BlockOf("A,1\r\nB,2\r\nC,3");
	struct Case {
		UInt32 length;
		Rows rows;
	};
	// The block holds 13 bytes. Length 7 ends after "B,", which leaves an empty second field,
	// while 6 ends after "B", which leaves one field. Length 0 takes the whole block, and 14 or
	// 100000 are cut to the 13 bytes there are.
	const Case cases[] = {
		{0, {{"A", "1"}, {"B", "2"}, {"C", "3"}}},
		{7, {{"A", "1"}, {"B", ""}}},
		{6, {{"A", "1"}, {"B"}}},
		{13, {{"A", "1"}, {"B", "2"}, {"C", "3"}}},
		{14, {{"A", "1"}, {"B", "2"}, {"C", "3"}}},
		{100000, {{"A", "1"}, {"B", "2"}, {"C", "3"}}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.length);
		TextDatabase table;
		EXPECT_TRUE(table.ReadFromMemory(block, false, c.length, ",", "\r\n"));
		EXPECT_EQ(RowsOf(table), c.rows);
	}
	TextDatabase empty;
	// An empty block is no failure, even with a length and a header asked for: the read succeeds
	// and leaves no records and no header.
	EXPECT_TRUE(empty.ReadFromMemory(MemoryBlock(), true, 10, ",", "\r\n"));
	EXPECT_TRUE(empty.IsEmpty());
	EXPECT_EQ(empty.GetHeader(), nullptr);
}

// A file whose bytes run out before the length it reported: every read after the first chunk
// brings nothing, or fails.
class ShrinkingFile : public DataFile {
public:
	ShrinkingFile(const String& path, bool fail) : DataFile(path, ReadWriteMode, false), fail(fail) {}
	// The first call reads real bytes. Later calls report a count of 0, with success or failure as
	// the flag says, so the reader meets both ways in which a file can end too early.
	bool Read(GSPtr buffer, UInt32& count) override
	{
		if (++reads == 1)
			return DataFile::Read(buffer, count);
		count = 0;
		return !fail;
	}
	int reads = 0;
	bool fail;
};

TEST_F(TextDatabaseTest, MissingAndFailingFilesGiveFalse)
{
	TextDatabase table;
	// The table is filled first, to show that a file which cannot be opened leaves the earlier
	// records in place.
	ASSERT_TRUE(table.ReadFromMemory(BlockOf("kept,1\r\n"), false, 0, ",", "\r\n"));
	DataFile missing(Windows("missing.txt"), DataFile::ReadWriteMode, false);
	EXPECT_FALSE(table.ReadFromFile(missing, true, ",", "\r\n"));
	EXPECT_EQ(RowsOf(table), (Rows{{"kept", "1"}}));
	EXPECT_EQ(table.GetHeader(), nullptr);

	// A zero byte is no text: the read stops at its record, from memory and from a file.
	const std::string zero("A,1\r\nB\0C,2\r\nD,3", 15);
	TextDatabase fromMemory;
	// A header is asked for, yet "A,1" stays among the records and the header stays null: a read
	// that fails does not turn its first record into the header.
	EXPECT_FALSE(fromMemory.ReadFromMemory(BlockOf(zero), true, 0, ",", "\r\n"));
	EXPECT_EQ(RowsOf(fromMemory), (Rows{{"A", "1"}}));
	EXPECT_EQ(fromMemory.GetHeader(), nullptr);
	WriteFile("zero.txt", zero);
	DataFile zeroFile(Windows("zero.txt"), DataFile::ReadWriteMode, false);
	TextDatabase fromFile;
	EXPECT_FALSE(fromFile.ReadFromFile(zeroFile, false, ",", "\r\n"));
	EXPECT_FALSE(zeroFile.IsFileOpen());
	EXPECT_EQ(RowsOf(fromFile), (Rows{{"A", "1"}}));

	// The records of the chunks read before the failure stay.
	std::string text;
	for (int i = 0; i < 5000; ++i)
		text += "row" + std::to_string(i) + ",x\r\n";
	// More than two chunks, so that one read cannot bring the whole text and the second, failing
	// read does take place.
	ASSERT_GT(text.size(), 2 * TextDatabase::ChunkSize);
	WriteFile("big.txt", text);
	for (const bool fail : {false, true}) {
		SCOPED_TRACE(fail);
		ShrinkingFile file(Windows("big.txt"), fail);
		TextDatabase partial;
		EXPECT_FALSE(partial.ReadFromFile(file, true, ",", "\r\n"));
		EXPECT_FALSE(file.IsFileOpen());
		// The reader gives up at the first read that brings nothing; it does not try again.
		EXPECT_EQ(file.reads, 2);
		ASSERT_GT(partial.GetCount(), 100u);
		EXPECT_LT(partial.GetCount(), 5000u);
		EXPECT_EQ(FieldsOf(partial.GetFirst()), (std::vector<std::string>{"row0", "x"}));
		// Only whole records: the one cut at the chunk's end is not taken.
		EXPECT_EQ(FieldsOf(partial.GetLast()).size(), 2u);
		EXPECT_EQ(FieldsOf(partial.GetLast())[1], "x");
	}
}

// A file object made with another mode than the reads' own reads the table once, chunk after chunk.
TEST_F(TextDatabaseTest, AFileMadeWithAnotherModeReadsEveryChunkOnce)
{
	std::string text;
	for (int i = 0; i < 5000; ++i)
		text += "row" + std::to_string(i) + ",x\r\n";
	ASSERT_GT(text.size(), 2 * TextDatabase::ChunkSize);
	WriteFile("big.txt", text);
	DataFile file(Windows("big.txt"), 0, false);
	TextDatabase table;
	ASSERT_TRUE(table.ReadFromFile(file, false, ",", "\r\n"));
	// The exact count is the point: a chunk read twice would raise it and a skipped one would
	// lower it.
	ASSERT_EQ(table.GetCount(), 5000u);
	EXPECT_EQ(FieldsOf(table.GetFirst()), (std::vector<std::string>{"row0", "x"}));
	EXPECT_EQ(FieldsOf(table.GetLast()), (std::vector<std::string>{"row4999", "x"}));
}

TEST_F(TextDatabaseTest, WritesEveryRecordEndedByCrLf)
{
	TextDatabase table;
	// The blank line is dropped on reading, so it does not come back in the output. The record
	// "B;;2" has three fields under a header of two, and keeps them all when written.
	ASSERT_TRUE(table.ReadFromMemory(BlockOf("h1;h2\nA;1\n\nB;;2\n"), true, 0, ";", "\n"));
	String text("left over");
	// The text written ends its records with "\r\n" although "\n" is passed here, and "|" for the
	// file below; only the field separator shows in the result.
	table.WriteToString(text, ";", "\n");
	EXPECT_STREQ(text.CStr(), "h1;h2\r\nA;1\r\nB;;2\r\n");

	// The old content is 41 bytes and the table 18, so the block has to shrink: the string below
	// is built from Size(), and leftover bytes would show in it.
	MemoryBlock block = BlockOf("old content that is longer than the table");
	table.WriteToMemory(block, ",", "\n");
	EXPECT_EQ(std::string(*block.GetHandle(), static_cast<std::size_t>(block.Size())), "h1,h2\r\nA,1\r\nB,,2\r\n");

	DataFile file(Windows("out.txt"), DataFile::ReadWriteMode, true);
	EXPECT_TRUE(table.WriteToFile(file, "\t", "|"));
	file.Close();
	EXPECT_EQ(ReadFile("out.txt"), "h1\th2\r\nA\t1\r\nB\t\t2\r\n");

	// Set just before the write that is meant to fail, and after the good write above, which would
	// otherwise have used it up.
	IO::FailNextWrite();
	DataFile refused(Windows("refused.txt"), DataFile::ReadWriteMode, true);
	EXPECT_FALSE(table.WriteToFile(refused, ",", "\r\n"));
	refused.Close();

	// A copy has its own header and records.
	TextDatabase copy(table);
	// The source loses its header after the copy was made; a header shared between the two would
	// be gone from the copy as well.
	table.SetHeader(nullptr);
	EXPECT_EQ(table.GetColumnCount(), 0u);
	EXPECT_EQ(copy.FindColumn("H2", false), 1);
	EXPECT_EQ(RowsOf(copy), (Rows{{"A", "1"}, {"B", "", "2"}}));
	TextDatabase assigned;
	assigned = copy;
	// Assigning a table to itself must keep its contents, which an assignment that cleared the
	// target first would lose.
	assigned = assigned;
	EXPECT_EQ(assigned.GetColumnCount(), 2u);
	EXPECT_EQ(RowsOf(assigned), RowsOf(copy));
}

using TextFieldTest = sim::MemoryCheckedTest;

TEST_F(TextFieldTest, ConvertsTextAndValuesAsAStringStreamDoes)
{
	// Leading blanks are skipped and reading stops at the first character that does not belong to
	// the number, so " 42abc" gives 42 for each numeric type.
	TextField field(String(" 42abc"));
	EXPECT_EQ(field.GetInt32(), 42);
	EXPECT_EQ(field.GetUInt16(), 42);
	EXPECT_EQ(field.GetInt16(), 42);
	EXPECT_EQ(field.GetUInt32(), 42u);
	EXPECT_EQ(field.GetDouble(), 42.0);
	field.SetText(String("-2.5e1x"));
	EXPECT_EQ(field.GetDouble(), -25.0);
	// The same text gives -25 as a double and -2 as an integer, because an integer ends at the
	// decimal point.
	EXPECT_EQ(field.GetInt32(), -2);
	field.SetText(String("word"));
	EXPECT_EQ(field.GetInt32(), 0);
	EXPECT_EQ(field.GetDouble(), 0.0);
	EXPECT_FALSE(field.GetBool());
	field.SetText(String("1"));
	EXPECT_TRUE(field.GetBool());
	field.SetText(String("true"));
	// A boolean is read as a number, so the word "true" counts as false, like other text without
	// digits.
	EXPECT_FALSE(field.GetBool());
	field.SetText(String("70000"));
	EXPECT_EQ(field.GetInt16(), 32767);  // out of range: the stream's nearest value

	field.SetDouble(0.1);
	EXPECT_STREQ(field.GetText().CStr(), "0.1");
	// Six digits are kept, so the text is not the full value: 1.23457e+06 stands for 1234570.
	field.SetDouble(1234567.0);
	EXPECT_STREQ(field.GetText().CStr(), "1.23457e+06");
	field.SetUInt32(4000000000u);
	EXPECT_STREQ(field.GetText().CStr(), "4000000000");
	field.SetInt32(-7);
	EXPECT_STREQ(field.GetText().CStr(), "-7");
	field.SetInt16(-300);
	EXPECT_STREQ(field.GetText().CStr(), "-300");
	field.SetBool(true);
	EXPECT_STREQ(field.GetText().CStr(), "1");
	field.SetBool(false);
	EXPECT_STREQ(field.GetText().CStr(), "0");
}

}  // namespace

}  // namespace text_database_test
}  // namespace
