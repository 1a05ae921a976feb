/*
 * Turns the text form of a project into the contents of a HostStore and back. Reading runs in
 * stages: SplitStatements cuts the text into tokenized statements with their indents, and Reader
 * applies them in order, using a stack of open statements to decide which parent an indented line
 * belongs to. Writing walks the store and puts out lines that the same readers take back, by field
 * name where a value survives the round trip and as hex bytes where it does not. Both directions
 * share the flattened field tables and the store's map of GUID names. Failures travel as FileError
 * and are caught in the public functions, which hand back an error text.
 */
#include "sim/host/project/ProjectFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>
#include <utility>

#include "platform/api/DatabaseInfoRecord.h"
#include "platform/api/DrawingRecords.h"
#include "platform/api/FieldTable.h"
#include "platform/api/MemoRecords.h"
#include "platform/api/QuantityRecords.h"
#include "platform/api/TextRecords.h"
#include "sim/host/project/AttributeStatements.h"
#include "sim/host/project/CurtainWallStatements.h"
#include "sim/host/project/ElementKinds.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/project/LibraryStatements.h"
#include "sim/host/project/IFCStatements.h"
#include "sim/host/project/DraftingStatements.h"
#include "sim/host/project/Model3DStatements.h"
#include "sim/host/project/PolygonStatements.h"
#include "sim/host/project/RoofStatements.h"
#include "sim/host/project/WallStatements.h"
#include "sim/host/session/SimHost.h"
#include "sim/host/project/ProjectWords.h"

namespace sim {

namespace {

// A reader's failure; the line is added where it is caught.
struct FileError : std::runtime_error {
	using std::runtime_error::runtime_error;
};

// Parsing helpers report trouble by throwing, so no caller has to pass a status along. Because the
// function does not return, functions such as Names::Parse may end in a call to it without a
// return value. SplitStatements and Reader::Read catch the error and throw it again with the line
// number in front.
[[noreturn]] void Fail(const std::string& why)
{
	throw FileError(why);
}

// Turns the three-argument converter's false answer into a FileError. The call inside must stay
// qualified with the namespace: an unqualified name would find this one-argument function first
// and stop looking.
std::string FromHex(const std::string& text)
{
	std::string bytes, why;
	if (!sim::FromHex(text, bytes, why))
		Fail(why);
	return bytes;
}

// ---- database keywords ----

struct DatabaseWord {
	const char* word;
	Int32 type;
};
// Used in both directions: the writer looks up the word for a type, the reader the type for a
// word. A type without an entry here is written as "database N", so a new entry changes how such
// databases are written while the numbered form still reads.
const DatabaseWord databaseWords[] = {
	{"plan", DatabaseTypePlan},         {"section", DatabaseTypeSection},
	{"detail", DatabaseTypeDetail},     {"model", DatabaseType3DModel},
	{"layout", DatabaseTypeLayout},     {"master", DatabaseTypeMasterLayout},
	{"elevation", DatabaseTypeElevation}, {"interior", DatabaseTypeInteriorElevation},
	{"worksheet", DatabaseTypeWorksheet}, {"document3d", DatabaseTypeDocument3D},
};

// Null tells WriteProjectFile that the type has no word and must be written with its number.
const char* DatabaseWordOf(Int32 type)
{
	for (const DatabaseWord& entry : databaseWords) {
		if (entry.type == type)
			return entry.word;
	}
	return nullptr;
}

// The plan and the 3D model are held under index 0 and id 0, so their lines carry no "index,id".
// Reader::Database, ParseDatabase and WriteProjectFile all ask this function. If one of them
// decided differently, an id would be read as a key or a key as an id.
bool IsIdLess(Int32 type)
{
	return type == DatabaseTypePlan || type == DatabaseType3DModel;
}

// ---- text ----

std::u16string FromUtf8(const std::string& text)
{
	// Decodes one character per round: the lead byte gives the number of following bytes, and each
	// of those adds six bits. For example C3 A9 gives 0x03, then 0x03 << 6 | 0x29, which is 0xE9.
	// A bad lead byte, a bad following byte or a text that ends in the middle of a character
	// fails, and ContentBytes and ShownContent use that failure as their check for UTF-8.
	std::u16string out;
	for (std::size_t i = 0; i < text.size();) {
		const unsigned char c = static_cast<unsigned char>(text[i]);
		UInt32 code = 0;
		std::size_t extra = 0;
		if (c < 0x80)
			code = c;
		else if ((c & 0xE0) == 0xC0)
			code = c & 0x1F, extra = 1;
		else if ((c & 0xF0) == 0xE0)
			code = c & 0x0F, extra = 2;
		else if ((c & 0xF8) == 0xF0)
			code = c & 0x07, extra = 3;
		else
			Fail("text is not UTF-8");
		for (std::size_t k = 1; k <= extra; ++k) {
			if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
				Fail("text is not UTF-8");
			code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
		}
		i += extra + 1;
		// Codes above 16 bits become a surrogate pair. 0x1F600 less 0x10000 is 0xF600; its upper
		// part 0x3D gives D83D and its lower ten bits 0x200 give DE00.
		if (code >= 0x10000) {
			code -= 0x10000;
			out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
			out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
		} else {
			out.push_back(static_cast<char16_t>(code));
		}
	}
	return out;
}

std::string ToUtf8(const std::u16string& text)
{
	// Reverse of FromUtf8. A surrogate without its partner is not joined with its neighbour but
	// goes out as three bytes like another 16-bit unit, and FromUtf8 turns these three bytes back
	// into the same unit.
	std::string out;
	for (std::size_t i = 0; i < text.size(); ++i) {
		UInt32 code = text[i];
		if (code >= 0xD800 && code < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
			// Joins the pair again: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200, which is
			// 0x1F600. The index moves on by one more because the second unit is used up here.
			code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
			++i;
		}
		if (code < 0x80) {
			out.push_back(static_cast<char>(code));
		} else if (code < 0x800) {
			out.push_back(static_cast<char>(0xC0 | (code >> 6)));
			out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
		} else if (code < 0x10000) {
			out.push_back(static_cast<char>(0xE0 | (code >> 12)));
			out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
			out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
		} else {
			out.push_back(static_cast<char>(0xF0 | (code >> 18)));
			out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
			out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
			out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
		}
	}
	return out;
}

// ---- numbers ----

long long ParseInteger(const std::string& text, long long low, long long high)
{
	// Takes decimal, or hex after "0x", and requires the result to lie between low and high, both
	// included. Callers pass the limits of the type they store into, so their casts afterwards
	// cannot change the value.
	if (text.empty())
		Fail("missing number");
	// The conversion functions set errno on overflow but do not reset it on success, so a value
	// left from an earlier call would make a good number look bad.
	errno = 0;
	char* end = nullptr;
	long long value = 0;
	// The length test asks for at least one character after the prefix. A bare "0x" is read as
	// decimal instead, stops at the x and fails as a bad number.
	const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
	if (hex) {
		// The prefix is skipped by hand, so end is later compared with the position after it. The
		// result is unsigned and is checked against the largest signed value before the cast,
		// because the cast would otherwise turn a large number negative.
		const unsigned long long unsignedValue = std::strtoull(text.c_str() + 2, &end, 16);
		if (unsignedValue > static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
			Fail("number out of range: " + text);
		value = static_cast<long long>(unsignedValue);
	} else {
		value = std::strtoll(text.c_str(), &end, 10);
	}
	// Three different errors meet here: a number too big for the conversion (errno), text left
	// over after the digits as in "12a", and no digits at all, where end has not moved from the
	// start.
	if (errno != 0 || end == nullptr || *end != '\0' || end == text.c_str() + (hex ? 2 : 0))
		Fail("bad number \"" + text + "\"");
	if (value < low || value > high)
		Fail("number out of range: " + text);
	return value;
}

Int32 ParseInt32(const std::string& text)
{
	return static_cast<Int32>(ParseInteger(text, std::numeric_limits<Int32>::min(), std::numeric_limits<Int32>::max()));
}

double ParseDouble(const std::string& text)
{
	double value = 0.0;
	if (!ParseNumber(text, value))
		Fail("bad number \"" + text + "\"");
	return value;
}

// A database's index and id as "index,id" (also a unit id's).
void ParseDatabaseId(const std::string& text, Int16& index, Int32& id)
{
	// Splits at the first comma, so "3,120" gives index 3 and id 120. A second comma lands in the
	// id's text, where ParseInteger refuses it. The index is held to 16 bits and the id to 32.
	const std::size_t comma = text.find(',');
	if (comma == std::string::npos)
		Fail("malformed database id \"" + text + "\" (index,id)");
	index = static_cast<Int16>(ParseInteger(text.substr(0, comma), -32768, 32767));
	id = static_cast<Int32>(
		ParseInteger(text.substr(comma + 1), std::numeric_limits<Int32>::min(), std::numeric_limits<Int32>::max()));
}

std::vector<double> ParseDoubles(const std::string& text, std::size_t least, std::size_t most)
{
	// Splits at commas and converts each piece; the loop runs at least once, so even an empty text
	// has one piece to convert. The count is checked after the loop against least and most, both
	// included: a point that may leave out its z passes 2 and 3, a matrix passes 12 and 12.
	std::vector<double> values;
	std::size_t start = 0;
	while (true) {
		const std::size_t comma = text.find(',', start);
		values.push_back(ParseDouble(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
		if (comma == std::string::npos)
			break;
		start = comma + 1;
	}
	if (values.size() < least || values.size() > most)
		Fail("malformed point or list \"" + text + "\"");
	return values;
}

std::string DoublesText(const double* values, std::size_t count)
{
	// Writes the list form that ParseDoubles reads: commas between the numbers, no spaces, so the
	// list stays one token on its line.
	std::string out;
	for (std::size_t i = 0; i < count; ++i)
		out += (i > 0 ? "," : "") + NumberText(values[i]);
	return out;
}

// ---- GUIDs and names ----

struct Names {
	// Refers to the store's own map, so a name met while reading is still known when the project
	// is written and GuidText can show it again.
	std::unordered_map<GS::Guid, std::string, GuidHash>& byGuid;

	// Reads "@name" or "{GUID}". A name is turned into its GUID by calculation, without a search
	// for the element, so a line may refer to an element whose own line comes later. Everything
	// else fails.
	GS::Guid Parse(const std::string& text)
	{
		if (text.size() > 1 && text[0] == '@') {
			const std::string name = text.substr(1);
			// The allowed characters are ones that Tokenize passes through without quotes.
			// GuidText depends on this, since it writes the name back bare.
			for (char c : name) {
				if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'))
					Fail("bad name \"" + text + "\"");
			}
			const GS::Guid guid = NameGuid(name);
			byGuid[guid] = name;
			return guid;
		}
		GS::Guid guid;
		if (text.size() == GS::Guid::TextLength + 2 && text.front() == '{' && text.back() == '}' &&
			guid.ConvertFromString(text.c_str()) == NoError)
			return guid;
		Fail("bad GUID \"" + text + "\"");
	}
};

std::string GuidText(const GS::Guid& guid, const std::unordered_map<GS::Guid, std::string, GuidHash>& names)
{
	// A GUID that was given by name goes out as its name. Others go out between braces, in the
	// form that Names::Parse accepts.
	auto found = names.find(guid);
	if (found != names.end())
		return "@" + found->second;
	char buffer[GS::Guid::TextLength + 1];
	return std::string("{") + guid.ConvertToString(buffer) + "}";
}

// ---- text content ----

constexpr UInt8 TextTypeID = 15;
constexpr UInt8 LabelTypeID = 16;

// Texts and labels keep their content in the memo field at byte 48.
bool HasContent(UInt32 type)
{
	return type == TextTypeID || type == LabelTypeID;
}

// A text's content="..." as its memo field holds it: UTF-8 (the host's multi-byte set) and a
// terminating zero; a zero inside would cut the text the add-on reads.
std::string ContentBytes(const std::string& value)
{
	if (value.find('\0') != std::string::npos)
		Fail("content holds a zero byte");
	// Called for its check alone; the decoded text is dropped and a failure leaves through the
	// exception. The bytes are kept as they were given.
	FromUtf8(value);
	return value + '\0';
}

// The text's content field when content= can show it (one terminator, at the end, UTF-8 before
// it); else null and the field is written as a memo line.
const std::string* ShownContent(const HostElement& element)
{
	if (!HasContent(static_cast<UInt32>(element.record.head.typeID)))
		return nullptr;
	const auto found = element.memo.find(MemoField(TextContentMemoByte));
	if (found == element.memo.end())
		return nullptr;
	const std::string& bytes = found->second;
	// The first zero byte must also be the last byte: "ab" and a zero passes, while "a", zero,
	// "b", zero does not. The test for empty has to come first, because size() - 1 would wrap
	// round to the very value that find returns for "not found", and an empty field would pass.
	if (bytes.empty() || bytes.find('\0') != bytes.size() - 1)
		return nullptr;
	try {
		FromUtf8(bytes.substr(0, bytes.size() - 1));
	} catch (const FileError&) {
		// Here bad UTF-8 is an answer and no error: the field then goes out as hex in a "memo"
		// line.
		return nullptr;
	}
	// Points into the element's own memo map. WriteElement compares this address with the map's
	// entries to leave out the memo line for the same field, so returning a copy would write the
	// content twice.
	return &bytes;
}

// ---- statements ----

struct Token {
	std::string key;    // the word, or the key of key=value
	std::string value;  // the value of key=value
	// Keeps "key=" with an empty value apart from the bare word "key", which the statements treat
	// differently.
	bool hasValue = false;
};

struct Statement {
	// Counted from 1, for error messages. A statement with a heredoc keeps the number of the line
	// it starts on.
	int line = 0;
	// The number of leading spaces. Reader::One compares it with the open statements to find the
	// parent.
	std::size_t indent = 0;
	std::vector<Token> tokens;
	// Kept beside the text because a heredoc may be empty: module data with an empty heredoc has a
	// handle, without a heredoc it has none.
	bool hasHeredoc = false;
	std::string heredoc;
};

// Splits one line into tokens; quotes group (and unescape) a word or a value.
std::vector<Token> Tokenize(const std::string& line, std::string& heredocWord)
{
	// Reads from left to right; blanks outside quotes end a token. The line layer 3 name="A B"
	// gives the words "layer" and "3" and the key "name" with the value A B. A # starts a comment
	// where a token would begin, not inside one. heredocWord is set when the line ends in <<WORD
	// and otherwise left as it was, so callers hand in an empty string.
	std::vector<Token> tokens;
	std::size_t i = 0;
	while (i < line.size()) {
		if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
			++i;
			continue;
		}
		if (line[i] == '#')
			break;
		if (line.compare(i, 2, "<<") == 0) {
			std::size_t end = i + 2;
			while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r')
				++end;
			heredocWord = line.substr(i + 2, end - i - 2);
			if (heredocWord.empty())
				Fail("heredoc without its end word");
			i = end;
			while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
				++i;
			// The heredoc's word has to be the last thing on the line; a comment may still follow.
			if (i < line.size() && line[i] != '#')
				Fail("text after the heredoc's word");
			break;
		}
		Token token;
		// Remembers quotes before the equals sign. They make "" a valid empty word, which HexWord
		// and empty parameter names need, while a token such as =5 is refused below.
		bool keyQuoted = false;
		std::string* target = &token.key;
		while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
			const char c = line[i];
			// The first equals sign outside quotes parts key and value. Later ones belong to the
			// value, so a=b=c has the key "a" and the value "b=c".
			if (c == '=' && !token.hasValue) {
				token.hasValue = true;
				target = &token.value;
				++i;
			} else if (c == '"') {
				keyQuoted = keyQuoted || !token.hasValue;
				++i;
				bool closed = false;
				while (i < line.size()) {
					char q = line[i++];
					if (q == '"') {
						closed = true;
						break;
					}
					if (q == '\\') {
						// A backslash as the last character leaves the loop with closed still
						// false, so it is reported as unterminated text.
						if (i >= line.size())
							break;
						q = line[i++];
						if (q == 'n')
							q = '\n';
						else if (q == 't')
							q = '\t';
						else if (q == 'x') {
							// Takes exactly two hex digits, so \x41 gives the letter A and a digit
							// after it is ordinary text. The length is tested first, which keeps
							// both look-ups inside the line.
							if (i + 2 > line.size() || HexDigit(line[i]) < 0 || HexDigit(line[i + 1]) < 0)
								Fail("bad \\x escape");
							q = static_cast<char>(HexDigit(line[i]) * 16 + HexDigit(line[i + 1]));
							i += 2;
						} else if (q != '"' && q != '\\')
							Fail(std::string("bad escape \\") + q);
					}
					*target += q;
				}
				if (!closed)
					Fail("unterminated quoted text");
			} else {
				*target += c;
				++i;
			}
		}
		if (token.key.empty() && !keyQuoted)
			Fail("a value without its key");
		tokens.push_back(token);
	}
	return tokens;
}

std::vector<Statement> SplitStatements(const std::string& text)
{
	// The text is cut into plain lines before anything is tokenized, so that a heredoc can take
	// its lines unchanged, including ones that look like statements or comments. A newline at the
	// very end of the text adds no further line.
	std::vector<std::string> lines;
	std::size_t start = 0;
	while (start < text.size()) {
		const std::size_t end = text.find('\n', start);
		lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
		if (end == std::string::npos)
			break;
		start = end + 1;
	}
	std::vector<Statement> statements;
	for (std::size_t n = 0; n < lines.size(); ++n) {
		const std::string& line = lines[n];
		Statement statement;
		statement.line = static_cast<int>(n + 1);
		try {
			// Only spaces count as indent. A tab after them is refused, because its width in
			// columns is not defined and the parent is chosen by comparing indents.
			while (statement.indent < line.size() && line[statement.indent] == ' ')
				++statement.indent;
			if (statement.indent < line.size() && line[statement.indent] == '\t')
				Fail("indent with spaces, not tabs");
			std::string heredocWord;
			statement.tokens = Tokenize(line, heredocWord);
			if (!heredocWord.empty()) {
				statement.hasHeredoc = true;
				std::size_t m = n + 1;
				std::string body;
				// Newlines go between the lines and not after the last one: the lines a and b give
				// "a\nb". This mirrors WriteHeredoc, which adds one newline after the text before
				// the end word, so an empty text written as one empty line comes back empty.
				for (; m < lines.size() && lines[m] != heredocWord; ++m)
					body += (m > n + 1 ? "\n" : "") + lines[m];
				if (m >= lines.size())
					Fail("heredoc <<" + heredocWord + " has no end line");
				statement.heredoc = body;
				// Moves to the end word's line, and the loop's own step then goes past it. Without
				// this the heredoc's lines would be read again as statements.
				n = m;
			}
		} catch (const FileError& error) {
			throw FileError("line " + std::to_string(statement.line) + ": " + error.what());
		}
		// Blank lines and pure comments give no tokens and are dropped here. Later code may
		// therefore use tokens[0] without a test.
		if (!statement.tokens.empty())
			statements.push_back(std::move(statement));
		else if (statement.hasHeredoc)
			throw FileError("line " + std::to_string(statement.line) + ": heredoc without a statement");
	}
	return statements;
}

// ---- fields ----

void PutField(unsigned char* bytes, const FieldInfo& field, const std::string& value, Names& names)
{
	// Writes one value from its text into the record that starts at bytes. The caller must pass a
	// record of the kind the field's offset was made for. FieldText is the reverse, and a change
	// in one kind's form has to be made in both.
	unsigned char* at = bytes + field.offset;
	auto putInteger = [&](long long low, long long high, std::size_t width) {
		// Only the low bytes of the 64-bit number are copied. The range was checked against the
		// same width, so the dropped bytes hold nothing but the sign: -2 in two bytes is FE FF.
		const long long number = ParseInteger(value, low, high);
		// Little-endian, as the records are laid out here.
		std::memcpy(at, &number, width);
	};
	switch (field.kind) {
	case FieldKind::Int8: putInteger(-128, 127, 1); break;
	case FieldKind::UInt8: putInteger(0, 255, 1); break;
	case FieldKind::Bool: putInteger(0, 1, 1); break;
	case FieldKind::Int16: putInteger(-32768, 32767, 2); break;
	case FieldKind::UInt16: putInteger(0, 65535, 2); break;
	case FieldKind::Int32: putInteger(std::numeric_limits<Int32>::min(), std::numeric_limits<Int32>::max(), 4); break;
	case FieldKind::UInt32: putInteger(0, std::numeric_limits<UInt32>::max(), 4); break;
	case FieldKind::Int64:
	case FieldKind::UInt64:
		// Unsigned 64-bit fields also take signed text. FieldText writes them as signed, so a
		// value with its top bit set appears as a negative number and reads back to the same bits.
		putInteger(std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max(), 8);
		break;
	case FieldKind::Double: {
		const double number = ParseDouble(value);
		std::memcpy(at, &number, sizeof number);
		break;
	}
	case FieldKind::Guid: {
		const GS::Guid guid = names.Parse(value);
		std::memcpy(at, &guid, 16);
		break;
	}
	case FieldKind::Text8:
		// Equal length is refused as well, since one byte is needed for the terminator: a field of
		// 32 bytes takes at most 31.
		if (value.size() >= field.size)
			Fail(std::string("text too long for ") + field.name);
		// The whole field is cleared first so that nothing from an earlier value stays behind the
		// terminator. FieldText refuses to show a text with such leftovers.
		std::memset(at, 0, field.size);
		std::memcpy(at, value.data(), value.size());
		break;
	case FieldKind::Text16: {
		const std::u16string text = FromUtf8(value);
		// The field's size is in bytes while the text is counted in 16-bit units, hence the factor
		// two; the added one is the terminator.
		if ((text.size() + 1) * 2 > field.size)
			Fail(std::string("text too long for ") + field.name);
		std::memset(at, 0, field.size);
		std::memcpy(at, text.data(), text.size() * 2);
		break;
	}
	case FieldKind::Point2D:
	case FieldKind::Point3D: {
		const std::size_t count = field.kind == FieldKind::Point2D ? 2 : 3;
		// A 3D point may be given as "x,y"; the resize then sets its z to 0. A 2D point needs
		// exactly two numbers.
		std::vector<double> values = ParseDoubles(value, 2, count);
		values.resize(count, 0.0);
		std::memcpy(at, values.data(), count * sizeof(double));
		break;
	}
	case FieldKind::Points2D:
	case FieldKind::Doubles: {
		// A list may be shorter than the field, and the rest becomes 0.0. FieldText relies on this
		// when it leaves out zeros at the end.
		const std::size_t most = field.size / sizeof(double);
		std::vector<double> values = ParseDoubles(value, 1, most);
		values.resize(most, 0.0);
		std::memcpy(at, values.data(), most * sizeof(double));
		break;
	}
	case FieldKind::Bytes: {
		const std::string bytes = FromHex(value);
		if (bytes.size() > field.size)
			Fail(std::string("too many bytes for ") + field.name);
		std::memset(at, 0, field.size);
		std::memcpy(at, bytes.data(), bytes.size());
		break;
	}
	case FieldKind::Record:
		// This is the one nested record that is set as a whole, from "index,id", with its unused
		// part zero. Other nested records are reached through the joined names that Flatten makes,
		// so naming the outer field alone is an error.
		if (std::strcmp(field.record, "DatabaseUnitId") == 0) {
			DatabaseUnitId unit{0, 0, 0};
			ParseDatabaseId(value, unit.index, unit.id);
			std::memcpy(at, &unit, sizeof unit);
			break;
		}
		Fail(std::string("field ") + field.name + " takes its own fields (" + field.name + ".FIELD=)");
	default: Fail(std::string("field ") + field.name + " cannot be set");
	}
}

// Looks at bytes and not at values, so a -0.0, whose sign bit is set, does not count as zero and
// still gets written.
bool IsZero(const unsigned char* bytes, std::size_t size)
{
	for (std::size_t i = 0; i < size; ++i) {
		if (bytes[i] != 0)
			return false;
	}
	return true;
}

// The field's value as the file writes it; empty for a field the file does not write.
std::string FieldText(const unsigned char* bytes, const FieldInfo& field,
					  const std::unordered_map<GS::Guid, std::string, GuidHash>& names)
{
	// Gives the text that PutField would turn back into the same bytes. Where no such text exists
	// it gives an empty string, and WriteFields then leaves those bytes uncovered for the raw
	// form.
	const unsigned char* at = bytes + field.offset;
	auto integer = [&](bool isSigned, std::size_t width) {
		long long number = 0;
		std::memcpy(&number, at, width);
		// Fills the upper bits with the sign by shifting left and back. For two bytes the shift is
		// 48, so FE FF, first read as 65534, becomes -2. Eight-byte numbers already have their
		// sign in place.
		if (isSigned && width < 8) {
			const int shift = static_cast<int>(64 - 8 * width);
			number = static_cast<long long>(static_cast<unsigned long long>(number) << shift) >> shift;
		}
		return std::to_string(number);
	};
	switch (field.kind) {
	case FieldKind::Int8: return integer(true, 1);
	case FieldKind::UInt8: return integer(false, 1);
	// A boolean's line takes 0 or 1; another byte keeps its raw form.
	case FieldKind::Bool: return *at <= 1 ? integer(false, 1) : std::string();
	case FieldKind::Int16: return integer(true, 2);
	case FieldKind::UInt16: return integer(false, 2);
	case FieldKind::Int32: return integer(true, 4);
	case FieldKind::UInt32: return integer(false, 4);
	case FieldKind::Int64:
	case FieldKind::UInt64: return integer(true, 8);
	case FieldKind::Double:
	case FieldKind::Point2D:
	case FieldKind::Point3D:
	case FieldKind::Points2D:
	case FieldKind::Doubles: {
		std::vector<double> values(field.size / sizeof(double));
		std::memcpy(values.data(), at, values.size() * sizeof(double));
		if (field.kind == FieldKind::Points2D || field.kind == FieldKind::Doubles) {
			// Zeros at the end are dropped because reading fills them in again: 1, 2, 0, 0 is
			// written as "1,2". A -0.0 stays, since the refill would make it +0.0, and one value
			// is kept so that the text is not empty.
			while (values.size() > 1 && values.back() == 0.0 && !std::signbit(values.back()))
				values.pop_back();
		}
		// A NaN no text reads back to keeps its bytes.
		if (!std::all_of(values.begin(), values.end(), NumberReadsBack))
			return std::string();
		return DoublesText(values.data(), values.size());
	}
	case FieldKind::Guid: {
		GS::Guid guid;
		std::memcpy(static_cast<void*>(&guid), at, 16);
		return GuidText(guid, names);
	}
	case FieldKind::Text8: {
		const std::size_t length = strnlen(reinterpret_cast<const char*>(at), field.size);
		const std::string text(reinterpret_cast<const char*>(at), length);
		// Bytes after the terminator, or no terminator at all, need the raw form.
		if (length == field.size || !IsZero(at + length, field.size - length))
			return std::string();
		return Quote(text);
	}
	case FieldKind::Text16: {
		std::u16string text;
		std::size_t i = 0;
		// Stops at the terminator, or runs out at the field's end when there is none. The check
		// below tells the two apart by whether i still lies inside the field.
		for (; i + 1 < field.size; i += 2) {
			char16_t c;
			std::memcpy(&c, at + i, 2);
			if (c == 0)
				break;
			text += c;
		}
		// The text is shown when it has a terminator, nothing but zeros after it, and a UTF-8 form
		// that decodes to the same units. Otherwise the raw bytes carry it.
		if (i + 1 >= field.size || !IsZero(at + i, field.size - i) || FromUtf8(ToUtf8(text)) != text)
			return std::string();
		return Quote(ToUtf8(text));
	}
	case FieldKind::Bytes: {
		std::size_t size = field.size;
		// Zero bytes at the end need no hex, because PutField clears the field before it copies
		// the shorter value.
		while (size > 0 && at[size - 1] == 0)
			--size;
		return Hex(at, size);
	}
	case FieldKind::Record:
		if (std::strcmp(field.record, "DatabaseUnitId") == 0) {
			DatabaseUnitId unit;
			std::memcpy(&unit, at, sizeof unit);
			// The short form has no place for this part and reading sets it to 0, so a record with
			// something in it must go out as raw bytes.
			if (unit.unused != 0)
				return std::string();
			return std::to_string(unit.index) + "," + std::to_string(unit.id);
		}
		return std::string();
	default: return std::string();
	}
}

// The fields of a table flattened: nested records by "outer.inner", the head's by their own names.
struct FlatField {
	std::string name;
	FieldInfo info;  // offset from the record's start
};

void Flatten(const RecordFields& table, const std::string& prefix, UInt32 base, bool headPlain,
			 std::vector<FlatField>& out)
{
	// Goes down into nested records and adds up the offsets, so that each resulting field counts
	// from the start of the outermost record. A DatabaseUnitId stays one field because it has its
	// own text form. A nested record without a table is passed over, and its non-zero bytes are
	// left to the raw form.
	for (const FieldInfo& field : table) {
		FieldInfo info = field;
		info.offset += base;
		const bool unitId = field.kind == FieldKind::Record && std::strcmp(field.record, "DatabaseUnitId") == 0;
		if (field.kind == FieldKind::Record && !unitId) {
			const RecordFields* nested = FindRecordFields(field.record);
			if (nested == nullptr)
				continue;
			// A head at the very start of the record lends its fields without a prefix, so a line
			// says "variation" style names directly. A head further inside keeps the outer name in
			// front, which avoids two fields with one name.
			const bool plain = headPlain && std::strcmp(field.record, "ElementHeadRecord") == 0 && base == 0;
			Flatten(*nested, plain ? prefix : prefix + field.name + ".", info.offset, false, out);
			continue;
		}
		out.push_back(FlatField{prefix + field.name, info});
	}
}

// The tables are static, so their flattened fields are made once each.
const std::vector<FlatField>& FlatFields(const RecordFields& table, bool headPlain)
{
	// The key holds the table's address, so a table must live as long as the program. Adding
	// entries to a std::map does not move the existing ones, which is why callers can keep the
	// returned reference and pointers to its fields.
	static std::map<std::pair<const RecordFields*, bool>, std::vector<FlatField>> made;
	auto found = made.find(std::make_pair(&table, headPlain));
	if (found == made.end()) {
		std::vector<FlatField> fields;
		Flatten(table, "", 0, headPlain, fields);
		found = made.emplace(std::make_pair(&table, headPlain), std::move(fields)).first;
	}
	return found->second;
}

const FlatField* FindFlat(const std::vector<FlatField>& fields, const std::string& name)
{
	// The first field of a name wins. WriteFields uses this to see whether a later field of the
	// same name could be reached by it at all.
	for (const FlatField& field : fields) {
		if (field.name == name)
			return &field;
	}
	return nullptr;
}

bool IsWritable(FieldKind kind)
{
	// Fields of these kinds are not written by name, and PutField refuses them in its default
	// case. Non-zero bytes in them stay uncovered.
	return kind != FieldKind::Handle && kind != FieldKind::Handles && kind != FieldKind::Pointer;
}

// The keys a statement's reader takes before its record's fields (an element's own keys, a tool's
// raw parts): a field of such a name never reaches its bytes by name.
using ClaimedKey = std::function<bool(const std::string& name)>;

// Writes " name=value" for every non-zero writable field but those skipped; raw bytes that a
// field cannot show are left for the caller (their ranges in uncovered). A field its name would
// not reach when read (one of a name an earlier field or a claimed key has) is a head field
// given as " head.NAME=value" (headNames), else left to the raw bytes too.
void WriteFields(std::ostringstream& out, const unsigned char* bytes, const std::vector<FlatField>& fields,
				 const std::vector<std::string>& skipped,
				 const std::unordered_map<GS::Guid, std::string, GuidHash>& names, std::vector<char>& covered,
				 const std::string& prefix = std::string(), const ClaimedKey& claimed = ClaimedKey(),
				 bool headNames = false)
{
	for (const FlatField& field : fields) {
		if (std::find(skipped.begin(), skipped.end(), field.name) != skipped.end())
			continue;
		// A zero field can be left out because the reader starts from a zeroed record.
		// WriteElement has to add the memo flag itself for this reason, since there a zero can
		// matter.
		if (!IsWritable(field.info.kind) || IsZero(bytes + field.info.offset, field.info.size))
			continue;
		// A name is usable when looking it up leads to this very field and the statement's reader
		// does not take the key for itself first. Writing it regardless would set something else
		// on reading.
		const bool reaches = FindFlat(fields, field.name) == &field && !(claimed && claimed(field.name));
		const bool inHead = field.info.offset + field.info.size <= sizeof(ElementHeadRecord);
		if (!reaches && !(headNames && inHead))
			continue;
		const std::string text = FieldText(bytes, field.info, names);
		if (text.empty())
			continue;
		out << ' ' << prefix << (reaches ? "" : "head.") << field.name << '=' << text;
		// Marks the bytes as shown, so RawRuns does not write them a second time. This happens
		// after the text is known to exist; a field without text must stay unmarked.
		for (UInt32 i = 0; i < field.info.size; ++i)
			covered[field.info.offset + i] = true;
	}
}

// A head field by "head.NAME" (the form a head field takes where its plain name means another
// thing); null for another key and for the identity fields.
const FlatField* HeadFieldOfKey(const std::string& key)
{
	// Made once from the head's own table, where the fields have offsets from the record's start.
	// That matches an element record, whose head comes first.
	static const std::vector<FlatField> head = FlatFields(*FindRecordFields("ElementHeadRecord"), true);
	if (key.compare(0, 5, "head.") != 0)
		return nullptr;
	const std::string name = key.substr(5);
	// These three come from the statement itself (its kind, its GUID and its place in the list),
	// so a key may not set them.
	if (name == "typeID" || name == "guid" || name == "index")
		return nullptr;
	return FindFlat(head, name);
}

// The runs (offset, length) of non-zero bytes that no written field showed; a run goes on over
// fewer than eight zero bytes.
std::vector<std::pair<std::size_t, std::size_t>> RawRuns(const unsigned char* bytes, std::size_t size,
														const std::vector<char>& covered)
{
	// Finds what the named fields left over. With non-zero bytes at 100, 101, 106 and 120, the
	// first run is offset 100 with length 7, because the gap before 106 is short; the search then
	// gives up at 114, eight bytes past 106, and 120 starts a run of its own. Bridging short gaps
	// costs a few zeros but saves a new offset.
	std::vector<std::pair<std::size_t, std::size_t>> runs;
	std::size_t i = 0;
	while (i < size) {
		if (covered[i] || bytes[i] == 0) {
			++i;
			continue;
		}
		std::size_t last = i;
		// A covered byte ends the run even over a short gap, so bytes a field has shown are not
		// repeated. last marks the latest non-zero byte, which keeps zeros off the end of a run.
		for (std::size_t j = i + 1; j < size && !covered[j] && j - last < 8; ++j) {
			if (bytes[j] != 0)
				last = j;
		}
		runs.emplace_back(i, last + 1 - i);
		i = last + 1;
	}
	return runs;
}

// Non-zero bytes that no written field showed, as "bytes OFFSET HEX" lines.
void WriteRawBytes(std::ostringstream& out, const std::string& indent, const unsigned char* bytes, std::size_t size,
				   const std::vector<char>& covered)
{
	for (const auto& run : RawRuns(bytes, size, covered))
		out << indent << "bytes " << run.first << ' ' << Hex(bytes + run.first, run.second) << '\n';
}

std::string HeredocWord(const std::string& text)
{
	// Tries END, then END1, END2 and so on until no line of the text equals the word. The text is
	// set between newlines so that its first and last lines are compared like the others; the word
	// inside a longer line does no harm.
	std::string word = "END";
	for (int n = 1;; ++n) {
		const std::string line = "\n" + text + "\n";
		if (line.find("\n" + word + "\n") == std::string::npos)
			return word;
		word = "END" + std::to_string(n);
	}
}

void WriteHeredoc(std::ostringstream& out, const std::string& text)
{
	const std::string word = HeredocWord(text);
	out << " <<" << word << '\n' << text << '\n' << word << '\n';
}

std::string BoxText(const HostBox2D& box)
{
	// The order xMin, yMin, xMax, yMax is shared with ParseBox, which fills the box from the four
	// numbers in the same order.
	const double values[] = {box.xMin, box.yMin, box.xMax, box.yMax};
	return DoublesText(values, 4);
}

HostBox2D ParseBox(const std::string& text)
{
	const std::vector<double> v = ParseDoubles(text, 4, 4);
	return HostBox2D{v[0], v[1], v[2], v[3]};
}

// ---- the reader ----


// A standard subtype by its short name, or an id text as it is.
std::string SubtypeIdOfWord(const std::string& word)
{
	static const std::pair<const char*, const char*> Named[] = {
		{"door", "{11E85B84-8DD1-491B-A2FE-337454A91545}-{9CD857B9-18A7-4F56-80E4-3E80CF98C51C}"},
		{"label", "{BDB8C3EE-4019-46C8-91D0-7A8DE0A5EC6D}-{1A63DAB2-6C58-40F5-A8CF-66C24221E66B}"},
		{"lamp", "{51A838E5-0F40-4F6D-A658-CF2845581749}-{0FEEC221-485B-4E33-AB14-BEF539A03456}"},
		{"property", "{8F157ABA-E5C9-48B6-9DCE-68F0F02A808E}-{09EA47C2-E2A1-4805-94C8-B19BB097C5D7}"},
		{"window", "{4ABD0A6E-634B-4931-B3AA-9BEE01F35CDF}-{71F409AA-4D0A-4152-BF03-8E77782C8DD6}"},
		{"zone", "{A73622DE-E40A-4E63-ADB7-52D13422BD06}-{8BAE3C2B-6B64-4F5B-8144-851BE94F4F39}"},
	};
	// A text that is none of the short names is returned unchanged. WriteProjectFile uses that to
	// test whether an id would survive a subtypes= list.
	for (const auto& named : Named)
		if (word == named.first)
			return named.second;
	return word;
}

// ---- library-part parameters ----

const char* const parameterTypeWords[] = {"integer", "length", "angle", "real", "switch", "colour", "intensity",
										  "linetype", "material", "fill", "pen", "text", "boolean", "separator",
										  "title"};
// Type numbers are positions in the word list above counted from 1, and "text" is the twelfth
// word. Moving or inserting words there would change the numbers.
constexpr Int32 TextParameterType = 12;

Int32 ParameterTypeOfWord(const std::string& word)
{
	// The result is the position plus one, which leaves 0 free to mean an unknown word.
	for (Int32 i = 0; i < 15; ++i) {
		if (word == parameterTypeWords[i])
			return i + 1;
	}
	return 0;
}

void PutUnits(char16_t* field, std::size_t room, const std::u16string& text)
{
	// Clears the field and copies what fits. A text as long as the room fills it completely and
	// then has no terminator, so readers of the field must also stop at its width.
	std::memset(field, 0, room * sizeof(char16_t));
	std::memcpy(field, text.data(), std::min(text.size(), room) * sizeof(char16_t));
}

// "RxC": an array's rows and columns.
bool ParseShape(const std::string& text, Int32& rows, Int32& columns)
{
	// Only digits around an x make a shape: "3x2" gives three rows and two columns. False means
	// the word is an ordinary value. A word that looks like a shape but has a size outside 1 to
	// 65535 fails instead.
	const std::size_t x = text.find('x');
	if (x == std::string::npos || x == 0 || x + 1 >= text.size() ||
		text.find_first_not_of("0123456789x") != std::string::npos)
		return false;
	rows = static_cast<Int32>(ParseInteger(text.substr(0, x), 1, 65535));
	columns = static_cast<Int32>(ParseInteger(text.substr(x + 1), 1, 65535));
	return true;
}

void ParseRange(const std::string& text, HostLibParameter& row)
{
	const std::size_t dots = text.find("..");
	if (dots == std::string::npos)
		Fail("malformed range \"" + text + "\"");
	row.hasRange = true;
	row.rangeMin = ParseDouble(text.substr(0, dots));
	row.rangeMax = ParseDouble(text.substr(dots + 2));
}

// param bytes=HEX [range=LOW..HIGH]: a row its words cannot tell, as its parameter bytes.
HostLibParameter ParseRawParameter(const std::vector<Token>& tokens)
{
	// ParseParameter has already checked that the second token is bytes=. Decoding and encoding
	// again must give the same bytes, which proves that they hold exactly one record with nothing
	// left over. The range is a separate key because the bytes do not contain it.
	const std::string bytes = FromHex(tokens[1].value);
	const HostParameterRows rows = DecodeParameters(bytes);
	if (rows.size() != 1 || EncodeParameters(rows) != bytes)
		Fail("parameter bytes that are not one parameter record");
	HostLibParameter row = rows[0];
	for (std::size_t i = 2; i < tokens.size(); ++i) {
		if (!tokens[i].hasValue || tokens[i].key != "range" || row.hasRange)
			Fail("a parameter's bytes take only range=");
		ParseRange(tokens[i].value, row);
	}
	return row;
}

// param NAME TYPE [RxC] VALUE... [range=LOW..HIGH] [flags=N] [index=N] [description="..."]
// (a name that is no plain word quoted, "" the empty one), or its raw form.
HostLibParameter ParseParameter(const std::vector<Token>& tokens)
{
	// The token list includes the word "param" itself, so the name stands at 1, the type at 2, and
	// values and keys start at 3.
	if (tokens.size() >= 2 && tokens[1].hasValue && tokens[1].key == "bytes")
		return ParseRawParameter(tokens);
	if (tokens.size() < 3 || tokens[1].hasValue || tokens[2].hasValue)
		Fail("\"param\" needs a name and a type");
	HostLibParameter row;
	LibPartParameterRecord& record = row.record;
	const std::string& name = tokens[1].key;
	// A name as long as the field is refused, because its terminator must fit too.
	if (name.size() >= sizeof record.name)
		Fail("parameter name \"" + name + "\" is too long");
	std::memcpy(record.name, name.data(), name.size());
	record.typeID = ParameterTypeOfWord(tokens[2].key);
	if (record.typeID == 0)
		Fail("unknown parameter type \"" + tokens[2].key + "\"");
	std::vector<std::string> values;
	for (std::size_t i = 3; i < tokens.size(); ++i) {
		const Token& token = tokens[i];
		if (token.hasValue && token.key == "range") {
			ParseRange(token.value, row);
		} else if (token.hasValue && token.key == "flags") {
			record.flags = static_cast<UInt32>(ParseInteger(token.value, 0, std::numeric_limits<UInt32>::max()));
		} else if (token.hasValue && token.key == "index") {
			record.index = static_cast<Int16>(ParseInteger(token.value, -32768, 32767));
		} else if (token.hasValue && token.key == "description") {
			const std::u16string units = FromUtf8(token.value);
			// The field's full width holds a description without its terminator.
			if (units.size() > LibPartParameterTextSize)
				Fail("parameter description too long");
			PutUnits(record.description, LibPartParameterTextSize, units);
		} else if (token.hasValue) {
			Fail("unknown key \"" + token.key + "\" of a parameter");
		} else if (i == 3 && record.typeMod == 0 && ParseShape(token.key, record.dim1, record.dim2)) {
			// A shape counts only directly after the type. In param sizes length 2x2 1,2,3,4 the
			// word 2x2 makes the row an array and the rest is its one list. A text value that
			// happens to look like a shape would be taken for one too, and the writers notice that
			// by reading their line back.
			record.typeMod = LibPartParameterArray;
		} else {
			values.push_back(token.key);
		}
	}
	// Types 14 and 15 are "separator" and "title" in the word list; they carry neither a value nor
	// an array.
	const bool valueless = record.typeID == 14 || record.typeID == 15;
	if (record.typeMod == 0) {
		record.dim1 = 1;
		record.dim2 = 1;
		if (valueless) {
			if (!values.empty())
				Fail("parameter \"" + name + "\" takes no value");
		} else if (values.size() != 1) {
			Fail("parameter \"" + name + "\" takes one value");
		} else if (record.typeID == TextParameterType) {
			PutUnits(record.textValue, LibPartParameterTextSize, FromUtf8(values[0]));
		} else {
			// Every type other than text keeps its single value in this one number, whole numbers
			// and switches included.
			record.realValue = ParseDouble(values[0]);
		}
		return row;
	}
	// Both sizes are at most 65535, so the product is formed in the wider type to avoid overflow
	// in 32 bits.
	const std::size_t count = static_cast<std::size_t>(record.dim1) * static_cast<std::size_t>(record.dim2);
	if (valueless)
		Fail("parameter \"" + name + "\" takes no array");
	if (record.typeID == TextParameterType) {
		if (values.size() != count)
			Fail("parameter \"" + name + "\" needs " + std::to_string(count) + " texts");
		// An array of texts is stored end to end, each with a zero unit after it: "a" and "bc"
		// give five units, ten bytes. Each text is a token of its own on the line, and there must
		// be exactly rows times columns of them.
		for (const std::string& value : values) {
			const std::u16string units = FromUtf8(value);
			row.arrayBytes.append(reinterpret_cast<const char*>(units.data()), units.size() * sizeof(char16_t));
			row.arrayBytes.append(sizeof(char16_t), '\0');
		}
	} else {
		if (values.size() != 1)
			Fail("parameter \"" + name + "\" needs its values as one list");
		// Numbers come as one comma list with exactly the needed count and are stored as plain
		// doubles, so a 2x2 array takes 32 bytes.
		const std::vector<double> numbers = ParseDoubles(values[0], count, count);
		row.arrayBytes.assign(reinterpret_cast<const char*>(numbers.data()), numbers.size() * sizeof(double));
	}
	return row;
}

// A row's range as "LOW..HIGH", and as the key its line gives (none without a range).
std::string RangeValues(const HostLibParameter& row)
{
	return NumberText(row.rangeMin) + ".." + NumberText(row.rangeMax);
}

std::string RangeText(const HostLibParameter& row)
{
	return row.hasRange ? " range=" + RangeValues(row) : std::string();
}

void WriteParameter(std::ostringstream& out, const std::string& indent, const HostLibParameter& row)
{
	const LibPartParameterRecord& record = row.record;
	const std::string name(record.name, strnlen(record.name, sizeof record.name));
	out << indent << "param " << Word(name) << ' ';
	// A type outside 1 to 15 has no word and is put out as "integer". The line may thus fail to
	// tell the row, which is acceptable here because both callers read it back, compare, and use
	// the hex form when it differs.
	if (record.typeID >= 1 && record.typeID <= 15)
		out << parameterTypeWords[record.typeID - 1];
	else
		out << "integer";
	const bool text = record.typeID == TextParameterType;
	if (record.typeID == 14 || record.typeID == 15) {
		// no value
	} else if (record.typeMod != LibPartParameterArray) {
		if (text) {
			// Counts up to the terminator or the field's full width, whichever comes first.
			std::size_t units = 0;
			while (units < LibPartParameterTextSize && record.textValue[units] != 0)
				++units;
			out << ' ' << Quote(ToUtf8(std::u16string(record.textValue, units)));
		} else {
			out << ' ' << NumberText(record.realValue);
		}
	} else {
		out << ' ' << record.dim1 << 'x' << record.dim2;
		// A size below 1 counts as 1, so the loops below have at least one item to write and no
		// negative number becomes a huge count.
		const std::size_t count = static_cast<std::size_t>(std::max(record.dim1, 1)) * std::max(record.dim2, 1);
		if (text) {
			std::u16string units(row.arrayBytes.size() / sizeof(char16_t), u'\0');
			std::memcpy(&units[0], row.arrayBytes.data(), units.size() * sizeof(char16_t));
			std::size_t at = 0;
			for (std::size_t i = 0; i < count; ++i) {
				// The stored bytes may hold fewer texts than the shape asks for. Both the start
				// and the end are held to the size, so a missing text is written as an empty one
				// instead of reaching past the data.
				const std::size_t end = std::min(units.find(u'\0', at), units.size());
				out << ' ' << Quote(ToUtf8(units.substr(std::min(at, units.size()), end - std::min(at, units.size()))));
				at = end + 1;
			}
		} else {
			// Values that the stored bytes do not provide remain 0.0, and bytes beyond the count
			// are not copied.
			std::vector<double> numbers(count, 0.0);
			std::memcpy(numbers.data(), row.arrayBytes.data(), std::min(row.arrayBytes.size(), count * sizeof(double)));
			out << ' ';
			for (std::size_t i = 0; i < count; ++i)
				out << (i > 0 ? "," : "") << NumberText(numbers[i]);
		}
	}
	out << RangeText(row);
	if (record.flags != 0)
		out << " flags=" << record.flags;
	if (record.index != 0)
		out << " index=" << record.index;
	std::size_t described = 0;
	while (described < LibPartParameterTextSize && record.description[described] != 0)
		++described;
	if (described > 0)
		out << " description=" << Quote(ToUtf8(std::u16string(record.description, described)));
	out << '\n';
}

bool SameParameter(const HostLibParameter& a, const HostLibParameter& b)
{
	// Ranges are compared bit by bit. An ordinary comparison would find a NaN different from
	// itself and -0.0 equal to 0.0, and both would give the wrong answer about an exact round
	// trip.
	const auto bits = [](double value) {
		UInt64 out = 0;
		std::memcpy(&out, &value, sizeof out);
		return out;
	};
	return EncodeParameters(HostParameterRows(1, a)) == EncodeParameters(HostParameterRows(1, b)) &&
		   a.hasRange == b.hasRange &&
		   (!a.hasRange || (bits(a.rangeMin) == bits(b.rangeMin) && bits(a.rangeMax) == bits(b.rangeMax)));
}

// A library part's parameter: its "param" line when reading it back makes the very row (range
// included), else its raw form "param bytes=HEX [range=...]".
void WritePartParameter(std::ostringstream& out, const std::string& indent, const HostLibParameter& row)
{
	// The line is first built in memory and read back with the real reader. Only when this gives
	// the same row does the readable form go out, so a change to WriteParameter or ParseParameter
	// that breaks a case leads to the hex form and not to a changed row.
	std::ostringstream line;
	WriteParameter(line, "", row);
	bool tells = false;
	try {
		std::string heredoc;
		std::string text = line.str();
		// Drops the newline, which Tokenize would otherwise take as part of the last word.
		text.pop_back();
		tells = SameParameter(ParseParameter(Tokenize(text, heredoc)), row) && heredoc.empty();
	} catch (const FileError&) {
		tells = false;
	}
	if (tells)
		out << indent << line.str();
	else
		out << indent << "param bytes=" << Hex(EncodeParameters(HostParameterRows(1, row))) << RangeText(row) << '\n';
}

// The "param" lines of an element's parameter memo when reading them back makes the very bytes;
// false when the bytes need their raw form (a "memo" line).
bool ParameterLines(const std::string& bytes, std::string& lines)
{
	std::ostringstream out;
	const HostParameterRows rows = DecodeParameters(bytes);
	// An element's parameter bytes have no place for a range, and Reader::ElementChild refuses
	// range= there, so a row with one cannot be told by lines.
	for (const HostLibParameter& row : rows) {
		if (row.hasRange)
			return false;
		WriteParameter(out, "", row);
	}
	HostParameterRows again;
	try {
		std::istringstream in(out.str());
		std::string line;
		std::string heredoc;
		while (std::getline(in, line))
			again.push_back(ParseParameter(Tokenize(line, heredoc)));
	} catch (const FileError&) {
		return false;
	}
	// Compares the whole block and not row by row, which also catches bytes that belong to no row.
	if (EncodeParameters(again) != bytes)
		return false;
	lines = out.str();
	return true;
}

// Applies the statements of one file to the store. It writes into the store as it goes and does
// not undo anything on failure; ReadProjectFile clears the store in that case. Each statement is
// passed by One to the handler for its parent's level.
class Reader {
public:
	explicit Reader(HostStore& store) : store(store), names{store.Elements().guidNames} {}

	// Applies the statements in file order, then completes what can be judged only when the last
	// one is in: the databases a project must have and the memo flags. The line number is added to
	// errors here, so handlers just state the reason.
	void Read(const std::vector<Statement>& statements)
	{
		for (const Statement& statement : statements) {
			try {
				One(statement);
			} catch (const FileError& error) {
				throw FileError("line " + std::to_string(statement.line) + ": " + error.what());
			}
		}
		// A project always has its plan and its 3D model.
		HostServices& services = store.Services();
		// A missing plan goes to the front of the list and a missing model to its end, which
		// agrees with the plan coming first in ClearProject.
		if (services.FindDatabase(DatabaseTypePlan, 0, 0) == nullptr)
			services.databases.insert(services.databases.begin(), HostDatabaseEntry(DatabaseTypePlan, 0, 0));
		if (services.FindDatabase(DatabaseType3DModel, 0, 0) == nullptr)
			services.AddDatabase(DatabaseType3DModel, 0, 0);
		// A host keeps memo data only under a record whose memo flag says so: an element given
		// memo data (memo, polygon, param or content lines) has the flag unless its line says.
		for (auto& database : store.Elements().byDatabase) {
			for (auto& ofType : database.second.byType) {
				for (auto& element : ofType) {
					// This has to wait for the end of the file, because an element's memo lines
					// stand below its own line. Empty slots in the lists are null and are passed
					// over.
					if (element != nullptr && !element->memo.empty() && givenMemoFlag.count(element.get()) == 0)
						element->record.head.memoFlag = 1;
				}
			}
		}
	}

private:
	// Says what kind of parent is open, and so which words are allowed below it. A statement with
	// nothing open above it is at Top.
	enum class Level { Top, Database, Element, Part, Body };
	// One open statement. It holds keys into the store and no pointer: a part uses index alone, a
	// database uses database, and an element or body uses database, type and index together to
	// find the element again.
	struct Open {
		std::size_t indent;
		Level level;
		HostDatabase database;
		UInt8 type;
		Int32 index;
	};

	void One(const Statement& statement)
	{
		// Closes what the new line is not indented under. With an element at indent 2 and its body
		// at 4, a "vert" at 6 belongs to the body, while a "link" at 4 closes the body and belongs
		// to the element. Only the comparison counts, not the step's width.
		while (!open.empty() && open.back().indent >= statement.indent)
			open.pop_back();
		const Level level = open.empty() ? Level::Top : open.back().level;
		const std::string& word = statement.tokens[0].key;
		if (statement.tokens[0].hasValue)
			Fail("a statement begins with a word, not \"" + word + "=\"");
		// A heredoc on a statement that does not use one would vanish silently, so it is refused
		// up front. Under a part, the library statements decide for themselves whether they take
		// one.
		if (statement.hasHeredoc && word != "userdata" && word != "moduledata" &&
			!(level == Level::Part && TakesHeredoc(LibraryTokens(statement))))
			Fail("\"" + word + "\" takes no heredoc");
		if (level == Level::Top)
			TopStatement(statement, word);
		else if (level == Level::Database)
			DatabaseChild(statement, word);
		else if (level == Level::Part)
			PartChild(statement, word);
		else if (level == Level::Body)
			BodyChild(statement, word);
		else
			ElementChild(statement, word);
	}

	static void ExpectPositional(const Statement& statement, std::size_t count)
	{
		// Checks that at least count bare words follow the statement's word. Further tokens are
		// not looked at, so statements with a fixed length also test the total.
		for (std::size_t i = 1; i <= count; ++i) {
			if (i >= statement.tokens.size() || statement.tokens[i].hasValue)
				Fail("\"" + statement.tokens[0].key + "\" needs " + std::to_string(count) + " argument(s)");
		}
	}

	void TopStatement(const Statement& statement, const std::string& word)
	{
		if (word == "layer")
			Layer(statement);
		else if (word == "storey")
			Storey(statement);
		else if (word == "toplevel") {
			ExpectPositional(statement, 1);
			if (statement.tokens.size() != 2)
				Fail("\"toplevel\" takes one level");
			store.Elements().topLevel = ParseDouble(statement.tokens[1].key);
		} else if (word == "defaults" || word == "tool")
			Tool(statement);
		else if (word == "part")
			Part(statement);
		else if (word == "library") {
			// The library reader has its own exception type. Passing its text through Fail turns
			// it into a FileError, which is the type that Read catches to add the line number; the
			// same is done in ReadLibraryChild.
			try {
				ReadLibraryStatement(store.LibraryParts(), LibraryTokens(statement));
			} catch (const LibraryStatementError& error) {
				Fail(error.what());
			}
		} else if (word == "moduledata")
			ModuleData(statement);
		else if (word == "ifc")
			IFC(statement);
		else if (word == "zonecategory")
			ZoneCategory(statement);
		else if (word == "attribute")
			Attribute(statement);
		else if (word == "model3d" || word == "projection")
			Model3D(statement, word);
		else if (word == "database" || DatabaseTypeOfWord(word) != 0)
			Database(statement, word);
		else
			Fail("unknown statement \"" + word + "\"");
	}

	// model3d ... / projection ... (sim/host/project/Model3DStatements.h).
	void Model3D(const Statement& statement, const std::string& word)
	{
		Model3DWords words;
		for (std::size_t i = 1; i < statement.tokens.size(); ++i)
			words.emplace_back(statement.tokens[i].key, statement.tokens[i].value);
		std::string why;
		const bool read = word == "model3d" ? ReadModel3DStatement(store.Services(), words, why)
											: ReadProjectionStatement(store.Services(), words, why);
		if (!read)
			Fail(why);
	}

	// attribute TYPE INDEX bytes=HEX ... (sim/host/project/AttributeStatements.h).
	void Attribute(const Statement& statement)
	{
		std::vector<std::pair<std::string, std::string>> words;
		for (std::size_t i = 1; i < statement.tokens.size(); ++i) {
			// The first two tokens are the type and the index as bare words; from the third on a
			// key with a value is required.
			if (i > 2 && !statement.tokens[i].hasValue)
				Fail("unknown word \"" + statement.tokens[i].key + "\" of an attribute");
			words.emplace_back(statement.tokens[i].key, statement.tokens[i].value);
		}
		std::string why;
		if (!ReadAttributeStatement(store.Attributes(), words, why))
			Fail(why);
	}

	// zonecategory INDEX name="..." stamp="...": a zone category and the name of its stamp.
	void ZoneCategory(const Statement& statement)
	{
		ExpectPositional(statement, 1);
		std::string name, stamp;
		for (std::size_t i = 2; i < statement.tokens.size(); ++i) {
			const Token& token = statement.tokens[i];
			if (token.hasValue && token.key == "name")
				name = token.value;
			else if (token.hasValue && token.key == "stamp")
				stamp = token.value;
			else
				Fail("unknown key \"" + token.key + "\" of a zone category");
		}
		std::string why;
		if (!ZoneCategoryStatement(store, statement.tokens[1].key, name, stamp, why))
			Fail(why);
	}

	// A key of an element beyond its record's fields (a curtain wall's or zone's); Fail when bad.
	bool OwnKey(UInt8 type, const Token& token, ElementRecord& record)
	{
		if (!token.hasValue)
			return false;
		std::string why;
		// The answer has three outcomes: Bad stops the file with the reason, Taken means the key
		// is dealt with, and otherwise the caller goes on to the record's plain fields.
		const KeyAnswer answer = CurtainWallKey(type, token.key, token.value, record, why);
		if (answer == KeyAnswer::Bad)
			Fail(why);
		return answer == KeyAnswer::Taken;
	}

	static Int32 DatabaseTypeOfWord(const std::string& word)
	{
		for (const DatabaseWord& entry : databaseWords) {
			if (word == entry.word)
				return entry.type;
		}
		return 0;
	}

	void Layer(const Statement& statement)
	{
		ExpectPositional(statement, 1);
		const Int16 index = static_cast<Int16>(ParseInteger(statement.tokens[1].key, 1, 32767));
		// Layers are the attributes of type 2 in this store. The check must come before Put, as
		// afterwards the entry would be found in either case.
		if (store.Attributes().Find(2, index) != nullptr)
			Fail("layer " + std::to_string(index) + " twice");
		HostAttribute& layer = store.Attributes().Put(2, index, std::string());
		// The words and flags= are combined with "or", so "hidden flags=8" gives 9. The writer
		// splits the value the same way: the three low bits as words, the rest as a number.
		UInt16 flags = 0;
		std::string name;
		for (std::size_t i = 2; i < statement.tokens.size(); ++i) {
			const Token& token = statement.tokens[i];
			if (!token.hasValue && token.key == "hidden")
				flags |= 0x0001;
			else if (!token.hasValue && token.key == "locked")
				flags |= 0x0002;
			else if (!token.hasValue && token.key == "outside")
				flags |= 0x0004;
			else if (token.hasValue && token.key == "flags")
				flags |= static_cast<UInt16>(ParseInteger(token.value, 0, 65535));
			else if (token.hasValue && token.key == "name")
				name = token.value;
			else
				Fail("unknown key \"" + token.key + "\" of a layer");
		}
		if (name.size() >= sizeof layer.record.header.name)
			Fail("layer name too long");
		// Clears the whole name before copying, so the bytes after it are zero and the name has
		// its terminator.
		std::memset(layer.record.header.name, 0, sizeof layer.record.header.name);
		std::memcpy(layer.record.header.name, name.data(), name.size());
		layer.record.header.flags = flags;
	}

	void Storey(const Statement& statement)
	{
		ExpectPositional(statement, 1);
		HostStorey storey;
		storey.index = static_cast<Int16>(ParseInteger(statement.tokens[1].key, -32768, 32767));
		// The number follows the index unless number= says otherwise, and the writer leaves it out
		// when the two are equal.
		storey.number = storey.index;
		bool current = false;
		for (std::size_t i = 2; i < statement.tokens.size(); ++i) {
			const Token& token = statement.tokens[i];
			if (token.hasValue && token.key == "level")
				storey.level = ParseDouble(token.value);
			else if (token.hasValue && token.key == "number")
				storey.number = static_cast<Int16>(ParseInteger(token.value, -32768, 32767));
			else if (token.hasValue && token.key == "name") {
				// Refused from 48 bytes on, so 47 is the longest name; the length is counted in
				// UTF-8 bytes and not in characters.
				if (token.value.size() >= 48)
					Fail("storey name too long");
				storey.name = token.value;
			} else if (!token.hasValue && token.key == "marked")
				storey.marked = true;
			else if (!token.hasValue && token.key == "current")
				current = true;
			else
				Fail("unknown key \"" + token.key + "\" of a storey");
		}
		if (current)
			store.Elements().currentStorey = storey.index;
		store.Elements().storeys.push_back(storey);
	}

	// defaults KIND|TYPE key=value ... (the older "tool" is the same statement): the record a new
	// element of the type and variation starts from; bytes.OFFSET=HEX the record's bytes no field
	// shows, memo.FIELD=HEX and parameters=HEX the tool's memo parts and parameters, "unset" a tool
	// that has them without a record.
	void Tool(const Statement& statement)
	{
		ExpectPositional(statement, 1);
		const std::string& what = statement.tokens[1].key;
		const ElementKind* kind = FindElementKind(what);
		UInt8 type = kind != nullptr ? kind->typeID : 0;
		// An element type without a keyword may be given by its number. The first character
		// decides, so an unknown word is reported as an unknown kind and not as a bad number.
		if (kind == nullptr && !what.empty() && std::isdigit(static_cast<unsigned char>(what[0])))
			type = static_cast<UInt8>(ParseInteger(what, 1, HostDatabaseElements::TypeCount - 1));
		if (type == 0)
			Fail("unknown element kind \"" + what + "\"");
		// Everything on the line is gathered in local variables and stored at the end. The tool is
		// filed under its type and variation, and the variation is itself a field that may stand
		// anywhere on the line.
		ElementRecord record{};
		record.head.typeID = type;
		const std::vector<FlatField>& fields = FlatFields(ElementFieldsOfType(type), true);
		bool unset = false;
		std::map<UInt32, std::string> memos;
		std::optional<HostParameterRows> parameters;
		std::map<std::size_t, std::string> ranges;
		for (std::size_t i = 2; i < statement.tokens.size(); ++i) {
			const Token& token = statement.tokens[i];
			if (!token.hasValue && token.key == "unset") {
				unset = true;
				continue;
			}
			if (token.hasValue && token.key.compare(0, 6, "bytes.") == 0) {
				// The head cannot be changed through raw bytes, since offsets start behind it. The
				// offset is below the record's size, so the subtraction in the next check cannot
				// wrap.
				const std::size_t offset = static_cast<std::size_t>(
					ParseInteger(token.key.substr(6), sizeof(ElementHeadRecord), ElementRecord::Size - 1));
				const std::string bytes = FromHex(token.value);
				if (bytes.size() > ElementRecord::Size - offset)
					Fail("bytes past the end of the record");
				std::memcpy(reinterpret_cast<unsigned char*>(&record) + offset, bytes.data(), bytes.size());
				continue;
			}
			if (token.hasValue && token.key.compare(0, 5, "memo.") == 0) {
				const UInt32 field =
					static_cast<UInt32>(ParseInteger(token.key.substr(5), 0, ElementMemoRecord::FieldCount - 1));
				if (!memos.emplace(field, FromHex(token.value)).second)
					Fail("memo field " + std::to_string(field) + " given twice");
				continue;
			}
			if (token.hasValue && token.key == "parameters") {
				const std::string bytes = FromHex(token.value);
				parameters = DecodeParameters(bytes);
				if (EncodeParameters(*parameters) != bytes)
					Fail("parameter bytes that are no parameter records");
				continue;
			}
			if (token.hasValue && token.key.compare(0, 6, "range.") == 0) {
				// Rows are counted from 0. The ranges are only collected here, because parameters=
				// may come later on the same line, and the rows must exist before a range can be
				// put on one.
				const std::size_t row = static_cast<std::size_t>(ParseInteger(token.key.substr(6), 0, 1000000));
				if (!ranges.emplace(row, token.value).second)
					Fail("the range of parameter " + std::to_string(row) + " twice");
				continue;
			}
			// The plain name is tried first and the "head." form after it. The identity fields are
			// refused in both forms.
			const FlatField* field = token.hasValue ? FindFlat(fields, token.key) : nullptr;
			if (field == nullptr && token.hasValue)
				field = HeadFieldOfKey(token.key);
			if (field == nullptr || token.key == "typeID" || token.key == "guid" || token.key == "index")
				Fail("unknown key \"" + token.key + "\" of a tool");
			PutField(reinterpret_cast<unsigned char*>(&record), field->info, token.value, names);
		}
		const auto key = std::make_pair(type, record.head.variation);
		HostServices& services = store.Services();
		std::map<std::pair<UInt8, UInt32>, HostParameterRows>& toolParameters = store.LibraryParts().toolParameters;
		// A tool can be present in just one of the three maps, for instance an unset one with memo
		// parts only, so all three are asked before the line counts as new.
		if (services.toolDefaults.count(key) != 0 || services.toolMemos.count(key) != 0 || toolParameters.count(key) != 0)
			Fail("defaults " + what + " twice");
		if (unset) {
			// An unset tool keeps no record, so fields given with it would be lost. The record is
			// compared with one that has just the type and the variation, which are needed for the
			// key; a difference in another byte is an error.
			ElementRecord only{};
			only.head.typeID = type;
			only.head.variation = record.head.variation;
			if (std::memcmp(&only, &record, sizeof only) != 0)
				Fail("an unset tool takes no record fields");
		} else {
			services.toolDefaults[key] = record;
		}
		if (!memos.empty())
			services.toolMemos[key] = memos;
		for (const auto& range : ranges) {
			if (!parameters || range.first >= parameters->size())
				Fail("a range of parameter " + std::to_string(range.first) + ", which the tool does not have");
			ParseRange(range.second, (*parameters)[range.first]);
		}
		if (parameters)
			toolParameters[key] = *parameters;
	}

	// ifc @E property set=S name=N [description=D] single|list|bounded|enum|table TYPE values...
	//   (enum: a * before the selected values; table: TYPE DEFININGTYPE defining=defined ...)
	// ifc @E property set=S name=N [description=D] raw KIND [PLACE TYPE TEXT BOOL INT REAL]...
	// ifc @E attribute name=N type=T [value=V] [hasvalue=0|1] [flag=0|1]
	// ifc @E classref name=N [location=L] [item=I] [source=S] [edition=E] [system=C]
	//   [nameset=0|1] [locationset=0|1] [itemset=0|1]
	void IFC(const Statement& statement)
	{
		ExpectPositional(statement, 2);
		HostIFCData& data = store.IFC().Of(names.Parse(statement.tokens[1].key));
		const std::string& what = statement.tokens[2].key;
		std::map<std::string, std::string> keys;
		std::vector<std::string> words;
		std::vector<std::pair<std::string, std::string>> pairs;
		for (std::size_t i = 3; i < statement.tokens.size(); ++i) {
			const Token& token = statement.tokens[i];
			// Keys belong to the statement until the first bare word and to the table's pairs
			// after it. In "set=S name=N table T1 T2 1=10 2=20" the keys are set and name, the
			// words table, T1 and T2, and the pairs 1 to 10 and 2 to 20.
			if (token.hasValue && words.empty())
				keys[token.key] = token.value;
			else if (token.hasValue)
				pairs.emplace_back(token.key, token.value);
			else
				words.push_back(token.key);
		}
		// Taking a key also removes it. What is left in the map when the branches are done was
		// wanted by nobody, and that is how unknown keys are found below.
		const auto take = [&keys](const char* key) {
			auto found = keys.find(key);
			std::string value = found != keys.end() ? found->second : std::string();
			if (found != keys.end())
				keys.erase(found);
			return value;
		};
		// A flag that its text does not make is given as a key.
		const auto flag = [&take, &keys](const char* key, bool& value) {
			// Leaves the value alone when the key is absent, so the setting made from the text
			// stands. It must therefore run after the texts are put in.
			if (keys.count(key) != 0)
				value = ParseInteger(take(key), 0, 1) != 0;
		};
		if (what == "attribute") {
			const std::string name = take("name");
			const std::string type = take("type");
			const std::string value = take("value");
			IFCAttributeRecord record = HostIFC::Attribute(name, type, value);
			PutIFCText(record.name, IFCNameSize, name);
			PutIFCText(record.typeName, IFCTypeNameSize, type);
			PutIFCText(record.value, IFCTextSize, value);
			flag("hasvalue", record.hasValue);
			flag("flag", record.flag);
			data.attributes.push_back(record);
		} else if (what == "classref") {
			IFCClassificationReferenceRecord record{};
			const auto put = [&take](char* buffer, const char* key, bool* set) {
				// Whether a part counts as set follows from its text not being empty. The keys
				// nameset, locationset and itemset can then override this, for example to say that
				// an empty text was set.
				const std::string value = take(key);
				PutIFCText(buffer, IFCNameSize, value);
				if (set != nullptr)
					*set = !value.empty();
			};
			put(record.name, "name", &record.nameSet);
			put(record.location, "location", &record.locationSet);
			put(record.itemReference, "item", &record.itemReferenceSet);
			put(record.classification.source, "source", nullptr);
			put(record.classification.edition, "edition", nullptr);
			put(record.classification.name, "system", nullptr);
			flag("nameset", record.nameSet);
			flag("locationset", record.locationSet);
			flag("itemset", record.itemReferenceSet);
			data.references.push_back(record);
		} else if (what == "property") {
			data.properties.push_back(IFCProperty(take("set"), take("name"), take("description"), words, pairs));
		} else {
			Fail("unknown ifc data \"" + what + "\"");
		}
		if (!keys.empty())
			Fail("unknown key \"" + keys.begin()->first + "\" of ifc " + what);
		if (what != "property" && (!words.empty() || !pairs.empty()))
			Fail("ifc " + what + " takes only keys");
	}

	static HostIFCProperty IFCProperty(const std::string& setName, const std::string& name,
									   const std::string& description, const std::vector<std::string>& words,
									   const std::vector<std::pair<std::string, std::string>>& pairs)
	{
		HostIFCProperty property;
		PutIFCText(property.record.setName, IFCNameSize, setName);
		PutIFCText(property.record.name, IFCNameSize, name);
		PutIFCText(property.record.description, IFCNameSize, description);
		// The raw form brings its own kinds and values, so it leaves before the checks for a kind
		// and a type below.
		if (!words.empty() && words[0] == "raw") {
			std::string why;
			if (!pairs.empty())
				Fail("ifc raw takes no pairs");
			if (!ReadRawIFCProperty(std::vector<std::string>(words.begin() + 1, words.end()), property, why))
				Fail(why);
			return property;
		}
		if (words.size() < 2)
			Fail("an ifc property needs its kind and type");
		const std::string& kind = words[0];
		const std::string& type = words[1];
		const std::vector<std::string> values(words.begin() + 2, words.end());
		if (kind == "single" || kind == "bounded") {
			if (values.size() != (kind == "single" ? 1u : 2u) || !pairs.empty())
				Fail("ifc " + kind + " takes " + (kind == "single" ? "one value" : "two values"));
			// A single value goes into singleValue. A bounded property has two, the first being
			// the lower and the second the upper one.
			property.record.valueKind = kind == "single" ? IFCSingleValueKind : IFCBoundedValueKind;
			(kind == "single" ? property.record.singleValue : property.record.lowerValue) =
				HostIFCProperty::Value(type, values[0]);
			if (kind == "bounded")
				property.record.upperValue = HostIFCProperty::Value(type, values[1]);
		} else if (kind == "list") {
			property.record.valueKind = IFCListValueKind;
			for (const std::string& value : values)
				property.listValues.push_back(HostIFCProperty::Value(type, value));
		} else if (kind == "enum") {
			property.record.valueKind = IFCEnumeratedValueKind;
			for (const std::string& value : values) {
				// A star marks a selected value and is cut off before the value is made. "A *B C"
				// gives the three values A, B and C with B selected, and B stands in both lists.
				const bool selected = !value.empty() && value[0] == '*';
				const IFCValueRecord record = HostIFCProperty::Value(type, selected ? value.substr(1) : value);
				property.enumerationValues.push_back(record);
				if (selected)
					property.selectedValues.push_back(record);
			}
		} else if (kind == "table") {
			if (values.size() != 1)
				Fail("ifc table takes its two types, then defining=defined pairs");
			property.record.valueKind = IFCTableValueKind;
			// The two types are in the order defined, then defining: the word after "table" is the
			// type of the right-hand sides, and the one after it the type of the left-hand sides.
			// Both lists grow together, so equal positions belong together.
			for (const auto& pair : pairs) {
				property.definingValues.push_back(HostIFCProperty::Value(values[0], pair.first));
				property.definedValues.push_back(HostIFCProperty::Value(type, pair.second));
			}
		} else {
			Fail("unknown ifc property kind \"" + kind + "\"");
		}
		if (kind != "table" && !pairs.empty())
			Fail("ifc " + kind + " takes no pairs");
		return property;
	}

	// part INDEX [TYPEWORD] [name=...] [type=N] [a=A] [b=B] [file=...] [id=...] [second=...] [kind=N]
	// [folder=N] [flags=N (1: the first flag byte, 2: the second) | flag1=N flag2=N (the bytes)]
	// [subtypes=door,window,... | subtype="ID"...] [details=HEX] [owned (made while the add-on
	// owned the parts it made)], its parameters and sections indented below.
	void Part(const Statement& statement)
	{
		ExpectPositional(statement, 1);
		const Int32 index = static_cast<Int32>(ParseInteger(statement.tokens[1].key, 1, 65535));
		std::vector<HostLibPart>& parts = store.LibraryParts().parts;
		if (static_cast<std::size_t>(index) <= parts.size() && parts[static_cast<std::size_t>(index) - 1].given)
			Fail("part " + std::to_string(index) + " twice");
		// Parts are numbered from 1 and stored at number minus one. When a number is skipped, the
		// resize makes places for the parts between; they stay marked as not given, may still be
		// filled by a later line, and are not written.
		if (parts.size() < static_cast<std::size_t>(index))
			parts.resize(static_cast<std::size_t>(index));
		HostLibPart& part = parts[static_cast<std::size_t>(index) - 1];
		part.given = true;
		for (std::size_t i = 2; i < statement.tokens.size(); ++i) {
			const Token& token = statement.tokens[i];
			if (token.hasValue && token.key == "name")
				part.name = token.value;
			else if (token.hasValue && token.key == "type")
				part.typeID = static_cast<UInt32>(ParseInteger(token.value, 0, std::numeric_limits<UInt32>::max()));
			else if (token.hasValue && token.key == "a")
				part.a = ParseDouble(token.value);
			else if (token.hasValue && token.key == "b")
				part.b = ParseDouble(token.value);
			else if (token.hasValue && token.key == "file")
				part.fileName = token.value;
			else if (token.hasValue && token.key == "id")
				part.ownId = token.value;
			else if (token.hasValue && token.key == "second")
				part.secondId = token.value;
			else if (token.hasValue && token.key == "kind")
				part.kind = static_cast<Int16>(ParseInteger(token.value, -32768, 32767));
			else if (token.hasValue && token.key == "details")
				part.details = FromHex(token.value);
			else if (token.hasValue && token.key == "folder")
				part.folder = ParseInt32(token.value);
			else if (token.hasValue && token.key == "flags") {
				// The short form packs two yes/no flags: 1 sets the first, 2 the second and 3
				// both. flag1= and flag2= take whole bytes, for values other than 0 and 1.
				const long long flags = ParseInteger(token.value, 0, 3);
				part.flag1 = (flags & 1) != 0 ? 1 : 0;
				part.flag2 = (flags & 2) != 0 ? 1 : 0;
			} else if (token.hasValue && (token.key == "flag1" || token.key == "flag2"))
				(token.key == "flag1" ? part.flag1 : part.flag2) = static_cast<UInt8>(ParseInteger(token.value, 0, 255));
			else if (token.hasValue && token.key == "subtype")
				part.ancestors.push_back(token.value);
			else if (!token.hasValue && token.key == "owned")
				part.createdOwned = true;
			else if (!token.hasValue && i == 2 && PartTypeOfWord(token.key) != 0)
				part.typeID = PartTypeOfWord(token.key);
			else if (token.hasValue && token.key == "subtypes") {
				// Splits the list at commas and skips empty items, so "door,,window" gives two
				// ids. Short names are replaced by their ids, whereas subtype= takes its text
				// exactly as it stands.
				std::size_t from = 0;
				while (from <= token.value.size()) {
					const std::size_t comma = std::min(token.value.find(',', from), token.value.size());
					if (comma > from)
						part.ancestors.push_back(SubtypeIdOfWord(token.value.substr(from, comma - from)));
					from = comma + 1;
				}
			} else
				Fail("unknown key \"" + token.key + "\" of a part");
		}
		// Opens the part, so that the lines indented below it come to PartChild with its number.
		open.push_back(Open{statement.indent, Level::Part, HostDatabase(), 0, index});
	}

	static std::vector<LibraryToken> LibraryTokens(const Statement& statement)
	{
		std::vector<LibraryToken> tokens;
		for (const Token& token : statement.tokens)
			tokens.push_back(LibraryToken{token.key, token.value, token.hasValue});
		return tokens;
	}

	// Sections and details (sim/host/project/LibraryStatements.h).
	static bool ReadLibraryChild(HostLibPart& part, const Statement& statement)
	{
		try {
			// False means that the word is not one of the library's, which PartChild then reports.
			// Bad content of a known word comes as an exception.
			return ReadPartChild(part, LibraryTokens(statement), statement.hasHeredoc, statement.heredoc);
		} catch (const LibraryStatementError& error) {
			Fail(error.what());
		}
	}

	void PartChild(const Statement& statement, const std::string& word)
	{
		HostLibPart& part = store.LibraryParts().parts[static_cast<std::size_t>(open.back().index) - 1];
		if (word != "param" && ReadLibraryChild(part, statement))
			return;
		if (word != "param")
			Fail("unknown statement \"" + word + "\" of a part");
		store.LibraryParts().parts[static_cast<std::size_t>(open.back().index) - 1].parameters.push_back(
			ParseParameter(statement.tokens));
	}

	void ModuleData(const Statement& statement)
	{
		ExpectPositional(statement, 1);
		HostModuleData data;
		for (std::size_t i = 2; i < statement.tokens.size(); ++i) {
			const Token& token = statement.tokens[i];
			if (token.hasValue && token.key == "version")
				data.dataVersion = static_cast<Int32>(ParseInteger(token.value, std::numeric_limits<Int32>::min(),
																   std::numeric_limits<Int32>::max()));
			else if (token.hasValue && token.key == "sign")
				data.platformSign = static_cast<Int32>(ParseInteger(token.value, std::numeric_limits<Int32>::min(),
																	std::numeric_limits<Int32>::max()));
			else
				Fail("unknown key \"" + token.key + "\" of module data");
		}
		// An empty heredoc and a missing one both leave the bytes empty; this flag is what
		// separates them, and the writer uses it to decide whether to write a heredoc at all.
		data.hasHandle = statement.hasHeredoc;
		data.bytes = statement.heredoc;
		if (!store.Services().moduleData.emplace(statement.tokens[1].key, data).second)
			Fail("module data \"" + statement.tokens[1].key + "\" twice");
	}

	void Database(const Statement& statement, const std::string& word)
	{
		// Index of the next token to be used. The type number and the id are bare words and are
		// consumed first, so the loop over the keys starts where they end.
		std::size_t next = 1;
		Int32 type = DatabaseTypeOfWord(word);
		if (word == "database") {
			ExpectPositional(statement, 1);
			type = static_cast<Int32>(ParseInteger(statement.tokens[next++].key, 1, 99));
		}
		Int16 index = 0;
		Int32 id = 0;
		if (!IsIdLess(type)) {
			if (next >= statement.tokens.size() || statement.tokens[next].hasValue)
				Fail("\"" + word + "\" needs its id (index,id)");
			ParseDatabaseId(statement.tokens[next++].key, index, id);
		}
		HostServices& services = store.Services();
		for (const HostDatabaseEntry& held : services.databases) {
			if (held.type == type && held.index == index && held.id == id)
				Fail(word + " " + std::to_string(index) + "," + std::to_string(id) + " twice");
		}
		HostDatabaseEntry& entry = services.AddDatabase(type, index, id);
		// The plain key of the entry, copied out: it is compared with the current database and
		// window, used for the map of elements, and kept on the stack for the lines below.
		const HostDatabase database = entry;
		const std::vector<FlatField>& layoutFields = FlatFields(*FindRecordFields("LayoutRecord"), false);
		for (std::size_t i = next; i < statement.tokens.size(); ++i) {
			const Token& token = statement.tokens[i];
			if (!token.hasValue && token.key == "current")
				services.currentDatabase = database;
			else if (!token.hasValue && token.key == "window")
				services.currentWindow = database;
			else if (token.hasValue && token.key == "title")
				entry.title = FromUtf8(token.value);
			else if (token.hasValue && token.key == "name")
				entry.name = FromUtf8(token.value);
			else if (token.hasValue && token.key == "master") {
				entry.hasMaster = true;
				ParseDatabaseId(token.value, entry.masterIndex, entry.masterId);
			} else if (token.hasValue && token.key == "scale")
				entry.scale = ParseDouble(token.value);
			else if (token.hasValue && token.key == "extent")
				entry.extent = ParseBox(token.value);
			else if (token.hasValue && token.key == "zoom")
				entry.zoom = ParseBox(token.value);
			else if (token.hasValue && token.key == "pixel")
				entry.pixelSize = ParseDouble(token.value);
			else if (token.hasValue && token.key.compare(0, 13, "layout.bytes.") == 0) {
				// This key also begins with "layout.", so it has to be tested before the named
				// fields. Offsets start at 0 here, as the layout record has no head to protect.
				const std::size_t offset =
					static_cast<std::size_t>(ParseInteger(token.key.substr(13), 0, sizeof(LayoutRecord) - 1));
				const std::string bytes = FromHex(token.value);
				if (bytes.size() > sizeof(LayoutRecord) - offset)
					Fail("bytes past the end of the layout record");
				std::memcpy(reinterpret_cast<unsigned char*>(&entry.layout) + offset, bytes.data(), bytes.size());
			} else if (token.hasValue && token.key.compare(0, 7, "layout.") == 0 &&
					 FindFlat(layoutFields, token.key.substr(7)) != nullptr)
				PutField(reinterpret_cast<unsigned char*>(&entry.layout), FindFlat(layoutFields, token.key.substr(7))->info,
						 token.value, names);
			else
				Fail("unknown key \"" + token.key + "\" of a database");
		}
		// Makes the entry for the elements even when no element follows, so a database that was
		// read has its list.
		store.Elements().byDatabase[database];
		open.push_back(Open{statement.indent, Level::Database, database, 0, 0});
	}

	void DatabaseChild(const Statement& statement, const std::string& word)
	{
		// Copied and not referenced, because opening the new element at the end changes the stack.
		// ElementChild also calls this for parts below an owner, which works since an open element
		// carries its database as well.
		const HostDatabase database = open.back().database;
		HostDatabaseElements& elements = store.Elements().byDatabase[database];
		if (word == "select") {
			for (std::size_t i = 1; i < statement.tokens.size(); ++i) {
				if (statement.tokens[i].hasValue)
					Fail("\"select\" takes element names");
				// The names are turned into GUIDs without asking whether such elements exist, so
				// the line may stand before theirs.
				elements.selection.push_back(names.Parse(statement.tokens[i].key));
			}
			return;
		}
		UInt8 type = 0;
		const ElementKind* kind = FindElementKind(word);
		std::size_t next = 1;
		if (kind != nullptr) {
			type = kind->typeID;
		} else if (word == "element") {
			ExpectPositional(statement, 1);
			type = static_cast<UInt8>(ParseInteger(statement.tokens[next++].key, 1, HostDatabaseElements::TypeCount - 1));
		} else {
			Fail("unknown element kind \"" + word + "\"");
		}
		if (next >= statement.tokens.size() || statement.tokens[next].hasValue)
			Fail("an element needs its GUID (@name or {GUID})");
		const GS::Guid guid = names.Parse(statement.tokens[next++].key);
		if (elements.byGuid.count(guid) != 0)
			Fail("element " + statement.tokens[next - 1].key + " twice");
		// The record is filled before the element is added, because adding needs its variation. A
		// bad key therefore fails before the database has the element.
		ElementRecord record{};
		Int32 index = 0;
		UInt32 filterFlags = AllFilterFlags;
		bool observed = false;
		// Separates no content at all from content="", which still gives the element a memo field
		// holding just the terminator.
		std::optional<std::string> content;
		const std::vector<FlatField>& fields = FlatFields(ElementFieldsOfType(type), true);
		// The order of these tests decides what a key means when several could take it: content,
		// filter, index and the "head." form come before the kind's own keys, then the record's
		// fields, then the short forms. ElementClaims describes the same order to the writer, so a
		// change here needs one there.
		for (std::size_t i = next; i < statement.tokens.size(); ++i) {
			const Token& token = statement.tokens[i];
			if (!token.hasValue && token.key == "observed")
				observed = true;
			else if (token.hasValue && token.key == "content" && HasContent(type)) {
				if (content)
					Fail("content twice");
				content = ContentBytes(token.value);
			}
			else if (token.hasValue && token.key == "filter")
				filterFlags = static_cast<UInt32>(ParseInteger(token.value, 0, std::numeric_limits<UInt32>::max()));
			else if (token.hasValue && token.key == "index")
				index = static_cast<Int32>(ParseInteger(token.value, 1, 1000000));
			else if (token.hasValue && HeadFieldOfKey(token.key) != nullptr)
				PutField(reinterpret_cast<unsigned char*>(&record), HeadFieldOfKey(token.key)->info, token.value, names);
			else if (OwnKey(type, token, record))
				continue;
			else if (token.hasValue && token.key != "typeID" && token.key != "guid" &&
					 FindFlat(fields, token.key) != nullptr)
				PutField(reinterpret_cast<unsigned char*>(&record), FindFlat(fields, token.key)->info, token.value, names);
			else if (PutShortForm(type, token, fields, record))
				continue;
			else
				Fail("unknown key \"" + token.key + "\" of " + word);
		}
		HostElements& store_elements = store.Elements();
		Int32 added = store_elements.Add(database, type, guid, record.head.variation);
		// Without index= an element gets the next free number. A given number may only move it
		// further up: if the next one is 3, index=7 leaves a gap, while index=2 fails. Elements of
		// one type therefore have to come in rising order.
		if (index != 0 && index != added) {
			if (index < added || !store_elements.Renumber(database, type, added, index))
				Fail("index " + std::to_string(index) + " of " + word + " is taken or out of order");
			added = index;
		}
		HostElement& element = *store_elements.Find(database, type, added);
		// A second pass over the tokens, since the element has no address before it is added. The
		// set remembers it so that Read does not overwrite a memo flag the line gave.
		for (std::size_t i = next; i < statement.tokens.size(); ++i) {
			if (statement.tokens[i].key == "memoFlag" || statement.tokens[i].key == "head.memoFlag")
				givenMemoFlag.insert(&element);
		}
		// Add has set the type, the index and the GUID in the stored record. They are saved, the
		// record from the line is copied over the whole, and then they are put back.
		const ElementHeadRecord identity = element.record.head;
		element.record = record;
		element.record.head.typeID = identity.typeID;
		element.record.head.index = identity.index;
		std::memcpy(element.record.head.guid, identity.guid, sizeof identity.guid);
		element.observed = observed;
		element.filterFlags = filterFlags;
		if (content)
			element.memo[MemoField(TextContentMemoByte)] = *content;
		open.push_back(Open{statement.indent, Level::Element, database, type, added});
	}

	// A short form of the kind's fields (sim/host/project/WallStatements.h); false when it is none.
	bool PutShortForm(UInt8 type, const Token& token, const std::vector<FlatField>& fields, ElementRecord& record)
	{
		std::vector<std::pair<std::string, std::string>> expanded;
		std::string why;
		// False with a reason means a short form that is wrong, and false without one means it is
		// none. On success the short form has been expanded into ordinary field names with their
		// texts, which go through PutField like typed ones.
		if (!ExpandElementShortForm(type, token.key, token.hasValue, token.value, expanded, why)) {
			if (!why.empty())
				Fail(why);
			return false;
		}
		for (const auto& field : expanded) {
			const FlatField* flat = FindFlat(fields, field.first);
			if (flat == nullptr)
				return false;
			PutField(reinterpret_cast<unsigned char*>(&record), flat->info, field.second, names);
		}
		return true;
	}

	void ElementChild(const Statement& statement, const std::string& word)
	{
		// Looked up anew for each child line from the keys on the stack. The element was added
		// when its own line was read, so it is there.
		HostElement& element = *store.Elements().Find(open.back().database, open.back().type, open.back().index);
		if (word == "link") {
			ExpectPositional(statement, 1);
			if (statement.tokens.size() != 2)
				Fail("\"link\" takes one element");
			element.linked.push_back(names.Parse(statement.tokens[1].key));
		} else if (word == "userdata") {
			if (!statement.hasHeredoc)
				Fail("\"userdata\" needs its bytes (<<END)");
			if (element.userData)
				Fail("userdata twice");
			HostUserData data;
			for (std::size_t i = 1; i < statement.tokens.size(); ++i) {
				const Token& token = statement.tokens[i];
				if (token.hasValue && token.key == "version")
					data.dataVersion = static_cast<Int16>(ParseInteger(token.value, -32768, 32767));
				else if (token.hasValue && token.key == "sign")
					data.platformSign = static_cast<Int16>(ParseInteger(token.value, -32768, 32767));
				else if (token.hasValue && token.key == "flags")
					data.flags = static_cast<UInt32>(ParseInteger(token.value, 0, std::numeric_limits<UInt32>::max()));
				else
					Fail("unknown key \"" + token.key + "\" of userdata");
			}
			data.bytes = statement.heredoc;
			element.userData = data;
		} else if (word == "param") {
			// Each line appends one encoded row, so the rows end up in the order of the lines.
			// Ranges are refused because these bytes cannot hold them.
			const HostLibParameter row = ParseParameter(statement.tokens);
			if (row.hasRange)
				Fail("ranges are the library part's");
			std::string& bytes = element.memo[ParameterMemoField];
			bytes += EncodeParameters(HostParameterRows(1, row));
		} else if (word == "tabs" || word == "runs") {
			ExpectPositional(statement, 2);
			if (statement.tokens.size() != 3)
				Fail("\"" + word + "\" takes a paragraph and its bytes");
			const auto paragraphs = element.memo.find(MemoField(TextParagraphsMemoByte));
			// The number of paragraphs follows from the size of the paragraph records, so their
			// memo line has to come first. WriteElement keeps to this order.
			const std::size_t count =
				paragraphs != element.memo.end() ? paragraphs->second.size() / sizeof(TextParagraphRecord) : 0;
			if (count == 0)
				Fail("\"" + word + "\" needs the paragraph records (memo " +
					 std::to_string(MemoField(TextParagraphsMemoByte)) + ") before it");
			const std::size_t paragraph = static_cast<std::size_t>(
				ParseInteger(statement.tokens[1].key, 0, static_cast<long long>(count) - 1));
			// Makes a place for each paragraph, also for those without a line. Tabs and runs are
			// optional values, so "given but empty" and "not given" stay different.
			element.paragraphBlocks.resize(count);
			std::optional<std::string>& block =
				word == "tabs" ? element.paragraphBlocks[paragraph].tabs : element.paragraphBlocks[paragraph].runs;
			if (block)
				Fail("\"" + word + "\" of paragraph " + std::to_string(paragraph) + " given twice");
			block = FromHex(statement.tokens[2].key);
		} else if (word == "memo" || word == "outline") {
			ExpectPositional(statement, 2);
			if (statement.tokens.size() != 3)
				Fail("\"" + word + "\" takes a field and its bytes");
			const UInt32 field =
				static_cast<UInt32>(ParseInteger(statement.tokens[1].key, 0, ElementMemoRecord::FieldCount - 1));
			std::map<UInt32, std::string>& fields = word == "memo" ? element.memo : element.outline;
			if (fields.count(field) != 0)
				Fail(word + " field " + std::to_string(field) + " given twice");
			fields[field] = FromHex(statement.tokens[2].key);
		} else if (word == "body") {
			Body(statement, element);
		} else if (word == "polygon") {
			std::vector<std::string> words;
			for (std::size_t i = 1; i < statement.tokens.size(); ++i) {
				if (statement.tokens[i].hasValue)
					Fail("\"polygon\" takes points, not \"" + statement.tokens[i].key + "=\"");
				words.push_back(statement.tokens[i].key);
			}
			std::string why;
			if (!AddPolygonLine(element, words, why))
				Fail(why);
		} else if (word == "cutline") {
			std::vector<std::string> words;
			for (std::size_t i = 1; i < statement.tokens.size(); ++i) {
				if (statement.tokens[i].hasValue)
					Fail("\"cutline\" takes points, not \"" + statement.tokens[i].key + "=\"");
				words.push_back(statement.tokens[i].key);
			}
			std::string why;
			if (!ReadCutLine(element, words, why))
				Fail(why);
		} else if (word == "bytes") {
			ExpectPositional(statement, 2);
			if (statement.tokens.size() != 3)
				Fail("\"bytes\" takes an offset and the bytes");
			// The offset lies behind the head, so a line cannot change the type, index or GUID of
			// an element already filed under them. An offset equal to the record's size is
			// accepted but leaves room for no bytes.
			const std::size_t offset =
				static_cast<std::size_t>(ParseInteger(statement.tokens[1].key, sizeof(ElementHeadRecord), ElementRecord::Size));
			const std::string bytes = FromHex(statement.tokens[2].key);
			if (bytes.size() > ElementRecord::Size - offset)
				Fail("bytes past the end of the record");
			std::memcpy(reinterpret_cast<unsigned char*>(&element.record) + offset, bytes.data(), bytes.size());
		} else if (word == "quantity") {
			// "quantity OFFSET VALUE" or "quantity OFFSET=VALUE ..."; "i:N" a 32-bit integer.
			std::vector<std::pair<std::string, std::string>> pairs;
			// The second token decides the form: a bare word means one offset and one value as two
			// words, and a key with a value means a list of pairs. Both "quantity 16 2.5" and
			// "quantity 16=2.5 24=3" end as the same list of pairs.
			if (statement.tokens.size() < 2 || !statement.tokens[1].hasValue) {
				ExpectPositional(statement, 2);
				if (statement.tokens.size() != 3)
					Fail("\"quantity\" takes an offset and a value");
				pairs.emplace_back(statement.tokens[1].key, statement.tokens[2].key);
			}
			// Runs only when the two-word form above has not filled the list, and makes sure that
			// bare words are not mixed in among the pairs.
			for (std::size_t i = 1; pairs.empty() && i < statement.tokens.size(); ++i) {
				if (!statement.tokens[i].hasValue)
					Fail("\"quantity\" takes an offset and a value, or offset=value pairs");
			}
			if (pairs.empty()) {
				for (std::size_t i = 1; i < statement.tokens.size(); ++i)
					pairs.emplace_back(statement.tokens[i].key, statement.tokens[i].value);
			}
			if (pairs.empty())
				Fail("\"quantity\" takes an offset and a value, or offset=value pairs");
			for (const auto& pair : pairs)
				PutQuantity(element, pair.first, pair.second);
		} else if (IsCurtainWallChild(open.back().type, word)) {
			// The owner's GUID is copied before the part is read, because DatabaseChild adds an
			// element and opens it. Afterwards the top of the stack is the new part, and that is
			// the element that gets the owner.
			GS::Guid owner;
			std::memcpy(static_cast<void*>(&owner), element.record.head.guid, sizeof owner);
			DatabaseChild(statement, word);
			SetCurtainWallOwner(*store.Elements().Find(open.back().database, open.back().type, open.back().index), owner);
		} else if (word == "joins") {
			ExpectPositional(statement, 1);
			HostWallJoin join;
			join.other = names.Parse(statement.tokens[1].key);
			std::vector<std::pair<std::string, std::string>> keys;
			for (std::size_t i = 2; i < statement.tokens.size(); ++i) {
				if (!statement.tokens[i].hasValue)
					Fail("\"joins\" takes list= and flag=");
				keys.emplace_back(statement.tokens[i].key, statement.tokens[i].value);
			}
			std::string why;
			if (!ReadJoinKeys(keys, join, why))
				Fail(why);
			element.joins.push_back(join);
		} else {
			// Words that are not handled above are offered to the roof reader, with each token put
			// together again as it stood. It answers twice: its return value says whether the word
			// is known, and ok whether the content was good.
			std::vector<std::string> words;
			for (std::size_t i = 1; i < statement.tokens.size(); ++i)
				words.push_back(statement.tokens[i].hasValue ? statement.tokens[i].key + "=" + statement.tokens[i].value
															 : statement.tokens[i].key);
			bool ok = true;
			std::string why;
			if (!ReadRoofChild(word, words, element, ok, why))
				Fail("unknown statement \"" + word + "\" of an element");
			if (!ok)
				Fail(why);
		}
	}

	// A double at a multiple of 8, or "i:N" a 32-bit integer at a multiple of 4.
	static void PutQuantity(HostElement& element, const std::string& at, const std::string& text)
	{
		// The "i:" mark selects the type and with it the width, which rules both the allowed
		// offsets and the alignment. "i:7" may stand at 12, a multiple of 4, while a double there
		// is refused because it needs a multiple of 8.
		const bool integer = text.compare(0, 2, "i:") == 0;
		const std::size_t width = integer ? sizeof(Int32) : sizeof(double);
		const std::size_t offset = static_cast<std::size_t>(ParseInteger(at, 0, ElementQuantityRecordSize - width));
		if (offset % width != 0)
			Fail("quantity offset " + at + " is not a multiple of " + std::to_string(width));
		// The record grows only as far as the last value needs and is filled with zeros between; a
		// double at 16 makes it 24 bytes long. Values at lower offsets can follow later without
		// shortening it.
		if (element.quantities.size() < offset + width)
			element.quantities.resize(offset + width, '\0');
		if (integer) {
			const Int32 value = static_cast<Int32>(ParseInteger(text.substr(2), std::numeric_limits<Int32>::min(),
															   std::numeric_limits<Int32>::max()));
			std::memcpy(&element.quantities[offset], &value, sizeof value);
		} else {
			const double value = ParseDouble(text);
			std::memcpy(&element.quantities[offset], &value, sizeof value);
		}
	}

	static HostCoord3D Point3(const std::string& text)
	{
		const std::vector<double> values = ParseDoubles(text, 3, 3);
		return HostCoord3D{values[0], values[1], values[2]};
	}

	static std::vector<Int32> Integers(const std::string& text, std::size_t least, std::size_t most)
	{
		std::vector<Int32> values;
		std::size_t start = 0;
		while (true) {
			const std::size_t comma = text.find(',', start);
			values.push_back(static_cast<Int32>(ParseInteger(
				text.substr(start, comma == std::string::npos ? std::string::npos : comma - start),
				std::numeric_limits<Int32>::min(), std::numeric_limits<Int32>::max())));
			if (comma == std::string::npos)
				break;
			start = comma + 1;
		}
		if (values.size() < least || values.size() > most)
			Fail("malformed list \"" + text + "\"");
		return values;
	}

	// "body box <min> <max>" (8 vertices, 12 edges, 6 quads) or "body" with its lines below;
	// either with pen=, material=, status= and matrix= (12 numbers, row by row).
	void Body(const Statement& statement, HostElement& element)
	{
		HostBody3D body;
		std::size_t i = 1;
		// The word "box" must come directly after "body". The two corners then take the next two
		// places, and keys start at the fifth token.
		const bool box = statement.tokens.size() > 1 && !statement.tokens[1].hasValue && statement.tokens[1].key == "box";
		if (box) {
			ExpectPositional(statement, 3);
			body = HostBody3D::Box(Point3(statement.tokens[2].key), Point3(statement.tokens[3].key));
			i = 4;
		}
		for (; i < statement.tokens.size(); ++i) {
			const Token& token = statement.tokens[i];
			if (!token.hasValue)
				Fail("unknown word \"" + token.key + "\" of a body");
			if (token.key == "pen")
				body.pen = ParseInt32(token.value);
			else if (token.key == "material")
				body.material = ParseInt32(token.value);
			else if (token.key == "status")
				body.status = ParseInt32(token.value);
			else if (token.key == "matrix") {
				const std::vector<double> values = ParseDoubles(token.value, 12, 12);
				// Rows of four numbers each: three factors and a shift. Include uses them in this
				// layout.
				std::copy(values.begin(), values.end(), body.transform.tmx);
			} else {
				Fail("unknown key \"" + token.key + "\" of a body");
			}
		}
		if (box) {
			// The box's corners go through the matrix like every vertex.
			body.box = HostBox3D{};
			// Done after the keys are read, since matrix= stands behind the corners on the line.
			// The first vertex starts the box and the others widen it.
			for (std::size_t v = 0; v < body.vertices.size(); ++v)
				Include(body, body.vertices[v], v == 0);
		}
		element.bodies.push_back(body);
		store.Elements().Changed3D();
		// A box is complete with its line, so nothing is opened for it. A body without "box" goes
		// on the stack and takes its vertices, edges and faces from the lines below.
		if (!box)
			open.push_back(Open{statement.indent, Level::Body, open.back().database, open.back().type, open.back().index});
	}

	static void Include(HostBody3D& body, const HostCoord3D& point, bool first)
	{
		// Puts the point through the matrix and widens the body's box to hold the result. The x of
		// the result is m[0]*x + m[1]*y + m[2]*z + m[3], so with the identity matrix the point
		// stays where it is.
		const double* m = body.transform.tmx;
		const HostCoord3D p{m[0] * point.x + m[1] * point.y + m[2] * point.z + m[3],
							m[4] * point.x + m[5] * point.y + m[6] * point.z + m[7],
							m[8] * point.x + m[9] * point.y + m[10] * point.z + m[11]};
		HostBox3D& box = body.box;
		if (first) {
			// The first point is both the lower and the upper corner. Starting from a zeroed box
			// instead would draw the origin into it.
			box = HostBox3D{p.x, p.y, p.x, p.y, p.z, p.z};
			return;
		}
		box.xMin = std::min(box.xMin, p.x);
		box.yMin = std::min(box.yMin, p.y);
		box.zMin = std::min(box.zMin, p.z);
		box.xMax = std::max(box.xMax, p.x);
		box.yMax = std::max(box.yMax, p.y);
		box.zMax = std::max(box.zMax, p.z);
	}

	// A body's lines in order: vertices, then edges between them, normals, then faces.
	void BodyChild(const Statement& statement, const std::string& word)
	{
		HostElement& element = *store.Elements().Find(open.back().database, open.back().type, open.back().index);
		// The open body is the last one of its element: Body adds it at the end, and a further
		// body at the same indent closes this one first.
		HostBody3D& body = element.bodies.back();
		store.Elements().Changed3D();
		if (word == "vert" || word == "vect") {
			ExpectPositional(statement, 1);
			if (statement.tokens.size() != 2)
				Fail("\"" + word + "\" takes one point");
			const HostCoord3D point = Point3(statement.tokens[1].key);
			// Vectors are directions for the faces, so they go neither through the matrix nor into
			// the box.
			if (word == "vect") {
				body.vectors.push_back(point);
				return;
			}
			// Include must run before the vertex is added, as an empty list is how the first point
			// is known. The vertex itself is stored as given; the matrix affects the box alone.
			Include(body, point, body.vertices.empty());
			body.vertices.push_back(point);
		} else if (word == "edge") {
			ExpectPositional(statement, 1);
			const std::vector<Int32> ends = Integers(statement.tokens[1].key, 2, 2);
			const Int32 count = static_cast<Int32>(body.vertices.size());
			// Vertices are counted from 1, and only those already read can be used. An edge line
			// standing before its vertices therefore fails.
			if (ends[0] < 1 || ends[0] > count || ends[1] < 1 || ends[1] > count)
				Fail("an edge between vertices the body does not have");
			HostEdge3D edge;
			edge.first = ends[0];
			edge.second = ends[1];
			for (std::size_t i = 2; i < statement.tokens.size(); ++i) {
				const Token& token = statement.tokens[i];
				if (token.hasValue && token.key == "pen")
					edge.pen = ParseInt32(token.value);
				else if (token.hasValue && token.key == "status")
					edge.status = ParseInt32(token.value);
				else
					Fail("unknown key \"" + token.key + "\" of an edge");
			}
			body.edges.push_back(edge);
		} else if (word == "pgon") {
			HostPolygon3D face;
			bool hasEdges = false;
			for (std::size_t i = 1; i < statement.tokens.size(); ++i) {
				const Token& token = statement.tokens[i];
				// The vector's number may carry a sign, and 0 is accepted as well. Its size is
				// limited by the vectors read so far, so they too have to stand before the face.
				if (token.hasValue && token.key == "vect")
					face.vector = static_cast<Int32>(ParseInteger(token.value, -static_cast<long long>(body.vectors.size()),
																  static_cast<long long>(body.vectors.size())));
				else if (token.hasValue && token.key == "material")
					face.material = ParseInt32(token.value);
				else if (token.hasValue && token.key == "status")
					face.status = ParseInt32(token.value);
				else if (token.hasValue && token.key == "edges") {
					face.edges = Integers(token.value, 1, std::numeric_limits<std::size_t>::max());
					hasEdges = true;
				} else
					Fail("unknown key \"" + token.key + "\" of a face");
			}
			if (!hasEdges)
				Fail("a face needs its edges=");
			// References count from 1 and may be negative; 0 passes without a check. With 12
			// edges, values from -12 to 12 are accepted.
			for (Int32 reference : face.edges) {
				if (reference != 0 && (reference < -static_cast<Int32>(body.edges.size()) ||
									   reference > static_cast<Int32>(body.edges.size())))
					Fail("a face on an edge the body does not have");
			}
			body.faces.push_back(face);
		} else {
			Fail("unknown statement \"" + word + "\" of a body");
		}
	}

	HostStore& store;
	Names names;
	// The chain of open statements from the outermost to the innermost, with indents that strictly
	// rise. One removes entries from the end, and the statements that take children add theirs.
	std::vector<Open> open;
	// The elements whose line gave their memo flag.
	std::set<const HostElement*> givenMemoFlag;
};

std::string PointText(const HostCoord3D& point)
{
	return NumberText(point.x) + "," + NumberText(point.y) + "," + NumberText(point.z);
}

template <typename List>
std::string ListText(const List& values)
{
	std::string text;
	for (const auto& value : values) {
		if (!text.empty())
			text += ',';
		text += std::to_string(value);
	}
	return text;
}

void WriteBody(std::ostringstream& out, const HostBody3D& body)
{
	// A body is written in its long form even if it was read as a box, so its vertices and edges
	// are kept exactly. Its lines are indented deeper than the "body" line, which is what makes
	// them its children.
	out << "    body pen=" << body.pen << " material=" << body.material << " status=" << body.status;
	static const double identity[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
	// The matrix is left out when it equals the identity matrix.
	if (!std::equal(body.transform.tmx, body.transform.tmx + 12, identity)) {
		out << " matrix=";
		for (int i = 0; i < 12; ++i)
			out << (i > 0 ? "," : "") << NumberText(body.transform.tmx[i]);
	}
	out << '\n';
	// The order of the four lists follows the reader's checks: edges refer to vertices, and faces
	// refer to edges and vectors, so whatever is referred to comes first.
	for (const HostCoord3D& vertex : body.vertices)
		out << "      vert " << PointText(vertex) << '\n';
	for (const HostEdge3D& edge : body.edges)
		out << "      edge " << edge.first << ',' << edge.second << " pen=" << edge.pen << " status=" << edge.status << '\n';
	for (const HostCoord3D& vector : body.vectors)
		out << "      vect " << PointText(vector) << '\n';
	for (const HostPolygon3D& face : body.faces)
		out << "      pgon vect=" << face.vector << " material=" << face.material << " status=" << face.status
			<< " edges=" << ListText(face.edges) << '\n';
}

// ---- the writer ----

// Bytes as a word of their own: no bytes are the empty word "", not nothing.
std::string HexWord(const std::string& bytes)
{
	return bytes.empty() ? std::string("\"\"") : Hex(bytes);
}

// Non-zero bytes that no written field showed, as " bytes.OFFSET=HEX" keys.
void WriteRawByteKeys(std::ostringstream& out, const unsigned char* bytes, std::size_t size,
					  const std::vector<char>& covered)
{
	for (const auto& run : RawRuns(bytes, size, covered))
		out << " bytes." << run.first << '=' << Hex(bytes + run.first, run.second);
}

// Every tool the host keeps defaults, memo parts or parameters for: the record's fields and the
// bytes they do not show, the memo parts, the parameters; "unset" where the tool has no record.
void WriteToolDefaults(std::ostringstream& out, const HostStore& store,
					   const std::unordered_map<GS::Guid, std::string, GuidHash>& names)
{
	const HostServices& services = store.Services();
	const auto& parameters = store.LibraryParts().toolParameters;
	// Unites the keys of the three maps, so a tool that has only memo parts or parameters also
	// gets its line. The set is sorted by type and variation, which keeps the output in a steady
	// order.
	std::set<std::pair<UInt8, UInt32>> tools;
	for (const auto& tool : services.toolDefaults)
		tools.insert(tool.first);
	for (const auto& tool : services.toolMemos)
		tools.insert(tool.first);
	for (const auto& tool : parameters)
		tools.insert(tool.first);
	for (const auto& key : tools) {
		const UInt8 type = key.first;
		const ElementKind* kind = ElementKindOfType(type);
		const auto held = services.toolDefaults.find(key);
		ElementRecord record{};
		if (held != services.toolDefaults.end())
			record = held->second;
		// Taken from the key, so that the line files the tool under the same variation again even
		// where there is no record.
		record.head.variation = key.second;
		std::vector<char> covered(ElementRecord::Size, 0);
		// The head counts as shown from the start, because "bytes." keys cannot reach it on
		// reading. Its fields are still written by name.
		for (std::size_t i = 0; i < sizeof(ElementHeadRecord); ++i)
			covered[i] = true;
		out << "defaults " << (kind != nullptr ? kind->keyword : std::to_string(type));
		const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&record);
		// Lists the keys that Tool takes before it looks at the record's fields. A field with such
		// a name must not be written by that name, or it would be read as something else.
		const ClaimedKey toolClaims = [](const std::string& name) {
			return name.compare(0, 6, "bytes.") == 0 || name.compare(0, 5, "memo.") == 0 || name == "parameters" ||
				   name.compare(0, 5, "head.") == 0;
		};
		WriteFields(out, bytes, FlatFields(ElementFieldsOfType(type), true), {"typeID", "guid", "index"}, names, covered,
					std::string(), toolClaims, true);
		WriteRawByteKeys(out, bytes, ElementRecord::Size, covered);
		// Said even when the tool has nothing but memo parts or parameters; without the word,
		// reading would create a zeroed record for it.
		if (held == services.toolDefaults.end())
			out << " unset";
		const auto memos = services.toolMemos.find(key);
		if (memos != services.toolMemos.end()) {
			for (const auto& memo : memos->second)
				out << " memo." << memo.first << '=' << Hex(memo.second);
		}
		const auto rows = parameters.find(key);
		if (rows != parameters.end()) {
			out << " parameters=" << Hex(EncodeParameters(rows->second));
			// The ranges the rows took from a library part, which their bytes do not hold.
			for (std::size_t i = 0; i < rows->second.size(); ++i) {
				if (rows->second[i].hasRange)
					out << " range." << i << '=' << RangeValues(rows->second[i]);
			}
		}
		out << '\n';
	}
}

// The keys an element's line reads as its own before its record's fields.
ClaimedKey ElementClaims(UInt8 type)
{
	return [type](const std::string& name) {
		if (name == "filter" || name == "index" || (name == "content" && HasContent(type)) ||
			name.compare(0, 5, "head.") == 0)
			return true;
		// Asks the kind's own key reader with a trial value on a record that is thrown away. The
		// value may be wrong for the key, but a refusal also shows that the key is claimed; only
		// NotMine leaves the name to the fields.
		ElementRecord scratch{};
		std::string why;
		return CurtainWallKey(type, name, "0", scratch, why) != KeyAnswer::NotMine;
	};
}

// nested: the element stands under its owner, which its line then does not name.
void WriteElement(std::ostringstream& out, const HostElement& element, Int32 expectedIndex,
				  const std::unordered_map<GS::Guid, std::string, GuidHash>& names, bool nested = false)
{
	const UInt8 type = static_cast<UInt8>(element.record.head.typeID);
	const ElementKind* kind = ElementKindOfType(type);
	out << "  " << (kind != nullptr ? kind->keyword : "element " + std::to_string(type)) << ' ';
	GS::Guid guid;
	std::memcpy(static_cast<void*>(&guid), element.record.head.guid, 16);
	out << GuidText(guid, names);
	// expectedIndex is the number the reader would give by itself. With elements 1, 2 and 5, the
	// third is written with index=5, because 3 was expected there.
	if (element.record.head.index != expectedIndex)
		out << " index=" << element.record.head.index;
	const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&element.record);
	std::vector<char> covered(ElementRecord::Size, 0);
	for (std::size_t i = 0; i < sizeof(ElementHeadRecord); ++i)
		covered[i] = true;  // the head is written by its fields or not at all
	std::vector<std::string> skipped{"typeID", "guid", "index"};
	SkipCountsOfPolygonLines(element, skipped, covered);
	const std::vector<FlatField>& fields = FlatFields(ElementFieldsOfType(type), true);
	if (nested) {
		// The place in the file already tells the owner. Its bytes are marked as shown, too, since
		// they would otherwise come back as a raw line.
		if (const FlatField* owner = FindFlat(fields, "ownerGuid")) {
			skipped.push_back(owner->name);
			for (UInt32 i = 0; i < owner->info.size; ++i)
				covered[owner->info.offset + i] = true;
		}
	}
	WriteFields(out, bytes, fields, skipped, names, covered, std::string(), ElementClaims(type), true);
	// The reader gives an element with memo data the memo flag unless its line says otherwise.
	if (element.record.head.memoFlag == 0 && !element.memo.empty())
		out << " memoFlag=0";
	const std::string* content = ShownContent(element);
	if (content != nullptr)
		out << " content=" << Quote(content->substr(0, content->size() - 1));
	if (element.observed)
		out << " observed";
	if (element.filterFlags != AllFilterFlags)
		out << " filter=" << element.filterFlags;
	out << '\n';
	// Head bytes no field names (the host's own) are dropped: the head's table names them all.
	WriteRawBytes(out, "    ", bytes, ElementRecord::Size, covered);
	for (const GS::Guid& linked : element.linked)
		out << "    link " << GuidText(linked, names) << '\n';
	for (const HostWallJoin& join : element.joins)
		out << "    joins " << GuidText(join.other, names) << JoinKeysText(join) << '\n';
	for (const HostBody3D& body : element.bodies)
		WriteBody(out, body);
	std::vector<UInt32> polygonFields;
	const bool polygonLines = WritePolygonLines(out, "    ", element, polygonFields);
	// A wall's outline that the polygon lines do not make, as its fields' bytes.
	if (&PolygonPlaceOfType(type).constFields(element) == &element.outline) {
		for (const auto& field : element.outline) {
			if (!polygonLines || !IsPolygonField(field.first))
				out << "    outline " << field.first << ' ' << HexWord(field.second) << '\n';
		}
	}
	WriteCutLine(out, "    ", element, polygonFields);
	for (const auto& memo : element.memo) {
		// Compares addresses: ShownContent returned a pointer to this very entry when the content
		// went out as content=.
		if (content != nullptr && &memo.second == content)
			continue;
		if (std::find(polygonFields.begin(), polygonFields.end(), memo.first) != polygonFields.end())
			continue;
		std::string parameters;
		// Prefers readable "param" lines, which ParameterLines grants only if they give the same
		// bytes again. An empty field has no rows to show and goes out as a memo line with an
		// empty word, so that the field still exists after reading.
		if (memo.first == ParameterMemoField && !memo.second.empty() && ParameterLines(memo.second, parameters)) {
			std::istringstream lines(parameters);
			std::string line;
			while (std::getline(lines, line))
				out << "    " << line << '\n';
			continue;
		}
		out << "    memo " << memo.first << ' ' << HexWord(memo.second) << '\n';
	}
	// The paragraphs' tab and run records, after the paragraph records they belong to.
	if (element.memo.count(MemoField(TextParagraphsMemoByte)) != 0) {
		// Comes after the loop over the memo fields, because the reader counts the paragraphs from
		// their records before it accepts a tabs or runs line.
		for (std::size_t i = 0; i < element.paragraphBlocks.size(); ++i) {
			const HostParagraphBlocks& blocks = element.paragraphBlocks[i];
			if (blocks.tabs)
				out << "    tabs " << i << ' ' << HexWord(*blocks.tabs) << '\n';
			if (blocks.runs)
				out << "    runs " << i << ' ' << HexWord(*blocks.runs) << '\n';
		}
	}
	// Each 8-byte slot: a double, or a lone 32-bit integer in its lower half (which as a double
	// would be a tiny denormal); the record may end after a lower half.
	const std::string& quantities = element.quantities;
	for (std::size_t at = 0; at + sizeof(Int32) <= quantities.size(); at += sizeof(double)) {
		// At the record's end half a slot may be all there is. The upper half then stays 0, and
		// the lower one is written as an integer.
		const bool whole = at + sizeof(double) <= quantities.size();
		Int32 low = 0;
		Int32 high = 0;
		std::memcpy(&low, quantities.data() + at, sizeof low);
		if (whole)
			std::memcpy(&high, quantities.data() + at + sizeof low, sizeof high);
		// The upper half decides. The double 1.0 has a zero lower half and a non-zero upper one
		// and is written as a number; the integer 7 in the lower half with nothing above it
		// becomes "i:7". A slot of zeros gives no line.
		if (high == 0 && low != 0) {
			out << "    quantity " << at << " i:" << low << '\n';
		} else if (high != 0) {
			double value = 0.0;
			std::memcpy(&value, quantities.data() + at, sizeof value);
			out << "    quantity " << at << ' ' << NumberText(value) << '\n';
		}
	}
	if (element.userData) {
		const HostUserData& data = *element.userData;
		out << "    userdata version=" << data.dataVersion << " sign=" << data.platformSign;
		if (data.flags != 0)
			out << " flags=" << data.flags;
		WriteHeredoc(out, data.bytes);
	}
}


// The parts under an owner, each as its child (indented by depth, without its owner key), then
// their own parts.
void WriteNestedParts(std::ostringstream& out, const HostDatabaseElements& elements, const HostElement& owner,
					  std::size_t depth, std::vector<Int32>& expectedOf,
					  const std::unordered_map<GS::Guid, std::string, GuidHash>& names)
{
	const std::string indent(2 * depth, ' ');
	for (const HostElement* part : NestedParts(elements, owner)) {
		// A part whose owner stands on its own (a segment without its curtain wall) stands on its
		// own too, written once.
		if (!IsNestedPart(elements, *part))
			continue;
		std::ostringstream text;
		// The counter is shared with the caller and runs through the whole database for each type.
		// It follows the order of the lines in the file, which is the order in which the reader
		// hands out numbers.
		Int32& expected = expectedOf[static_cast<std::size_t>(part->record.head.typeID)];
		WriteElement(text, *part, expected, names, true);
		expected = part->record.head.index + 1;
		std::istringstream lines(text.str());
		std::string line;
		while (std::getline(lines, line))
			out << indent << line << '\n';
		// Goes on with the parts of this part directly after its own lines, one level deeper,
		// before the next sibling is written.
		WriteNestedParts(out, elements, *part, depth + 1, expectedOf, names);
	}
}
}  // namespace

// The same name gives the same GUID in each run, so a file can refer to elements by name without
// listing their GUIDs. Changing the calculation would change the GUIDs of named elements.
GS::Guid NameGuid(const std::string& name)
{
	// Two FNV-1a hashes of the name, marked as a name-based (version 5) GUID.
	UInt64 halves[2] = {0xcbf29ce484222325ull, 0x84222325cbf29ce4ull};
	for (int h = 0; h < 2; ++h) {
		for (char c : name) {
			// The two halves take in the same characters from different starting values, which is
			// why they differ. The byte is made unsigned first, so characters above 127 give the
			// same result whether char is signed or not.
			halves[h] ^= static_cast<unsigned char>(c);
			halves[h] *= 0x100000001b3ull;
		}
		halves[h] ^= halves[h] >> 29;
	}
	unsigned char bytes[16];
	std::memcpy(bytes, halves, sizeof bytes);
	// Keeps the lower part of each byte and sets the marks above it: an AB in byte 7 becomes 5B,
	// and an FF in byte 8 becomes BF.
	bytes[7] = static_cast<unsigned char>((bytes[7] & 0x0F) | 0x50);
	bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
	GS::Guid guid;
	std::memcpy(static_cast<void*>(&guid), bytes, sizeof bytes);
	return guid;
}

// Leaves an empty project that can be used at once: a plan and a 3D model, with the plan as both
// current database and current window.
void ClearProject(HostStore& store)
{
	HostServices& services = store.Services();
	services.databases = {HostDatabaseEntry(DatabaseTypePlan, 0, 0), HostDatabaseEntry(DatabaseType3DModel, 0, 0)};
	services.currentDatabase = HostDatabase{DatabaseTypePlan, 0, 0};
	services.currentWindow = HostDatabase{DatabaseTypePlan, 0, 0};
	services.toolDefaults.clear();
	services.toolMemos.clear();
	services.moduleData.clear();
	store.Elements() = HostElements();
	store.Attributes().byType.clear();
	store.LibraryParts() = HostLibraryParts();
	store.IFC() = HostIFC();
	ClearModel3D(services);
}

// Replaces the store's contents. On success the old project is gone and the new one is in place.
// On failure the result is false, error holds the line and the reason, and the store is an empty
// project and not the former one.
bool ReadProjectFile(const std::string& text, HostStore& store, std::string& error)
{
	ClearProject(store);
	// The two databases that ClearProject has just made must go, because a "plan" or "model" line
	// in the file would otherwise fail as given twice. Reader::Read adds them at the end if the
	// file has none.
	store.Services().databases.clear();
	try {
		Reader reader(store);
		reader.Read(SplitStatements(text));
	} catch (const FileError& failure) {
		error = failure.what();
		// Statements before the bad line have already changed the store, so it is cleared once
		// more to avoid keeping half a project.
		ClearProject(store);
		return false;
	}
	return true;
}

// Writes the project in the forms the reader takes, leaving out many values that equal what the
// reader would assume. Elements stand indented under their database and children under their
// element, since the indent is what ties them together on reading.
std::string WriteProjectFile(const HostStore& store)
{
	std::ostringstream out;
	const auto& names = store.Elements().guidNames;
	out << "# Zel Rove project\n";
	auto layers = store.Attributes().byType.find(2);
	if (layers != store.Attributes().byType.end()) {
		for (const auto& entry : layers->second) {
			// A layer that holds more than its line tells is an "attribute" line.
			if (!LayerLineTells(entry.first, entry.second))
				continue;
			const HostAttributeHeader& header = entry.second.record.header;
			const std::string name(header.name, strnlen(header.name, sizeof header.name));
			out << "layer " << entry.first;
			if (!name.empty())
				out << " name=" << Quote(name);
			UInt16 flags = header.flags;
			if (flags & 0x0001)
				out << " hidden";
			if (flags & 0x0002)
				out << " locked";
			if (flags & 0x0004)
				out << " outside";
			// The three bits that went out as words are removed. Flags of 9 give "hidden flags=8",
			// which the reader joins to 9 again.
			flags &= static_cast<UInt16>(~0x0007u);
			if (flags != 0)
				out << " flags=" << flags;
			out << '\n';
		}
	}
	WriteZoneCategories(out, store);
	WriteAttributeLines(out, store.Attributes());
	WriteModel3DStatements(out, store.Services());
	const HostElements& elements = store.Elements();
	for (const HostStorey& storey : elements.storeys) {
		out << "storey " << storey.index << " level=" << NumberText(storey.level);
		if (storey.number != storey.index)
			out << " number=" << storey.number;
		if (!storey.name.empty())
			out << " name=" << Quote(storey.name);
		if (storey.marked)
			out << " marked";
		if (storey.index == elements.currentStorey)
			out << " current";
		out << '\n';
	}
	// A top level of 0 is left out only if there are no storeys. The sign is tested as well,
	// because -0.0 compares equal to 0.0 and would otherwise be dropped.
	if (!elements.storeys.empty() || elements.topLevel != 0.0 || std::signbit(elements.topLevel))
		out << "toplevel " << NumberText(elements.topLevel) << '\n';
	WriteToolDefaults(out, store, names);
	WriteLibraries(out, store.LibraryParts());
	const std::vector<HostLibPart>& parts = store.LibraryParts().parts;
	for (std::size_t i = 0; i < parts.size(); ++i) {
		const HostLibPart& part = parts[i];
		// A part before a numbered one only holds its place.
		if (!part.given)
			continue;
		out << "part " << (i + 1);
		if (!part.name.empty())
			out << " name=" << Quote(part.name);
		if (part.typeID != 0)
			out << " type=" << part.typeID;
		out << " a=" << NumberText(part.a) << " b=" << NumberText(part.b);
		if (!part.fileName.empty())
			out << " file=" << Quote(part.fileName);
		if (!part.ownId.empty())
			out << " id=" << Quote(part.ownId);
		if (!part.secondId.empty())
			out << " second=" << Quote(part.secondId);
		if (part.kind != 0)
			out << " kind=" << part.kind;
		if (part.folder != -1)
			out << " folder=" << part.folder;
		// Flag bytes other than 0 and 1 are given as they are.
		if (part.flag1 > 1 || part.flag2 > 1)
			out << " flag1=" << static_cast<int>(part.flag1) << " flag2=" << static_cast<int>(part.flag2);
		else if (part.flag1 != 0 || part.flag2 != 0)
			out << " flags=" << ((part.flag1 != 0 ? 1 : 0) | (part.flag2 != 0 ? 2 : 0));
		// An id the list cannot tell (empty, with a comma, or one of the short names) is given
		// alone, each in its order.
		const auto listed = [](const std::string& id) {
			return !id.empty() && id.find(',') == std::string::npos && SubtypeIdOfWord(id) == id;
		};
		// The list form is used if it can tell each id. One id that it cannot tell switches the
		// whole part to single subtype= keys, as mixing the two forms could change the order. A
		// part without ids passes the test and writes nothing.
		if (std::all_of(part.ancestors.begin(), part.ancestors.end(), listed)) {
			std::string list;
			for (const std::string& id : part.ancestors)
				list += (list.empty() ? "" : ",") + id;
			if (!list.empty())
				out << " subtypes=" << Quote(list);
		} else {
			for (const std::string& id : part.ancestors)
				out << " subtype=" << Quote(id);
		}
		if (!part.details.empty())
			out << " details=" << Hex(reinterpret_cast<const unsigned char*>(part.details.data()), part.details.size());
		if (part.createdOwned)
			out << " owned";
		out << '\n';
		for (const HostLibParameter& row : part.parameters)
			WritePartParameter(out, "  ", row);
		for (const HostLibPartSection& section : part.sections)
			WritePartSection(out, section);
	}
	const HostServices& services = store.Services();
	const std::vector<FlatField>& layoutFields = FlatFields(*FindRecordFields("LayoutRecord"), false);
	for (const HostDatabaseEntry& database : services.databases) {
		const char* word = DatabaseWordOf(database.type);
		out << (word != nullptr ? std::string(word) : "database " + std::to_string(database.type));
		if (!IsIdLess(database.type))
			out << ' ' << database.index << ',' << database.id;
		if (!database.title.empty())
			out << " title=" << Quote(ToUtf8(database.title));
		if (!database.name.empty())
			out << " name=" << Quote(ToUtf8(database.name));
		if (database.hasMaster)
			out << " master=" << database.masterIndex << ',' << database.masterId;
		// A freshly made entry supplies the defaults, the same ones the reader starts from. A
		// value equal to its default can therefore be left out.
		const HostDatabaseEntry defaults;
		if (database.scale != defaults.scale)
			out << " scale=" << NumberText(database.scale);
		// The boxes are compared by their bytes, so a box that differs only by the sign of a zero
		// is still written.
		if (std::memcmp(&database.extent, &defaults.extent, sizeof defaults.extent) != 0)
			out << " extent=" << BoxText(database.extent);
		if (std::memcmp(&database.zoom, &defaults.zoom, sizeof defaults.zoom) != 0)
			out << " zoom=" << BoxText(database.zoom);
		if (database.pixelSize != defaults.pixelSize)
			out << " pixel=" << NumberText(database.pixelSize);
		std::vector<char> covered(sizeof(LayoutRecord), 0);
		const unsigned char* layout = reinterpret_cast<const unsigned char*>(&database.layout);
		WriteFields(out, layout, layoutFields, {}, names, covered, "layout.");
		// The layout's bytes its fields do not show (a text of its field's full width, bytes after
		// a text's end).
		for (const auto& run : RawRuns(layout, sizeof(LayoutRecord), covered))
			out << " layout.bytes." << run.first << '=' << Hex(layout + run.first, run.second);
		const HostDatabase key = database;
		if (services.currentDatabase == key)
			out << " current";
		if (services.currentWindow == key)
			out << " window";
		out << '\n';
		auto held = elements.byDatabase.find(key);
		// A database without a list of elements has no children or selection to write, so its line
		// is enough.
		if (held == elements.byDatabase.end())
			continue;
		// A curtain wall's parts stand under it when their indexes read back so.
		const bool nest = NestsParts(held->second);
		// One counter for each element type, starting at 1 for each database, because indexes are
		// counted per database and type.
		std::vector<Int32> expectedOf(held->second.byType.size(), 1);
		for (const auto& ofType : held->second.byType) {
			for (const auto& element : ofType) {
				// A part that stands under its owner is left to WriteNestedParts; writing it here
				// as well would give the reader the same GUID twice.
				if (element == nullptr || (nest && IsNestedPart(held->second, *element)))
					continue;
				Int32& expected = expectedOf[static_cast<std::size_t>(element->record.head.typeID)];
				WriteElement(out, *element, expected, names);
				expected = element->record.head.index + 1;
				if (nest)
					WriteNestedParts(out, held->second, *element, 1, expectedOf, names);
			}
		}
		if (!held->second.selection.empty()) {
			out << "  select";
			for (const GS::Guid& guid : held->second.selection)
				out << ' ' << GuidText(guid, names);
			out << '\n';
		}
	}
	for (const auto& module : services.moduleData) {
		out << "moduledata " << Quote(module.first) << " version=" << module.second.dataVersion
			<< " sign=" << module.second.platformSign;
		if (module.second.hasHandle)
			WriteHeredoc(out, module.second.bytes);
		else
			out << '\n';
	}
	// The function passed in gives the IFC lines the same "@name" or braced form of a GUID as the
	// element lines.
	WriteIFCLines(out, store.IFC(), [&names](const GS::Guid& guid) { return GuidText(guid, names); });
	return out.str();
}

// Accepts the forms the file uses for an element and returns the reason in error when the text is
// neither. A name is also entered in the store's map, so it will be written by name from then on.
// Whether the element exists is not checked.
bool ParseElementGuid(HostStore& store, const std::string& text, GS::Guid& guid, std::string& error)
{
	try {
		Names names{store.Elements().guidNames};
		guid = names.Parse(text);
		return true;
	} catch (const FileError& failure) {
		error = failure.what();
		return false;
	}
}

// Reads a database from separate words, as {"layout", "3,120"} or {"plan"}. Only the named types
// are known here, not the "database N" form of the file. The three results are set to 0 first,
// which for the plan and the model is already the right index and id.
bool ParseDatabase(const std::vector<std::string>& words, Int32& type, Int16& index, Int32& id, std::string& error)
{
	index = 0;
	id = 0;
	type = 0;
	for (const DatabaseWord& entry : databaseWords) {
		if (!words.empty() && words[0] == entry.word)
			type = entry.type;
	}
	if (type == 0) {
		error = "unknown database \"" + (words.empty() ? std::string() : words[0]) + "\"";
		return false;
	}
	// Reaching this point means that the first word was recognized, so words is not empty and
	// words[0] can be used in the messages.
	if (IsIdLess(type) ? words.size() != 1 : words.size() != 2) {
		error = IsIdLess(type) ? words[0] + " takes no id" : words[0] + " needs its id (index,id)";
		return false;
	}
	if (IsIdLess(type))
		return true;
	try {
		ParseDatabaseId(words[1], index, id);
	} catch (const FileError& failure) {
		error = failure.what();
		return false;
	}
	return true;
}

// Changes single fields of a tool's defaults from "key=value" texts. The variation among the keys,
// or 0 without one, selects which defaults are meant. Fields that are not named keep their values,
// unlike a "defaults" line in a file, which states the whole record.
bool ApplyToolKeys(HostStore& store, UInt8 typeID, const std::vector<std::string>& keys, std::string& error)
{
	try {
		Names names{store.Elements().guidNames};
		const std::vector<FlatField>& fields = FlatFields(ElementFieldsOfType(typeID), true);
		// The values are first put into a separate record. If a later key is bad, the function
		// leaves before it has touched the tool's defaults.
		ElementRecord changes{};
		std::vector<const FlatField*> given;
		for (const std::string& key : keys) {
			const std::size_t equals = key.find('=');
			const std::string name = key.substr(0, equals);
			const FlatField* field = equals == std::string::npos ? nullptr : FindFlat(fields, name);
			if (field == nullptr || name == "typeID" || name == "guid" || name == "index")
				Fail("unknown key \"" + key + "\" of a tool");
			PutField(reinterpret_cast<unsigned char*>(&changes), field->info, key.substr(equals + 1), names);
			given.push_back(field);
		}
		// Creates the defaults if the tool has none yet, so the type is set in either case. This
		// has to follow the loop, because the variation is known only when the keys have been
		// read.
		ElementRecord& record = store.Services().toolDefaults[std::make_pair(typeID, changes.head.variation)];
		record.head.typeID = typeID;
		// Copies just the bytes of the named fields, including those set to zero. Copying the
		// whole record would wipe the fields that were not named.
		for (const FlatField* field : given)
			std::memcpy(reinterpret_cast<unsigned char*>(&record) + field->info.offset,
						reinterpret_cast<const unsigned char*>(&changes) + field->info.offset, field->info.size);
		return true;
	} catch (const FileError& failure) {
		error = failure.what();
		return false;
	}
}

}  // namespace sim
