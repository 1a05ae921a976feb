// Decodes the bytes of a document in the 8-bit encoding its declaration names into UTF-8, piece by
// piece as they come: through the C library's converter of that encoding, a table of its bytes
// where each byte is a character of its own, or by itself for UTF-16.
#pragma once

#include "platform/gsroot/GSTypes.h"

#include <cstddef>
#include <string>
#include <vector>

namespace morvanix {

class XMLDecoder {
public:
	XMLDecoder();
	~XMLDecoder();
	XMLDecoder(const XMLDecoder&) = delete;
	XMLDecoder& operator=(const XMLDecoder&) = delete;

	// Starts decoding the encoding a declaration names: a number of the encoding table, or 0 with
	// the name itself, read by the converter the C library has by that name, or as 7-bit bytes
	// taken as they are when it has none. False, with nothing started, when that converter does
	// not read the declaration's own 7-bit characters as themselves (UTF-16, UTF-32, EBCDIC...):
	// the document cannot be in it.
	bool Open(Int32 characterSet, const char* name);
	// Starts decoding UTF-16 in the byte order given (number 100). A zero unit, a lone surrogate
	// and a byte left over at the end are no characters.
	void OpenUtf16(bool bigEndian);
	bool IsOpen() const { return kind != Kind::Closed; }
	void Close();
	// True when a declaration of this number and name names the encoding being decoded.
	bool Decodes(Int32 characterSet, const char* name) const;

	// Appends the UTF-8 of count bytes to out from size on, keeping room bytes past the new size
	// within out (grown when needed). A character cut by the end of the bytes waits for the next
	// piece. False at the first byte that is no character of the encoding, and at a C0 control but
	// tab, line feed and carriage return that decoding gives (a converter passes an escape or a
	// shift it does not know as one): out then ends before it, and nothing more may be decoded.
	bool Decode(const char* bytes, size_t count, std::vector<char>& out, size_t& size, size_t room);
	// The end of the bytes: what the converter held back is appended; false when a character was
	// cut by the end.
	bool Finish(std::vector<char>& out, size_t& size, size_t room);

private:
	enum class Kind { Closed, Table, Converter, Utf16 };

	// A byte's character as UTF-8; length 0 when the byte is none.
	struct ByteCharacter {
		char bytes[3];
		unsigned char length;
	};

	bool OpenConverter(const char* converterName, bool probe);
	bool BuildTable(const char* converterName);
	bool DecodeTable(const char* bytes, size_t count, std::vector<char>& out, size_t& size, size_t room);
	bool DecodeUtf16(const char* bytes, size_t count, std::vector<char>& out, size_t& size, size_t room);
	bool Convert(const char* bytes, size_t count, std::vector<char>& out, size_t& size, size_t room);
	// Ends out at a C0 control that the converter gave from start on; false when there was one.
	static bool CutAtControl(const std::vector<char>& out, size_t start, size_t& size);

	Kind kind = Kind::Closed;
	Int32 openedSet = 0;
	std::string openedName;
	void* converter;  // iconv_t
	bool bigEndian = false;
	ByteCharacter table[256];
	std::string carried;  // the start of a character cut by the end of the last piece
};

} // namespace morvanix
