/*
 * Feeds the reader documents that must fail, documents with unusual but valid markup that must
 * read, and each prefix of one written document. Cases are table rows run through one loop, with
 * fresh strings and records for each so that no value carries over. ReadDocument's result tells
 * whether the read was accepted; where it must succeed, the strings bound to the record are
 * compared too.
 */
#include "tests/core/xml/XMLReaderTestSupport.h"

#include "framework/core/files/DataBufferOut.h"
#include "framework/core/xml/XMLWriter.h"
#include "sim/host/session/SimHostFixture.h"

#include <string>

namespace {
namespace xml_reader_bad_input_test {

using morvanix::String;
using xmlreadtest::ReadDocument;
using xmltest::Record;

namespace {

class XMLReaderBadInputTest : public sim::MemoryCheckedTest {};

// Builds large inputs from a small piece: "<x>" taken 100000 times is 300000 bytes. A count of
// zero gives an empty string.
std::string Repeated(const std::string& piece, int times)
{
	std::string text;
	for (int i = 0; i < times; ++i)
		text += piece;
	return text;
}

TEST_F(XMLReaderBadInputTest, MalformedDocumentsFailTheRead)
{
	const struct {
		const char* name;
		// A std::string rather than a char pointer, so that a document can hold a zero byte and
		// can be built at run time. Literals are split after an escape such as \xFF where the next
		// letter is a hex digit, which would otherwise join the escape.
		std::string document;
	} cases[] = {
		{"unterminated tag", "<a"},
		{"end of data in the root element", "<a>x"},
		{"end of data in a member", "<r><t>x"},
		{"end of data in a skipped element", "<r><x><y></y>"},
		{"mismatched end tag", "<a></b>"},
		{"mismatched member end tag", "<r><t>x</r></t>"},
		{"end of data in a comment", "<!-- x > y"},
		{"end of data in a section", "<![CDATA[x"},
		{"end of data in a processing instruction", "<?xml version=\"1.0\""},
		{"end of data in a section inside an element", "<r><t><![CDATA[x]]"},
		{"end of data in a section after a lone ]]", "<r><t><![CDATA[x]] y"},
		{"end of data in an instruction holding ?", "<r><?pi a ? b"},
		{"a comment ends only at its end", "<r><!-- a -- b --></r>"},
		{"deep nesting", Repeated("<x>", 100000)},
		{"deep nesting with ends", Repeated("<x>", 100000) + Repeated("</x>", 100000)},
		{"ampersand without semicolon", "<r><t>a & b</t></r>"},
		{"ampersand without semicolon outside the root", "a & b<r/>"},
		{"ampersand without semicolon in an attribute", "<r a=\"a & b\"/>"},
		{"ampersand without semicolon in a name", "<r><t&>x</t&></r>"},
		{"invalid UTF-8 byte", "<r><t>a\xFF" "b</t></r>"},
		{"invalid UTF-8 byte in a tag", "<r\xC0\x80/>"},
		{"surrogate in UTF-8", "<r><t>\xED\xA0\x80</t></r>"},
		{"document cut inside a character", "<r><t>\xE2\x82"},
		{"zero byte", std::string("<r><t>a\0b</t></r>", 16)},
		{"DOCTYPE", "<!DOCTYPE a><a/>"},
		{"DOCTYPE with an internal subset", "<!DOCTYPE a [ <!ENTITY e \"x\"> ]><a>&e;</a>"},
		{"question mark in a tag", "<r?/>"},
		{"question mark after an attribute", "<r x=\"1\"?>x</r>"},
		{"comment opener in a tag outside quotes", "<r x=\"1\" !-- />"},
		{"quoted value never closed", "<r x=\"a>b/><t>c</t></r>"},
		{"comment opener inside a tag", "<r x=\"<!--\"/>"},
		{"empty tag", "<r><></r>"},
		{"slash alone", "<r></></r>"},
		{"attribute without value", "<r x/>"},
		{"attribute without quotes", "<r x=1/>"},
		{"attribute without name", "<r =\"1\"/>"},
		{"attribute name with a space", "<r x y=\"1\"/>"},
		{"unclosed attribute value", "<r x=\"1/>"},
		{"mixed quotation marks", "<r x=\"1'/>"},
		{"less-than in an attribute value", "<r x=\"a<b\"/>"},
		{"text between equals and quote", "<r x= a\"1\"/>"},
		{"end tag at the top after the root", "<r></r></r>"},
		{"end tag at the top", "</r>"},
	};
	for (const auto& c : cases) {
		// Names the row in a failure message, since all rows share the same expectations.
		SCOPED_TRACE(c.name);
		String text;
		String attribute;
		// Some rows have the root r and others a, so each document is read into a record of either
		// name. It must fail whether or not the root matches the record, and only the result is
		// checked, not what the strings hold afterwards.
		Record r("r");
		r.Add(&text, "t").Add(&attribute, "x", true);
		Record a("a");
		EXPECT_FALSE(ReadDocument(c.document, &r));
		EXPECT_FALSE(ReadDocument(c.document, &a));
	}
}

// What XML allows and the reader once refused: each reads, and the values are the document's.
TEST_F(XMLReaderBadInputTest, WellFormedMarkupOnceRefusedReads)
{
	const struct {
		const char* name;
		std::string document;
		// The expected values of t and x after the read. "old" means that the document does not
		// set that one. For the section x]]]> the first "]]>" starts at the second bracket, so one
		// bracket stays in the text: "x]".
		const char* text;
		const char* attribute;
	} cases[] = {
		{"instruction whose data is no pairs", "<r><?pi data?><t>x</t></r>", "x", "old"},
		{"instruction with no data", "<?pi?><r><t>x</t></r>", "x", "old"},
		{"instruction holding ? and >", "<r><?pi a ? b > c?><t>x</t></r>", "x", "old"},
		{"instruction with a stray quote", "<r><?pi don't?><t>x</t></r>", "x", "old"},
		{"section ends at the first ]]>", "<r><t><![CDATA[x]]]></t></r>", "x]", "old"},
		{"section holding ]] and >", "<r><t><![CDATA[a]]b>c]]]]></t></r>", "a]]b>c]]", "old"},
		{"section holding only ]", "<r><t><![CDATA[]]]></t></r>", "]", "old"},
		{"greater-than in a quoted value", "<r x=\"x>y\"/>", "old", "x>y"},
		{"question mark in a quoted value", "<r x=\"x?y\"/>", "old", "x?y"},
		{"both in single quotes", "<r x='a>?b'><t>1</t></r>", "1", "a>?b"},
		{"markup-like text in a value", "<r x=\"--!-- ![CDATA[ ?>\"/>", "old", "--!-- ![CDATA[ ?>"},
		{"other quote inside a value", "<r x=\"it's > 2\"/>", "old", "it's > 2"},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		// Both start with a marker instead of empty, so a member the document leaves out can be
		// told from one read as empty.
		String text = "old";
		String attribute = "old";
		Record r("r");
		r.Add(&text, "t").Add(&attribute, "x", true);
		EXPECT_TRUE(ReadDocument(c.document, &r));
		EXPECT_STREQ(c.text, text.CStr());
		EXPECT_STREQ(c.attribute, attribute.CStr());
	}
}

TEST_F(XMLReaderBadInputTest, EveryCutOfADocumentInsideItsRootFails)
{
	// Characters of two and three bytes, an ampersand and angle brackets make some cuts fall
	// inside a character or an escaped sign. The attribute holds both kinds of quotation mark for
	// the same reason.
	String text = "caf\xC3\xA9 & <more> \xE2\x82\xAC";
	String attribute = "a'b\"c";
	Record inner("inner");
	String deep = "deep";
	inner.Add(&deep, "d");
	Record r("r");
	r.Add(&attribute, "x", true).Add(&text, "t").AddRecord(&inner);
	String written;
	{
		morvanix::DataBufferOut out(written);
		morvanix::XMLWriter writer(&out);
		ASSERT_TRUE(writer.Write(&r, true, true, true, true));
	}
	const std::string document = written.CStr();
	// Searching for "<r" passes over whatever the writer puts before the root, since a declaration
	// starts with "<?".
	const size_t rootStart = document.find("<r");
	// The offset just past the root's end tag: the last "</r>" plus its 4 characters. "</inner>"
	// does not match the search.
	const size_t rootEnd = document.rfind("</r>") + 4;
	// The bound is inclusive, so the last pass reads the whole document, and the first reads an
	// empty one.
	for (size_t cut = 0; cut <= document.size(); ++cut) {
		SCOPED_TRACE(cut);
		String t;
		String x;
		String d;
		Record innerRead("inner");
		innerRead.Add(&d, "d");
		Record read("r");
		read.Add(&x, "x", true).Add(&t, "t").AddRecord(&innerRead);
		const bool ok = ReadDocument(document.substr(0, cut), &read);
		// A cut at rootStart keeps no byte of the root, so nothing is expected of it or of earlier
		// cuts beyond the read returning. One byte more leaves a lone "<", which must fail, as
		// must each cut up to the one missing only the final ">".
		if (cut > rootStart && cut < rootEnd) {
			EXPECT_FALSE(ok);
		}
		// From here the root is complete, and losing what follows it must not matter. Comparing
		// the text shows that the escaped signs and longer characters came back as they were
		// written.
		if (cut >= rootEnd) {
			EXPECT_TRUE(ok);
			EXPECT_STREQ(text.CStr(), t.CStr());
		}
	}
}

} // namespace

}  // namespace xml_reader_bad_input_test
}  // namespace
