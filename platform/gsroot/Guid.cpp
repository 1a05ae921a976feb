/*
 * Converts 128-bit identifiers between their four fields and their hyphenated hex text, and makes
 * random ones. Sixteen bytes in text order are the common middle form: printing, hashing and
 * ordering start from ToBytes, while parsing and generation end in FromBytes, so no result depends
 * on the machine's byte order. One generator serves the whole process, so reseeding it changes
 * what every later Generate gives.
 */
#include "platform/gsroot/Guid.h"

#include <cstring>
#include <random>

namespace GS {

const Guid NULLGuid;

namespace {

std::mt19937_64& Generator()
{
	// Made at the first call, so a static object that generates a guid during start-up finds it
	// ready.
	static std::mt19937_64 generator{std::random_device{}()};
	return generator;
}

int HexValue(char c)
{
	if (c >= '0' && c <= '9')
		return c - '0';
	if (c >= 'A' && c <= 'F')
		return c - 'A' + 10;
	if (c >= 'a' && c <= 'f')
		return c - 'a' + 10;
	return -1;
}

// The 16 bytes in text order.
void ToBytes(const Guid& guid, UInt8 (&bytes)[16])
{
	for (int i = 0; i < 4; ++i)
		bytes[i] = static_cast<UInt8>(guid.data1 >> (24 - 8 * i));
	bytes[4] = static_cast<UInt8>(guid.data2 >> 8);
	bytes[5] = static_cast<UInt8>(guid.data2);
	bytes[6] = static_cast<UInt8>(guid.data3 >> 8);
	bytes[7] = static_cast<UInt8>(guid.data3);
	std::memcpy(bytes + 8, guid.data4, 8);
}

// The inverse of ToBytes: bytes 01 02 03 04 become data1 0x01020304 on any machine.
void FromBytes(const UInt8 (&bytes)[16], Guid& guid)
{
	guid.data1 = (UInt32(bytes[0]) << 24) | (UInt32(bytes[1]) << 16) | (UInt32(bytes[2]) << 8) | bytes[3];
	guid.data2 = static_cast<UInt16>((bytes[4] << 8) | bytes[5]);
	guid.data3 = static_cast<UInt16>((bytes[6] << 8) | bytes[7]);
	std::memcpy(guid.data4, bytes + 8, 8);
}

// Positions in the 36-character text, without braces: eight digits fill 0 to 7, a hyphen takes 8,
// four digits fill 9 to 12, and so on.
bool IsHyphenAt(std::size_t index)
{
	return index == 8 || index == 13 || index == 18 || index == 23;
}

}  // namespace

Guid::Guid(UInt32 d1, UInt16 d2, UInt16 d3, const UInt8 (&d4)[8]) : data1(d1), data2(d2), data3(d3)
{
	std::memcpy(data4, d4, 8);
}

Guid::Guid(const char* text)
{
	ConvertFromString(text);
}

void Guid::Generate()
{
	UInt8 bytes[16];
	const UInt64 high = Generator()();
	const UInt64 low = Generator()();
	for (int i = 0; i < 8; ++i) {
		bytes[i] = static_cast<UInt8>(high >> (8 * i));
		bytes[8 + i] = static_cast<UInt8>(low >> (8 * i));
	}
	// Byte 6 is the high byte of data3, so the third text group starts with 4; byte 8 opens the
	// fourth group, which starts with 8, 9, A or B.
	bytes[6] = static_cast<UInt8>((bytes[6] & 0x0F) | 0x40);  // version 4
	bytes[8] = static_cast<UInt8>((bytes[8] & 0x3F) | 0x80);  // variant 1
	FromBytes(bytes, *this);
}

Guid Guid::Create()
{
	Guid guid;
	guid.Generate();
	return guid;
}

char* Guid::ConvertToString(char* buffer) const
{
	if (buffer == nullptr)
		return buffer;
	static const char digits[] = "0123456789ABCDEF";
	UInt8 bytes[16];
	ToBytes(*this, bytes);
	std::size_t out = 0;
	for (int i = 0; i < 16; ++i) {
		// The test is on the output position, before a byte's two digits: after four bytes out is
		// 8, so the hyphen goes there and the digits go on at 9.
		if (IsHyphenAt(out))
			buffer[out++] = '-';
		buffer[out++] = digits[bytes[i] >> 4];
		buffer[out++] = digits[bytes[i] & 0x0F];
	}
	buffer[out] = 0;
	return buffer;
}

GS::UniString Guid::ToUniString() const
{
	char buffer[TextLength + 1];
	return GS::UniString(ConvertToString(buffer));
}

GSErrCode Guid::ConvertFromString(const char* text)
{
	if (text == nullptr)
		return GuidErrBadText;
	const std::size_t length = std::strlen(text);
	const bool braced = length == TextLength + 2 && text[0] == '{' && text[length - 1] == '}';
	if (length != TextLength && !braced)
		return GuidErrBadText;
	const char* body = braced ? text + 1 : text;
	UInt8 bytes[16];
	std::size_t byte = 0;
	// Each digit group has an even length, so a pair never straddles a hyphen, and the loop ends
	// with all 16 bytes filled.
	for (std::size_t i = 0; i < TextLength;) {
		if (IsHyphenAt(i)) {
			if (body[i] != '-')
				return GuidErrBadText;
			++i;
			continue;
		}
		const int high = HexValue(body[i]);
		const int low = HexValue(body[i + 1]);
		if (high < 0 || low < 0)
			return GuidErrBadText;
		bytes[byte++] = static_cast<UInt8>((high << 4) | low);
		i += 2;
	}
	// Reached only when the whole text has parsed; the local bytes are what keeps a failed parse
	// from changing the guid.
	FromBytes(bytes, *this);
	return NoError;
}

bool Guid::IsNull() const
{
	return *this == NULLGuid;
}

UInt32 Guid::GetHashValue() const
{
	UInt8 bytes[16];
	ToBytes(*this, bytes);
	UInt32 hash = 2166136261u;  // FNV-1a
	for (UInt8 b : bytes)
		hash = (hash ^ b) * 16777619u;
	return hash;
}

bool Guid::operator==(const Guid& other) const
{
	return data1 == other.data1 && data2 == other.data2 && data3 == other.data3 &&
		   std::memcmp(data4, other.data4, 8) == 0;
}

bool Guid::operator<(const Guid& other) const
{
	// Comparing in text order makes guids sort just as their upper-case texts do.
	UInt8 a[16], b[16];
	ToBytes(*this, a);
	ToBytes(other, b);
	return std::memcmp(a, b, 16) < 0;
}

namespace GuidTest {

void SeedGenerator(UInt64 seed)
{
	Generator().seed(seed);
}

void ReseedRandomly()
{
	Generator().seed(std::random_device{}());
}

}  // namespace GuidTest

}  // namespace GS
