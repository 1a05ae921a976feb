// The lexical side of the XML reader: character data and markup tokens read from a DataBufferIn,
// the text conversion from the document's character set, and the resolution of references.
#pragma once

#include "framework/core/text/String.h"
#include "platform/gsroot/GSTypes.h"

#include "framework/core/files/DataBufferIn.h"

#include <cstddef>
#include <string>

namespace xmlref {

using namespace morvanix;


class ReferenceTokenizer {
public:
	enum Token { ProcessingInstruction, Comment, StartTag, EmptyElement, CData, EndTag, EndOfInput, Error };

	// The text of a reference that stands for no character of the table or an unfit number.
	static const char Fallback[];

	explicit ReferenceTokenizer(DataBufferIn* in);
	ReferenceTokenizer(const ReferenceTokenizer&) = delete;
	ReferenceTokenizer& operator=(const ReferenceTokenizer&) = delete;

	DataBufferIn* GetInput() const { return input; }
	void SetInput(DataBufferIn* in) { input = in; }

	// Character data up to, not including, the next "<" (or the end of the data), converted to the
	// host's character set and with its references resolved. False for bytes that are no character
	// of the document's set (a character cut by the end of the data too) and for an "&" without
	// a ";" after it.
	bool ReadText(String& out);

	// Consumes the next "<" and the markup up to its ">". The body is the markup without its
	// delimiters:
	// - ProcessingInstruction: after the "?", up to and with the first "?" followed by ">";
	// - Comment: after the "!--", ending in "--" (its first one);
	// - CData: the section's content followed by "]]" (it ends at the first "]]>");
	// - StartTag, EmptyElement, EndTag: the name and whatever follows it, trimmed, without the
	//   "/" that marks the kind; a prefix before a ":" in the name goes to prefix. The tag ends at
	//   the first ">" outside quoted values.
	// EndOfInput when no "<" is left; Error for bytes that are no characters, markup cut by the
	// end of the data, an empty tag, a declaration ("<!DOCTYPE" and the like), or a tag holding
	// "?", "!--" or "![CDATA[" outside its quoted values.
	Token NextToken(std::string& body, std::string& prefix);

	// The character set of the document as it stands (the buffer's encoding field).
	Int32 GetCharacterSet() const;

	// Converts text in the given character set to the host's set 0. The Unicode sets (0, 2, 99)
	// and 7-bit text need nothing; bytes that a code page does not map become the replacement
	// character.
	static void ConvertToHost(String& text, Int32 characterSet);
	static void ConvertToHost(const char* bytes, size_t count, Int32 characterSet, String& out);

	// Replaces every reference "&name;" by its text, in one pass. False for an "&" without a ";"
	// after it (the text is then left as it was). The result is never longer than the text.
	static bool ResolveEntities(String& text);
	// What the writer cannot write (C0 controls but tab, line feed and carriage return; U+FFFE,
	// U+FFFF) as the U+FFFD it writes instead: the text a node is given.
	static String Writable(const String& text);
	static bool ResolveEntities(std::string& text);

	// Appends the text of one reference, given its name (the text between "&" and ";"): the
	// character of a predefined entity; for "#x" + hexadecimal digits or "#" + decimal digits (read
	// up to the first other character), the character of that number in the host's set when it is
	// 9, 10, 13, 20-127 or a code point from 128 up (no surrogate); otherwise Fallback.
	static void AppendEntity(const char* name, size_t length, std::string& out);

	// Position of the first occurrence of pattern in text at or after from, stepping whole
	// characters of the character set (a trail byte of a double-byte set is no match); npos when
	// there is none.
	static size_t Find(const std::string& text, const char* pattern, size_t from, Int32 characterSet);

private:
	// Reads on, piece by piece up to each next ">", until the body holds the terminator; true when
	// its first occurrence ends the body.
	bool ReadSection(std::string& body, const char* terminator);
	// Reads on, piece by piece, until the body ends in the terminator (the section ends at the
	// first terminator followed by ">").
	bool ReadSectionTo(std::string& body, const char* terminator);
	// Reads on while the body ends inside a quoted value.
	bool ReadTagRest(std::string& body);
	// A "?", "!--" or "![CDATA[" outside the quoted values of a tag body.
	static bool HasMarkupOutsideQuotes(const std::string& body);

	DataBufferIn* input;
	String piece;  // scratch for ReadUntil, which appends to a String
};

} // namespace xmlref
