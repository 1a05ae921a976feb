// A menu choice ('HOST', 'MENU'): the menu's string-list id, widened from the host's signed
// 16-bit id, and the item number (from 1).
#pragma once

#include "framework/core/events/HostEvent.h"

namespace morvanix {

class MenuEvent : public HostEvent {
public:
	static constexpr UInt32 Code = FourCharCode("MENU");

	MenuEvent(Int16 menuId, Int32 itemIndex, void* argument = nullptr)
		: HostEvent(Code, 0, argument), menuId(menuId), itemIndex(itemIndex)
	{
	}
	MenuEvent(const MenuEvent& other) = default;
	MenuEvent& operator=(const MenuEvent& other) = default;

	Int32 GetMenuId() const { return menuId; }
	Int32 GetItemIndex() const { return itemIndex; }

private:
	Int32 menuId;
	Int32 itemIndex;
};

}  // namespace morvanix
