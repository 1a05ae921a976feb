// Subscriber to one menu of the add-on ('HOST', 'MENU'): registers the menu (a string list) and
// its prompts with the host, installs the menu handler, and handles the choices of its menu.
#pragma once

#include "framework/core/events/Subscriber.h"

struct MenuParamsRecord;

namespace morvanix {

class MenuEvent;

class MenuSubscriber : public Subscriber {
public:
	MenuSubscriber(UInt16 menuId, UInt16 promptId, Int32 position, Int32 flags);

	void GetEventSpecs(EventSpecList& specs) const override;
	// A MenuEvent of this menu goes to Handle; ids compare as the host's signed 16-bit ids.
	bool Dispatch(Event& event) override;
	// The host's RegisterMenu and InstallMenuHandler; true when the host answers 0.
	bool RegisterInterface() override;
	bool Initialize() override;
	virtual bool Handle(MenuEvent& event) = 0;

	UInt16 GetMenuId() const { return menuId; }
	UInt16 GetPromptId() const { return promptId; }

	// The handler installed with the host: a MenuEvent through the add-on's callback entry.
	// Answers 0; does nothing without an add-on or parameters.
	static GSErrCode MenuHandler(const MenuParamsRecord* params);

private:
	UInt16 menuId;
	UInt16 promptId;
	Int32 position;
	Int32 flags;
};

}  // namespace morvanix
