// The host's element head (the first 112 bytes of every element record), the element notification
// a handler receives, and the 16-byte toolbox record ('GTBX', 'STBX', CatchNewElements).
#pragma once

#include "platform/gsroot/GSTypes.h"

#include <cstddef>

struct ElementHeadRecord {
	Int32 typeID;      // the element type byte, widened
	UInt32 variation;  // the variation code word
	Int32 index;       // in its database; 0 unknown
	Int32 hostField;
	UInt8 guid[16];    // GS::Guid's bytes
	char hostFields[80];
};
static_assert(offsetof(ElementHeadRecord, typeID) == 0, "");
static_assert(offsetof(ElementHeadRecord, variation) == 4, "");
static_assert(offsetof(ElementHeadRecord, index) == 8, "");
static_assert(offsetof(ElementHeadRecord, guid) == 16, "");
static_assert(sizeof(ElementHeadRecord) == 112, "");

// What an element handler is given: the notification kind and the element's head.
struct ElementNotifyRecord {
	Int32 kind;  // -1 data begins, -2 data ends, 4 edited, 5 deleted, ...
	Int32 hostField;
	ElementHeadRecord head;
};
static_assert(offsetof(ElementNotifyRecord, head) == 8, "");

struct ToolBoxItemRecord {
	Int32 typeID;
	Int32 variation;
	Int32 hostFields[2];
};
static_assert(offsetof(ToolBoxItemRecord, variation) == 4, "");
static_assert(sizeof(ToolBoxItemRecord) == 16, "");
