// The resources an add-on library carries (its resource module): the host finds this table under
// an exported C-linkage symbol and serves the string lists to the add-on.
#pragma once

#include "platform/gsroot/GSTypes.h"

// "ZRES": the table's first word, so a host can tell a table from other bytes.
constexpr UInt32 ResourceTableMagic = 0x5A524553u;
constexpr UInt32 ResourceTableVersion = 1;
constexpr const char* ResourceTableSymbol = "ZelAddonResources";

// One string list: items[0] is item 1; an item the resource file leaves out is the empty text.
struct ResourceStringList {
	Int32 listId;
	UInt32 itemCount;
	const char* const* items;
};

// One typed resource: its type as four characters (not terminated), its id and its bytes.
struct ResourceData {
	char type[4];
	Int32 id;
	UInt32 size;
	const unsigned char* bytes;
};

struct ResourceTable {
	UInt32 magic;
	UInt32 version;
	UInt32 stringListCount;
	const ResourceStringList* stringLists;  // ascending list ids
	UInt32 dataCount;
	const ResourceData* data;
};
