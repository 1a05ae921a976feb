// The panels of a curtain wall (memo-part bit 0x02000000) as a list of CurtainWallPanel wrappers.
#pragma once

#include "framework/elements/curtainwall/CurtainWallPanel.h"
#include "framework/elements/curtainwall/CurtainWallPartMemo.h"

namespace morvanix {

class PanelList : public PartList<CurtainWallPanel> {};

class PanelMemo : public CurtainWallPartMemo<CurtainWallPanel, PanelList, 0x02000000u, 63, 64> {
public:
	using PanelList = morvanix::PanelList;
};

}  // namespace morvanix
