#include "framework/core/xml/XMLEncodingTable.h"

#include "framework/core/text/String.h"
#include "platform/gsroot/CH.h"

#include <cstring>

namespace morvanix {

namespace {

struct EncodingName {
	const char* name;  // lower case, so that a lower-cased name can meet every row
	Int32 number;
};

// Each name is read as its own encoding: an ISO name is not the Windows page of its script (their
// letters and C1 controls differ), EUC-JP is not Shift-JIS, Big5-HKSCS is not page 950.
const EncodingName Names[] = {
	{"utf-8", CHUTF8Code},
	{"utf-16", CHUTF16Code},
	{"iso-8859-1", CHISO8859Code + 1}, {"iso-8859-9", CHISO8859Code + 9}, {"iso-8859-14", CHISO8859Code + 14},
	{"iso-8859-15", CHISO8859Code + 15}, {"windows-1252", 11}, {"cp-1252", 11},
	{"iso-8859-2", CHISO8859Code + 2}, {"windows-1250", 12}, {"cp-1250", 12},
	{"iso-8859-4", CHISO8859Code + 4}, {"iso-8859-10", CHISO8859Code + 10}, {"iso-8859-13", CHISO8859Code + 13},
	{"iso-8859-16", CHISO8859Code + 16}, {"windows-1257", 13},
	{"iso-8859-5", CHISO8859Code + 5}, {"windows-1251", 14},
	{"iso-8859-7", CHISO8859Code + 7}, {"windows-1253", 15},
	{"iso-8859-3", CHISO8859Code + 3}, {"windows-1254", 16},
	{"iso-8859-8", CHISO8859Code + 8}, {"windows-1255", 21},
	{"iso-8859-6", CHISO8859Code + 6}, {"windows-1256", 22},
	{"iso-8859-11", CHISO8859Code + 11}, {"windows-874", 31}, {"tis-620", CHTIS620Code},
	{"iso-2022-jp", CHISO2022JPCode}, {"euc-jp", CHEUCJPCode}, {"shift-jis", CHShiftJISCode}, {"windows-932", 32},
	{"windows-950", 33}, {"big5", CHBig5Code}, {"big5-hkscs", CHBig5HKSCSCode},
	{"windows-936", 34}, {"gb2312", CHGB2312Code}, {"cn-euc", CHGB2312Code},
	{"iso-2022-kr", CHISO2022KRCode}, {"windows-949", 35},
};

struct Converter {
	Int32 number;
	const char* name;
	bool byteWise;
};

// Page 1255 is no byte-wise set: its converter joins a letter and the marks after it into one
// character.
const Converter Converters[] = {
	{11, "CP1252", true}, {12, "CP1250", true}, {13, "CP1257", true}, {14, "CP1251", true},
	{15, "CP1253", true}, {16, "CP1254", true}, {21, "CP1255", false}, {22, "CP1256", true},
	{31, "CP874", true}, {32, "CP932", false}, {33, "CP950", false}, {34, "CP936", false},
	{35, "CP949", false}, {CHISO8859Code + 1, "ISO-8859-1", true}, {CHISO8859Code + 2, "ISO-8859-2", true},
	{CHISO8859Code + 3, "ISO-8859-3", true}, {CHISO8859Code + 4, "ISO-8859-4", true},
	{CHISO8859Code + 5, "ISO-8859-5", true}, {CHISO8859Code + 6, "ISO-8859-6", true},
	{CHISO8859Code + 7, "ISO-8859-7", true}, {CHISO8859Code + 8, "ISO-8859-8", true},
	{CHISO8859Code + 9, "ISO-8859-9", true}, {CHISO8859Code + 10, "ISO-8859-10", true},
	{CHISO8859Code + 11, "ISO-8859-11", true}, {CHISO8859Code + 13, "ISO-8859-13", true},
	{CHISO8859Code + 14, "ISO-8859-14", true}, {CHISO8859Code + 15, "ISO-8859-15", true},
	{CHISO8859Code + 16, "ISO-8859-16", true}, {CHTIS620Code, "TIS-620", true},
	{CHISO2022JPCode, "ISO-2022-JP", false}, {CHEUCJPCode, "EUC-JP", false}, {CHShiftJISCode, "SHIFT_JIS", false},
	{CHBig5Code, "BIG5", false}, {CHBig5HKSCSCode, "BIG5-HKSCS", false}, {CHGB2312Code, "EUC-CN", false},
	{CHISO2022KRCode, "ISO-2022-KR", false},
};

const Converter* ConverterOf(Int32 number)
{
	for (const Converter& converter : Converters) {
		if (converter.number == number)
			return &converter;
	}
	return nullptr;
}

// Encoding names are ASCII; a byte outside it matches no row anyway.
char Lower(char c)
{
	return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualLowered(const char* name, const char* row)
{
	for (; *name != 0 && *row != 0; ++name, ++row) {
		if (Lower(*name) != *row)
			return false;
	}
	return *name == 0 && *row == 0;
}

} // namespace

Int32 XMLEncodingTable::Find(const char* name)
{
	if (name == nullptr)
		return 0;
	for (const EncodingName& row : Names) {
		if (EqualLowered(name, row.name))
			return row.number;
	}
	return 0;
}

Int32 XMLEncodingTable::Find(const String& name)
{
	return Find(name.CStr());
}

const char* XMLEncodingTable::ConverterName(Int32 number)
{
	const Converter* converter = ConverterOf(number);
	return converter != nullptr ? converter->name : nullptr;
}

bool XMLEncodingTable::IsByteWise(Int32 number)
{
	const Converter* converter = ConverterOf(number);
	return converter != nullptr && converter->byteWise;
}

} // namespace morvanix
