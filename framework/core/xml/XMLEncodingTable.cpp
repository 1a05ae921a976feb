#include "framework/core/xml/XMLEncodingTable.h"

#include "framework/core/text/String.h"

#include <cstring>

namespace morvanix {

namespace {

struct EncodingName {
	const char* name;  // lower case, so that a lower-cased name can meet every row
	Int32 number;
};

const EncodingName Names[] = {
	{"utf-8", 99},
	{"utf-16", 100},
	{"iso-8859-1", 11}, {"iso-8859-9", 11}, {"iso-8859-14", 11}, {"iso-8859-15", 11}, {"windows-1252", 11}, {"cp-1252", 11},
	{"iso-8859-2", 12}, {"windows-1250", 12}, {"cp-1250", 12},
	{"iso-8859-4", 13}, {"iso-8859-10", 13}, {"iso-8859-13", 13}, {"iso-8859-16", 13}, {"windows-1257", 13},
	{"iso-8859-5", 14}, {"windows-1251", 14},
	{"iso-8859-7", 15}, {"windows-1253", 15},
	{"iso-8859-3", 16}, {"windows-1254", 16},
	{"iso-8859-8", 21}, {"windows-1255", 21},
	{"iso-8859-6", 22}, {"windows-1256", 22},
	{"iso-8859-11", 31}, {"windows-874", 31}, {"tis-620", 31},
	{"iso-2022-jp", 32}, {"euc-jp", 32}, {"shift-jis", 32}, {"windows-932", 32},
	{"windows-950", 33}, {"big5", 33}, {"big5-hkscs", 33},
	{"windows-936", 34}, {"gb2312", 34}, {"cn-euc", 34},
	{"iso-2022-kr", 35}, {"windows-949", 35},
};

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

} // namespace morvanix
