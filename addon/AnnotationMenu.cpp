/*
 * Turns a choice in the annotation menu into an event of the add-on's own class: Handle passes it
 * to HandleMenu, which finds the code through ItemCode and returns what Publish answers.
 */
#include "addon/AnnotationMenu.h"

#include "framework/core/addonbase/Addon.h"
#include "framework/core/events/Event.h"
#include "framework/core/events/MenuEvent.h"

namespace zellink {

namespace {

// The event code of items 1 to 14; 0 for the separators 4, 9 and 13.
const UInt32 ItemCodes[AnnotationMenu::ItemCount] = {
	FourCharCode("SELS"), FourCharCode("LABE"), FourCharCode("PLCA"), 0,
	FourCharCode("RVWA"), FourCharCode("FNDL"), FourCharCode("UPTL"), FourCharCode("RSIG"),
	0,					  FourCharCode("VWCL"), FourCharCode("GDNC"), FourCharCode("MANU"),
	0,					  FourCharCode("ABDL"),
};

}  // namespace

AnnotationMenu::AnnotationMenu() : MenuSubscriber(MenuList, PromptList, MenuPosition, MenuFlags)
{
}

bool AnnotationMenu::Handle(morvanix::MenuEvent& event)
{
	return HandleMenu(event);
}

UInt32 AnnotationMenu::ItemCode(Int32 item)
{
	// Items count from 1 and the table from 0: item 5 reads ItemCodes[4], 'RVWA', while item 9
	// reads the 0 of a separator, which HandleMenu refuses.
	return item >= 1 && item <= ItemCount ? ItemCodes[item - 1] : 0;
}

bool AnnotationMenu::HandleMenu(morvanix::MenuEvent& event)
{
	if (event.GetMenuId() != static_cast<Int16>(MenuList))
		return false;
	const UInt32 code = ItemCode(event.GetItemIndex());
	morvanix::Addon* addon = morvanix::Addon::GetGlobal();
	if (code == 0 || addon == nullptr)
		return false;
	morvanix::Event command(morvanix::EventSpec(EventClass, code));
	return addon->Publish(command);
}

}  // namespace zellink
