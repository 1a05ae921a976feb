// The host's character functions over its character sets.
//
// Character sets by number (GSCharCode): 0, 2 and 99 are UTF-8 (the host's multi-byte set), 100
// is UTF-16 in host byte order; 11-16, 21, 22 and 31-35 are Windows code pages (1252, 1250, 1257,
// 1251, 1253, 1254, 1255, 1256, 874, 932, 950, 936, 949) converted through iconv. The sets from 200
// up are the other encodings an XML declaration may name, each its own set (ISO-8859-N is 200 + N),
// converted through iconv too. Any other number is treated as UTF-8.
#pragma once

#include "platform/gsroot/GSTypes.h"

typedef Int32 GSCharCode;

constexpr GSCharCode CHDefaultCode = 0;
constexpr GSCharCode CHSystemCode = 2;
constexpr GSCharCode CHUTF8Code = 99;
constexpr GSCharCode CHUTF16Code = 100;
constexpr GSCharCode CHISO8859Code = 200;  // + N for ISO-8859-N (1-11, 13-16)
constexpr GSCharCode CHTIS620Code = 230;
constexpr GSCharCode CHISO2022JPCode = 231;  // 7-bit and stateful: measured a byte at a time
constexpr GSCharCode CHEUCJPCode = 232;
constexpr GSCharCode CHShiftJISCode = 233;
constexpr GSCharCode CHBig5Code = 234;
constexpr GSCharCode CHBig5HKSCSCode = 235;
constexpr GSCharCode CHGB2312Code = 236;  // EUC-CN
constexpr GSCharCode CHISO2022KRCode = 237;  // 7-bit and stateful: measured a byte at a time

// Case types of CHCompareTexts.
constexpr Int32 CHCaseSensitive = 1;    // byte order of the texts (unsigned bytes)
constexpr Int32 CHCaseInsensitive = 2;  // byte order after lower-casing each character

// Bytes of the character at text: 0 at the terminator (and for a null pointer). UTF-8: the length
// of a valid sequence, 0 where no valid character starts. Single-byte pages: 1. Multi-byte pages:
// 2 for a lead byte followed by a trail byte (EUC-JP: 3 after 0x8F), else 1.
Int32 CHCharBytes(const char* text, GSCharCode charCode = CHDefaultCode);

// The character after the one at text; an invalid byte is stepped over as one byte. Never steps
// over the terminator: at the terminator (or null) it answers text itself.
const char* CHGetNextCharPtr(const char* text, GSCharCode charCode = CHDefaultCode);
char* CHGetNextCharPtr(char* text, GSCharCode charCode = CHDefaultCode);

// The last character of a terminated text (the one CHGetNextCharPtr walking from the start
// reaches last); the text itself when it is empty. As CHCharBytes answers 0 for an invalid byte,
// the end of a text is CHGetNextCharPtr of this pointer.
const char* CHGetLastCharPtr(const char* text, GSCharCode charCode = CHDefaultCode);
char* CHGetLastCharPtr(char* text, GSCharCode charCode = CHDefaultCode);

// True when the character at text is a letter or a digit (ASCII, and the letters of the Latin,
// Greek, Cyrillic, Armenian, Hebrew, Arabic and CJK scripts).
bool CHisAlnum(const char* text, GSCharCode charCode = CHDefaultCode);
bool CHisAlnum(char c);

// Convert a terminated text in place. A character whose other case takes a different number of
// bytes is left as it is.
void CHtoUpper(char* text, GSCharCode charCode = CHDefaultCode);
void CHtoLower(char* text, GSCharCode charCode = CHDefaultCode);

// Compares two texts: -1, 0 or 1. Lengths are byte counts (-1: up to the terminator). A text that
// is a prefix of the other is the lesser.
Int32 CHCompareTexts(const char* a, Int32 lengthA, const char* b, Int32 lengthB, Int32 caseType,
					 GSCharCode charCode = CHDefaultCode);
Int32 CHCompareTexts(const char* a, const char* b, Int32 caseType, GSCharCode charCode = CHDefaultCode);

// Converts sourceBytes bytes (-1: up to the terminator) of text in charCode to UTF-16.
// With a null destination: answers the UTF-16 units the whole conversion needs (no terminator).
// Otherwise writes whole characters into at most destUnits units, then a terminating 0 when a unit
// is left, and answers the units written (without the terminator). Invalid or unmappable bytes
// become U+FFFD; the conversion never stops early. Answers -1 for a null source.
Int32 CHANSI2Unicode(const char* source, Int32 sourceBytes, UniChar* dest, Int32 destUnits,
					 GSCharCode charCode = CHDefaultCode);

// Converts sourceUnits UTF-16 units (-1: up to a 0 unit) to charCode, with the same contract as
// CHANSI2Unicode in bytes. A character that charCode cannot show (a lone surrogate too) becomes the
// replacement character (U+FFFD in UTF-8, "?" on code pages) when replaceUnmappable is set, and is
// left out otherwise.
Int32 CHUnicode2ANSI(const UniChar* source, Int32 sourceUnits, char* dest, Int32 destBytes,
					 GSCharCode charCode = CHDefaultCode, bool replaceUnmappable = true);
