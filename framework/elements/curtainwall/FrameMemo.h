// The frames of a curtain wall (memo-part bit 0x01000000) as a list of CurtainWallFrame wrappers.
#pragma once

#include "framework/elements/curtainwall/CurtainWallFrame.h"
#include "framework/elements/curtainwall/CurtainWallPartMemo.h"

namespace morvanix {

class FrameList : public PartList<CurtainWallFrame> {};

class FrameMemo : public CurtainWallPartMemo<CurtainWallFrame, FrameList, 0x01000000u, 61, 62> {
public:
	using FrameList = morvanix::FrameList;
};

}  // namespace morvanix
