// The reader against the plain reference reader on thousands of seeded random documents: both
// read the same bytes into the same kind of node tree, whose every call (children asked for,
// texts, clears, ends, map inserts) is logged; the answers and the logs must be equal. The
// documents mix what the writer writes with what other writers may put: declarations of several
// encodings, comments, instructions, sections, references good and bad, quotes holding ">" and
// "?", bytes that are no characters, and cuts and stray bytes anywhere.
#include "tests/core/xml/reference/ReferenceReader.h"

#include "framework/core/files/DataBufferIn.h"
#include "framework/core/text/String.h"
#include "framework/core/xml/XMLReader.h"
#include "framework/core/xml/XMLShipping.h"
#include "sim/host/session/SimHostFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {
namespace xml_reader_equivalence_test {

namespace {

using morvanix::Shipping;
using morvanix::String;

std::string Show(const String& text)
{
	return std::string("[") + text.CStr() + "]";
}

// A unit: logs what it receives; the text "FAIL" is refused, as is the end of one named "stop".
class LogUnit : public morvanix::XMLUnit {
public:
	LogUnit(std::string& log, const String& name) : log(log), tag(name.CStr()) {}
	const char* GetTag() const override { return tag.c_str(); }
	void Clear() override { log += "X"; }
	bool SetText(const String& text) override
	{
		log += "T" + Show(text);
		return std::string(text.CStr()) != "FAIL";
	}
	bool EndRead() override
	{
		log += "E" + tag;
		return tag != "stop";
	}
	bool GetText(String&) const override { return true; }

private:
	std::string& log;
	std::string tag;
};

class LogList;
class LogMap;

// A record: members "a", "b", "p:q" (prefixed), "stop" are units, "rec" is a record, "list" a
// sequence, "map" a map; anything else is unclaimed.
class LogRecord : public morvanix::XMLAssembly {
public:
	LogRecord(std::string& log, const char* tag, const char* prefix = "") : log(log), tag(tag), prefix(prefix) {}
	const char* GetTag() const override { return tag.c_str(); }
	const char* GetPrefix() const override { return prefix.c_str(); }
	UInt32 GetCount() const override { return 4; }
	Shipping* GetChild(UInt32, bool) override { return nullptr; }
	void Clear() override { log += "X" + tag; }
	bool EndRead() override
	{
		log += "E" + tag;
		return true;
	}
	Shipping* CreateChild(const String& name, const String& namePrefix) override;

private:
	std::string& log;
	std::string tag;
	std::string prefix;
};

class LogList : public morvanix::XMLArray {
public:
	explicit LogList(std::string& log) : log(log) {}
	const char* GetTag() const override { return "list"; }
	UInt32 GetCount() const override { return 0; }
	Shipping* GetChild(UInt32, bool) override { return nullptr; }
	bool EndRead() override
	{
		log += "Elist";
		return true;
	}
	Shipping* CreateElement(const String& name, const String& namePrefix) override
	{
		log += "L" + Show(name) + Show(namePrefix);
		if (std::string(name.CStr()) == "item")
			return new LogRecord(log, "item");
		if (std::string(name.CStr()) == "a")
			return new LogUnit(log, name);
		return nullptr;
	}

private:
	std::string& log;
};

class LogMap : public morvanix::XMLMap {
public:
	explicit LogMap(std::string& log) : log(log) {}
	const char* GetTag() const override { return "map"; }
	UInt32 GetCount() const override { return 0; }
	Shipping* GetChild(UInt32, bool) override { return nullptr; }
	Shipping* CreateElement(const String& name, const String& namePrefix) override
	{
		log += "M" + Show(name) + Show(namePrefix);
		return std::string(name.CStr()) == "entry" ? new LogRecord(log, "entry") : nullptr;
	}
	bool Insert(Shipping*) override
	{
		log += "I";
		return ++inserts < 3;  // the third insert is refused
	}

private:
	std::string& log;
	int inserts = 0;
};

Shipping* LogRecord::CreateChild(const String& name, const String& namePrefix)
{
	log += "C" + Show(name) + Show(namePrefix);
	const std::string n = name.CStr();
	const std::string p = namePrefix.CStr();
	if (n == "a" || n == "b" || n == "stop" || (n == "q" && p == "p"))
		return new LogUnit(log, name);
	if (n == "rec")
		return new LogRecord(log, "rec");
	if (n == "list")
		return new LogList(log);
	if (n == "map")
		return new LogMap(log);
	return nullptr;
}

// ---- Random documents ----

class Generator {
public:
	explicit Generator(std::uint32_t seed) : random(seed) {}

	std::string Document()
	{
		std::string doc;
		if (Chance(60))
			doc += Declaration();
		Misc(doc);
		const char* roots[] = {"root", "root", "root", "other", "x:root"};
		const std::string root = roots[Pick(5)];
		doc += "<" + root + Attributes() + (Chance(10) ? " " : "") + ">";
		Content(doc, 0);
		doc += "</" + root + ">";
		Misc(doc);
		if (Chance(15))
			doc += "<root><a>second</a></root>";
		Mutate(doc);
		return doc;
	}

private:
	bool Chance(int percent) { return static_cast<int>(random() % 100) < percent; }
	size_t Pick(size_t n) { return static_cast<size_t>(random() % n); }

	std::string Declaration()
	{
		const char* encodings[] = {"utf-8",	 "UTF-8",  "windows-1252", "iso-8859-1", "shift-jis",   "windows-1250",
								   "no-such", "utf-16", "big5",		   "",			 "iso-2022-jp", "EUC-KR"};
		const std::string encoding = encodings[Pick(12)];
		const char quote = Chance(50) ? '"' : '\'';
		std::string d = "<?xml version=" + std::string(1, quote) + "1.0" + quote;
		if (!encoding.empty())
			d += " encoding=" + std::string(1, quote) + encoding + quote;
		d += Chance(50) ? " ?>" : "?>";
		return d + (Chance(50) ? "\n" : "");
	}

	void Misc(std::string& doc)
	{
		while (Chance(30)) {
			switch (Pick(5)) {
			case 0: doc += "<!-- note " + Text() + " -->"; break;
			case 1: doc += "<?pi " + Text() + "?>"; break;
			case 2: doc += "<?style a=\"1\" b='>'?>"; break;
			case 3: doc += "\n\t "; break;
			default: doc += Text(); break;
			}
		}
	}

	std::string Name()
	{
		const char* names[] = {"a", "b", "stop", "p:q", "rec", "list", "map", "item", "entry", "unknown", "z:a", "a"};
		return names[Pick(12)];
	}

	std::string Value()
	{
		const char* pieces[] = {"v",	 "x>y", "why?", "it's", "&amp;", "&#63;", "&bad;", " ", "caf\xC3\xA9",
								"\xE9", "<",	 "&",	 "]]>",	  "\"",	   "1",		"FAIL"};
		std::string v;
		for (size_t n = Pick(4); n > 0; --n)
			v += pieces[Pick(16)];
		return v;
	}

	std::string Attributes()
	{
		std::string a;
		while (Chance(25)) {
			const char quote = Chance(70) ? '"' : '\'';
			std::string value = Value();
			if (Chance(90)) {
				for (char& c : value)
					if (c == quote)
						c = '_';
			}
			a += std::string(Chance(80) ? " " : "\t") + Name() + (Chance(10) ? " = " : "=") + quote + value + quote;
		}
		return a;
	}

	std::string Text()
	{
		const char* pieces[] = {"text",	  " ",		"\n",	   "&lt;",		"&gt;",		"&amp;",	 "&quot;",	  "&apos;",
								"&#65;",  "&#x41;", "&#x4a;", "&#233;",	"&#0;",		"&nope;",	 "&",		  "caf\xC3\xA9",
								"\xE9",	  "\x81<",	"\xE2\x82\xAC", "\xED\xA0\x80", "\x01",	 "]]",		 ">",		  "?",
								"'",	  "\"",		"FAIL",	  "1",			"true",		"\xC3",		 "x\x80y",	  "&#x;"};
		std::string t;
		for (size_t n = Pick(5); n > 0; --n)
			t += pieces[Pick(32)];
		return t;
	}

	void Content(std::string& doc, int depth)
	{
		for (size_t n = Pick(6); n > 0; --n) {
			switch (Pick(10)) {
			case 0: doc += Text(); break;
			case 1: doc += "<!--" + Text() + "-->"; break;
			case 2: doc += "<![CDATA[" + Text() + "]]>"; break;
			case 3: doc += "<?pi " + Text() + "?>"; break;
			default: {
				const std::string name = Name();
				const std::string attributes = Attributes();
				if (Chance(20)) {
					doc += "<" + name + attributes + (Chance(50) ? " />" : "/>");
				} else {
					doc += "<" + name + attributes + ">";
					if (depth < 4 && Chance(50))
						Content(doc, depth + 1);
					else
						doc += Text();
					doc += "</" + name + (Chance(10) ? " " : "") + ">";
				}
				break;
			}
			}
		}
	}

	void Mutate(std::string& doc)
	{
		const char stray[] = {'<', '>', '"', '\'', '&', ';', '?', '!', '-', '[', ']', '/', '=', ' ', '\0', '\xFF'};
		while (Chance(25) && !doc.empty()) {
			const size_t at = Pick(doc.size());
			switch (Pick(3)) {
			case 0: doc.erase(at, 1); break;
			case 1: doc.insert(at, 1, stray[Pick(sizeof stray)]); break;
			default: doc.resize(at); break;
			}
		}
	}

	std::mt19937 random;
};

struct Outcome {
	bool first = false;
	bool second = false;
	Int32 encoding = 0;
	std::string log;
};

template <typename Reader>
Outcome ReadWith(const std::string& doc)
{
	Outcome outcome;
	LogRecord root(outcome.log, "root");
	morvanix::DataBufferIn in(doc.data(), static_cast<Int32>(doc.size()), 0);
	Reader reader(&in);
	outcome.first = reader.Read(&root);
	outcome.log += "|";
	// A successful read has taken the data to its end; the next one reads nothing more.
	if (outcome.first)
		outcome.second = reader.Read(&root);
	outcome.encoding = in.GetEncoding();
	return outcome;
}

class XMLReaderEquivalenceTest : public sim::MemoryCheckedTest {};

TEST_F(XMLReaderEquivalenceTest, RandomDocumentsReadAsThePlainReaderReadsThem)
{
	int failures = 0;
	int succeeded = 0;
	for (std::uint32_t seed = 1; seed <= 6000 && failures < 5; ++seed) {
		const std::string doc = Generator(seed).Document();
		const Outcome expected = ReadWith<xmlref::ReferenceReader>(doc);
		const Outcome actual = ReadWith<morvanix::XMLReader>(doc);
		succeeded += expected.first ? 1 : 0;
		const bool same = expected.first == actual.first && expected.second == actual.second &&
						  expected.encoding == actual.encoding && expected.log == actual.log;
		if (!same) {
			++failures;
			ADD_FAILURE() << "seed " << seed << "\ndocument: " << doc << "\nexpected " << expected.first << " "
						  << expected.log << "\nactual   " << actual.first << " " << actual.log;
		}
	}
	// The mix holds both outcomes in good measure.
	EXPECT_GT(succeeded, 1000);
	EXPECT_LT(succeeded, 5000);
}

} // namespace

namespace {

// Documents longer than the pieces the reader takes from its input at once, with characters of
// one to four bytes, a character no set has, an ampersand and the end of a tag placed at every
// offset around the seams, in UTF-8 and in a double-byte code page; read as the plain reader reads
// them.
TEST_F(XMLReaderEquivalenceTest, LongDocumentsReadAlikeAcrossTheReadersPieces)
{
	const std::vector<std::string> seams = {"\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xC3\xA9", "\xED\xA0\x80", "&amp;",
											"</a><b>x", "\xE2\x82"};
	const std::size_t piece = 65536;
	int checked = 0;
	for (const std::string& declaration : {std::string(), std::string("<?xml version=\"1.0\" encoding=\"shift-jis\"?>")}) {
		for (const std::string& seam : seams) {
			for (std::size_t shift = 0; shift < 9; ++shift) {
				std::string doc = declaration + "<root><a>";
				// Filler of two-byte characters in the code page, plain letters otherwise.
				const std::string filler = declaration.empty() ? "xy" : "\x82\xA0";
				while (doc.size() + shift + 2 < piece)
					doc += filler;
				doc += seam;
				while (doc.size() + shift + 2 < 2 * piece)
					doc += "z";
				doc += seam + "</a></root>";
				const Outcome expected = ReadWith<xmlref::ReferenceReader>(doc);
				const Outcome actual = ReadWith<morvanix::XMLReader>(doc);
				ASSERT_EQ(expected.first, actual.first) << "seam " << seam << " shift " << shift;
				ASSERT_EQ(expected.second, actual.second) << "seam " << seam << " shift " << shift;
				ASSERT_EQ(expected.encoding, actual.encoding) << "seam " << seam << " shift " << shift;
				ASSERT_TRUE(expected.log == actual.log) << "seam " << seam << " shift " << shift;
				checked += expected.first ? 1 : 0;
			}
		}
	}
	EXPECT_GT(checked, 20);
}

} // namespace

namespace {

// Texts, attribute values and tag tails of every length up to 36 bytes with one mark at every
// offset, so that each mark lands at every place of the reader's sixteen-byte scans and at their
// ends: quotation marks, "?", "!", references good and cut, characters of two bytes and bytes
// that are none, ">", "/", ":" and white space. Read as the plain reader reads them.
TEST_F(XMLReaderEquivalenceTest, MarksAtEveryOffsetOfTheScansReadAlike)
{
	const std::vector<std::string> marks = {"\"", "'", "?", "!", "!--", "&amp;", "&", "&lt;x", "\xC3\xA9", "\xE9", ">", "/", ":", " "};
	int compared = 0;
	int succeeded = 0;
	for (const std::string& mark : marks) {
		for (std::size_t length = 0; length <= 36; ++length) {
			for (std::size_t at = 0; at <= length; ++at) {
				std::string piece(length, 'v');
				piece.insert(at, mark);
				const std::string padded = std::string(length, ' ') + mark;
				const std::string documents[] = {
					"<root><a>" + piece + "</a></root>",
					"<root>" + piece + "<b>1</b></root>",
					"<root><rec b=\"" + piece + "\"><a>1</a></rec></root>",
					"<root><a" + padded + ">x</a" + padded + "></root>",
					"<root><" + piece + "/><a>2</a></root>",
				};
				for (const std::string& doc : documents) {
					const Outcome expected = ReadWith<xmlref::ReferenceReader>(doc);
					const Outcome actual = ReadWith<morvanix::XMLReader>(doc);
					ASSERT_EQ(expected.first, actual.first) << doc;
					ASSERT_EQ(expected.second, actual.second) << doc;
					ASSERT_TRUE(expected.log == actual.log) << doc << "\nexpected " << expected.log << "\nactual   " << actual.log;
					++compared;
					succeeded += expected.first ? 1 : 0;
				}
			}
		}
	}
	EXPECT_GT(succeeded, compared / 4);
	EXPECT_LT(succeeded, compared);
}

} // namespace

}  // namespace xml_reader_equivalence_test
}  // namespace
