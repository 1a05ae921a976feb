// The lexical side of the XML reader: character data and markup tokens read from a DataBufferIn,
// the text conversion from the document's character set, and the resolution of references.
#pragma once

#include "framework/core/files/DataBufferIn.h"
#include "framework/core/text/String.h"
#include "framework/core/xml/XMLDecoder.h"
#include "platform/gsroot/CH.h"
#include "platform/gsroot/GSTypes.h"

#include <cstddef>
#include <string>
#include <vector>

namespace morvanix {

class XMLTokenizer {
public:
	enum Token { ProcessingInstruction, Comment, StartTag, EmptyElement, CData, EndTag, EndOfInput, Error };

	// The text of a reference that stands for no character of the table or an unfit number.
	static const char Fallback[];

	explicit XMLTokenizer(DataBufferIn* in);
	XMLTokenizer(const XMLTokenizer&) = delete;
	XMLTokenizer& operator=(const XMLTokenizer&) = delete;

	DataBufferIn* GetInput() const { return input; }
	// Drops whatever was taken from the former input and not yet read.
	void SetInput(DataBufferIn* in);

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
	// False when the body and prefix of the last tag are known to hold no "&", so that they need
	// no resolving.
	bool TagHasAmpersand() const { return tagAmpersand; }

	// The character set of the bytes being tokenized: the buffer's encoding field, or UTF-8 once
	// the document has been decoded from the set it declared.
	Int32 GetCharacterSet() const { return decoded ? CHUTF8Code : input->GetEncoding(); }

	// Makes the document's set the one a declaration names: its number in the encoding table (the
	// buffer's encoding field takes it) and the name as written. The Unicode sets take the bytes as
	// they are; any other set, and a name outside the table, decodes the rest of the input into
	// UTF-8 as it is taken (a set such as ISO-2022-JP hides markup bytes inside its characters, so
	// no piece of it can be cut out before decoding; see XMLDecoder), and the input ends in a
	// failure at the first byte that is no character of the set, or that decodes to a C0 control
	// but tab and line ends. False, with nothing changed, for UTF-16 named in an 8-bit document, a
	// name whose converter does not read the declaration as itself, and a set other than the one
	// the rest is already decoded from.
	bool SwitchCharacterSet(Int32 characterSet, const char* name = nullptr);
	// The document has been decoded from the set it declared (or from UTF-16).
	bool IsDecoded() const { return decoded; }

	// Converts text in the given character set to the host's set 0. The Unicode sets (0, 2, 99)
	// and 7-bit text need nothing; bytes that a code page does not map become the replacement
	// character.
	static void ConvertToHost(String& text, Int32 characterSet);
	static void ConvertToHost(const char* bytes, size_t count, Int32 characterSet, String& out);

	// ConvertToHost, then ResolveEntities when ampersand says the bytes may hold an "&": a text
	// that converts to itself is resolved straight from the bytes. On a false answer out holds
	// the converted text unresolved.
	static bool ConvertAndResolve(const char* bytes, size_t count, Int32 characterSet, bool ampersand, String& out);

	// Puts U+FFFD in place of what the writer cannot write and writes as U+FFFD itself: the C0
	// controls but tab, line feed and carriage return (raw or as references) and U+FFFE, U+FFFF.
	// A text read is then the text that will be written back.
	static void ReplaceUnwritable(String& text);

	// Replaces every reference "&name;" by its text, in one pass. False for an "&" without a ";"
	// after it (the text is then left as it was). The result is never longer than the text.
	static bool ResolveEntities(String& text);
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
	// ConvertAndResolve before ReplaceUnwritable.
	static bool ConvertAndResolveAsRead(const char* bytes, size_t count, Int32 characterSet, bool ampersand,
										String& out);
	// How the current character set measures characters: by the lead byte alone (UTF-8 and the
	// one-byte code pages, where no character hides a "<" or ">") or one character at a time.
	enum class Measure { Utf8, OneByte, Stepped };

	// Answers of ReadUntil, as DataBufferIn's.
	static constexpr Int32 StopFound = 0;
	static constexpr Int32 EndOfData = 1;
	static constexpr Int32 ReadFailed = 2;

	// The same as DataBufferIn::ReadUntil with one stop byte, over the window: the bytes up to the
	// stop are checked as characters of the current set and appended to out (when not null); the
	// stop is consumed when asked and never appended.
	Int32 ReadUntil(char stop, std::string* out, bool consumeStop);
	// Finds the stop from the read position, checking every character passed; stopAt is its
	// offset in the window. With ampersand, an "&" passed sets it (not in the stepped sets).
	Int32 FindStop(char stop, size_t& stopAt, bool* ampersand = nullptr);
	// FindStop with an ampersand to note, its common case inlined.
	template <char Stop>
	Int32 FindStopNoting(size_t& stopAt, bool& ampersand);
	// Offset of the first window byte at or after at that is a or b or of 0x80 up; windowSize
	// when there is none.
	size_t ScanFor(size_t at, char a, char b) const;
	// Takes the next bytes of the input into the window; false when there are no more.
	bool Fetch();
	// True when window bytes [from, to) hold a quotation mark, "?" or "!": only then can the tag
	// scan find a quoted value or markup.
	bool HasTagMark(size_t from, size_t to) const;
	// True when the character at offset at may run on into input not yet taken.
	bool MayBeCut(size_t at) const;
	// Bytes of the character at offset at (0: no character), measured as DataBufferIn does.
	Int32 CharBytesAt(size_t at) const;
	void UpdateMeasure();
	// At the start of the input: a UTF-16 document, told by its byte-order mark or by "<?" in
	// UTF-16, is decoded from then on; true when it is.
	bool StartUtf16Input();
	// Fetch once the input is decoded from a declared set.
	bool FetchDecoded();
	// Drops the window's bytes before the read position.
	void DropRead();

	// Reads on, piece by piece up to each next ">", until the body holds the terminator; true when
	// its first occurrence ends the body.
	bool ReadSection(std::string& body, const char* terminator);
	// Reads on, piece by piece, until the body ends in the terminator (the section ends at the
	// first terminator followed by ">").
	bool ReadSectionTo(std::string& body, const char* terminator);
	// Reads on while the body ends inside a quoted value; markup tells a "?", "!--" or
	// "![CDATA[" outside the quoted values.
	bool ReadTagRest(std::string& body, bool& markup);
	// The markup [from, to) of a tag, scanned from inside the quote given (0: none); answers the
	// quote open at its end.
	static char ScanTag(const char* text, size_t from, size_t to, char quote, bool& markup);
	// The kind, prefix and body of the tag text [first, end), trimmed, with markup as the scan
	// found it.
	static Token CutTag(const char* text, size_t first, size_t end, bool markup, std::string& body, std::string& prefix);
	// An instruction, a comment, a section or a declaration, whose first piece is given.
	Token NextSection(std::string& body, const char* text, size_t length);

	DataBufferIn* input;
	// The input's bytes as taken from it in large pieces: the read position and how far its bytes
	// have been checked as characters. The tokens are cut from here, with no call per token.
	std::vector<char> window;
	size_t windowSize = 0;
	size_t position = 0;
	size_t checked = 0;
	bool inputLeft = true;    // the input may hold more bytes
	bool inputFailed = false; // the input ended in a failure (a load, or a zero byte)
	bool tagAmpersand = true;
	bool atStart = true;   // nothing has been taken from the input yet
	bool decoded = false;  // the window holds the document decoded into UTF-8
	Int32 measuredSet = -1;
	XMLDecoder decoder;
	Measure measure = Measure::Utf8;
	// The most Fetch takes at once.
	static constexpr size_t FetchBytes = 65536;
	// Bytes ScanFor looks at in one step.
	static constexpr size_t ScanWidth = 16;
	// The most bytes a character of any set takes.
	static constexpr size_t MaxCharBytes = 4;
};

} // namespace morvanix
