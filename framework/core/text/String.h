// The framework's text: a terminated text in the host's multi-byte character set, owned in one
// pointer block of host memory. Positions and counts are characters unless bytes are said; -1 as a
// count means "all" (or "to the end"), and -1 returned means "not found".
#pragma once

#include <cstring>
#include <vector>

#include "platform/gsroot/GSTypes.h"

namespace GS {
class Guid;
class UniString;
}
namespace IO {
class Name;
}

namespace morvanix {

class TextBearingElement;

class String {
public:
	// Shared constant texts.
	static const char EmptyText[];   // ""
	static const char LineEnd[];     // "\r\n"
	static const char WhiteSpace[];  // " \t\r\n", the set callers trim

	// Character routines over terminated texts in the host's character set.
	// Bytes of the first count characters (-1: the whole text); 0 for null.
	static Int32 CharsToBytes(const char* text, Int32 count);
	// Byte offset of character pos; 0 for pos 0; -1 for null text or pos not below the length.
	static Int32 CharIndex(const char* text, Int32 pos);
	// True when the first count characters of both texts have the same bytes.
	static bool EqualChars(const char* a, const char* b, Int32 count);
	// A letter or digit of the character at c, or the underscore.
	static bool IsAlphaNumeric(const char* c);

	// Construction and assignment.
	String() = default;
	// The whole of a terminated text.
	String(const char* text);  // NOLINT: a terminated text is a String
	// A count must say its unit: FromChars or FromBytes.
	String(const char* text, Int32 count) = delete;
	// The first count characters of a terminated text (-1: all of it).
	static String FromChars(const char* text, Int32 count);
	// The whole characters within the first byteCount bytes at text, up to a zero byte: never a
	// byte past them is read, and a character that the end of the bytes or the zero byte cuts is
	// left out. For a fixed field that need not be terminated, and for a byte range of a text.
	static String FromBytes(const char* text, Int32 byteCount);
	String(const String& other, Int32 pos, Int32 count = -1);
	String(const GS::UniString& text);
	String(const GS::UniString& text, Int32 pos, Int32 count);
	String(Int32 count, char c);
	String(const String& other);
	String(String&& other) noexcept;
	~String();

	// Numbers as text (StringNumbers.cpp). Decimal text in the classic locale; bool as "1" or "0".
	explicit String(bool value);
	explicit String(Int16 value);
	explicit String(UInt16 value);
	explicit String(Int32 value);
	explicit String(UInt32 value);
	explicit String(Int64 value);
	explicit String(UInt64 value);
	// The value rounded to the nearest multiple of step (step 0: as it is), in the stream's general
	// format with 6 significant digits.
	String(double value, double step);
	// An area in square metres (a volume in cubic metres when volume is true), rounded as above;
	// in square or cubic feet when a project is open whose working length unit is not metric.
	String(double value, bool volume, double step);
	// The dialog manager's number text in a format (3 real, 6 length, 8 32-bit integer); empty for
	// a format the dialog manager does not know.
	String(double value, Int16 format);
	String(Int32 value, Int16 format);
	explicit String(const GS::Guid& guid);

	String& operator=(const String& other);
	String& operator=(String&& other) noexcept;
	String& operator=(const char* text);
	String& operator=(const GS::UniString& text);
	String& Assign(const char* text);
	// The whole characters within the first byteCount bytes, as FromBytes.
	String& AssignBytes(const char* text, Int32 byteCount);

	// Access.
	const char* CStr() const { return block_ != nullptr ? block_ : EmptyText; }
	// First byte of character pos; throws std::out_of_range (empty message) when CharIndex rejects
	// pos. A pointer from the write form stays good until the next non-const call.
	const char* At(Int32 pos) const;
	char* At(Int32 pos);
	bool IsEmpty() const { return block_ == nullptr || block_[0] == 0; }
	Int32 Length() const;
	Int32 ByteLength(Int32 count = -1) const;
	// Characters that begin within the first byteCount bytes (-1: the whole text).
	Int32 CharCount(Int32 byteCount = -1) const;
	Int32 Capacity() const;
	// Room for byteCount bytes and the terminator; a block never shrinks.
	void Reserve(Int32 byteCount);
	void SetByteLength(Int32 byteCount);
	void Resize(Int32 byteCount, char fill);
	void Clear();

	// Comparison: empty texts are equal and less than any other; else byte order.
	Int32 Compare(const String& other) const;
	// Equal texts are equal bytes: no order needs working out.
	bool operator==(const String& other) const;
	bool operator!=(const String& other) const { return !(*this == other); }
	bool operator<(const String& other) const { return Compare(other) < 0; }
	bool operator>(const String& other) const { return Compare(other) > 0; }
	bool operator==(const char* text) const;
	bool operator!=(const char* text) const { return !(*this == text); }

	// Appending.
	String& Append(const char* text);
	// The first count characters of a terminated text (-1: all of it).
	String& AppendChars(const char* text, Int32 count);
	String& operator+=(const String& other);
	String& operator+=(const char* text) { return Append(text); }
	String& operator+=(char c)
	{
		// One ASCII byte where there is room: the common case of building a text byte by byte.
		const unsigned char byte = static_cast<unsigned char>(c);
		if (byte != 0 && byte < 0x80 && known_ >= 0 && known_ + 1 < room_) {
			block_[known_] = c;
			block_[++known_] = 0;
			return *this;
		}
		return AppendChar(byte);
	}
	// Appends the one character that starts at the low byte of c.
	String& AppendChar(Int32 c);
	// Appends bytes as they are, whole characters or not (the byte streams' way of filling a
	// String); they may lie in the own block and must hold no zero byte.
	void AppendBytes(const char* text, GSSize bytes)
	{
		// Where the block has room the bytes go straight in: the common case of reused scratch.
		if (bytes > 0 && known_ >= 0 && known_ + bytes < room_) {
			std::memmove(block_ + known_, text, static_cast<std::size_t>(bytes));
			known_ += bytes;
			block_[known_] = 0;
			return;
		}
		AppendBytesGrowing(text, bytes);
	}

	// Searches: a character position, or -1.
	Int32 Find(const char* text, Int32 pos = 0, Int32 count = -1) const;
	Int32 Find(const String& text, Int32 pos = 0) const;
	Int32 FindChar(char c, Int32 pos = 0) const;
	Int32 FindFirstOf(const char* set, Int32 pos = 0) const;
	Int32 FindFirstNotOf(const char* set, Int32 pos = 0) const;
	Int32 FindLastOf(const char* set, Int32 pos = -1) const;
	Int32 FindLastNotOf(const char* set, Int32 pos = -1) const;
	Int32 FindFirstOf(const String& set, Int32 pos = 0) const { return FindFirstOf(set.CStr(), pos); }
	Int32 FindFirstNotOf(const String& set, Int32 pos = 0) const { return FindFirstNotOf(set.CStr(), pos); }
	Int32 FindLastOf(const String& set, Int32 pos = -1) const { return FindLastOf(set.CStr(), pos); }
	Int32 FindLastNotOf(const String& set, Int32 pos = -1) const { return FindLastNotOf(set.CStr(), pos); }
	Int32 FindLast(const char* text, Int32 pos = -1, Int32 count = -1) const;
	Int32 FindWord(const char* text, Int32 pos = 0, Int32 count = -1) const;
	// Finds a delimiter at or after pos; pos becomes the position after it and end the position
	// of the next occurrence of the same character. False when either is missing (pos is moved
	// only when the first is found).
	bool FindDelimited(Int32& pos, Int32& end, const char* delimiters) const;

	// Editing.
	String SubString(Int32 pos, Int32 count = -1) const;
	String& Replace(Int32 pos, Int32 count, const String& other, Int32 otherPos = 0, Int32 otherCount = -1);
	String& Insert(Int32 pos, const String& other, Int32 otherPos = 0, Int32 otherCount = -1);
	String& Erase(Int32 pos, Int32 count = -1);
	// Number of occurrences replaced.
	Int32 ReplaceAll(const String& find, const String& with);
	// Number of characters replaced.
	Int32 ReplaceEach(const char* set, const String& with);
	void Reverse();
	// Removes the leading and/or trailing characters of set. A non-empty replacement is then put
	// before and after the kept text.
	void Trim(const char* set, bool leading, bool trailing, const String& replacement);
	void Trim(const char* set = WhiteSpace, bool leading = true, bool trailing = true);
	bool PadLeft(Int32 width, const String& pad);
	bool PadRight(Int32 width, const String& pad);
	String ToUpper() const;
	String ToLower() const;
	void Split(const String& separator, std::vector<String>& out) const;

	// Conversions.
	GS::UniString ToUniString() const;
	void CopyTo(GS::UniString& out, Int32 count = -1) const;
	// At most bytes / 2 - 1 UTF-16 units and a terminator; a surrogate pair is never cut.
	void CopyToUnicode(UniChar* buffer, Int32 bytes) const;
	// The longest run of whole characters that fits in a field of units UTF-16 units (a surrogate
	// pair never cut), terminated when shorter than the field; answers the units written. The
	// one cut of a text to a host record's Unicode field.
	Int32 CopyToUnits(UniChar* field, Int32 units) const;
	// The longest run of whole characters that fits in size - 1 bytes, terminated (-1: all). The
	// one cut of a text to a host record's byte field.
	void CopyTo(char* buffer, Int32 size) const;
	// The text as a file name; the empty name (refused by every file operation) for a text that is
	// no text of its character set, which as Unicode could not be told apart from another.
	IO::Name ToName() const;
	// The drawn length of the text as one line in the element's font ('GTLL'); 0.0 for an empty
	// text or when the host fails.
	double GetTextLineLength(const TextBearingElement& element, Int16 flag) const;

private:
	// Byte length of the text; the non-const form remembers it.
	GSSize Bytes() const;
	GSSize TextBytes();
	// Room for bytes and the terminator: GrowTo at least doubles the block, ReserveBytes gives
	// exactly what is asked.
	void GrowTo(GSSize bytes);
	void ReserveBytes(GSSize bytes);
	// AppendBytes where the length is unknown or the block must grow.
	void AppendBytesGrowing(const char* text, GSSize bytes);
	// Replace the text by bytes that may lie in the own block.
	void SetBytes(const char* text, GSSize bytes);
	// Takes the text of built (bytes long): copied when it fits, else built's block is taken over.
	void Take(String& built, GSSize bytes);
	bool PadTo(Int32 width, const String& pad, bool left);

	char* block_ = nullptr;
	// Byte length as the last edit left it, so that appends need not search for the end; -1 when
	// unknown (after handing out a writable pointer).
	GSSize known_ = -1;
	// Size of the block: only this String allocates or resizes it, so it is known without asking
	// the memory manager.
	GSSize room_ = 0;
};

String operator+(const String& a, const String& b);
String operator+(const String& a, const char* b);
String operator+(const char* a, const String& b);

}  // namespace morvanix
