/*
 * Turns the words of the project file into values and record bytes, and back, for both its reader
 * and its writer. On the way in, Tokenize splits a line into keys and values, and PutField parses
 * a value by its field's kind and stores it in the record. On the way out, WriteFields shows what
 * it can as name=value and marks those bytes in the covered vector; WriteRawBytes must run after
 * it with the same vector, to give the rest as hex. Both directions find fields by the flattened
 * lists of FlatFields, so a name means the same place in each. Text that does not parse or fit
 * ends in Fail, which throws FileError.
 */
#include "sim/host/project/ProjectFileWords.h"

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
namespace projectfile {

// Carries the reason alone, without a line number. It is marked noreturn because functions such as
// Names::Parse end in it with no value to return, and PutField's record case relies on it not to
// run on into the default case.
[[noreturn]] void Fail(const std::string& why)
{
	throw FileError(why);
}

// Turns the bool and reason of the outer FromHex into an exception. The call inside has to be
// qualified, since this one-argument function hides the outer one of the same name.
std::string FromHex(const std::string& text)
{
	std::string bytes, why;
	if (!sim::FromHex(text, bytes, why))
		Fail(why);
	return bytes;
}

// ---- database keywords ----

extern const DatabaseWord databaseWords[DatabaseWordCount] = {
	{"plan", DatabaseTypePlan},         {"section", DatabaseTypeSection},
	{"detail", DatabaseTypeDetail},     {"model", DatabaseType3DModel},
	{"layout", DatabaseTypeLayout},     {"master", DatabaseTypeMasterLayout},
	{"elevation", DatabaseTypeElevation}, {"interior", DatabaseTypeInteriorElevation},
	{"worksheet", DatabaseTypeWorksheet}, {"document3d", DatabaseTypeDocument3D},
};

// Null for a type that has no word of its own, so a caller must test the result before it prints
// it.
const char* DatabaseWordOf(Int32 type)
{
	for (const DatabaseWord& entry : databaseWords) {
		if (entry.type == type)
			return entry.word;
	}
	return nullptr;
}

// True for the two database types that are told by their word alone, with no index,id after it.
bool IsIdLess(Int32 type)
{
	return type == DatabaseTypePlan || type == DatabaseType3DModel;
}

// ---- text ----

std::u16string FromUtf8(const std::string& text)
{
	std::u16string out;
	for (std::size_t i = 0; i < text.size();) {
		// The lead byte tells how many continuation bytes follow and gives the top bits of the
		// code. For C3 A9 the lead leaves 3 and one extra byte, and (3 << 6) | 0x29 makes 0xE9.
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
			// The length is tested first, so a sequence cut off by the end of the text fails here
			// and is not read past the end.
			if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
				Fail("text is not UTF-8");
			code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
		}
		i += extra + 1;
		// A code beyond 16 bits becomes a surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose
		// upper ten bits give D83D and lower ten bits DE00.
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
	std::string out;
	for (std::size_t i = 0; i < text.size(); ++i) {
		UInt32 code = text[i];
		// Only a high surrogate directly followed by a low one is joined into one code. A
		// surrogate that stands alone goes through the three-byte form below, which FromUtf8 turns
		// back into the same unit, so such text still survives the round trip.
		if (code >= 0xD800 && code < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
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
	if (text.empty())
		Fail("missing number");
	// strtoll and strtoull set errno on overflow but do not clear it on success, so a value left
	// by an earlier call would make a good number fail.
	errno = 0;
	char* end = nullptr;
	long long value = 0;
	// Hex takes no minus sign: "-0x10" is read as decimal, stops at the x and fails. A leading
	// zero alone does not mean octal, so "010" is ten.
	const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
	if (hex) {
		const unsigned long long unsignedValue = std::strtoull(text.c_str() + 2, &end, 16);
		// The value is checked while still unsigned, because the cast to long long would turn a
		// large one negative. Hex therefore names a number and not a bit pattern: ParseInt32
		// refuses 0xFFFFFFFF, which is 4294967295, and takes -1 for those bits.
		if (unsignedValue > static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
			Fail("number out of range: " + text);
		value = static_cast<long long>(unsignedValue);
	} else {
		value = std::strtoll(text.c_str(), &end, 10);
	}
	// The whole text must be used up, so "12a" fails. The last test catches text in which no digit
	// was found, where end stays at the place parsing began.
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
	// Splits at the first comma: "1,101" gives index 1 and id 101. A second comma lands in the
	// id's text, where ParseInteger stops at it and fails.
	const std::size_t comma = text.find(',');
	if (comma == std::string::npos)
		Fail("malformed database id \"" + text + "\" (index,id)");
	index = static_cast<Int16>(ParseInteger(text.substr(0, comma), -32768, 32767));
	id = static_cast<Int32>(
		ParseInteger(text.substr(comma + 1), std::numeric_limits<Int32>::min(), std::numeric_limits<Int32>::max()));
}

// Reads a comma-separated list whose count must lie from least to most, both included. Callers
// that accept fewer values than their field holds pad the result themselves.
std::vector<double> ParseDoubles(const std::string& text, std::size_t least, std::size_t most)
{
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
	std::string out;
	for (std::size_t i = 0; i < count; ++i)
		out += (i > 0 ? "," : "") + NumberText(values[i]);
	return out;
}

// ---- GUIDs and names ----

GS::Guid Names::Parse(const std::string& text)
{
	// The name is noted in byGuid so that the GUID can be written as "@name" again. The characters
	// allowed are ones Tokenize takes as part of a bare word, so the written form needs no quotes.
	// A lone "@" is too short for this branch and fails below as a bad GUID.
	if (text.size() > 1 && text[0] == '@') {
		const std::string name = text.substr(1);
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

// Gives one of the two forms Names::Parse reads: "@name" when the map knows the GUID, else the
// literal in braces.
std::string GuidText(const GS::Guid& guid, const std::unordered_map<GS::Guid, std::string, GuidHash>& names)
{
	auto found = names.find(guid);
	if (found != names.end())
		return "@" + found->second;
	char buffer[GS::Guid::TextLength + 1];
	return std::string("{") + guid.ConvertToString(buffer) + "}";
}

// ---- text content ----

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
	// Called only for its check: it throws when the text is not UTF-8, and the converted string is
	// dropped.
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
	// The first zero must be the last byte: "Hi" with one zero passes, with two zeros it does not,
	// and with none find gives npos. The empty test has to come first, because size() - 1 of an
	// empty string wraps to npos and would equal a failed find. The pointer returned below leads
	// into the element's own memo and includes the terminator.
	if (bytes.empty() || bytes.find('\0') != bytes.size() - 1)
		return nullptr;
	try {
		FromUtf8(bytes.substr(0, bytes.size() - 1));
	} catch (const FileError&) {
		return nullptr;
	}
	return &bytes;
}

// ---- statements ----

// Splits one line into tokens; quotes group (and unescape) a word or a value.
std::vector<Token> Tokenize(const std::string& line, std::string& heredocWord)
{
	std::vector<Token> tokens;
	std::size_t i = 0;
	while (i < line.size()) {
		if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
			++i;
			continue;
		}
		// A "#" starts a comment only where a token could start; within a bare word, as in a#b, it
		// is an ordinary character. The same holds for "<<" below.
		if (line[i] == '#')
			break;
		if (line.compare(i, 2, "<<") == 0) {
			std::size_t end = i + 2;
			while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r')
				++end;
			// Set only when the line opens a heredoc and otherwise left as the caller passed it.
			// The heredoc must end its line, apart from a comment, since its text begins on the
			// next one.
			heredocWord = line.substr(i + 2, end - i - 2);
			if (heredocWord.empty())
				Fail("heredoc without its end word");
			i = end;
			while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
				++i;
			if (i < line.size() && line[i] != '#')
				Fail("text after the heredoc's word");
			break;
		}
		Token token;
		// Tells an empty word written as "" from a missing key: "" alone is a valid token with an
		// empty key, while =5 fails after the loop.
		bool keyQuoted = false;
		std::string* target = &token.key;
		while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
			const char c = line[i];
			// Only the first bare "=" splits the token; later ones belong to the value, so a=b=c
			// is key a with value b=c. An "=" inside quotes never gets here, so a quoted word may
			// hold one.
			if (c == '=' && !token.hasValue) {
				token.hasValue = true;
				target = &token.value;
				++i;
			} else if (c == '"') {
				// Quotes may open anywhere in a token and their content joins what stands beside
				// them: a"b c"d is the one word ab cd. They count for the key only until the "="
				// has been seen.
				keyQuoted = keyQuoted || !token.hasValue;
				++i;
				bool closed = false;
				while (i < line.size()) {
					char q = line[i++];
					if (q == '"') {
						closed = true;
						break;
					}
					// A backslash as the last character leaves closed false, so the line fails as
					// unterminated text.
					if (q == '\\') {
						if (i >= line.size())
							break;
						q = line[i++];
						if (q == 'n')
							q = '\n';
						else if (q == 't')
							q = '\t';
						else if (q == 'x') {
							if (i + 2 > line.size() || HexDigit(line[i]) < 0 || HexDigit(line[i + 1]) < 0)
								Fail("bad \\x escape");
							// Two hex digits make one byte: \x41 gives 4 * 16 + 1 = 65, the letter
							// A.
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

// ---- fields ----

void PutField(unsigned char* bytes, const FieldInfo& field, const std::string& value, Names& names)
{
	unsigned char* at = bytes + field.offset;
	auto putInteger = [&](long long low, long long high, std::size_t width) {
		// The range is checked before the copy, so taking just the low bytes loses nothing: -2 in
		// an Int16 field is stored as FE FF.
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
	// Both 64-bit kinds use the signed range, as FieldText writes them. A UInt64 with all its bits
	// set is written as -1, and reading -1 stores the same bits again.
	case FieldKind::Int64:
	case FieldKind::UInt64:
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
		// One byte must stay free for the terminator, so a field of 8 bytes takes at most 7. The
		// field is cleared before the copy because FieldText shows a text only when all bytes
		// after it are zero.
		if (value.size() >= field.size)
			Fail(std::string("text too long for ") + field.name);
		std::memset(at, 0, field.size);
		std::memcpy(at, value.data(), value.size());
		break;
	case FieldKind::Text16: {
		const std::u16string text = FromUtf8(value);
		// Counted in UTF-16 units and not in characters: a field of 16 bytes holds 7 units and the
		// terminator, and a character beyond 16 bits uses two of them.
		if ((text.size() + 1) * 2 > field.size)
			Fail(std::string("text too long for ") + field.name);
		std::memset(at, 0, field.size);
		std::memcpy(at, text.data(), text.size() * 2);
		break;
	}
	case FieldKind::Point2D:
	case FieldKind::Point3D: {
		const std::size_t count = field.kind == FieldKind::Point2D ? 2 : 3;
		// A 3D point may be given as x,y alone; its z is then filled in as 0.
		std::vector<double> values = ParseDoubles(value, 2, count);
		values.resize(count, 0.0);
		std::memcpy(at, values.data(), count * sizeof(double));
		break;
	}
	case FieldKind::Points2D:
	case FieldKind::Doubles: {
		const std::size_t most = field.size / sizeof(double);
		// A shorter list is filled up with zeros, which is what lets FieldText drop the zeros at
		// its end.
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
		// A database id is the one record that a single value can tell. Other nested records are
		// reached through the names Flatten makes for their fields.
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

static bool IsZero(const unsigned char* bytes, std::size_t size)
{
	for (std::size_t i = 0; i < size; ++i) {
		if (bytes[i] != 0)
			return false;
	}
	return true;
}

// The field's value as the file writes it; empty for a field the file does not write.
static std::string FieldText(const unsigned char* bytes, const FieldInfo& field,
					  const std::unordered_map<GS::Guid, std::string, GuidHash>& names)
{
	const unsigned char* at = bytes + field.offset;
	auto integer = [&](bool isSigned, std::size_t width) {
		long long number = 0;
		std::memcpy(&number, at, width);
		// Moves the value's sign bit to the top and back down to extend it. The Int16 bytes FE FF
		// are read as 65534, shifted by 48 both ways, and come out as -2.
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
			// Drops the zeros PutField will put back: 1.5,0,2,0 is written as 1.5,0,2. One value
			// always stays, as the reader needs at least one. A -0 compares equal to 0 but has
			// other bytes than the padding, so the sign bit is tested too.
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
		for (; i + 1 < field.size; i += 2) {
			char16_t c;
			std::memcpy(&c, at + i, 2);
			if (c == 0)
				break;
			text += c;
		}
		// Refused when there is no terminator within the field, when something follows it, or when
		// the text does not come back from UTF-8 unchanged; the bytes are then left to the raw
		// form.
		if (i + 1 >= field.size || !IsZero(at + i, field.size - i) || FromUtf8(ToUtf8(text)) != text)
			return std::string();
		return Quote(ToUtf8(text));
	}
	case FieldKind::Bytes: {
		std::size_t size = field.size;
		while (size > 0 && at[size - 1] == 0)
			--size;
		return Hex(at, size);
	}
	case FieldKind::Record:
		if (std::strcmp(field.record, "DatabaseUnitId") == 0) {
			DatabaseUnitId unit;
			std::memcpy(&unit, at, sizeof unit);
			// The text has room for the index and the id only. A non-zero value here would be
			// lost, so the whole record goes to the raw bytes.
			if (unit.unused != 0)
				return std::string();
			return std::to_string(unit.index) + "," + std::to_string(unit.id);
		}
		return std::string();
	default: return std::string();
	}
}

// Lists the fields of a table and of the records nested in it, with offsets counted from the
// outermost record. A field b at offset 8 in a record field a at offset 40 becomes a.b at 48. With
// headPlain, an ElementHeadRecord that is a direct member of the table gives its fields without
// the prefix, which is how a head name can meet one of the kind's own.
static void Flatten(const RecordFields& table, const std::string& prefix, UInt32 base, bool headPlain,
			 std::vector<FlatField>& out)
{
	for (const FieldInfo& field : table) {
		FieldInfo info = field;
		info.offset += base;
		const bool unitId = field.kind == FieldKind::Record && std::strcmp(field.record, "DatabaseUnitId") == 0;
		if (field.kind == FieldKind::Record && !unitId) {
			const RecordFields* nested = FindRecordFields(field.record);
			// A nested record without a table gets no names, so its bytes are never marked as
			// covered and come out as raw ones.
			if (nested == nullptr)
				continue;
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
	// Keyed by the table's address, so a table has to stay in place for the whole run. Adding to a
	// std::map moves none of its entries, so the references and FlatField pointers handed out
	// earlier stay valid.
	static std::map<std::pair<const RecordFields*, bool>, std::vector<FlatField>> made;
	auto found = made.find(std::make_pair(&table, headPlain));
	if (found == made.end()) {
		std::vector<FlatField> fields;
		Flatten(table, "", 0, headPlain, fields);
		found = made.emplace(std::make_pair(&table, headPlain), std::move(fields)).first;
	}
	return found->second;
}

// The first field of a name wins. WriteFields depends on this: it compares the pointer found here
// with the field at hand to learn whether the name would reach that field.
const FlatField* FindFlat(const std::vector<FlatField>& fields, const std::string& name)
{
	for (const FlatField& field : fields) {
		if (field.name == name)
			return &field;
	}
	return nullptr;
}

static bool IsWritable(FieldKind kind)
{
	return kind != FieldKind::Handle && kind != FieldKind::Handles && kind != FieldKind::Pointer;
}

// Writes " name=value" for every non-zero writable field but those skipped; raw bytes that a
// field cannot show are left for the caller (their ranges in uncovered). A field its name would
// not reach when read (one of a name an earlier field or a claimed key has) is a head field
// given as " head.NAME=value" (headNames), else left to the raw bytes too.
void WriteFields(std::ostream& out, const unsigned char* bytes, const std::vector<FlatField>& fields,
				 const std::vector<std::string>& skipped,
				 const std::unordered_map<GS::Guid, std::string, GuidHash>& names, std::vector<char>& covered,
				 const std::string& prefix, const ClaimedKey& claimed, bool headNames)
{
	for (const FlatField& field : fields) {
		if (std::find(skipped.begin(), skipped.end(), field.name) != skipped.end())
			continue;
		// The test looks at bytes, not values, so a double of -0 counts as non-zero and is
		// written.
		if (!IsWritable(field.info.kind) || IsZero(bytes + field.info.offset, field.info.size))
			continue;
		const bool reaches = FindFlat(fields, field.name) == &field && !(claimed && claimed(field.name));
		const bool inHead = field.info.offset + field.info.size <= sizeof(ElementHeadRecord);
		if (!reaches && !(headNames && inHead))
			continue;
		const std::string text = FieldText(bytes, field.info, names);
		// An empty text means FieldText cannot show the value exactly. The field stays uncovered,
		// so that its bytes are still written by WriteRawBytes.
		if (text.empty())
			continue;
		out << ' ' << prefix << (reaches ? "" : "head.") << field.name << '=' << text;
		// The covered vector must be at least as long as the record. The whole field is marked,
		// including zeros its text left out.
		for (UInt32 i = 0; i < field.info.size; ++i)
			covered[field.info.offset + i] = true;
	}
}

// A head field by "head.NAME" (the form a head field takes where its plain name means another
// thing); null for another key and for the identity fields.
const FlatField* HeadFieldOfKey(const std::string& key)
{
	static const std::vector<FlatField> head = FlatFields(*FindRecordFields("ElementHeadRecord"), true);
	if (key.compare(0, 5, "head.") != 0)
		return nullptr;
	const std::string name = key.substr(5);
	// These say which element it is and of what kind, so no key may set them; null makes them look
	// like an unknown name.
	if (name == "typeID" || name == "guid" || name == "index")
		return nullptr;
	return FindFlat(head, name);
}

// The runs (offset, length) of non-zero bytes that no written field showed; a run goes on over
// fewer than eight zero bytes.
std::vector<std::pair<std::size_t, std::size_t>> RawRuns(const unsigned char* bytes, std::size_t size,
														const std::vector<char>& covered)
{
	std::vector<std::pair<std::size_t, std::size_t>> runs;
	std::size_t i = 0;
	while (i < size) {
		// A record is mostly zeros: they are passed a word at a time.
		UInt64 word = 0;
		// The skip needs no look at covered, since zero bytes are not written either way. The copy
		// through memcpy allows any alignment, and the size test keeps it within the record.
		if (i + sizeof word <= size && (std::memcpy(&word, bytes + i, sizeof word), word == 0)) {
			i += sizeof word;
			continue;
		}
		if (covered[i] || bytes[i] == 0) {
			++i;
			continue;
		}
		std::size_t last = i;
		// Non-zero bytes at 10 and 17 make one run of 8 bytes, at 10 and 18 they make two. A
		// covered byte also ends a run, so a "bytes" line never repeats what a named field has
		// shown. Zeros after the last non-zero byte are left out of the length.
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
void WriteRawBytes(std::ostream& out, const std::string& indent, const unsigned char* bytes, std::size_t size,
				   const std::vector<char>& covered)
{
	for (const auto& run : RawRuns(bytes, size, covered))
		out << indent << "bytes " << run.first << ' ' << Hex(bytes + run.first, run.second) << '\n';
}

// Finds an end word that is no line of the text itself, trying END, END1, END2 and so on. The
// newlines put around the text let its first and last lines match as well.
static std::string HeredocWord(const std::string& text)
{
	std::string word = "END";
	for (int n = 1;; ++n) {
		const std::string line = "\n" + text + "\n";
		if (line.find("\n" + word + "\n") == std::string::npos)
			return word;
		word = "END" + std::to_string(n);
	}
}

// Ends a statement whose start the caller has already written on the same line, without a newline.
// The newline after the text is not part of it, so a text that itself ends in a newline shows an
// empty line before the end word.
void WriteHeredoc(std::ostream& out, const std::string& text)
{
	const std::string word = HeredocWord(text);
	out << " <<" << word << '\n' << text << '\n' << word << '\n';
}

std::string BoxText(const HostBox2D& box)
{
	const double values[] = {box.xMin, box.yMin, box.xMax, box.yMax};
	return DoublesText(values, 4);
}

// Fills the box by position, so the members of HostBox2D must be declared in the order in which
// BoxText writes them: xMin, yMin, xMax, yMax.
HostBox2D ParseBox(const std::string& text)
{
	const std::vector<double> v = ParseDoubles(text, 4, 4);
	return HostBox2D{v[0], v[1], v[2], v[3]};
}

}  // namespace projectfile
}  // namespace sim
