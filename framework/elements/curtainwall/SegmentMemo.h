// The segments of a curtain wall (memo-part bit 0x00800000) as a list of CurtainWallSegment wrappers.
#pragma once

#include "framework/elements/curtainwall/CurtainWallSegment.h"
#include "framework/elements/curtainwall/CurtainWallPartMemo.h"

namespace morvanix {

class SegmentList : public PartList<CurtainWallSegment> {};

class SegmentMemo : public CurtainWallPartMemo<CurtainWallSegment, SegmentList, 0x00800000u, 59, 60> {
public:
	using SegmentList = morvanix::SegmentList;
};

}  // namespace morvanix
