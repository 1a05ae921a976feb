// The legacy Windows code pages behind the character functions, converted through iconv, and the
// output collector that every conversion of the character functions writes to.
#pragma once

#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>

#include "platform/gsroot/CH.h"

namespace GS {

// Counts a conversion's output and, given a destination, writes whole characters while they fit.
template <typename Unit>
class ConversionSink {
public:
	ConversionSink(Unit* destination, Int32 capacity)
		: destination_(destination), capacity_(destination != nullptr && capacity > 0 ? capacity : 0)
	{
	}

	// Puts one character of n units; false (and nothing more is taken) once it does not fit.
	bool Put(const Unit* units, Int32 n)
	{
		if (full_)
			return false;
		const Int32 limit = destination_ != nullptr ? capacity_ : std::numeric_limits<Int32>::max();
		if (n > limit - count_) {
			full_ = true;
			return false;
		}
		if (destination_ != nullptr)
			std::memcpy(destination_ + count_, units, static_cast<std::size_t>(n) * sizeof(Unit));
		count_ += n;
		return true;
	}
	bool Put(Unit unit) { return Put(&unit, 1); }

	bool Full() const { return full_; }

	// Writes a terminator of terminatorUnits zero units when they fit; answers the units put.
	Int32 Finish(Int32 terminatorUnits = 1)
	{
		if (destination_ != nullptr && capacity_ - count_ >= terminatorUnits)
			std::memset(destination_ + count_, 0, static_cast<std::size_t>(terminatorUnits) * sizeof(Unit));
		return count_;
	}

private:
	Unit* destination_;
	Int32 capacity_;
	Int32 count_ = 0;
	bool full_ = false;
};

// One Windows code page: its iconv descriptors (opened once, on first use) and its single-byte
// table.
class CodePage {
public:
	// The page of a character-set number; null for the Unicode sets and unknown numbers.
	static CodePage* Find(GSCharCode code);

	CodePage(const char* iconvName, bool doubleByte, unsigned char leadFirst, unsigned char leadLast,
			 unsigned char leadFirst2 = 0, unsigned char leadLast2 = 0, unsigned char threeByteLead = 0);
	~CodePage();
	CodePage(const CodePage&) = delete;
	CodePage& operator=(const CodePage&) = delete;

	bool IsDoubleByte() const { return doubleByte_; }
	bool IsLeadByte(unsigned char byte) const
	{
		return doubleByte_ && ((byte >= leadFirst_ && byte <= leadLast_) || (byte >= leadFirst2_ && byte <= leadLast2_));
	}

	// Bytes of the character at text (a terminated text, not at its terminator).
	int CharBytes(const char* text) const
	{
		const unsigned char lead = static_cast<unsigned char>(text[0]);
		if (!IsLeadByte(lead) || text[1] == 0)
			return 1;
		return lead == threeByteLead_ && threeByteLead_ != 0 && text[2] != 0 ? 3 : 2;
	}

	// The UTF-16 unit of a single-byte character (U+FFFD when the page has none, or for a lead byte).
	UniChar ByteToUnicode(unsigned char byte);
	// The single byte that shows a UTF-16 unit; -1 when none does.
	int UnicodeToByte(UniChar unit);

	// Converts bytes; invalid or incomplete sequences become U+FFFD.
	void ToUnicode(const char* bytes, std::size_t count, ConversionSink<UniChar>& sink);
	// Converts units; a character the page cannot show becomes "?" (or is left out).
	void FromUnicode(const UniChar* units, std::size_t count, ConversionSink<char>& sink, bool replace);

private:
	void BuildTable();
	void PutBytes(const char* bytes, std::size_t count, ConversionSink<char>& sink) const;

	std::string name_;
	bool doubleByte_;
	unsigned char leadFirst_, leadLast_, leadFirst2_, leadLast2_;
	unsigned char threeByteLead_;
	void* toUnicode_ = nullptr;    // iconv_t; (void*)-1 when it could not be opened
	void* fromUnicode_ = nullptr;
	bool tableBuilt_ = false;
	UniChar table_[256] = {};
	std::unordered_map<UniChar, unsigned char> reverse_;
};

}  // namespace GS
