// A small grammar of the GDL statements the drawing primitives write, to check their scripts from
// outside: tokens, statements continued after a trailing comma, each command's argument count,
// expressions of numbers, quoted texts joined by "+", names, name[row] and get(n), and the values
// put and got. A name must be GLOB_SCALE or a parameter of the part as its host records hold it
// (names cut to the record's field; no two of one name without case), never a word of GDL's own,
// and an array's name stands with the row of a one-column array only. Each statement carries the
// pen, line type and fill in force where it stands: what it is drawn with.
#pragma once

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/core/text/String.h"
#include "framework/library/parameters/Parameter.h"
#include "framework/library/parameters/ParameterList.h"

namespace gdlgrammar {

// Only the letters A to Z are folded, by hand, so the result does not depend on the locale and
// bytes above 127 pass through unchanged.
inline std::string Lower(const std::string& text)
{
	std::string lower(text);
	for (char& c : lower)
		c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
	return lower;
}

// GDL's own words, which a script reads as GDL's and never as a parameter: the statements of 2D
// and 3D scripts, control words, operators, functions and constants (lower case).
inline const std::set<std::string>& GdlWords()
{
	// Built once, on the first call, and shared by later ones. Entries must be lower case, because
	// IsGdlWord looks them up with a lowered name: an entry with a capital would never match.
	static const std::set<std::string> words = {
		// 2D statements and attributes
		"line2", "rect2", "poly2", "poly2_", "poly2_a", "poly2_b", "arc2", "circle2", "spline2", "spline2a",
		"hotspot2", "hotline2", "hotarc2", "text2", "richtext2", "textblock", "textblock_", "paragraph",
		"endparagraph", "picture2", "fragment2", "project2", "drawing2", "drawing3", "drawindex", "add2", "mul2",
		"rot2", "pen", "line_type", "fill", "style", "define", "set", "line_property", "sect_fill", "sect_attrs",
		"material", "shadow", "model", "resol", "tolerance", "radius",
		// 3D statements and transformations
		"hotspot", "hotline", "hotarc", "lin_", "rect", "poly", "poly_", "plane", "plane_", "circle", "arc", "text",
		"richtext", "block", "brick", "cylind", "sphere", "ellips", "cone", "prism", "prism_", "cprism_",
		"bprism_", "fprism_", "hprism_", "sprism_", "slab", "slab_", "cslab_", "cwall_", "bwall_", "xwall_",
		"croof_", "mesh", "armc", "arme", "elbow", "pyramid", "revolve", "revolvedshell", "extrude",
		"extrudedshell", "ruled", "ruledshell", "sweep", "tube", "tubea", "coons", "mass", "polyroof", "light",
		"picture", "base", "vert", "teve", "vect", "edge", "pgon", "pipg", "coor", "body", "binary", "cutplane",
		"cutpoly", "cutpolya", "cutshape", "cutform", "cutend", "group", "endgroup", "addgroup", "subgroup",
		"isectgroup", "isectlines", "killgroup", "placegroup", "sweepgroup", "add", "addx", "addy", "addz", "mul",
		"mulx", "muly", "mulz", "rot", "rotx", "roty", "rotz", "xform", "del", "ntr", "texture",
		// control and data
		"if", "then", "else", "endif", "for", "to", "step", "next", "do", "while", "endwhile", "repeat", "until",
		"goto", "gosub", "return", "end", "exit", "call", "parameters", "returned_parameters", "all", "print",
		"dim", "values", "range", "custom", "lock", "hideparameter", "file_dependence", "put", "get", "use", "nsp",
		"open", "close", "input", "output", "request", "req", "application_query", "libraryglobal", "vardim1",
		"vardim2", "vartype", "breakpoint",
		// operators, functions and constants
		"and", "or", "exor", "not", "mod", "abs", "ceil", "int", "frac", "round_int", "sgn", "sqr", "exp", "lgt",
		"log", "sin", "cos", "tan", "asn", "acs", "atn", "pi", "rnd", "max", "min", "bitand", "bitor", "bitset",
		"bittest", "str", "strlen", "strstr", "strsub", "strtoupper", "strtolower", "split", "stw", "ind",
	};
	return words;
}

// One of GDL's words, or a name of the host's global variables by their families.
inline bool IsGdlWord(const std::string& name)
{
	// Prefixes, not whole words: a parameter called "Wall_Height" is lowered to "wall_height" and
	// counts as GDL's through "wall_". They too must be lower case.
	static const char* const families[] = {"glob_", "symb_", "wido_", "wall_", "colu_", "beam_", "slab_",
										   "roof_", "mesh_", "shel_", "room_", "light_", "ui_"};
	const std::string lower = Lower(name);
	for (const char* family : families) {
		// Comparing from 0 over the family's length is fine for a shorter name as well: "ui" is
		// compared whole with "ui_" and differs.
		if (lower.compare(0, std::string(family).size(), family) == 0)
			return true;
	}
	return GdlWords().count(lower) != 0;
}

// The commands that draw something: each is drawn with the pen, line type and fill in force.
inline bool IsDrawing(const std::string& command)
{
	// Matched exactly as the token is spelled, so each version in braces needs its own entry
	// beside the plain command.
	static const std::set<std::string> drawing = {"hotspot2", "line2", "arc2",	  "circle2",
												   "text2",	"poly2_a", "poly2_b", "poly2_b{5}"};
	return drawing.count(command) != 0;
}

// One argument's value: a number, a text, a get(n), or a parameter reference (with its number).
struct Value {
	// The kind decides where a value may stand. A Reference also carries a number, so it can take
	// part in arithmetic, but the outcome is then a plain Number without the name.
	enum Kind { Number, Text, Got, Reference } kind = Number;
	double number = 0.0;
	std::string text;
	int got = 0;
	std::string name;  // the parameter referred to, for a reference
	// Stays 0 for a parameter that is no array.
	int row = 0;       // its 1-based row when it is an array
};

struct Statement {
	std::string command;  // "poly2_b{5}" with its braces
	std::vector<Value> arguments;
	// For "set", words[1] is the name that becomes the gradient in force.
	std::vector<std::string> words;  // "define" and "set" take words, not arguments
	int line = 0;
	// In force where the statement stands: the last pen, line type and fill statements' values
	// (0 before any), and the gradient that "set fill" made the fill (empty after a "fill").
	double pen = 0.0;
	double lineType = 0.0;
	double fill = 0.0;
	std::string gradient;
};

// When ok is false, error names the first failure and statements still holds those accepted before
// it.
struct Result {
	bool ok = true;
	std::string error;
	std::vector<Statement> statements;
};

// Each object is good for one Run, since tokens_ and stored_ are filled but never emptied. The
// parameter list is kept as a pointer and must live until Run has copied it through Store, while
// the script is copied at once.
class Checker {
public:
	Checker(const std::string& script, const morvanix::ParameterList* parameters)
		: text_(script), parameters_(parameters)
	{
	}

	Result Run()
	{
		// Declared outside the try, so the statements gathered before a failure are still returned
		// with its error.
		Result result;
		try {
			// The stored parameters must be ready before parsing, because Name looks each name up
			// in them while the expressions are being read.
			Store();
			Tokenize();
			std::size_t at = 0;
			// The balance of values put and not yet got. It runs across statements: put adds to it
			// and a polygon's get takes from it.
			int putValues = 0;
			Statement inForce;
			while (at < tokens_.size()) {
				Statement statement = ParseStatement(at);
				// Must come before the reads below: it refuses a pen, line type or fill without
				// exactly one argument and a "set" without two words, so arguments[0] and words[1]
				// exist.
				CheckCount(statement, putValues);
				// The state is copied before this statement changes it, so a statement shows what
				// held before it. In "pen 7" followed by a line2, the pen statement carries 0 and
				// the line2 carries 7.
				statement.pen = inForce.pen;
				statement.lineType = inForce.lineType;
				statement.fill = inForce.fill;
				statement.gradient = inForce.gradient;
				if (statement.command == "pen") {
					inForce.pen = statement.arguments[0].number;
				} else if (statement.command == "line_type") {
					inForce.lineType = statement.arguments[0].number;
				} else if (statement.command == "fill") {
					inForce.fill = statement.arguments[0].number;
					// A plain fill and a gradient replace each other: here the gradient's name
					// goes, and "set fill" below puts the fill number back to 0. A "define" alone
					// changes neither.
					inForce.gradient.clear();
				} else if (statement.command == "set") {
					inForce.fill = 0.0;
					inForce.gradient = statement.words[1];
				}
				result.statements.push_back(statement);
			}
			if (putValues != 0)
				Fail(0, std::to_string(putValues) + " values put and never got");
		} catch (const std::string& error) {
			// Fail throws a std::string, and only that is caught here; other exceptions pass on to
			// the caller.
			result.ok = false;
			result.error = error;
		}
		return result;
	}

private:
	struct Token {
		// A Mark is a single character of ",+-*()[]". An End closes a statement, so there is none
		// for a line end that follows a comma.
		enum Kind { Word, Number, Text, Mark, End } kind;
		std::string text;
		double number;
		int line;
	};

	// Declared as never returning, which lets Factor and its switch end in a Fail without a value
	// to return.
	[[noreturn]] void Fail(int line, const std::string& what) const
	{
		throw "line " + std::to_string(line) + ": " + what;
	}

	// The part as its host records hold it; two parameters of one stored name are no part.
	void Store()
	{
		// Without a list hasStored_ stays false, and a script may then use no name but GLOB_SCALE.
		if (parameters_ == nullptr)
			return;
		GSHandle handle = nullptr;
		if (!parameters_->ToHostHandle(handle))
			Fail(0, "the parameters do not go into host records");
		const bool read = stored_.FromHostHandle(handle);
		// Released before the result is tested, so that the throw below does not leak the handle.
		morvanix::ParameterList::DisposeHostHandle(handle);
		if (!read)
			Fail(0, "the host records do not read back");
		std::set<std::string> names;
		for (UInt32 i = 0; i < stored_.GetCount(); ++i) {
			// The insertion fails for a name already there in lower case: "Width" and "WIDTH"
			// collide, as do two long names that become equal once cut to the record's field.
			if (!names.insert(Lower(stored_.GetAt(i)->GetName().CStr())).second)
				Fail(0, "two parameters of the stored name '" + std::string(stored_.GetAt(i)->GetName().CStr()) + "'");
		}
		hasStored_ = true;
	}

	void Tokenize()
	{
		int line = 1;
		std::size_t i = 0;
		const std::string& s = text_;
		while (i < s.size()) {
			const char c = s[i];
			if (c == ' ' || c == '\t') {
				++i;
			} else if (c == '\n') {
				// A line ending in a comma goes on in the next one.
				if (tokens_.empty() || tokens_.back().kind != Token::Mark || tokens_.back().text != ",")
					tokens_.push_back({Token::End, "", 0.0, line});
				// Counted even when no End was stored, so errors in a continued statement still
				// name the line of the script they are on.
				++line;
				++i;
			} else if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
				const char* start = s.c_str() + i;
				char* end = nullptr;
				// The whole number is taken at once, exponent included, so the "-" of "1e-05"
				// never becomes a Mark. A lone "." converts nothing and leaves end at start.
				const double number = std::strtod(start, &end);
				if (end == start)
					Fail(line, "bad number");
				const std::size_t length = static_cast<std::size_t>(end - start);
				// strtod also reads forms that are refused here, such as hexadecimal: in "0x10"
				// the "x" stops the check.
				for (std::size_t k = 0; k < length; ++k) {
					const char d = start[k];
					if (!std::isdigit(static_cast<unsigned char>(d)) && d != '.' && d != 'e' && d != 'E' && d != '+' &&
						d != '-')
						Fail(line, "bad number " + std::string(start, length));
				}
				tokens_.push_back({Token::Number, std::string(start, length), number, line});
				i += length;
				// Without this, "2x" would split into a number and a word and be reported less
				// clearly further on.
				if (i < s.size() && (std::isalpha(static_cast<unsigned char>(s[i])) || s[i] == '_'))
					Fail(line, "a name right after a number");
			} else if (c == '"' || c == '\'') {
				// The text ends at the same kind of quote that opened it, so the other kind may
				// stand inside. There is no escape character.
				const std::size_t close = s.find(c, i + 1);
				const std::size_t lineEnd = s.find('\n', i + 1);
				if (close == std::string::npos || (lineEnd != std::string::npos && lineEnd < close))
					Fail(line, "a text not closed on its line");
				tokens_.push_back({Token::Text, s.substr(i + 1, close - i - 1), 0.0, line});
				i = close + 1;
			} else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
				std::size_t j = i;
				while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_'))
					++j;
				std::string word = s.substr(i, j - i);
				// poly2_b{5}: the command's version in braces.
				if (j < s.size() && s[j] == '{') {
					const std::size_t close = s.find('}', j);
					if (close == std::string::npos)
						Fail(line, "braces not closed");
					// The braces stay part of the word, so "poly2_b" and "poly2_b{5}" are
					// different commands with different argument counts.
					word += s.substr(j, close - j + 1);
					j = close + 1;
				}
				tokens_.push_back({Token::Word, word, 0.0, line});
				i = j;
			} else if (std::string(",+-*()[]").find(c) != std::string::npos) {
				tokens_.push_back({Token::Mark, std::string(1, c), 0.0, line});
				++i;
			} else {
				// Shown as its byte value, which keeps control characters readable: a carriage
				// return is reported as 13.
				Fail(line, std::string("unexpected character ") + std::to_string(static_cast<unsigned char>(c)));
			}
		}
		// A script with no tokens passes. One whose last line ends in a comma fails even with a
		// line end after it, because that line end stored no End.
		if (!tokens_.empty() && tokens_.back().kind != Token::End)
			Fail(line, "the script does not end with a line end");
	}

	bool IsMark(std::size_t at, const char* mark) const
	{
		// Checks the range itself, so callers may ask about a position past the last token.
		return at < tokens_.size() && tokens_[at].kind == Token::Mark && tokens_[at].text == mark;
	}

	// Reads one statement from its command to its End and leaves at on the token after that End,
	// where Run starts the next one.
	Statement ParseStatement(std::size_t& at)
	{
		const Token& head = tokens_[at];
		// A blank line outside a continued statement gives an End here and is refused too.
		if (head.kind != Token::Word)
			Fail(head.line, "a statement begins with its command, not '" + head.text + "'");
		Statement statement;
		statement.command = head.text;
		statement.line = head.line;
		++at;
		if (statement.command == "define" || statement.command == "set") {
			while (at < tokens_.size() && tokens_[at].kind == Token::Word)
				statement.words.push_back(tokens_[at++].text);
		} else {
			// At least one argument is required: for a bare "pen", Factor meets the End and fails.
			statement.arguments.push_back(Expression(at));
			while (IsMark(at, ",")) {
				++at;
				statement.arguments.push_back(Expression(at));
			}
		}
		// Expression stops at the first token it cannot use, so a forgotten comma shows up here:
		// in "line2 0, 0 1, 0" the 1 is left over.
		if (at >= tokens_.size() || tokens_[at].kind != Token::End)
			Fail(statement.line, statement.command + ": more after its arguments");
		++at;
		return statement;
	}

	// Sums of Terms, taken from left to right: 5 - 2 - 1 gives 2. Term binds tighter, so 2 + 3 * 4
	// adds 2 and 12.
	Value Expression(std::size_t& at)
	{
		Value value = Term(at);
		while (IsMark(at, "+") || IsMark(at, "-")) {
			const bool plus = tokens_[at].text == "+";
			const int line = tokens_[at].line;
			++at;
			const Value right = Term(at);
			// Texts can only be joined; a "-" between two texts falls through to the error. A get
			// cannot be combined with anything, as its values are not known here.
			if (value.kind == Value::Text && right.kind == Value::Text && plus)
				value.text += right.text;
			else if (value.kind != Value::Text && right.kind != Value::Text && value.kind != Value::Got &&
					 right.kind != Value::Got)
				value = NumberOf(plus ? value.number + right.number : value.number - right.number);
			else
				Fail(line, "texts and numbers mixed");
		}
		return value;
	}

	Value Term(std::size_t& at)
	{
		Value value = Factor(at);
		while (IsMark(at, "*")) {
			const int line = tokens_[at].line;
			++at;
			const Value right = Factor(at);
			if (value.kind == Value::Text || right.kind == Value::Text || value.kind == Value::Got ||
				right.kind == Value::Got)
				Fail(line, "only numbers multiply");
			value = NumberOf(value.number * right.number);
		}
		return value;
	}

	static Value NumberOf(double number)
	{
		Value value;
		value.number = number;
		return value;
	}

	Value Factor(std::size_t& at)
	{
		// Needed because the token list may run out inside an expression, and the next line would
		// read past it.
		if (at >= tokens_.size())
			Fail(0, "the script ends inside an expression");
		const Token token = tokens_[at++];
		switch (token.kind) {
			case Token::Number:
				return NumberOf(token.number);
			case Token::Text: {
				Value value;
				value.kind = Value::Text;
				value.text = token.text;
				return value;
			}
			case Token::Mark:
				if (token.text == "-") {
					// The minus takes just the next factor, so -2 * 3 is (-2) * 3. Negating a
					// parameter reference yields a Number.
					Value value = Factor(at);
					if (value.kind == Value::Text || value.kind == Value::Got)
						Fail(token.line, "a minus before a text");
					return NumberOf(-value.number);
				}
				if (token.text == "(") {
					// Starts again at the lowest precedence, so (1 + 2) * 3 gives 9. The value
					// comes back as it is: a reference in brackets is still a Reference.
					Value value = Expression(at);
					if (!IsMark(at, ")"))
						Fail(token.line, "a bracket not closed");
					++at;
					return value;
				}
				Fail(token.line, "unexpected '" + token.text + "'");
			case Token::Word:
				return Name(token, at);
			case Token::End:
			default:
				Fail(token.line, "an argument is missing");
		}
	}

	Value Name(const Token& token, std::size_t& at)
	{
		// Compared with its case; "GET" goes on to IsGdlWord and is refused there.
		if (token.text == "get") {
			if (!IsMark(at, "("))
				Fail(token.line, "get without its count");
			++at;
			const Value count = Expression(at);
			if (!IsMark(at, ")"))
				Fail(token.line, "get not closed");
			++at;
			Value value;
			value.kind = Value::Got;
			value.got = static_cast<int>(count.number);
			return value;
		}
		// Must come before IsGdlWord, which would refuse it for its "glob_" prefix. It counts as
		// 1, so scaled sizes are calculated as if at scale 1.
		if (token.text == "GLOB_SCALE")
			return NumberOf(1.0);
		if (IsGdlWord(token.text))
			Fail(token.line, "'" + token.text + "' is GDL's own word, not the part's parameter");
		// Looked up in the list read back from the host records, not in the caller's, so a script
		// using a name longer than the field finds no parameter.
		const morvanix::Parameter* parameter =
			hasStored_ ? stored_.FindParameter(morvanix::String(token.text.c_str())) : nullptr;
		if (parameter == nullptr)
			Fail(token.line, "'" + token.text + "' is no parameter of the part");
		Value value;
		value.kind = Value::Reference;
		value.name = token.text;
		UInt32 row = 0;
		if (IsMark(at, "[")) {
			++at;
			const Value index = Expression(at);
			if (!IsMark(at, "]"))
				Fail(token.line, "a row not closed");
			++at;
			if (!parameter->IsArray())
				Fail(token.line, "'" + token.text + "' is no array");
			if (parameter->GetColumnCount() != 1)
				Fail(token.line, "'" + token.text + "[k]' is a row of " + std::to_string(parameter->GetColumnCount()) +
									 " values");
			value.row = static_cast<int>(index.number);
			// The lower bound is tested first, while the row is still signed, so a negative row
			// cannot turn into a large unsigned one. In the script rows count from 1, in
			// GetValueText from 0: "[3]" reads row 2.
			if (value.row < 1 || static_cast<UInt32>(value.row) > parameter->GetRowCount())
				Fail(token.line, "row " + std::to_string(value.row) + " of '" + token.text + "' is not there");
			row = static_cast<UInt32>(value.row - 1);
		} else if (parameter->IsArray()) {
			Fail(token.line, "the array '" + token.text + "' without a row");
		}
		morvanix::String text;
		// A value text that does not begin with a number gives 0 here, so a reference to such a
		// parameter carries no usable number.
		value.number = std::strtod(parameter->GetValueText(text, row, 0).CStr(), nullptr);
		return value;
	}

	// Checks a parsed statement's arguments by number and kind, and keeps the put balance up to
	// date. A command absent from the table and not handled separately below is refused, so a new
	// one needs an entry.
	void CheckCount(const Statement& statement, int& putValues) const
	{
		static const std::map<std::string, int> counts = {
			{"hotspot2", 2}, {"hotspot", 3}, {"line2", 4},     {"lin_", 6},       {"circle2", 3},  {"arc2", 5},
			{"add2", 2},     {"rot2", 1},    {"mulx", 1},      {"del", 1},        {"text2", 3},    {"pen", 1},
			{"line_type", 1}, {"fill", 1},   {"material", 1},  {"poly2_a", 4},    {"poly2_b", 5},  {"poly2_b{5}", 14},
		};
		const std::string& command = statement.command;
		const int line = statement.line;
		const std::size_t n = statement.arguments.size();
		if (command == "define") {
			if (statement.words.size() != 2 ||
				(statement.words[0] != "linear_gradient_fill" && statement.words[0] != "radial_gradient_fill"))
				Fail(line, "define takes a gradient kind and a name");
			return;
		}
		if (command == "set") {
			if (statement.words.size() != 2 || statement.words[0] != "fill")
				Fail(line, "set takes fill and a name");
			return;
		}
		if (command == "put") {
			if (n == 0 || n % 3 != 0)
				Fail(line, "put takes values by threes, not " + std::to_string(n));
			for (const Value& value : statement.arguments) {
				// A parameter standing alone is a Reference and is refused; one that went through
				// arithmetic has become a Number.
				if (value.kind != Value::Number)
					Fail(line, "put takes numbers");
			}
			putValues += static_cast<int>(n);
			return;
		}
		const auto found = counts.find(command);
		if (found == counts.end())
			Fail(line, "unknown command " + command);
		if (static_cast<int>(n) != found->second)
			Fail(line, command + " takes " + std::to_string(found->second) + " arguments, not " + std::to_string(n));
		for (std::size_t i = 0; i < n; ++i) {
			const Value& value = statement.arguments[i];
			const bool last = i + 1 == n;
			// The last argument of text2 must be a quoted text; a parameter reference does not
			// count as one.
			const bool textArgument = command == "text2" && last;
			const bool getArgument = command.compare(0, 5, "poly2") == 0 && last;
			// material accepts either a quoted name or a number.
			const bool nameArgument = command == "material";
			if (getArgument) {
				if (value.kind != Value::Got)
					Fail(line, command + " ends with get");
				const int vertices = static_cast<int>(statement.arguments[0].number);
				// Three values per vertex, all put beforehand: "poly2_b 5, 3, 5, 5, get(15)" has 5
				// vertices, so it must get 15, and at least 15 must be waiting.
				if (value.got != 3 * vertices || value.got > putValues)
					Fail(line, command + " gets " + std::to_string(value.got) + " of " + std::to_string(putValues));
				// Taken off at once, so a second polygon needs values of its own.
				putValues -= value.got;
			} else if (value.kind == Value::Got) {
				// Outside a polygon's last argument a get has no place.
				Fail(line, "get out of place");
			} else if ((value.kind == Value::Text) != textArgument && !(nameArgument && value.kind == Value::Text)) {
				Fail(line, command + ": argument " + std::to_string(i + 1) + " of the wrong kind");
			}
		}
	}

	std::string text_;
	const morvanix::ParameterList* parameters_;
	morvanix::ParameterList stored_;
	bool hasStored_ = false;
	std::vector<Token> tokens_;
};

// Makes a new Checker for each script, so nothing carries over between calls: pens, fills and put
// values start from zero.
inline Result Check(const std::string& script, const morvanix::ParameterList* parameters = nullptr)
{
	return Checker(script, parameters).Run();
}

}  // namespace gdlgrammar
