/*
 * Turns the text of a session script into checked steps, or into one error that names the source
 * and line. Parse splits the text into lines, Tokens splits and unquotes a line, and Statement
 * matches it against the Words table before the checks particular to its word, some of which also
 * turn texts into coordinates. All of them report trouble by throwing ScriptError, which Parse
 * catches. The steps are handed over only when the last line has passed, so a reader gets the
 * whole script or nothing.
 */
#include "sim/host/session/SessionScript.h"

#include "platform/io/LinuxPath.h"

#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace sim {

namespace {

// The arguments a word takes: 't' a text (bare or quoted), 'n' a 32-bit number within
// [minimum, maximum].
struct WordShape {
	const char* word;
	const char* arguments;
	UInt32 minimum;
	UInt32 maximum;
};

// A word with several forms has a row for each, and the number of arguments alone picks the row,
// so no two rows of a word may accept the same count. The limits hold for each 'n' of a row: in
// "dialog" for both the id and the item.
const WordShape Words[] = {
	{"load", "", 0, 0},
	{"unload", "", 0, 0},
	{"open", "t", 0, 0},
	{"save", "", 0, 0},
	{"close", "", 0, 0},
	{"quit", "", 0, 0},
	{"notify", "n", 0, 0xFFFFFFFFu},
	{"alert", "n", 1, 3},
	{"menu", "n", 0, 32767},
	{"menu", "nn", 0, 32767},
	{"annotator", "t", 0, 0},
	{"cancel-progress", "tn", 1, 1000000},
	{"window", "t", 0, 0},
	{"window", "tt", 0, 0},
	{"select", "t+", 0, 0},
	{"settool", "t", 0, 0},
	{"settool", "tt+", 0, 0},
	{"dialog", "nt", 1, 32767},
	{"dialog", "ntn", 1, 32767},
	{"dialog", "ntnt", 1, 32767},
	{"input", "t", 0, 0},
	{"input", "tt", 0, 0},
	{"move", "tt", 0, 0},
	{"rotate", "ttt", 0, 0},
	{"mirror", "ttt", 0, 0},
	{"delete", "t", 0, 0},
	{"copy", "tt", 0, 0},
	{"show", "tn", 1, 10000},
	{"palette", "t", 0, 0},
	{"palette", "tt", 0, 0},
	{"palette", "ttt", 0, 0},
	{"objs", "t", 0, 0},
};

struct ScriptError : std::runtime_error {
	using std::runtime_error::runtime_error;
};

bool IsBlank(char c)
{
	// Counting the carriage return as a blank lets scripts with CR LF line ends parse like others.
	return c == ' ' || c == '\t' || c == '\r';
}

std::vector<std::string> Tokens(const std::string& line)
{
	std::vector<std::string> tokens;
	std::size_t at = 0;
	for (;;) {
		while (at < line.size() && IsBlank(line[at]))
			++at;
		// Outside quotes a '#' ends the line, even right behind a word: "save#now" is just "save".
		if (at == line.size() || line[at] == '#')
			return tokens;
		std::string token;
		if (line[at] == '"') {
			// Starts by stepping over the opening quote. Blanks and '#' inside the quotes belong
			// to the text.
			for (++at;; ++at) {
				if (at >= line.size())
					throw ScriptError("text without its closing quote");
				if (line[at] == '"')
					break;
				if (line[at] == '\\') {
					// The backslash is dropped and the character after it taken as it is, so an
					// escaped quote does not end the text.
					++at;
					if (at >= line.size() || (line[at] != '"' && line[at] != '\\'))
						throw ScriptError("only \\\" and \\\\ may follow a backslash");
				}
				token += line[at];
			}
			// Steps over the closing quote; "a"b is then refused, not read as one word or as two.
			++at;
			if (at < line.size() && !IsBlank(line[at]) && line[at] != '#')
				throw ScriptError("a blank must follow a quoted text");
		} else {
			while (at < line.size() && !IsBlank(line[at]) && line[at] != '#') {
				if (line[at] == '"')
					throw ScriptError("a quote inside a word");
				token += line[at++];
			}
		}
		tokens.push_back(std::move(token));
	}
}

UInt32 Number(const std::string& text)
{
	std::size_t at = 0;
	UInt32 base = 10;
	// Needs a digit after the prefix: a bare "0x" is read as decimal and fails at the 'x'.
	if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
		base = 16;
		at = 2;
	}
	// Only an empty text gets here, as when "palette resize" is given ",5".
	if (at == text.size())
		throw ScriptError("\"" + text + "\" is not a number");
	UInt64 value = 0;
	for (; at < text.size(); ++at) {
		const char c = text[at];
		UInt32 digit = 0;
		if (c >= '0' && c <= '9')
			digit = static_cast<UInt32>(c - '0');
		else if (base == 16 && c >= 'a' && c <= 'f')
			digit = static_cast<UInt32>(c - 'a' + 10);
		else if (base == 16 && c >= 'A' && c <= 'F')
			digit = static_cast<UInt32>(c - 'A' + 10);
		else
			throw ScriptError("\"" + text + "\" is not a number");
		value = value * base + digit;
		// Tested after each digit, so the 64-bit value cannot overflow however long the text is.
		// 4294967295 passes and 4294967296 fails.
		if (value > 0xFFFFFFFFull)
			throw ScriptError("\"" + text + "\" does not fit 32 bits");
	}
	return static_cast<UInt32>(value);
}

double Coordinate(const std::string& text)
{
	// strtod alone would also take leading blanks, hexadecimal, "inf" and "nan"; this set of
	// characters keeps them out.
	const bool plain = !text.empty() && text.find_first_not_of("+-.0123456789eE") == std::string::npos;
	char* end = nullptr;
	const double value = plain ? std::strtod(text.c_str(), &end) : 0.0;
	// The end test refuses leftovers, as in "1.5-2", and the finite test refuses overflow, as in
	// "1e999".
	if (!plain || end != text.c_str() + text.size() || !std::isfinite(value))
		throw ScriptError("\"" + text + "\" is not a number");
	return value;
}

// input ACT [X,Y]: the act's name and, for track and click, the two coordinates.
void CheckInput(SessionStep& step)
{
	const std::string& act = step.arguments[0];
	const bool positioned = act == "track" || act == "click";
	if (!positioned && act != "add" && act != "remove" && act != "done" && act != "escape")
		throw ScriptError("\"input\" takes track, click, add, remove, done or escape, not \"" + act + "\"");
	// One comparison covers both mistakes: a track or click without its position, and another act
	// that has one.
	if (positioned != (step.arguments.size() == 2))
		throw ScriptError(positioned ? "\"input " + act + "\" reads \"input " + act + " X,Y\""
									 : "\"input " + act + "\" takes no position");
	if (!positioned)
		return;
	const std::string& position = step.arguments[1];
	const std::size_t comma = position.find(',');
	if (comma == std::string::npos || position.find(',', comma + 1) != std::string::npos)
		throw ScriptError("\"" + position + "\" is not X,Y");
	step.coordinates.push_back(Coordinate(position.substr(0, comma)));
	step.coordinates.push_back(Coordinate(position.substr(comma + 1)));
}

// X,Y: two finite decimal numbers.
void Pair(const std::string& text, std::vector<double>& out)
{
	// Exactly one comma is allowed, so both "3" and "3,4,5" fail.
	const std::size_t comma = text.find(',');
	if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos)
		throw ScriptError("\"" + text + "\" is not X,Y");
	out.push_back(Coordinate(text.substr(0, comma)));
	out.push_back(Coordinate(text.substr(comma + 1)));
}

// move ELEMENT DX,DY; rotate ELEMENT X,Y DEGREES; mirror ELEMENT X,Y X,Y: the numbers in
// coordinates.
void CheckEdit(SessionStep& step)
{
	// The player reads coordinates by index, so this order is fixed: DX, DY for move; X, Y,
	// degrees for rotate; both points in turn for mirror.
	Pair(step.arguments[1], step.coordinates);
	if (step.word == "rotate")
		step.coordinates.push_back(Coordinate(step.arguments[2]));
	if (step.word == "mirror") {
		Pair(step.arguments[2], step.coordinates);
		const std::vector<double>& c = step.coordinates;
		// Two equal points give no direction, hence no line to mirror at.
		if (c[0] == c[2] && c[1] == c[3])
			throw ScriptError("\"mirror\" takes a line of two different points");
	}
}

// palette VERB [ARGUMENT [all]]: a tree act on a path, a click on an item, a resize by DH,DV or the
// close box. The click's item goes into numbers, the resize's two changes into coordinates.
void CheckPalette(SessionStep& step)
{
	static const char Shapes[] = "\"palette\" reads \"palette select|add|deselect PATH\", \"palette expand|collapse "
								 "PATH [all]\", \"palette click ITEM\", \"palette resize DH,DV\" or \"palette close\"";
	const std::string& verb = step.arguments[0];
	const std::size_t count = step.arguments.size();
	const bool onTree = verb == "select" || verb == "add" || verb == "deselect";
	const bool wholeTree = verb == "expand" || verb == "collapse";
	// The Words table admits one to three arguments for any verb, so the count that fits each verb
	// is settled here. An unknown verb leaves this false.
	bool fits = false;
	if (onTree)
		fits = count == 2;
	else if (wholeTree)
		fits = count == 2 || (count == 3 && step.arguments[2] == "all");
	else if (verb == "click" || verb == "resize")
		fits = count == 2;
	else if (verb == "close")
		fits = count == 1;
	if (!fits)
		throw ScriptError(Shapes);
	if (verb == "click") {
		const UInt32 item = Number(step.arguments[1]);
		if (item < 1 || item > 32767)
			throw ScriptError("\"palette click\" takes an item from 1 to 32767");
		// Stored in both places, as Statement does for an 'n' argument; the player reads number.
		step.numbers.push_back(item);
		step.number = item;
	}
	if (verb == "resize") {
		const std::string& change = step.arguments[1];
		const std::size_t comma = change.find(',');
		if (comma == std::string::npos || change.find(',', comma + 1) != std::string::npos)
			throw ScriptError("\"" + change + "\" is not DH,DV");
		for (const std::string& part : {change.substr(0, comma), change.substr(comma + 1)}) {
			// Number takes no sign, so the minus is split off and put back afterwards: "-20,15"
			// gives -20 and 15. A plus sign is refused.
			const bool negative = !part.empty() && part[0] == '-';
			const UInt32 size = Number(negative ? part.substr(1) : part);
			if (size > 32767)
				throw ScriptError("\"palette resize\" takes changes from -32767 to 32767");
			step.coordinates.push_back(negative ? -static_cast<double>(size) : static_cast<double>(size));
		}
	}
}

// The argument counts a word takes, as the error names them ("1", "1 or 2").
std::string ArgumentCounts(const std::string& word)
{
	std::string counts;
	std::size_t last = 0;
	bool many = false;
	for (const WordShape& shape : Words) {
		if (word != shape.word)
			continue;
		if (!counts.empty())
			counts += " or ";
		const std::string arguments = shape.arguments;
		// For a repeating form the '+' is counted here and taken off again below: "tt+" has length
		// 3 and reads "2 or more".
		last = arguments.size();
		many = !arguments.empty() && arguments.back() == '+';
		if (many)
			counts += std::to_string(--last) + " or more";
		else
			counts += std::to_string(last);
	}
	// The singular is used only when the last form takes exactly one argument: "1 argument", but
	// "1 or 2 arguments".
	return counts + " argument" + (last == 1 && !many ? "" : "s");
}

// Needs at least one token, the word itself. A row with another argument count is passed over,
// while a wrong value in a row that fits throws at once and no further row is tried.
SessionStep Statement(const std::vector<std::string>& tokens)
{
	bool known = false;
	for (const WordShape& shape : Words) {
		if (tokens[0] != shape.word)
			continue;
		// Lets the end of the function tell a wrong argument count from an unknown word.
		known = true;
		std::string expected = shape.arguments;
		// A trailing '+': the text before it may come more than once.
		const bool repeated = !expected.empty() && expected.back() == '+';
		if (repeated)
			expected.pop_back();
		if (repeated ? tokens.size() - 1 < expected.size() : tokens.size() - 1 != expected.size())
			continue;
		// Spells a repeated form out to one letter per argument: "select" with three elements
		// turns "t" into "ttt", so the loop below checks each of them.
		while (expected.size() < tokens.size() - 1)
			expected += 't';
		SessionStep step;
		step.word = tokens[0];
		step.arguments.assign(tokens.begin() + 1, tokens.end());
		for (std::size_t i = 0; i < expected.size(); ++i) {
			if (expected[i] == 'n') {
				// With several numbers the last one stays in number, while numbers keeps them all
				// in order.
				step.number = Number(step.arguments[i]);
				if (step.number < shape.minimum || step.number > shape.maximum)
					throw ScriptError("\"" + tokens[0] + "\" takes a number from " + std::to_string(shape.minimum) +
									  " to " + std::to_string(shape.maximum));
				step.numbers.push_back(step.number);
			}
			else if (step.arguments[i].empty())
				throw ScriptError("\"" + tokens[0] + "\" needs a text that is not empty");
		}
		if (step.word == "cancel-progress" && step.arguments[0] != "after")
			throw ScriptError("\"cancel-progress\" reads \"cancel-progress after N\"");
		if (step.word == "dialog") {
			const std::string& verb = step.arguments[1];
			// The number of arguments has already picked the form, so only the verbs of that form
			// are compared.
			const bool fits = expected.size() == 2   ? verb == "close"
							  : expected.size() == 3 ? verb == "click" || verb == "double" || verb == "check"
													 : verb == "type";
			if (!fits)
				throw ScriptError("\"dialog\" reads \"dialog ID click|double|check ITEM\", \"dialog ID type ITEM "
								  "\\\"TEXT\\\"\" or \"dialog ID close\"");
		}
		if (step.word == "input")
			CheckInput(step);
		if (step.word == "move" || step.word == "rotate" || step.word == "mirror")
			CheckEdit(step);
		// Both kinds of slash are refused, because the player joins this name to the script's
		// folder.
		if (step.word == "copy" && (step.arguments[0].find('/') != std::string::npos ||
									step.arguments[0].find('\\') != std::string::npos))
			throw ScriptError("\"copy\" takes a file beside the script, not a path");
		if (step.word == "palette")
			CheckPalette(step);
		if (step.word == "objs" && step.arguments[0] != "cancel") {
			const std::string& part = step.arguments[0];
			// Nine digits at most keep the value below the limit of an Int32, to which the player
			// converts it.
			if (part.empty() || part.size() > 9 || part.find_first_not_of("0123456789") != std::string::npos)
				throw ScriptError("\"objs\" reads \"objs PART\" (a library part index) or \"objs cancel\"");
		}
		return step;
	}
	if (known)
		throw ScriptError("\"" + tokens[0] + "\" takes " + ArgumentCounts(tokens[0]) + ", not " +
						  std::to_string(tokens.size() - 1));
	throw ScriptError("unknown word \"" + tokens[0] + "\"");
}

}  // namespace

std::string QuotedText(const std::string& text)
{
	std::string quoted = "\"";
	for (const char ch : text) {
		// As a signed char, a byte from 0x80 up would be negative and pass for a control
		// character; unsigned, the bytes of UTF-8 text go through unchanged.
		const unsigned char c = static_cast<unsigned char>(ch);
		if (c == '"' || c == '\\') {
			quoted += '\\';
			quoted += ch;
		} else if (c == '\n') {
			quoted += "\\n";
		} else if (c == '\t') {
			quoted += "\\t";
		} else if (c < 0x20 || c == 0x7F) {
			// The escape takes four characters and a terminator: byte 0x07 becomes \x07.
			char escaped[8];
			std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(c));
			quoted += escaped;
		} else {
			quoted += ch;
		}
	}
	return quoted + "\"";
}

bool SessionScript::Parse(const std::string& text, const std::string& source)
{
	// Emptied first, so that a failed parse does not leave the steps of an earlier script behind.
	steps.clear();
	error.clear();
	std::vector<SessionStep> parsed;
	const std::size_t slash = source.rfind('/');
	// "runs/a.txt" gives "runs", and a bare "a.txt" gives ".", so a file name can be joined on
	// with a slash either way.
	const std::string folder = slash == std::string::npos ? std::string(".") : source.substr(0, slash);
	Int32 lineNumber = 0;
	std::size_t start = 0;
	while (start < text.size()) {
		std::size_t end = text.find('\n', start);
		if (end == std::string::npos)
			end = text.size();
		// Blank and comment lines count too, so the number in an error matches the line in the
		// file.
		++lineNumber;
		const std::string line = text.substr(start, end - start);
		// On a last line without a newline this goes one past the end of the text, which ends the
		// loop.
		start = end + 1;
		try {
			if (line.size() > MaxLineBytes)
				throw ScriptError("line longer than " + std::to_string(MaxLineBytes) + " bytes");
			if (line.find('\0') != std::string::npos)
				throw ScriptError("a zero byte in the line");
			const std::vector<std::string> tokens = Tokens(line);
			if (tokens.empty())
				continue;
			SessionStep step = Statement(tokens);
			step.line = lineNumber;
			step.folder = folder;
			parsed.push_back(std::move(step));
		} catch (const ScriptError& failure) {
			error = source + ":" + std::to_string(lineNumber) + ": " + failure.what();
			return false;
		}
	}
	// Reached only when no line has failed.
	steps = std::move(parsed);
	return true;
}

bool SessionScript::ParseFile(const std::string& path)
{
	// Cleared here as well, since a file that cannot be read never gets to Parse.
	steps.clear();
	std::string text;
	int reason = 0;
	if (!IO::LinuxPath::ReadRegular(path, text, reason, MaxFileBytes)) {
		// The reader gives EFBIG for a file over the limit; any other reason is reported as
		// unreadable.
		error = path + (reason == EFBIG ? ": larger than " + std::to_string(MaxFileBytes) + " bytes" : ": cannot be read");
		return false;
	}
	return Parse(text, path);
}

}  // namespace sim
