// A small grammar of the GDL statements the drawing primitives write, to check their scripts from
// outside: tokens, statements continued after a trailing comma, each command's argument count,
// expressions of numbers, quoted texts joined by "+", names, name[row] and get(n), and the values
// put and got. A name must be GLOB_SCALE or a parameter of the part (an array's row within it).
#pragma once

#include <cctype>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "framework/core/text/String.h"
#include "framework/library/parameters/Parameter.h"
#include "framework/library/parameters/ParameterList.h"

namespace gdlgrammar {

// One argument's value: a number, a text, a get(n), or a parameter reference (with its number).
struct Value {
	enum Kind { Number, Text, Got, Reference } kind = Number;
	double number = 0.0;
	std::string text;
	int got = 0;
	std::string name;  // the parameter referred to, for a reference
	int row = 0;       // its 1-based row when it is an array
};

struct Statement {
	std::string command;  // "poly2_b{5}" with its braces
	std::vector<Value> arguments;
	std::vector<std::string> words;  // "define" and "set" take words, not arguments
	int line = 0;
};

struct Result {
	bool ok = true;
	std::string error;
	std::vector<Statement> statements;
};

class Checker {
public:
	Checker(const std::string& script, const morvanix::ParameterList* parameters)
		: text_(script), parameters_(parameters)
	{
	}

	Result Run()
	{
		Result result;
		try {
			Tokenize();
			std::size_t at = 0;
			int putValues = 0;
			while (at < tokens_.size()) {
				Statement statement = ParseStatement(at);
				CheckCount(statement, putValues);
				result.statements.push_back(statement);
			}
			if (putValues != 0)
				Fail(0, std::to_string(putValues) + " values put and never got");
		} catch (const std::string& error) {
			result.ok = false;
			result.error = error;
		}
		return result;
	}

private:
	struct Token {
		enum Kind { Word, Number, Text, Mark, End } kind;
		std::string text;
		double number;
		int line;
	};

	[[noreturn]] void Fail(int line, const std::string& what) const
	{
		throw "line " + std::to_string(line) + ": " + what;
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
				++line;
				++i;
			} else if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
				const char* start = s.c_str() + i;
				char* end = nullptr;
				const double number = std::strtod(start, &end);
				if (end == start)
					Fail(line, "bad number");
				const std::size_t length = static_cast<std::size_t>(end - start);
				for (std::size_t k = 0; k < length; ++k) {
					const char d = start[k];
					if (!std::isdigit(static_cast<unsigned char>(d)) && d != '.' && d != 'e' && d != 'E' && d != '+' &&
						d != '-')
						Fail(line, "bad number " + std::string(start, length));
				}
				tokens_.push_back({Token::Number, std::string(start, length), number, line});
				i += length;
				if (i < s.size() && (std::isalpha(static_cast<unsigned char>(s[i])) || s[i] == '_'))
					Fail(line, "a name right after a number");
			} else if (c == '"' || c == '\'') {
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
					word += s.substr(j, close - j + 1);
					j = close + 1;
				}
				tokens_.push_back({Token::Word, word, 0.0, line});
				i = j;
			} else if (std::string(",+-*()[]").find(c) != std::string::npos) {
				tokens_.push_back({Token::Mark, std::string(1, c), 0.0, line});
				++i;
			} else {
				Fail(line, std::string("unexpected character ") + std::to_string(static_cast<unsigned char>(c)));
			}
		}
		if (!tokens_.empty() && tokens_.back().kind != Token::End)
			Fail(line, "the script does not end with a line end");
	}

	bool IsMark(std::size_t at, const char* mark) const
	{
		return at < tokens_.size() && tokens_[at].kind == Token::Mark && tokens_[at].text == mark;
	}

	Statement ParseStatement(std::size_t& at)
	{
		const Token& head = tokens_[at];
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
			statement.arguments.push_back(Expression(at));
			while (IsMark(at, ",")) {
				++at;
				statement.arguments.push_back(Expression(at));
			}
		}
		if (at >= tokens_.size() || tokens_[at].kind != Token::End)
			Fail(statement.line, statement.command + ": more after its arguments");
		++at;
		return statement;
	}

	Value Expression(std::size_t& at)
	{
		Value value = Term(at);
		while (IsMark(at, "+") || IsMark(at, "-")) {
			const bool plus = tokens_[at].text == "+";
			const int line = tokens_[at].line;
			++at;
			const Value right = Term(at);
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
					Value value = Factor(at);
					if (value.kind == Value::Text || value.kind == Value::Got)
						Fail(token.line, "a minus before a text");
					return NumberOf(-value.number);
				}
				if (token.text == "(") {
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
		if (token.text == "GLOB_SCALE")
			return NumberOf(1.0);
		const morvanix::Parameter* parameter =
			parameters_ != nullptr ? parameters_->FindParameter(morvanix::String(token.text.c_str())) : nullptr;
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
			value.row = static_cast<int>(index.number);
			if (value.row < 1 || static_cast<UInt32>(value.row) > parameter->GetRowCount())
				Fail(token.line, "row " + std::to_string(value.row) + " of '" + token.text + "' is not there");
			row = static_cast<UInt32>(value.row - 1);
		} else if (parameter->IsArray()) {
			Fail(token.line, "the array '" + token.text + "' without a row");
		}
		morvanix::String text;
		value.number = std::strtod(parameter->GetValueText(text, row, 0).CStr(), nullptr);
		return value;
	}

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
			const bool textArgument = command == "text2" && last;
			const bool getArgument = command.compare(0, 5, "poly2") == 0 && last;
			const bool nameArgument = command == "material";
			if (getArgument) {
				if (value.kind != Value::Got)
					Fail(line, command + " ends with get");
				const int vertices = static_cast<int>(statement.arguments[0].number);
				if (value.got != 3 * vertices || value.got > putValues)
					Fail(line, command + " gets " + std::to_string(value.got) + " of " + std::to_string(putValues));
				putValues -= value.got;
			} else if (value.kind == Value::Got) {
				Fail(line, "get out of place");
			} else if ((value.kind == Value::Text) != textArgument && !(nameArgument && value.kind == Value::Text)) {
				Fail(line, command + ": argument " + std::to_string(i + 1) + " of the wrong kind");
			}
		}
	}

	std::string text_;
	const morvanix::ParameterList* parameters_;
	std::vector<Token> tokens_;
};

inline Result Check(const std::string& script, const morvanix::ParameterList* parameters = nullptr)
{
	return Checker(script, parameters).Run();
}

}  // namespace gdlgrammar
