/*
 * Splits a buffer's bytes into markup tokens and character data. ReadText stops before a "<";
 * NextToken consumes one and classifies what follows. ReadUntil stops at each ">", so markup that
 * may itself hold one begins as a first piece and is extended by ReadSection, ReadSectionTo or
 * ReadTagRest, which put the consumed ">" back. These share the input position and the scratch
 * string piece, which must be cleared before each read. Token bodies leave in the document's
 * character set with references unresolved, while ReadText converts and resolves; the static
 * helpers touch no reader state.
 */
#include "tests/core/xml/reference/ReferenceTokenizer.h"

#include "framework/core/files/DataBufferIn.h"
#include "platform/gsroot/CH.h"

#include <cstring>
#include <string>
#include <vector>

namespace xmlref {

using namespace morvanix;

namespace {

// The five predefined entities.
struct Entity {
	const char* name;
	// Compared before the characters are, so memcmp never reads past the end of either name.
	size_t length;
	char character;
};
const Entity Entities[] = {{"lt", 2, '<'}, {"amp", 3, '&'}, {"gt", 2, '>'}, {"quot", 4, '"'}, {"apos", 4, '\''}};

// The openers lack their "<" because NextToken has consumed it. They are arrays, not pointers, so
// that sizeof less one gives the length to erase.
const char CDataOpener[] = "![CDATA[";
const char CommentOpener[] = "!--";

bool IsWhite(char c)
{
	return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Text in these sets is passed on byte for byte, without conversion.
bool IsUnicodeSet(Int32 characterSet)
{
	return characterSet == CHDefaultCode || characterSet == CHSystemCode || characterSet == CHUTF8Code;
}

// The code pages whose characters may take two bytes; their trail bytes reach down to 0x40.
bool IsDoubleByteSet(Int32 characterSet)
{
	return characterSet >= 32 && characterSet <= 35;
}

bool IsSevenBit(const char* bytes, size_t count)
{
	for (size_t i = 0; i < count; ++i) {
		if (static_cast<unsigned char>(bytes[i]) >= 0x80)
			return false;
	}
	return true;
}

bool StartsWith(const std::string& text, const char* prefix)
{
	return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// bytes must not lie inside out.
void AssignBytes(String& out, const char* bytes, size_t count)
{
	if (count == 0) {
		out.Clear();
		return;
	}
	out.SetByteLength(static_cast<Int32>(count));
	std::memcpy(out.At(0), bytes, count);
}

// The character a reference's number stands for, in the host's character set: a tab, a line end
// or one of 20-127 as that byte, and from 128 up the character of that code point. Other numbers,
// surrogates and numbers past the last code point stand for no character.
bool AppendNumber(UInt64 value, std::string& out)
{
	if (value < 0x80) {
		if (!(value == 9 || value == 10 || value == 13 || value >= 20))
			return false;
		out += static_cast<char>(value);
		return true;
	}
	if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
		return false;
	UniChar units[2];
	Int32 count = 1;
	if (value >= 0x10000) {
		// Example: 0x1F600 less 0x10000 is 0xF600; its upper bits give 0x3D and its lower ten
		// 0x200, so the pair is D83D DE00.
		units[0] = static_cast<UniChar>(0xD800 + ((value - 0x10000) >> 10));
		units[1] = static_cast<UniChar>(0xDC00 + ((value - 0x10000) & 0x3FF));
		count = 2;
	} else {
		units[0] = static_cast<UniChar>(value);
	}
	char bytes[16];
	const Int32 written = CHUnicode2ANSI(units, count, bytes, static_cast<Int32>(sizeof bytes), CHDefaultCode, true);
	if (written <= 0)
		return false;
	out.append(bytes, static_cast<size_t>(written));
	return true;
}

// Reads digits of the given base from text while they last; false when the value outgrows 64 bits.
bool ParseDigits(const char* text, size_t length, unsigned base, UInt64& value)
{
	// Having no digits is no failure: the value stays 0, which AppendNumber refuses, so "&#;"
	// still ends as Fallback.
	value = 0;
	for (size_t i = 0; i < length; ++i) {
		unsigned digit;
		const char c = text[i];
		if (c >= '0' && c <= '9')
			digit = static_cast<unsigned>(c - '0');
		else if (base == 16 && c >= 'A' && c <= 'F')
			digit = static_cast<unsigned>(c - 'A') + 10;
		else if (base == 16 && c >= 'a' && c <= 'f')
			digit = static_cast<unsigned>(c - 'a') + 10;
		else
			break;
		// Tested before multiplying, because a wrapped product could land on a valid code point.
		if (value > (~UInt64(0) - digit) / base)
			return false;
		value = value * base + digit;
	}
	return true;
}

} // namespace

const char ReferenceTokenizer::Fallback[] = "?";

// The buffer is borrowed and never deleted here. It must be non-null by the first read or the
// first question about the character set.
ReferenceTokenizer::ReferenceTokenizer(DataBufferIn* in) : input(in)
{
}

Int32 ReferenceTokenizer::GetCharacterSet() const
{
	return input->GetEncoding();
}

bool ReferenceTokenizer::ReadText(String& out)
{
	out.Clear();
	// The end of the data is accepted here, since text may be the last thing in the input; only a
	// failed read is an error.
	if (input->ReadUntil("<", &out, false, false) == DataBufferIn::ReadFailed)
		return false;
	if (out.IsEmpty())
		return true;
	// Conversion comes first because AppendEntity writes bytes of the host's set; resolved
	// characters would otherwise be converted a second time.
	ConvertToHost(out, GetCharacterSet());
	return ResolveEntities(out);
}

ReferenceTokenizer::Token ReferenceTokenizer::NextToken(std::string& body, std::string& prefix)
{
	body.clear();
	prefix.clear();
	// Text before the "<" is dropped, so a caller that wants it calls ReadText first. Running out
	// of data here is the normal end; running out after the "<" is an error.
	const Int32 skipped = input->ReadUntil("<", nullptr, true, false);
	if (skipped == DataBufferIn::EndOfData)
		return EndOfInput;
	if (skipped != DataBufferIn::StopFound)
		return Error;
	piece.Clear();
	if (input->ReadUntil(">", &piece, true, false) != DataBufferIn::StopFound)
		return Error;
	// ReadUntil lets no zero byte through, so the text is whole.
	const char* text = piece.CStr();
	// Blanks after the "<" are tolerated: "< a>" reads as the tag a. The terminating zero is not
	// white, so the loop stops on an empty piece.
	while (IsWhite(*text))
		++text;
	body.assign(text);

	// These three kinds are told apart before ReadTagRest runs, because quotes mean nothing inside
	// them: the apostrophe in a comment's "don't" would make it read on for a closing quote.
	if (!body.empty() && body[0] == '?') {
		body.erase(0, 1);
		return ReadSectionTo(body, "?") ? ProcessingInstruction : Error;
	}
	if (StartsWith(body, CommentOpener)) {
		body.erase(0, sizeof CommentOpener - 1);
		return ReadSection(body, "--") ? Comment : Error;
	}
	if (StartsWith(body, CDataOpener)) {
		body.erase(0, sizeof CDataOpener - 1);
		return ReadSectionTo(body, "]]") ? CData : Error;
	}

	// A tag ends at the first ">" outside its quoted values, which may hold ">" and "?".
	if (!ReadTagRest(body))
		return Error;
	// Trimming comes before the test for "/", so "<a / >" still counts as an empty element.
	size_t end = body.size();
	while (end > 0 && IsWhite(body[end - 1]))
		--end;
	body.resize(end);
	// Declarations (DOCTYPE and the like) are not read: no entity can be declared.
	if (body.empty() || body[0] == '!' || HasMarkupOutsideQuotes(body))
		return Error;

	Token kind = StartTag;
	if (body.back() == '/') {
		body.pop_back();
		// "</>" ends here as well: its single "/" is also the last character, and nothing is left
		// as a name.
		if (body.empty())
			return Error;
		kind = EmptyElement;
	} else if (body[0] == '/') {
		body.erase(0, 1);
		kind = EndTag;
	}

	// Only a colon before the first blank belongs to the name. "xs:element name" gives the prefix
	// "xs", while in a href="x:y" the colon at 9 lies past the blank at 1 and the prefix stays
	// empty.
	const size_t colon = body.find(':');
	if (colon != std::string::npos) {
		size_t white = 0;
		while (white < body.size() && !IsWhite(body[white]))
			++white;
		if (colon < white) {
			prefix.assign(body, 0, colon);
			body.erase(0, colon + 1);
		}
	}
	return kind;
}

// Stricter than ReadSectionTo: a first terminator that does not end the body fails the section.
// For "<!--a--b-->" the body is "a--b--", the match at 1 ends at 3 of 6, and the result is false.
bool ReferenceTokenizer::ReadSection(std::string& body, const char* terminator)
{
	const size_t terminatorLength = std::strlen(terminator);
	const Int32 characterSet = GetCharacterSet();
	size_t from = 0;
	for (;;) {
		// The terminator holds no ">", so it cannot straddle a piece boundary: each piece is
		// searched once.
		const size_t at = Find(body, terminator, from, characterSet);
		if (at != std::string::npos)
			return at + terminatorLength == body.size();
		from = body.size();
		body += '>';
		piece.Clear();
		if (input->ReadUntil(">", &piece, true, false) != DataBufferIn::StopFound)
			return false;
		body.append(piece.CStr());
	}
}

bool ReferenceTokenizer::ReadSectionTo(std::string& body, const char* terminator)
{
	const size_t terminatorLength = std::strlen(terminator);
	const Int32 characterSet = GetCharacterSet();
	size_t pieceStart = 0;
	for (;;) {
		// The section ends at the first ">" right after the terminator. A piece stops just before
		// a ">", and the terminator holds none, so only the last piece can end in it; it is
		// searched from its start, a character boundary.
		for (size_t at = Find(body, terminator, pieceStart, characterSet); at != std::string::npos;
			 at = Find(body, terminator, at + 1, characterSet)) {
			// A match that is not at the end is passed over by one byte, not by its length, so
			// overlapping ones are found: with "]]]>" the body is "]]]", the match at 0 ends too
			// early and the one at 1 fits.
			if (at + terminatorLength == body.size())
				return true;
		}
		body += '>';
		pieceStart = body.size();
		piece.Clear();
		if (input->ReadUntil(">", &piece, true, false) != DataBufferIn::StopFound)
			return false;
		body.append(piece.CStr());
	}
}

// The open quote is remembered across pieces, so each byte is scanned once. For <a b="1>2"> the
// first piece ends inside the quotes; the second brings the closing one and the tag is complete.
bool ReferenceTokenizer::ReadTagRest(std::string& body)
{
	char quote = 0;
	size_t from = 0;
	for (;;) {
		for (size_t i = from; i < body.size(); ++i) {
			const char c = body[i];
			if (quote == 0 && (c == '"' || c == '\'')) {
				quote = c;
			} else if (c == quote) {
				quote = 0;
			}
		}
		if (quote == 0)
			return true;
		from = body.size();
		body += '>';
		piece.Clear();
		if (input->ReadUntil(">", &piece, true, false) != DataBufferIn::StopFound)
			return false;
		body.append(piece.CStr());
	}
}

// Expects a body that ReadTagRest has completed, so that every opened quote is closed.
bool ReferenceTokenizer::HasMarkupOutsideQuotes(const std::string& body)
{
	char quote = 0;
	for (size_t i = 0; i < body.size(); ++i) {
		const char c = body[i];
		if (quote != 0) {
			if (c == quote)
				quote = 0;
		} else if (c == '"' || c == '\'') {
			quote = c;
		} else if (c == '?' || body.compare(i, sizeof CommentOpener - 1, CommentOpener) == 0 ||
				   body.compare(i, sizeof CDataOpener - 1, CDataOpener) == 0) {
			return true;
		}
	}
	return false;
}

size_t ReferenceTokenizer::Find(const std::string& text, const char* pattern, size_t from, Int32 characterSet)
{
	const size_t length = std::strlen(pattern);
	// Elsewhere an ASCII byte is always a whole character, so a plain byte search is exact.
	if (!IsDoubleByteSet(characterSet))
		return text.find(pattern, from, length);
	const char* data = text.c_str();
	// The start must be a character boundary. "]" is 0x5D and can be a trail byte, so a byte
	// search could take the second half of a character for the start of "]]".
	for (size_t at = from; at + length <= text.size();) {
		if (std::memcmp(data + at, pattern, length) == 0)
			return at;
		const Int32 step = CHCharBytes(data + at, characterSet);
		// At least one byte is stepped, or a character of reported length zero would loop forever.
		at += step > 0 ? static_cast<size_t>(step) : 1;
	}
	return std::string::npos;
}

void ReferenceTokenizer::ConvertToHost(const char* bytes, size_t count, Int32 characterSet, String& out)
{
	if (count == 0 || IsUnicodeSet(characterSet) || IsSevenBit(bytes, count)) {
		AssignBytes(out, bytes, count);
		return;
	}
	const Int32 sourceBytes = static_cast<Int32>(count);
	// Each direction runs twice: a call without an output buffer gives the size, the next one
	// fills it. When either yields nothing, out is left empty.
	const Int32 units = CHANSI2Unicode(bytes, sourceBytes, nullptr, 0, characterSet);
	if (units <= 0) {
		out.Clear();
		return;
	}
	std::vector<UniChar> wide(static_cast<size_t>(units));
	const Int32 wideUnits = CHANSI2Unicode(bytes, sourceBytes, wide.data(), units, characterSet);
	const Int32 length = wideUnits > 0 ? CHUnicode2ANSI(wide.data(), wideUnits, nullptr, 0, CHDefaultCode, true) : 0;
	if (length <= 0) {
		out.Clear();
		return;
	}
	std::string converted(static_cast<size_t>(length), '\0');
	const Int32 written = CHUnicode2ANSI(wide.data(), wideUnits, &converted[0], length, CHDefaultCode, true);
	AssignBytes(out, converted.data(), written > 0 ? static_cast<size_t>(written) : 0);
}

void ReferenceTokenizer::ConvertToHost(String& text, Int32 characterSet)
{
	const char* bytes = text.CStr();
	const size_t count = std::strlen(bytes);
	if (IsUnicodeSet(characterSet) || IsSevenBit(bytes, count))
		return;
	// A separate string is needed because bytes still points into text while the other overload
	// writes its output.
	String converted;
	ConvertToHost(bytes, count, characterSet, converted);
	text = std::move(converted);
}

bool ReferenceTokenizer::ResolveEntities(std::string& text)
{
	size_t ampersand = text.find('&');
	if (ampersand == std::string::npos)
		return true;
	std::string resolved;
	resolved.reserve(text.size());
	size_t done = 0;
	// The replacement text is never scanned again, so "&amp;lt;" becomes "&lt;" and not "<". The
	// variable done marks the first byte not yet copied.
	while (ampersand != std::string::npos) {
		const size_t semicolon = text.find(';', ampersand + 1);
		if (semicolon == std::string::npos)
			return false;
		resolved.append(text, done, ampersand - done);
		AppendEntity(text.data() + ampersand + 1, semicolon - ampersand - 1, resolved);
		done = semicolon + 1;
		ampersand = text.find('&', done);
	}
	resolved.append(text, done, std::string::npos);
	text.swap(resolved);
	return true;
}

String ReferenceTokenizer::Writable(const String& text)
{
	const std::string bytes = text.CStr();
	std::string out;
	for (size_t i = 0; i < bytes.size(); ++i) {
		// Unsigned, so that bytes from 0x80 up are not negative and mistaken for control
		// characters.
		const unsigned char c = static_cast<unsigned char>(bytes[i]);
		if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
			out += "\xEF\xBF\xBD";
		} else if (bytes.compare(i, 3, "\xEF\xBF\xBE") == 0 || bytes.compare(i, 3, "\xEF\xBF\xBF") == 0) {
			out += "\xEF\xBF\xBD";
			// The loop's own increment skips the third byte of the sequence.
			i += 2;
		} else {
			out += bytes[i];
		}
	}
	return String(out.c_str());
}

bool ReferenceTokenizer::ResolveEntities(String& text)
{
	const char* bytes = text.CStr();
	if (std::strchr(bytes, '&') == nullptr)
		return true;
	std::string resolved(bytes);
	if (!ResolveEntities(resolved))
		return false;
	AssignBytes(text, resolved.data(), resolved.size());
	return true;
}

void ReferenceTokenizer::AppendEntity(const char* name, size_t length, std::string& out)
{
	for (const Entity& entity : Entities) {
		if (entity.length == length && std::memcmp(entity.name, name, length) == 0) {
			out += entity.character;
			return;
		}
	}
	UInt64 value = 0;
	bool parsed = false;
	// Only a lower-case "x" marks hexadecimal. "&#X41;" goes to the decimal branch, which stops at
	// the "X" with 0 and so gives Fallback.
	if (length >= 2 && name[0] == '#' && name[1] == 'x')
		parsed = ParseDigits(name + 2, length - 2, 16, value);
	else if (length >= 1 && name[0] == '#')
		parsed = ParseDigits(name + 1, length - 1, 10, value);
	// AppendNumber adds nothing when it refuses, so Fallback stands alone in the output.
	if (!parsed || !AppendNumber(value, out))
		out += Fallback;
}

} // namespace xmlref
