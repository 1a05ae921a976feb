/*
 * Checks the XML reader by reading documents into records bound to plain variables and comparing
 * those variables afterwards. Some documents come from the writer, which holds both sides to one
 * format; others are spelled out by hand to reach unusual forms, errors and limits. A record makes
 * a new proxy for each name the reader asks for, and the proxy fills the bound variable, so the
 * variables must outlive the reading. A member the document leaves out keeps its value, so a test
 * that reuses a record either resets its variables or counts on the old ones.
 */
#include "tests/core/files/DataBufferFixture.h"
#include "tests/core/xml/XMLReaderTestSupport.h"

#include "framework/core/files/DataBufferOut.h"
#include "framework/core/files/DataFile.h"
#include "framework/core/memory/MemoryBlock.h"
#include "framework/core/xml/XMLWriter.h"

#include <string>

namespace {
namespace xml_reader_test {

using morvanix::DataBufferIn;
using morvanix::DataBufferOut;
using morvanix::Shipping;
using morvanix::String;
using morvanix::XMLReader;
using morvanix::XMLWriter;
using xmlreadtest::ReadDocument;
using xmlreadtest::RecordingUnit;
using xmltest::List;
using xmltest::Record;

namespace {

// A failed write is recorded as a test failure but still returns whatever text was produced, so
// the caller's own comparison runs as well.
std::string Write(morvanix::XMLShipping* root, bool declaration, bool indent, bool newLines, bool prefixes)
{
	// The string is declared outside the block so that the writer, and then the buffer, are
	// destroyed before its content is taken.
	String text;
	{
		DataBufferOut out(text);
		XMLWriter writer(&out);
		EXPECT_TRUE(writer.Write(root, declaration, indent, newLines, prefixes));
	}
	return text.CStr();
}

// Every kind of member the writer handles, in a record that can be written from one set of values
// and read into another.
struct Sample {
	UInt32 id = 0;
	String text;
	String empty;
	String special;
	String utf8;
	bool yes = false;
	bool no = true;
	UInt32 big = 0;
	Int16 small = 0;
	double tenth = 0;
	double whole = 0;
	String hidden;
	String inner;
	String names[3];
	Record root{"sample"};
	Record nested{"nested"};
	Record onlyAttributes{"flags"};
	Record store{"store", false};
	List list{"list", "item"};

	// The records store the addresses of this object's members and the lambdas capture this, so a
	// Sample has to stay where it was constructed. Only id, text, nested and inner take the
	// prefix; the rest are written without one in either case.
	explicit Sample(bool prefixed = false)
	{
		const char* p = prefixed ? "p" : nullptr;
		nested.Add(&inner, "inner", false, true, p);
		// hidden is added as a disabled member: Fill gives it a value, yet that value must not
		// reach the document.
		onlyAttributes.Add(&yes, "yes", true).Add(&hidden, "hidden", true, false);
		store.Add(&big, "big");
		// These three items serve writing only. A Sample meant for reading drops them first,
		// because its list gets its items from makeItem.
		for (int i = 0; i < 3; ++i) {
			list.items.emplace_back(new Record("item"));
			list.items.back()->Add(&names[i], "name", true);
		}
		root.Add(&id, "id", true, true, p)
			.Add(&text, "text", false, true, p)
			.Add(&empty, "empty")
			.Add(&special, "special", true)
			.Add(&utf8, "utf8")
			.Add(&no, "no")
			.Add(&small, "small")
			.Add(&tenth, "tenth")
			.Add(&whole, "whole")
			.AddRecord(&nested, nullptr, p)
			.AddRecord(&onlyAttributes)
			.AddRecord(&store)
			.AddNode("list", [this]() -> Shipping* { return new morvanix::XMLArrayProxy(&list); });
		// Called by the list for each item element read. The list takes ownership of the returned
		// record, while the string it fills lives in readNames. Each string is allocated
		// separately so that its address stays valid when the vector grows.
		list.makeItem = [this]() {
			auto* item = new Record("item");
			readNames.emplace_back(new String());
			item->Add(readNames.back().get(), "name", true);
			return item;
		};
	}

	void Fill()
	{
		// The values differ from the member defaults, so a member the reader misses shows up as a
		// difference; yes and no, for instance, both flip. Only empty is left alone.
		id = 7;
		// The line break, the tab and the two trailing spaces must survive even when the writer
		// adds its own indentation and new lines around elements.
		text = "line one\n\tline two  ";
		// Written as an attribute, so both kinds of quote and the markup characters have to be
		// escaped inside a quoted value.
		special = "<&''>\"";
		utf8 = "caf\xC3\xA9 \xE2\x82\xAC";
		yes = true;
		no = false;
		// Above 2147483647, so a conversion through a signed 32-bit integer would not bring it
		// back.
		big = 4000000000u;
		small = -7;
		tenth = 0.1;
		whole = 123456789.0;
		hidden = "h";
		inner = "y";
		names[0] = "a";
		names[1] = "b & c";
		names[2] = "";
	}

	std::vector<std::unique_ptr<String>> readNames;
};

void ExpectSameValues(const Sample& written, const Sample& read)
{
	EXPECT_EQ(written.id, read.id);
	EXPECT_STREQ(written.text.CStr(), read.text.CStr());
	EXPECT_STREQ(written.empty.CStr(), read.empty.CStr());
	EXPECT_STREQ(written.special.CStr(), read.special.CStr());
	EXPECT_STREQ(written.utf8.CStr(), read.utf8.CStr());
	EXPECT_EQ(written.yes, read.yes);
	EXPECT_EQ(written.no, read.no);
	EXPECT_EQ(written.big, read.big);
	EXPECT_EQ(written.small, read.small);
	// Compared exactly, not within a tolerance: the written digits must be enough to restore the
	// same double.
	EXPECT_EQ(written.tenth, read.tenth);
	EXPECT_EQ(written.whole, read.whole);
	EXPECT_STREQ(written.inner.CStr(), read.inner.CStr());
	// The disabled member was not written.
	EXPECT_STREQ("", read.hidden.CStr());
	// Stops here on a wrong count, since the loop below indexes readNames up to 2. The names are
	// looked up there because the reader's items are bound to those strings and not to read.names.
	ASSERT_EQ(3u, read.readNames.size());
	for (size_t i = 0; i < 3; ++i)
		EXPECT_STREQ(written.names[i].CStr(), read.readNames[i]->CStr());
}

class XMLReaderTest : public DataBufferFixture {};

TEST_F(XMLReaderTest, EveryWrittenDocumentReadsBackEqual)
{
	// Each bit of flags switches one writer option, giving all 16 combinations: 5, for example, is
	// declaration and new lines without indentation or prefixes.
	for (int flags = 0; flags < 16; ++flags) {
		const bool declaration = (flags & 1) != 0;
		const bool indent = (flags & 2) != 0;
		const bool newLines = (flags & 4) != 0;
		const bool prefixes = (flags & 8) != 0;
		SCOPED_TRACE(flags);
		// Prefixed members read back only from a document written with prefixes.
		Sample written(prefixes);
		written.Fill();
		const std::string document = Write(&written.root, declaration, indent, newLines, prefixes);
		Sample read(prefixes);
		read.list.items.clear();  // the list appends what it reads
		EXPECT_TRUE(ReadDocument(document, &read.root)) << document;
		ExpectSameValues(written, read);
		// Writing what was read gives the same document.
		read.hidden = "h";
		// The list now holds the three items made while reading, so this second document takes its
		// names from readNames.
		EXPECT_EQ(document, Write(&read.root, declaration, indent, newLines, prefixes));
	}
}

TEST_F(XMLReaderTest, AttributeValuesWithMarkupLikeTextReadBack)
{
	// A question mark, a comment and a CDATA section would each mean something outside quotes;
	// here they must come back as plain characters.
	String written = "a?b<!--c--><![CDATA[d]]>";
	Record out("r");
	out.Add(&written, "v", true);
	const std::string document = Write(&out, true, true, true, false);
	String read;
	Record in("r");
	in.Add(&read, "v", true);
	EXPECT_TRUE(ReadDocument(document, &in)) << document;
	EXPECT_STREQ(written.CStr(), read.CStr());
}

TEST_F(XMLReaderTest, WriterLayoutAndElementFormsReadBack)
{
	// The layout example and the element forms, as the writer writes them.
	UInt32 id = 0;
	String b = "old";
	String d = "old";
	Record c("c");
	c.Add(&d, "d");
	Record a("a");
	a.Add(&id, "id", true).Add(&b, "b").AddRecord(&c);
	EXPECT_TRUE(ReadDocument("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<a id=\"1\">\n\t<b>x</b>\n\t<c>\n\t\t<d>y</d>\n"
							 "\t</c>\n</a>\n",
							 &a));
	EXPECT_EQ(1u, id);
	EXPECT_STREQ("x", b.CStr());
	EXPECT_STREQ("y", d.CStr());
	EXPECT_EQ(1, a.endReads);
	EXPECT_EQ(1, c.endReads);

	// An empty unit element gives no text: the member keeps its value.
	String kept = "kept";
	String one = "old";
	Record r("r");
	r.Add(&kept, "b").Add(&one, "x", true);
	EXPECT_TRUE(ReadDocument("<r>\n\t<b></b>\n</r>\n", &r));
	EXPECT_STREQ("kept", kept.CStr());
	EXPECT_TRUE(ReadDocument("<r x=\"1\"/>\n", &r));
	EXPECT_STREQ("1", one.CStr());
	// An absent attribute does not clear its member, so the value from the read before is still
	// there.
	EXPECT_TRUE(ReadDocument("<r/>", &r));
	EXPECT_STREQ("1", one.CStr());

	String v = "old";
	Record s("s", false);
	s.Add(&v, "v");
	EXPECT_TRUE(ReadDocument("<s></s>\n", &s));
	EXPECT_TRUE(ReadDocument("<s>\n\t<v>2</v>\n</s>\n", &s));
	EXPECT_STREQ("2", v.CStr());
}

TEST_F(XMLReaderTest, TagFormsAndQuotes)
{
	String x;
	String y;
	String b;
	Record r("r");
	r.Add(&x, "x", true).Add(&y, "y", true).Add(&b, "b");
	const struct {
		const char* document;
		const char* x;
		const char* y;
		const char* b;
	} cases[] = {
		{"<r >\n<b >1</b >\n</r >", "", "", "1"},
		{"<r/>", "", "", ""},
		{"<r />", "", "", ""},
		{"<r\t/>", "", "", ""},
		{"<r x='1' y=\"2\"/>", "1", "2", ""},
		{"<r x = '1'\n y='a\"b' />", "1", "a\"b", ""},
		{"<r y=\"it's\"><b/></r>", "", "it's", ""},
		{"<r x=\"\"><b>t</b></r>", "", "", "t"},
		{"  <r><b>t</b></r>  \n", "", "", "t"},
	};
	// The record is shared by the cases, so its variables are cleared each time. Otherwise the y
	// value "it's" would still be there in the next case, which has no y and expects an empty one.
	for (const auto& c : cases) {
		SCOPED_TRACE(c.document);
		x = "";
		y = "";
		b = "";
		EXPECT_TRUE(ReadDocument(c.document, &r));
		EXPECT_STREQ(c.x, x.CStr());
		EXPECT_STREQ(c.y, y.CStr());
		EXPECT_STREQ(c.b, b.CStr());
	}
}

TEST_F(XMLReaderTest, ReferencesInTextAndAttributes)
{
	// References are resolved in one pass: "&amp;lt;" becomes "&lt;" and is not resolved again to
	// "<". A numeric reference becomes the UTF-8 bytes of its code point, so "&#x4142;" gives the
	// three bytes E4 85 82.
	const struct {
		const char* written;
		const char* read;
	} cases[] = {
		{"&#65;", "A"},
		{"&#x41;", "A"},
		{"&#x4a;", "J"},
		{"&#233;", "\xC3\xA9"},
		{"&#x20AC;&#x20ac;", "\xE2\x82\xAC\xE2\x82\xAC"},
		{"&#x1F600;", "\xF0\x9F\x98\x80"},
		{"&#x10FFFF;", "\xF4\x8F\xBF\xBF"},
		{"&#x110000;", "?"},
		{"&#xD800;", "?"},  // a surrogate is no character
		{"&#x4g;", "?"},    // reading stops at the first non-digit: 4 is no character
		{"&foo;", "?"},
		{"&#x4142;", "\xE4\x85\x82"},
		{"&amp;lt;", "&lt;"},
		{"&lt;&amp;&gt;&quot;&apos;", "<&>\"'"},
		{"&#-65;", "?"},
		{"&#0;", "?"},
		{"&#;", "?"},
		{"&;", "?"},
		{"&#9;&#10;&#13;", "\t\n\r"},
		{"&#19;", "?"},
		// A control the writer cannot write reads as the replacement character it writes instead.
		{"&#20;", "\xEF\xBF\xBD"},
		{"&#127;", "\x7F"},
		{"&#128;", "\xC2\x80"},
		{"&#x41424344454647;", "?"},
		{"&#x4142434445464748494A4B;", "?"},  // more than 64 bits
		{"&#99999999999999999999999;", "?"},
		{"&#65x;", "A"},  // reading stops at the first non-digit
		{"a&amp;b&lt;c", "a&b<c"},
		{"&a&amp;", "?"},  // the reference runs to the first ";"
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.written);
		String text;
		String attribute;
		Record r("r");
		r.Add(&text, "t").Add(&attribute, "a", true);
		// The same reference is placed in an attribute and in element text, since both must
		// resolve alike.
		const std::string document = std::string("<r a=\"") + c.written + "\"><t>" + c.written + "</t></r>";
		EXPECT_TRUE(ReadDocument(document, &r));
		EXPECT_STREQ(c.read, text.CStr());
		EXPECT_STREQ(c.read, attribute.CStr());
	}
}

TEST_F(XMLReaderTest, ResolvedTextIsNeverLongerThanItsSource)
{
	// Random texts over the characters that make references.
	const char alphabet[] = "&#x;0123456789ABCDEFabltgmpquosx ";
	// A fixed seed makes every run try the same texts, so a failure can be repeated.
	UInt32 seed = 12345;
	for (int round = 0; round < 2000; ++round) {
		std::string text;
		const int length = static_cast<int>(seed % 40);
		for (int i = 0; i < length; ++i) {
			seed = seed * 1103515245u + 12345u;
			// The higher bits choose the character because the low bits of such a generator repeat
			// after short cycles. The subtraction keeps the terminating zero of the array out of
			// the choice.
			text += alphabet[(seed >> 16) % (sizeof alphabet - 1)];
		}
		// Advances the seed even when the text was empty. Without this step a seed divisible by 40
		// would give length 0, stay unchanged, and yield the empty text in every later round.
		seed = seed * 1103515245u + 12345u;
		std::string resolved = text;
		// A false result must leave the text untouched. After a true one the text may only shrink
		// or keep its size: "&#20;" takes five bytes and its replacement character three.
		if (morvanix::XMLTokenizer::ResolveEntities(resolved))
			EXPECT_LE(resolved.size(), text.size()) << text;
		else
			EXPECT_EQ(text, resolved);
	}
}

TEST_F(XMLReaderTest, BoolTexts)
{
	const struct {
		const char* text;
		bool ok;
		bool value;
	} cases[] = {{"1", true, true}, {"0", true, false}, {"true", true, true}, {"false", true, false}, {"yes", false, true}};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.text);
		// Both variables start as true, so "0" and "false" have to change them, while the refused
		// "yes" has to leave them as they were.
		bool flag = true;
		bool attribute = true;
		Record r("r");
		r.Add(&flag, "f").Add(&attribute, "a", true);
		EXPECT_EQ(c.ok, ReadDocument(std::string("<r><f>") + c.text + "</f></r>", &r));
		EXPECT_EQ(c.value, flag);
		EXPECT_EQ(c.ok, ReadDocument(std::string("<r a='") + c.text + "'/>", &r));
		EXPECT_EQ(c.value, attribute);
	}
}

TEST_F(XMLReaderTest, QuestionMarkInATagFailsOutsideQuotedValues)
{
	String x = "old";
	Record r("r");
	r.Add(&x, "x", true);
	EXPECT_FALSE(ReadDocument("<r x?=\"1\"/>", &r));
	// The question mark stands in the start tag, so the read fails before the text "1" can reach
	// the member.
	EXPECT_FALSE(ReadDocument("<r><x a=\"1\" ?>1</x></r>", &r));
	EXPECT_STREQ("old", x.CStr());
	// In quoted values, text, comments and sections a "?" is only a character.
	EXPECT_TRUE(ReadDocument("<r x=\"why?\"/>", &r));
	EXPECT_STREQ("why?", x.CStr());
	EXPECT_TRUE(ReadDocument("<r><!-- why? > because --><x>?</x></r>", &r));
	EXPECT_STREQ("?", x.CStr());
}

TEST_F(XMLReaderTest, RootWithAnotherNameChangesNothing)
{
	String b = "old";
	Record r("r");
	r.Add(&b, "b");
	// A true result does not mean that the root matched: a well-formed document with another root
	// also succeeds. The untouched member and the end count of 0 are what tell the two apart.
	EXPECT_TRUE(ReadDocument("<other>\n\t<b>new</b>\n</other>\n", &r));
	EXPECT_STREQ("old", b.CStr());
	EXPECT_EQ(0, r.endReads);

	// A root element with a prefix is matched only when the object's prefix agrees.
	morvanix::XMLAssemblyProxy prefixed(&r, nullptr, "p");
	EXPECT_TRUE(ReadDocument("<q:r><b>new</b></q:r>", &prefixed));
	EXPECT_STREQ("old", b.CStr());
	EXPECT_TRUE(ReadDocument("<p:r><b>new</b></p:r>", &prefixed));
	EXPECT_STREQ("new", b.CStr());
	// An object without a prefix takes any.
	EXPECT_TRUE(ReadDocument("<q:r><b>newer</b></q:r>", &r));
	EXPECT_STREQ("newer", b.CStr());
}

TEST_F(XMLReaderTest, AttributeAndChildOfOneNameFillOneMember)
{
	String b = "old";
	Record r("r");
	r.Add(&b, "b");
	EXPECT_TRUE(ReadDocument("<r b=\"from attribute\"/>", &r));
	EXPECT_STREQ("from attribute", b.CStr());
	// The record looks members up by name alone, so the attribute and the child reach the same
	// variable. The child comes later in the document and its value stays.
	EXPECT_TRUE(ReadDocument("<r b=\"from attribute\"><b>from element</b></r>", &r));
	EXPECT_STREQ("from element", b.CStr());

	String a = "old";
	Record withAttribute("r");
	withAttribute.Add(&a, "a", true);
	EXPECT_TRUE(ReadDocument("<r><a>from element</a></r>", &withAttribute));
	EXPECT_STREQ("from element", a.CStr());
}

TEST_F(XMLReaderTest, WhatUnitsAndContainersReceive)
{
	RecordingUnit unit("u");
	RecordingUnit attribute("at");
	String inner = "old";
	Record child("c");
	child.Add(&inner, "i");
	Record r("r");
	r.AddNode("u", unit.Maker()).AddNode("at", attribute.Maker()).AddRecord(&child);

	// Of the four u elements only the first and the last hold text, hence two texts but four ends.
	// The text directly inside r belongs to no member and is passed over.
	EXPECT_TRUE(ReadDocument("<r at=\"v\">text between<u>one<!-- note -->two</u>\n<u></u><u/><c/><u>\t x \n</u></r>", &r));
	// Text split by a comment comes as one; empty elements give no text; white space stays.
	EXPECT_EQ((std::vector<std::string>{"onetwo", "\t x \n"}), unit.texts);
	EXPECT_EQ((std::vector<std::string>{"v"}), attribute.texts);
	// Units are never cleared; each element's end is reported.
	EXPECT_EQ(0, unit.clears);
	EXPECT_EQ(4, unit.endReads);
	EXPECT_EQ(1, attribute.endReads);
	EXPECT_EQ(1, child.endReads);
	EXPECT_STREQ("old", inner.CStr());

	// CDATA: the content as it is, with no reference resolved.
	unit.texts.clear();
	// The "]>" inside the section does not end it; only "]]>" does. An empty section counts as no
	// text, so the second u adds nothing to the list.
	EXPECT_TRUE(ReadDocument("<r><u>a<![CDATA[<b> &amp; ]>]]>z</u><u><![CDATA[]]></u></r>", &r));
	EXPECT_EQ((std::vector<std::string>{"a<b> &amp; ]>z"}), unit.texts);

	RecordingUnit refusing("u", false);
	Record refuses("r");
	refuses.AddNode("u", refusing.Maker());
	EXPECT_FALSE(ReadDocument("<r><u>x</u></r>", &refuses));
	// With no text in the element the unit is never asked to accept any, so its refusal does not
	// come into play.
	EXPECT_TRUE(ReadDocument("<r><u></u></r>", &refuses));

	Record refusesEnd("r");
	// A record that refuses at its end fails the read, whether the element has an end tag or
	// closes itself.
	refusesEnd.acceptEnd = false;
	EXPECT_FALSE(ReadDocument("<r></r>", &refusesEnd));
	EXPECT_FALSE(ReadDocument("<r/>", &refusesEnd));
}

TEST_F(XMLReaderTest, UnclaimedElementsAreSkippedWithTheirContent)
{
	String b = "old";
	Record r("r");
	r.Add(&b, "b");
	// Names are offered to the record only for direct children of r. The b elements inside the
	// unclaimed x are skipped with it, at whatever depth they stand.
	EXPECT_TRUE(ReadDocument("<r><x a=\"1\"><b>inner</b><y><b>deeper</b></y>text</x><z/><b>mine</b></r>", &r));
	EXPECT_STREQ("mine", b.CStr());
	// Other processing instructions and comments are passed over.
	EXPECT_TRUE(ReadDocument("<?style href=\"a\"?><!-- c --><r><?pi a='1'?><b>again</b></r><!-- end -->", &r));
	EXPECT_STREQ("again", b.CStr());
	// A skipped element still has to be well formed.
	EXPECT_FALSE(ReadDocument("<r><x><b>inner</y></x></r>", &r));
	// The quote is never closed, so the value runs on to the end of the data.
	EXPECT_FALSE(ReadDocument("<r><x a=\"1></x></r>", &r));
}

TEST_F(XMLReaderTest, SequencesAndMaps)
{
	List list("list", "item");
	std::vector<std::unique_ptr<String>> names;
	list.makeItem = [&names]() {
		auto* item = new Record("item");
		names.emplace_back(new String());
		item->Add(names.back().get(), "name", true);
		return item;
	};
	// The list makes nothing for "other", so that element is skipped and only two items appear.
	EXPECT_TRUE(ReadDocument("<list><item name=\"a\"/><other/><item name=\"b\"></item></list>", &list));
	ASSERT_EQ(2u, names.size());
	EXPECT_STREQ("a", names[0]->CStr());
	EXPECT_STREQ("b", names[1]->CStr());

	xmlreadtest::EntryMap map;
	// The map stores an entry only after its whole element was read, when both key and value are
	// known. The unclaimed skip element causes no insert, so the count is 2.
	EXPECT_TRUE(ReadDocument("<map><entry key=\"k1\"><v>one</v></entry><entry key=\"k2\"/><skip/></map>", &map));
	EXPECT_EQ((std::map<std::string, std::string>{{"k1", "one"}, {"k2", ""}}), map.stored);
	EXPECT_EQ(2, map.inserts);
	// A refused element fails the read.
	EXPECT_FALSE(ReadDocument("<map><entry key=\"k1\"/></map>", &map));
}

TEST_F(XMLReaderTest, NestingUpToTheLimit)
{
	const UInt32 limit = XMLReader::MaxDepth;
	// Builds that many elements inside one another: two levels give "<x><x></x></x>".
	auto nested = [](UInt32 levels) {
		std::string document;
		for (UInt32 i = 0; i < levels; ++i)
			document += "<x>";
		for (UInt32 i = 0; i < levels; ++i)
			document += "</x>";
		return document;
	};
	Record r("r");
	// The root is x and not r, so the limit holds for skipped elements too.
	EXPECT_TRUE(ReadDocument(nested(limit), &r));
	EXPECT_FALSE(ReadDocument(nested(limit + 1), &r));
	// The enclosing r counts as a level itself, which leaves room for one less inside it.
	EXPECT_TRUE(ReadDocument("<r>" + nested(limit - 1) + "</r>", &r));
	EXPECT_FALSE(ReadDocument("<r>" + nested(limit) + "</r>", &r));
}

TEST_F(XMLReaderTest, LongSectionsAndTagsReadInOnePass)
{
	// A comment interrupted by many ">" and a tag with many attributes: each is read once.
	String b;
	Record r("r");
	r.Add(&b, "b", true);
	std::string document = "<r><!--";
	for (int i = 0; i < 100000; ++i)
		document += "a>";
	document += "--><x";
	for (int i = 0; i < 20000; ++i)
		document += " a" + std::to_string(i) + "='v'";
	document += "/>";
	std::string text;
	// Each round adds nine bytes that resolve to two characters, so 900000 bytes of source become
	// 200000 characters of text.
	for (int i = 0; i < 100000; ++i)
		text += "&amp;&lt;";
	document += "<b>" + text + "</b></r>";
	Record withChild("r");
	String child;
	withChild.Add(&child, "b");
	EXPECT_TRUE(ReadDocument(document, &withChild));
	std::string expected;
	for (int i = 0; i < 100000; ++i)
		expected += "&<";
	EXPECT_EQ(expected, child.CStr());
}

TEST_F(XMLReaderTest, ReadsContinueInTheSameBuffer)
{
	String b;
	Record r("r");
	r.Add(&b, "b");
	const std::string documents = "<r><b>1</b></r><r><b>2</b></r>";
	DataBufferIn in(documents.data(), static_cast<Int32>(documents.size()), 0);
	XMLReader reader(&in);
	EXPECT_EQ(99, in.GetEncoding());
	// The first read runs to the end of the data: both documents are read into r.
	EXPECT_TRUE(reader.Read(&r));
	EXPECT_STREQ("2", b.CStr());
	EXPECT_EQ(2, r.endReads);
	// The buffer is used up by now, and a read that finds no data succeeds.
	EXPECT_TRUE(reader.Read(&r));

	// A reader without a buffer of its own reads an empty document.
	XMLReader empty(nullptr);
	EXPECT_TRUE(empty.Read(&r));
	const std::string other = "<r><b>3</b></r>";
	DataBufferIn otherIn(other.data(), static_cast<Int32>(other.size()), 0);
	empty.SetInput(&otherIn);
	EXPECT_TRUE(empty.Read(&r));
	EXPECT_STREQ("3", b.CStr());

	// Nodes without the faces the reader needs.
	xmltest::ShapelessNode shapeless;
	// This node has a tag but is no unit, record or collection, so the reader has no way to fill
	// it and refuses it, as it does a null root.
	EXPECT_FALSE(reader.Read(&shapeless));
	EXPECT_FALSE(reader.Read(nullptr));
}

TEST_F(XMLReaderTest, DocumentsFromFilesAndMemoryBlocks)
{
	List list("list", "item");
	String text = "a line of text & more \xE2\x82\xAC";
	// All items are bound to the one text variable; the count only serves to make the document
	// long.
	for (int i = 0; i < 5000; ++i) {
		list.items.emplace_back(new Record("item"));
		list.items.back()->Add(&text, "t");
	}
	WriteFile("doc.xml", "");
	morvanix::MemoryBlock block;
	{
		morvanix::DataFile file(String(WindowsPath("doc.xml").c_str()), morvanix::DataFile::ReadWriteMode, false);
		DataBufferOut fileOut(file);
		DataBufferOut blockOut(block);
		// Each writer is a temporary that is gone at the end of its statement, before the buffer
		// it writes to. The end of the block then destroys the buffers and the file, so the size
		// check and the second opening of the file come after that.
		XMLWriter(&fileOut).Write(&list, true, true, true, true);
		XMLWriter(&blockOut).Write(&list, true, true, true, true);
	}
	// Makes sure the document is longer than three input buffers, so that reading it cannot be
	// done from a single filling.
	ASSERT_GT(block.Size(), 3 * DataBufferIn::BufferSize);

	std::vector<std::unique_ptr<String>> read;
	List into("list", "item");
	into.makeItem = [&read]() {
		auto* item = new Record("item");
		read.emplace_back(new String());
		item->Add(read.back().get(), "t");
		return item;
	};
	{
		morvanix::DataFile file(String(WindowsPath("doc.xml").c_str()), morvanix::DataFile::ReadWriteMode, false);
		DataBufferIn in(&file, 0);
		EXPECT_TRUE(XMLReader(&in).Read(&into));
	}
	DataBufferIn blockIn(block, 0);
	// Reads into the same list as the file did. The list appends, so 5000 items from each source
	// make the 10000 expected below.
	EXPECT_TRUE(XMLReader(&blockIn).Read(&into));
	ASSERT_EQ(10000u, read.size());
	for (const auto& t : read)
		ASSERT_STREQ(text.CStr(), t->CStr());
}

} // namespace

}  // namespace xml_reader_test
}  // namespace
