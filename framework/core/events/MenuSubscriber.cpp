/*
 * Registers one menu with the host, installs its handler and turns a choice into an event for the
 * add-on's callback entry. Each menu subscriber lists the same event spec, so a choice can reach
 * subscribers of other menus; Dispatch tells them apart by id.
 */
#include "framework/core/events/MenuSubscriber.h"

#include "framework/core/addonbase/Addon.h"
#include "framework/core/events/MenuEvent.h"
#include "platform/api/HostApi.h"
#include "platform/api/MenuRecords.h"

namespace morvanix {

MenuSubscriber::MenuSubscriber(UInt16 menuId, UInt16 promptId, Int32 position, Int32 flags)
	: menuId(menuId), promptId(promptId), position(position), flags(flags)
{
}

void MenuSubscriber::GetEventSpecs(EventSpecList& specs) const
{
	specs.push_back(EventSpec(HostEvent::Class, MenuEvent::Code));
}

bool MenuSubscriber::Dispatch(Event& event)
{
	auto* menu = dynamic_cast<MenuEvent*>(&event);
	// The cast brings the stored id into the event's signed range: 40000 becomes -25536. Without
	// it, ids above 32767 would never match.
	return menu != nullptr && menu->GetMenuId() == static_cast<Int16>(menuId) && Handle(*menu);
}

bool MenuSubscriber::RegisterInterface()
{
	return HostApi::RegisterMenu(static_cast<Int16>(menuId), static_cast<Int16>(promptId), position, flags) ==
		   NoError;
}

bool MenuSubscriber::Initialize()
{
	return HostApi::InstallMenuHandler(static_cast<Int16>(menuId), &MenuSubscriber::MenuHandler) == NoError;
}

GSErrCode MenuSubscriber::MenuHandler(const MenuParamsRecord* params)
{
	Addon* addon = Addon::GetGlobal();
	if (addon == nullptr || params == nullptr)
		return NoError;
	MenuEvent event(params->menuId, params->itemIndex);
	addon->EnterCallback(event);
	return NoError;
}

}  // namespace morvanix
