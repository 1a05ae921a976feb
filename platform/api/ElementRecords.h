// The host's element head (the first 112 bytes of every element record) and the full 2832-byte
// element record, the neighbour record by which the host names an element (or a node of it) in
// other records, the identity entries of 'GIDH', the element notification a handler receives, the
// add-on data block, the selection and storey records, and the 16-byte toolbox record ('GTBX',
// 'STBX', CatchNewElements, 'SETD').
#pragma once

#include "platform/gsroot/GSTypes.h"

#include <cstddef>

struct ElementHeadRecord {
	Int32 typeID;      // the element type byte, widened
	UInt32 variation;  // the variation code word
	Int32 index;       // in its database; 0 unknown
	Int32 hostField;
	UInt8 guid[16];    // GS::Guid's bytes
	Int64 stamp;       // modification stamp
	UInt8 groupGuid[16];   // all zero outside a group
	UInt8 secondGuid[16];
	Int16 storey;      // floor index
	Int16 layer;       // layer attribute index
	UInt8 memoFlag;    // the record comes with memo data
	UInt8 drawOrder;
	UInt8 hostField78[2];
	UInt16 lockOwner;  // 0 not locked, else the locking user
	UInt16 headerWord;
	char hostFields[28];
};
static_assert(offsetof(ElementHeadRecord, typeID) == 0, "");
static_assert(offsetof(ElementHeadRecord, variation) == 4, "");
static_assert(offsetof(ElementHeadRecord, index) == 8, "");
static_assert(offsetof(ElementHeadRecord, guid) == 16, "");
static_assert(offsetof(ElementHeadRecord, stamp) == 32, "");
static_assert(offsetof(ElementHeadRecord, groupGuid) == 40, "");
static_assert(offsetof(ElementHeadRecord, secondGuid) == 56, "");
static_assert(offsetof(ElementHeadRecord, storey) == 72, "");
static_assert(offsetof(ElementHeadRecord, layer) == 74, "");
static_assert(offsetof(ElementHeadRecord, memoFlag) == 76, "");
static_assert(offsetof(ElementHeadRecord, drawOrder) == 77, "");
static_assert(offsetof(ElementHeadRecord, lockOwner) == 80, "");
static_assert(offsetof(ElementHeadRecord, headerWord) == 82, "");
static_assert(sizeof(ElementHeadRecord) == 112, "");

// The full element record of every type: the head, then the type's own fields. Read and written
// whole; the types' views below name the fields the system uses.
struct ElementRecord {
	static constexpr std::size_t Size = 2832;
	ElementHeadRecord head;
	UInt8 body[Size - sizeof(ElementHeadRecord)];
};
static_assert(sizeof(ElementRecord) == 2832, "");

// A group (type 28): its name and two values.
struct GroupElementRecord {
	ElementHeadRecord head;
	char name[32];
	Int32 valueA;
	Int32 valueB;
};
static_assert(offsetof(GroupElementRecord, name) == 112, "");
static_assert(offsetof(GroupElementRecord, valueA) == 144, "");
static_assert(sizeof(GroupElementRecord) <= sizeof(ElementRecord), "");

// The element that stands for a model element in an interior elevation or 3D document (type 29):
// the proxied element's type byte and GUID.
struct ProxyElementRecord {
	ElementHeadRecord head;
	UInt8 targetType;
	UInt8 hostFields[7];
	UInt8 targetGuid[16];
};
static_assert(offsetof(ProxyElementRecord, targetType) == 112, "");
static_assert(offsetof(ProxyElementRecord, targetGuid) == 120, "");
static_assert(sizeof(ProxyElementRecord) <= sizeof(ElementRecord), "");

// The add-on data block of an element (get and set user data): version, platform sign, the
// caller's flags, then the data's handle. The handle has grown to 64 bits and moved from byte 12.
struct ElementUserDataRecord {
	Int16 dataVersion;
	Int16 platformSign;
	UInt32 flags;
	UInt32 zero;
	UInt32 pad;
	GSHandle dataHandle;
};
static_assert(offsetof(ElementUserDataRecord, platformSign) == 2, "");
static_assert(offsetof(ElementUserDataRecord, flags) == 4, "");
static_assert(offsetof(ElementUserDataRecord, dataHandle) == 8 + 2 * sizeof(UInt32), "");
static_assert(sizeof(ElementUserDataRecord) == 24, "");

// What the get-selection call reports beside the neighbour records: the kind of selection, the
// count, the marquee box and the marquee region's coordinates (a handle the caller frees). 88 bytes
// with 32-bit handles.
struct SelectionInfoRecord {
	Int32 kind;
	Int32 count;
	Int32 hostWords[2];
	double box[6];
	Int32 hostWords2[2];
	GSHandle region;
	char hostFields[12];
};
static_assert(offsetof(SelectionInfoRecord, count) == 4, "");
static_assert(offsetof(SelectionInfoRecord, region) == 72, "");
static_assert(sizeof(SelectionInfoRecord) == (sizeof(void*) == 4 ? 88 : 96), "");

// Environment 'GSTO' (record, no second argument): the storeys. The handle holds one 64-byte entry
// per storey and one more whose level is the top of the last. 120 bytes with 32-bit handles.
struct StoreyInfoRecord {
	Int16 firstStorey;
	Int16 lastStorey;
	Int16 currentStorey;
	Int16 hostField;
	GSHandle entries;
	char hostFields[108];
};
static_assert(offsetof(StoreyInfoRecord, currentStorey) == 4, "");
static_assert(offsetof(StoreyInfoRecord, entries) == 8, "");
static_assert(sizeof(StoreyInfoRecord) == (sizeof(void*) == 4 ? 120 : 128), "");

// Environment 'CSTO' (record, no second argument): makes a storey current. 72 bytes.
struct StoreyChangeRecord {
	Int32 kind;  // 0: go to the storey of the index
	Int16 index;
	UInt8 hostField;
	UInt8 keepView;  // the negation of the caller's option
	char hostFields[64];
};
static_assert(offsetof(StoreyChangeRecord, index) == 4, "");
static_assert(offsetof(StoreyChangeRecord, keepView) == 7, "");
static_assert(sizeof(StoreyChangeRecord) == 72, "");

struct StoreyEntryRecord {
	Int16 index;
	Int16 number;
	UInt32 marked;  // the host marks the storey
	double level;
	char name[48];  // terminated text
};
static_assert(offsetof(StoreyEntryRecord, number) == 2, "");
static_assert(offsetof(StoreyEntryRecord, marked) == 4, "");
static_assert(offsetof(StoreyEntryRecord, level) == 8, "");
static_assert(offsetof(StoreyEntryRecord, name) == 16, "");
static_assert(sizeof(StoreyEntryRecord) == 64, "");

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
