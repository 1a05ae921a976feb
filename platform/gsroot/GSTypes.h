// Fixed-width types and the small vocabulary every host interface uses.
#pragma once

#include <cstddef>
#include <cstdint>

typedef std::int8_t Int8;
typedef std::uint8_t UInt8;
typedef std::int16_t Int16;
typedef std::uint16_t UInt16;
typedef std::int32_t Int32;
typedef std::uint32_t UInt32;
typedef std::int64_t Int64;
typedef std::uint64_t UInt64;

typedef char16_t UniChar;

// Byte sizes of memory blocks; signed so that a negative request is an error, not a huge block.
typedef std::int64_t GSSize;
// Character counts and indices of Unicode strings.
typedef UInt32 USize;
typedef UInt32 UIndex;
constexpr USize MaxUSize = 0xFFFFFFFFu;

// Host error codes are 32-bit; 0 is success.
typedef Int32 GSErrCode;
constexpr GSErrCode NoError = 0;

typedef char* GSPtr;
typedef char** GSHandle;
typedef const char* GSConstPtr;
typedef const char* const* GSConstHandle;

// A four-character code: the first character is the most significant byte ('HOST' is 0x484F5354).
constexpr UInt32 FourCharCode(const char (&code)[5])
{
	return (static_cast<UInt32>(static_cast<unsigned char>(code[0])) << 24) |
		   (static_cast<UInt32>(static_cast<unsigned char>(code[1])) << 16) |
		   (static_cast<UInt32>(static_cast<unsigned char>(code[2])) << 8) |
		   static_cast<UInt32>(static_cast<unsigned char>(code[3]));
}

static_assert(FourCharCode("HOST") == 0x484F5354u, "four-character codes are big-endian in value");
