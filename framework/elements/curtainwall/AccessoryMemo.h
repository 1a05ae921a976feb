// The accessories of a curtain wall (memo-part bit 0x08000000) as a list of CurtainWallAccessory wrappers.
#pragma once

#include "framework/elements/curtainwall/CurtainWallAccessory.h"
#include "framework/elements/curtainwall/CurtainWallPartMemo.h"

namespace morvanix {

class AccessoryList : public PartList<CurtainWallAccessory> {};

class AccessoryMemo : public CurtainWallPartMemo<CurtainWallAccessory, AccessoryList, 0x08000000u, 67, 68> {
public:
	using AccessoryList = morvanix::AccessoryList;
};

}  // namespace morvanix
