/*
 * Carries ids and flags between this record and two host records. SetFromHost reads both at once,
 * while writing is split, so filling both host records takes GetHostRecord and GetHostId.
 */
#include "framework/model/elements/ApiRecord.h"

#include <cstring>

namespace morvanix {

namespace {

// Any non-zero byte counts as set, so 4 becomes 1.
UInt8 AsFlag(UInt8 byte)
{
	return byte != 0 ? 1 : 0;
}

}  // namespace

ApiRecord::ApiRecord(UInt16 firstId, UInt16 secondId, bool flag)
	: id1(firstId), id2(secondId), id3(0), id3Flag(0), flag1(1), flag2(AsFlag(flag)), flag3(AsFlag(flag))
{
}

void ApiRecord::SetFromHost(const HostFlagIdsRecord& flagIds, const HostFlaggedIdRecord& flaggedId)
{
	flag1 = AsFlag(flagIds.flags[0]);
	flag2 = AsFlag(flagIds.flags[1]);
	flag3 = AsFlag(flagIds.flags[2]);
	id1 = flagIds.id1;
	id2 = flagIds.id2;
	id3 = flaggedId.id;
	id3Flag = AsFlag(flaggedId.flag);
}

void ApiRecord::GetHostRecord(HostFlagIdsRecord& flagIds) const
{
	// Cleared first so that bytes not assigned below are 0 instead of leftovers.
	std::memset(&flagIds, 0, sizeof flagIds);
	flagIds.flags[0] = flag1;
	flagIds.flags[1] = flag2;
	flagIds.flags[2] = flag3;
	flagIds.id1 = id1;
	flagIds.id2 = id2;
}

void ApiRecord::GetHostId(HostFlaggedIdRecord& flaggedId) const
{
	std::memset(&flaggedId, 0, sizeof flaggedId);
	flaggedId.id = id3;
}

}  // namespace morvanix
