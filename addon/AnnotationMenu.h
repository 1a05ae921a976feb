// The "Zel Annotation" menu: registers it with the host and turns each command item into an event
// of the add-on's class 'VARU', published on the add-on object, where the one tool subscribed to
// that code runs the command.
#pragma once

#include "framework/core/events/MenuSubscriber.h"

namespace zellink {

class AnnotationMenu : public morvanix::MenuSubscriber {
public:
	// The add-on's event class and the codes of the menu's commands.
	static constexpr UInt32 EventClass = FourCharCode("VARU");
	static constexpr UInt16 MenuList = 32500;
	static constexpr UInt16 PromptList = 32510;
	static constexpr Int32 MenuPosition = 17;
	static constexpr Int32 MenuFlags = 0;
	// Items 1 to ItemCount; separators have no event code.
	static constexpr Int32 ItemCount = 14;

	AnnotationMenu();

	bool Handle(morvanix::MenuEvent& event) override;
	// The menu's choice: items of another menu, outside 1 to 14 and separators answer false;
	// a command publishes ('VARU', its code) on the add-on and answers whether a tool took it.
	virtual bool HandleMenu(morvanix::MenuEvent& event);

	// The event code of an item of the menu; 0 for separators and items outside 1 to 14.
	static UInt32 ItemCode(Int32 item);
};

}  // namespace zellink
