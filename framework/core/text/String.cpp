#include "framework/core/text/String.h"

#include <cstring>
#include <functional>
#include <stdexcept>
#include <utility>


#include "framework/core/memory/Memory.h"
#include "framework/model/text/TextBearingElement.h"
#include "platform/api/HostApi.h"
#include "platform/api/TextLineLengthRecord.h"
#include "platform/gsroot/CH.h"
#include "platform/gsroot/UniString.h"
#include "platform/io/Name.h"

namespace morvanix {

const char String::EmptyText[] = "";
const char String::LineEnd[] = "\r\n";
const char String::WhiteSpace[] = " \t\r\n";

namespace {

// -1 as an unsigned count: all, to the end, or past any position.
constexpr UInt32 All = 0xFFFFFFFFu;

inline UInt32 Count(Int32 value)
{
	return static_cast<UInt32>(value);
}

// Bytes of the character at p; 0 only at the terminator. ASCII bytes are one character in every
// multi-byte set of the host, so only the others go to the character functions. A byte that
// starts no valid character is taken alone, as CHGetNextCharPtr steps over it.
inline GSSize CharBytes(const char* p)
{
	const unsigned char c = static_cast<unsigned char>(*p);
	if (c < 0x80)
		return c != 0 ? 1 : 0;
	const Int32 bytes = CHCharBytes(p, CHDefaultCode);
	return bytes > 0 ? bytes : 1;
}

// Steps over up to count characters; walked (when given) tells how many there were.
inline const char* Skip(const char* p, UInt32 count, UInt32* walked = nullptr)
{
	UInt32 n = 0;
	for (; n < count && *p != 0; ++n)
		p += CharBytes(p);
	if (walked != nullptr)
		*walked = n;
	return p;
}

// Bytes of the first count characters of a text (All: the whole of it).
inline GSSize PrefixBytes(const char* text, UInt32 count)
{
	if (text == nullptr)
		return 0;
	if (count == All)
		return static_cast<GSSize>(std::strlen(text));
	return Skip(text, count) - text;
}

// Bytes of the whole characters that lie within the limit bytes at text, up to a zero byte; no
// byte past the limit is read. A character the text's end cuts (a lead whose continuations run to
// the limit or to the zero byte) is left out; a byte that starts no character is taken alone, as
// the walk takes it.
GSSize WholeCharBytes(const char* text, GSSize limit)
{
	if (text == nullptr || limit <= 0)
		return 0;
	const char* p = text;
	const char* const end = text + limit;
	while (p < end && *p != 0) {
		const unsigned char c = static_cast<unsigned char>(*p);
		if (c < 0x80) {
			++p;
			continue;
		}
		// The character's bytes as far as the text goes, judged on a copy so that the character
		// routines stay within them.
		GSSize left = 1;
		while (left < 4 && p + left < end && p[left] != 0)
			++left;
		char tail[5] = {};
		std::memcpy(tail, p, static_cast<std::size_t>(left));
		const GSSize asked = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
		if (asked > left) {
			// Would the missing bytes make a whole character? Then the end cut it.
			char filled[5] = {};
			std::memcpy(filled, tail, sizeof filled);
			for (GSSize i = left; i < asked; ++i)
				filled[i] = static_cast<char>(i == 1 && c == 0xE0 ? 0xA0 : i == 1 && c == 0xF0 ? 0x90 : 0x80);
			if (CharBytes(filled) == asked)
				break;
		}
		p += CharBytes(tail);
	}
	return p - text;
}

// True when the character of n bytes at c is one of the characters of set.
inline bool InSet(const char* c, GSSize n, const char* set)
{
	for (const char* q = set; *q != 0;) {
		const GSSize k = CharBytes(q);
		if (k == n && std::memcmp(q, c, static_cast<std::size_t>(n)) == 0)
			return true;
		q += k;
	}
	return false;
}

// True when the whole characters of needle (bytes long, not empty) stand at p, a character start
// of a text that ends at end: the bytes agree and the last of them ends a character of the text.
inline bool MatchAt(const char* p, const char* end, const char* needle, GSSize bytes)
{
	if (end - p < bytes || *p != *needle || std::memcmp(p, needle, static_cast<std::size_t>(bytes)) != 0)
		return false;
	const char* q = p;
	while (q < p + bytes)
		q += CharBytes(q);
	return q == p + bytes;
}

// The host's multi-byte set is UTF-8, which synchronises itself: an ASCII or lead byte always
// starts a character of the walk from the text's start, and a continuation byte starts one (taken
// alone) unless the valid sequence of the nearest non-continuation byte up to three before covers
// it. So whether the walk stops at a byte is known from the few bytes before it, and bytes can be
// searched with the C library's search and checked only where a candidate stands.
inline bool IsContinuation(char c)
{
	return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// True when the character walk from begin stops at p (p may be the end of the text).
inline bool IsCharStart(const char* begin, const char* p)
{
	if (!IsContinuation(*p))
		return true;
	for (GSSize back = 1; back <= 3 && back <= p - begin; ++back) {
		if (!IsContinuation(p[-back]))
			return CharBytes(p - back) <= back;
	}
	return true;
}

// The character count works on chunks of bytes that a cheap test proves to be well-formed UTF-8:
// there the walk takes every sequence whole, so its characters are the bytes that are no
// continuation. Chunks that fail the test are walked character by character.
constexpr std::ptrdiff_t CountChunk = 64;

// True when every lead byte of the chunk at p and of the three bytes before it starts a sequence
// that the host takes whole (continuations as many as its lead asks, none astray, the second byte
// in range after E0, ED, F0 and F4, no C0, C1 or F5 up), as far as the chunk reaches; starts counts
// the chunk's bytes that are no continuation. Plain byte arithmetic over the text itself, so that
// the compiler works on many bytes at once.
inline bool IsWellFormedChunk(const unsigned char* p, UInt32& starts)
{
	unsigned char bad = 0;
	unsigned char continuations = 0;
	for (std::ptrdiff_t i = 0; i < CountChunk; ++i) {
		const unsigned char b = p[i];
		const unsigned char b1 = p[i - 1];
		const unsigned char b2 = p[i - 2];
		const unsigned char b3 = p[i - 3];
		const unsigned char continuation = (b & 0xC0) == 0x80;
		const unsigned char required = (b1 >= 0xC0) | (b2 >= 0xE0) | (b3 >= 0xF0);
		bad |= continuation ^ required;
		bad |= (b == 0xC0) | (b == 0xC1) | (b >= 0xF5);
		bad |= ((b1 == 0xE0) & (b < 0xA0)) | ((b1 == 0xED) & (b > 0x9F)) | ((b1 == 0xF0) & (b < 0x90)) |
			   ((b1 == 0xF4) & (b > 0x8F));
		continuations = static_cast<unsigned char>(continuations + continuation);
	}
	starts = static_cast<UInt32>(CountChunk - continuations);
	return bad == 0;
}

// The quick test takes groups of four chunks in 32-byte vectors and asks less: the structure only,
// with no byte that needs the full test (C0, C1, E0, ED, F0, F4 and up) in the group.
constexpr std::ptrdiff_t CountGroup = 4 * CountChunk;
typedef unsigned char ByteVector __attribute__((vector_size(32)));
typedef signed char SignedByteVector __attribute__((vector_size(32)));

inline void LoadBytes(ByteVector& v, const unsigned char* p)
{
	std::memcpy(&v, p, sizeof v);
}

// The bytes after which the full test is needed: leads whose second byte has a narrower range, and
// bytes that start no sequence.
inline bool IsRareLead(unsigned char b)
{
	return b == 0xC0 || b == 0xC1 || b == 0xE0 || b == 0xED || b == 0xF0 || b >= 0xF4;
}

// The quick test of the group at p, whose byte before it is no rare lead; starts as in the chunk test.
inline bool IsPlainGroup(const unsigned char* p, UInt32& starts)
{
	ByteVector bad = {};
	ByteVector continuations = {};
	for (std::ptrdiff_t i = 0; i < CountGroup; i += static_cast<std::ptrdiff_t>(sizeof(ByteVector))) {
		ByteVector b, b1, b2, b3;
		LoadBytes(b, p + i);
		LoadBytes(b1, p + i - 1);
		LoadBytes(b2, p + i - 2);
		LoadBytes(b3, p + i - 3);
		// 80-BF, read as signed bytes, are those below C0.
		const ByteVector continuation = reinterpret_cast<const ByteVector&>(
			static_cast<const SignedByteVector&>(reinterpret_cast<const SignedByteVector&>(b) < static_cast<signed char>(-64)));
		const ByteVector required = reinterpret_cast<ByteVector>(b1 >= 0xC0) | reinterpret_cast<ByteVector>(b2 >= 0xE0) |
									reinterpret_cast<ByteVector>(b3 >= 0xF0);
		bad |= continuation ^ required;
		bad |= reinterpret_cast<ByteVector>((b & 0xFE) == 0xC0) | reinterpret_cast<ByteVector>(b == 0xE0) |
			   reinterpret_cast<ByteVector>(b == 0xED) | reinterpret_cast<ByteVector>(b == 0xF0) |
			   reinterpret_cast<ByteVector>(b >= 0xF4);
		continuations -= continuation;
	}
	UInt64 words[sizeof(ByteVector) / 8];
	std::memcpy(words, &bad, sizeof words);
	UInt64 any = 0;
	for (UInt64 word : words)
		any |= word;
	if (any != 0)
		return false;
	std::memcpy(words, &continuations, sizeof words);
	UInt32 sum = 0;
	for (UInt64 word : words)
		sum += static_cast<UInt32>((word * 0x0101010101010101ull) >> 56);  // each byte at most 8
	starts = static_cast<UInt32>(CountGroup) - sum;
	return true;
}

// True when no byte of the three before p (which must exist) would ask for continuations at p or
// after: the chunk test then sees p as the start of a walk.
inline bool NothingRunsInto(const unsigned char* p)
{
	return p[-1] < 0xC0 && p[-2] < 0xE0 && p[-3] < 0xF0;
}

// Where the walk stands at p after well-formed chunks: p, or the lead of a sequence that runs on
// into p (counted already, so count gives it back).
inline const char* WalkPosition(const char* p, UInt32& count)
{
	for (int back = 1; back <= 3; ++back) {
		const unsigned char b = static_cast<unsigned char>(p[-back]);
		if ((b & 0xC0) == 0x80)
			continue;
		const int length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
		if (length <= back)
			return p;
		--count;
		return p - back;
	}
	return p;
}

// Characters of the walk from from up to to, both character starts of a terminated text that
// starts at begin.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
UInt32 CountChars(const char* begin, const char* from, const char* to)
{
	UInt32 count = 0;
	const char* p = from;
	bool afterChunk = false;  // p follows a well-formed chunk
	const char* fullTestUntil = from;  // where a group failed the quick test, chunks take the full one
	while (to - p >= CountChunk) {
		const auto* bytes = reinterpret_cast<const unsigned char*>(p);
		if (!afterChunk && (p - begin < 3 || !NothingRunsInto(bytes))) {
			// A byte just before the walk's position asks for continuations it did not get.
			p += CharBytes(p);
			++count;
			continue;
		}
		UInt32 starts = 0;
		if (p >= fullTestUntil && to - p >= CountGroup && !IsRareLead(bytes[-1])) {
			if (IsPlainGroup(bytes, starts)) {
				count += starts;
				p += CountGroup;
				afterChunk = true;
				continue;
			}
			fullTestUntil = p + CountGroup;
		}
		if (IsWellFormedChunk(bytes, starts)) {
			count += starts;
			p += CountChunk;
			afterChunk = true;
			continue;
		}
		const char* chunkEnd = p + CountChunk;
		if (afterChunk)
			p = WalkPosition(p, count);
		for (; p < chunkEnd; ++count)
			p += CharBytes(p);
		afterChunk = false;
	}
	if (afterChunk)
		p = WalkPosition(p, count);
	for (; p < to; ++count)
		p += CharBytes(p);
	return count;
}

// Steps over up to count characters of a text that ends at end, whole words of ASCII at once;
// walked tells how many there were.
inline const char* SkipChars(const char* p, const char* end, UInt32 count, UInt32& walked)
{
	constexpr UInt64 highs = 0x8080808080808080ull;
	UInt32 n = 0;
	while (n < count && p < end) {
		if (count - n >= 8 && end - p >= 8) {
			UInt64 word;
			std::memcpy(&word, p, sizeof word);
			if ((word & highs) == 0) {  // the text holds no zero byte before its end
				p += 8;
				n += 8;
				continue;
			}
		}
		p += CharBytes(p);
		++n;
	}
	walked = n;
	return p;
}

// The first occurrence of needle (bytes long, not empty) at or after from, a character start of
// the text begin..end, that starts and ends on character starts; null when there is none.
inline const char* FindBytes(const char* begin, const char* from, const char* end, const char* needle, GSSize bytes)
{
	// The first byte by the library's memchr, then the rest: the way std::string searches.
	while (end - from >= bytes) {
		const void* hit = std::memchr(from, *needle, static_cast<std::size_t>(end - from - bytes + 1));
		if (hit == nullptr)
			return nullptr;
		const char* at = static_cast<const char*>(hit);
		if (std::memcmp(at + 1, needle + 1, static_cast<std::size_t>(bytes - 1)) == 0 && IsCharStart(begin, at) &&
			IsCharStart(begin, at + bytes))
			return at;
		from = at + 1;
	}
	return nullptr;
}

inline bool Inside(const char* p, const char* block, GSSize size)
{
	std::less<const char*> before;
	return block != nullptr && !before(p, block) && before(p, block + size);
}

}  // namespace

// ---- Character routines ----

Int32 String::CharsToBytes(const char* text, Int32 count)
{
	return static_cast<Int32>(PrefixBytes(text, Count(count)));
}

Int32 String::CharIndex(const char* text, Int32 pos)
{
	if (pos == 0)
		return 0;
	if (text == nullptr)
		return -1;
	UInt32 walked = 0;
	const char* p = Skip(text, Count(pos), &walked);
	if (walked < Count(pos) || *p == 0)
		return -1;
	return static_cast<Int32>(p - text);
}

bool String::EqualChars(const char* a, const char* b, Int32 count)
{
	if (a == nullptr)
		a = EmptyText;
	if (b == nullptr)
		b = EmptyText;
	for (UInt32 i = 0; i < Count(count); ++i) {
		const GSSize na = CharBytes(a);
		if (na != CharBytes(b))
			return false;
		if (na == 0)
			return true;
		if (std::memcmp(a, b, static_cast<std::size_t>(na)) != 0)
			return false;
		a += na;
		b += na;
	}
	return true;
}

bool String::IsAlphaNumeric(const char* c)
{
	return c != nullptr && (*c == '_' || CHisAlnum(c, CHDefaultCode));
}

// ---- Storage ----

GSSize String::Bytes() const
{
	if (block_ == nullptr)
		return 0;
	return known_ >= 0 ? known_ : static_cast<GSSize>(std::strlen(block_));
}

GSSize String::TextBytes()
{
	if (block_ == nullptr)
		return 0;
	if (known_ < 0)
		known_ = static_cast<GSSize>(std::strlen(block_));
	return known_;
}

void String::GrowTo(GSSize bytes)
{
	if (block_ == nullptr) {
		block_ = MemAllocPtr(bytes + 1);
		room_ = bytes + 1;
		known_ = 0;
		return;
	}
	const GSSize size = room_;
	if (bytes < size)
		return;
	const GSSize grown = bytes + 1 > 2 * size ? bytes + 1 : 2 * size;
	MemResizePtr(block_, grown);
	room_ = grown;
}

void String::ReserveBytes(GSSize bytes)
{
	if (block_ == nullptr) {
		block_ = MemAllocPtr(bytes + 1);
		room_ = bytes + 1;
		known_ = 0;
	} else if (bytes >= room_) {
		MemResizePtr(block_, bytes + 1);
		room_ = bytes + 1;
	}
}

void String::SetBytes(const char* text, GSSize bytes)
{
	if (bytes <= 0) {
		Clear();
		return;
	}
	if (block_ == nullptr || bytes >= room_) {
		// Text longer than the block cannot lie in it; the new block is filled before the old goes.
		char* fresh = MemAllocPtr(bytes + 1);
		std::memcpy(fresh, text, static_cast<std::size_t>(bytes));
		MemFreePtr(block_);
		block_ = fresh;
		room_ = bytes + 1;
	} else {
		std::memmove(block_, text, static_cast<std::size_t>(bytes));
	}
	block_[bytes] = 0;
	known_ = bytes;
}

void String::AppendBytesGrowing(const char* text, GSSize bytes)
{
	if (bytes <= 0)
		return;
	const GSSize length = TextBytes();
	if (block_ == nullptr || length + bytes >= room_) {
		const bool own = block_ != nullptr && Inside(text, block_, room_);
		const GSSize offset = own ? text - block_ : 0;
		GrowTo(length + bytes);
		if (own)
			text = block_ + offset;
	}
	std::memmove(block_ + length, text, static_cast<std::size_t>(bytes));
	block_[length + bytes] = 0;
	known_ = length + bytes;
}

void String::Take(String& built, GSSize bytes)
{
	if (block_ != nullptr && bytes < room_) {
		std::memcpy(block_, built.CStr(), static_cast<std::size_t>(bytes));
		block_[bytes] = 0;
		known_ = bytes;
	} else {
		std::swap(block_, built.block_);
		std::swap(room_, built.room_);
		known_ = bytes;
		built.known_ = -1;
	}
}

// ---- Construction and assignment ----

String::String(const char* text)
{
	SetBytes(text, PrefixBytes(text, All));
}

String String::FromChars(const char* text, Int32 count)
{
	String made;
	made.SetBytes(text, PrefixBytes(text, Count(count)));
	return made;
}

String String::FromBytes(const char* text, Int32 byteCount)
{
	String made;
	made.SetBytes(text, WholeCharBytes(text, byteCount));
	return made;
}

String::String(const String& other, Int32 pos, Int32 count)
{
	if (count == 0 || other.IsEmpty())
		return;
	UInt32 walked = 0;
	const char* p = Skip(other.block_, Count(pos), &walked);
	if (walked < Count(pos) || *p == 0)
		return;
	SetBytes(p, Skip(p, Count(count)) - p);
}

String::String(const GS::UniString& text)
{
	const std::string narrow = text.ToCStr(CHDefaultCode);
	SetBytes(narrow.c_str(), static_cast<GSSize>(std::strlen(narrow.c_str())));
}

String::String(const GS::UniString& text, Int32 pos, Int32 count) : String(String(text), pos, count)
{
}

String::String(Int32 count, char c)
{
	if (count <= 0 || c == 0)
		return;
	block_ = MemAllocPtr(static_cast<GSSize>(count) + 1);
	room_ = static_cast<GSSize>(count) + 1;
	std::memset(block_, c, static_cast<std::size_t>(count));
	block_[count] = 0;
	known_ = count;
}

String::String(const String& other)
{
	SetBytes(other.CStr(), other.Bytes());
}

String::String(String&& other) noexcept : block_(other.block_), known_(other.known_), room_(other.room_)
{
	other.block_ = nullptr;
	other.known_ = -1;
	other.room_ = 0;
}

String::~String()
{
	MemFreePtr(block_);
}

String& String::operator=(const String& other)
{
	if (this != &other)
		SetBytes(other.CStr(), other.Bytes());
	return *this;
}

String& String::operator=(String&& other) noexcept
{
	std::swap(block_, other.block_);
	std::swap(known_, other.known_);
	std::swap(room_, other.room_);
	return *this;
}

String& String::operator=(const char* text)
{
	return Assign(text);
}

String& String::operator=(const GS::UniString& text)
{
	String converted(text);
	SetBytes(converted.CStr(), converted.Bytes());
	return *this;
}

String& String::Assign(const char* text)
{
	if (text == nullptr || text != block_)
		SetBytes(text, PrefixBytes(text, All));
	return *this;
}

String& String::AssignBytes(const char* text, Int32 byteCount)
{
	SetBytes(text, WholeCharBytes(text, byteCount));
	return *this;
}

// ---- Access ----

const char* String::At(Int32 pos) const
{
	const Int32 offset = CharIndex(CStr(), pos);
	if (offset < 0)
		throw std::out_of_range("");
	return CStr() + offset;
}

char* String::At(Int32 pos)
{
	const Int32 offset = CharIndex(CStr(), pos);
	if (offset < 0)
		throw std::out_of_range("");
	if (block_ == nullptr)
		GrowTo(0);  // a writable terminator for position 0 of an empty text
	known_ = -1;
	return block_ + offset;
}

Int32 String::Length() const
{
	if (block_ == nullptr)
		return 0;
	return static_cast<Int32>(CountChars(block_, block_, block_ + Bytes()));
}

Int32 String::ByteLength(Int32 count) const
{
	return static_cast<Int32>(count == -1 ? Bytes() : PrefixBytes(CStr(), Count(count)));
}

Int32 String::CharCount(Int32 byteCount) const
{
	if (byteCount == 0 || IsEmpty())
		return 0;
	const GSSize limit = byteCount < 0 ? Bytes() : byteCount;
	const char* p = block_;
	Int32 n = 0;
	while (*p != 0 && p - block_ < limit) {
		p += CharBytes(p);
		++n;
	}
	return n;
}

Int32 String::Capacity() const
{
	return block_ != nullptr ? static_cast<Int32>(room_ - 1) : 0;
}

void String::Reserve(Int32 byteCount)
{
	if (byteCount > 0)
		ReserveBytes(byteCount);
}

void String::SetByteLength(Int32 byteCount)
{
	if (byteCount < 0 || (byteCount == 0 && block_ == nullptr))
		return;
	const GSSize old = TextBytes();
	ReserveBytes(byteCount);
	block_[byteCount] = 0;
	// Bytes past the old end are the caller's and may hold a terminator of their own.
	known_ = byteCount <= old ? byteCount : -1;
}

void String::Resize(Int32 byteCount, char fill)
{
	if (byteCount < 0 || (byteCount == 0 && block_ == nullptr))
		return;
	const GSSize old = TextBytes();
	if (byteCount > old) {
		ReserveBytes(byteCount);
		std::memset(block_ + old, fill, static_cast<std::size_t>(byteCount - old));
	}
	block_[byteCount] = 0;
	known_ = (byteCount > old && fill == 0) ? old : byteCount;
}

void String::Clear()
{
	if (block_ != nullptr) {
		block_[0] = 0;
		known_ = 0;
	}
}

// ---- Comparison ----

namespace {

Int32 CompareTexts(const char* a, const char* b)
{
	const bool emptyA = a == nullptr || *a == 0;
	const bool emptyB = b == nullptr || *b == 0;
	if (emptyA || emptyB)
		return emptyA == emptyB ? 0 : (emptyA ? -1 : 1);
	return CHCompareTexts(a, b, CHCaseSensitive, CHDefaultCode);
}

}  // namespace

Int32 String::Compare(const String& other) const
{
	return CompareTexts(block_, other.block_);
}

bool String::operator==(const String& other) const
{
	const GSSize bytes = Bytes();
	return bytes == other.Bytes() && (bytes == 0 || std::memcmp(block_, other.block_, static_cast<std::size_t>(bytes)) == 0);
}

bool String::operator==(const char* text) const
{
	return std::strcmp(CStr(), text != nullptr ? text : EmptyText) == 0;
}

// ---- Appending ----

String& String::Append(const char* text)
{
	AppendBytes(text, PrefixBytes(text, All));
	return *this;
}

String& String::AppendChars(const char* text, Int32 count)
{
	AppendBytes(text, PrefixBytes(text, Count(count)));
	return *this;
}

String& String::operator+=(const String& other)
{
	AppendBytes(other.CStr(), &other == this ? TextBytes() : other.Bytes());
	return *this;
}

String& String::AppendChar(Int32 c)
{
	// The argument's bytes from the low one up, as they lie in memory on the host.
	const UInt32 value = static_cast<UInt32>(c);
	const char bytes[5] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
						   static_cast<char>((value >> 16) & 0xFF), static_cast<char>(value >> 24), 0};
	AppendBytes(bytes, CharBytes(bytes));
	return *this;
}

String operator+(const String& a, const String& b)
{
	String result;
	result.Reserve(a.ByteLength() + b.ByteLength());
	result += a;
	result += b;
	return result;
}

String operator+(const String& a, const char* b)
{
	String result;
	result.Reserve(a.ByteLength() + String::CharsToBytes(b, -1));
	result += a;
	result += b;
	return result;
}

String operator+(const char* a, const String& b)
{
	String result;
	result.Reserve(String::CharsToBytes(a, -1) + b.ByteLength());
	result += a;
	result += b;
	return result;
}

// ---- Searches ----

Int32 String::Find(const char* text, Int32 pos, Int32 count) const
{
	if (text == nullptr || IsEmpty())
		return -1;
	const GSSize bytes = PrefixBytes(text, Count(count));
	if (bytes == 0)
		return -1;
	const char* end = block_ + Bytes();
	UInt32 i = 0;
	const char* from = SkipChars(block_, end, Count(pos), i);
	if (i < Count(pos))
		return -1;
	const char* hit = FindBytes(block_, from, end, text, bytes);
	if (hit == nullptr)
		return -1;
	return static_cast<Int32>(i + CountChars(block_, from, hit));
}

Int32 String::Find(const String& text, Int32 pos) const
{
	return Find(text.CStr(), pos, -1);
}

Int32 String::FindChar(char c, Int32 pos) const
{
	const char text[2] = {c, 0};
	return Find(text, pos, 1);
}

namespace {

Int32 FindInSet(const char* text, const char* set, UInt32 pos, bool inSet)
{
	if (set == nullptr || *set == 0 || *text == 0)
		return -1;
	UInt32 i = 0;
	const char* p = Skip(text, pos, &i);
	if (i < pos)
		return -1;
	for (; *p != 0; ++i) {
		const GSSize n = CharBytes(p);
		if (InSet(p, n, set) == inSet)
			return static_cast<Int32>(i);
		p += n;
	}
	return -1;
}

// The last position at or before pos (All: the last character) whose character is (is not) in
// set, found in one pass from the start.
Int32 FindLastInSet(const char* text, const char* set, UInt32 pos, bool inSet)
{
	if (set == nullptr || *set == 0 || *text == 0)
		return -1;
	Int32 found = -1;
	UInt32 i = 0;
	for (const char* p = text; *p != 0 && i <= pos; ++i) {
		const GSSize n = CharBytes(p);
		if (InSet(p, n, set) == inSet)
			found = static_cast<Int32>(i);
		p += n;
	}
	if (pos != All && i <= pos)
		return -1;  // pos is not below the length
	return found;
}

}  // namespace

Int32 String::FindFirstOf(const char* set, Int32 pos) const
{
	return FindInSet(CStr(), set, Count(pos), true);
}

Int32 String::FindFirstNotOf(const char* set, Int32 pos) const
{
	return FindInSet(CStr(), set, Count(pos), false);
}

Int32 String::FindLastOf(const char* set, Int32 pos) const
{
	return FindLastInSet(CStr(), set, Count(pos), true);
}

Int32 String::FindLastNotOf(const char* set, Int32 pos) const
{
	return FindLastInSet(CStr(), set, Count(pos), false);
}

Int32 String::FindLast(const char* text, Int32 pos, Int32 count) const
{
	if (text == nullptr || IsEmpty())
		return -1;
	UInt32 chars = 0;
	const GSSize bytes = Skip(text, Count(count), &chars) - text;
	const UInt32 length = static_cast<UInt32>(Length());
	if (bytes == 0 || length < chars)
		return -1;
	const UInt32 last = (Count(pos) == All || Count(pos) > length - chars) ? length - chars : Count(pos);
	const char* end = block_ + Bytes();
	Int32 found = -1;
	const char* p = block_;
	for (UInt32 i = 0; i <= last && *p != 0; ++i, p += CharBytes(p))
		if (MatchAt(p, end, text, bytes))
			found = static_cast<Int32>(i);
	return found;
}

Int32 String::FindWord(const char* text, Int32 pos, Int32 count) const
{
	if (text == nullptr || IsEmpty())
		return -1;
	const GSSize bytes = PrefixBytes(text, Count(count));
	if (bytes == 0)
		return -1;
	const char* end = block_ + Bytes();
	const char* before = nullptr;
	const char* p = block_;
	UInt32 i = 0;
	for (; i < Count(pos) && *p != 0; ++i) {
		before = p;
		p += CharBytes(p);
	}
	if (i < Count(pos))
		return -1;
	for (; end - p >= bytes; ++i) {
		if (MatchAt(p, end, text, bytes)) {
			const char* after = p + bytes;
			if ((before == nullptr || !IsAlphaNumeric(before)) && (*after == 0 || !IsAlphaNumeric(after)))
				return static_cast<Int32>(i);
		}
		before = p;
		p += CharBytes(p);
	}
	return -1;
}

bool String::FindDelimited(Int32& pos, Int32& end, const char* delimiters) const
{
	const Int32 first = FindFirstOf(delimiters, pos);
	if (first < 0)
		return false;
	const char* c = At(first);
	char delimiter[8] = {};
	std::memcpy(delimiter, c, static_cast<std::size_t>(CharBytes(c)));
	pos = first + 1;
	end = Find(delimiter, pos, 1);
	return end >= 0;
}

// ---- Editing ----

String String::SubString(Int32 pos, Int32 count) const
{
	return String(*this, pos, count);
}

String& String::Replace(Int32 pos, Int32 count, const String& other, Int32 otherPos, Int32 otherCount)
{
	const String insert(other, otherPos, otherCount);  // its own copy: other may be this String
	const GSSize insertBytes = insert.Bytes();
	const GSSize total = TextBytes();
	UInt32 walked = 0;
	const char* p = Skip(CStr(), Count(pos), &walked);
	if (Count(pos) == All || walked < Count(pos)) {
		AppendBytes(insert.CStr(), insertBytes);
		return *this;
	}
	const GSSize from = p - CStr();
	const GSSize to = Skip(p, Count(count)) - CStr();
	const GSSize bytes = from + insertBytes + (total - to);
	if (block_ == nullptr && bytes == 0)
		return *this;
	GrowTo(bytes);
	std::memmove(block_ + from + insertBytes, block_ + to, static_cast<std::size_t>(total - to + 1));
	std::memcpy(block_ + from, insert.CStr(), static_cast<std::size_t>(insertBytes));
	known_ = bytes;
	return *this;
}

String& String::Insert(Int32 pos, const String& other, Int32 otherPos, Int32 otherCount)
{
	return Replace(pos, 0, other, otherPos, otherCount);
}

String& String::Erase(Int32 pos, Int32 count)
{
	return Replace(pos, count, String());
}

Int32 String::ReplaceAll(const String& find, const String& with)
{
	if (find.IsEmpty() || IsEmpty())
		return 0;
	const char* needle = find.CStr();
	const GSSize needleBytes = find.Bytes();
	const char* begin = block_;
	const char* end = block_ + TextBytes();
	Int32 found = 0;
	for (const char* p = begin; (p = FindBytes(begin, p, end, needle, needleBytes)) != nullptr; p += needleBytes)
		++found;
	if (found == 0)
		return 0;
	const GSSize withBytes = with.Bytes();
	const GSSize bytes = (end - begin) + found * (withBytes - needleBytes);
	String built;
	built.ReserveBytes(bytes);
	char* out = built.block_;
	const char* copied = begin;
	for (const char* p = begin; (p = FindBytes(begin, p, end, needle, needleBytes)) != nullptr; copied = p) {
		std::memcpy(out, copied, static_cast<std::size_t>(p - copied));
		out += p - copied;
		std::memcpy(out, with.CStr(), static_cast<std::size_t>(withBytes));
		out += withBytes;
		p += needleBytes;
	}
	std::memcpy(out, copied, static_cast<std::size_t>(end - copied));
	built.block_[bytes] = 0;
	Take(built, bytes);
	return found;
}

Int32 String::ReplaceEach(const char* set, const String& with)
{
	if (set == nullptr || *set == 0 || IsEmpty())
		return 0;
	const char* end = block_ + TextBytes();
	Int32 found = 0;
	GSSize removed = 0;
	for (const char* p = block_; p < end;) {
		const GSSize n = CharBytes(p);
		if (InSet(p, n, set)) {
			++found;
			removed += n;
		}
		p += n;
	}
	if (found == 0)
		return 0;
	const GSSize withBytes = with.Bytes();
	const GSSize bytes = (end - block_) - removed + found * withBytes;
	String built;
	built.ReserveBytes(bytes);
	char* out = built.block_;
	for (const char* p = block_; p < end;) {
		const GSSize n = CharBytes(p);
		if (InSet(p, n, set)) {
			std::memcpy(out, with.CStr(), static_cast<std::size_t>(withBytes));
			out += withBytes;
		} else {
			std::memcpy(out, p, static_cast<std::size_t>(n));
			out += n;
		}
		p += n;
	}
	built.block_[bytes] = 0;
	Take(built, bytes);
	return found;
}

void String::Reverse()
{
	if (IsEmpty())
		return;
	char* begin = block_;
	char* end = block_ + TextBytes();
	// Reverse the bytes of each multi-byte character, then the whole text: every character
	// comes out whole, in reverse order.
	for (char* p = begin; p < end;) {
		const GSSize n = CharBytes(p);
		for (char *a = p, *b = p + n - 1; a < b; ++a, --b)
			std::swap(*a, *b);
		p += n;
	}
	for (char *a = begin, *b = end - 1; a < b; ++a, --b)
		std::swap(*a, *b);
}

void String::Trim(const char* set, bool leading, bool trailing, const String& replacement)
{
	const String around(replacement);  // its own copy: replacement may be this String
	const GSSize aroundBytes = around.Bytes();
	// Room first: a failed allocation must leave the text as it was, not trimmed only.
	if (aroundBytes > 0)
		GrowTo(TextBytes() + 2 * aroundBytes);
	if (!IsEmpty() && set != nullptr && *set != 0 && (leading || trailing)) {
		const GSSize total = TextBytes();
		GSSize first = -1;  // start of the first character outside the set
		GSSize last = 0;    // end of the last one
		for (const char* p = block_; *p != 0;) {
			const GSSize n = CharBytes(p);
			if (!InSet(p, n, set)) {
				if (first < 0)
					first = p - block_;
				last = p - block_ + n;
			}
			p += n;
		}
		const GSSize from = first < 0 ? 0 : (leading ? first : 0);
		const GSSize to = first < 0 ? 0 : (trailing ? last : total);
		std::memmove(block_, block_ + from, static_cast<std::size_t>(to - from));
		block_[to - from] = 0;
		known_ = to - from;
	}
	if (aroundBytes > 0) {
		const GSSize length = TextBytes();
		std::memmove(block_ + aroundBytes, block_, static_cast<std::size_t>(length));
		std::memcpy(block_, around.CStr(), static_cast<std::size_t>(aroundBytes));
		std::memcpy(block_ + aroundBytes + length, around.CStr(), static_cast<std::size_t>(aroundBytes));
		known_ = length + 2 * aroundBytes;
		block_[known_] = 0;
	}
}

void String::Trim(const char* set, bool leading, bool trailing)
{
	Trim(set, leading, trailing, String());
}

bool String::PadLeft(Int32 width, const String& pad)
{
	return PadTo(width, pad, true);
}

bool String::PadRight(Int32 width, const String& pad)
{
	return PadTo(width, pad, false);
}

// The pad is repeated over the missing characters and cut on the side away from the text.
bool String::PadTo(Int32 width, const String& pad, bool left)
{
	if (pad.IsEmpty() || width < 0)
		return false;
	const Int32 length = Length();
	if (length >= width)
		return length == width;
	const GSSize missing = width - length;
	const Int32 padChars = pad.Length();
	const GSSize whole = missing / padChars;
	const Int32 part = static_cast<Int32>(missing % padChars);
	// The partial repetition: the pad's tail in front of the text, its head behind it.
	const String piece = left ? pad.SubString(padChars - part) : pad.SubString(0, part);
	const GSSize padBytes = pad.Bytes();
	const GSSize bytes = whole * padBytes + piece.Bytes() + TextBytes();
	String built;
	built.ReserveBytes(bytes);
	if (!left)
		built += *this;
	if (left)
		built += piece;
	for (GSSize i = 0; i < whole; ++i)
		built.AppendBytes(pad.CStr(), padBytes);
	if (left)
		built += *this;
	else
		built += piece;
	Take(built, bytes);
	return true;
}

String String::ToUpper() const
{
	String result(*this);
	CHtoUpper(result.block_, CHDefaultCode);
	return result;
}

String String::ToLower() const
{
	String result(*this);
	CHtoLower(result.block_, CHDefaultCode);
	return result;
}

void String::Split(const String& separator, std::vector<String>& out) const
{
	// Pieces go straight into out, into the Strings it holds already (their blocks are reused)
	// and then behind them, unless out holds this String or the separator: then they are built
	// apart and swapped in.
	const auto holds = [&out](const String* item) {
		return !out.empty() && Inside(reinterpret_cast<const char*>(item), reinterpret_cast<const char*>(out.data()),
									  static_cast<GSSize>(out.size() * sizeof(String)));
	};
	std::vector<String> apart;
	std::vector<String>& pieces = holds(this) || holds(&separator) ? apart : out;
	std::size_t made = 0;
	const auto put = [&pieces, &made](const char* from, GSSize bytes) {
		if (made == pieces.size())
			pieces.emplace_back();
		pieces[made].SetBytes(from, bytes);
		++made;
	};
	const char* text = CStr();
	const char* end = text + Bytes();
	if (separator.IsEmpty()) {
		put(text, end - text);
	} else {
		const char* needle = separator.CStr();
		const GSSize needleBytes = separator.Bytes();
		const char* start = text;
		for (const char* p; (p = FindBytes(text, start, end, needle, needleBytes)) != nullptr;) {
			put(start, p - start);
			start = p + needleBytes;
		}
		put(start, end - start);
	}
	pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(made), pieces.end());
	if (&pieces == &apart)
		out.swap(apart);
}

// ---- Conversions ----

GS::UniString String::ToUniString() const
{
	return GS::UniString(CStr(), CHDefaultCode);
}

void String::CopyTo(GS::UniString& out, Int32 count) const
{
	out = GS::UniString(CStr(), static_cast<USize>(PrefixBytes(CStr(), Count(count))), CHDefaultCode);
}

void String::CopyToUnicode(UniChar* buffer, Int32 bytes) const
{
	if (buffer == nullptr || bytes <= 1)
		return;
	buffer[CopyToUnits(buffer, bytes / 2 - 1)] = 0;
}

Int32 String::CopyToUnits(UniChar* field, Int32 units) const
{
	if (field == nullptr || units <= 0)
		return 0;
	Int32 written = 0;
	// The conversion puts whole characters only: a pair that does not fit is left out.
	if (!IsEmpty())
		written = CHANSI2Unicode(block_, static_cast<Int32>(Bytes()), field, units, CHDefaultCode);
	if (written < 0)
		written = 0;
	if (written < units)
		field[written] = 0;
	return written;
}

void String::CopyTo(char* buffer, Int32 size) const
{
	if (buffer == nullptr || size == 0 || size < -1)
		return;
	const char* text = CStr();
	GSSize bytes = 0;
	if (size == -1) {
		bytes = Bytes();
	} else {
		const GSSize room = size - 1;
		for (GSSize n = CharBytes(text); n > 0 && bytes + n <= room; n = CharBytes(text + bytes))
			bytes += n;
	}
	std::memcpy(buffer, text, static_cast<std::size_t>(bytes));
	buffer[bytes] = 0;
}

IO::Name String::ToName() const
{
	// A text that is no text of its character set (bytes that are no UTF-8) has no name: read
	// as Unicode, caf\xE9 and caf\xE8 would both name one file. The empty name is refused by
	// every file operation.
	const GS::UniString text = ToUniString();
	if (text.ToCStr(CHDefaultCode) != std::string(CStr()))
		return IO::Name();
	return IO::Name(text);
}

double String::GetTextLineLength(const TextBearingElement& element, Int16 flag) const
{
	if (IsEmpty())
		return 0.0;
	TextLineLengthRecord record;
	std::memset(&record, 0, sizeof record);
	record.flag = flag;
	record.flagByte = static_cast<char>(flag);
	record.fontIndex = element.GetTextFontIndex();
	record.style = element.GetTextStyleBits();
	record.measure1 = element.GetTextSlant();
	record.measure2 = element.GetTextSize();
	record.text = CStr();
	double length = 0.0;
	if (HostApi::Environment(FourCharCode("GTLL"), &record, &length) != NoError)
		return 0.0;
	return length;
}

}  // namespace morvanix
