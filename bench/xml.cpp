// Lists of N annotation-shaped records (eight texts, two flags, one attribute), N = 1,000, 10,000
// and 100,000, written by XMLWriter into a MemoryBlock and a file and read back by XMLReader from
// both; beside them libxml2's text writer writing the same elements indented, expat filling the
// same records from its callbacks, pugixml parsing the same bytes (the fastest known parser, whose
// tree binds nothing), and memcpy/fread of the same bytes as the floor. Throughput in bytes per
// second, and time per record (which should stay flat as N grows). Then a 1 MB text full of "&" and
// "<", escaped by the writer and resolved by the reader. Last, about 10 MB of the same records with
// letters of the encoding's own script, declared in every encoding of the reader's table (one name
// each) and two names outside it, read by XMLReader and by libxml2 (its tree) from the same bytes:
// "Declared10MB/<name>", a UTF-8 row and an ISO-2022-JP row among them.
#include "bench/KeepHeap.h"
#include "fuzz/AnnotationRecord.h"

#include "framework/core/files/DataBufferIn.h"
#include "framework/core/files/DataBufferOut.h"
#include "framework/core/files/DataFile.h"
#include "framework/core/memory/MemoryBlock.h"
#include "framework/core/xml/XMLReader.h"
#include "framework/core/xml/XMLWriter.h"
#include "platform/gsroot/BM.h"
#include "platform/io/MachineFolder.h"

#include <benchmark/benchmark.h>
#include <expat.h>
#include <iconv.h>
#include <libxml/parser.h>
#include <libxml/xmlwriter.h>
#include <pugixml.hpp>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using zelfuzz::AnnotationList;
using zelfuzz::AnnotationRecord;

// Element names in the same order as a record's texts: the libxml2 and expat rows below use one
// index for both, so TextTags[i] must name the element that holds texts[i].
const char* const* const TextTags = AnnotationRecord::Tags();

struct Machine {
	Machine()
	{
		BMTest::SetMoveOnEveryResize(false);
		// The folder member is built before this body runs, so the temporary machine folder is
		// there by the time C:\bench is made.
		IO::MachineFolder::MakeWindowsFolders("C:\\bench");
	}
	IO::TemporaryMachineFolder folder;
};

// A function-local static: built at the first call and kept until the program ends, so all paths
// below lead into one temporary folder.
Machine& TheMachine()
{
	static Machine machine;
	return machine;
}

// Gives the same file as LinuxPath does, in the form DataFile takes. Unlike LinuxPath it does not
// set up the machine folder, so a caller must have built a Corpus (or called TheMachine) first.
std::string WindowsPath(const std::string& name)
{
	return "C:\\bench\\" + name;
}

std::string LinuxPath(const std::string& name)
{
	return TheMachine().folder.DriveC("bench/" + name);
}

// N records, their document as the writer writes it (declaration, indented), in memory and in a file.
struct Corpus {
	explicit Corpus(size_t n) : count(n), fileName("records_" + std::to_string(n) + ".xml")
	{
		// LinuxPath would set the machine up anyway when the file is opened, but the call here
		// applies the resize setting before the records and their text are built.
		TheMachine();
		for (size_t i = 0; i < n; ++i) {
			auto* record = new AnnotationRecord();
			const std::string number = std::to_string(i);
			// Pads the number with zeros to twelve digits: record 42 gets ten zeros and "42". The
			// number must not be longer than twelve digits, or the unsigned subtraction wraps
			// round.
			record->texts[0] = ("{3F2504E0-4F89-11D3-9A0C-" + std::string(12 - number.size(), '0') + number + "}").c_str();
			record->texts[1] = i % 2 == 0 ? "Label" : "Text";
			record->texts[2] = "Annotations";
			record->texts[3] = "M. Vogt";
			// The last two bytes are one letter in UTF-8, so every record holds text outside
			// ASCII.
			record->texts[4] = ("Room " + number + " caf\xC3\xA9").c_str();
			// The ampersand and angle brackets give every record something to escape when written
			// and to resolve when read.
			record->texts[5] = "Check the wall & the door <before> pouring";
			record->texts[6] = "open";
			record->texts[7] = ("R-" + number).c_str();
			// The two flags run at different steps, so all four combinations occur: record 0 is
			// hidden and locked, 1 visible and unlocked, 3 hidden and unlocked, 5 visible and
			// locked.
			record->visible = i % 3 != 0;
			record->locked = i % 5 == 0;
			record->id = number.c_str();
			list.items.emplace_back(record);
		}
		morvanix::String text;
		{
			// The inner block ends the output buffer's life before the text is taken from the
			// string it writes to.
			morvanix::DataBufferOut out(text);
			morvanix::XMLWriter(&out).Write(&list, true, true, true, false);
		}
		bytes = text.CStr();
		// bytes is complete here, is not changed afterwards and, being declared before block, is
		// destroyed after it.
		block.reset(new morvanix::MemoryBlock(bytes.data(), static_cast<GSSize>(bytes.size())));
		std::FILE* file = std::fopen(LinuxPath(fileName).c_str(), "wb");
		std::fwrite(bytes.data(), 1, bytes.size(), file);
		std::fclose(file);
	}

	size_t count;
	std::string fileName;
	AnnotationList list;
	std::string bytes;
	std::unique_ptr<morvanix::MemoryBlock> block;
};

// Builds a corpus at the first request for its size and keeps it until the program ends, so the
// rows of one size share the same records and bytes. The benchmarks call this before their loops,
// which keeps the building out of the timing. The reference stays good when other sizes are added,
// since the map holds pointers.
const Corpus& CorpusOf(size_t n)
{
	static std::map<size_t, std::unique_ptr<Corpus>> corpora;
	std::unique_ptr<Corpus>& corpus = corpora[n];
	if (corpus == nullptr)
		corpus.reset(new Corpus(n));
	return *corpus;
}

void Report(benchmark::State& state, size_t bytes, size_t records)
{
	state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
	// Rate and invert together turn records per second into seconds per record: 10 iterations over
	// 1,000 records in 0.02 s are 500,000 records a second, shown as 2 microseconds.
	state.counters["per_record"] =
		benchmark::Counter(static_cast<double>(state.iterations() * records),
						   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// ---- Writing ----

void BM_XMLWriter_MemoryBlock(benchmark::State& state)
{
	const Corpus& corpus = CorpusOf(static_cast<size_t>(state.range(0)));
	// The corpus is shared with the other rows, so this cast relies on Write leaving the records
	// as they are.
	AnnotationList& list = const_cast<AnnotationList&>(corpus.list);
	for (auto _ : state) {
		morvanix::MemoryBlock block;
		{
			morvanix::DataBufferOut out(block);
			if (!morvanix::XMLWriter(&out).Write(&list, true, true, true, false))
				state.SkipWithError("write failed");
		}
		// The flags given to Write are those the corpus was written with, so the size must match
		// exactly. The buffer is already gone at this point, its block having closed.
		if (static_cast<size_t>(block.Size()) != corpus.bytes.size())
			state.SkipWithError("wrong size");
	}
	Report(state, corpus.bytes.size(), corpus.count);
}

void BM_XMLWriter_File(benchmark::State& state)
{
	const Corpus& corpus = CorpusOf(static_cast<size_t>(state.range(0)));
	AnnotationList& list = const_cast<AnnotationList&>(corpus.list);
	for (auto _ : state) {
		morvanix::DataFile file(morvanix::String(WindowsPath("written.xml").c_str()), morvanix::DataFile::ReadWriteMode,
								true);
		// Each pass opens the same file again, so what the pass before wrote is cut off first.
		// Opening, cutting and closing all count in the time.
		file.SetLength(0);
		// Declared after the file and so destroyed before it: the buffer ends while the file it
		// writes to is still there.
		morvanix::DataBufferOut out(file);
		if (!morvanix::XMLWriter(&out).Write(&list, true, true, true, false))
			state.SkipWithError("write failed");
	}
	Report(state, corpus.bytes.size(), corpus.count);
}

void BM_libxml2_TextWriter(benchmark::State& state)
{
	const Corpus& corpus = CorpusOf(static_cast<size_t>(state.range(0)));
	size_t written = 0;
	for (auto _ : state) {
		xmlBufferPtr buffer = xmlBufferCreate();
		xmlTextWriterPtr writer = xmlNewTextWriterMemory(buffer, 0);
		xmlTextWriterSetIndent(writer, 1);
		xmlTextWriterSetIndentString(writer, BAD_CAST "\t");
		xmlTextWriterStartDocument(writer, "1.0", "UTF-8", nullptr);
		xmlTextWriterStartElement(writer, BAD_CAST "annotations");
		for (const auto& record : corpus.list.items) {
			xmlTextWriterStartElement(writer, BAD_CAST "annotation");
			// The attribute has to come before the first child element, because it can go only
			// into a start tag that is still open.
			xmlTextWriterWriteAttribute(writer, BAD_CAST "id", BAD_CAST record->id.CStr());
			for (UInt32 i = 0; i < AnnotationRecord::TextCount; ++i)
				xmlTextWriterWriteElement(writer, BAD_CAST TextTags[i], BAD_CAST record->texts[i].CStr());
			xmlTextWriterWriteElement(writer, BAD_CAST "visible", BAD_CAST(record->visible ? "1" : "0"));
			xmlTextWriterWriteElement(writer, BAD_CAST "locked", BAD_CAST(record->locked ? "1" : "0"));
			xmlTextWriterEndElement(writer);
		}
		// Also closes the outer "annotations" element, for which the loop has no end call of its
		// own.
		xmlTextWriterEndDocument(writer);
		// Freeing the writer flushes what it still holds into the buffer, so the length is read
		// after this. The writer does not own the buffer, which is freed separately once its
		// length is known.
		xmlFreeTextWriter(writer);
		written = static_cast<size_t>(xmlBufferLength(buffer));
		xmlBufferFree(buffer);
	}
	// The rate in Report is reckoned from the corpus's bytes, as in the other rows; this counter
	// shows how much libxml2 itself wrote, so the two sizes can be compared.
	state.counters["bytes_written"] = static_cast<double>(written);
	Report(state, corpus.bytes.size(), corpus.count);
}

// ---- Reading ----

// The records read are those written (checked once, outside the timing, for each reader).
bool SameRecords(const AnnotationList& read, const AnnotationList& written)
{
	// Equal counts come first because the loop uses one index for both lists. The order of the
	// records matters too.
	if (read.items.size() != written.items.size())
		return false;
	for (size_t i = 0; i < read.items.size(); ++i) {
		if (!(*read.items[i] == *written.items[i]))
			return false;
	}
	return true;
}

// Reads one document from a buffer that has not been read yet. The record count is compared at
// every call, the records themselves only when check is set, so the timed loops do not pay for the
// full comparison. The list is freed on return, which the timed loops do include.
bool ReadWithXMLReader(benchmark::State& state, morvanix::DataBufferIn& in, const Corpus& corpus, bool check = false)
{
	AnnotationList list;
	morvanix::XMLReader reader(&in);
	if (!reader.Read(&list) || list.items.size() != corpus.count || (check && !SameRecords(list, corpus.list))) {
		state.SkipWithError("read failed");
		return false;
	}
	return true;
}

void BM_XMLReader_MemoryBlock(benchmark::State& state)
{
	const Corpus& corpus = CorpusOf(static_cast<size_t>(state.range(0)));
	{
		// One full comparison before the loop; a reader that fails it leaves the benchmark without
		// being timed.
		morvanix::DataBufferIn in(*corpus.block, 0);
		if (!ReadWithXMLReader(state, in, corpus, true))
			return;
	}
	for (auto _ : state) {
		morvanix::DataBufferIn in(*corpus.block, 0);
		ReadWithXMLReader(state, in, corpus);
	}
	Report(state, corpus.bytes.size(), corpus.count);
	// The N against which Complexity(), asked for at registration, fits the times.
	state.SetComplexityN(static_cast<int64_t>(corpus.count));
}

// Reads the file the Corpus constructor wrote. Opening it is part of each timed pass, and the
// passes compare the record count but not the contents.
void BM_XMLReader_File(benchmark::State& state)
{
	const Corpus& corpus = CorpusOf(static_cast<size_t>(state.range(0)));
	for (auto _ : state) {
		morvanix::DataFile file(morvanix::String(WindowsPath(corpus.fileName).c_str()),
								morvanix::DataFile::ReadWriteMode, false);
		morvanix::DataBufferIn in(&file, 0);
		ReadWithXMLReader(state, in, corpus);
	}
	Report(state, corpus.bytes.size(), corpus.count);
}

// The same records, filled from expat's callbacks: the same AnnotationList of AnnotationRecords made
// one by one, each text a String whose block comes from the same memory manager, set once from the
// element's whole text (expat hands a text out in pieces, joined in one reused buffer first), as
// the reader sets a member once from the text it collected.
struct ExpatState {
	AnnotationList list;
	// Where the open element's text goes: field for one of the eight texts, flagTarget for a flag.
	// ExpatStart sets one of them and ExpatEnd clears both, so between elements both are null.
	// They point into the newest record, which lies on the heap and does not move when the list
	// grows.
	morvanix::String* field = nullptr;
	bool* flagTarget = nullptr;
	std::string text;
};

void SetFromBytes(morvanix::String& target, const char* bytes, size_t size)
{
	// AppendBytes adds to what is there, so the old value has to go first.
	target.Clear();
	target.AppendBytes(bytes, static_cast<GSSize>(size));
}

void XMLCALL ExpatStart(void* data, const XML_Char* name, const XML_Char** attributes)
{
	ExpatState& s = *static_cast<ExpatState*>(data);
	// The whole name is compared, so the outer "annotations" does not start a record.
	if (std::strcmp(name, "annotation") == 0) {
		s.list.items.emplace_back(new AnnotationRecord());
		// Expat hands attributes over as one flat array, name then value, ended by a null name;
		// hence the step of two.
		for (const XML_Char** a = attributes; *a != nullptr; a += 2) {
			if (std::strcmp(a[0], "id") == 0)
				SetFromBytes(s.list.items.back()->id, a[1], std::strlen(a[1]));
		}
		return;
	}
	// The outer element arrives before any record exists, and there is no last record to take yet.
	if (s.list.items.empty())
		return;
	AnnotationRecord& record = *s.list.items.back();
	s.text.clear();
	for (UInt32 i = 0; i < AnnotationRecord::TextCount; ++i) {
		if (std::strcmp(name, TextTags[i]) == 0) {
			s.field = &record.texts[i];
			return;
		}
	}
	// Only these two names get past the test, so the first letter is enough to tell them apart.
	if (std::strcmp(name, "visible") == 0 || std::strcmp(name, "locked") == 0)
		s.flagTarget = name[0] == 'v' ? &record.visible : &record.locked;
}

// Stores the collected text when an element ends. An empty element gets start and end calls with
// no text between, so its field is set to an empty text. At the end of a whole record both targets
// are null and nothing happens.
void XMLCALL ExpatEnd(void* data, const XML_Char*)
{
	ExpatState& s = *static_cast<ExpatState*>(data);
	if (s.field != nullptr)
		SetFromBytes(*s.field, s.text.data(), s.text.size());
	if (s.flagTarget != nullptr)
		*s.flagTarget = s.text == "1" || s.text == "true";
	s.flagTarget = nullptr;
	s.field = nullptr;
}

// The line breaks and tabs between elements arrive here as well; with neither target set they are
// dropped. The text has no closing null, so its length must be used.
void XMLCALL ExpatText(void* data, const XML_Char* text, int length)
{
	ExpatState& s = *static_cast<ExpatState*>(data);
	if (s.field != nullptr || s.flagTarget != nullptr)
		s.text.append(text, static_cast<size_t>(length));
}

// Parses the whole document in one call, the last argument marking it as the final piece. Returns
// the number of records, or 0 on a parse error, which no caller takes for success: they expect 1
// or at least 1,000. The records stay in s after the parser is freed.
size_t ParseWithExpat(const std::string& bytes, ExpatState& s)
{
	XML_Parser parser = XML_ParserCreate(nullptr);
	XML_SetUserData(parser, &s);
	XML_SetElementHandler(parser, ExpatStart, ExpatEnd);
	XML_SetCharacterDataHandler(parser, ExpatText);
	const bool ok = XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), 1) == XML_STATUS_OK;
	XML_ParserFree(parser);
	return ok ? s.list.items.size() : 0;
}

void BM_expat_Callbacks(benchmark::State& state)
{
	const Corpus& corpus = CorpusOf(static_cast<size_t>(state.range(0)));
	{
		ExpatState s;
		if (ParseWithExpat(corpus.bytes, s) != corpus.count || !SameRecords(s.list, corpus.list)) {
			state.SkipWithError("parse failed");
			return;
		}
	}
	for (auto _ : state) {
		// A new state for each pass, because ExpatStart appends: with a reused one the second pass
		// over 1,000 records would count 2,000.
		ExpatState s;
		if (ParseWithExpat(corpus.bytes, s) != corpus.count)
			state.SkipWithError("parse failed");
	}
	Report(state, corpus.bytes.size(), corpus.count);
}

void BM_pugixml_Parse(benchmark::State& state)
{
	const Corpus& corpus = CorpusOf(static_cast<size_t>(state.range(0)));
	for (auto _ : state) {
		pugi::xml_document document;
		// load_buffer parses a copy of its own, so the corpus shared with the other rows is not
		// altered. That copy and the freeing of the tree are in the time.
		if (!document.load_buffer(corpus.bytes.data(), corpus.bytes.size()))
			state.SkipWithError("parse failed");
		benchmark::DoNotOptimize(document.first_child());
	}
	Report(state, corpus.bytes.size(), corpus.count);
}

// ---- The floor ----

void BM_memcpy(benchmark::State& state)
{
	const Corpus& corpus = CorpusOf(static_cast<size_t>(state.range(0)));
	std::unique_ptr<char[]> copy(new char[corpus.bytes.size()]);
	for (auto _ : state) {
		std::memcpy(copy.get(), corpus.bytes.data(), corpus.bytes.size());
		benchmark::ClobberMemory();
	}
	Report(state, corpus.bytes.size(), corpus.count);
}

void BM_fread(benchmark::State& state)
{
	const Corpus& corpus = CorpusOf(static_cast<size_t>(state.range(0)));
	std::unique_ptr<char[]> block(new char[61440]);
	for (auto _ : state) {
		std::FILE* file = std::fopen(LinuxPath(corpus.fileName).c_str(), "rb");
		size_t bytes = 0;
		size_t n;
		// Reads until a call returns nothing: a file of 150,000 bytes comes as 61,440, 61,440 and
		// 27,120, and the fourth call ends the loop.
		while ((n = std::fread(block.get(), 1, 61440, file)) > 0)
			bytes += n;
		std::fclose(file);
		if (bytes != corpus.bytes.size())
			state.SkipWithError("short read");
	}
	Report(state, corpus.bytes.size(), corpus.count);
}

// ---- 1 MB of "&" and "<" ----

struct Entities {
	Entities()
	{
		// The piece is 21 bytes long, so the loop stops at 49,933 pieces, 1,048,593 bytes. Six of
		// the 21 characters need escaping; as the standard named entities they add 21 bytes, which
		// doubles the piece.
		while (plain.size() < 1024 * 1024)
			plain += "a & b < c && d << e; ";
		record.texts[5] = plain.c_str();
		morvanix::String text;
		{
			morvanix::DataBufferOut out(text);
			morvanix::XMLWriter(&out).Write(&record, false, false, false, false);
		}
		// The document of the whole record, not just the long text, so the readers can fill a
		// record from it.
		escaped = text.CStr();
	}

	std::string plain;
	AnnotationRecord record;
	std::string escaped;
};

Entities& TheEntities()
{
	static Entities entities;
	return entities;
}

void BM_XMLWriter_Escape1MB(benchmark::State& state)
{
	Entities& entities = TheEntities();
	for (auto _ : state) {
		morvanix::MemoryBlock block;
		morvanix::DataBufferOut out(block);
		if (!morvanix::XMLWriter(&out).Write(&entities.record, false, false, false, false))
			state.SkipWithError("write failed");
	}
	// The rate counts the text before escaping, which is what the writer takes in. The Resolve
	// rows count the longer escaped document, so their figures are not on the same scale.
	state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * entities.plain.size()));
}

void BM_libxml2_Escape1MB(benchmark::State& state)
{
	Entities& entities = TheEntities();
	for (auto _ : state) {
		xmlBufferPtr buffer = xmlBufferCreate();
		xmlTextWriterPtr writer = xmlNewTextWriterMemory(buffer, 0);
		// A single element with the long text, where the XMLWriter row writes a whole record
		// around it; the long text outweighs the rest.
		xmlTextWriterWriteElement(writer, BAD_CAST "remark", BAD_CAST entities.plain.c_str());
		xmlFreeTextWriter(writer);
		xmlBufferFree(buffer);
	}
	state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * entities.plain.size()));
}

void BM_XMLReader_Resolve1MB(benchmark::State& state)
{
	Entities& entities = TheEntities();
	for (auto _ : state) {
		AnnotationRecord record;
		morvanix::DataBufferIn in(entities.escaped.data(), static_cast<Int32>(entities.escaped.size()), 0);
		// The comparison of the long text is inside the timing here, and also in the expat row
		// below.
		if (!morvanix::XMLReader(&in).Read(&record) || !(record.texts[5] == entities.record.texts[5]))
			state.SkipWithError("read failed");
	}
	state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * entities.escaped.size()));
}

void BM_expat_Resolve1MB(benchmark::State& state)
{
	Entities& entities = TheEntities();
	for (auto _ : state) {
		ExpatState s;
		// The count is tested first, so items[0] is looked at only when there is exactly one
		// record.
		if (ParseWithExpat(entities.escaped, s) != 1 || !(s.list.items[0]->texts[5] == entities.record.texts[5]))
			state.SkipWithError("parse failed");
	}
	state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * entities.escaped.size()));
}

// ---- About 10 MB declared in each encoding ----

struct DeclaredSet {
	const char* name;   // as declared
	const char* iconv;  // the encoding's name for iconv, and for libxml2 where it lacks the declared one
};

// A row's index is what the registration passes to both benchmarks, and its name becomes part of
// their names. "utf-16" is also recognised by this exact spelling in DeclaredCorpus. Two rows may
// share an iconv name, as "shift-jis" and "Shift_JIS" do; their documents then differ just in the
// declaration.
const DeclaredSet DeclaredSets[] = {
	{"utf-8", "UTF-8"},			{"utf-16", "UTF-16LE"},		  {"iso-2022-jp", "ISO-2022-JP"}, {"iso-8859-1", "ISO-8859-1"},
	{"iso-8859-2", "ISO-8859-2"}, {"iso-8859-3", "ISO-8859-3"}, {"iso-8859-4", "ISO-8859-4"},	  {"iso-8859-5", "ISO-8859-5"},
	{"iso-8859-6", "ISO-8859-6"}, {"iso-8859-7", "ISO-8859-7"}, {"iso-8859-8", "ISO-8859-8"},	  {"iso-8859-9", "ISO-8859-9"},
	{"iso-8859-10", "ISO-8859-10"}, {"iso-8859-11", "ISO-8859-11"}, {"iso-8859-13", "ISO-8859-13"},
	{"iso-8859-14", "ISO-8859-14"}, {"iso-8859-15", "ISO-8859-15"}, {"iso-8859-16", "ISO-8859-16"},
	{"windows-1250", "CP1250"},	{"windows-1251", "CP1251"},	  {"windows-1252", "CP1252"},	  {"windows-1253", "CP1253"},
	{"windows-1254", "CP1254"},	{"windows-1255", "CP1255"},	  {"windows-1256", "CP1256"},	  {"windows-1257", "CP1257"},
	{"windows-874", "CP874"},		{"tis-620", "TIS-620"},		  {"euc-jp", "EUC-JP"},			  {"shift-jis", "SHIFT_JIS"},
	{"windows-932", "CP932"},		{"big5", "BIG5"},			  {"Big5-hkscs", "BIG5-HKSCS"},	  {"windows-950", "CP950"},
	{"GB2312", "EUC-CN"},			{"windows-936", "CP936"},	  {"iso-2022-kr", "ISO-2022-KR"}, {"windows-949", "CP949"},
	{"Shift_JIS", "SHIFT_JIS"},	{"EUC-KR", "EUC-KR"},
};

// Encodes one code point in one, two or three bytes, so it must be below 0x10000. 0xE9 takes the
// middle branch: 0xC0 | 3 is 0xC3 and 0x80 | 0x29 is 0xA9.
void AppendUTF8(uint32_t cp, std::string& out)
{
	if (cp < 0x80) {
		out += static_cast<char>(cp);
	} else if (cp < 0x800) {
		out += static_cast<char>(0xC0 | (cp >> 6));
		out += static_cast<char>(0x80 | (cp & 0x3F));
	} else {
		out += static_cast<char>(0xE0 | (cp >> 12));
		out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
		out += static_cast<char>(0x80 | (cp & 0x3F));
	}
}

// text converted by iconv; false when some character has no place in the target.
bool Convert(const std::string& text, const char* from, const char* to, std::string& out)
{
	iconv_t cd = iconv_open(to, from);
	if (cd == reinterpret_cast<iconv_t>(-1))
		return false;
	// Room for the longest case here, a short text in an encoding with escape sequences: a
	// two-byte letter gets 24 bytes, while ISO-2022-JP may need 8 for it, three to switch in, two
	// for the letter and three to switch back. out is overwritten before the input is read, so it
	// must not be the same string as text.
	out.assign(text.size() * 4 + 16, '\0');
	char* in = const_cast<char*>(text.data());
	size_t inLeft = text.size();
	char* at = &out[0];
	size_t outLeft = out.size();
	// The second call, with no input, writes the sequence that takes a stateful encoding back to
	// its starting state; without it such a text would end in mid-shift. iconv also succeeds when
	// it replaced a character by a similar one, which is why LettersOf converts back and compares.
	const bool converted = iconv(cd, &in, &inLeft, &at, &outLeft) != static_cast<size_t>(-1) &&
						   iconv(cd, nullptr, nullptr, &at, &outLeft) != static_cast<size_t>(-1);
	iconv_close(cd);
	// Cuts off the unused end: with 24 bytes of room and 16 left over, 8 remain.
	out.resize(out.size() - outLeft);
	return converted;
}

// Letters past 7 bits (UTF-8) that the encoding carries and gives back as themselves.
std::vector<std::string> LettersOf(const char* encoding)
{
	// Both ends of a range are included, and all lie below 0x10000, as AppendUTF8 needs.
	const std::pair<uint32_t, uint32_t> ranges[] = {{0xC0, 0x17F},	 {0x391, 0x3C9},   {0x410, 0x44F}, {0x5D0, 0x5EA},
												   {0x621, 0x64A},	 {0xE01, 0xE2E},   {0x3041, 0x3093}, {0x4E00, 0x4FFF},
												   {0xAC00, 0xAD00}};
	std::vector<std::string> letters;
	for (const auto& range : ranges) {
		for (uint32_t cp = range.first; cp <= range.second; ++cp) {
			std::string letter, encoded, back;
			AppendUTF8(cp, letter);
			if (Convert(letter, "UTF-8", encoding, encoded) && Convert(encoded, encoding, "UTF-8", back) && back == letter)
				letters.push_back(letter);
		}
	}
	return letters;
}

// About 10 MB of annotation records whose texts hold letters of the encoding, written by the writer
// and declared and encoded in it (the declaration stays ASCII); the same bytes declared with
// iconv's name where libxml2 does not know the declared one.
struct DeclaredCorpus {
	explicit DeclaredCorpus(const DeclaredSet& set)
	{
		const std::vector<std::string> letters = LettersOf(set.iconv);
		// Picks letters by a fixed rule, so every run gets the same texts: with 100 letters,
		// word(2, 4) takes numbers 14, 27, 40 and 53. With no letters it gives an empty word, and
		// the remainder by zero is never reached.
		auto word = [&letters](size_t at, size_t length) {
			std::string w;
			for (size_t i = 0; i < length && !letters.empty(); ++i)
				w += letters[(at * 7 + i * 13) % letters.size()];
			return w;
		};
		for (size_t i = 0; i < Records; ++i) {
			auto* record = new AnnotationRecord();
			const std::string number = std::to_string(i);
			record->texts[0] = ("{3F2504E0-4F89-11D3-9A0C-" + std::string(12 - number.size(), '0') + number + "}").c_str();
			record->texts[1] = i % 2 == 0 ? "Label" : "Text";
			record->texts[2] = ("Annotations " + word(i, 4)).c_str();
			record->texts[3] = ("M. " + word(i + 1, 6)).c_str();
			record->texts[4] = ("Room " + number + " " + word(i + 2, 8)).c_str();
			record->texts[5] = ("Check the wall & the door <before> pouring: " + word(i + 3, 24)).c_str();
			record->texts[6] = "open";
			record->texts[7] = ("R-" + number).c_str();
			record->visible = i % 3 != 0;
			record->locked = i % 5 == 0;
			record->id = number.c_str();
			list.items.emplace_back(record);
		}
		morvanix::String text;
		{
			morvanix::DataBufferOut out(text);
			morvanix::XMLWriter(&out).Write(&list, true, true, true, false);
		}
		const std::string written = text.CStr();
		// Cuts off the writer's own declaration, so that one naming the set can take its place.
		const size_t declarationEnd = written.find("?>") + 2;
		const std::string declared = "<?xml version=\"1.0\" encoding=\"";
		const std::string rest = written.substr(declarationEnd);
		// In UTF-16 the declaration takes two bytes a character like the rest, so the whole
		// document is converted together. UTF-16LE in iconv writes no byte order mark, so it is
		// put in front by hand.
		if (std::string(set.name) == "utf-16") {
			std::string wide;
			ok = Convert(declared + "UTF-16\"?>" + rest, "UTF-8", set.iconv, wide);
			bytes = "\xFF\xFE" + wide;
			libxml2Bytes = bytes;
			return;
		}
		std::string encoded;
		ok = Convert(rest, "UTF-8", set.iconv, encoded);
		bytes = declared + set.name + "\"?>" + encoded;
		libxml2Bytes = bytes;
		// A trial parse, with messages off, to learn whether libxml2 takes the declared name. If
		// it gives no document, libxml2 gets the same encoded text under iconv's name, while
		// XMLReader keeps the declared one.
		xmlDocPtr doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
									  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
		if (doc == nullptr)
			libxml2Bytes = declared + set.iconv + "\"?>" + encoded;
		xmlFreeDoc(doc);
	}

	// Sets the size the benchmarks' names promise: 10 MB over 16,000 records is about 625 bytes
	// each. Changing the texts above shifts it.
	static constexpr size_t Records = 16000;
	AnnotationList list;
	std::string bytes;
	std::string libxml2Bytes;
	// Whether the conversion succeeded; the XMLReader row tests it before it reads anything.
	bool ok = false;
};

// One corpus at a time: both readers of a set run one after the other.
const DeclaredCorpus& DeclaredCorpusOf(size_t index)
{
	// Starts as a value no table index has, so the first call always builds.
	static size_t held = ~size_t(0);
	static std::unique_ptr<DeclaredCorpus> corpus;
	if (held != index) {
		// The old corpus goes before the new one is built, so two are never in memory together. A
		// reference from an earlier call is dead once another index is asked for.
		corpus.reset();
		corpus.reset(new DeclaredCorpus(DeclaredSets[index]));
		held = index;
	}
	return *corpus;
}

void BM_XMLReader_Declared10MB(benchmark::State& state, size_t index)
{
	const DeclaredCorpus& corpus = DeclaredCorpusOf(index);
	{
		AnnotationList list;
		morvanix::DataBufferIn in(corpus.bytes.data(), static_cast<Int32>(corpus.bytes.size()), 0);
		// Comparing with the records as they were before encoding shows that the declared name led
		// to the right decoding. The timed loop then checks just the reader's result.
		if (!corpus.ok || !morvanix::XMLReader(&in).Read(&list) || !SameRecords(list, corpus.list)) {
			state.SkipWithError("read failed");
			return;
		}
	}
	for (auto _ : state) {
		AnnotationList list;
		morvanix::DataBufferIn in(corpus.bytes.data(), static_cast<Int32>(corpus.bytes.size()), 0);
		if (!morvanix::XMLReader(&in).Read(&list))
			state.SkipWithError("read failed");
	}
	state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus.bytes.size()));
}

void BM_libxml2_Declared10MB(benchmark::State& state, size_t index)
{
	const DeclaredCorpus& corpus = DeclaredCorpusOf(index);
	for (auto _ : state) {
		// Builds the tree and frees it within the timing; nothing is bound to records, so this row
		// does less than the XMLReader row beside it.
		xmlDocPtr doc = xmlReadMemory(corpus.libxml2Bytes.data(), static_cast<int>(corpus.libxml2Bytes.size()), nullptr,
									  nullptr, XML_PARSE_NONET);
		if (doc == nullptr)
			state.SkipWithError("parse failed");
		xmlFreeDoc(doc);
	}
	state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus.libxml2Bytes.size()));
}

// Runs while the program's statics are initialised, so the rows exist before main starts. The two
// readers of a set are registered one after the other, which lets them share the one corpus
// DeclaredCorpusOf holds; grouped by reader instead, every corpus would be built twice.
const bool DeclaredRegistered = [] {
	for (size_t i = 0; i < sizeof DeclaredSets / sizeof DeclaredSets[0]; ++i) {
		const std::string set = DeclaredSets[i].name;
		benchmark::RegisterBenchmark(("BM_XMLReader_Declared10MB/" + set).c_str(), BM_XMLReader_Declared10MB, i)
			->Unit(benchmark::kMillisecond);
		benchmark::RegisterBenchmark(("BM_libxml2_Declared10MB/" + set).c_str(), BM_libxml2_Declared10MB, i)
			->Unit(benchmark::kMillisecond);
	}
	return true;
}();

// Goes straight after BENCHMARK(...), hence the leading arrow, and has no semicolon, so that a
// further call such as Complexity() can follow. Each size reaches the benchmark as state.range(0).
#define ZEL_XML_SIZES ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)

BENCHMARK(BM_XMLWriter_MemoryBlock) ZEL_XML_SIZES;
BENCHMARK(BM_XMLWriter_File) ZEL_XML_SIZES;
BENCHMARK(BM_libxml2_TextWriter) ZEL_XML_SIZES;
// The growth of reading: Google Benchmark fits the order over the three sizes.
BENCHMARK(BM_XMLReader_MemoryBlock) ZEL_XML_SIZES->Complexity();
BENCHMARK(BM_XMLReader_File) ZEL_XML_SIZES;
BENCHMARK(BM_expat_Callbacks) ZEL_XML_SIZES;
BENCHMARK(BM_pugixml_Parse) ZEL_XML_SIZES;
BENCHMARK(BM_memcpy) ZEL_XML_SIZES;
BENCHMARK(BM_fread) ZEL_XML_SIZES;
// No Arg for these four: they work on the one fixed text of TheEntities and do not read
// state.range.
BENCHMARK(BM_XMLWriter_Escape1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_libxml2_Escape1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XMLReader_Resolve1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_expat_Resolve1MB)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
