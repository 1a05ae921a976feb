// The writer and the reader against two conforming readers and a conforming writer: what the
// writer writes, libxml2 and expat read back as the same texts and attribute values (seeded random
// values of every character class, line ends, tabs, bytes that are no characters), and what
// libxml2 writes (text split by comments, sections and instructions among it) the reader reads
// back whole.
#include "tests/core/xml/XMLTestRecords.h"

#include "framework/core/files/DataBufferIn.h"
#include "framework/core/files/DataBufferOut.h"
#include "framework/core/text/String.h"
#include "framework/core/time/Time.h"
#include "framework/core/xml/XMLDateTime.h"
#include "framework/core/xml/XMLPair.h"
#include "framework/core/xml/XMLReader.h"
#include "framework/core/xml/XMLWriter.h"
#include "sim/host/session/SimHostFixture.h"

#include <expat.h>
#include <iconv.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {
namespace xml_baseline_test {

using morvanix::String;

const std::string R = "\xEF\xBF\xBD";  // U+FFFD

// What a conforming reader makes of a document: the root's attributes and the text content of
// each child element (all its character data, sections included), by name.
struct Parsed {
	bool ok = false;
	std::string error;
	std::string root;
	std::map<std::string, std::string> attributes;
	std::map<std::string, std::string> texts;

	std::string Attribute(const std::string& name) const { return Find(attributes, name); }
	std::string Text(const std::string& name) const { return Find(texts, name); }

private:
	static std::string Find(const std::map<std::string, std::string>& values, const std::string& name)
	{
		const auto found = values.find(name);
		return found != values.end() ? found->second : "(none)";
	}
};

Parsed ParseWithLibxml2(const std::string& bytes, int options = 0)
{
	Parsed parsed;
	xmlDocPtr doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, XML_PARSE_NONET | options);
	if (doc == nullptr) {
		const xmlError* error = xmlGetLastError();
		parsed.error = error != nullptr && error->message != nullptr ? error->message : "refused";
		return parsed;
	}
	xmlNodePtr root = xmlDocGetRootElement(doc);
	parsed.ok = root != nullptr;
	if (root != nullptr) {
		parsed.root = reinterpret_cast<const char*>(root->name);
		for (xmlAttrPtr attribute = root->properties; attribute != nullptr; attribute = attribute->next) {
			xmlChar* value = xmlNodeListGetString(doc, attribute->children, 1);
			parsed.attributes[reinterpret_cast<const char*>(attribute->name)] =
				value != nullptr ? reinterpret_cast<const char*>(value) : "";
			xmlFree(value);
		}
		for (xmlNodePtr child = root->children; child != nullptr; child = child->next) {
			if (child->type != XML_ELEMENT_NODE)
				continue;
			xmlChar* content = xmlNodeGetContent(child);
			parsed.texts[reinterpret_cast<const char*>(child->name)] =
				content != nullptr ? reinterpret_cast<const char*>(content) : "";
			xmlFree(content);
		}
	}
	xmlFreeDoc(doc);
	return parsed;
}

struct ExpatState {
	explicit ExpatState(Parsed& parsed) : parsed(&parsed) {}
	Parsed* parsed;
	int depth = 0;
	std::string element;
};

void XMLCALL ExpatStart(void* data, const XML_Char* name, const XML_Char** attributes)
{
	ExpatState& state = *static_cast<ExpatState*>(data);
	if (state.depth == 0) {
		state.parsed->root = name;
		for (const XML_Char** a = attributes; a[0] != nullptr; a += 2)
			state.parsed->attributes[a[0]] = a[1];
	} else if (state.depth == 1) {
		state.element = name;
		state.parsed->texts[name];
	}
	++state.depth;
}

void XMLCALL ExpatEnd(void* data, const XML_Char*)
{
	--static_cast<ExpatState*>(data)->depth;
}

void XMLCALL ExpatText(void* data, const XML_Char* text, int length)
{
	ExpatState& state = *static_cast<ExpatState*>(data);
	if (state.depth >= 2)
		state.parsed->texts[state.element].append(text, static_cast<size_t>(length));
}

Parsed ParseWithExpat(const std::string& bytes)
{
	Parsed parsed;
	ExpatState state(parsed);
	XML_Parser parser = XML_ParserCreate(nullptr);
	XML_SetUserData(parser, &state);
	XML_SetElementHandler(parser, &ExpatStart, &ExpatEnd);
	XML_SetCharacterDataHandler(parser, &ExpatText);
	parsed.ok = XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), 1) == XML_STATUS_OK;
	if (!parsed.ok)
		parsed.error = XML_ErrorString(XML_GetErrorCode(parser));
	XML_ParserFree(parser);
	return parsed;
}

// A record "r" of string members: attributes a0, a1, ... and elements t0, t1, ...
class Strings {
public:
	Strings(size_t attributeCount, size_t elementCount)
		: attributes(attributeCount), elements(elementCount)
	{
		for (size_t i = 0; i < attributeCount; ++i)
			names.push_back("a" + std::to_string(i));
		for (size_t i = 0; i < elementCount; ++i)
			names.push_back("t" + std::to_string(i));
		for (size_t i = 0; i < attributeCount; ++i)
			record.Add(&attributes[i], names[i].c_str(), true);
		for (size_t i = 0; i < elementCount; ++i)
			record.Add(&elements[i], names[attributeCount + i].c_str());
	}

	std::deque<String> attributes;
	std::deque<String> elements;
	xmltest::Record record{"r"};

private:
	std::deque<std::string> names;
};

// The document as the exchange with the annotator writes it: declaration, indentation, new lines.
bool Write(morvanix::XMLShipping* root, std::string& text)
{
	String written;
	morvanix::DataBufferOut out(written);
	morvanix::XMLWriter writer(&out);
	const bool ok = writer.Write(root, true, true, true, false);
	text = written.CStr();
	return ok;
}

bool Read(const std::string& bytes, morvanix::XMLShipping* root)
{
	morvanix::DataBufferIn in(bytes.data(), static_cast<Int32>(bytes.size()), 0);
	morvanix::XMLReader reader(&in);
	return reader.Read(root);
}

void AppendUTF8(uint32_t cp, std::string& out)
{
	if (cp < 0x80) {
		out += static_cast<char>(cp);
	} else if (cp < 0x800) {
		out += static_cast<char>(0xC0 | (cp >> 6));
		out += static_cast<char>(0x80 | (cp & 0x3F));
	} else if (cp < 0x10000) {
		out += static_cast<char>(0xE0 | (cp >> 12));
		out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
		out += static_cast<char>(0x80 | (cp & 0x3F));
	} else {
		out += static_cast<char>(0xF0 | (cp >> 18));
		out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
		out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
		out += static_cast<char>(0x80 | (cp & 0x3F));
	}
}

// A random text of every character class, with what a reader must make of it once written: the
// text itself, but U+FFFD for each character XML cannot carry and for each byte that is no
// character.
struct Sample {
	std::string text;
	std::string expected;
	bool clean = true;  // the text is all characters XML carries
};

class Texts {
public:
	explicit Texts(uint32_t seed) : random(seed) {}

	Sample Next(size_t maxPieces, bool allClean = false)
	{
		Sample sample;
		const size_t pieces = Uniform(0, maxPieces);
		for (size_t i = 0; i < pieces; ++i)
			Piece(sample, allClean);
		return sample;
	}

private:
	size_t Uniform(size_t low, size_t high) { return std::uniform_int_distribution<size_t>(low, high)(random); }

	void Both(Sample& sample, const std::string& text) const
	{
		sample.text += text;
		sample.expected += text;
	}

	void Piece(Sample& sample, bool allClean)
	{
		static const char Specials[] = "<>&\"'";
		static const char* const Markup[] = {"]]>", "--", "<!--", "-->", "<?x?>", "<![CDATA[", "?", "!", "&amp;", "&#13;", " = "};
		std::string piece;
		switch (Uniform(0, allClean ? 9 : 11)) {
		case 0:  // letters, digits, blanks
			for (size_t n = Uniform(1, 8); n > 0; --n)
				piece += static_cast<char>(Uniform(0, 3) == 0 ? ' ' : Uniform('0', 'z'));
			Both(sample, piece);
			break;
		case 1:
			Both(sample, std::string(1, Specials[Uniform(0, 4)]));
			break;
		case 2: {  // line ends and tabs, alone and in pairs
			static const char* const Ends[] = {"\r\n", "\r", "\n", "\t", "\n\r", "\r\r\n", " \t "};
			Both(sample, Ends[Uniform(0, 6)]);
			break;
		}
		case 3:  // DEL and the C1 controls, which XML 1.0 carries
			AppendUTF8(static_cast<uint32_t>(Uniform(0x7F, 0x9F)), piece);
			Both(sample, piece);
			break;
		case 4:
			AppendUTF8(static_cast<uint32_t>(Uniform(0xA0, 0x7FF)), piece);
			Both(sample, piece);
			break;
		case 5: {  // the rest of the basic plane, its edges more often
			static const uint32_t Edges[] = {0x800, 0xD7FF, 0xE000, 0xFEFF, 0xFFFD, 0xFFEF};
			uint32_t cp = Uniform(0, 3) == 0 ? Edges[Uniform(0, 5)] : static_cast<uint32_t>(Uniform(0x800, 0xFFFD));
			if (cp >= 0xD800 && cp <= 0xDFFF)
				cp = 0x20AC;
			AppendUTF8(cp, piece);
			Both(sample, piece);
			break;
		}
		case 6:
			AppendUTF8(static_cast<uint32_t>(Uniform(0x10000, 0x10FFFF)), piece);
			Both(sample, piece);
			break;
		case 7:
		case 8:
			Both(sample, Markup[Uniform(0, 10)]);
			break;
		case 9:  // a longer plain run
			for (size_t n = Uniform(10, 60); n > 0; --n)
				piece += static_cast<char>(Uniform('a', 'z'));
			Both(sample, piece);
			break;
		case 10: {  // characters XML cannot carry: the C0 controls but tab and line ends, U+FFFE, U+FFFF
			sample.clean = false;
			const size_t which = Uniform(0, 29);
			if (which < 28) {
				static const char Controls[] = "\x01\x02\x03\x04\x05\x06\x07\x08\x0B\x0C\x0E\x0F\x10\x11\x12\x13\x14"
											   "\x15\x16\x17\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F";
				sample.text += Controls[which];
			} else {
				AppendUTF8(which == 28 ? 0xFFFE : 0xFFFF, sample.text);
			}
			sample.expected += R;
			break;
		}
		case 11: {  // bytes that start no character: each one a U+FFFD
			sample.clean = false;
			static const unsigned char Bytes[] = {0x80, 0x9F, 0xBF, 0xC0, 0xC1, 0xF5, 0xF8, 0xFE, 0xFF, 0xE9};
			for (size_t n = Uniform(1, 3); n > 0; --n) {
				unsigned char byte = Bytes[Uniform(0, 9)];
				// A lead byte followed by what continues it would make a character: only E9 leads, and
				// an ASCII letter closes it.
				sample.text += static_cast<char>(byte);
				sample.expected += R;
				if (byte == 0xE9) {
					sample.text += 'x';
					sample.expected += 'x';
				}
			}
			break;
		}
		}
	}

	std::mt19937 random;
};

class XMLBaselineTest : public sim::MemoryCheckedTest {
protected:
	// The document of a one-string record holding value as its attribute and as its element text.
	static void WriteValue(const std::string& value, std::string& document)
	{
		Strings record(1, 1);
		record.attributes[0] = value.c_str();
		record.elements[0] = value.c_str();
		ASSERT_TRUE(Write(&record.record, document));
	}
	// libxml2, expat and the unit all read expected as the attribute and the element text.
	static void ExpectReadAs(const std::string& document, const std::string& expected)
	{
		for (const Parsed& parsed : {ParseWithLibxml2(document), ParseWithExpat(document)}) {
			ASSERT_TRUE(parsed.ok) << parsed.error << "\n" << document;
			EXPECT_EQ(expected, parsed.Attribute("a0"));
			EXPECT_EQ(expected, parsed.Text("t0"));
		}
		Strings back(1, 1);
		ASSERT_TRUE(Read(document, &back.record));
		EXPECT_EQ(expected, back.attributes[0].CStr());
		EXPECT_EQ(expected, back.elements[0].CStr());
	}
};

// Seeded random texts and attribute values of every character class: the written document is well
// formed for libxml2 and expat, both read every value back as written (U+FFFD where XML has no
// place for a character or a byte is none), and so does the reader itself.
TEST_F(XMLBaselineTest, ConformingReadersReadWhatTheWriterWrites)
{
	constexpr size_t Values = 6;
	size_t documents = 0;
	size_t withLineEnds = 0;
	size_t withBadBytes = 0;
	for (uint32_t seed = 1; seed <= 300; ++seed) {
		SCOPED_TRACE("seed " + std::to_string(seed));
		Texts texts(seed);
		Strings record(Values, Values);
		std::vector<Sample> attributes, elements;
		for (size_t i = 0; i < Values; ++i) {
			attributes.push_back(texts.Next(i < 2 ? 3 : 12));
			elements.push_back(texts.Next(i < 2 ? 3 : 12));
			record.attributes[i] = attributes.back().text.c_str();
			record.elements[i] = elements.back().text.c_str();
		}
		std::string document;
		ASSERT_TRUE(Write(&record.record, document));
		++documents;
		withLineEnds += document.find("&#13;") != std::string::npos ? 1 : 0;
		withBadBytes += document.find(R) != std::string::npos ? 1 : 0;

		for (const Parsed& parsed : {ParseWithLibxml2(document), ParseWithExpat(document)}) {
			ASSERT_TRUE(parsed.ok) << parsed.error << "\n" << document;
			EXPECT_EQ("r", parsed.root);
			for (size_t i = 0; i < Values; ++i) {
				EXPECT_EQ(attributes[i].expected, parsed.Attribute("a" + std::to_string(i))) << document;
				EXPECT_EQ(elements[i].expected, parsed.Text("t" + std::to_string(i))) << document;
			}
		}

		// The reader's own round trip.
		Strings back(Values, Values);
		ASSERT_TRUE(Read(document, &back.record));
		for (size_t i = 0; i < Values; ++i) {
			EXPECT_EQ(attributes[i].expected, back.attributes[i].CStr());
			EXPECT_EQ(elements[i].expected, back.elements[i].CStr());
		}
	}
	// The seeds reach what the test is about.
	EXPECT_EQ(300u, documents);
	EXPECT_GT(withLineEnds, 100u);
	EXPECT_GT(withBadBytes, 100u);
}

// Line ends and tabs reach a conforming reader as they were: a carriage return in text, a tab or
// line end in an attribute value would be changed by the reader's normalisation if written raw.
TEST_F(XMLBaselineTest, LineEndsAndTabsSurviveConformingReaders)
{
	const struct {
		const char* name;
		std::string value;
		std::string attribute;  // as written between the quotation marks
		std::string element;    // as written between the tags
	} cases[] = {
		{"CR LF", "line1\r\nline2", "line1&#13;&#10;line2", "line1&#13;\nline2"},
		{"lone CR", "a\rb", "a&#13;b", "a&#13;b"},
		{"tabs", "\ta\t", "&#9;a&#9;", "\ta\t"},
		{"LF only", "a\nb\n", "a&#10;b&#10;", "a\nb\n"},
		{"blank ends kept", "  a  ", "  a  ", "  a  "},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		std::string document;
		ASSERT_NO_FATAL_FAILURE(WriteValue(c.value, document));
		EXPECT_NE(std::string::npos, document.find("a0=\"" + c.attribute + "\"")) << document;
		EXPECT_NE(std::string::npos, document.find("<t0>" + c.element + "</t0>")) << document;
		ASSERT_NO_FATAL_FAILURE(ExpectReadAs(document, c.value));
	}
}

// Bytes that are no UTF-8 go as U+FFFD in an attribute value as in element text: the document
// stays well formed and the write succeeds.
TEST_F(XMLBaselineTest, BytesThatAreNoCharactersBecomeTheReplacementCharacter)
{
	const struct {
		const char* name;
		std::string value;
		std::string expected;
	} cases[] = {
		{"Latin-1 e acute", "caf\xE9", "caf" + R},
		{"lone continuation", "a\x80" "b", "a" + R + "b"},
		{"cut sequence", "\xE2\x82", R + R},
		{"surrogate as UTF-8", "\xED\xA0\x80", R + R + R},
		{"overlong slash", "\xC0\xAF", R + R},
		{"beside escapes", "<\xFF&", "<" + R + "&"},
		{"valid neighbours stay", "\xC3\xA9\xFF\xE2\x82\xAC", "\xC3\xA9" + R + "\xE2\x82\xAC"},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		std::string document;
		ASSERT_NO_FATAL_FAILURE(WriteValue(c.value, document));
		ASSERT_NO_FATAL_FAILURE(ExpectReadAs(document, c.expected));
	}
}

// Text split by a comment, a section or an instruction reaches the unit as one text, as libxml2
// reads it; the element's text and the member's value agree.
TEST_F(XMLBaselineTest, TextSplitByMarkupIsOneText)
{
	const struct {
		const char* inner;
		const char* expected;
	} cases[] = {
		{"a<!-- c -->b", "ab"},
		{"a<![CDATA[<b>]]>c", "a<b>c"},
		{"a<?pi x?>b", "ab"},
		{"<!-- c -->a", "a"},
		{"a<!-- c -->", "a"},
		{"<![CDATA[x]]><![CDATA[y]]>", "xy"},
		{"&lt;<!---->&amp;<![CDATA[&amp;]]>&#9;<?p?>z", "<&&amp;\tz"},
		{"a<!-- 1 --><?p?><![CDATA[]]><!-- 2 -->b", "ab"},
		// An element that the unit does not claim splits its text too.
		{"Steel <b/>frame", "Steel frame"},
		{"a<b></b>c", "ac"},
		{"a<b x='1'><!-- c --></b>c<d/>", "ac"},
		{"<b/>a<!-- c -->b<c/><![CDATA[c]]>", "abc"},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.inner);
		const std::string document = std::string("<r><t0>") + c.inner + "</t0></r>";
		const Parsed parsed = ParseWithLibxml2(document);
		ASSERT_TRUE(parsed.ok) << parsed.error;
		ASSERT_EQ(c.expected, parsed.Text("t0"));
		Strings back(0, 1);
		back.elements[0] = "old";
		ASSERT_TRUE(Read(document, &back.record));
		EXPECT_STREQ(c.expected, back.elements[0].CStr());
	}
	// A split text that the unit refuses still fails the read, once whole.
	bool flag = true;
	xmltest::Record record("r");
	record.Add(&flag, "b");
	EXPECT_TRUE(Read("<r><b>tr<!-- x -->ue</b></r>", &record));
	EXPECT_TRUE(flag);
	EXPECT_TRUE(Read("<r><b>0<![CDATA[]]></b></r>", &record));
	EXPECT_FALSE(flag);
	EXPECT_FALSE(Read("<r><b>tr<!-- x -->u</b></r>", &record));
	EXPECT_TRUE(Read("<r><b>tr<i/>ue</b></r>", &record));
	EXPECT_TRUE(flag);
	// The text of the unit beside a record's unclaimed element stays the unit's alone.
	String name = "old";
	xmltest::Record nested("r");
	nested.Add(&name, "n");
	EXPECT_TRUE(Read("<r>x<u>y</u><n>Steel <b>z</b>frame</n>w</r>", &nested));
	EXPECT_STREQ("Steel frame", name.CStr());
}

// Builds with libxml2's tree a document of the same shape (attributes a0.., elements t0..), each
// element's text split at random into text nodes, comments, sections and instructions.
std::string WriteWithLibxml2(const std::vector<std::string>& attributes, const std::vector<std::string>& elements,
							 std::mt19937& random, const char* encoding)
{
	auto uniform = [&random](size_t low, size_t high) {
		return std::uniform_int_distribution<size_t>(low, high)(random);
	};
	xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
	xmlNodePtr root = xmlNewNode(nullptr, BAD_CAST "r");
	xmlDocSetRootElement(doc, root);
	for (size_t i = 0; i < attributes.size(); ++i)
		xmlSetProp(root, BAD_CAST("a" + std::to_string(i)).c_str(), BAD_CAST attributes[i].c_str());
	for (size_t i = 0; i < elements.size(); ++i) {
		xmlNodePtr element = xmlNewChild(root, nullptr, BAD_CAST("t" + std::to_string(i)).c_str(), nullptr);
		const std::string& text = elements[i];
		size_t at = 0;
		while (at < text.size()) {
			// Cut at a character boundary.
			size_t end = at + uniform(1, 12);
			while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
				++end;
			if (end > text.size())
				end = text.size();
			const std::string piece = text.substr(at, end - at);
			at = end;
			// A section holds its text raw: no "]]>", and no carriage return, which every reader
			// (this one excepted) would turn into a line feed.
			if (uniform(0, 2) == 0 && piece.find("]]>") == std::string::npos && piece.find('\r') == std::string::npos)
				xmlAddChild(element, xmlNewCDataBlock(doc, BAD_CAST piece.c_str(), static_cast<int>(piece.size())));
			else
				xmlAddChild(element, xmlNewText(BAD_CAST piece.c_str()));
			switch (uniform(0, 3)) {
			case 0: xmlAddChild(element, xmlNewComment(BAD_CAST " note ")); break;
			case 1: xmlAddChild(element, xmlNewPI(BAD_CAST "zel", BAD_CAST "x=\"1\"")); break;
			default: break;
			}
		}
	}
	xmlChar* bytes = nullptr;
	int size = 0;
	if (encoding != nullptr)
		xmlDocDumpFormatMemoryEnc(doc, &bytes, &size, encoding, 1);
	else
		xmlDocDumpFormatMemory(doc, &bytes, &size, 1);
	std::string document(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
	xmlFree(bytes);
	xmlFreeDoc(doc);
	return document;
}

// The reader on documents that libxml2 writes from seeded random values: every attribute value
// and every element's text comes back whole, however libxml2 cut it up, in UTF-8 and in ASCII
// with character references for everything else (libxml2's form for a document of no encoding).
TEST_F(XMLBaselineTest, TheReaderReadsWhatLibxml2Writes)
{
	constexpr size_t Values = 5;
	for (const char* encoding : {"UTF-8", static_cast<const char*>(nullptr)}) {
		SCOPED_TRACE(encoding != nullptr ? encoding : "no encoding");
		size_t split = 0;
		size_t references = 0;
		for (uint32_t seed = 1; seed <= 200; ++seed) {
			SCOPED_TRACE("seed " + std::to_string(seed));
			Texts texts(seed + 1000);
			std::mt19937 random(seed);
			std::vector<std::string> attributes, elements;
			for (size_t i = 0; i < Values; ++i) {
				attributes.push_back(texts.Next(12, true).text);
				elements.push_back(texts.Next(12, true).text);
			}
			const std::string document = WriteWithLibxml2(attributes, elements, random, encoding);
			split += document.find("<!--") != std::string::npos && document.find("<![CDATA[") != std::string::npos ? 1 : 0;
			references += document.find("&#x") != std::string::npos ? 1 : 0;
			// libxml2 reads its own document back as the values: the values are what a document holds.
			const Parsed parsed = ParseWithLibxml2(document);
			ASSERT_TRUE(parsed.ok) << parsed.error;
			Strings back(Values, Values);
			for (size_t i = 0; i < Values; ++i) {
				ASSERT_EQ(attributes[i], parsed.Attribute("a" + std::to_string(i)));
				ASSERT_EQ(elements[i], parsed.Text("t" + std::to_string(i)));
				back.attributes[i] = "old";
				back.elements[i] = "old";
			}
			ASSERT_TRUE(Read(document, &back.record)) << document;
			for (size_t i = 0; i < Values; ++i) {
				// An empty value or element gives no text: the member keeps its value.
				EXPECT_EQ(attributes[i].empty() ? "old" : attributes[i], back.attributes[i].CStr()) << document;
				EXPECT_EQ(elements[i].empty() ? "old" : elements[i], back.elements[i].CStr()) << document;
			}
		}
		EXPECT_GT(split, 50u);
		// In UTF-8 libxml2 writes every character as it is, else as a reference.
		if (encoding == nullptr) {
			EXPECT_GT(references, 150u);
		} else {
			EXPECT_EQ(0u, references);
		}
	}
}

// XMLDateTime written by the writer and read by libxml2 and by the reader: years past 9999 as the
// fifth digit, the reader taking back every year a Time holds.
TEST_F(XMLBaselineTest, DateTimesOfEveryYearComeBack)
{
	std::mt19937 random(51);
	for (int i = 0; i < 400; ++i) {
		const UInt32 year = i < 4 ? std::vector<UInt32>{0, 9999, 10000, 32767}[static_cast<size_t>(i)]
								  : std::uniform_int_distribution<UInt32>(0, 32767)(random);
		const UInt32 month = std::uniform_int_distribution<UInt32>(1, 12)(random);
		const UInt32 day = std::uniform_int_distribution<UInt32>(1, 28)(random);
		const UInt32 hour = std::uniform_int_distribution<UInt32>(0, 23)(random);
		const UInt32 minute = std::uniform_int_distribution<UInt32>(0, 59)(random);
		const UInt32 second = std::uniform_int_distribution<UInt32>(0, 59)(random);
		const morvanix::Time when(year, month, day, hour, minute, second);
		SCOPED_TRACE("year " + std::to_string(year));
		for (UInt32 form = 0; form <= 4; ++form) {
			morvanix::Time value = when;
			xmltest::Record record("r");
			const UInt32 f = form;
			record.AddNode("at", [&value, f]() -> morvanix::Shipping* {
				auto* node = new morvanix::XMLDateTime(&value, "at", true);
				node->SetForm(f);
				return node;
			});
			record.AddNode("el", [&value, f]() -> morvanix::Shipping* {
				auto* node = new morvanix::XMLDateTime(&value, "el");
				node->SetForm(f);
				return node;
			});
			std::string document;
			ASSERT_TRUE(Write(&record, document));
			const Parsed parsed = ParseWithLibxml2(document);
			ASSERT_TRUE(parsed.ok) << parsed.error;
			EXPECT_EQ(parsed.Attribute("at"), parsed.Text("el"));
			value = morvanix::Time(1999, 1, 1, 1, 1, 1);
			ASSERT_TRUE(Read(document, &record)) << document;
			// The text's fields build the whole value: a form without a date gives the empty date, a
			// form without a time midnight.
			const bool date = form == 0 || form == 1 || form == 3;
			const bool time = form != 1;
			EXPECT_EQ(date ? year : 0u, value.GetYear()) << form << " " << document;
			EXPECT_EQ(date ? month : 0u, value.GetMonth());
			EXPECT_EQ(date ? day : 0u, value.GetDay());
			EXPECT_EQ(time ? hour : 0u, value.GetHour());
			EXPECT_EQ(time ? minute : 0u, value.GetMinute());
			EXPECT_EQ(time ? second : 0u, value.GetSecond());
		}
	}
}

// An XMLPair of a record and a date-time attribute, written and read by conforming readers and by
// the reader: the pair's members are one element's, whatever they hold.
TEST_F(XMLBaselineTest, APairReadsAsOneElement)
{
	String id = "line1\r\nline2\t\xE9";
	String name = "a\rb";
	morvanix::Time when(29671, 5, 31, 11, 11, 25);
	auto* record = new xmltest::Record("inner");
	record->Add(&id, "id", true).Add(&name, "name");
	morvanix::XMLPair pair(record, new morvanix::XMLDateTime(&when, "when", true), "r", nullptr);
	std::string document;
	ASSERT_TRUE(Write(&pair, document));
	for (const Parsed& parsed : {ParseWithLibxml2(document), ParseWithExpat(document)}) {
		ASSERT_TRUE(parsed.ok) << parsed.error << "\n" << document;
		EXPECT_EQ("r", parsed.root);
		EXPECT_EQ("line1\r\nline2\t" + R, parsed.Attribute("id"));
		EXPECT_EQ("29671-05-31T11:11:25", parsed.Attribute("when"));
		EXPECT_EQ("a\rb", parsed.Text("name"));
	}
	id = "";
	name = "";
	when = morvanix::Time();
	ASSERT_TRUE(Read(document, &pair));
	EXPECT_STREQ(("line1\r\nline2\t" + R).c_str(), id.CStr());
	EXPECT_STREQ("a\rb", name.CStr());
	EXPECT_EQ(29671u, when.GetYear());
	EXPECT_EQ(25u, when.GetSecond());
}

// Every name of the reader's encoding table, with the encoding iconv knows it by.
struct DeclaredEncoding {
	const char* name;
	const char* iconv;
};
const DeclaredEncoding DeclaredEncodings[] = {
	{"utf-8", "UTF-8"},				{"utf-16", "UTF-16LE"},			{"iso-8859-1", "ISO-8859-1"},
	{"iso-8859-9", "ISO-8859-9"},	{"iso-8859-14", "ISO-8859-14"}, {"iso-8859-15", "ISO-8859-15"},
	{"windows-1252", "CP1252"},		{"cp-1252", "CP1252"},			{"iso-8859-2", "ISO-8859-2"},
	{"windows-1250", "CP1250"},		{"cp-1250", "CP1250"},			{"iso-8859-4", "ISO-8859-4"},
	{"iso-8859-10", "ISO-8859-10"}, {"iso-8859-13", "ISO-8859-13"}, {"iso-8859-16", "ISO-8859-16"},
	{"windows-1257", "CP1257"},		{"iso-8859-5", "ISO-8859-5"},	{"windows-1251", "CP1251"},
	{"iso-8859-7", "ISO-8859-7"},	{"windows-1253", "CP1253"},		{"iso-8859-3", "ISO-8859-3"},
	{"windows-1254", "CP1254"},		{"iso-8859-8", "ISO-8859-8"},	{"windows-1255", "CP1255"},
	{"iso-8859-6", "ISO-8859-6"},	{"windows-1256", "CP1256"},		{"iso-8859-11", "ISO-8859-11"},
	{"windows-874", "CP874"},		{"tis-620", "TIS-620"},			{"iso-2022-jp", "ISO-2022-JP"},
	{"euc-jp", "EUC-JP"},			{"shift-jis", "SHIFT_JIS"},		{"windows-932", "CP932"},
	{"windows-950", "CP950"},		{"big5", "BIG5"},				{"Big5-hkscs", "BIG5-HKSCS"},
	{"windows-936", "CP936"},		{"GB2312", "EUC-CN"},			{"cn-euc", "EUC-CN"},
	{"iso-2022-kr", "ISO-2022-KR"}, {"windows-949", "CP949"},
};

// text converted by iconv; false when some character has no place in the target.
bool Convert(const std::string& text, const char* from, const char* to, std::string& out)
{
	iconv_t cd = iconv_open(to, from);
	if (cd == reinterpret_cast<iconv_t>(-1))
		return false;
	out.assign(text.size() * 4 + 16, '\0');
	char* in = const_cast<char*>(text.data());
	size_t inLeft = text.size();
	char* at = &out[0];
	size_t outLeft = out.size();
	const bool converted = iconv(cd, &in, &inLeft, &at, &outLeft) != static_cast<size_t>(-1) &&
						   iconv(cd, nullptr, nullptr, &at, &outLeft) != static_cast<size_t>(-1);
	iconv_close(cd);
	out.resize(out.size() - outLeft);
	return converted;
}

// The characters, as UTF-8, that the encoding carries and gives back as themselves: letters of
// many scripts, C1 controls, markup and blanks, CJK, Hangul and characters past the basic plane.
std::vector<std::string> CharactersOf(const char* encoding)
{
	std::vector<uint32_t> pool = {'\t', '\n', '\r', 0x20AC, 0x2013, 0x2019, 0x201C, 0x2026, 0x1F600};
	const std::pair<uint32_t, uint32_t> ranges[] = {{0x20, 0x7E},	  {0x80, 0x17F},   {0x384, 0x3CE}, {0x401, 0x45F},
												   {0x5D0, 0x5EA},	  {0x60C, 0x652},  {0xE01, 0xE5B}, {0x3001, 0x30FF}};
	for (const auto& range : ranges) {
		for (uint32_t cp = range.first; cp <= range.second; ++cp)
			pool.push_back(cp);
	}
	for (uint32_t cp = 0x4E00; cp <= 0x9FA5; cp += 7)
		pool.push_back(cp);
	for (uint32_t cp = 0xAC00; cp <= 0xD7A3; cp += 11)
		pool.push_back(cp);
	for (uint32_t cp = 0x20000; cp <= 0x2A6D6; cp += 97)
		pool.push_back(cp);
	std::vector<std::string> carried;
	iconv_t there = iconv_open(encoding, "UTF-8");
	iconv_t back = iconv_open("UTF-8", encoding);
	if (there == reinterpret_cast<iconv_t>(-1) || back == reinterpret_cast<iconv_t>(-1))
		return carried;
	// One character through a converter, from its initial state; false when it has no place.
	auto through = [](iconv_t cd, const std::string& text, std::string& out) {
		iconv(cd, nullptr, nullptr, nullptr, nullptr);
		char buffer[32];
		char* in = const_cast<char*>(text.data());
		size_t inLeft = text.size();
		char* at = buffer;
		size_t outLeft = sizeof buffer;
		const bool converted = iconv(cd, &in, &inLeft, &at, &outLeft) != static_cast<size_t>(-1) &&
							   iconv(cd, nullptr, nullptr, &at, &outLeft) != static_cast<size_t>(-1);
		out.assign(buffer, sizeof buffer - outLeft);
		return converted;
	};
	for (uint32_t cp : pool) {
		std::string character, encoded, decoded;
		AppendUTF8(cp, character);
		if (through(there, character, encoded) && through(back, encoded, decoded) && decoded == character)
			carried.push_back(character);
	}
	iconv_close(there);
	iconv_close(back);
	return carried;
}

// A document in UTF-8 encoded whole in UTF-16 behind its byte-order mark; in another encoding its
// declaration stays ASCII and what follows is encoded, so that a stateful encoding's header
// (ISO-2022-KR's designation) comes after the declaration that names it.
bool EncodeDocument(const std::string& document, const char* encoding, bool utf16, std::string& out)
{
	if (utf16) {
		if (!Convert(document, "UTF-8", encoding, out))
			return false;
		out = (std::string(encoding) == "UTF-16BE" ? "\xFE\xFF" : "\xFF\xFE") + out;
		return true;
	}
	const size_t end = document.find("?>") + 2;
	std::string rest;
	if (!Convert(document.substr(end), "UTF-8", encoding, rest))
		return false;
	out = document.substr(0, end) + rest;
	return true;
}

std::string Redeclare(const std::string& document, const std::string& name)
{
	const std::string written = "encoding=\"UTF-8\"";
	const size_t at = document.find(written);
	return at == std::string::npos ? document
								   : document.substr(0, at) + "encoding=\"" + name + "\"" + document.substr(at + written.size());
}

// Documents that the writer writes, declared with every name of the encoding table and encoded by
// iconv (UTF-16 with its byte-order mark, in both orders): the reader reads each value as libxml2
// reads it, and that is the value written, C1 controls of the ISO names and characters whose bytes
// look like markup (ISO-2022) included. Where libxml2 does not know a name of the table, it reads
// the same bytes declared with iconv's name.
TEST_F(XMLBaselineTest, DocumentsInEveryDeclaredEncodingReadAsLibxml2ReadsThem)
{
	constexpr size_t Values = 3;
	size_t documents = 0;
	size_t underIconvName = 0;
	size_t withC1 = 0;
	for (const DeclaredEncoding& encoding : DeclaredEncodings) {
		SCOPED_TRACE(encoding.name);
		const std::vector<std::string> characters = CharactersOf(encoding.iconv);
		ASSERT_GT(characters.size(), 90u);
		const bool utf16 = std::string(encoding.name) == "utf-16";
		for (uint32_t seed = 1; seed <= 4; ++seed) {
			SCOPED_TRACE("seed " + std::to_string(seed));
			std::mt19937 random(seed);
			Strings record(Values, Values);
			std::vector<std::string> values;
			for (size_t i = 0; i < 2 * Values; ++i) {
				std::string value;
				for (size_t n = std::uniform_int_distribution<size_t>(1, 10)(random); n > 0; --n)
					value += characters[std::uniform_int_distribution<size_t>(0, characters.size() - 1)(random)];
				values.push_back(value);
				(i < Values ? record.attributes[i] : record.elements[i - Values]) = value.c_str();
			}
			std::string written;
			ASSERT_TRUE(Write(&record.record, written));
			const std::string declared = Redeclare(written, encoding.name);
			for (const char* order : {encoding.iconv, utf16 ? "UTF-16BE" : nullptr}) {
				if (order == nullptr)
					continue;
				std::string document;
				ASSERT_TRUE(EncodeDocument(declared, order, utf16, document)) << declared;
				++documents;
				if (std::string(encoding.name).compare(0, 8, "iso-8859") == 0) {
					for (size_t at = declared.find('\xC2'); at != std::string::npos; at = declared.find('\xC2', at + 1))
						withC1 += static_cast<unsigned char>(declared[at + 1]) <= 0x9F ? 1 : 0;
				}

				Parsed parsed = ParseWithLibxml2(document, XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
				if (!parsed.ok) {
					std::string underIconv;
					ASSERT_TRUE(EncodeDocument(Redeclare(written, encoding.iconv), order, utf16, underIconv));
					parsed = ParseWithLibxml2(underIconv);
					++underIconvName;
				}
				ASSERT_TRUE(parsed.ok) << parsed.error;
				Strings back(Values, Values);
				ASSERT_TRUE(Read(document, &back.record)) << declared;
				for (size_t i = 0; i < Values; ++i) {
					const std::string a = "a" + std::to_string(i);
					const std::string t = "t" + std::to_string(i);
					EXPECT_EQ(values[i], parsed.Attribute(a));
					EXPECT_EQ(values[Values + i], parsed.Text(t));
					EXPECT_EQ(parsed.Attribute(a), back.attributes[i].CStr());
					EXPECT_EQ(parsed.Text(t), back.elements[i].CStr());
				}
			}
		}
	}
	EXPECT_EQ(4u * (sizeof DeclaredEncodings / sizeof DeclaredEncodings[0] + 1), documents);
	// libxml2 knows most names itself; the ISO documents carry C1 controls.
	EXPECT_LT(underIconvName, documents / 4);
	EXPECT_GT(withC1, 10u);
}

// The document "<r><f>ok</f><t>" + bytes + "</t></r>" declared in an encoding.
std::string WithText(const char* encoding, const std::string& bytes)
{
	return std::string("<?xml version=\"1.0\" encoding=\"") + encoding + "\"?>\n<r><f>ok</f><t>" + bytes + "</t></r>";
}

// Escapes and shifts that the declared set lacks (half-width katakana by "ESC ( I" or by SO and SI,
// JIS X 0212 by "ESC $ ( D"), which the C library's ISO-2022-JP passes through as raw controls, and
// C0 controls that a declared set decodes to: libxml2 refuses each document, and so does the
// reader, where it stands: what came before is read, never a letter for the escape's characters.
TEST_F(XMLBaselineTest, EscapesAndControlsTheDeclaredSetLacksAreRefusedAsLibxml2RefusesThem)
{
	const struct {
		const char* encoding;
		std::string bytes;
	} cases[] = {
		{"iso-2022-jp", "ab\x1B(I123"},
		{"iso-2022-jp", "\x1B(I\x3C\x1B(B"},  // a katakana byte that is "<" in ASCII
		{"iso-2022-jp", "ab\x0E\x31\x0F"},
		{"iso-2022-jp", "\x1B$(D\x30\x21\x1B(B"},
		{"iso-2022-jp", "\x1B$B\x30\x21\x1B(Ba\x1B(Ib"},  // after characters of the set
		{"iso-2022-kr", "\x1B$)C\x1B(I1"},
		{"windows-1252", "a\x01" "b"},
		{"iso-8859-5", "\x1B"},
		{"shift-jis", "\x93\xFA\x1F"},
		{"euc-jp", "\x0E"},
		{"windows-1255", "\xF9\x08"},
		{"Shift_JIS", "\x1B(I"},  // a name outside the table, by its converter
	};
	for (const auto& c : cases) {
		const std::string document = WithText(c.encoding, c.bytes);
		SCOPED_TRACE(document);
		EXPECT_FALSE(ParseWithLibxml2(document, XML_PARSE_NOERROR | XML_PARSE_NOWARNING).ok);
		String first = "unset";
		String text = "unset";
		xmltest::Record record("r");
		record.Add(&first, "f").Add(&text, "t");
		EXPECT_FALSE(Read(document, &record));
		EXPECT_STREQ("ok", first.CStr());
		EXPECT_STREQ("unset", text.CStr());
	}
}

// Encoding names outside the reader's table are read by the C library's converter of that name,
// as libxml2 reads them: Shift_JIS "\xC3\xB1" is two half-width katakana, never the UTF-8 of "ñ".
// A name no converter knows takes 7-bit bytes as they are and refuses an 8-bit one; a name whose
// converter does not read the declaration's own characters as themselves cannot be honoured.
TEST_F(XMLBaselineTest, NamesOutsideTheTableAreReadByTheirConverter)
{
	const struct {
		const char* encoding;
		std::string bytes;
		bool read;
		const char* text;  // when read
	} cases[] = {
		{"Shift_JIS", "\xC3\xB1", true, "\xEF\xBE\x83\xEF\xBD\xB1"},
		{"Shift_JIS", "\x93\xFA\x96\x7B", true, "\xE6\x97\xA5\xE6\x9C\xAC"},
		{"windows-31j", "\x82\xA0\x87\x40", true, "\xE3\x81\x82\xE2\x91\xA0"},
		{"EUC-KR", "\xB0\xA1", true, "\xEA\xB0\x80"},
		{"KOI8-R", "\xF0\xD2\xC9", true, "\xD0\x9F\xD1\x80\xD0\xB8"},
		{"latin1", "caf\xE9", true, "caf\xC3\xA9"},
		{"US-ASCII", "cafe", true, "cafe"},
		{"EUC-KR", "\xB0", false, nullptr},  // cut by the end of the text
		{"x-unknown", "cafe", true, "cafe"},
		{"x-unknown", "caf\xC3\xA9", false, nullptr},
		{"x-unknown", "caf\xE9", false, nullptr},
		{"ISO-8859-1//TRANSLIT", "caf\xE9", false, nullptr},  // no encoding name
		{"UTF-16LE", "x", false, nullptr},
		{"IBM037", "x", false, nullptr},
		{"UTF-7", "x-y", true, "x-y"},
	};
	for (const auto& c : cases) {
		const std::string document = WithText(c.encoding, c.bytes);
		SCOPED_TRACE(document);
		const Parsed parsed = ParseWithLibxml2(document, XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
		// libxml2 knows no encoding that no converter knows, and reads 7-bit text only there.
		if (c.read && std::string(c.encoding) != "x-unknown") {
			ASSERT_TRUE(parsed.ok) << parsed.error;
			EXPECT_EQ(c.text, parsed.Text("t"));
		} else if (!c.read) {
			EXPECT_FALSE(parsed.ok);
		}
		String first = "unset";
		String text = "unset";
		xmltest::Record record("r");
		record.Add(&first, "f").Add(&text, "t");
		EXPECT_EQ(c.read, Read(document, &record));
		if (c.read) {
			EXPECT_STREQ("ok", first.CStr());
			EXPECT_STREQ(c.text, text.CStr());
		} else {
			EXPECT_STREQ("unset", text.CStr());
		}
	}
	// A later declaration may name the same encoding again, in any case, but no other.
	String first, text;
	xmltest::Record record("r");
	record.Add(&first, "f").Add(&text, "t");
	const std::string again = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><r><f>\x93\xFA</f>"
							  "<?xml version=\"1.0\" encoding=\"shift_jis\"?><t>\x96\x7B</t></r>";
	EXPECT_TRUE(Read(again, &record));
	EXPECT_STREQ("\xE6\x97\xA5", first.CStr());
	EXPECT_STREQ("\xE6\x9C\xAC", text.CStr());
	for (const char* other : {"EUC-KR", "shift-jis", "utf-8"}) {
		SCOPED_TRACE(other);
		const std::string switched = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><r><f>\x93\xFA</f>"
									 "<?xml version=\"1.0\" encoding=\"" + std::string(other) + "\"?><t>x</t></r>";
		EXPECT_FALSE(Read(switched, &record));
	}
}

// A declared set is decoded piece by piece as the input is taken: characters of every length, the
// escapes of a stateful set, a page that joins a letter and its marks, cut wherever the pieces
// meet, read as iconv decodes the whole; a byte that is no character past the first piece still
// fails the read there.
TEST_F(XMLBaselineTest, DocumentsDecodedInPiecesReadAsTheWhole)
{
	const std::string controlAtEnd = "\x01";
	const struct {
		const char* name;
		const char* iconv;
		std::string characters;  // UTF-8, each carried by the encoding
		std::string broken;      // put before the last character of the text
	} cases[] = {
		// Α and 痔 are "&!" and "<&" after their escape.
		{"iso-2022-jp", "ISO-2022-JP", "a\xE6\x97\xA5\xE6\x9C\xAC\xE7\x97\x94\xCE\x91 ", controlAtEnd},
		{"shift-jis", "SHIFT_JIS", "a\xE6\x97\xA5\xEF\xBD\xB1\xE8\xA1\xA8 ", controlAtEnd},
		{"euc-jp", "EUC-JP", "\xE4\xB8\x82x\xE6\x97\xA5\xEF\xBD\xB1", controlAtEnd},
		{"big5-hkscs", "BIG5-HKSCS", "\xC3\x8A\xCC\x84\xE4\xB8\xAD-", controlAtEnd},
		{"windows-1255", "CP1255", "\xD7\xA9\xD7\x9C\xD6\xB8 \xD7\x95", controlAtEnd},
		{"iso-2022-kr", "ISO-2022-KR", "\xEA\xB0\x80 a", controlAtEnd},
		{"windows-1252", "CP1252", "caf\xC3\xA9 \xE2\x82\xAC", controlAtEnd},
		{"EUC-KR", "EUC-KR", "\xEA\xB0\x80\xEA\xB0\x81 ", controlAtEnd},
		// Told by the byte-order mark; a pair of units, then a lone one.
		{"utf-16", "UTF-16LE", "a\xF0\x9F\x98\x80\xE2\x82\xAC\xC3\xA9", std::string("\x00\xDC", 2)},
		{"utf-16", "UTF-16BE", "\xF0\x9F\x98\x80 \xE2\x82\xAC\xC3\xA9", std::string("\xDC\x00", 2)},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.iconv);
		const bool utf16 = std::string(c.name) == "utf-16";
		std::string text;
		while (text.size() < 90000)
			text += c.characters;
		// As iconv reads the text back whole (page 1255 may join a letter and its marks).
		std::string encoded, expected;
		ASSERT_TRUE(Convert(text, "UTF-8", c.iconv, encoded));
		ASSERT_TRUE(Convert(encoded, c.iconv, "UTF-8", expected));
		// The end tags after the text: "</t></r>".
		const size_t endTags = utf16 ? 16 : 8;
		std::string document;
		// The pieces meet at each byte of the characters in turn.
		for (size_t shift = 0; shift < 5; ++shift) {
			SCOPED_TRACE("shift " + std::to_string(shift));
			const std::string written = "<?xml version=\"1.0\" encoding=\"" + std::string(c.name) + "\"?>" +
										std::string(shift, ' ') + "<r><f>ok</f><t>" + text + "</t></r>";
			ASSERT_TRUE(EncodeDocument(written, c.iconv, utf16, document));
			String first, read;
			xmltest::Record record("r");
			record.Add(&first, "f").Add(&read, "t");
			ASSERT_TRUE(Read(document, &record));
			EXPECT_TRUE(expected == read.CStr());
			// A byte that is none of the set's characters, a raw control or a lone surrogate far into
			// the text (an escape's end in ISO-2022-JP).
			const size_t at = document.size() - endTags - (utf16 ? 2 : 1);
			const std::string broken = document.substr(0, at) + c.broken + document.substr(at);
			first = "unset";
			read = "unset";
			EXPECT_FALSE(Read(broken, &record));
			EXPECT_STREQ("ok", first.CStr());
			EXPECT_STREQ("unset", read.CStr());
		}
	}
}

// What other writers put before and around the root: a byte order mark, a declaration with no
// encoding, comments and instructions at the top, blank lines in CR LF.
TEST_F(XMLBaselineTest, WhatOtherWritersPutAroundTheRootIsPassedOver)
{
	const std::string document = "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<!-- made elsewhere -->\r\n<?app data?>\r\n"
								 "<r a0=\"x\">\r\n\t<t0>caf\xC3\xA9</t0>\r\n</r>\r\n<!-- end -->\r\n";
	const Parsed parsed = ParseWithLibxml2(document);
	ASSERT_TRUE(parsed.ok) << parsed.error;
	Strings back(1, 1);
	ASSERT_TRUE(Read(document, &back.record));
	EXPECT_EQ(parsed.Attribute("a0"), back.attributes[0].CStr());
	EXPECT_EQ(parsed.Text("t0"), back.elements[0].CStr());
}

} // namespace xml_baseline_test
} // namespace
