// Build check: every test file keeps its names where no other test file of its suite can meet
// them, since a suite's test files are compiled as one unit. Usage: zel-test-names FILE.cpp...
// (or @LIST: a file listing them, one a line).
// A file's names live in `namespace { namespace <file_name> { ... } }`, <file_name> being the
// file's name in snake case (FooBarTest.cpp: foo_bar_test); named namespaces may enclose that.
// Reported as "file:line: reason": anything else at file scope, in such an enclosing namespace
// or directly in the anonymous one (a declaration, a `using namespace`, another namespace), and
// a macro still defined at the end of the file. A declaration of what is defined elsewhere
// (`extern`, with no body or initialiser) may stand at file scope. A diagnostic pragma (`#pragma GCC
// diagnostic`, `#pragma clang diagnostic`) outside a push and pop of the file is reported too, and
// so are two files of one suite whose names make one namespace (AlertTest.cpp in ui/ and in
// ui/dialogs/; CADPointTest.cpp and CadPointTest.cpp). Exit code: 0 when every file
// keeps the rule, 1 when one does not, 2 when a file cannot be read or followed (unbalanced
// braces, an unterminated comment or literal).
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Token {
	std::string text;  // an identifier, a keyword or one punctuation character; "" for a literal
	std::size_t begin;  // offsets in the file
	std::size_t end;
	int line;
};

struct Finding {
	int line;
	std::string reason;
};

// A fault of the file that stops the scan: its reason and line.
struct Unfollowable : std::runtime_error {
	int line;
	Unfollowable(int at, const std::string& reason) : std::runtime_error(reason), line(at) {}
};

bool IsIdentifierStart(char c)
{
	return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool IsIdentifierChar(char c)
{
	return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The name a test file's own namespace has: its file name without the extension, in snake case.
std::string SnakeName(const std::string& path)
{
	std::string stem = path.substr(path.find_last_of('/') + 1);
	stem = stem.substr(0, stem.find('.'));
	std::string name;
	for (std::size_t i = 0; i < stem.size(); ++i) {
		const unsigned char c = static_cast<unsigned char>(stem[i]);
		if (std::isupper(c) && i > 0) {
			const unsigned char before = static_cast<unsigned char>(stem[i - 1]);
			const bool wordEnds = std::islower(before) || std::isdigit(before);
			const bool acronymEnds = std::isupper(before) && i + 1 < stem.size() &&
									 std::islower(static_cast<unsigned char>(stem[i + 1]));
			if (wordEnds || acronymEnds)
				name += '_';
		}
		name += static_cast<char>(std::tolower(c));
	}
	return name;
}

// The suite a test file joins: the folder under tests/ it stands in (tests/ui/dialogs/AlertTest.cpp:
// ".../tests/ui"); files outside a tests/ folder, named together, make one suite.
std::string SuiteOf(const std::string& path)
{
	const std::size_t tests = path.rfind("tests/");
	if (tests == std::string::npos || (tests > 0 && path[tests - 1] != '/'))
		return std::string();
	const std::size_t end = path.find('/', tests + 6);
	return end == std::string::npos ? std::string() : path.substr(0, end);
}

// Splits a C++ source into tokens, leaving out comments and preprocessor lines, whose macro
// definitions it follows: `defined` holds the macros still defined with their lines.
class Scanner {
public:
	explicit Scanner(const std::string& source) : text(source) {}

	std::vector<Token> Tokens()
	{
		std::vector<Token> tokens;
		bool lineStart = true;
		while (at < text.size()) {
			const char c = text[at];
			if (c == '\n') {
				++line;
				++at;
				lineStart = true;
			} else if (std::isspace(static_cast<unsigned char>(c))) {
				++at;
			} else if (c == '/' && Next() == '/') {
				SkipLineComment();
			} else if (c == '/' && Next() == '*') {
				SkipBlockComment();
			} else if (c == '#' && lineStart) {
				Directive();
			} else {
				lineStart = false;
				tokens.push_back(Read());
			}
		}
		return tokens;
	}

	std::map<std::string, int> defined;
	// Diagnostic pragmas that reach past the file (line, reason), and the pushes not yet popped.
	std::vector<std::pair<int, std::string>> pragmas;
	std::vector<int> pushes;

private:
	const std::string& text;
	std::size_t at = 0;
	int line = 1;

	char Next() const { return at + 1 < text.size() ? text[at + 1] : '\0'; }

	void SkipLineComment()
	{
		while (at < text.size() && text[at] != '\n') {
			if (text[at] == '\\' && at + 1 < text.size() && text[at + 1] == '\n') {
				++line;
				++at;
			}
			++at;
		}
	}

	void SkipBlockComment()
	{
		const int from = line;
		at += 2;
		while (at + 1 < text.size() && !(text[at] == '*' && text[at + 1] == '/')) {
			if (text[at] == '\n')
				++line;
			++at;
		}
		if (at + 1 >= text.size())
			throw Unfollowable(from, "a comment is not closed");
		at += 2;
	}

	// A preprocessor line with its continuations; #define and #undef are followed.
	void Directive()
	{
		const int from = line;
		std::string directive;
		while (at < text.size() && text[at] != '\n') {
			if (text[at] == '\\' && at + 1 < text.size() && text[at + 1] == '\n') {
				++line;
				at += 2;
				directive += ' ';
			} else if (text[at] == '/' && Next() == '*') {
				SkipBlockComment();
				directive += ' ';
			} else if (text[at] == '/' && Next() == '/') {
				SkipLineComment();
			} else {
				directive += text[at++];
			}
		}
		std::istringstream words(directive.substr(1));
		std::string word;
		words >> word;
		std::string condition;
		if (word == "if" && words >> condition && condition == "0" && !(words >> condition)) {
			SkipDisabled(from);
			return;
		}
		if (word == "pragma") {
			Pragma(words, from);
			return;
		}
		if (word != "define" && word != "undef")
			return;
		std::string name;
		words >> name;
		std::size_t length = 0;
		while (length < name.size() && IsIdentifierChar(name[length]))
			++length;
		name.resize(length);
		if (word == "define")
			defined.emplace(name, from);
		else
			defined.erase(name);
	}

	// A diagnostic pragma outlives the file in a suite's one unit unless a push and a pop of the
	// file enclose it.
	void Pragma(std::istringstream& words, int from)
	{
		std::string compiler, topic, act;
		words >> compiler >> topic >> act;
		if ((compiler != "GCC" && compiler != "clang") || topic != "diagnostic")
			return;
		const std::string pragma = "#pragma " + compiler + " diagnostic " + act;
		if (act == "push") {
			pushes.push_back(from);
		} else if (act == "pop") {
			if (pushes.empty())
				pragmas.push_back({from, pragma + " pops what the file did not push"});
			else
				pushes.pop_back();
		} else if (pushes.empty()) {
			pragmas.push_back({from, pragma + " at file scope changes every later file of the suite's unit: "
										  "enclose it in #pragma " + compiler + " diagnostic push and pop"});
		}
	}

	// The lines of an `#if 0` block, up to its #else, #elif or #endif: text never compiled.
	void SkipDisabled(int from)
	{
		int depth = 0;
		while (at < text.size()) {
			const std::size_t end = text.find('\n', at);
			const std::string row = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
			at = end == std::string::npos ? text.size() : end + 1;
			++line;
			std::istringstream words(row);
			std::string word;
			if (!(words >> word) || word[0] != '#')
				continue;
			if (word == "#")
				words >> word;
			else
				word = word.substr(1);
			if (word.rfind("if", 0) == 0)
				++depth;
			else if (depth > 0 && word == "endif")
				--depth;
			else if (depth == 0 && (word == "endif" || word == "else" || word.rfind("elif", 0) == 0))
				return;
		}
		throw Unfollowable(from, "an #if 0 block is not closed");
	}

	Token Read()
	{
		const std::size_t begin = at;
		const int from = line;
		const char c = text[at];
		if (IsIdentifierStart(c)) {
			while (at < text.size() && IsIdentifierChar(text[at]))
				++at;
			const std::string word = text.substr(begin, at - begin);
			const bool raw = !word.empty() && word.back() == 'R' &&
							 (word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR");
			if (at < text.size() && text[at] == '"' && raw) {
				RawString(from);
				return Token{"", begin, at, from};
			}
			if (at < text.size() && (text[at] == '"' || text[at] == '\'') &&
				(word == "u8" || word == "u" || word == "U" || word == "L")) {
				Quoted(text[at], from);
				return Token{"", begin, at, from};
			}
			return Token{word, begin, at, from};
		}
		if (std::isdigit(static_cast<unsigned char>(c)) ||
			(c == '.' && std::isdigit(static_cast<unsigned char>(Next())))) {
			// A number, digit separators and exponent signs included.
			while (at < text.size()) {
				const char d = text[at];
				if ((d == '+' || d == '-') && std::string("eEpP").find(text[at - 1]) != std::string::npos)
					++at;
				else if (IsIdentifierChar(d) || d == '.' ||
						 (d == '\'' && at + 1 < text.size() && IsIdentifierChar(text[at + 1])))
					++at;
				else
					break;
			}
			return Token{"", begin, at, from};
		}
		if (c == '"' || c == '\'') {
			Quoted(c, from);
			return Token{"", begin, at, from};
		}
		++at;
		return Token{std::string(1, c), begin, at, from};
	}

	void Quoted(char quote, int from)
	{
		++at;
		while (at < text.size() && text[at] != quote) {
			if (text[at] == '\n')
				throw Unfollowable(from, "a literal is not closed on its line");
			at += text[at] == '\\' ? 2 : 1;
		}
		if (at >= text.size())
			throw Unfollowable(from, "a literal is not closed");
		++at;
	}

	void RawString(int from)
	{
		const std::size_t open = text.find('(', at);
		if (open == std::string::npos)
			throw Unfollowable(from, "a raw string has no opening parenthesis");
		const std::string close = ")" + text.substr(at + 1, open - at - 1) + "\"";
		const std::size_t end = text.find(close, open);
		if (end == std::string::npos)
			throw Unfollowable(from, "a raw string is not closed");
		for (std::size_t i = at; i < end; ++i)
			line += text[i] == '\n';
		at = end + close.size();
	}
};

// Follows the scopes of one file's tokens and reports what breaks the rule.
class ScopeCheck {
public:
	ScopeCheck(const std::string& source, const std::vector<Token>& all, const std::string& ownName)
		: text(source), tokens(all), own(ownName)
	{
	}

	std::vector<Finding> Run()
	{
		Scope(Kind::File, "");
		return findings;
	}

private:
	enum class Kind { File, Enclosing, Anonymous };

	const std::string& text;
	const std::vector<Token>& tokens;
	const std::string own;
	std::size_t at = 0;
	std::vector<Finding> findings;

	bool Is(std::size_t i, const char* word) const { return i < tokens.size() && tokens[i].text == word; }

	bool IsName(std::size_t i) const
	{
		return i < tokens.size() && !tokens[i].text.empty() && IsIdentifierStart(tokens[i].text[0]);
	}

	// Where a member of the scope stands, and where it belongs instead.
	std::string Where(Kind kind, const std::string& enclosing) const
	{
		if (kind == Kind::Anonymous)
			return "directly in the anonymous namespace: keep it inside namespace " + own;
		const std::string rule = ": keep it inside namespace { namespace " + own + " { ... } }";
		if (kind == Kind::Enclosing)
			return "in namespace " + enclosing + ", outside an anonymous namespace" + rule;
		return "at file scope" + rule;
	}

	// The source text of tokens [from, to), on one line and cut short.
	std::string Quote(std::size_t from, std::size_t to) const
	{
		if (to > tokens.size())
			to = tokens.size();
		if (from >= to)
			return "";
		std::string quoted;
		for (char c : text.substr(tokens[from].begin, tokens[to - 1].end - tokens[from].begin)) {
			if (std::isspace(static_cast<unsigned char>(c))) {
				if (!quoted.empty() && quoted.back() != ' ')
					quoted += ' ';
			} else {
				quoted += c;
			}
		}
		if (quoted.size() > 60)
			quoted = quoted.substr(0, 57) + "...";
		return quoted;
	}

	// Reads the scope's members up to its closing brace (the end of the file for the file's own).
	void Scope(Kind kind, const std::string& enclosing)
	{
		const int opened = at > 0 ? tokens[at - 1].line : 1;
		while (at < tokens.size()) {
			if (Is(at, "}")) {
				if (kind == Kind::File)
					throw Unfollowable(tokens[at].line, "a closing brace matches no opening one");
				++at;
				return;
			}
			Member(kind, enclosing);
		}
		if (kind != Kind::File)
			throw Unfollowable(opened, "the namespace opened here is not closed");
	}

	void Member(Kind kind, const std::string& enclosing)
	{
		const std::size_t start = at;
		if (Is(at, ";")) {
			++at;
			return;
		}
		if (Is(at, "static_assert")) {
			Declaration();
			return;
		}
		if (Is(at, "extern") && kind == Kind::File) {
			// A declaration of an object or function defined elsewhere (the C library's environ, a
			// generated table) names what is already at file scope; every file may repeat it.
			Declaration();
			bool defines = false;
			for (std::size_t i = start; i < at; ++i)
				defines = defines || Is(i, "{") || Is(i, "=");
			if (defines)
				findings.push_back({tokens[start].line, "'" + Quote(start, Head(start)) + "' leaves a name " +
															Where(kind, enclosing)});
			return;
		}
		if (Is(at, "using") && Is(at + 1, "namespace")) {
			Declaration();
			findings.push_back({tokens[start].line, "'" + Quote(start, at - 1) + "' " + Where(kind, enclosing)});
			return;
		}
		if (Is(at, "namespace") && Is(at + 1, "{")) {
			at += 2;
			if (kind == Kind::Anonymous) {
				findings.push_back({tokens[start].line, "an anonymous namespace directly in the anonymous namespace: "
														"keep its names inside namespace " + own});
				Skip();
			} else {
				Scope(Kind::Anonymous, enclosing);
			}
			return;
		}
		if (Is(at, "namespace") && IsName(at + 1)) {
			std::size_t end = at + 2;
			while (Is(end, ":") && Is(end + 1, ":") && IsName(end + 2))
				end += 3;
			if (Is(end, "{")) {
				const std::string name = Quote(at + 1, end);
				at = end + 1;
				if (kind == Kind::Anonymous) {
					if (name != own)
						findings.push_back({tokens[start].line, "namespace " + name + " directly in the anonymous "
																"namespace: this file's names go in namespace " + own});
					Skip();
				} else {
					Scope(Kind::Enclosing, enclosing.empty() ? name : enclosing + "::" + name);
				}
				return;
			}
		}
		Declaration();
		findings.push_back({tokens[start].line, "'" + Quote(start, Head(start)) + "' leaves a name " +
													Where(kind, enclosing)});
	}

	// The tokens of a declaration worth quoting: up to its body, initialiser or end.
	std::size_t Head(std::size_t from) const
	{
		std::size_t end = from;
		int depth = 0;
		while (end < tokens.size()) {
			const std::string& t = tokens[end].text;
			if (depth == 0 && (t == "{" || t == ";" || t == "=" || t == "}"))
				break;
			depth += t == "(" || t == "[" || t == "<";
			depth -= (t == ")" || t == "]" || t == ">") && depth > 0;
			++end;
		}
		return end;
	}

	// Skips the rest of a scope whose opening brace has been read.
	void Skip()
	{
		const int opened = tokens[at - 1].line;
		int depth = 1;
		while (at < tokens.size() && depth > 0) {
			depth += Is(at, "{");
			depth -= Is(at, "}");
			++at;
		}
		if (depth > 0)
			throw Unfollowable(opened, "the namespace opened here is not closed");
	}

	// Skips one declaration: up to its semicolon, or past the body of a function (a parenthesis
	// before the body, no initialiser and no class key).
	void Declaration()
	{
		const std::size_t start = at;
		bool call = false;
		bool typeOrValue = false;
		int depth = 0;
		while (at < tokens.size()) {
			const std::string& t = tokens[at].text;
			if (depth == 0 && t == ";") {
				++at;
				return;
			}
			if (depth == 0 && t == "}")
				return;  // the enclosing scope's end: a declaration without its semicolon
			if (depth == 0) {
				typeOrValue = typeOrValue || t == "=" || t == "class" || t == "struct" || t == "union" ||
							  t == "enum" || t == "typedef";
			}
			if (t == "(" || t == "[" || t == "{")
				++depth;
			else if (t == ")" || t == "]" || t == "}") {
				if (--depth < 0)
					throw Unfollowable(tokens[at].line, "a closing bracket matches no opening one");
				call = call || (depth == 0 && t == ")");
				if (depth == 0 && t == "}" && call && !typeOrValue && !Is(at + 1, ";")) {
					++at;
					return;
				}
			}
			++at;
		}
		throw Unfollowable(tokens[start].line, "the declaration that starts here does not end");
	}
};

// Checks one file, printing what breaks the rule; returns the exit code it earns.
int Check(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	std::ostringstream content;
	if (!in || !(content << in.rdbuf())) {
		std::cerr << path << ": cannot be read\n";
		return 2;
	}
	const std::string text = content.str();
	try {
		Scanner scanner(text);
		const std::vector<Token> tokens = scanner.Tokens();
		std::vector<Finding> findings = ScopeCheck(text, tokens, SnakeName(path)).Run();
		for (const auto& [name, line] : scanner.defined)
			findings.push_back({line, "macro " + name + " is still defined at the end of the file: #undef it"});
		for (const auto& [line, reason] : scanner.pragmas)
			findings.push_back({line, reason});
		for (int line : scanner.pushes)
			findings.push_back({line, "#pragma diagnostic push is not popped by the end of the file"});
		std::stable_sort(findings.begin(), findings.end(),
						 [](const Finding& a, const Finding& b) { return a.line < b.line; });
		for (const Finding& finding : findings)
			std::cout << path << ':' << finding.line << ": " << finding.reason << '\n';
		return findings.empty() ? 0 : 1;
	} catch (const Unfollowable& fault) {
		std::cout << path << ':' << fault.line << ": cannot be followed: " << fault.what() << '\n';
		return 2;
	}
}

}  // namespace

int main(int argc, char** argv)
{
	if (argc < 2) {
		std::cerr << "usage: zel-test-names FILE.cpp|@LIST...\n";
		return 2;
	}
	// @LIST names a file that lists test files, one a line.
	std::vector<std::string> paths;
	for (int i = 1; i < argc; ++i) {
		const std::string argument = argv[i];
		if (argument.empty() || argument[0] != '@') {
			paths.push_back(argument);
			continue;
		}
		std::ifstream list(argument.substr(1));
		if (!list) {
			std::cerr << argument.substr(1) << ": cannot be read\n";
			return 2;
		}
		for (std::string path; std::getline(list, path);)
			if (!path.empty())
				paths.push_back(path);
	}
	int code = 0;
	for (const std::string& path : paths) {
		const int result = Check(path);
		code = result > code ? result : code;
	}
	// Two files of one suite whose names make one namespace would share it in the suite's unit,
	// where a helper of one becomes an overload of the other's.
	std::map<std::pair<std::string, std::string>, std::string> owners;
	for (const std::string& path : paths) {
		const auto [owner, fresh] = owners.emplace(std::make_pair(SuiteOf(path), SnakeName(path)), path);
		if (fresh)
			continue;
		std::cout << path << ":1: its namespace " << owner->first.second << " is also " << owner->second
				  << "'s, in one suite: rename one of the two files\n";
		code = code > 1 ? code : 1;
	}
	if (code == 1)
		std::cout << "A test file keeps its names in namespace { namespace <file_name> { ... } }: a suite's "
					 "test files compile as one unit, where names they leave outside meet.\n";
	return code;
}
