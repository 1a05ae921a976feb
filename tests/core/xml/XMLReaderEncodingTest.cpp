#include "tests/core/xml/XMLReaderTestSupport.h"

#include "framework/core/files/DataBufferOut.h"
#include "framework/core/xml/XMLEncodingTable.h"
#include "framework/core/xml/XMLWriter.h"
#include "sim/host/session/SimHostFixture.h"

#include <string>

namespace {
namespace xml_reader_encoding_test {

using morvanix::String;
using morvanix::XMLEncodingTable;
using xmlreadtest::ReadDocument;
using xmltest::Record;

namespace {

class XMLReaderEncodingTest : public sim::MemoryCheckedTest {};

std::string Declared(const char* encoding, const std::string& rest)
{
	return std::string("<?xml version=\"1.0\" encoding=\"") + encoding + "\" ?>\n" + rest;
}

TEST_F(XMLReaderEncodingTest, EncodingNamesCompareWithoutCase)
{
	const struct {
		const char* name;
		Int32 number;
	} cases[] = {
		{"utf-8", 99}, {"UTF-8", 99}, {"utf-16", 100}, {"ISO-8859-1", 11}, {"windows-1252", 11}, {"cp-1250", 12},
		{"iso-8859-16", 13}, {"Windows-1251", 14}, {"iso-8859-7", 15}, {"windows-1254", 16}, {"iso-8859-8", 21},
		{"windows-1256", 22}, {"TIS-620", 31}, {"Shift-JIS", 32}, {"windows-932", 32}, {"big5", 33},
		{"Big5-HKSCS", 33}, {"GB2312", 34}, {"cn-euc", 34}, {"windows-949", 35}, {"koi8-r", 0}, {"", 0},
		{"utf-8 ", 0},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(c.number, XMLEncodingTable::Find(String(c.name)));
	}
}

TEST_F(XMLReaderEncodingTest, TextIsConvertedFromTheDeclaredSet)
{
	const struct {
		const char* name;
		std::string document;
		const char* text;
	} cases[] = {
		{"byte-order mark", "\xEF\xBB\xBF<r><t>caf\xC3\xA9</t></r>", "caf\xC3\xA9"},
		{"no declaration", "<r><t>caf\xC3\xA9</t></r>", "caf\xC3\xA9"},
		{"declaration without encoding", "<?xml version=\"1.0\"?><r><t>\xE2\x82\xAC</t></r>", "\xE2\x82\xAC"},
		{"windows-1252", Declared("windows-1252", "<r><t>caf\xE9</t></r>"), "caf\xC3\xA9"},
		{"other declaration attributes", "<?xml version='1.0' encoding='windows-1252' standalone='yes'?><r><t>\xE9</t></r>",
		 "\xC3\xA9"},
		{"windows-1252 upper case", Declared("WINDOWS-1252", "<r><t>\x80</t></r>"), "\xE2\x82\xAC"},
		{"windows-932", Declared("windows-932", "<r><t>\x95\x5C</t></r>"), "\xE8\xA1\xA8"},
		{"GB2312", Declared("GB2312", "<r><t>\xD6\xD0</t></r>"), "\xE4\xB8\xAD"},
		{"Big5-HKSCS", Declared("Big5-HKSCS", "<r><t>\xA4\xA4</t></r>"), "\xE4\xB8\xAD"},
		{"windows-1251", Declared("windows-1251", "<r><t>\xC0</t></r>"), "\xD0\x90"},
		// A byte the page does not map becomes the replacement character.
		{"unmapped byte", Declared("windows-1252", "<r><t>a\x81" "b</t></r>"), "a\xEF\xBF\xBD" "b"},
		// A name outside the table switches conversion off: bytes as they are.
		{"unknown name", Declared("x-unknown", "<r><t>caf\xC3\xA9</t></r>"), "caf\xC3\xA9"},
		// Attribute values are read as element text is.
		{"attribute", Declared("windows-1252", "<r a=\"caf\xE9\"/>"), "caf\xC3\xA9"},
		// A trail byte that looks like "]" does not end a section.
		{"double-byte section", Declared("windows-932", "<r><t><![CDATA[\x81\x5D]]></t></r>"), "\xE2\x80\x90"},
		{"references after conversion", Declared("windows-1252", "<r><t>\xE9&amp;&#65;</t></r>"), "\xC3\xA9&A"},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		String text = "unset";
		String attribute = "unset";
		Record r("r");
		r.Add(&text, "t").Add(&attribute, "a", true);
		EXPECT_TRUE(ReadDocument(c.document, &r));
		EXPECT_STREQ(c.text, (text == "unset" ? attribute : text).CStr());
	}
}

TEST_F(XMLReaderEncodingTest, DocumentsInUTF16AreRefused)
{
	String text = "unset";
	Record r("r");
	r.Add(&text, "t");
	const std::string withMark("\xFF\xFE<\0r\0>\0<\0t\0>\0x\0<\0/\0t\0>\0<\0/\0r\0>\0", 32);
	const std::string bigEndian("\xFE\xFF\0<\0r\0/\0>", 10);
	const std::string withoutMark("<\0r\0/\0>\0", 8);
	EXPECT_FALSE(ReadDocument(withMark, &r));
	EXPECT_FALSE(ReadDocument(bigEndian, &r));
	EXPECT_FALSE(ReadDocument(withoutMark, &r));
	// An 8-bit document that calls itself UTF-16.
	EXPECT_FALSE(ReadDocument(Declared("UTF-16", "<r><t>x</t></r>"), &r));
	EXPECT_STREQ("unset", text.CStr());
}

} // namespace

namespace {

// What the writer cannot write (C0 controls but tab, line feed and carriage return, raw or as
// references; U+FFFE, U+FFFF) is read as what it writes, U+FFFD: a record read and written back is
// the record read, in element text, attribute values and sections alike.
TEST_F(XMLReaderEncodingTest, WhatTheWriterCannotWriteIsReadAsWhatItWrites)
{
	const std::string R = "\xEF\xBF\xBD";
	const struct {
		const char* name;
		std::string written;  // as text and as attribute value
		std::string read;
	} cases[] = {
		{"a hidden number with a raw control", "H0410\x14", "H0410" + R},
		{"every raw control", "a\x01\x02\x05\x08\x0B\x0C\x0E\x1D\x1F" "b", "a" + R + R + R + R + R + R + R + R + R + "b"},
		{"references to controls", "&#29;x&#20;&#x1F;&#31;", R + "x" + R + R + R},
		{"references to U+FFFE and U+FFFF", "&#xFFFE;&#65535;", R + R},
		{"U+FFFE and U+FFFF", "x\xEF\xBF\xBEy\xEF\xBF\xBFz", "x" + R + "y" + R + "z"},
		{"the allowed neighbours stay", "\t\n\r&#9;&#10;&#13;\x7F\xEF\xBF\xBD\xEF\xBF\xAF\xEF\xBB\xBF",
		 "\t\n\r\t\n\r\x7F\xEF\xBF\xBD\xEF\xBF\xAF\xEF\xBB\xBF"},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		String text = "unset";
		String attribute = "unset";
		Record record("r");
		record.Add(&attribute, "a", true).Add(&text, "t");
		ASSERT_TRUE(ReadDocument("<r a=\"" + c.written + "\"><t>" + c.written + "</t></r>", &record));
		EXPECT_EQ(c.read, text.CStr());
		EXPECT_EQ(c.read, attribute.CStr());

		String rewritten;
		{
			morvanix::DataBufferOut out(rewritten);
			morvanix::XMLWriter writer(&out);
			ASSERT_TRUE(writer.Write(&record, false, false, false, false));
		}
		String textAgain = "unset";
		String attributeAgain = "unset";
		Record again("r");
		again.Add(&attributeAgain, "a", true).Add(&textAgain, "t");
		ASSERT_TRUE(ReadDocument(rewritten.CStr(), &again));
		EXPECT_STREQ(text.CStr(), textAgain.CStr());
		EXPECT_STREQ(attribute.CStr(), attributeAgain.CStr());
	}
	// A section's content is taken as it is, but for what the writer cannot write.
	String text;
	Record record("r");
	record.Add(&text, "t");
	ASSERT_TRUE(ReadDocument("<r><t><![CDATA[a\x1D&#29;]]></t></r>", &record));
	EXPECT_EQ("a" + R + "&#29;", text.CStr());
}

}  // namespace

}  // namespace xml_reader_encoding_test
}  // namespace
