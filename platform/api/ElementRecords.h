// The host's element head (the first 112 bytes of every element record), the neighbour record
// by which the host names an element (or a node of it) in other records, the identity entries of
// 'GIDH', the element notification a handler receives, and the 16-byte toolbox record ('GTBX',
// 'STBX', CatchNewElements).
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

struct ElementNeigRecord {
	Int32 neigID;  // the host's neighbour kind
	Int32 hostField;
	UInt8 guid[16];
	Int16 subIndex;  // the node within the element
	Int16 hostField2;
	UInt32 neigData;
};
static_assert(offsetof(ElementNeigRecord, neigID) == 0, "");
static_assert(offsetof(ElementNeigRecord, guid) == 8, "");
static_assert(offsetof(ElementNeigRecord, subIndex) == 24, "");
static_assert(offsetof(ElementNeigRecord, neigData) == 28, "");
static_assert(sizeof(ElementNeigRecord) == 32, "");

// One answer entry of the database call 'GIDH' (a handle of GUIDs in, a handle of these out, one
// per GUID in order): the element's type byte, its variation word and its index; all 0 for a GUID
// the database does not hold.
struct ElementIdsRecord {
	UInt8 typeID;
	UInt8 hostFields[3];
	UInt32 variation;
	Int32 index;
};
static_assert(offsetof(ElementIdsRecord, variation) == 4, "");
static_assert(offsetof(ElementIdsRecord, index) == 8, "");
static_assert(sizeof(ElementIdsRecord) == 12, "");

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
