// Build tool: reads the add-on's string list files (.zsl) and dialog layouts (.zdl) and writes the
// C++ source of its resource table. Usage: zel-rescomp OUTPUT.cpp INPUT.zsl|INPUT.zdl...
// A malformed file fails with "file:line: reason" and exit code 1; the output is then not written.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/dg/DialogLayout.h"

namespace {

constexpr std::size_t MaxTextBytes = 255;  // the host's resource buffer, terminator excluded
constexpr long MaxItem = 4096;

struct InputError : std::runtime_error {
	using std::runtime_error::runtime_error;
};

struct StringList {
	std::string origin;  // file:line of its "list" statement
	std::vector<std::string> items;
};

bool IsBlank(char c)
{
	return c == ' ' || c == '\t' || c == '\r';
}

std::size_t SkipBlanks(const std::string& line, std::size_t at)
{
	while (at < line.size() && IsBlank(line[at]))
		++at;
	return at;
}

// A decimal number (optional minus) at line[at]; at moves past it.
bool ReadNumber(const std::string& line, std::size_t& at, long long& value)
{
	std::size_t end = at;
	if (end < line.size() && line[end] == '-')
		++end;
	const std::size_t digits = end;
	while (end < line.size() && line[end] >= '0' && line[end] <= '9' && end - digits < 12)
		++end;
	if (end == digits || (end < line.size() && line[end] >= '0' && line[end] <= '9'))
		return false;
	value = std::strtoll(line.substr(at, end - at).c_str(), nullptr, 10);
	at = end;
	return true;
}

// Whole, shortest-form UTF-8 sequences only.
bool IsUtf8(const std::string& text)
{
	std::size_t i = 0;
	while (i < text.size()) {
		const unsigned char c = static_cast<unsigned char>(text[i]);
		std::size_t length = 0;
		std::uint32_t code = 0;
		if (c < 0x80) {
			++i;
			continue;
		}
		if (c >= 0xC2 && c <= 0xDF) {
			length = 2;
			code = c & 0x1F;
		} else if (c >= 0xE0 && c <= 0xEF) {
			length = 3;
			code = c & 0x0F;
		} else if (c >= 0xF0 && c <= 0xF4) {
			length = 4;
			code = c & 0x07;
		} else {
			return false;
		}
		if (i + length > text.size())
			return false;
		for (std::size_t k = 1; k < length; ++k) {
			const unsigned char next = static_cast<unsigned char>(text[i + k]);
			if ((next & 0xC0) != 0x80)
				return false;
			code = (code << 6) | (next & 0x3F);
		}
		if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
			(code >= 0xD800 && code <= 0xDFFF))
			return false;
		i += length;
	}
	return true;
}

// The quoted text starting at line[at] (the opening quote); at moves past the closing quote.
std::string ReadQuoted(const std::string& line, std::size_t& at)
{
	std::string text;
	for (++at; at < line.size(); ++at) {
		const char c = line[at];
		if (c == '"') {
			++at;
			return text;
		}
		if (c != '\\') {
			text += c;
			continue;
		}
		if (++at >= line.size())
			break;
		switch (line[at]) {
		case '"': text += '"'; break;
		case '\\': text += '\\'; break;
		case 'n': text += '\n'; break;
		case 't': text += '\t'; break;
		default: throw InputError(std::string("unknown escape \\") + line[at]);
		}
	}
	throw InputError("text without its closing quote");
}

// A 16-bit number at line[at] within [minimum, maximum]; what names it in the error.
Int16 Read16(const std::string& line, std::size_t& at, long long minimum, long long maximum, const char* what)
{
	at = SkipBlanks(line, at);
	long long value = 0;
	if (!ReadNumber(line, at, value) || value < minimum || value > maximum)
		throw InputError(std::string(what) + " needs a number from " + std::to_string(minimum) + " to " +
						 std::to_string(maximum));
	return static_cast<Int16>(value);
}

std::string ReadText(const std::string& line, std::size_t& at, const char* what)
{
	at = SkipBlanks(line, at);
	if (at == line.size() || line[at] != '"')
		throw InputError(std::string(what) + " needs a quoted text");
	const std::string text = ReadQuoted(line, at);
	if (text.size() > MaxTextBytes)
		throw InputError("text longer than " + std::to_string(MaxTextBytes) + " bytes");
	if (!IsUtf8(text) || text.find('\0') != std::string::npos)
		throw InputError("text is not UTF-8");
	return text;
}

// The word at line[at] (up to a blank); at moves past it.
std::string ReadWord(const std::string& line, std::size_t& at)
{
	at = SkipBlanks(line, at);
	const std::size_t start = at;
	while (at < line.size() && !IsBlank(line[at]) && line[at] != '#')
		++at;
	return line.substr(start, at - start);
}

void ExpectEnd(const std::string& line, std::size_t at)
{
	at = SkipBlanks(line, at);
	if (at != line.size() && line[at] != '#')
		throw InputError("unexpected text at the end of the line");
}

struct DialogResource {
	std::string origin;
	std::string bytes;
};

// A dialog layout file: "dialog ID \"title\"", then "position H V", "size WIDTH HEIGHT",
// "resizable" and the items in order, "item N KIND LEFT TOP WIDTH HEIGHT \"text\"" with an
// optional "tip \"text\"" and "extra NUMBER".
void ReadDialogFile(const std::string& path, std::map<long long, DialogResource>& dialogs)
{
	std::ifstream in(path, std::ios::binary);
	if (!in)
		throw InputError(path + ": cannot be read");
	std::string line;
	long lineNumber = 0;
	DG::DialogLayout layout;
	std::string origin;
	bool haveDialog = false, havePosition = false, haveSize = false;
	while (std::getline(in, line)) {
		++lineNumber;
		const std::string where = path + ":" + std::to_string(lineNumber) + ": ";
		try {
			std::size_t at = SkipBlanks(line, 0);
			if (at == line.size() || line[at] == '#')
				continue;
			const std::string word = ReadWord(line, at);
			if (word != "dialog" && !haveDialog)
				throw InputError("a layout starts with \"dialog ID \\\"title\\\"\"");
			if (word == "dialog") {
				if (haveDialog)
					throw InputError("one dialog a file");
				layout.id = Read16(line, at, 1, 32767, "a dialog");
				layout.title = ReadText(line, at, "a dialog");
				haveDialog = true;
				origin = where;
			} else if (word == "position") {
				layout.left = Read16(line, at, -32768, 32767, "a position");
				layout.top = Read16(line, at, -32768, 32767, "a position");
				havePosition = true;
			} else if (word == "size") {
				layout.width = Read16(line, at, 1, 32767, "a size");
				layout.height = Read16(line, at, 1, 32767, "a size");
				haveSize = true;
			} else if (word == "resizable") {
				layout.resizable = true;
			} else if (word == "item") {
				const Int16 number = Read16(line, at, 1, DG::DialogLayout::MaxItems, "an item");
				if (static_cast<std::size_t>(number) != layout.items.size() + 1)
					throw InputError("item " + std::to_string(number) + " does not follow item " +
									 std::to_string(layout.items.size()));
				DG::LayoutItem item;
				const std::string kind = ReadWord(line, at);
				if (!DG::ItemKindFromName(kind, item.kind))
					throw InputError("unknown item kind \"" + kind +
									 "\" (button, static-text, edit-text, check-box, tree-view)");
				item.left = Read16(line, at, -32768, 32767, "an item's rectangle");
				item.top = Read16(line, at, -32768, 32767, "an item's rectangle");
				item.width = Read16(line, at, 0, 32767, "an item's rectangle");
				item.height = Read16(line, at, 0, 32767, "an item's rectangle");
				item.text = ReadText(line, at, "an item");
				for (;;) {
					const std::string option = ReadWord(line, at);
					if (option.empty())
						break;
					if (option == "tip") {
						item.toolTip = ReadText(line, at, "a tool tip");
					} else if (option == "extra") {
						at = SkipBlanks(line, at);
						long long value = 0;
						if (!ReadNumber(line, at, value) || value < INT32_MIN || value > INT32_MAX)
							throw InputError("an extra value needs a 32-bit number");
						item.extra = static_cast<Int32>(value);
					} else {
						throw InputError("unknown item option \"" + option + "\" (tip, extra)");
					}
				}
				layout.items.push_back(item);
			} else {
				throw InputError("unknown word \"" + word + "\" (dialog, position, size, resizable, item)");
			}
			ExpectEnd(line, at);
		} catch (const InputError& error) {
			throw InputError(where + error.what());
		}
	}
	if (!haveDialog || !havePosition || !haveSize)
		throw InputError(path + ":" + std::to_string(lineNumber) + ": a layout needs its dialog, position and size lines");
	auto inserted = dialogs.emplace(layout.id, DialogResource{origin, layout.Encode()});
	if (!inserted.second)
		throw InputError(origin + "dialog " + std::to_string(layout.id) + " is already given at " +
						 inserted.first->second.origin);
}

void ReadFile(const std::string& path, std::map<long long, StringList>& lists)
{
	std::ifstream in(path, std::ios::binary);
	if (!in)
		throw InputError(path + ": cannot be read");
	std::string line;
	long lineNumber = 0;
	StringList* current = nullptr;
	while (std::getline(in, line)) {
		++lineNumber;
		const std::string where = path + ":" + std::to_string(lineNumber) + ": ";
		try {
			std::size_t at = SkipBlanks(line, 0);
			if (at == line.size() || line[at] == '#')
				continue;
			if (line.compare(at, 4, "list") == 0 && at + 4 < line.size() && IsBlank(line[at + 4])) {
				at = SkipBlanks(line, at + 4);
				long long id = 0;
				if (!ReadNumber(line, at, id) || id < INT32_MIN || id > INT32_MAX)
					throw InputError("a list needs a 32-bit number");
				if (SkipBlanks(line, at) != line.size())
					throw InputError("unexpected text after the list number");
				auto inserted = lists.emplace(id, StringList{where, {}});
				if (!inserted.second)
					throw InputError("list " + std::to_string(id) + " is already given at " + inserted.first->second.origin);
				current = &inserted.first->second;
				continue;
			}
			long long item = 0;
			if (!ReadNumber(line, at, item))
				throw InputError("expected \"list ID\" or an item \"N \\\"text\\\"\"");
			if (current == nullptr)
				throw InputError("an item before any list");
			if (item < 1 || item > MaxItem)
				throw InputError("item numbers run from 1 to " + std::to_string(MaxItem));
			if (static_cast<std::size_t>(item) <= current->items.size())
				throw InputError("item " + std::to_string(item) + " does not follow item " +
								 std::to_string(current->items.size()));
			at = SkipBlanks(line, at);
			if (at == line.size() || line[at] != '"')
				throw InputError("an item needs a quoted text");
			const std::string text = ReadQuoted(line, at);
			at = SkipBlanks(line, at);
			if (at != line.size() && line[at] != '#')
				throw InputError("unexpected text after the closing quote");
			if (text.size() > MaxTextBytes)
				throw InputError("text longer than " + std::to_string(MaxTextBytes) + " bytes");
			if (!IsUtf8(text) || text.find('\0') != std::string::npos)
				throw InputError("text is not UTF-8");
			current->items.resize(static_cast<std::size_t>(item));
			current->items.back() = text;
		} catch (const InputError& error) {
			throw InputError(where + error.what());
		}
	}
}

// A C string literal of the bytes: printable ASCII as it is, everything else as octal escapes.
std::string Literal(const std::string& text)
{
	std::string out = "\"";
	for (const char ch : text) {
		const unsigned char c = static_cast<unsigned char>(ch);
		if (c == '"' || c == '\\') {
			out += '\\';
			out += ch;
		} else if (c >= 0x20 && c < 0x7F && c != '?') {
			out += ch;
		} else {
			char escaped[8];
			std::snprintf(escaped, sizeof escaped, "\\%03o", static_cast<unsigned>(c));
			out += escaped;
		}
	}
	return out + "\"";
}

std::string Generate(const std::map<long long, StringList>& lists, const std::map<long long, DialogResource>& dialogs)
{
	std::ostringstream out;
	out << "// Generated by zel-rescomp from resources/strings; do not edit.\n"
		<< "#include \"platform/api/ResourceTable.h\"\n\nnamespace {\n\n";
	std::size_t index = 0;
	for (const auto& list : lists) {
		out << "const char* const list" << index++ << "[] = {\n";
		if (list.second.items.empty())
			out << "\tnullptr,\n";
		for (const std::string& item : list.second.items)
			out << "\t" << Literal(item) << ",\n";
		out << "};\n\n";
	}
	out << "const ResourceStringList stringLists[] = {\n";
	index = 0;
	for (const auto& list : lists)
		out << "\t{" << list.first << ", " << list.second.items.size() << ", list" << index++ << "},\n";
	if (lists.empty())
		out << "\t{0, 0, nullptr},\n";
	out << "};\n\n";
	index = 0;
	for (const auto& dialog : dialogs) {
		out << "const unsigned char dialog" << index++ << "[] = {";
		std::size_t column = 0;
		for (const char ch : dialog.second.bytes) {
			out << (column++ % 16 == 0 ? "\n\t" : " ") << static_cast<unsigned>(static_cast<unsigned char>(ch)) << ",";
		}
		out << "\n};\n\n";
	}
	out << "const ResourceData data[] = {\n";
	index = 0;
	for (const auto& dialog : dialogs) {
		out << "\t{{'D', 'L', 'G', 'H'}, " << dialog.first << ", " << dialog.second.bytes.size() << ", dialog" << index++
			<< "},\n";
	}
	if (dialogs.empty())
		out << "\t{{0, 0, 0, 0}, 0, 0, nullptr},\n";
	out << "};\n\n}  // namespace\n\n"
		<< "extern \"C\" __attribute__((visibility(\"default\"))) const ResourceTable ZelAddonResources = {\n"
		<< "\tResourceTableMagic, ResourceTableVersion, " << lists.size() << ", stringLists, " << dialogs.size()
		<< ", data};\n";
	return out.str();
}

}  // namespace

int main(int argc, char** argv)
{
	if (argc < 2) {
		std::fprintf(stderr, "usage: zel-rescomp OUTPUT.cpp INPUT.zsl|INPUT.zdl...\n");
		return 2;
	}
	try {
		std::map<long long, StringList> lists;
		std::map<long long, DialogResource> dialogs;
		for (int i = 2; i < argc; ++i) {
			const std::string path = argv[i];
			if (path.size() > 4 && path.compare(path.size() - 4, 4, ".zdl") == 0)
				ReadDialogFile(path, dialogs);
			else
				ReadFile(path, lists);
		}
		const std::string source = Generate(lists, dialogs);
		// Rewritten only when it changes, so a touched resource file that says the same costs no link.
		{
			std::ifstream old(argv[1], std::ios::binary);
			std::ostringstream oldText;
			oldText << old.rdbuf();
			if (old && oldText.str() == source)
				return 0;
		}
		std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
		out << source;
		out.close();
		if (!out) {
			std::fprintf(stderr, "%s: cannot be written\n", argv[1]);
			return 1;
		}
	} catch (const InputError& error) {
		std::fprintf(stderr, "%s\n", error.what());
		return 1;
	}
	return 0;
}
