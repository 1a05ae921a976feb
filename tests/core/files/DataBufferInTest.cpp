/*
 * Checks a buffered reader of encoded text against strings, memory blocks, plain byte ranges and
 * files. Sources puts the same bytes behind each of the four, so one set of expectations holds for
 * them all. Small inputs fix the rules for stops, broken characters, lines, columns and skipping;
 * larger files test loading in pieces, shrinking and sizes past 4 GiB. At the end a second, simple
 * reader runs beside the real one over random documents, and the two must agree after every call.
 * The fixture owns the data, because the buffers go on reading from it after they are built.
 */
#include "tests/core/files/DataBufferFixture.h"

#include "framework/core/files/DataBufferIn.h"
#include "framework/core/files/DataFile.h"
#include "framework/core/memory/MemoryBlock.h"
#include "framework/core/text/String.h"
#include "platform/gsroot/CH.h"
#include "tests/core/files/SparseFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <memory>
#include <string>
#include <unistd.h>

namespace {
namespace data_buffer_in_test {

using morvanix::DataBufferIn;
using morvanix::DataFile;
using morvanix::MemoryBlock;
using morvanix::String;

namespace {

class DataBufferInTest : public DataBufferFixture {
protected:
	// The same bytes behind every kind of source, each kept alive for the test.
	struct Source {
		const char* kind;
		std::unique_ptr<DataBufferIn> buffer;
	};

	// Builds four readers over the same bytes; the data behind them goes into the members below,
	// so the returned buffers stay usable after the call. The String is built from c_str(), which
	// ends at the first zero byte, so bytes passed here must hold none if the sources are to
	// agree.
	std::vector<Source> Sources(const std::string& bytes, Int32 encoding = CHUTF8Code)
	{
		std::vector<Source> sources;
		texts.emplace_back(new String(bytes.c_str()));
		sources.push_back({"String", std::make_unique<DataBufferIn>(*texts.back(), encoding)});
		blocks.emplace_back(new MemoryBlock(bytes.data(), static_cast<GSSize>(bytes.size())));
		sources.push_back({"MemoryBlock", std::make_unique<DataBufferIn>(*blocks.back(), encoding)});
		// The copy sits in its own heap object: if ranges held plain strings, a growing vector
		// would move short ones and the pointer from data() would dangle.
		ranges.emplace_back(new std::string(bytes));
		sources.push_back({"bytes", std::make_unique<DataBufferIn>(ranges.back()->data(), static_cast<Int32>(bytes.size()), encoding)});
		sources.push_back({"file", std::make_unique<DataBufferIn>(OpenFile(bytes), encoding)});
		return sources;
	}

	// The file is named after the number of files held, so the first is in0.txt, and after
	// files.clear() the next one is in0.txt again and overwrites it. The returned pointer belongs
	// to files and ends with it.
	DataFile* OpenFile(const std::string& bytes)
	{
		const std::string name = "in" + std::to_string(files.size()) + ".txt";
		WriteFile(name, bytes);
		files.emplace_back(new DataFile(String(WindowsPath(name).c_str()), DataFile::ReadWriteMode, false));
		EXPECT_TRUE(files.back()->IsValid());
		return files.back().get();
	}

	static std::string Next(DataBufferIn& in)
	{
		char c = 0;
		return in.ReadChar(c) ? std::string(1, c) : std::string("(none)");
	}

	// The buffers go before their sources.
	void TearDown() override
	{
		// The base class expects that no file is open, so the files must be closed before its
		// TearDown runs.
		files.clear();
		DataBufferFixture::TearDown();
	}

	std::vector<std::unique_ptr<std::string>> ranges;
	std::vector<std::unique_ptr<String>> texts;
	std::vector<std::unique_ptr<MemoryBlock>> blocks;
	std::vector<std::unique_ptr<DataFile>> files;
};

// Peek shows the loaded bytes without reading them and loads more when none are left; with Skip
// it takes every byte of every kind of source, a file larger than the buffer too, and then shows
// nothing.
TEST_F(DataBufferInTest, PeekAndSkipTakeEveryByte)
{
	std::string bytes;
	for (int i = 0; bytes.size() < 3 * DataBufferIn::BufferSize; ++i)
		bytes += "line " + std::to_string(i) + " caf\xC3\xA9\n";
	for (Source& source : Sources(bytes)) {
		DataBufferIn& in = *source.buffer;
		Int32 available = 0;
		const char* first = in.Peek(available);
		ASSERT_GT(available, 0) << source.kind;
		EXPECT_EQ(first, in.Peek(available)) << source.kind << ": peeking reads nothing";
		std::string taken;
		for (const char* p = first; available > 0; p = in.Peek(available)) {
			// Small steps take a loaded piece bit by bit, so Peek must return the rest of it. Skip
			// counts bytes, so a step may end inside a character.
			const Int32 step = available < 1000 ? available : 1000;
			taken.append(p, static_cast<size_t>(step));
			in.Skip(step);
		}
		EXPECT_TRUE(taken == bytes) << source.kind;
		EXPECT_EQ(nullptr, in.Peek(available)) << source.kind;
		EXPECT_EQ(0, available) << source.kind;
		EXPECT_TRUE(in.IsGood()) << source.kind;
	}
}

TEST_F(DataBufferInTest, ReadUntilStopsBeforeTheStopCharacter)
{
	for (Source& source : Sources("abc<d")) {
		SCOPED_TRACE(source.kind);
		String out;
		// The last two arguments are consumeStop and includeStop, as in ReferenceReader below.
		// With both false the "<" is neither copied nor taken, so Next still reads it.
		EXPECT_EQ(DataBufferIn::StopFound, source.buffer->ReadUntil("<", &out, false, false));
		EXPECT_EQ(String("abc"), out);
		EXPECT_EQ("<", Next(*source.buffer));
	}
	for (Source& source : Sources("abc<d")) {
		SCOPED_TRACE(source.kind);
		String out;
		EXPECT_EQ(DataBufferIn::StopFound, source.buffer->ReadUntil("<", &out, true, false));
		EXPECT_EQ(String("abc"), out);
		EXPECT_EQ("d", Next(*source.buffer));
	}
	for (Source& source : Sources("abc<d")) {
		SCOPED_TRACE(source.kind);
		String out("x");
		EXPECT_EQ(DataBufferIn::StopFound, source.buffer->ReadUntil("<", &out, true, true));
		EXPECT_EQ(String("xabc<"), out);  // appended to what out held
		EXPECT_EQ(DataBufferIn::EndOfData, source.buffer->ReadUntil("<", nullptr, true, true));
		EXPECT_EQ("(none)", Next(*source.buffer));
	}
}

TEST_F(DataBufferInTest, ReadUntilWithoutStopReadsToTheEnd)
{
	for (Source& source : Sources("ab")) {
		SCOPED_TRACE(source.kind);
		String out;
		EXPECT_EQ(DataBufferIn::EndOfData, source.buffer->ReadUntil("<", &out, false, false));
		EXPECT_EQ(String("ab"), out);
		EXPECT_NE(0, source.buffer->GetState() & DataBufferIn::StateEnd);
		EXPECT_TRUE(source.buffer->IsGood());
		EXPECT_EQ(DataBufferIn::EndOfData, source.buffer->ReadUntil("<", &out, false, false));
	}
	for (Source& source : Sources("")) {
		SCOPED_TRACE(source.kind);
		String out;
		EXPECT_EQ(DataBufferIn::EndOfData, source.buffer->ReadUntil("<", &out, false, false));
		EXPECT_TRUE(out.IsEmpty());
	}
}

TEST_F(DataBufferInTest, ShortDocumentsAndLastTagsAreReadWhole)
{
	// Fewer than six bytes wait from the start, and the last ">" is the last byte.
	for (Source& source : Sources("<a/>")) {
		SCOPED_TRACE(source.kind);
		String body;
		EXPECT_EQ(DataBufferIn::StopFound, source.buffer->ReadUntil("<", nullptr, true, false));
		EXPECT_EQ(DataBufferIn::StopFound, source.buffer->ReadUntil(">", &body, true, false));
		EXPECT_EQ(String("a/"), body);
		EXPECT_EQ(DataBufferIn::EndOfData, source.buffer->ReadUntil("<", nullptr, true, false));
	}
}

TEST_F(DataBufferInTest, InvalidAndCutCharactersFail)
{
	// readBefore is what out must hold when the read fails: the whole characters before the bad
	// one. For "a\xC3(<" that is "a"; the failure comes at the lead byte, before the stop behind
	// it is reached.
	const struct {
		const char* bytes;
		const char* readBefore;
	} cases[] = {
		{"ab\xE2\x82", "ab"},           // a euro sign cut after two of its three bytes
		{"ab\xE2", "ab"},               // cut after one
		{"abcdefgh\xE2\x82", "abcdefgh"},  // the same behind more than a refill's distance
		{"a\xFF<", "a"},                // no character starts with 0xFF
		{"a\xC3(<", "a"},               // a lead byte without its continuation
	};
	for (const auto& c : cases) {
		for (Source& source : Sources(c.bytes)) {
			SCOPED_TRACE(std::string(source.kind) + " " + c.readBefore);
			String out;
			EXPECT_EQ(DataBufferIn::ReadFailed, source.buffer->ReadUntil("<", &out, false, false));
			EXPECT_EQ(String(c.readBefore), out);
		}
	}
	// A zero byte in the data is no character either.
	const std::string withZero("a\0b<", 4);
	DataBufferIn in(withZero.data(), 4, CHUTF8Code);
	EXPECT_EQ(DataBufferIn::ReadFailed, in.ReadUntil("<", nullptr, false, false));
}

TEST_F(DataBufferInTest, MultiByteCharactersAndStops)
{
	for (Source& source : Sources("caf\xC3\xA9 \xE2\x82\xAC 5<")) {
		SCOPED_TRACE(source.kind);
		String out;
		// The three bytes of the euro sign are one stop character, while "<>" names two, either of
		// which ends the read. The second call appends " 5" to the space already there, hence the
		// two spaces in a row.
		EXPECT_EQ(DataBufferIn::StopFound, source.buffer->ReadUntil("\xE2\x82\xAC", &out, true, false));
		EXPECT_EQ(String("caf\xC3\xA9 "), out);
		EXPECT_EQ(DataBufferIn::StopFound, source.buffer->ReadUntil("<>", &out, false, false));
		EXPECT_EQ(String("caf\xC3\xA9  5"), out);
	}
	// Under a double-byte code page a lead byte cut by the end fails too.
	DataBufferIn cut("a\x95", 2, 32);
	EXPECT_EQ(DataBufferIn::ReadFailed, cut.ReadUntil("<", nullptr, false, false));
	DataBufferIn whole("a\x95\x5C<", 4, 32);
	String out;
	EXPECT_EQ(DataBufferIn::StopFound, whole.ReadUntil("<", &out, false, false));
	EXPECT_EQ(String("a\x95\x5C"), out);
}

TEST_F(DataBufferInTest, Utf16StopTextEndsAtAZeroUnit)
{
	// U+0100 holds a zero byte: it is a stop character of its own, not the end of the stop text.
	const char16_t data[] = {u'a', 0x0100, u'b'};
	// In little-endian memory U+0100 is the bytes 00 01, so a search for the end of this text must
	// look at whole 16-bit units; only the zero unit at the end closes it.
	const char16_t stops[] = {u'<', 0x0100, 0};
	DataBufferIn in(reinterpret_cast<const char*>(data), static_cast<Int32>(sizeof data), CHUTF16Code);
	EXPECT_EQ(DataBufferIn::StopFound, in.ReadUntil(reinterpret_cast<const char*>(stops), nullptr, true, false));
	EXPECT_EQ(2, in.GetColumn());
	char c = 0;
	ASSERT_TRUE(in.ReadChar(c));
	EXPECT_EQ('b', c);
}

TEST_F(DataBufferInTest, LinesAfterLineEnds)
{
	const struct {
		const char* text;
		Int32 line;
	} cases[] = {
		{"a\r\nb", 2}, {"a\n\nb", 3}, {"a\r\n\nb", 3}, {"a\rb", 2}, {"a\r\rb", 3}, {"ab", 1}, {"a\n\r\nb", 3},
	};
	for (const auto& c : cases) {
		for (Source& source : Sources(c.text)) {
			SCOPED_TRACE(std::string(source.kind) + " " + std::to_string(c.line));
			EXPECT_EQ(1, source.buffer->GetLine());
			EXPECT_EQ(DataBufferIn::EndOfData, source.buffer->ReadUntil("<", nullptr, false, false));
			EXPECT_EQ(c.line, source.buffer->GetLine());
		}
	}
	// Columns count the characters of the current line, the euro sign as one.
	DataBufferIn in("ab\n\xE2\x82\xAC" "c", 7, CHUTF8Code);
	in.ReadUntil("", nullptr, false, false);
	EXPECT_EQ(2, in.GetLine());
	EXPECT_EQ(3, in.GetColumn());
}

TEST_F(DataBufferInTest, LargeFileLoadsInTwoPieces)
{
	std::string document;
	for (int i = 0; document.size() < 100000; ++i)
		document += "<item n=\"" + std::to_string(i) + "\">text</item>\n";
	document.resize(100000);

	DataBufferIn in(OpenFile(document), CHUTF8Code);
	ASSERT_TRUE(in.Refill());
	EXPECT_EQ(61440, in.GetWaiting());
	// Three of the 61440 loaded bytes stay unread. The next load brings the other 100000 - 61440 =
	// 38560 bytes, so 38563 wait.
	in.Skip(61440 - 3);
	ASSERT_TRUE(in.Refill());
	EXPECT_EQ(38560 + 3, in.GetWaiting());  // the unread tail is kept in front
	// The whole file is loaded by now, yet the end is not reported while bytes wait; StateEnd
	// comes with the refill that finds nothing more, and that Refill still answers true.
	EXPECT_EQ(0, in.GetState());
	in.Skip(38563);
	ASSERT_TRUE(in.Refill());
	EXPECT_EQ(0, in.GetWaiting());
	EXPECT_NE(0, in.GetState() & DataBufferIn::StateEnd);

	DataBufferIn again(files.back().get(), CHUTF8Code);
	files.back()->SetPosition(0);
	String copy;
	EXPECT_EQ(DataBufferIn::EndOfData, again.ReadUntil("\x01", &copy, false, false));
	EXPECT_EQ(document, std::string(copy.CStr()));
}

TEST_F(DataBufferInTest, CharacterOnTheLoadBoundaryArrivesWhole)
{
	// The euro sign starts from eight bytes before the end of a full buffer to one byte after it.
	// With a start at BufferSize - 1, its first byte is the last of a full buffer and the other
	// two lie behind it.
	for (int start = DataBufferIn::BufferSize - 8; start <= DataBufferIn::BufferSize + 1; ++start) {
		SCOPED_TRACE(start);
		const std::string document = std::string(static_cast<size_t>(start), 'a') + "\xE2\x82\xAC" + "b<c";
		DataBufferIn in(OpenFile(document), CHUTF8Code);
		String out;
		EXPECT_EQ(DataBufferIn::StopFound, in.ReadUntil("<", &out, true, false));
		EXPECT_EQ(document.substr(0, document.size() - 2), std::string(out.CStr()));
		EXPECT_EQ("c", Next(in));
		files.clear();
	}
}

TEST_F(DataBufferInTest, FileThatShrinksAfterOpeningEndsTheData)
{
	DataBufferIn in(OpenFile(std::string(100, 'x')), CHUTF8Code);
	// The cut comes after the buffer was opened and before its first read, so a size taken at
	// opening would be 90 bytes too large. The missing bytes count as the end and not as an error.
	ASSERT_EQ(0, truncate(LinuxPath("in0.txt").c_str(), 10));
	String out;
	EXPECT_EQ(DataBufferIn::EndOfData, in.ReadUntil("<", &out, false, false));
	EXPECT_EQ(String(std::string(10, 'x').c_str()), out);
	EXPECT_TRUE(in.IsGood());
}

TEST_F(DataBufferInTest, AFileOfFourGiBAndMoreIsReadToItsEnd)
{
	// TAIL fills the last four bytes and so starts at offset 4 GiB exactly, which is 0 in 32 bits;
	// a reader with 32-bit positions would give HEAD again there.
	const std::uint64_t size = filetest::FourGiB + 4;
	ASSERT_TRUE(filetest::MakeSparseFile(LinuxPath("large.bin"), size, "HEAD", "TAIL"));
	{
		DataFile file(String(WindowsPath("large.bin").c_str()), DataFile::ReadWriteMode, false);
		DataBufferIn in(&file);
		std::string read(4, '\0');
		for (char& c : read)
			EXPECT_TRUE(in.ReadChar(c));
		EXPECT_EQ("HEAD", read);
		// Over the zeros in steps a 32-bit count can take.
		std::uint64_t left = filetest::FourGiB - 4;
		while (left > 0) {
			// A step is at most 1 GiB, which fits an Int32. Four steps cover the 4 GiB - 4 bytes:
			// three full ones and one that is four bytes shorter.
			const Int32 step = static_cast<Int32>(std::min<std::uint64_t>(left, 0x40000000));
			in.Skip(step);
			left -= static_cast<std::uint64_t>(step);
		}
		for (char& c : read)
			EXPECT_TRUE(in.ReadChar(c));
		EXPECT_EQ("TAIL", read);
		char c = 0;
		EXPECT_FALSE(in.ReadChar(c));
		EXPECT_TRUE(in.IsGood());
	}
	std::remove(LinuxPath("large.bin").c_str());

	// A file that cannot be measured is a failed read, not an empty one.
	DataFile missing(String(WindowsPath("missing.bin").c_str()), DataFile::ReadWriteMode, false);
	DataBufferIn in(&missing);
	char c = 0;
	EXPECT_FALSE(in.ReadChar(c));
	EXPECT_FALSE(in.IsGood());
}

TEST_F(DataBufferInTest, SkipAndReadChar)
{
	for (Source& source : Sources("0123456789")) {
		SCOPED_TRACE(source.kind);
		source.buffer->Skip(3);
		EXPECT_EQ("3", Next(*source.buffer));
		source.buffer->Skip(0);
		// Zero and negative counts must not move the place: after the 3 the next byte is still the
		// 4. Skip(5) then takes 5 to 9 and lands exactly on the end, and Skip(100) starts from
		// there.
		source.buffer->Skip(-4);
		EXPECT_EQ("4", Next(*source.buffer));
		source.buffer->Skip(5);
		EXPECT_EQ("(none)", Next(*source.buffer));
		source.buffer->Skip(100);
		EXPECT_NE(0, source.buffer->GetState() & DataBufferIn::StateEnd);
		EXPECT_EQ("(none)", Next(*source.buffer));
	}
	// Skipping inside a file beyond what was loaded.
	const std::string document = std::string(70000, 'a') + "b" + std::string(9, 'c');
	DataBufferIn in(OpenFile(document), CHUTF8Code);
	EXPECT_EQ("a", Next(in));
	in.Skip(69999);
	EXPECT_EQ("b", Next(in));
	in.Skip(100);
	EXPECT_NE(0, in.GetState() & DataBufferIn::StateEnd);
	EXPECT_EQ("(none)", Next(in));
}

TEST_F(DataBufferInTest, ReopeningStartsAfresh)
{
	DataBufferIn in;
	EXPECT_EQ(DataBufferIn::EndOfData, in.ReadUntil("<", nullptr, false, false));
	const String text("x\ny<");
	in.Open(text, CHUTF8Code);
	EXPECT_EQ(0, in.GetState());
	EXPECT_EQ(DataBufferIn::StopFound, in.ReadUntil("<", nullptr, false, false));
	EXPECT_EQ(2, in.GetLine());
	in.Open(OpenFile("z"), 0);
	EXPECT_EQ(1, in.GetLine());
	EXPECT_EQ("z", Next(in));
	in.Open(static_cast<DataFile*>(nullptr), 0);
	EXPECT_EQ("(none)", Next(in));
	EXPECT_EQ(NoError, in.GetError());
}

// The reader of the buffer's rules, one character at a time over the whole data: measure the
// character (cut ones show as running past the end), compare it with the stop characters, count
// lines and columns.
struct ReferenceReader {
	std::string data;
	Int32 encoding = CHUTF8Code;
	size_t position = 0;
	Int32 line = 1;
	Int32 column = 0;
	bool afterCR = false;

	// Gives the byte length of the character at a place before the end of data, or 0 where reading
	// must fail: at a zero byte, where CHCharBytes finds no character, and where its length passes
	// the end. The padding with 0xFF gives CHCharBytes fixed bytes to look at behind the data. For
	// E2 82 at the end only two bytes are available, so a length of 3 gives 0.
	Int32 Measure(size_t at) const
	{
		char padded[16];
		std::memset(padded, 0xFF, sizeof padded);
		const size_t available = data.size() - at;
		std::memcpy(padded, data.data() + at, std::min(available, size_t(8)));
		const Int32 n = data[at] == 0 ? 0 : CHCharBytes(padded, encoding);
		return n > 0 && static_cast<size_t>(n) <= available ? n : 0;
	}

	Int32 ReadUntil(const std::string& stopText, std::string* out, bool consumeStop, bool includeStop)
	{
		std::vector<std::string> stops;
		for (size_t i = 0; i < stopText.size();) {
			const Int32 n = CHCharBytes(stopText.c_str() + i, encoding);
			const size_t step = n > 0 ? static_cast<size_t>(n) : 1;
			stops.push_back(stopText.substr(i, step));
			i += step;
		}
		for (;;) {
			if (position >= data.size())
				return DataBufferIn::EndOfData;
			const Int32 n = Measure(position);
			if (n == 0)
				return DataBufferIn::ReadFailed;
			const std::string character = data.substr(position, static_cast<size_t>(n));
			const bool isStop = std::find(stops.begin(), stops.end(), character) != stops.end();
			if (out != nullptr && (!isStop || includeStop))
				*out += character;
			// This return comes before the counting, so a stop left in the data changes neither
			// line nor column.
			if (isStop && !consumeStop)
				return DataBufferIn::StopFound;
			if (character == "\r") {
				++line;
				column = 0;
				afterCR = true;
			} else if (character == "\n") {
				// afterCR is a member, so a CR consumed as a stop in one call still joins the LF
				// read in the next into one line end.
				if (!afterCR) {
					++line;
					column = 0;
				}
				afterCR = false;
			} else {
				afterCR = false;
			}
			++column;
			position += static_cast<size_t>(n);
			if (isStop)
				return DataBufferIn::StopFound;
		}
	}
};

// Joins up to pieceCount random pieces; one that is left out is not replaced. With invalidBytes
// about nine in ten of the four broken pieces are left out, without it all of them, so the
// document then has only whole characters.
std::string RandomDocument(std::mt19937& engine, size_t pieceCount, bool invalidBytes)
{
	static const std::vector<std::string> pieces = {
		"a", "b", "<", ">", "&", " ", "\r", "\n", "\r\n", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xC3",
		"\x80", "\xFF", "\xE2\x82", "abcdefghijklmnopqrstuvwxyz0123456789", "<item id=\"7\">text</item>\n"};
	std::uniform_int_distribution<size_t> pick(0, pieces.size() - 1);
	std::uniform_int_distribution<int> coin(0, 99);
	std::string document;
	for (size_t i = 0; i < pieceCount; ++i) {
		const std::string& piece = pieces[pick(engine)];
		// Bytes that end the reading are rare, so that most documents are read far.
		if ((!invalidBytes || coin(engine) < 90) &&
			(piece == "\xC3" || piece == "\x80" || piece == "\xFF" || piece == "\xE2\x82"))
			continue;
		document += piece;
	}
	return document;
}

// Reads the document to its end (or first failure) through buffer and reference alike, with
// random stops and flags; the texts, answers, lines, columns and what waits agree at every call.
void ReadAlike(DataBufferIn& in, ReferenceReader& reference, std::mt19937& engine, bool inMemory,
			   const std::string& context)
{
	static const std::vector<std::string> stopTexts = {"\n", "<", "<&", "\xC3\xA9", "\r\n", "<\xE2\x82\xAC>", "x", ""};
	std::uniform_int_distribution<size_t> pickStop(0, stopTexts.size() - 1);
	std::uniform_int_distribution<int> coin(0, 3);
	// A stop that is not consumed leaves the place as it is, so a call need not get on; the fixed
	// count keeps the loop finite.
	for (int call = 0; call < 100000; ++call) {
		const std::string& stops = stopTexts[pickStop(engine)];
		const bool consume = coin(engine) != 0;
		const bool include = coin(engine) == 0;
		const bool keep = coin(engine) != 0;
		String text("prefix");
		std::string expected = "prefix";
		const Int32 got = in.ReadUntil(stops.c_str(), keep ? &text : nullptr, consume, include);
		const Int32 want = reference.ReadUntil(stops, keep ? &expected : nullptr, consume, include);
		const std::string where = context + " call " + std::to_string(call) + " stops '" + stops + "'";
		ASSERT_EQ(got, want) << where;
		ASSERT_EQ(std::string(text.CStr()), expected) << where;
		ASSERT_EQ(in.GetLine(), reference.line) << where;
		ASSERT_EQ(in.GetColumn(), reference.column) << where;
		if (inMemory) {
			// In memory all unread bytes wait at once; of a file only the loaded part does, so
			// there the count cannot be compared.
			ASSERT_EQ(static_cast<size_t>(in.GetWaiting()), reference.data.size() - reference.position) << where;
		}
		if (got != DataBufferIn::StopFound)
			return;
	}
}

TEST_F(DataBufferInTest, LineReadsAgreeWithAReferenceOnRandomDocuments)
{
	std::mt19937 engine(162);
	for (int round = 0; round < 3000; ++round) {
		const std::string document = RandomDocument(engine, std::uniform_int_distribution<size_t>(0, 120)(engine), true);
		ReferenceReader reference;
		reference.data = document;
		DataBufferIn in(document.data(), static_cast<Int32>(document.size()), CHUTF8Code);
		ReadAlike(in, reference, engine, true, "round " + std::to_string(round));
		// An ASSERT in ReadAlike only leaves that function, so the test has to ask for the failure
		// itself to stop.
		if (HasFatalFailure())
			return;
	}
	// Files long enough to be loaded in pieces, characters and stops across the load boundaries,
	// read to their end.
	for (int round = 0; round < 12; ++round) {
		std::string document;
		while (document.size() < 70000 + static_cast<size_t>(round) * 3000)
			document += RandomDocument(engine, 200, false);
		ReferenceReader reference;
		reference.data = document;
		DataBufferIn in(OpenFile(document), CHUTF8Code);
		ReadAlike(in, reference, engine, false, "file round " + std::to_string(round));
		if (HasFatalFailure())
			return;
		// Agreement alone would also hold if both readers stopped early; this shows that the valid
		// document was read to its last byte.
		EXPECT_EQ(reference.position, document.size());
		files.clear();
	}
}

} // namespace

}  // namespace data_buffer_in_test
}  // namespace
