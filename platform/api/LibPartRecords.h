// The host's library-part record and section header.
//
// HostLibPartRecord (1336 bytes): a part of the loaded library by index (from 1) and type code.
// Names are UTF-16 and ids 8-bit, each terminated within its field. The location, when set, is a
// copy the receiver frees (IO::DeleteLocationCopy).
// HostSectionHeader (12 bytes): one section of a part; the section code is the first word.
#pragma once

#include <cstddef>

#include "platform/gsroot/GSTypes.h"

namespace IO {
class Location;
}

constexpr std::size_t LibPartNameSize = 256;
constexpr std::size_t LibPartIdSize = 128;
constexpr std::size_t LibPartDetailsSize = 3200;
// A section the part lists but holds no content for.
constexpr GSErrCode HostErrMissingSection = static_cast<GSErrCode>(0x810600CDu);

struct HostLibPartRecord {
	Int32 typeID;
	Int32 index;
	char16_t documentName[LibPartNameSize];
	char16_t fileName[LibPartNameSize];
	char ownId[LibPartIdSize];
	char secondId[LibPartIdSize];
	UInt8 fromLink;  // 1 when made from a link alone; the host's records carry 0
	UInt8 flag1;
	UInt8 flag2;
	UInt8 filler1;
	Int32 word;
	Int16 kind;
	Int16 filler2;
	Int32 filler3;
	IO::Location* location;
	Int32 filler4[6];
};

static_assert(offsetof(HostLibPartRecord, index) == 4, "");
static_assert(offsetof(HostLibPartRecord, documentName) == 8, "");
static_assert(offsetof(HostLibPartRecord, fileName) == 520, "");
static_assert(offsetof(HostLibPartRecord, ownId) == 1032, "");
static_assert(offsetof(HostLibPartRecord, secondId) == 1160, "");
static_assert(offsetof(HostLibPartRecord, fromLink) == 1288, "");
static_assert(offsetof(HostLibPartRecord, flag1) == 1289, "");
static_assert(offsetof(HostLibPartRecord, word) == 1292, "");
static_assert(offsetof(HostLibPartRecord, kind) == 1296, "");
static_assert(offsetof(HostLibPartRecord, location) == 1304, "");
static_assert(sizeof(HostLibPartRecord) == 1336, "");

// Environment 'GLIB' (HostLibraryListRecord*): the loaded libraries (folders and container
// files) as a new handle of 64-byte location records, each location a copy the receiver frees, and
// the position of the one the host marks (-1 for none).
struct HostLibraryLocation {
	IO::Location* location;
	Int32 filler[14];
};

static_assert(sizeof(HostLibraryLocation) == 64, "");

struct HostLibraryListRecord {
	Int32 count;
	Int32 marked;
	GSHandle locations;
};

// Automation 'LLIB' (GSHandle of HostLibraryLocation records, null): these become the loaded
// libraries, in order; the host copies the locations, the caller keeps and frees its own.
// Environment 'ALIB' (const IO::Location*): adds one library folder.
// Goodies 'GLUI' (const Int16* code, char text[HostTextSize]): the host's text for the code,
// terminated within the buffer.
constexpr std::size_t HostTextSize = 128;

struct HostSectionHeader {
	UInt32 code;
	Int16 subIdent;
	Int16 filler;
	Int32 length;
};

static_assert(offsetof(HostSectionHeader, code) == 0, "");
static_assert(sizeof(HostSectionHeader) == 12, "");

// GetLibPartDetails (index, HostLibPartDetails*): the part's details; the leading byte is the flag
// the sources read and write, the rest the host's own.
struct HostLibPartDetails {
	UInt8 flag;
	UInt8 hostFields[LibPartDetailsSize - 1];
};

static_assert(sizeof(HostLibPartDetails) == LibPartDetailsSize, "");
