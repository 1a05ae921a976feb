// Three ids and four flags that the object wrapper keeps, with their conversions to and from two
// of the host's small id records.
#pragma once

#include "platform/api/QuantityRecords.h"
#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class ApiRecord {
public:
	// id1 and id2 from the ids; id3 and its flag 0; flag1 set; flag2 and flag3 both flag.
	ApiRecord(UInt16 firstId, UInt16 secondId, bool flag);
	ApiRecord(const ApiRecord& other) = default;
	ApiRecord& operator=(const ApiRecord& other) = default;

	// Flags 1-3 from bytes 0-2 and id1, id2 from the 8-byte record; id3 and its flag from the 4-byte
	// one. Every flag becomes 0 or 1.
	void SetFromHost(const HostFlagIdsRecord& flagIds, const HostFlaggedIdRecord& flaggedId);
	// The 8-byte record cleared, then flags 1-3 and id1, id2 written.
	void GetHostRecord(HostFlagIdsRecord& flagIds) const;
	// The 4-byte record cleared, then id3 written; its flag is not written back (byte 2 stays 0).
	void GetHostId(HostFlaggedIdRecord& flaggedId) const;

	UInt16 id1;
	UInt16 id2;
	UInt16 id3;
	UInt8 id3Flag;
	UInt8 flag1;
	UInt8 flag2;
	UInt8 flag3;
};

}  // namespace morvanix
