#include "tests/core/xml/XMLReaderTestSupport.h"

#include "framework/core/files/DataBufferOut.h"
#include "framework/core/xml/XMLEncodingTable.h"
#include "framework/core/xml/XMLWriter.h"
#include "platform/gsroot/CH.h"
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
		{"utf-8", 99}, {"UTF-8", 99}, {"utf-16", 100}, {"ISO-8859-1", CHISO8859Code + 1}, {"windows-1252", 11},
		{"cp-1250", 12}, {"iso-8859-16", CHISO8859Code + 16}, {"Windows-1251", 14}, {"iso-8859-7", CHISO8859Code + 7},
		{"windows-1254", 16}, {"iso-8859-8", CHISO8859Code + 8}, {"windows-1256", 22}, {"TIS-620", CHTIS620Code},
		{"Shift-JIS", CHShiftJISCode}, {"windows-932", 32}, {"EUC-JP", CHEUCJPCode}, {"big5", CHBig5Code},
		{"Big5-HKSCS", CHBig5HKSCSCode}, {"windows-950", 33}, {"GB2312", CHGB2312Code}, {"cn-euc", CHGB2312Code},
		{"windows-936", 34}, {"iso-2022-kr", CHISO2022KRCode}, {"windows-949", 35}, {"koi8-r", 0}, {"", 0},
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
		// A name that neither the table nor a converter knows: 7-bit bytes as they are (8-bit ones
		// fail the read, see the baseline tests).
		{"unknown name", Declared("x-unknown", "<r><t>cafe &#233;</t></r>"), "cafe \xC3\xA9"},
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

// The reproducers of names read as another set: each is its own encoding, C1 controls of the ISO
// names included, and a stateful set whose characters hold markup bytes.
TEST_F(XMLReaderEncodingTest, EachDeclaredNameIsReadAsItsOwnEncoding)
{
	const struct {
		const char* name;
		std::string bytes;
		const char* text;
	} cases[] = {
		{"euc-jp", "\xC6\xFC\xCB\xDC", "\xE6\x97\xA5\xE6\x9C\xAC"},           // 日本
		{"euc-jp", "\x8F\xB0\xA1", "\xE4\xB8\x82"},                            // 丂, three bytes
		{"iso-8859-5", "\xBC\xD8\xE0", "\xD0\x9C\xD0\xB8\xD1\x80"},             // Мир
		{"iso-8859-7", "\xC1\xE2", "\xCE\x91\xCE\xB2"},                         // Αβ
		{"iso-8859-2", "\xA3\xF3" "d\xBC", "\xC5\x81\xC3\xB3" "d\xC5\xBA"},            // Łódź
		{"iso-8859-15", "\xA4", "\xE2\x82\xAC"},                                // €
		{"iso-8859-8", "\xF9\xEC\xE5\xED", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"}, // שלום
		{"iso-8859-1", "a\x85\x80" "b", "a\xC2\x85\xC2\x80" "b"},                  // C1 controls
		{"iso-8859-11", "\x85\xA1", "\xC2\x85\xE0\xB8\x81"},
		{"windows-1252", "\x80", "\xE2\x82\xAC"},
		{"big5-hkscs", "\x88\x62", "\xC3\x8A\xCC\x84"},                          // Ê̄: no character of page 950
		{"shift-jis", "\x93\xFA\x5C", "\xE6\x97\xA5\xC2\xA5"},                   // 日¥
		{"gb2312", "\xD6\xD0", "\xE4\xB8\xAD"},
		// ISO-2022-JP: Α is ESC $ B 0x26 0x21, and 痔 ESC $ B 0x3C 0x26: an ampersand and a
		// less-than sign inside characters.
		{"iso-2022-jp", "\x1B$B&!<&\x1B(Bx", "\xCE\x91\xE7\x97\x94x"},
		{"iso-2022-kr", "\x1B$)C\x0E\x30\x21\x0F", "\xEA\xB0\x80"},              // 가
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		String text = "unset";
		String attribute = "unset";
		Record r("r");
		r.Add(&attribute, "a", true).Add(&text, "t");
		ASSERT_TRUE(ReadDocument(Declared(c.name, "<r a=\"" + c.bytes + "\"><t>" + c.bytes + "</t></r>"), &r));
		EXPECT_STREQ(c.text, text.CStr());
		EXPECT_STREQ(c.text, attribute.CStr());
	}
}

// A byte that is no character of the declared set (or a character cut by the end) fails the read
// where it stands, as a byte that is no UTF-8 does: what came before it is read, never a letter in
// its place.
TEST_F(XMLReaderEncodingTest, ABytesThatIsNoCharacterOfTheDeclaredSetFailsTheRead)
{
	const struct {
		const char* name;
		std::string bytes;
	} cases[] = {
		{"windows-1252", "a\x81" "b"}, {"iso-8859-3", "\xA5"}, {"euc-jp", "\xC6"}, {"euc-jp", "\xC6<"},
		{"shift-jis", "\x81\x20"}, {"gb2312", "\xA1\x41"}, {"iso-2022-jp", "\xC6\xFC"}, {"big5", "\xFF\xFF"},
		{"iso-8859-6", "\xC0"}, {"tis-620", "\xFC"},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		String first = "unset";
		String text = "unset";
		Record r("r");
		r.Add(&first, "f").Add(&text, "t");
		EXPECT_FALSE(ReadDocument(Declared(c.name, "<r><f>ok</f><t>" + c.bytes + "</t></r>"), &r));
		EXPECT_STREQ("ok", first.CStr());
		EXPECT_STREQ("unset", text.CStr());
	}
}

// A UTF-16 document, told by its byte-order mark or by "<?" in UTF-16, is read in either byte
// order; one without either, an 8-bit document that calls itself UTF-16, and one with a lone
// surrogate or a byte left over are refused.
TEST_F(XMLReaderEncodingTest, DocumentsInUTF16AreReadByTheirMark)
{
	auto utf16 = [](const std::string& ascii, bool bigEndian) {
		std::string out;
		for (char c : ascii) {
			out += bigEndian ? std::string(1, '\0') + c : std::string(1, c) + '\0';
		}
		return out;
	};
	const std::string body = "<r><t>x</t></r>";
	const std::string declared = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>";
	const std::string plain = "<?xml version=\"1.0\"?>";
	const std::string euroLE("\xAC\x20", 2);
	const struct {
		const char* name;
		std::string document;
		bool read;
		const char* text;
	} cases[] = {
		{"mark, little-endian", "\xFF\xFE" + utf16(body, false), true, "x"},
		{"mark, big-endian", "\xFE\xFF" + utf16(body, true), true, "x"},
		{"declared, no mark", utf16(declared + body, false), true, "x"},
		{"declared, no mark, big-endian", utf16(declared + body, true), true, "x"},
		{"mark, declaration naming none", "\xFF\xFE" + utf16(plain + body, false), true, "x"},
		{"a character and a pair", "\xFF\xFE" + utf16("<r><t>", false) + euroLE + std::string("\x3D\xD8\x00\xDE", 4) +
									 utf16("</t></r>", false),
		 true, "\xE2\x82\xAC\xF0\x9F\x98\x80"},
		{"no mark", utf16(body, false), false, nullptr},
		{"8-bit, declared UTF-16", declared + body, false, nullptr},
		{"mark, declared UTF-8", "\xFF\xFE" + utf16("<?xml version=\"1.0\" encoding=\"utf-8\"?>" + body, false), false,
		 nullptr},
		{"lone surrogate", "\xFF\xFE" + utf16("<r><t>", false) + std::string("\x3D\xD8", 2) + utf16("</t></r>", false),
		 false, nullptr},
		{"byte left over", "\xFF\xFE" + utf16(body, false) + "\n", false, nullptr},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		String text = "unset";
		Record r("r");
		r.Add(&text, "t");
		EXPECT_EQ(c.read, ReadDocument(c.document, &r));
		if (c.read) {
			EXPECT_STREQ(c.text, text.CStr());
		} else if (std::string(c.name) != "byte left over") {
			EXPECT_STREQ("unset", text.CStr());
		}
	}
}

// A declaration further on switches the set for what follows it; once the rest has been decoded
// from one set, a declaration of another cannot be honoured and fails the read.
TEST_F(XMLReaderEncodingTest, ALaterDeclarationSwitchesOnlyWhatCanBeSwitched)
{
	String first = "unset";
	String second = "unset";
	Record r("r");
	r.Add(&first, "f").Add(&second, "s");
	EXPECT_TRUE(ReadDocument("<r><f>\xC3\xA9</f>" + Declared("iso-8859-5", "<s>\xBC</s></r>"), &r));
	EXPECT_STREQ("\xC3\xA9", first.CStr());
	EXPECT_STREQ("\xD0\x9C", second.CStr());
	EXPECT_TRUE(ReadDocument(Declared("iso-8859-5", "<r>" + Declared("ISO-8859-5", "<s>\xBD</s></r>")), &r));
	EXPECT_STREQ("\xD0\x9D", second.CStr());
	EXPECT_FALSE(ReadDocument(Declared("iso-8859-5", "<r>" + Declared("iso-8859-7", "<s>\xC1</s></r>")), &r));
	EXPECT_FALSE(ReadDocument(Declared("iso-8859-5", "<r>" + Declared("utf-8", "<s>x</s></r>")), &r));
	EXPECT_STREQ("\xD0\x9D", second.CStr());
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
