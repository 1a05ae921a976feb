/*
 * Converts text between legacy character sets and UTF-16 through iconv. A lookup by set number
 * creates a page once and keeps it, and the page opens one iconv descriptor per direction when
 * that direction is first needed. Both directions feed iconv in buffer-sized rounds and pass whole
 * characters to a sink that counts or stores them, putting in a replacement where iconv stops. The
 * single-byte tables are filled by running each byte through the same conversion. Descriptors keep
 * state between calls, so each conversion resets its descriptor before use.
 */
#include "platform/gsroot/CodePage.h"

#include <cerrno>
#include <iconv.h>

namespace GS {

namespace {

// iconv_open answers this value on failure. It differs from null, which marks a slot not tried
// yet, so a failed open is remembered and not repeated.
const iconv_t NoDescriptor = reinterpret_cast<iconv_t>(-1);

// UTF-16 in host byte order, without a byte-order mark.
const char* Utf16Name()
{
	// The first byte in memory of the value 1 is 1 on a little-endian host and 0 on a big-endian
	// one.
	const UInt16 one = 1;
	unsigned char first;
	std::memcpy(&first, &one, 1);
	return first == 1 ? "UTF-16LE" : "UTF-16BE";
}

bool IsHighSurrogate(UniChar unit)
{
	return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(UniChar unit)
{
	return unit >= 0xDC00 && unit <= 0xDFFF;
}

iconv_t Open(void*& slot, const char* to, const char* from)
{
	if (slot == nullptr)
		slot = reinterpret_cast<void*>(iconv_open(to, from));
	return reinterpret_cast<iconv_t>(slot);
}

// Puts converted UTF-16 (whole characters, as iconv writes them) into the sink.
void PutUnits(const char* bytes, std::size_t count, ConversionSink<UniChar>& sink)
{
	const std::size_t units = count / 2;
	for (std::size_t i = 0; i < units && !sink.Full(); ++i) {
		UniChar pair[2];
		std::memcpy(&pair[0], bytes + 2 * i, 2);
		// A surrogate pair goes to the sink as one character of two units. With one unit of room
		// left, the sink refuses both halves instead of storing half a pair.
		if (IsHighSurrogate(pair[0]) && i + 1 < units) {
			std::memcpy(&pair[1], bytes + 2 * (i + 1), 2);
			if (IsLowSurrogate(pair[1])) {
				sink.Put(pair, 2);
				++i;
				continue;
			}
		}
		sink.Put(pair, 1);
	}
}

// Ends the converter's pending state: a page that composes characters (1255) holds back the last
// one it read, which must reach the output before a replacement or the end.
void FlushUnits(iconv_t cd, ConversionSink<UniChar>& sink)
{
	char buffer[64];
	char* out = buffer;
	std::size_t outLeft = sizeof buffer;
	// A null input with an output buffer makes iconv write what it holds back and return to its
	// initial state.
	iconv(cd, nullptr, nullptr, &out, &outLeft);
	PutUnits(buffer, static_cast<std::size_t>(out - buffer), sink);
}

}  // namespace

CodePage* CodePage::Find(GSCharCode code)
{
	// Each page is made on first use and lives as long as the process.
	static CodePage* pages[256] = {};
	// Keeps the index inside the 256 slots of the array.
	if (code < 0 || code > 255)
		return nullptr;
	if (pages[code] != nullptr)
		return pages[code];
	CodePage* page = nullptr;
	switch (code) {
		case 11: page = new CodePage("CP1252", false, 0, 0); break;
		case 12: page = new CodePage("CP1250", false, 0, 0); break;
		case 13: page = new CodePage("CP1257", false, 0, 0); break;
		case 14: page = new CodePage("CP1251", false, 0, 0); break;
		case 15: page = new CodePage("CP1253", false, 0, 0); break;
		case 16: page = new CodePage("CP1254", false, 0, 0); break;
		case 21: page = new CodePage("CP1255", false, 0, 0); break;
		case 22: page = new CodePage("CP1256", false, 0, 0); break;
		case 31: page = new CodePage("CP874", false, 0, 0); break;
		// Two lead ranges, because the bytes between them (0xA0 to 0xDF) are single characters
		// here.
		case 32: page = new CodePage("CP932", true, 0x81, 0x9F, 0xE0, 0xFC); break;
		case 33: page = new CodePage("CP950", true, 0x81, 0xFE); break;
		case 34: page = new CodePage("CP936", true, 0x81, 0xFE); break;
		case 35: page = new CodePage("CP949", true, 0x81, 0xFE); break;
		case CHISO8859Code + 1: case CHISO8859Code + 2: case CHISO8859Code + 3: case CHISO8859Code + 4:
		case CHISO8859Code + 5: case CHISO8859Code + 6: case CHISO8859Code + 7: case CHISO8859Code + 8:
		case CHISO8859Code + 9: case CHISO8859Code + 10: case CHISO8859Code + 11: case CHISO8859Code + 13:
		case CHISO8859Code + 14: case CHISO8859Code + 15: case CHISO8859Code + 16: {
			// Code 201 gives "ISO-8859-1". There is no case for 212, so it falls to the default
			// and answers null.
			const std::string name = "ISO-8859-" + std::to_string(code - CHISO8859Code);
			page = new CodePage(name.c_str(), false, 0, 0);
			break;
		}
		case CHTIS620Code: page = new CodePage("TIS-620", false, 0, 0); break;
		case CHISO2022JPCode: page = new CodePage("ISO-2022-JP", false, 0, 0); break;
		// The zeros leave out the second lead range, and 0x8F is the lead byte of three-byte
		// characters.
		case CHEUCJPCode: page = new CodePage("EUC-JP", true, 0x8E, 0xFE, 0, 0, 0x8F); break;
		case CHShiftJISCode: page = new CodePage("SHIFT_JIS", true, 0x81, 0x9F, 0xE0, 0xFC); break;
		case CHBig5Code: page = new CodePage("BIG5", true, 0x81, 0xFE); break;
		case CHBig5HKSCSCode: page = new CodePage("BIG5-HKSCS", true, 0x81, 0xFE); break;
		case CHGB2312Code: page = new CodePage("EUC-CN", true, 0xA1, 0xFE); break;
		case CHISO2022KRCode: page = new CodePage("ISO-2022-KR", false, 0, 0); break;
		default: return nullptr;
	}
	pages[code] = page;
	return page;
}

CodePage::CodePage(const char* iconvName, bool doubleByte, unsigned char leadFirst, unsigned char leadLast,
				   unsigned char leadFirst2, unsigned char leadLast2, unsigned char threeByteLead)
	: name_(iconvName),
	  doubleByte_(doubleByte),
	  leadFirst_(leadFirst),
	  leadLast_(leadLast),
	  leadFirst2_(leadFirst2),
	  leadLast2_(leadLast2),
	  threeByteLead_(threeByteLead)
{
	// A second range left at 0 to 0 would make byte 0 a lead byte on a double-byte page, so it
	// repeats the first range instead.
	if (leadFirst2_ == 0) {
		leadFirst2_ = leadFirst_;
		leadLast2_ = leadLast_;
	}
}

CodePage::~CodePage()
{
	if (toUnicode_ != nullptr && reinterpret_cast<iconv_t>(toUnicode_) != NoDescriptor)
		iconv_close(reinterpret_cast<iconv_t>(toUnicode_));
	if (fromUnicode_ != nullptr && reinterpret_cast<iconv_t>(fromUnicode_) != NoDescriptor)
		iconv_close(reinterpret_cast<iconv_t>(fromUnicode_));
}

void CodePage::ToUnicode(const char* bytes, std::size_t count, ConversionSink<UniChar>& sink)
{
	const UniChar replacement = 0xFFFD;
	iconv_t cd = Open(toUnicode_, Utf16Name(), name_.c_str());
	if (cd == NoDescriptor) {
		// Without the converter every byte is unreadable, but the output still has its length.
		for (std::size_t i = 0; i < count && sink.Put(replacement); ++i) {
		}
		return;
	}
	// Drops any state left by an earlier conversion, since the descriptor is shared by all calls
	// on this page.
	iconv(cd, nullptr, nullptr, nullptr, nullptr);
	char* in = const_cast<char*>(bytes);
	std::size_t inLeft = count;
	char buffer[512];
	while (inLeft > 0 && !sink.Full()) {
		char* out = buffer;
		std::size_t outLeft = sizeof buffer;
		const char* before = in;
		const std::size_t result = iconv(cd, &in, &inLeft, &out, &outLeft);
		// errno is read at once, before later calls can change it.
		const int error = result == static_cast<std::size_t>(-1) ? errno : 0;
		PutUnits(buffer, static_cast<std::size_t>(out - buffer), sink);
		// A full output buffer is normal for long input and just needs another round. Without
		// progress that round would repeat forever, so the case is treated as an invalid byte.
		const bool progress = in != before || out != buffer;
		if (error == 0 || (error == E2BIG && progress))
			continue;
		// An invalid or cut sequence (or a stuck converter): one byte becomes the replacement.
		FlushUnits(cd, sink);
		// If the converter rejects 0x81 in the bytes 0x41 0x81 0x42, the output is U+0041, U+FFFD,
		// U+0042. Conversion resumes at the very next byte.
		sink.Put(replacement);
		++in;
		--inLeft;
	}
	FlushUnits(cd, sink);
}

void CodePage::PutBytes(const char* bytes, std::size_t count, ConversionSink<char>& sink) const
{
	for (std::size_t i = 0; i < count && !sink.Full();) {
		// A lead byte and its trail byte are put together, so a full sink never ends on the lead
		// byte alone. A lead byte at the end of the buffer counts as one.
		const std::size_t length =
			(IsLeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < count) ? 2 : 1;
		sink.Put(bytes + i, static_cast<Int32>(length));
		i += length;
	}
}

void CodePage::FromUnicode(const UniChar* units, std::size_t count, ConversionSink<char>& sink, bool replace)
{
	iconv_t cd = Open(fromUnicode_, name_.c_str(), Utf16Name());
	std::size_t index = 0;
	if (cd != NoDescriptor)
		iconv(cd, nullptr, nullptr, nullptr, nullptr);
	char buffer[512];
	while (index < count && !sink.Full()) {
		if (cd != NoDescriptor) {
			char* in = reinterpret_cast<char*>(const_cast<UniChar*>(units + index));
			std::size_t inLeft = (count - index) * 2;
			char* out = buffer;
			std::size_t outLeft = sizeof buffer;
			const std::size_t result = iconv(cd, &in, &inLeft, &out, &outLeft);
			const int error = result == static_cast<std::size_t>(-1) ? errno : 0;
			// iconv counts bytes, the index counts units. With count 10, index 4 and 6 bytes left
			// over, done is 6 - 3 = 3 and the index moves to 7.
			const std::size_t done = (count - index) - inLeft / 2;
			PutBytes(buffer, static_cast<std::size_t>(out - buffer), sink);
			index += done;
			if (error == 0 || (error == E2BIG && (done > 0 || out != buffer)))
				continue;
			iconv(cd, nullptr, nullptr, nullptr, nullptr);
		}
		if (index >= count)
			break;
		// A character the page cannot show (a lone surrogate too): one replacement for it.
		const bool pair = IsHighSurrogate(units[index]) && index + 1 < count && IsLowSurrogate(units[index + 1]);
		// Without a descriptor every character takes this path, so the loop still ends and yields
		// one "?" each when replace is set.
		index += pair ? 2 : 1;
		if (replace)
			sink.Put('?');
	}
	if (cd != NoDescriptor) {
		char* out = buffer;
		std::size_t outLeft = sizeof buffer;
		// A stateful set such as ISO-2022-JP may need a closing sequence back to its initial
		// state, which has to follow the last character.
		iconv(cd, nullptr, nullptr, &out, &outLeft);
		PutBytes(buffer, static_cast<std::size_t>(out - buffer), sink);
	}
}

void CodePage::BuildTable()
{
	tableBuilt_ = true;
	for (int byte = 0; byte < 256; ++byte) {
		table_[byte] = 0xFFFD;
		// Lead bytes keep U+FFFD, as they are no character on their own.
		if (IsLeadByte(static_cast<unsigned char>(byte)))
			continue;
		const char single = static_cast<char>(byte);
		UniChar units[4];
		ConversionSink<UniChar> sink(units, 4);
		ToUnicode(&single, 1, sink);
		// Finish(0) adds no terminator and only answers the count. A byte that does not give
		// exactly one unit keeps U+FFFD.
		if (sink.Finish(0) == 1) {
			table_[byte] = units[0];
			// U+FFFD stays out of the reverse map, so UnicodeToByte answers -1 for it. When two
			// bytes give the same unit, emplace keeps the lower byte.
			if (units[0] != 0xFFFD)
				reverse_.emplace(units[0], static_cast<unsigned char>(byte));
		}
	}
}

UniChar CodePage::ByteToUnicode(unsigned char byte)
{
	if (!tableBuilt_)
		BuildTable();
	return table_[byte];
}

int CodePage::UnicodeToByte(UniChar unit)
{
	if (!tableBuilt_)
		BuildTable();
	auto found = reverse_.find(unit);
	return found == reverse_.end() ? -1 : found->second;
}

}  // namespace GS
