/*
 * Converts library part parameters between param lines and HostLibParameter rows. ParseParameter
 * builds a row from a line's tokens and hands the bytes= form to ParseRawParameter. WriteParameter
 * makes a readable line without judging whether it tells everything; WritePartParameter and
 * ParameterLines parse that line again and keep it only if the result encodes to the same bytes,
 * else the first writes raw bytes and the second returns false. Syntax therefore has to change in
 * writer and parser together, or rows drop into their raw form without any error.
 */
#include "sim/host/project/ParameterStatements.h"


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
#include "sim/host/project/ProjectFileWords.h"

namespace sim {
namespace projectfile {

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
	// The match is exact, case included, so "Door" is not found and comes back as it stands.
	for (const auto& named : Named)
		if (word == named.first)
			return named.second;
	return word;
}

// ---- library-part parameters ----

const char* const parameterTypeWords[] = {"integer", "length", "angle", "real", "switch", "colour", "intensity",
										  "linetype", "material", "fill", "pen", "text", "boolean", "separator",
										  "title"};
// A type code is the word's position in parameterTypeWords plus one, and "text" is the twelfth.
// Moving a word changes its code; 14 (separator) and 15 (title) are also used as plain numbers
// below.
constexpr Int32 TextParameterType = 12;

static Int32 ParameterTypeOfWord(const std::string& word)
{
	// The bound must stay equal to the number of words in parameterTypeWords. Codes start at 1,
	// which leaves 0 for "no such word".
	for (Int32 i = 0; i < 15; ++i) {
		if (word == parameterTypeWords[i])
			return i + 1;
	}
	return 0;
}

static void PutUnits(char16_t* field, std::size_t room, const std::u16string& text)
{
	// The whole field is zeroed first, so no old units stay behind a shorter text and upset the
	// byte comparisons. A text of exactly room units gets no closing 0, and a longer one is cut,
	// so a caller that must not lose text checks the length itself.
	std::memset(field, 0, room * sizeof(char16_t));
	std::memcpy(field, text.data(), std::min(text.size(), room) * sizeof(char16_t));
}

// "RxC": an array's rows and columns.
static bool ParseShape(const std::string& text, Int32& rows, Int32& columns)
{
	const std::size_t x = text.find('x');
	// False is no error here: the caller then takes the word as a value. "2x3" gives 2 rows and 3
	// columns. A single text value spelled like that is also read as a shape, so its line does not
	// read back and WritePartParameter uses the raw form.
	if (x == std::string::npos || x == 0 || x + 1 >= text.size() ||
		text.find_first_not_of("0123456789x") != std::string::npos)
		return false;
	rows = static_cast<Int32>(ParseInteger(text.substr(0, x), 1, 65535));
	columns = static_cast<Int32>(ParseInteger(text.substr(x + 1), 1, 65535));
	return true;
}

void ParseRange(const std::string& text, HostLibParameter& row)
{
	// Splits at the first pair of dots. A single decimal point does not match, so "0.5..2" gives
	// 0.5 and 2.
	const std::size_t dots = text.find("..");
	if (dots == std::string::npos)
		Fail("malformed range \"" + text + "\"");
	row.hasRange = true;
	row.rangeMin = ParseDouble(text.substr(0, dots));
	row.rangeMax = ParseDouble(text.substr(dots + 2));
}

// param bytes=HEX [range=LOW..HIGH]: a row its words cannot tell, as its parameter bytes.
static HostLibParameter ParseRawParameter(const std::vector<Token>& tokens)
{
	const std::string bytes = FromHex(tokens[1].value);
	const HostParameterRows rows = DecodeParameters(bytes);
	// Encoding the decoded row again must give the same bytes, which refuses input that holds more
	// than the one record or that decoding does not fully keep.
	if (rows.size() != 1 || EncodeParameters(rows) != bytes)
		Fail("parameter bytes that are not one parameter record");
	HostLibParameter row = rows[0];
	for (std::size_t i = 2; i < tokens.size(); ++i) {
		// hasRange, set by ParseRange, also serves as the mark that refuses a second range.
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
	// Has to come before the general check, which refuses a first word that carries a value.
	if (tokens.size() >= 2 && tokens[1].hasValue && tokens[1].key == "bytes")
		return ParseRawParameter(tokens);
	if (tokens.size() < 3 || tokens[1].hasValue || tokens[2].hasValue)
		Fail("\"param\" needs a name and a type");
	HostLibParameter row;
	LibPartParameterRecord& record = row.record;
	const std::string& name = tokens[1].key;
	// One byte of the field stays free for the closing 0, so a name of the field's full width
	// cannot be given in words and needs the raw form.
	if (name.size() >= sizeof record.name)
		Fail("parameter name \"" + name + "\" is too long");
	std::memcpy(record.name, name.data(), name.size());
	record.typeID = ParameterTypeOfWord(tokens[2].key);
	if (record.typeID == 0)
		Fail("unknown parameter type \"" + tokens[2].key + "\"");
	std::vector<std::string> values;
	// Keys and values may be mixed after the type, and a key given twice keeps its last value.
	// Only the shape has a fixed place, directly after the type.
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
			record.typeMod = LibPartParameterArray;
		} else {
			values.push_back(token.key);
		}
	}
	// Separator and title: they take neither a value nor a shape.
	const bool valueless = record.typeID == 14 || record.typeID == 15;
	if (record.typeMod == 0) {
		// A single value counts as an array of 1 by 1 in the record, while typeMod stays 0 to tell
		// it from a real "1x1" array.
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
			// Every type but text keeps its value as a double, the integer, switch and pen types
			// included.
			record.realValue = ParseDouble(values[0]);
		}
		return row;
	}
	// Widened before multiplying: the largest shape, 65535x65535, has 4294836225 values, more than
	// an Int32 holds.
	const std::size_t count = static_cast<std::size_t>(record.dim1) * static_cast<std::size_t>(record.dim2);
	if (valueless)
		Fail("parameter \"" + name + "\" takes no array");
	if (record.typeID == TextParameterType) {
		if (values.size() != count)
			Fail("parameter \"" + name + "\" needs " + std::to_string(count) + " texts");
		for (const std::string& value : values) {
			const std::u16string units = FromUtf8(value);
			row.arrayBytes.append(reinterpret_cast<const char*>(units.data()), units.size() * sizeof(char16_t));
			// Each text is closed by its own 0 unit, which is how the writer finds the next one.
			// "ab" and an empty text make 3 + 1 units, 8 bytes.
			row.arrayBytes.append(sizeof(char16_t), '\0');
		}
	} else {
		if (values.size() != 1)
			Fail("parameter \"" + name + "\" needs its values as one list");
		// The list must hold exactly count numbers: a 2x3 array takes six, kept as 48 bytes of
		// doubles.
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

static std::string RangeText(const HostLibParameter& row)
{
	return row.hasRange ? " range=" + RangeValues(row) : std::string();
}

static void WriteParameter(std::ostream& out, const std::string& indent, const HostLibParameter& row)
{
	const LibPartParameterRecord& record = row.record;
	// A name that fills its field has no closing 0, so the search for it stops at the field's
	// size.
	const std::string name(record.name, strnlen(record.name, sizeof record.name));
	out << indent << "param " << Word(name) << ' ';
	// A code outside 1 to 15 has no word. Written as "integer" it reads back as 1, so the
	// comparison fails and the row goes out in raw form.
	if (record.typeID >= 1 && record.typeID <= 15)
		out << parameterTypeWords[record.typeID - 1];
	else
		out << "integer";
	const bool text = record.typeID == TextParameterType;
	if (record.typeID == 14 || record.typeID == 15) {
		// no value
	} else if (record.typeMod != LibPartParameterArray) {
		if (text) {
			// The text may fill the field without a closing 0, so the width bounds the search; the
			// description below is measured the same way.
			std::size_t units = 0;
			while (units < LibPartParameterTextSize && record.textValue[units] != 0)
				++units;
			out << ' ' << Quote(ToUtf8(std::u16string(record.textValue, units)));
		} else {
			out << ' ' << NumberText(record.realValue);
		}
	} else {
		out << ' ' << record.dim1 << 'x' << record.dim2;
		// A dimension of 0 or less counts as 1. Without that a negative one would turn into a huge
		// unsigned count.
		const std::size_t count = static_cast<std::size_t>(std::max(record.dim1, 1)) * std::max(record.dim2, 1);
		if (text) {
			// Copied into a string of units, since the bytes of arrayBytes need not be aligned for
			// char16_t; an odd last byte is left out.
			std::u16string units(row.arrayBytes.size() / sizeof(char16_t), u'\0');
			std::memcpy(&units[0], row.arrayBytes.data(), units.size() * sizeof(char16_t));
			std::size_t at = 0;
			for (std::size_t i = 0; i < count; ++i) {
				const std::size_t end = std::min(units.find(u'\0', at), units.size());
				// After the last text, at can be one past the end, where substr would throw, so it
				// is clamped. If the bytes hold fewer texts than the shape asks for, the rest are
				// written as empty ones.
				out << ' ' << Quote(ToUtf8(units.substr(std::min(at, units.size()), end - std::min(at, units.size()))));
				at = end + 1;
			}
		} else {
			std::vector<double> numbers(count, 0.0);
			// Missing numbers stay 0 and surplus bytes are not copied. Either way the row read
			// back has other bytes than this one, which the callers notice.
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

static bool SameParameter(const HostLibParameter& a, const HostLibParameter& b)
{
	// Comparing bit patterns keeps 0.0 and -0.0 apart and lets a NaN equal itself, neither of
	// which == does.
	const auto bits = [](double value) {
		UInt64 out = 0;
		std::memcpy(&out, &value, sizeof out);
		return out;
	};
	// The range is compared apart from the encoded bytes, and its limits count only when both rows
	// have one.
	return EncodeParameters(HostParameterRows(1, a)) == EncodeParameters(HostParameterRows(1, b)) &&
		   a.hasRange == b.hasRange &&
		   (!a.hasRange || (bits(a.rangeMin) == bits(b.rangeMin) && bits(a.rangeMax) == bits(b.rangeMax)));
}

// A library part's parameter: its "param" line when reading it back makes the very row (range
// included), else its raw form "param bytes=HEX [range=...]".
void WritePartParameter(std::ostream& out, const std::string& indent, const HostLibParameter& row)
{
	std::ostringstream line;
	WriteParameter(line, "", row);
	bool tells = false;
	try {
		std::string heredoc;
		std::string text = line.str();
		// Drops the newline that WriteParameter puts at the end, so that the tokenizer gets the
		// bare line.
		text.pop_back();
		// A line that Tokenize takes as the start of a heredoc is refused as well, since a param
		// line has to stand alone.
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
	for (const HostLibParameter& row : rows) {
		// One row with a range sends the whole memo to its raw form, not just that row.
		if (row.hasRange)
			return false;
		WriteParameter(out, "", row);
	}
	HostParameterRows again;
	try {
		std::istringstream in(out.str());
		std::string line;
		std::string heredoc;
		// A single line that does not parse gives up all of them: the memo is written either
		// wholly as lines or wholly raw.
		while (std::getline(in, line))
			again.push_back(ParseParameter(Tokenize(line, heredoc)));
	} catch (const FileError&) {
		return false;
	}
	// Also catches bytes that DecodeParameters did not fully turn into rows. lines is set only
	// after this test, so on false the caller's string is unchanged.
	if (EncodeParameters(again) != bytes)
		return false;
	lines = out.str();
	return true;
}

}  // namespace projectfile
}  // namespace sim
