/*
 * Checks the text XMLWriter makes of records, lists and single units, byte for byte, together with
 * the success flag of Write. The tests of layout, escaping and node kinds build a tree and pass it
 * to WriteToText, which runs a new writer over a string and returns flag and text. The last three
 * tests set up buffers and writers themselves, to cover several documents in one buffer, a memory
 * block, files and failing writes. Expected texts depend on four flags, passed in the order
 * declaration, indentation, new lines, prefixes.
 */
#include "tests/core/files/DataBufferFixture.h"
#include "tests/core/xml/XMLTestRecords.h"

#include "framework/core/files/DataBufferOut.h"
#include "framework/core/files/DataFile.h"
#include "framework/core/memory/MemoryBlock.h"
#include "framework/core/xml/XMLWriter.h"

#include <string>

namespace {
namespace xml_writer_test {

using morvanix::DataBufferOut;
using morvanix::DataFile;
using morvanix::MemoryBlock;
using morvanix::String;
using morvanix::XMLWriter;
using xmltest::List;
using xmltest::Record;

namespace {

// Holds no line end: with new lines on, a test adds "\n" itself; with them off, the root's tag
// follows directly.
const std::string Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>";

// Flag and text travel together because a failed write can leave part of a document behind, which
// some tests compare as well.
struct Written {
	bool ok;
	std::string text;
};

// The string is read while the buffer object is still alive, so the tests rely on Write having
// delivered everything by the time it returns, after a failure too. The defaults give an indented
// document without declaration or prefixes.
Written WriteToText(morvanix::XMLShipping* root, bool declaration = false, bool indent = true, bool newLines = true,
					bool prefixes = false)
{
	String text;
	DataBufferOut out(text);
	XMLWriter writer(&out);
	const bool ok = writer.Write(root, declaration, indent, newLines, prefixes);
	return {ok, text.CStr()};
}

// The layout example: a record a with the attribute id 1, a unit b holding x and a record c
// holding a unit d with y.
class LayoutExample {
public:
	// The third argument of Add makes id an attribute, so it appears inside the tag of a; b and c
	// become child elements.
	LayoutExample()
	{
		c.Add(&d, "d");
		a.Add(&id, "id", true).Add(&b, "b").AddRecord(&c);
	}

	UInt32 id = 1;
	String b = "x";
	String d = "y";
	Record a{"a"};
	Record c{"c"};
};

class XMLWriterTest : public DataBufferFixture {};

TEST_F(XMLWriterTest, LayoutWithAllFlags)
{
	LayoutExample example;
	const Written written = WriteToText(&example.a, true, true, true, true);
	EXPECT_TRUE(written.ok);
	EXPECT_EQ(Declaration + "\n" +
				  "<a id=\"1\">\n"
				  "\t<b>x</b>\n"
				  "\t<c>\n"
				  "\t\t<d>y</d>\n"
				  "\t</c>\n"
				  "</a>\n",
			  written.text);
}

// Indentation has no effect without new lines: the first two writes differ only in that flag and
// must give the same line.
TEST_F(XMLWriterTest, WithoutNewLinesTheDocumentIsOneLine)
{
	LayoutExample example;
	const std::string oneLine = Declaration + "<a id=\"1\"><b>x</b><c><d>y</d></c></a>";
	EXPECT_EQ(oneLine, WriteToText(&example.a, true, true, false).text);
	EXPECT_EQ(oneLine, WriteToText(&example.a, true, false, false).text);
	// New lines without indentation.
	EXPECT_EQ("<a id=\"1\">\n<b>x</b>\n<c>\n<d>y</d>\n</c>\n</a>\n", WriteToText(&example.a, false, false, true).text);
}

// Pins down when a tag closes itself. A record that allows attributes and has nothing to put
// between its tags becomes <r/>, while an empty string member still counts as content and gives
// <b></b>.
TEST_F(XMLWriterTest, ElementForms)
{
	String empty;
	String one = "1";
	String two = "2";
	String hidden = "h";

	Record withEmpty("r");
	withEmpty.Add(&empty, "b");

	Record attributesOnly("r");
	// The fourth argument of Add set to false disables a member. With y left out only the
	// attribute remains, so the tag closes itself as <r x="1"/>.
	attributesOnly.Add(&one, "x", true).Add(&hidden, "y", false, false);

	Record noMembers("r");

	Record hiddenOnly("r");
	hiddenOnly.Add(&hidden, "y", true, false).Add(&hidden, "z", false, false);

	// False as the second argument forbids attributes. Such a record keeps separate start and end
	// tags even when empty, and its attribute units are dropped without failing the write.
	Record store("s", false);
	Record storeWithAttribute("s", false);
	storeWithAttribute.Add(&one, "x", true).Add(&two, "v");

	Record attributesThenChild("r");
	attributesThenChild.Add(&one, "x", true).Add(&two, "y", true).Add(&empty, "b");

	const struct {
		const char* name;
		morvanix::XMLShipping* root;
		const char* text;
	} cases[] = {
		{"empty string member", &withEmpty, "<r>\n\t<b></b>\n</r>\n"},
		{"attributes only, disabled member", &attributesOnly, "<r x=\"1\"/>\n"},
		{"no members", &noMembers, "<r/>\n"},
		{"only disabled members", &hiddenOnly, "<r/>\n"},
		{"no attributes allowed, no children", &store, "<s></s>\n"},
		{"no attributes allowed: attribute units left out", &storeWithAttribute, "<s>\n\t<v>2</v>\n</s>\n"},
		{"attributes in member order", &attributesThenChild, "<r x=\"1\" y=\"2\">\n\t<b></b>\n</r>\n"},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		const Written written = WriteToText(c.root);
		EXPECT_TRUE(written.ok);
		EXPECT_EQ(c.text, written.text);
	}
}

TEST_F(XMLWriterTest, SpecialCharactersAreEscaped)
{
	// Holds all five characters with a named reference, the apostrophe twice in a row. Both
	// quotation marks are escaped in element text too, not just in attribute values.
	String text = "<&''>\"";
	String attribute = "a&b<\"c\">";
	Record record("r");
	record.Add(&attribute, "at", true).Add(&text, "t");
	const Written written = WriteToText(&record);
	EXPECT_TRUE(written.ok);
	EXPECT_EQ("<r at=\"a&amp;b&lt;&quot;c&quot;&gt;\">\n"
			  "\t<t>&lt;&amp;&apos;&apos;&gt;&quot;</t>\n"
			  "</r>\n",
			  written.text);

	// "?" and "!" in an attribute value go as references (a reader refuses "?", "!--" and "![CDATA["
	// raw inside a tag); in element text they stay as they are.
	String question = "why?<!--";
	String answer = "because?!";
	Record asked("q");
	asked.Add(&question, "w", true).Add(&answer, "a");
	EXPECT_EQ("<q w=\"why&#63;&lt;&#33;--\">\n\t<a>because?!</a>\n</q>\n", WriteToText(&asked).text);

	// Every byte of a long text once: one pass, nothing escaped twice.
	String mixed;
	std::string expected;
	// The source text is literal, so the "&" of "&amp;" is escaped again: 6 characters become 13,
	// and 2000 rounds turn 12000 characters into 26000.
	for (int i = 0; i < 2000; ++i) {
		mixed += "&amp;<";
		expected += "&amp;amp;&lt;";
	}
	Record one("m");
	one.Add(&mixed, "t");
	EXPECT_EQ("<m>\n\t<t>" + expected + "</t>\n</m>\n", WriteToText(&one).text);
}

// What XML 1.0 forbids (C0 controls but tab, line feed and carriage return; U+FFFE, U+FFFF) goes as
// U+FFFD, in element text and in attribute values alike; the allowed neighbours stay.
TEST_F(XMLWriterTest, CharactersXMLForbidsBecomeTheReplacementCharacter)
{
	const std::string R = "\xEF\xBF\xBD";
	// Element and attribute have separate expectations because a parser turns a raw tab or line
	// feed in an attribute value into a space. These go as &#9; and &#10; there but stay raw in
	// element text. A raw carriage return would be read as a line feed in either place, so it is
	// &#13; in both.
	struct Case {
		const char* name;
		std::string text;
		std::string element;
		std::string attribute;
	};
	// Literals such as "a\x01" "b" are split because a hex escape takes in every hex digit that
	// follows: "\x01b" would be one character.
	const Case cases[] = {
		{"controls", "a\x01" "b\x1F" "c\x0B\x0C", "a" + R + "b" + R + "c" + R + R, "a" + R + "b" + R + "c" + R + R},
		{"tab, line feed, carriage return", "a\tb\nc\rd", "a\tb\nc&#13;d", "a&#9;b&#10;c&#13;d"},
		{"U+FFFE and U+FFFF", "x\xEF\xBF\xBEy\xEF\xBF\xBF", "x" + R + "y" + R, "x" + R + "y" + R},
		{"U+FFFD and U+FFEF stay", "\xEF\xBF\xBD\xEF\xBF\xAF", "\xEF\xBF\xBD\xEF\xBF\xAF", "\xEF\xBF\xBD\xEF\xBF\xAF"},
		{"escapes beside controls", "<\x02&", "&lt;" + R + "&amp;", "&lt;" + R + "&amp;"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		String text = c.text.c_str();
		String attribute = c.text.c_str();
		Record record("r");
		record.Add(&attribute, "a", true).Add(&text, "t");
		const Written written = WriteToText(&record, false, false, false);
		EXPECT_TRUE(written.ok);
		EXPECT_EQ("<r a=\"" + c.attribute + "\"><t>" + c.element + "</t></r>", written.text);
	}
}

TEST_F(XMLWriterTest, ElementTextIsUTF8)
{
	String accented = "caf\xC3\xA9 \xE2\x82\xAC";
	// The byte 0xFF occurs in no UTF-8 sequence. Just that byte is replaced; its neighbours a and
	// b stay.
	String invalid = "a\xFF" "b";
	Record record("r");
	record.Add(&accented, "t").Add(&invalid, "u");
	const Written written = WriteToText(&record, false, false, false);
	EXPECT_TRUE(written.ok);
	// A byte that is no character of the host's set becomes the replacement character.
	EXPECT_EQ("<r><t>caf\xC3\xA9 \xE2\x82\xAC</t><u>a\xEF\xBF\xBD" "b</u></r>", written.text);
}

TEST_F(XMLWriterTest, ValueTypesAsText)
{
	bool yes = true;
	bool no = false;
	// Lies above the signed 32-bit maximum of 2147483647, so a conversion through a signed type
	// would show up as -294967296. As an attribute it is written in the tag, ahead of members
	// added before it.
	UInt32 big = 4000000000u;
	Int16 small = -7;
	// Nine digits must come out without exponent or fraction, and 0.1, which has no exact binary
	// form, without a tail of digits.
	double whole = 123456789.0;
	double tenth = 0.1;
	Record record("r");
	record.Add(&yes, "y").Add(&no, "n").Add(&big, "u", true).Add(&small, "s").Add(&whole, "w").Add(&tenth, "t");
	EXPECT_EQ("<r u=\"4000000000\"><y>1</y><n>0</n><s>-7</s><w>123456789</w><t>0.1</t></r>",
			  WriteToText(&record, false, false, false).text);
}

TEST_F(XMLWriterTest, PrefixesOnlyWhenAsked)
{
	String value = "v";
	UInt32 number = 3;
	Record inner("in");
	inner.Add(&value, "t", false, true, "q");
	Record root("r");
	root.Add(&number, "n", true, true, "p").AddRecord(&inner, nullptr, "z");
	// The root's own prefix comes from this proxy, while prefixes of members are given when they
	// are added. The null name for the inner record leaves its own tag, "in", in use.
	morvanix::XMLAssemblyProxy prefixed(&root, nullptr, "w");

	EXPECT_EQ("<w:r p:n=\"3\"><z:in><q:t>v</q:t></z:in></w:r>", WriteToText(&prefixed, false, false, false, true).text);
	EXPECT_EQ("<r n=\"3\"><in><t>v</t></in></r>", WriteToText(&prefixed, false, false, false, false).text);
}

TEST_F(XMLWriterTest, SequencesAndTheirEnd)
{
	// The second name is the tag of the elements: it replaces the items' own name, "ignored", in
	// the output.
	List list("list", "item");
	for (int i = 0; i < 3; ++i) {
		list.items.emplace_back(new Record("ignored"));
	}
	String names[3] = {"a", "b", "c"};
	for (int i = 0; i < 3; ++i)
		list.items[static_cast<size_t>(i)]->Add(&names[i], "name", true);

	EXPECT_EQ("<list>\n\t<item name=\"a\"/>\n\t<item name=\"b\"/>\n\t<item name=\"c\"/>\n</list>\n",
			  WriteToText(&list).text);

	// The sequence now ends before its third item. The list's end tag must still follow the
	// second.
	list.stopAfter = 2;
	EXPECT_EQ("<list><item name=\"a\"/><item name=\"b\"/></list>", WriteToText(&list, false, false, false).text);
}

TEST_F(XMLWriterTest, NodesThatCannotBeWrittenFailTheWrite)
{
	String before = "kept";
	Record noValue("r");
	noValue.Add(&before, "a").AddNode("none", [] { return new xmltest::NoValueUnit(); });
	const Written written = WriteToText(&noValue, false, false, false);
	EXPECT_FALSE(written.ok);
	// What came before the failure stays in the buffer.
	EXPECT_EQ("<r><a>kept</a><none>", written.text);

	Record nameless("r");
	nameless.AddNode("x", [] { return new xmltest::NamelessUnit(); });
	EXPECT_FALSE(WriteToText(&nameless).ok);

	xmltest::ShapelessNode shapeless;
	EXPECT_FALSE(WriteToText(&shapeless).ok);
	// A null root is answered with false, like a node of unusable shape.
	EXPECT_FALSE(WriteToText(nullptr).ok);

	// A unit with no value fails the write as an attribute too, before its element's tag: no
	// none="" that would read back as another value.
	Record attribute("r");
	attribute.Add(&before, "a", true).AddNode("none", [] {
		auto* unit = new xmltest::NoValueUnit();
		unit->SetAttribute(true);
		return unit;
	});
	// Even the good attribute a="kept" ahead of the failing one must not reach the buffer, so the
	// text is empty.
	const Written attributeWritten = WriteToText(&attribute, false, false, false);
	EXPECT_FALSE(attributeWritten.ok);
	EXPECT_EQ("", attributeWritten.text);
	Record inner("inner");
	inner.AddNode("none", [] {
		auto* unit = new xmltest::NoValueUnit();
		unit->SetAttribute(true);
		return unit;
	});
	// The same failure one level down: the outer tag and its first child are already written, but
	// nothing of the inner tag is.
	Record outer("outer");
	outer.Add(&before, "a").AddRecord(&inner);
	const Written nested = WriteToText(&outer, false, false, false);
	EXPECT_FALSE(nested.ok);
	EXPECT_EQ("<outer><a>kept</a>", nested.text);

	// A container without a name writes its elements back to back, but has no tag for an
	// attribute: one fails the write rather than vanish.
	Record bare("");
	bare.Add(&before, "a").Add(&before, "b");
	const Written backToBack = WriteToText(&bare, false, false, false);
	EXPECT_TRUE(backToBack.ok);
	EXPECT_EQ("<a>kept</a><b>kept</b>", backToBack.text);
	bare.Add(&before, "c", true);
	EXPECT_FALSE(WriteToText(&bare, false, false, false).ok);
}

TEST_F(XMLWriterTest, DocumentsFollowOneAnotherInOneBuffer)
{
	LayoutExample example;
	String text;
	{
		DataBufferOut out(text);
		XMLWriter writer(&out);
		EXPECT_TRUE(writer.Write(&example.a, false, true, true, false));
		// The second write with the same writer must start again at depth zero and append, leaving
		// no trace of the first document in its layout.
		EXPECT_TRUE(writer.Write(&example.a, false, true, true, false));
	}
	const std::string one = WriteToText(&example.a).text;
	EXPECT_EQ(one + one, std::string(text.CStr()));

	// A writer without a buffer of its own writes into nothing and still succeeds.
	XMLWriter nowhere(nullptr);
	EXPECT_TRUE(nowhere.Write(&example.a, true, true, true, true));

	// Another buffer.
	MemoryBlock block;
	{
		DataBufferOut out(block);
		nowhere.SetOutput(&out);
		EXPECT_TRUE(nowhere.Write(&example.a, false, true, true, false));
	}
	// The block's bytes are taken by its size, so the comparison also proves that nothing, such as
	// a closing zero, follows the document.
	EXPECT_EQ(one, std::string(*block.GetHandle(), static_cast<size_t>(block.Size())));
}

TEST_F(XMLWriterTest, FilesReceiveTheWholeDocument)
{
	List list("list", "item");
	String text = "a line of text & more";
	// Each item takes 52 bytes with its tabs, line ends and the escaped "&", about 260000 in all,
	// so the buffer has to be emptied in the middle of the document.
	for (int i = 0; i < 5000; ++i) {
		list.items.emplace_back(new Record("item"));
		list.items.back()->Add(&text, "t");
	}
	const std::string expected = WriteToText(&list, true).text;
	// Keeps the test meaningful should the buffer size grow: a document that fits into one buffer
	// would not exercise the flushes in between.
	ASSERT_GT(expected.size(), size_t(3 * DataBufferOut::BufferSize));

	WriteFile("doc.xml", "");
	{
		// The inner block ends the buffer and then the file before the content is read back;
		// reverse order of destruction keeps the file alive until the buffer is gone.
		DataFile file(String(WindowsPath("doc.xml").c_str()), DataFile::ReadWriteMode, false);
		DataBufferOut out(file);
		XMLWriter writer(&out);
		// Prefixes are on here but off in the expected text; the list has none, so both must
		// agree.
		EXPECT_TRUE(writer.Write(&list, true, true, true, true));
	}
	EXPECT_EQ(expected, ReadFile("doc.xml"));
}

TEST_F(XMLWriterTest, UnwritableFileFailsTheWrite)
{
	LayoutExample example;
	// On Linux /dev/full opens normally but refuses writes as a full disk does. The validity check
	// makes sure that the later failure comes from writing, not from opening.
	DataFile full(String("Z:\\dev\\full"), DataFile::ReadWriteMode, false);
	ASSERT_TRUE(full.IsValid());
	DataBufferOut out(full);
	XMLWriter writer(&out);
	// The document fits in the buffer: only the final flush meets the full disk.
	EXPECT_FALSE(writer.Write(&example.a, true, true, true, true));
	// Write itself only reports false; the cause remains available from the buffer.
	EXPECT_NE(NoError, out.GetError());

	// An injected failure of an ordinary file.
	WriteFile("fails.xml", "");
	DataFile file(String(WindowsPath("fails.xml").c_str()), DataFile::ReadWriteMode, false);
	DataBufferOut fileOut(file);
	XMLWriter fileWriter(&fileOut);
	// Armed only after the file has been created and opened, so that no write of the setup uses up
	// the failure.
	IO::FailNextWrite();
	EXPECT_FALSE(fileWriter.Write(&example.a, true, true, true, true));
}

} // namespace

}  // namespace xml_writer_test
}  // namespace
