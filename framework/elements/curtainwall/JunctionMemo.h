// The junctions of a curtain wall (memo-part bit 0x04000000) as a list of CurtainWallJunction wrappers.
#pragma once

#include "framework/elements/curtainwall/CurtainWallJunction.h"
#include "framework/elements/curtainwall/CurtainWallPartMemo.h"

namespace morvanix {

class JunctionList : public PartList<CurtainWallJunction> {};

class JunctionMemo : public CurtainWallPartMemo<CurtainWallJunction, JunctionList, 0x04000000u, 65, 66> {
public:
	using JunctionList = morvanix::JunctionList;
};

}  // namespace morvanix
