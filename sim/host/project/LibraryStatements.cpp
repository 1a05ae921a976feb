/*
 * Turns the split words of library, section and details statements into host records and writes
 * such records back as lines. The reading functions check the count and keys of the words and
 * throw LibraryStatementError through Fail at the first one they refuse; ReadPartChild passes a
 * section on to ReadSection, and its false only means that the word belongs to another reader. On
 * the way out WritePartSection picks the form by the content, the readable ones before hex. Reader
 * and writer share the content rules, so a change to one form has to be made on both sides.
 */
#include "sim/host/project/LibraryStatements.h"

#include <cstdio>
#include <iterator>

#include "platform/io/LinuxPath.h"
#include "platform/io/MachineFolder.h"
#include "sim/host/HostAttributes.h"
#include "sim/host/session/SimHost.h"
#include "sim/host/project/ProjectWords.h"

namespace sim {

namespace {

[[noreturn]] void Fail(const std::string& why)
{
	throw LibraryStatementError(why);
}

std::string FromHex(const std::string& text)
{
	std::string bytes, why;
	if (!sim::FromHex(text, bytes, why))
		Fail(why);
	return bytes;
}

constexpr UInt32 PreviewCode = 0x47494646u;  // 'GIFF'

struct TypeWord {
	const char* word;
	unsigned type;
};

// The codes have gaps (8 and 12 have no word here), so each is stored beside its word and not
// taken from its position.
const TypeWord typeWords[] = {{"window", 2}, {"door", 3},  {"object", 4},  {"lamp", 5},    {"zonestamp", 6},
							  {"property", 7}, {"label", 9}, {"macro", 10}, {"picture", 11}, {"skylight", 13}};

std::string ReadFileBytes(const std::string& windowsPath)
{
	std::string linuxPath;
	if (windowsPath.empty() || !IO::MachineFolder::ToLinuxPath(windowsPath, &linuxPath))
		Fail("bad file path \"" + windowsPath + "\"");
	std::string bytes;
	int reason = 0;
	if (!IO::LinuxPath::ReadRegular(linuxPath, bytes, reason))
		Fail("cannot read \"" + windowsPath + "\"");
	return bytes;
}

UInt32 CodeOf(const std::string& code)
{
	// The first character goes into the highest byte, so "GIFF" gives 0x47494646, the value of
	// PreviewCode. Four characters are read without a check; the caller tests the size first. The
	// UInt8 casts keep a byte above 127 from spreading its sign into the higher bytes.
	return (UInt32(UInt8(code[0])) << 24) | (UInt32(UInt8(code[1])) << 16) | (UInt32(UInt8(code[2])) << 8) |
		   UInt32(UInt8(code[3]));
}

// Text that a quote or a heredoc gives back: its bytes and one closing 0, no other 0.
bool IsText(const std::string& bytes, std::string& text)
{
	if (bytes.empty() || bytes.back() != '\0')
		return false;
	text.assign(bytes, 0, bytes.size() - 1);
	return text.find('\0') == std::string::npos;
}

// A preview's MIME type ("image/png") before its 0.
bool SplitMime(const std::string& bytes, std::string& mime, std::string& rest)
{
	const std::size_t zero = bytes.find('\0');
	// The type must be 1 to 64 bytes long, so a section that starts with 0, or whose first 0 comes
	// later than that, is not split.
	if (zero == std::string::npos || zero == 0 || zero > 64)
		return false;
	mime = bytes.substr(0, zero);
	for (char c : mime) {
		if (c <= ' ' || c > '~' || c == '"' || c == '\\')
			return false;
	}
	if (mime.find('/') == std::string::npos)
		return false;
	rest = bytes.substr(zero + 1);
	return true;
}

// A word that is no line of the text.
std::string HeredocWord(const std::string& text)
{
	// Tries END, END1, END2 and so on until one equals no whole line: "a\nEND\nb" gives END1,
	// while a line "END x" does not rule out END.
	for (int n = 0;; ++n) {
		const std::string word = n == 0 ? std::string("END") : "END" + std::to_string(n);
		bool used = false;
		std::size_t start = 0;
		while (!used && start <= text.size()) {
			// The last line has no newline, so its end is the end of the text; start then passes
			// text.size() and the loop stops.
			const std::size_t end = std::min(text.find('\n', start), text.size());
			used = text.compare(start, end - start, word) == 0 && end - start == word.size();
			start = end + 1;
		}
		if (!used)
			return word;
	}
}

void ReadSection(HostLibPart& part, const std::vector<LibraryToken>& tokens, bool hasHeredoc, const std::string& heredoc)
{
	if (tokens.size() < 2 || tokens[1].hasValue || tokens[1].key.size() != 4)
		Fail("\"section\" takes a four-character code and its content");
	HostLibPartSection section;
	section.code = CodeOf(tokens[1].key);
	std::string mime;
	bool hasMime = false;
	// A heredoc counts as the content from the start, so a further content word is refused below.
	bool hasContent = hasHeredoc;
	if (hasHeredoc)
		section.bytes = heredoc + std::string(1, '\0');
	for (std::size_t i = 2; i < tokens.size(); ++i) {
		const LibraryToken& token = tokens[i];
		if (token.hasValue && token.key == "mime" && !hasMime) {
			if (token.value.empty() || token.value.find('\0') != std::string::npos)
				Fail("a MIME type is a text without 0");
			mime = token.value;
			hasMime = true;
			continue;
		}
		if (hasContent)
			Fail("a section takes one content");
		hasContent = true;
		if (token.hasValue && token.key == "hex")
			section.bytes = FromHex(token.value);
		else if (token.hasValue && token.key == "file")
			section.bytes = ReadFileBytes(token.value);
		else if (!token.hasValue && token.key == "missing" && i == 2)
			section.present = false;
		else if (!token.hasValue && i == 2)
			section.bytes = token.key + std::string(1, '\0');
		else
			Fail("unknown content \"" + token.key + "\" of a section");
	}
	if (!hasContent)
		Fail("\"section\" takes a four-character code and its content");
	if (hasMime) {
		if (!section.present || hasHeredoc)
			Fail("mime= goes with hex= or file=");
		// Joined after the loop because mime= may stand before or after the bytes. The result,
		// type, 0 and image, is what SplitMime takes apart again.
		section.bytes = mime + std::string(1, '\0') + section.bytes;
	}
	part.sections.push_back(section);
}

}  // namespace

void ReadLibraryStatement(HostLibraryParts& parts, const std::vector<LibraryToken>& tokens)
{
	if (tokens.size() < 2 || tokens[1].hasValue || tokens[1].key.empty())
		Fail("\"library\" takes a path");
	bool marked = false;
	for (std::size_t i = 2; i < tokens.size(); ++i) {
		if (!tokens[i].hasValue && tokens[i].key == "marked" && !marked)
			marked = true;
		else
			Fail("unknown key \"" + tokens[i].key + "\" of a library");
	}
	// The host keeps the list as it was given ('LLIB'), the same folder twice included.
	if (marked) {
		if (parts.markedLibrary >= 0)
			Fail("a second marked library");
		// Taken before the append, so the size is the position this library is about to get: with
		// two already listed it becomes 2. A negative value means that none is marked.
		parts.markedLibrary = static_cast<Int32>(parts.libraries.size());
	}
	parts.libraries.push_back(tokens[1].key);
}

unsigned PartTypeOfWord(const std::string& word)
{
	for (const TypeWord& entry : typeWords) {
		if (word == entry.word)
			return entry.type;
	}
	return 0;
}

bool TakesHeredoc(const std::vector<LibraryToken>& tokens)
{
	return !tokens.empty() && tokens[0].key == "section";
}

bool ReadPartChild(HostLibPart& part, const std::vector<LibraryToken>& tokens, bool hasHeredoc, const std::string& heredoc)
{
	if (tokens.empty())
		return false;
	if (tokens[0].key == "section") {
		ReadSection(part, tokens, hasHeredoc, heredoc);
		return true;
	}
	if (tokens[0].key != "details")
		return false;
	if (tokens.size() != 2 || !tokens[1].hasValue || tokens[1].key != "hex")
		Fail("\"details\" takes hex=");
	part.details = FromHex(tokens[1].value);
	return true;
}

void WriteLibraries(std::ostream& out, const HostLibraryParts& parts)
{
	for (std::size_t i = 0; i < parts.libraries.size(); ++i) {
		out << "library " << Quote(parts.libraries[i]);
		// A negative markedLibrary equals no position, so then no line is marked.
		if (static_cast<Int32>(i) == parts.markedLibrary)
			out << " marked";
		out << '\n';
	}
}

void WritePartSection(std::ostream& out, const HostLibPartSection& section)
{
	std::string code(4, '\0');
	// The inverse of CodeOf: the shifts 24, 16, 8 and 0 give the characters from the highest byte
	// down.
	for (int i = 0; i < 4; ++i)
		code[static_cast<std::size_t>(i)] = static_cast<char>(section.code >> (24 - 8 * i));
	// A code of any four bytes: quoted when they are no plain word.
	out << "  section " << Word(code) << ' ';
	std::string text, mime, rest;
	if (!section.present) {
		out << "missing\n";
	} else if (section.code == PreviewCode && SplitMime(section.bytes, mime, rest)) {
		out << "mime=" << Quote(mime) << " hex=" << Hex(rest) << '\n';
	} else if (IsText(section.bytes, text) && text.find('\n') == std::string::npos && text != "missing" &&
			   !text.empty()) {
		out << Quote(text) << '\n';
	} else if (IsText(section.bytes, text) && text.find('\n') != std::string::npos &&
			   text.find('\r') == std::string::npos) {
		const std::string word = HeredocWord(text);
		// The newline after the text belongs to the heredoc form and not to the section's bytes.
		out << "<<" << word << '\n' << text << '\n' << word << '\n';
	} else {
		out << "hex=" << Hex(section.bytes) << '\n';
	}
}

}  // namespace sim
